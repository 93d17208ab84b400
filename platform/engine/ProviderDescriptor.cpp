/*
 * Turns the text of a provider.txt into a descriptor and looks up variants in it.
 * ReadProviderDescriptor cuts the buffer into lines, drops blank lines and those starting with
 * '#', and hands the others to ReadLine, which stores the value under its key. The first bad line
 * stops the reading, with its number in the error.
 */
#include "platform/engine/ProviderDescriptor.h"

#include <cctype>

namespace {

std::string Trim(const std::string& text) {
  size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  return text.substr(begin, end - begin);
}

std::string Lower(std::string text) {
  for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return text;
}

bool Fail(std::string& error, size_t line, const char* what) {
  error = "provider.txt, line " + std::to_string(line) + ": " + what;
  return false;
}

// One "key = value" line; false with the error set.
bool ReadLine(const std::string& line, size_t number, TProviderDescriptor& descriptor, std::string& error) {
  // The first '=' splits the line, so a value may itself contain '='.
  size_t equals = line.find('=');
  if (equals == std::string::npos) return Fail(error, number, "no '='");
  std::string key = Lower(Trim(line.substr(0, equals)));
  std::string value = Trim(line.substr(equals + 1));
  if (key == "title") {
    descriptor.title = value;
  } else if (key == "details") {
    descriptor.details = value;
  } else if (key == "error") {
    descriptor.error = value;
  } else if (key.compare(0, 8, "variant ") == 0 || key == "variant") {
    // Cut from the line, not from the lowered key, so the parameter keeps its case: "Variant Ab =
    // x" gives "Ab".
    std::string parameter = Trim(Trim(line.substr(0, equals)).substr(7));
    if (parameter.empty()) return Fail(error, number, "variant without a parameter");
    if (!IsPlainFileName(value)) return Fail(error, number, "variant folder is not a plain name");
    if (descriptor.variants.size() >= kProviderDescriptorMaxVariants)
      return Fail(error, number, "too many variants");
    descriptor.variants.push_back({parameter, value});
  }
  // An unknown key is accepted and ignored.
  return true;
}

}  // namespace

const TProviderDescriptor::Variant* TProviderDescriptor::Find(const std::string& parameter) const {
  // Case matters, and of two equal parameters the first wins.
  for (const Variant& variant : variants)
    if (variant.parameter == parameter) return &variant;
  return nullptr;
}

bool IsPlainFileName(const std::string& name) {
  if (name.empty() || name == "." || name == "..") return false;
  // The explicit length 3 keeps the NUL in the set.
  return name.find_first_of(std::string("\\/\0", 3)) == std::string::npos;
}

bool ReadProviderDescriptor(const char* text, size_t size, TProviderDescriptor& descriptor,
                            std::string& error) {
  // Clears earlier values; after a failure the lines already read remain stored.
  descriptor = TProviderDescriptor();
  size_t number = 0;
  for (size_t start = 0; start < size;) {
    size_t end = start;
    while (end < size && text[end] != '\n') ++end;
    ++number;
    if (end - start > kProviderDescriptorMaxLine) return Fail(error, number, "line too long");
    std::string line = Trim(std::string(text + start, end - start));
    // Without a final newline this gives size + 1, which also ends the loop.
    start = end + 1;
    if (line.empty() || line[0] == '#') continue;
    if (!ReadLine(line, number, descriptor, error)) return false;
  }
  if (descriptor.title.empty()) return Fail(error, number, "no title");
  return true;
}
