/*
 * Implements a growable byte string whose single pointer aims just past a header, so the block is
 * found, sized and freed by stepping back from the text. Most constructors, assignments and
 * appends reach SetText, Append or a direct Reserva followed by a copy. Reserva is where blocks
 * are allocated and where the text may move, so pointers into the text do not survive it, and
 * sources inside the string's own block are copied out first. Length is measured by scanning for
 * the terminator on every call.
 */
#include "base/DString.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/CodePage.h"
#include "base/LibError.h"

namespace {

// Must equal sizeof(Header), since header() steps back one Header from the text pointer while
// Reserva places the text this many bytes into the block.
constexpr int kHeaderBytes = 8;
// Blocks stay addressable by the 32-bit capacity of the header.
constexpr int64_t kMaxCapacity = INT32_MAX - 16;

[[noreturn]] void RaisePositionError() {
  throw kErrorDStringNegative;
}

// The capacity is what the header will record; extra covers the header and any spare bytes it does
// not count. Both are 64-bit, so an oversized request throws before it could wrap.
char* NewBlock(int64_t capacity, int64_t extra) {
  if (capacity > kMaxCapacity) throw std::bad_alloc();
  char* block = static_cast<char*>(::operator new(size_t(capacity + extra)));
  // Bytes past the terminator are never read by the string itself; zeroing them keeps
  // callers that write past the text with operator[] deterministic.
  std::memset(block, 0, size_t(capacity + extra));
  return block;
}

int Digits(char* out, size_t size, const char* format, ...) __attribute__((format(printf, 3, 4)));
// Returns the length the full text needs even when that exceeds size, so a caller detects a cut
// result by comparing the two.
int Digits(char* out, size_t size, const char* format, ...) {
  va_list args;
  va_start(args, format);
  int n = std::vsnprintf(out, size, format, args);
  va_end(args);
  return n;
}

// A whole number in decimal, as "%d" or "%u" writes it, terminated: the lists fill
// thousands of rows with numbers, and the formatted print costs more than the rest of a row.
template <class Number>
int Decimal(char (&out)[16], Number value) {
  // The limit given to to_chars leaves one byte for the terminator; the longest value,
  // "-2147483648", takes 11 of the 15 bytes.
  char* end = std::to_chars(out, out + sizeof out - 1, value).ptr;
  *end = 0;
  return int(end - out);
}

}  // namespace

// ---- CDString: reading ----

const char* CDString::Get_str_null() {
  static const char empty[1] = {0};
  return empty;
}

int CDString::Length() const {
  return str ? int(std::strlen(str)) : 0;
}

int CDString::GetCodepage() const {
  if (!str) return gDefaultCodePage;
  int stored = header()->codePage;
  return stored == 0 || stored == 2 ? gDefaultCodePage : stored;
}

char CDString::operator[](int n) const {
  // The scan stops after n + 1 bytes, however long the text is. For "abc", n = 2 counts 3 and
  // passes, while n = 3 also counts 3 and gives 0.
  if (!str || n < 0 || ::strnlen(str, size_t(n) + 1) <= size_t(n)) return 0;
  return str[n];
}

int CDString::strstr(const char* s) const {
  if (!str) return -1;
  const char* found = std::strstr(str, s ? s : "");
  return found ? int(found - str) : -1;
}

int CDString::ahextoi(int) const {
  if (!str) return 0;
  const auto* p = reinterpret_cast<const unsigned char*>(str);
  if (std::strlen(str) >= 3 && p[0] == '0' && p[1] == 'x') p += 2;
  // Each digit shifts the value left by 4 bits: "0x1F" gives 1, then 16 + 15 = 31. Beyond eight
  // digits the highest bits fall out, so "1FFFFFFFF" ends as -1.
  uint32_t value = 0;
  for (; *p; ++p) {
    unsigned char c = (*p >= 'a' && *p <= 'z') ? *p - 32 : *p;
    uint32_t digit = (c >= '0' && c <= '9') ? c - '0' : uint8_t(c - 55);
    value = (value << 4) + digit;
  }
  return int32_t(value);
}

// ---- DString: block, construction and assignment ----

DString::DString(const char* s) {
  // Null or empty input leaves the string without a block, so it keeps reading as the default code
  // page.
  if (!s || !*s) return;
  int length = int(std::strlen(s));
  Reserva(length, true);
  std::memcpy(str, s, size_t(length) + 1);
}

DString::DString(const DString& other) : CDString() {
  int length = other.Length();
  if (length == 0) return;
  Reserva(length, true);
  std::memcpy(str, other.str, size_t(length) + 1);
  // Stores the resolved code page, so a 0 or 2 in the source becomes a concrete number. The
  // decimals are not copied; the new block keeps its 1.
  header()->codePage = uint16_t(other.GetCodepage());
}

