/*
 * Compares the pattern at each window and, on a mismatch, moves on by the shift prepared for the
 * window's last byte.
 */
#include "base/BMString.h"

#include <cstring>

#include "base/DString.h"

BMString::BMString(const char* pattern) : pattern_(pattern != nullptr ? pattern : "") {
  const int m = Length();
  for (int32_t& shift : shift_) shift = m;
  // The last byte is left out, as its shift of 0 would stall the search. For "abcb" the shifts are
  // a 3, b 2, c 1, and 4 for other bytes; a repeated byte keeps its rightmost, smallest shift.
  for (int i = 0; i + 1 < m; ++i) shift_[static_cast<unsigned char>(pattern_[i])] = m - 1 - i;
}

int BMString::Search(const char* text, int length) const {
  const int m = Length();
  if (m == 0) return 0;
  if (text == nullptr || length < m) return -1;
  const char* p = pattern_.data();
  const unsigned char last = static_cast<unsigned char>(p[m - 1]);
  for (int at = 0; at <= length - m;) {
    const unsigned char end = static_cast<unsigned char>(text[at + m - 1]);
    if (end == last && std::memcmp(text + at, p, m - 1) == 0) return at;
    at += shift_[end];
  }
  return -1;
}

int DString::search(const BMString& pattern) const {
  return pattern.Search(c_str(), Length());
}
