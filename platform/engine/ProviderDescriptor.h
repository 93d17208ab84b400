// The descriptor of a data provider of the remote-data catalogue: the text file
// "provider.txt" in the provider's folder.
//
// Format (UTF-8 text, lines ended by LF or CR LF):
//   # a comment                  lines starting with '#' and blank lines are skipped
//   title = Lindmoor walks       the provider's title (required)
//   details = Tracks of the club the provider's description
//   variant hiking = Hiking      the top list offered for the extra parameter "hiking":
//                                a sub-folder of the provider (a plain name)
//   error = Service closed       every list of the provider fails with this text
// Keys are matched without regard to case; blanks around keys and values are dropped;
// unknown keys are skipped. A line without '=', a variant without a parameter or with a
// folder that is not a plain name, more than kMaxVariants variants, a line longer than
// kMaxLine bytes, or a missing title make the descriptor invalid.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

struct TProviderDescriptor {
  struct Variant {
    std::string parameter;
    std::string folder;
  };
  std::string title;
  std::string details;
  std::string error;
  std::vector<Variant> variants;

  // The folder of the variant for the parameter (exact match), or null.
  const Variant* Find(const std::string& parameter) const;
};

constexpr size_t kProviderDescriptorMaxLine = 4096;
constexpr size_t kProviderDescriptorMaxVariants = 64;

// False with a message naming the line when the text is not a valid descriptor.
bool ReadProviderDescriptor(const char* text, size_t size, TProviderDescriptor& descriptor,
                            std::string& error);

// A name of one path component: not empty, not "." or "..", without '\', '/' or a NUL.
bool IsPlainFileName(const std::string& name);