DString::DString(DString&& other) noexcept {
  str = other.str;
  // Clearing the source gives the block a single owner, so it is freed once; the source remains
  // usable as an empty text.
  other.str = nullptr;
}

DString::DString(const char16_t* w) {
  if (w) Lee_Unicode(w, -1);
}

DString::~DString() {
  if (str) ::operator delete(header());
  str = nullptr;
}

// With grow, a first block for 5 bytes gets capacity 20. It then serves requests up to 18, as 18 +
// 2 = 20; asking for 19 needs 21 and yields 21 * 3 / 2 + 11 = 42. Without grow the size is exact,
// so n must already count the terminator. Capacity never shrinks.
void DString::Reserva(int n, bool grow) {
  if (n < 0) return;
  if (!str) {
    // A first block needs room for its terminator even when asked for none.
    int64_t capacity = std::max<int64_t>(int64_t(n) + (grow ? 15 : 0), 1);
    char* block = NewBlock(capacity, kHeaderBytes);
    str = block + kHeaderBytes;
    *header() = Header{int32_t(capacity), uint16_t(gDefaultCodePage), 1};
    return;
  }
  // Copied out because the old block, header included, is freed before the new header is written.
  Header old = *header();
  int64_t need = int64_t(n) + (grow ? 2 : 0);
  if (need <= old.capacity) return;
  int64_t capacity = grow ? need * 3 / 2 + 11 : need;
  char* block = NewBlock(capacity, 10);
  std::memcpy(block + kHeaderBytes, str, size_t(old.capacity));
  ::operator delete(header());
  str = block + kHeaderBytes;
  uint16_t codePage = old.codePage == 2 ? uint16_t(gDefaultCodePage) : old.codePage;
  *header() = Header{int32_t(capacity), codePage, old.decimals};
}

bool DString::InBlock(const char* p) const {
  if (!str || !p) return false;
  const char* block = reinterpret_cast<const char*>(header());
  return p >= block && p < str + header()->capacity;
}

void DString::EnsureBlock() {
  if (!str) Reserva(1, true);
}

void DString::Truncate(int length) {
  if (str) str[length] = 0;
}

// Replaces the text by `length` bytes of s, which must not lie in this string's block.
void DString::SetText(const char* s, int length) {
  Reserva(length + 1, false);
  std::memcpy(str, s, size_t(length));
  str[length] = 0;
}

// Appends `length` bytes of s, which must not lie in this string's block.
void DString::Append(const char* s, int length) {
  int old = Length();
  Reserva(old + length, true);
  std::memcpy(str + old, s, size_t(length));
  str[old + length] = 0;
}

DString& DString::operator=(const char* s) {
  if (!s || !*s) {
    Truncate(0);
  } else if (InBlock(s)) {
    // SetText may free the block s points into, and its memcpy must not overlap, so text from this
    // string goes through a temporary.
    std::string copy(s);
    SetText(copy.data(), int(copy.size()));
  } else {
    SetText(s, int(std::strlen(s)));
  }
  return *this;
}

void DString::AssignFrom(const CDString& source) {
  int codePage = source.GetCodepage();
  *this = source.c_str();
  // Even an empty source hands on its code page, so the target needs a block to keep it.
  EnsureBlock();
  header()->codePage = uint16_t(codePage);
}

DString& DString::operator=(const DString& other) {
  AssignFrom(other);
  return *this;
}

DString& DString::operator=(const CDString& other) {
  AssignFrom(other);
  return *this;
}

DString& DString::operator=(int value) {
  char digits[16];
  Decimal(digits, value);
  return *this = digits;
}

void DString::Lee_Unicode(const char16_t* w, int n) {
  if (n < 0) n = Dwcslen(w);
  if (!w || n == 0) {
    Truncate(0);
    return;
  }
  int codePage = GetCodepage();
  TCodePageList& list = CodePageList();
  // The first call only measures. The second is given size + 1 bytes, which leaves room for a
  // terminator even when the measured size excludes it, as the UTF-8 codec's does.
  int size = list.WideToMultiByte(codePage, w, n, nullptr, 0);
  if (size > 0) {
    Reserva(size + 3, false);
    if (list.WideToMultiByte(codePage, w, n, str, size + 1) > 0) return;
  }
  *this = "utf16 error!";
}

// ---- appending ----

DString& DString::operator<<(const char* s) {
  if (!s) return *this;
  if (InBlock(s)) {
    std::string copy(s);
    Append(copy.data(), int(copy.size()));
  } else {
    Append(s, int(std::strlen(s)));
  }
  return *this;
}

DString& DString::operator<<(const DString& s) {
  // An empty string takes over the code page of what is appended; one that already has text keeps
  // its own, and the new bytes are added unconverted.
  if (Length() == 0) {
    int codePage = s.GetCodepage();
    EnsureBlock();
    header()->codePage = uint16_t(codePage);
  }
  return *this << s.str;
}

