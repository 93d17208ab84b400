// A pattern prepared once for Boyer-Moore-Horspool searching, so that one text can be
// looked for in many strings (the data tree's filter runs over every element name). The
// search is over bytes: callers that want it without regard to case upper-case both sides
// first.
#pragma once

#include <cstdint>
#include <string>

class BMString {
 public:
  explicit BMString(const char* pattern = "");

  // Position of the first occurrence in text[0, length); -1 when absent. An empty pattern
  // is found at 0.
  int Search(const char* text, int length) const;
  int Length() const { return static_cast<int>(pattern_.size()); }
  const char* c_str() const { return pattern_.c_str(); }

 private:
  std::string pattern_;
  int32_t shift_[256];  // how far the window moves on its last byte
};
