/*
 * Works out rectangles and turns colour texts into colour words. The rectangle methods change
 * their object in place, except the intersection, which answers a new one. A colour text enters
 * through DecodeFromString, which trims it and then takes one of three paths: hex digits after
 * "#", the word "transparent", or a look-up by name in the fixed table. Each path writes the
 * colour and the opacity only once the text has been understood, so a failed read leaves the
 * caller's values alone.
 */
#include "platform/engine/GraphicTypes.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <string>

void TRectIG::Offset(int32_t dx, int32_t dy) {
  left += dx;
  right += dx;
  top += dy;
  bottom += dy;
}

// The amounts go on both sides, so the width grows by 2 * dx and the height by 2 * dy.
void TRectIG::Inflate(int32_t dx, int32_t dy) {
  Inflate(dx, dy, dx, dy);
}

void TRectIG::Inflate(int32_t l, int32_t t, int32_t r, int32_t b) {
  left -= l;
  top -= t;
  right += r;
  bottom += b;
}

// The centre is taken before any side changes. From left 10 and right 21 the centre is 10 + 11 / 2
// = 15; a new width of 5 gives left 15 - 2 = 13 and right 18.
void TRectIG::Resize_Center(int32_t width, int32_t height) {
  int32_t cx = left + Width() / 2;
  int32_t cy = top + Height() / 2;
  left = cx - width / 2;
  top = cy - height / 2;
  right = left + width;
  bottom = top + height;
}

TRectIG TRectIG::Intersect(const TRectIG& o) const {
  TRectIG r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
            std::min(bottom, o.bottom));
  // Rectangles that lie apart give crossed sides: 0..10 against 20..30 yields left 20 and right
  // 10. Answering all zeros instead keeps such sides from callers.
  return r.IsEmpty() ? TRectIG() : r;
}

namespace {

struct NamedColor {
  const char* name;
  uint32_t value;
};

// Lower-case names; "grey" spellings are accepted beside "gray".
const NamedColor kNamedColors[] = {
    {"black", TColoresIG::F_Black},     {"white", TColoresIG::F_White},   {"gray", TColoresIG::F_Gray},
    {"grey", TColoresIG::F_Gray},       {"ltgray", TColoresIG::F_LtGray}, {"ltgrey", TColoresIG::F_LtGray},
    {"dkgray", TColoresIG::F_DkGray},   {"dkgrey", TColoresIG::F_DkGray}, {"red", TColoresIG::F_Red},
    {"ltred", TColoresIG::F_LtRed},     {"green", TColoresIG::F_Green},   {"ltgreen", TColoresIG::F_LtGreen},
    {"blue", TColoresIG::F_Blue},       {"ltblue", TColoresIG::F_LtBlue}, {"yellow", TColoresIG::F_Yellow},
    {"magenta", TColoresIG::F_Magenta}, {"cyan", TColoresIG::F_Cyan},     {"orange", TColoresIG::F_Orange},
};

std::string Trimmed(const char* text) {
  std::string s(text);
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

int HexValue(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  // The cast matters because tolower is undefined for negative values, which a plain char above
  // 127 can be.
  c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return -1;
}

// "#" followed by 3, 4, 6 or 8 hex digits, read as red, green, blue and optional alpha.
bool DecodeHex(const std::string& digits, uint8_t channels[4], bool& hasAlpha) {
  size_t n = digits.size();
  // This check also keeps the loop below within the eight entries of values.
  if (n != 3 && n != 4 && n != 6 && n != 8) return false;
  int values[8];
  for (size_t i = 0; i < n; ++i) {
    values[i] = HexValue(digits[i]);
    if (values[i] < 0) return false;
  }
  bool shortForm = n <= 4;
  size_t count = shortForm ? n : n / 2;
  for (size_t i = 0; i < count; ++i) {
    // A single digit is doubled by the factor 17: A becomes 10 * 17 = 170, the same as AA. The
    // long form pairs digits, so 80 becomes 8 * 16 + 0 = 128.
    channels[i] = shortForm ? static_cast<uint8_t>(values[i] * 17)
                            : static_cast<uint8_t>(values[2 * i] * 16 + values[2 * i + 1]);
  }
  hasAlpha = count == 4;
  return true;
}

}  // namespace

bool TColoresIG::Busca(const char* name, TColorIG& color) {
  if (!name) return false;
  std::string key(name);
  std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return std::tolower(c); });
  // Both "F_Red" and "red" find the entry, since the prefix is dropped after lowering the case.
  if (key.compare(0, 2, "f_") == 0) key.erase(0, 2);
  for (const NamedColor& named : kNamedColors) {
    if (key == named.name) {
      color = TColorIG(named.value);
      return true;
    }
  }
  return false;
}

bool TColorIG::DecodeFromString(const char* text, int* alpha) {
  if (!text) return false;
  std::string s = Trimmed(text);
  if (s.empty()) return false;
  if (s[0] == '#') {
    uint8_t ch[4] = {0, 0, 0, 255};
    bool hasAlpha = false;
    if (!DecodeHex(s.substr(1), ch, hasAlpha)) return false;
    // Red goes into the low byte, so "#FF8000" becomes 0x0080FF, the word of F_Orange.
    value_ = ch[0] | (uint32_t(ch[1]) << 8) | (uint32_t(ch[2]) << 16);
    if (alpha) *alpha = hasAlpha ? ch[3] : 255;
    return true;
  }
  std::string lower(s);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  if (lower == "transparent") {
    value_ = 0;
    if (alpha) *alpha = 0;
    return true;
  }
  TColorIG named;
  if (!TColoresIG::Busca(lower.c_str(), named)) return false;
  value_ = named.Value();
  if (alpha) *alpha = 255;
  return true;
}
