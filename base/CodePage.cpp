// Code-page tables, the code-page list and its conversion chains.
#include "base/CodePage.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <map>
#include <mutex>
#include <utility>

#include "base/DString.h"
#include "base/LibError.h"
#include "platform/win32/CodePage.h"

TCodePageList* gCodePageList = nullptr;

TCodePageList& CodePageList() {
  // Also reached from other libraries' start-up, which may run before ours.
  if (!gCodePageList) gCodePageList = new TCodePageList;
  return *gCodePageList;
}

namespace {

[[maybe_unused]] const bool kListCreated = (CodePageList(), true);

bool NoBuffer(const void* buffer, int size) {
  return !buffer || size == 0;
}

uint8_t AsciiUpper(uint8_t b) {
  return b >= 'a' && b <= 'z' ? b - 32 : b;
}
uint8_t AsciiLower(uint8_t b) {
  return b >= 'A' && b <= 'Z' ? b + 32 : b;
}

// Accented letters of page 1252 (the map fits no other page).
uint8_t AccentUpper(uint8_t b) {
  if (b == 154 || b == 156 || b == 158) return b - 16;
  if ((b >= 224 && b <= 246) || (b >= 248 && b <= 254)) return b - 32;
  if (b == 255) return 159;
  return b;
}

uint8_t AccentLower(uint8_t b) {
  if (b == 138 || b == 140 || b == 142) return b + 16;
  if ((b >= 192 && b <= 214) || (b >= 216 && b <= 222)) return b + 32;
  if (b == 159) return 255;
  return b;
}

bool AccentMapFits(int codePage) {
  return codePage == 1252 || codePage == 0;
}

// The letters the single-byte pages hold beyond the Latin ones of UnicodeToUpper: Greek,
// Cyrillic and the micro sign, by their simple case mappings.
uint32_t LetterToUpper(uint32_t c) {
  uint32_t latin = UnicodeToUpper(c);
  if (latin != c) return latin;
  if (c == 0xB5) return 0x39C;
  if ((c >= 0x3B1 && c <= 0x3C1) || (c >= 0x3C3 && c <= 0x3CB) || (c >= 0x430 && c <= 0x44F)) return c - 0x20;
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0x3AD && c <= 0x3AF) return c - 0x25;
  if (c == 0x3CD || c == 0x3CE) return c - 0x3F;
  switch (c) {
    case 0x3C2:
      return 0x3A3;
    case 0x3AC:
      return 0x386;
    case 0x3CC:
      return 0x38C;
    case 0x491:
      return 0x490;
    default:
      return c;
  }
}

uint32_t LetterToLower(uint32_t c) {
  uint32_t latin = UnicodeToLower(c);
  if (latin != c) return latin;
  if ((c >= 0x391 && c <= 0x3A1) || (c >= 0x3A3 && c <= 0x3AB) || (c >= 0x410 && c <= 0x42F)) return c + 0x20;
  if (c >= 0x400 && c <= 0x40F) return c + 0x50;
  if (c >= 0x388 && c <= 0x38A) return c + 0x25;
  if (c == 0x38E || c == 0x38F) return c + 0x3F;
  switch (c) {
    case 0x130:
      return 'i';
    case 0x386:
      return 0x3AC;
    case 0x38C:
      return 0x3CC;
    case 0x490:
      return 0x491;
    default:
      return c;
  }
}

// One byte's letter in a page the platform serves; 0 for a byte the page leaves undefined.
char16_t DecodeByte(int codePage, uint8_t b) {
  char byte = char(b);
  char16_t unit = 0;
  if (::MultiByteToWideChar(UINT(codePage), 0, &byte, 1, &unit, 1) != 1 || unit == 0xFFFD) return 0;
  return unit;
}

// The page's byte for a letter, or -1 when the page lacks it.
int EncodeLetter(int codePage, char16_t unit) {
  char byte = 0;
  if (::WideCharToMultiByte(UINT(codePage), 0, &unit, 1, &byte, 1, nullptr, nullptr) != 1) return -1;
  return DecodeByte(codePage, uint8_t(byte)) == unit ? uint8_t(byte) : -1;
}

using ByteMap = std::array<uint8_t, 256>;

// A page's own case map: ASCII, and each other byte decoded, its letter mapped, and encoded
// back where the page holds the result; other bytes stay.
ByteMap BuildCaseMap(int codePage, uint32_t (*map)(uint32_t)) {
  ByteMap bytes;
  for (int b = 0; b < 256; ++b) {
    bytes[size_t(b)] = map == LetterToUpper ? AsciiUpper(uint8_t(b)) : AsciiLower(uint8_t(b));
    char16_t letter = b < 0x80 ? char16_t(0) : DecodeByte(codePage, uint8_t(b));
    uint32_t mapped = letter ? map(letter) : letter;
    if (mapped == letter || mapped > 0xFFFF) continue;
    int encoded = EncodeLetter(codePage, char16_t(mapped));
    if (encoded >= 0) bytes[size_t(b)] = uint8_t(encoded);
  }
  return bytes;
}

