// Code-page tables, the code-page list and its conversion chains.
#include "base/CodePage.h"

#include <algorithm>
#include <cstring>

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

// Accented letters of the Western pages (1252 and the pages treated like it).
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

// Hebrew and Arabic letters have no case; their pages change ASCII only.
bool AsciiOnlyCase(int codePage) {
  return codePage == 1255 || codePage == 1256;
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
  auto letter = [&](int i) -> char16_t { return b[i] < 128 ? b[i] : map[b[i] - 128]; };
  for (int i = 0; i < n; ++i) {
    char16_t u = letter(i);
    if (blocks >= 5 && b[i] >= 128 && u >= 0x0621 && u <= 0x064A) {
      bool before = i > 0 && IsArabicDualJoining(letter(i - 1));
      bool after = i + 1 < n && (IsArabicDualJoining(letter(i + 1)) || IsArabicRightJoining(letter(i + 1)));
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

void MapBytes(DString& text, uint8_t (*map)(uint8_t, int, bool), int codePage, bool accents) {
  char* p = text.data();
  for (; p && *p; ++p) *p = char(map(uint8_t(*p), codePage, accents));
}

uint8_t UpperByte(uint8_t b, int codePage, bool accents) {
  uint8_t u = AsciiUpper(b);
  return u == b && accents && !AsciiOnlyCase(codePage) ? AccentUpper(b) : u;
}

uint8_t LowerByte(uint8_t b, int codePage, bool accents) {
  uint8_t u = AsciiLower(b);
  return u == b && accents && !AsciiOnlyCase(codePage) ? AccentLower(b) : u;
}

}  // namespace

void TCodePageList::ToUpper(DString& text, int codePage, bool accents) {
  if (codePage == 65001) return Utf8ToUpper(text, accents);
  int table = Find(codePage);
  if (table < 0) return MapBytes(text, UpperByte, codePage, accents);
  const uint8_t* upper = (*this)[table + baseIndex].upperMap;
  for (char* p = text.data(); p && *p; ++p) *p = char(upper[uint8_t(*p)]);
}

// The mirror of ToUpper; a table's second map holds its lower-case bytes.
void TCodePageList::ToLower(DString& text, int codePage, bool accents) {
  if (codePage == 65001) return Utf8ToLower(text, accents);
  int table = Find(codePage);
  if (table < 0) return MapBytes(text, LowerByte, codePage, accents);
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
    int answer = WideToUtf8(w, n, buffer, size);
    if (answer) return answer;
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
