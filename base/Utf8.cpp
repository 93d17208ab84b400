// The library's own UTF-8 codec and the upper- and lower-casing of Latin letters.
#include <array>
#include <cstring>
#include <string>

#include "base/CodePage.h"
#include "base/DString.h"

namespace {

constexpr char16_t kReplacement = 0xFFFD;

bool IsHighSurrogate(uint32_t u) {
  return u >= 0xD800 && u <= 0xDBFF;
}
bool IsLowSurrogate(uint32_t u) {
  return u >= 0xDC00 && u <= 0xDFFF;
}
bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// The second bytes a lead allows: outside them lie overlong forms and encoded surrogates,
// which must never decode to a character ("C0 AF" is no '/').
bool SecondByteAllowed(unsigned char lead, unsigned char second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0;
    case 0xED:
      return second <= 0x9F;
    case 0xF0:
      return second >= 0x90;
    default:
      return true;
  }
}

// One UTF-8 sequence: its code point when whole (leads up to 0xF7, so a code point may lie
// beyond U+10FFFF), and its length up to the byte that broke it when not.
struct Sequence {
  uint32_t codePoint;
  int length;
  bool whole;
};

// Inlined into its callers: as a call per character it made the wide conversion of
// non-ASCII text several times slower.
inline __attribute__((always_inline)) Sequence DecodeSequence(const unsigned char* b, int remaining) {
  unsigned char lead = b[0];
  if (lead < 0x80) return {lead, 1, true};
  int follow;
  if (lead >= 0xC2 && lead <= 0xDF) {
    follow = 1;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    follow = 2;
  } else if (lead >= 0xF0 && lead <= 0xF7) {
    follow = 3;
  } else {
    return {kReplacement, 1, false};  // a stray continuation byte, an overlong lead, or 0xF8-0xFF
  }
  uint32_t codePoint = lead & (0x3F >> follow);
  for (int k = 1; k <= follow; ++k) {
    if (k >= remaining || !IsContinuation(b[k])) return {kReplacement, k, false};
    if (k == 1 && !SecondByteAllowed(lead, b[1])) return {kReplacement, 1, false};
    codePoint = (codePoint << 6) | (b[k] & 0x3F);
  }
  return {codePoint, follow + 1, true};
}

// Writes units while they fit and counts them all.
class UnitSink {
 public:
  UnitSink(char16_t* buffer, int size) : buffer_(size > 0 ? buffer : nullptr), size_(size) {}
  void Put(char16_t u) {
    if (buffer_ && count_ < size_) buffer_[count_] = u;
    ++count_;
  }
  // A pair is written whole or not at all.
  void PutPair(uint32_t codePoint) {
    codePoint -= 0x10000;
    if (buffer_ && count_ + 2 <= size_) {
      buffer_[count_] = char16_t(0xD800 + (codePoint >> 10));
      buffer_[count_ + 1] = char16_t(0xDC00 + (codePoint & 0x3FF));
    }
    count_ += 2;
  }
  int Finish() {
    if (!buffer_) return int(count_);
    if (count_ > size_) return 0;
    if (count_ < size_) buffer_[count_] = 0;
    return int(count_);
  }

 private:
  char16_t* buffer_;
  int64_t size_;
  int64_t count_ = 0;
};

}  // namespace

int Utf8ToWide(const char* s, int n, char16_t* buffer, int size) {
  if (!s) n = 0;
  if (n < 0) n = int(std::strlen(s));
  const auto* b = reinterpret_cast<const unsigned char*>(s);
  UnitSink out(buffer, size);
  for (int i = 0; i < n;) {
    // Most text is ASCII: its path stays the straight one.
    if (__builtin_expect(b[i] < 0x80, 1)) {
      out.Put(b[i]), ++i;
      continue;
    }
    Sequence sequence = DecodeSequence(b + i, n - i);
    if (!sequence.whole) {
      out.Put(kReplacement);
      // Broken or cut short: resume at the byte that broke it, or after a 4-byte lead.
      i += b[i] >= 0xF0 ? 1 : sequence.length;
      continue;
    }
    i += sequence.length;
    if (sequence.codePoint > 0x10FFFF)
      out.Put(kReplacement);  // beyond Unicode: no surrogate pair can carry it
    else if (sequence.codePoint >= 0x10000)
      out.PutPair(sequence.codePoint);
    else
      out.Put(char16_t(sequence.codePoint));
  }
  return out.Finish();
}

int WideToUtf8(const char16_t* w, int n, char* buffer, int size) {
  if (!w) n = 0;
  if (n < 0) n = Dwcslen(w);
  bool hasBuffer = buffer && size > 0;
  int64_t total = 0;
  for (int i = 0; i < n; ++i) {
    char bytes[4];
    int count;
    uint32_t u = w[i];
    if (IsHighSurrogate(u)) {
      if (i + 1 < n && IsLowSurrogate(w[i + 1])) {
        count = Utf8EncodeChar(bytes, 0x10000 + ((u - 0xD800) << 10) + (w[i + 1] - 0xDC00u));
        ++i;
      } else {
        bytes[0] = '?', count = 1;
      }
    } else {
      count = Utf8EncodeChar(bytes, u);
    }
    if (hasBuffer && total + count <= size) std::memcpy(buffer + total, bytes, size_t(count));
    total += count;
  }
  if (!hasBuffer) return int(total);
  if (total > size) return 0;
  if (total < size) buffer[total] = 0;
  return int(total);
}