const ByteMap& CaseMap(int codePage, bool upper) {
  static std::mutex lock;
  static std::map<std::pair<int, bool>, ByteMap> maps;
  std::lock_guard<std::mutex> guard(lock);
  auto key = std::make_pair(codePage, upper);
  auto it = maps.find(key);
  if (it == maps.end())
    it = maps.emplace(key, BuildCaseMap(codePage, upper ? LetterToUpper : LetterToLower)).first;
  return it->second;
}

}  // namespace

// ---- TCodePageTable ----

int TCodePageTable::WideToMultiByte(const char16_t* w, int n, char* buffer, int size) const {
  if (!w) n = 0;
  if (n < 0) n = Dwcslen(w);
  if (NoBuffer(buffer, size)) return n + 1;
  if (size < n + 1) return 0;
  int entries = std::clamp(blocks, 1, 7) * 128;
  for (int i = 0; i < n; ++i) {
    char16_t u = w[i];
    char byte = '?';
    if (u < 128) {
      byte = char(u);
    } else {
      for (int e = entries - 1; e >= 0; --e)
        if (map[e] == u) {
          byte = char(0x80 + e % 128);
          break;
        }
    }
    buffer[i] = byte;
  }
  buffer[n] = 0;
  return n;
}

int TCodePageTable::MultiByteToWide(const char* s, int n, char16_t* buffer, int size) const {
  if (!s) n = 0;
  if (n < 0) n = int(std::strlen(s));
  if (NoBuffer(buffer, size)) return n + 1;
  if (size < n + 1) return 0;
  const auto* b = reinterpret_cast<const uint8_t*>(s);
  auto letter = [&](int i) -> char16_t {
    return i >= 0 && i < n ? (b[i] < 128 ? b[i] : map[b[i] - 128]) : 0;
  };
  // The nearest neighbour in a direction that is not a mark; marks leave joins alone.
  auto neighbour = [&](int i, int step) {
    do i += step;
    while (IsArabicTransparent(letter(i)));
    return letter(i);
  };
  for (int i = 0; i < n; ++i) {
    char16_t u = letter(i);
    if (blocks >= 5 && b[i] >= 128 && u >= 0x0621 && u <= 0x064A) {
      char16_t previous = neighbour(i, -1), next = neighbour(i, 1);
      bool before = IsArabicDualJoining(previous);
      bool after = IsArabicDualJoining(next) || IsArabicRightJoining(next);
      int form = before && after ? 3 : after ? 2 : before ? 4 : 1;
      u = map[form * 128 + b[i] - 128];
    }
    buffer[i] = u;
  }
  buffer[n] = 0;
  return n + 1;
}

// ---- TCodePageList ----

int TCodePageList::Find(int codePage) {
  if (codePage == 0) codePage = 1252;
  if (codePage == lastCodePage_) return lastIndex_;
  int found = -1;
  for (int i = 0; i < count && found < 0; ++i)
    if ((*this)[i + baseIndex].codePage == codePage) found = i;
  lastCodePage_ = codePage;
  lastIndex_ = found;
  return found;
}

// The cache holds an index, so any change to the list forgets it.
int TCodePageList::Inserta(const TCodePageTable* table, int index) {
  ForgetCache();
  return Vector<TCodePageTable>::Inserta(table, index);
}

void TCodePageList::Elimina(int index) {
  ForgetCache();
  Vector<TCodePageTable>::Elimina(index);
}

void TCodePageList::Vacia(bool deleteElements) {
  ForgetCache();
  Vector<TCodePageTable>::Vacia(deleteElements);
}

namespace {

// Page 1252's accent map and ASCII, as a table.
const ByteMap& AccentMap(bool upper) {
  static const auto kMaps = [] {
    std::array<ByteMap, 2> maps;
    for (int b = 0; b < 256; ++b) {
      maps[0][size_t(b)] = b < 0x80 ? AsciiLower(uint8_t(b)) : AccentLower(uint8_t(b));
      maps[1][size_t(b)] = b < 0x80 ? AsciiUpper(uint8_t(b)) : AccentUpper(uint8_t(b));
    }
    return maps;
  }();
  return kMaps[upper ? 1 : 0];
}

// Pages without a table: ASCII always; with accents, the accent map for page 1252 and
// each other page's own case map (Hebrew and Arabic letters have no case, but their pages
// hold a few Latin ones that do).
void MapBytes(DString& text, int codePage, bool accents, bool upper) {
  char* p = text.data();
  if (!p) return;
  const ByteMap* map = !accents                  ? nullptr
                       : AccentMapFits(codePage) ? &AccentMap(upper)
                                                 : &CaseMap(codePage, upper);
  if (map) {
    for (; *p; ++p) *p = char((*map)[uint8_t(*p)]);
  } else {
    for (; *p; ++p) *p = char(upper ? AsciiUpper(uint8_t(*p)) : AsciiLower(uint8_t(*p)));
  }
}
}  // namespace

