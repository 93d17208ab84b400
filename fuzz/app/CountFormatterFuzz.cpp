// The count formatter over arbitrary language texts: whatever a translation holds, the
// count goes in at most once, nothing is read beyond the text, and every byte that is no
// conversion is kept.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/CountFormatter.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  int count = 0;
  if (size >= sizeof(count)) std::memcpy(&count, data, sizeof(count));
  std::string text(reinterpret_cast<const char*>(data), size);
  text.erase(text.find_last_not_of('\0') + 1);
  text = text.c_str();
  DString out = FormatCount(text.c_str(), count);
  const std::string number = std::to_string(count);
  // Each "%%" shrinks by one byte, the one conversion turns two bytes into the number.
  if (static_cast<size_t>(out.Length()) > text.size() + number.size()) std::abort();
  if (text.find('%') == std::string::npos && text != out.c_str()) std::abort();
  return 0;
}
