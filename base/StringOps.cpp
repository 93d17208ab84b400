// The further string operations: searching, cutting, splitting, replacing, trimming
// and case changes.
#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/DString.h"
#include "base/LibError.h"
#include "base/Vector.h"

namespace {

// Plain letters of U+00C0-U+017F; '.' marks a letter that has none.
constexpr char kPlainLetters[] =
    "AAAAAA.CEEEEIIII"
    "DNOOOOO.OUUUUY.."
    "aaaaaa.ceeeeiiii"
    "dnooooo.ouuuuy.y"
    "AaAaAaCcCcCcCcDd"
    "DdEeEeEeEeEeGgGg"
    "GgGgHhHhIiIiIiIi"
    "Ii..JjKk.LlLlLlL"
    "lLlNnNnNnn..OoOo"
    "Oo..RrRrRrSsSsSs"
    "SsTtTtTtUuUuUuUu"
    "UuUuWwYyYZzZzZz.";

// Gives 0 both outside the table and for a letter marked '.', so callers can test the result:
// U+00E9 gives 'e', U+00C6 gives 0.
char PlainLetter(uint32_t codePoint) {
  if (codePoint < 0xC0 || codePoint > 0x17F) return 0;
  char c = kPlainLetters[codePoint - 0xC0];
  return c == '.' ? 0 : c;
}

struct Piece {
  const char* begin;
  size_t length;
};

void TrimBlanks(Piece& p) {
  while (p.length && p.begin[0] == ' ') ++p.begin, --p.length;
  while (p.length && p.begin[p.length - 1] == ' ') --p.length;
}

// Appends the pieces to words, which is not cleared first, and answers whether it added one. Each
// byte of separators separates by itself; a null or empty set yields the whole text as one piece.
// Empty text adds nothing, even with keepEmpty.
bool SplitWords(const char* text, const char* separators, Vector<DString>& words, int max, bool keepEmpty,
                bool trim, int codePage) {
  if (!*text) return false;
  if (!separators) separators = "";
  bool added = false;
  int count = 0;
  for (const char* p = text;;) {
    size_t n = std::strcspn(p, separators);
    // The last word allowed takes all the rest, separators included: "a,b,c" with max 2 gives "a"
    // and "b,c". Dropped empty pieces don't count towards max, and a max of 0 or less sets no
    // limit.
    bool last = !p[n] || (max > 0 && count == max - 1);
    Piece piece{p, last ? std::strlen(p) : n};
    if (trim) TrimBlanks(piece);
    if (keepEmpty || piece.length) {
      DString word(std::string(piece.begin, piece.length).c_str());
      word.SetCodepage(codePage);
      words.Inserta(&word, -1);
      added = true;
      ++count;
    }
    if (last) break;
    p += n + 1;
  }
  return added;
}

}  // namespace

// ---- CDString ----

int32_t CDString::atoi() const {
  // strtoll saturates on overflow and the clamp narrows that to 32 bits, so "99999999999" gives
  // 2147483647. Text without a number gives 0.
  long long value = std::strtoll(c_str(), nullptr, 10);
  return int32_t(std::clamp<long long>(value, INT32_MIN, INT32_MAX));
}

double CDString::atof(bool) const {
  return std::strtod(c_str(), nullptr);
}

int CDString::strchr(int start, char c) const {
  int length = Length();
  start = std::max(start, 0);
  if (start > length) return -1;
  // A zero c finds the terminator, as in the C function, so the answer is the length.
  if (c == 0) return length;
  if (!str) return -1;
  const void* found = std::memchr(str + start, c, size_t(length - start));
  return found ? int(static_cast<const char*>(found) - str) : -1;
}

int CDString::strchr(char c) const {
  return strchr(0, c);
}

int CDString::strchr_inv(char c) const {
  if (c == 0) return Length();
  const char* found = str ? std::strrchr(str, c) : nullptr;
  return found ? int(found - str) : -1;
}

