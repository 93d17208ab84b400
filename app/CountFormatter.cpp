/*
 * Walks the text once, copying it character by character and putting the count in once.
 */
#include "app/CountFormatter.h"

#include <string>

namespace {

bool IsIntegerConversion(char c) {
  return c == 'd' || c == 'i' || c == 'u';
}

}  // namespace

DString FormatCount(const char* text, int count) {
  std::string out;
  bool placed = false;
  for (const char* p = text != nullptr ? text : ""; *p != 0; ++p) {
    // Tested before the conversions, so "%%d" gives "%d" and uses up no count.
    if (p[0] == '%' && p[1] == '%') {
      out += '%';
      ++p;
    } else if (p[0] == '%' && !placed && IsIntegerConversion(p[1])) {
      out += std::to_string(count);
      placed = true;
      ++p;
    } else {
      out += *p;
    }
  }
  return DString(out.c_str());
}