int Utf8EncodeChar(char* buffer, uint32_t c) {
  auto* out = reinterpret_cast<unsigned char*>(buffer);
  if (c < 0x80) {
    out[0] = uint8_t(c);
    return 1;
  }
  if (c < 0x800) {
    out[0] = uint8_t(0xC0 | (c >> 6));
    out[1] = uint8_t(0x80 | (c & 0x3F));
    return 2;
  }
  if (c < 0x10000) {
    out[0] = uint8_t(0xE0 | (c >> 12));
    out[1] = uint8_t(0x80 | ((c >> 6) & 0x3F));
    out[2] = uint8_t(0x80 | (c & 0x3F));
    return 3;
  }
  out[0] = uint8_t(0xF0 | ((c >> 18) & 0x07));
  out[1] = uint8_t(0x80 | ((c >> 12) & 0x3F));
  out[2] = uint8_t(0x80 | ((c >> 6) & 0x3F));
  out[3] = uint8_t(0x80 | (c & 0x3F));
  return 4;
}

int Utf8DecodeChar(const char* s, int remaining, uint32_t* codePoint) {
  *codePoint = kReplacement;
  if (remaining <= 0) return 1;
  const auto* b = reinterpret_cast<const unsigned char*>(s);
  // A lead that can only begin a code point beyond U+10FFFF is broken on its own.
  if (b[0] > 0xF4 || (b[0] == 0xF4 && remaining > 1 && b[1] > 0x8F)) return 1;
  Sequence sequence = DecodeSequence(b, remaining);
  if (sequence.whole) *codePoint = sequence.codePoint;
  return sequence.length;
}

uint32_t UnicodeToUpper(uint32_t c) {
  auto odd = [c](uint32_t first, uint32_t last) { return c >= first && c <= last && (c & 1); };
  auto even = [c](uint32_t first, uint32_t last) { return c >= first && c <= last && !(c & 1); };
  if (c >= 0x61 && c <= 0x7A) return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (odd(0x101, 0x12F) || odd(0x133, 0x137) || even(0x13A, 0x148) || odd(0x14B, 0x177)) return c - 1;
  switch (c) {
    case 0xFF:
      return 0x178;
    case 0x131:
      return 0x49;
    case 0x17F:
      return 0x53;
    case 0x180:
      return 0x243;
    case 0x195:
      return 0x1F6;
    case 0x19A:
      return 0x23D;
    case 0x19E:
      return 0x220;
    case 0x260:
      return 0x193;
    case 0x268:
      return 0x197;
    case 0x275:
      return 0x19F;
    case 0x288:
      return 0x1AE;
    case 0x28B:
      return 0x1B2;
    case 0x17A:
    case 0x17C:
    case 0x17E:
    case 0x183:
    case 0x185:
    case 0x188:
    case 0x18C:
    case 0x192:
    case 0x199:
    case 0x1A1:
    case 0x1A3:
    case 0x1A5:
    case 0x1A8:
    case 0x1AD:
    case 0x1B0:
    case 0x1B4:
    case 0x1B6:
    case 0x1B9:
    case 0x1BD:
      return c - 1;
    default:
      return c;
  }
}

uint32_t UnicodeToLower(uint32_t c) {
  // The inverse of UnicodeToUpper; dotless i and long s have plain i and s as their
  // lower case, so they are left out of it.
  static const auto kLower = [] {
    std::array<uint16_t, 0x300> lower{};
    for (uint32_t u = 0; u < lower.size(); ++u) lower[u] = uint16_t(u);
    for (uint32_t u = lower.size(); u-- > 0;) {
      uint32_t upper = UnicodeToUpper(u);
      if (upper != u && u != 0x131 && u != 0x17F) lower[upper] = uint16_t(u);
    }
    return lower;
  }();
  return c < kLower.size() ? kLower[c] : c;
}

namespace {

// Re-encodes each code point the map changes, widening or narrowing the text in place.
void Utf8MapCase(DString& text, uint32_t (*map)(uint32_t)) {
  int length = text.Length();
  for (int i = 0; i < length;) {
    uint32_t c;
    int consumed = Utf8DecodeChar(text.c_str() + i, length - i, &c);
    uint32_t mapped = map(c);
    if (mapped == c) {
      i += consumed;
      continue;
    }
    char bytes[4];
    int count = Utf8EncodeChar(bytes, mapped);
    if (count > consumed) text.Inserta(std::string(size_t(count - consumed), ' ').c_str(), i);
    if (count < consumed) text.Elimina(i, consumed - count);
    std::memcpy(text.data() + i, bytes, size_t(count));
    length += count - consumed;
    i += count;
  }
}

}  // namespace

void Utf8ToUpper(DString& text, bool) {
  Utf8MapCase(text, UnicodeToUpper);
}

void Utf8ToLower(DString& text, bool) {
  Utf8MapCase(text, UnicodeToLower);
}