int CDString::strncmp(const char* s, int n) const {
  if (n <= 0) return 0;
  return std::strncmp(c_str(), s ? s : "", size_t(n));
}

// Takes the bytes from `from` up to but not including `to`, both clipped to the text: (2, 4) of
// "abcdef" is "cd". An empty range returns before str is touched, without passing on this string's
// code page.
DString CDString::SubString(int from, int to) const {
  int length = Length();
  from = std::max(from, 0);
  to = std::min(to, length);
  if (from >= length || to <= from) return DString();
  DString result(std::string(str + from, size_t(to - from)).c_str());
  result.SetCodepage(GetCodepage());
  return result;
}

DString CDString::SubString(int from) const {
  return SubString(from, INT_MAX);
}

bool CDString::Separa_En_Palabras(const char* separators, Vector<DString>& words, int max, bool keepEmpty,
                                  int codePage) const {
  return SplitWords(c_str(), separators, words, max, keepEmpty, false, codePage);
}

bool CDString::Separa_En_Palabras_SinEspacios(const char* separators, Vector<DString>& words, int max,
                                              int codePage) const {
  return SplitWords(c_str(), separators, words, max, false, true, codePage);
}

// ---- DString: searching ----

namespace {

struct Letter {
  uint32_t codePoint;
  int at;  // byte position in the text
};

// Keeps a byte position with each code point, so that texts are compared by letter but matches are
// reported in bytes. Outside UTF-8 each byte is one letter, and a byte that doesn't convert keeps
// its own value.
std::vector<Letter> Letters(const char* text, int length, int codePage) {
  std::vector<Letter> letters;
  for (int i = 0; i < length;) {
    uint32_t codePoint = uint8_t(text[i]);
    int n = 1;
    if (codePage == 65001) {
      n = std::max(1, Utf8DecodeChar(text + i, length - i, &codePoint));
    } else if (codePoint >= 0x80) {
      char16_t unit[2];
      codePoint = CodePageList().MultiByteToWide(codePage, text + i, 1, unit, 2) ? unit[0] : codePoint;
    }
    letters.push_back({codePoint, i});
    i += n;
  }
  return letters;
}

uint32_t UpperLetter(uint32_t c) {
  if (c >= 'a' && c <= 'z') return c - 0x20;
  if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
  if (c == 0xFF) return 0x178;
  // Latin Extended-A pairs its letters upper then lower, but for two runs shifted by one.
  const bool shifted = (c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E);
  // Clearing the low bit gives the upper letter of a normal pair (0x101 to 0x100). In a shifted
  // run the upper one is odd, so an even c steps down (0x13A to 0x139). The code points excluded
  // here have no such partner.
  if (c >= 0x100 && c <= 0x17F && c != 0x130 && c != 0x131 && c != 0x138 && c != 0x149 && c != 0x178)
    return shifted ? ((c & 1) ? c : c - 1) : (c & ~1u);
  return c;
}

bool WordLetter(uint32_t c) {
  // Decides where words end: an underscore is no letter, while everything from U+00C0 up counts as
  // one.
  return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c >= 0xC0;
}

bool AsciiOnly(const char* text, int length) {
  for (int i = 0; i < length; ++i)
    if (uint8_t(text[i]) >= 0x80) return false;
  return true;
}

// The search of two plain ASCII texts, where letters and bytes are one: no decoding.
int AsciiSearch(const char* text, int length, const char* sought, int soughtLength, int start, bool wholeWord,
                bool ignoreCase) {
  auto fold = [ignoreCase](char c) { return ignoreCase && c >= 'a' && c <= 'z' ? char(c - 0x20) : c; };
  for (int i = start; i + soughtLength <= length; ++i) {
    int k = 0;
    while (k < soughtLength && fold(text[i + k]) == fold(sought[k])) ++k;
    if (k < soughtLength) continue;
    if (wholeWord &&
        ((i > 0 && WordLetter(uint8_t(text[i - 1]))) || (i + k < length && WordLetter(uint8_t(text[i + k])))))
      continue;
    return i;
  }
  return -1;
}

}  // namespace