namespace {

// Numbers are appended with room for their digits and a terminator, plus the margin.
void AppendNumber(DString& s, const char* digits, int count) {
  int old = s.Length();
  // data() is read after this call because the block may have moved. The copy of count + 1 bytes
  // brings the terminator along.
  s.Reserva(old + count + 1, true);
  std::memcpy(s.data() + old, digits, size_t(count) + 1);
}

}  // namespace

DString& DString::operator<<(int value) {
  char digits[16];
  AppendNumber(*this, digits, Decimal(digits, value));
  return *this;
}

DString& DString::operator<<(unsigned int value) {
  char digits[16];
  AppendNumber(*this, digits, Decimal(digits, value));
  return *this;
}

DString& DString::operator<<(char c) {
  Append(&c, 1);
  return *this;
}

DString& DString::operator+=(char c) {
  return *this << c;
}

DString& DString::operator<<(bool value) {
  return *this << (value ? "true" : "false");
}

DString& DString::operator<<(float value) {
  return *this << double(value);
}

DString& DString::operator<<(double value) {
  int decimals = GetDecimals();
  char text[512];
  // Decimals from 0 to 127 set the precision; other values fall back to the six digits of "%lf".
  // With 1, 3.14159 appends "3.1"; with -1 it appends "3.141590".
  int n = decimals >= 0 && decimals <= 127 ? Digits(text, sizeof text, "%.*lf", decimals, value)
                                           : Digits(text, sizeof text, "%lf", value);
  if (n < int(sizeof text)) {
    AppendNumber(*this, text, n);
  } else {
    // Only the largest magnitudes with many decimals need more than the stack buffer.
    std::string big(size_t(n) + 1, '\0');
    if (decimals >= 0 && decimals <= 127)
      Digits(big.data(), big.size(), "%.*lf", decimals, value);
    else
      Digits(big.data(), big.size(), "%lf", value);
    AppendNumber(*this, big.data(), n);
  }
  return *this;
}

DString DString::operator+(const DString& s) const {
  // The left side's code page carries over when it has text; an empty left side takes that of s
  // through operator<<.
  DString result(*this);
  result << s;
  return result;
}

DString DString::operator+(const char* s) const {
  DString result(*this);
  result << s;
  return result;
}

DString DString::operator+(char c) const {
  DString result(*this);
  result << c;
  return result;
}

// ---- editing ----

char& DString::operator[](int n) {
  if (n < 0) RaisePositionError();
  // Even a read through this overload can allocate. The returned reference lasts only until the
  // block next moves.
  Reserva(n + 1, true);
  return str[n];
}

void DString::Inserta(const char* s, int pos) {
  if (pos < 0) RaisePositionError();
  if (!s || pos > Length()) return;
  // Both pieces are copied before the cut, since s may point into this text and Append may move
  // the block. Inserting "XY" at 2 in "abcd" keeps "ab", then appends "XY" and "cd".
  std::string inserted(s);
  std::string tail(c_str() + pos);
  Truncate(pos);
  Append(inserted.data(), int(inserted.size()));
  Append(tail.data(), int(tail.size()));
}

void DString::Elimina(int pos, int n) {
  if (pos < 0) RaisePositionError();
  int length = Length();
  if (n <= 0 || pos >= length) return;
  // Added in 64 bits so that a huge n, meaning everything from pos on, cannot overflow.
  if (int64_t(pos) + n >= length) {
    Truncate(pos);
    return;
  }
  // Append must not read from its own block, hence the copy. Removing 2 bytes at 1 from "abcdef"
  // saves "def", cuts to "a" and gives "adef".
  std::string tail(str + pos + n);
  Truncate(pos);
  Append(tail.data(), int(tail.size()));
}

void DString::Rellena(char c, int n) {
  if (n < 0) n = 0;
  Reserva(n, true);
  std::memset(str, c, size_t(n));
  str[n] = 0;
}

void DString::A_Mayusculas(bool accents) {
  CodePageList().ToUpper(*this, GetCodepage(), accents);
}

int DString::Strcmp(const char* s) const {
  const char* own = c_str();
  if (!s) s = "";
  if (!*own) return *s ? -1 : 0;
  if (!*s) return 1;
  return std::strcmp(own, s);
}

// ---- header words ----

void DString::SetCodepage(int codePage) {
  // Only relabels the text: the bytes are not converted.
  EnsureBlock();
  header()->codePage = uint16_t(codePage);
}

int DString::GetDecimals() const {
  return str ? header()->decimals : 1;
}

void DString::SetDecimals(int decimals) {
  EnsureBlock();
  header()->decimals = int16_t(decimals);
}

int DString::memsize() const {
  return int(sizeof(DString)) + (str ? header()->capacity + kHeaderBytes : 0);
}

int Dwcslen(const char16_t* w) {
  int n = 0;
  if (w)
    while (w[n]) ++n;
  return n;
}