void TCodePageList::ToUpper(DString& text, int codePage, bool accents) {
  if (codePage == 65001) return Utf8ToUpper(text, accents);
  int table = Find(codePage);
  if (table < 0) return MapBytes(text, codePage, accents, true);
  const uint8_t* upper = (*this)[table + baseIndex].upperMap;
  for (char* p = text.data(); p && *p; ++p) *p = char(upper[uint8_t(*p)]);
}

// The mirror of ToUpper; a table's second map holds its lower-case bytes.
void TCodePageList::ToLower(DString& text, int codePage, bool accents) {
  if (codePage == 65001) return Utf8ToLower(text, accents);
  int table = Find(codePage);
  if (table < 0) return MapBytes(text, codePage, accents, false);
  const uint8_t* lower = (*this)[table + baseIndex].lowerMap;
  for (char* p = text.data(); p && *p; ++p) *p = char(lower[uint8_t(*p)]);
}

int TCodePageList::WideToMultiByte(int codePage, const char16_t* w, int n, char* buffer, int size) {
  if (!w) n = 0;
  if (n < 0) n = Dwcslen(w);
  if (n == 0 && !NoBuffer(buffer, size)) {
    buffer[0] = 0;
    return 1;
  }
  int table = Find(codePage);
  if (table >= 0) {
    int answer = (*this)[table + baseIndex].WideToMultiByte(w, n, buffer, size);
    if (answer) return answer;
  }
  if (codePage == 65001) {
    // The encoder fails only for a buffer too small; the converters behind it would write
    // shorter bytes of another page into it and call that success.
    int answer = WideToUtf8(w, n, buffer, size);
    if (!answer) ::SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return answer;
  }
  int answer = n ? ::WideCharToMultiByte(UINT(codePage), 0, w, n, buffer, size, nullptr, nullptr) : 0;
  if (answer) {
    // The platform does not terminate text of a given length.
    if (!NoBuffer(buffer, size) && answer < size) buffer[answer] = 0;
    return answer;
  }
  return WideToLatin1(w, n, buffer, size);
}

int TCodePageList::MultiByteToWide(int codePage, const char* s, int n, char16_t* buffer, int size) {
  bool noBuffer = NoBuffer(buffer, size);
  if (!s) n = 0;
  if (n <= 0 && !noBuffer) {
    buffer[0] = 0;
    return 1;
  }
  if (n < 0) n = int(std::strlen(s));
  int table = Find(codePage);
  if (table >= 0) {
    int answer = (*this)[table + baseIndex].MultiByteToWide(s, n, buffer, size);
    if (answer) return answer;
  }
  if (codePage == 65001) {
    int answer = Utf8ToWide(s, n, buffer, size);
    if (answer && !noBuffer) {
      ArabicNormalizePresentationForms(buffer, answer);
      ArabicShapeContextual(buffer, answer);
    }
    if (answer) return answer;
  }
  int answer = n ? ::MultiByteToWideChar(UINT(codePage), 0, s, n, buffer, size) : 0;
  if (answer) {
    if (!noBuffer && answer < size) buffer[answer] = 0;
    return answer;
  }
  return Latin1ToWide(s, n, buffer, size);
}

int TCodePageList::WideToLatin1(const char16_t* w, int n, char* buffer, int size) {
  if (!w) n = 0;
  if (n < 0) n = Dwcslen(w);
  if (NoBuffer(buffer, size)) return n + 1;
  if (size < n + 1) return 0;
  for (int i = 0; i < n; ++i) buffer[i] = (w[i] & 0xFF) || !w[i] ? char(w[i] & 0xFF) : '?';
  buffer[n] = 0;
  return n + 1;
}

int TCodePageList::Latin1ToWide(const char* s, int n, char16_t* buffer, int size) {
  if (!s) n = 0;
  if (n < 0) n = int(std::strlen(s));
  if (NoBuffer(buffer, size)) return n + 1;
  if (size < n + 1) return 0;
  for (int i = 0; i < n; ++i) buffer[i] = char16_t(int16_t(static_cast<signed char>(s[i])));
  buffer[n] = 0;
  return n + 1;
}