int DString::strstrpos(const char* s, int start, bool wholeWord, bool ignoreCase, bool ignoreAccents) const {
  start = std::max(start, 0);
  if (!str || start > Length()) return -1;
  // Three routes by cost: strstr when bytes must match exactly, a byte search when both texts are
  // ASCII, and decoding for the rest.
  if (!wholeWord && !ignoreCase && !ignoreAccents) {
    const char* found = std::strstr(str + start, s ? s : "");
    return found ? int(found - str) : -1;
  }
  const int length = Length();
  const int soughtLength = s ? int(std::strlen(s)) : 0;
  if (AsciiOnly(str, length) && AsciiOnly(s, soughtLength))  // no accents to fold
    return AsciiSearch(str, length, s, soughtLength, start, wholeWord, ignoreCase);
  // Accents go before case, so with both ignored U+00E9 becomes 'e' and then 'E', which matches a
  // plain 'e' or 'E'.
  auto fold = [&](uint32_t c) {
    if (ignoreAccents)
      if (char plain = PlainLetter(c)) c = uint8_t(plain);
    return ignoreCase ? UpperLetter(c) : c;
  };
  const int codePage = GetCodepage();
  std::vector<Letter> text = Letters(str, length, codePage);
  std::vector<Letter> pattern = Letters(s ? s : "", soughtLength, codePage);
  for (Letter& l : text) l.codePoint = fold(l.codePoint);
  for (Letter& l : pattern) l.codePoint = fold(l.codePoint);
  for (size_t i = 0; i + pattern.size() <= text.size(); ++i) {
    // A start inside a multi-byte letter moves on to the next whole one.
    if (text[i].at < start) continue;
    size_t k = 0;
    while (k < pattern.size() && text[i + k].codePoint == pattern[k].codePoint) ++k;
    if (k < pattern.size()) continue;
    if (wholeWord && ((i > 0 && WordLetter(text[i - 1].codePoint)) ||
                      (i + k < text.size() && WordLetter(text[i + k].codePoint))))
      continue;
    return text[i].at;
  }
  return pattern.empty() && length == start ? start : -1;
}

// Gives what follows the key up to the terminator: "id=7;n=3" with "id=" and ";" gives "7". With
// no terminator given or found, the rest of the string is returned; a missing key gives an empty
// string.
DString DString::GetParam(const char* key, const char* terminator) const {
  int at = strstr(key);
  if (at < 0) return DString();
  int start = at + int(std::strlen(key ? key : ""));
  const char* end = terminator && *terminator ? std::strstr(str + start, terminator) : nullptr;
  return SubString(start, end ? int(end - str) : INT_MAX);
}

char& DString::Ultimo_Caracter() {
  int length = Length();
  // The block must exist even when the string is empty, as the answer is then a reference to
  // str[0].
  EnsureBlock();
  return str[length ? length - 1 : 0];
}

// ---- DString: replacing and trimming ----

int DString::Sustituye(const char* from, const char* to, bool) {
  if (!str || !from || !*from) return 0;
  // Copied first because `to` may point into this string, which is reassigned at the end. Only the
  // source is searched, so a replacement containing `from` is not replaced again. Matches don't
  // overlap: "aaa" with "aa" to "b" gives "ba".
  std::string source(str), replacement(to ? to : ""), result;
  size_t fromLength = std::strlen(from);
  int count = 0;
  size_t at = 0;
  for (size_t found; (found = source.find(from, at)) != std::string::npos; at = found + fromLength) {
    result.append(source, at, found - at);
    result += replacement;
    ++count;
  }
  if (count == 0) return 0;
  result.append(source, at, std::string::npos);
  *this = result.c_str();
  return count;
}

