// The fast UTF-8 decoder against the one-character decoder on arbitrary bytes: both find
// the same characters in the same places, runs of replacements aside (the fast one may
// give one replacement where the other gives several), and what the fast one gives
// encodes back and decodes to itself.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "base/CodePage.h"

namespace {

std::u16string FastDecode(const char* bytes, int size) {
  int need = Utf8ToWide(bytes, size, nullptr, 0);
  std::u16string units(size_t(need) + 1, u'\0');
  int got = Utf8ToWide(bytes, size, units.data(), int(units.size()));
  if (got != need) std::abort();
  units.resize(size_t(got));
  return units;
}

std::u16string CharacterByCharacter(const char* bytes, int size) {
  std::u16string units;
  for (int at = 0; at < size;) {
    uint32_t c = 0;
    int used = Utf8DecodeChar(bytes + at, size - at, &c);
    if (used < 1 || used > size - at) std::abort();
    at += used;
    if (c >= 0x10000) {
      units += char16_t(0xD800 + ((c - 0x10000) >> 10));
      units += char16_t(0xDC00 + (c & 0x3FF));
    } else {
      units += char16_t(c);
    }
  }
  return units;
}

std::u16string WithoutRepeatedReplacements(const std::u16string& units) {
  std::u16string out;
  for (char16_t u : units)
    if (u != 0xFFFD || out.empty() || out.back() != 0xFFFD) out += u;
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size > 1 << 16) return 0;
  const char* bytes = reinterpret_cast<const char*>(data);
  int n = int(size);
  std::u16string fast = FastDecode(bytes, n);
  if (WithoutRepeatedReplacements(fast) != WithoutRepeatedReplacements(CharacterByCharacter(bytes, n)))
    std::abort();
  for (size_t i = 0; i < fast.size(); ++i) {
    char16_t u = fast[i];
    bool high = u >= 0xD800 && u <= 0xDBFF, low = u >= 0xDC00 && u <= 0xDFFF;
    // Surrogates only come in pairs, made from four-byte sequences.
    if (low || (high && (i + 1 >= fast.size() || fast[i + 1] < 0xDC00 || fast[i + 1] > 0xDFFF))) std::abort();
    if (high) ++i;
  }
  int need = WideToUtf8(fast.data(), int(fast.size()), nullptr, 0);
  std::string encoded(size_t(need) + 1, '\0');
  encoded.resize(size_t(WideToUtf8(fast.data(), int(fast.size()), encoded.data(), int(encoded.size()))));
  if (FastDecode(encoded.data(), int(encoded.size())) != fast) std::abort();
  return 0;
}