int DString::Sustituye(char from, char to) {
  int count = 0;
  for (char* p = str; p && *p; ++p)
    if (*p == from) *p = to, ++count;
  return count;
}

namespace {

// Cuts in place the leading and trailing bytes found in blanks. In a text of blanks alone begin
// equals end, which leaves it empty.
void TrimEnds(char* text, const char* blanks) {
  if (!text) return;
  size_t begin = std::strspn(text, blanks);
  size_t end = std::strlen(text);
  while (end > begin && std::strchr(blanks, text[end - 1])) --end;
  std::memmove(text, text + begin, end - begin);
  text[end - begin] = 0;
}

}  // namespace

void DString::Saca_Espacios_AntesDespues() {
  TrimEnds(str, " ");
}

void DString::Saca_EspaciosTabs_AntesDespues() {
  TrimEnds(str, " \t");
}

void DString::Elimina_Ultimo() {
  int length = Length();
  if (!length) return;
  int cut = length - 1;
  // In UTF-8 the last character may take up to four bytes.
  if (GetCodepage() == 65001) {
    // Steps back over at most three continuation bytes, and cuts there only if the sequence
    // reaches exactly to the end; otherwise one byte goes. For "a" plus U+20AC, 4 bytes, lead
    // stops at 1, the decoder answers 3 and cut becomes 1.
    int lead = cut;
    while (lead > 0 && lead > length - 4 && (uint8_t(str[lead]) & 0xC0) == 0x80) --lead;
    uint32_t codePoint;
    if (Utf8DecodeChar(str + lead, length - lead, &codePoint) == length - lead) cut = lead;
  }
  Truncate(cut);
}

void DString::SkipFirsts(int n) {
  if (n > 0) Elimina(0, n);
}

const char* DString::Elimina_Umpersand() {
  // std::remove only shifts the kept bytes down and answers their new end, where the terminator
  // must be written. Both marks of "&&" go.
  if (str) *std::remove(str, str + std::strlen(str), '&') = 0;
  return c_str();
}

// ---- DString: letters ----

void DString::A_Minusculas(bool accents) {
  CodePageList().ToLower(*this, GetCodepage(), accents);
}

void DString::Primera_Letra_Mayusculas() {
  int length = Length();
  if (!length) return;
  uint32_t codePoint;
  int first = GetCodepage() == 65001 ? Utf8DecodeChar(str, length, &codePoint) : 1;
  DString letter = SubString(0, first);
  letter.A_Mayusculas(true);
  if (letter.Length() == first && std::strncmp(str, letter.c_str(), size_t(first)) == 0) return;
  // Removed and inserted rather than overwritten, since the upper-case form may take a different
  // number of bytes.
  Elimina(0, first);
  Inserta(letter.c_str(), 0);
}

// Builds the result aside and assigns it only if a letter changed. Letters without a plain form,
// and broken UTF-8, which decodes to U+FFFD, are copied as they stand. U+00D1 becomes "N", one
// byte in place of two in UTF-8.
bool DString::SimplificaAcentosEnyesEtc() {
  int length = Length();
  int codePage = GetCodepage();
  std::string result;
  bool changed = false;
  for (int i = 0; i < length;) {
    uint32_t codePoint;
    int n = 1;
    if (codePage == 65001) {
      n = Utf8DecodeChar(str + i, length - i, &codePoint);
    } else if (uint8_t(str[i]) >= 0x80) {
      char16_t unit[2];
      codePoint = CodePageList().MultiByteToWide(codePage, str + i, 1, unit, 2) ? unit[0] : 0;
    } else {
      codePoint = uint8_t(str[i]);
    }
    char plain = PlainLetter(codePoint);
    if (plain) {
      result += plain, changed = true;
    } else {
      result.append(str + i, size_t(n));
    }
    i += n;
  }
  if (changed) *this = result.c_str();
  return changed;
}
