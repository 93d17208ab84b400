/*
 * Converts text between code pages and UTF-16 behind the two Windows calls. Both check their
 * arguments, turn CP_ACP and CP_OEMCP into real page numbers and then take one of two paths. UTF-8
 * goes through the Utf helpers and Deliver; a single-byte page goes through a ByteTable, which
 * TableFor builds from iconv on first use and keeps. Errors pass through Fail, which sets the last
 * error and supplies the 0 that the caller sees.
 */
#include "platform/win32/CodePage.h"

#include <iconv.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <iterator>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "platform/win32/Utf.h"

namespace {

struct PageName {
  UINT codePage;
  const char* iconvName;
};

// An entry's position is also the index of its flag and table in TableFor.
constexpr PageName kSingleBytePages[] = {
    {437, "CP437"},         {850, "CP850"},         {866, "CP866"},        {874, "CP874"},
    {1250, "CP1250"},       {1251, "CP1251"},       {1252, "CP1252"},      {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},       {1256, "CP1256"},      {1257, "CP1257"},
    {1258, "CP1258"},       {20866, "KOI8-R"},      {21866, "KOI8-U"},     {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
};
constexpr size_t kPageCount = std::size(kSingleBytePages);

// One single-byte page, read from iconv once: the unit of every byte, and the bytes
// sorted by unit for the way back.
class ByteTable {
 public:
  explicit ByteTable(const char* iconvName);
  bool valid() const { return valid_; }
  bool Decode(uint8_t byte, char16_t* unit) const {
    *unit = units_[byte];
    return defined_[byte];
  }
  bool Encode(char16_t unit, uint8_t* byte) const;

 private:
  // Stays false when iconv does not know the page; TableFor then keeps no table.
  bool valid_ = false;
  std::array<char16_t, 256> units_{};
  std::array<bool, 256> defined_{};
  std::vector<std::pair<char16_t, uint8_t>> byUnit_;
};

ByteTable::ByteTable(const char* iconvName) {
  // Naming the byte order keeps iconv from writing a byte order mark, which would upset the
  // two-byte test below.
  iconv_t cd = iconv_open("UTF-16LE", iconvName);
  if (cd == reinterpret_cast<iconv_t>(-1)) return;
  for (int b = 0; b < 256; ++b) {
    char in = char(b);
    char out[8];
    char* inp = &in;
    char* outp = out;
    size_t inLeft = 1, outLeft = sizeof out;
    // Some pages (1255, 1258) hold a letter back for a combining mark: flush it.
    bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) &&
              iconv(cd, nullptr, nullptr, &outp, &outLeft) != size_t(-1);
    // Returns the descriptor to its initial state, so that a failed or held-back byte cannot
    // affect the next one.
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    units_[b] = 0xFFFD;
    // Exactly one UTF-16 unit is accepted. A byte that fails, or gives none or several, stays
    // undefined: it decodes to U+FFFD and is left out of byUnit_, so U+FFFD never encodes back to
    // it.
    if (ok && outp - out == 2) {
      // Low byte first: the output bytes AC 20 become 0x20AC.
      units_[b] = char16_t(uint8_t(out[0]) | uint8_t(out[1]) << 8);
      defined_[b] = true;
      byUnit_.emplace_back(units_[b], uint8_t(b));
    }
  }
  iconv_close(cd);
  // Stable, so that of two bytes with one unit the lower is found.
  std::stable_sort(byUnit_.begin(), byUnit_.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  valid_ = true;
}

bool ByteTable::Encode(char16_t unit, uint8_t* byte) const {
  // Needs byUnit_ sorted by unit, and lands on the first of equal entries.
  auto it = std::lower_bound(byUnit_.begin(), byUnit_.end(), unit,
                             [](const auto& entry, char16_t u) { return entry.first < u; });
  if (it == byUnit_.end() || it->first != unit) return false;
  *byte = it->second;
  return true;
}

UINT Resolve(UINT codePage) {
  if (codePage == CP_ACP) return 1252;
  if (codePage == CP_OEMCP) return 437;
  return codePage;
}

// The table of a served single-byte page, built on first use; null for other pages.
const ByteTable* TableFor(UINT codePage) {
  // One flag per page: threads racing for the same page build it once, and different pages do not
  // wait for each other. A page that iconv could not open stays null and is not tried again.
  static std::array<std::once_flag, kPageCount> once;
  static std::array<std::unique_ptr<ByteTable>, kPageCount> tables;
  auto page = std::find_if(std::begin(kSingleBytePages), std::end(kSingleBytePages),
                           [&](const PageName& p) { return p.codePage == codePage; });
  if (page == std::end(kSingleBytePages)) return nullptr;
  size_t i = size_t(page - std::begin(kSingleBytePages));
  std::call_once(once[i], [&] {
    auto table = std::make_unique<ByteTable>(page->iconvName);
    if (table->valid()) tables[i] = std::move(table);
  });
  return tables[i].get();
}

int Fail(DWORD error) {
  SetLastError(error);
  return 0;
}

// The only negative length accepted is -1, and an empty source is refused. Sharing source and
// buffer is refused only when something would be written.
bool BadArguments(const void* source, int sourceLength, const void* buffer, int bufferSize) {
  return !source || sourceLength == 0 || sourceLength < -1 || bufferSize < 0 || (bufferSize > 0 && !buffer) ||
         (bufferSize > 0 && source == buffer);
}

// Single-byte text keeps its length: either the buffer holds it or it only asks.
bool FitsOrAsks(size_t count, int bufferSize) {
  // Fail's 0 turns into false here, with the last error already set. Beyond INT32_MAX the count
  // would not fit the int result.
  if (count > size_t(INT32_MAX)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  if (bufferSize != 0 && count > size_t(bufferSize)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  return true;
}

// Hands over converted text by the Windows protocol: size 0 asks for the size.
template <class Char>
int Deliver(const Char* text, size_t count, Char* buffer, int bufferSize) {
  if (count > size_t(INT32_MAX)) return Fail(ERROR_NOT_ENOUGH_MEMORY);
  if (bufferSize == 0) return int(count);
  // Tested before the copy, so 5 units for a buffer of 4 fail and leave the buffer untouched.
  if (count > size_t(bufferSize)) return Fail(ERROR_INSUFFICIENT_BUFFER);
  std::copy(text, text + count, buffer);
  return int(count);
}

}  // namespace

int MultiByteToWideChar(UINT codePage, DWORD flags, LPCSTR source, int sourceLength, LPWSTR buffer,
                        int bufferSize) {
  if (BadArguments(source, sourceLength, buffer, bufferSize)) return Fail(ERROR_INVALID_PARAMETER);
  // With -1 the terminator is converted and counted: "abc" gives 4. With an explicit length no
  // terminator is added.
  size_t n = sourceLength == -1 ? std::strlen(source) + 1 : size_t(sourceLength);
  bool strict = flags & MB_ERR_INVALID_CHARS;
  codePage = Resolve(codePage);
  if (codePage == CP_UTF8) {
    std::string bytes(source, n);
    std::u16string units = platform::ToUtf16(bytes);
    // Valid UTF-8 is exactly what survives the round trip.
    if (strict && platform::ToUtf8(units) != bytes) return Fail(ERROR_NO_UNICODE_TRANSLATION);
    return Deliver(units.data(), units.size(), buffer, bufferSize);
  }
  const ByteTable* table = TableFor(codePage);
  if (!table) return Fail(ERROR_INVALID_PARAMETER);
  char16_t unit;
  // Strict mode checks the whole input before the first write, so a bad byte leaves the buffer as
  // it was.
  if (strict)
    for (size_t i = 0; i < n; ++i)
      if (!table->Decode(uint8_t(source[i]), &unit)) return Fail(ERROR_NO_UNICODE_TRANSLATION);
  if (!FitsOrAsks(n, bufferSize)) return 0;
  // Decode stores U+FFFD even for an undefined byte, so its result can be ignored. With size 0 the
  // loop does not run.
  for (size_t i = 0; bufferSize && i < n; ++i) table->Decode(uint8_t(source[i]), &buffer[i]);
  return int(n);
}

int WideCharToMultiByte(UINT codePage, DWORD flags, LPCWSTR source, int sourceLength, LPSTR buffer,
                        int bufferSize, LPCSTR defaultChar, BOOL* usedDefaultChar) {
  if (BadArguments(source, sourceLength, buffer, bufferSize)) return Fail(ERROR_INVALID_PARAMETER);
  size_t n = sourceLength == -1 ? platform::Utf16Length(source) + 1 : size_t(sourceLength);
  codePage = Resolve(codePage);
  if (codePage == CP_UTF8) {
    // The default character belongs to single-byte pages only; asking for it with UTF-8 is an
    // error, as on Windows.
    if (defaultChar || usedDefaultChar) return Fail(ERROR_INVALID_PARAMETER);
    std::u16string units(source, n);
    std::string bytes = platform::ToUtf8(units);
    // Units that change on the way to UTF-8 and back count as invalid; without the flag, whatever
    // ToUtf8 made is delivered.
    if ((flags & WC_ERR_INVALID_CHARS) && platform::ToUtf16(bytes) != units)
      return Fail(ERROR_NO_UNICODE_TRANSLATION);
    return Deliver(bytes.data(), bytes.size(), buffer, bufferSize);
  }
  const ByteTable* table = TableFor(codePage);
  if (!table) return Fail(ERROR_INVALID_PARAMETER);
  if (!FitsOrAsks(n, bufferSize)) return 0;
  char fallback = defaultChar ? defaultChar[0] : '?';
  bool used = false;
  // Runs even when only the size is asked for, so that usedDefaultChar is right in that case too.
  for (size_t i = 0; i < n; ++i) {
    uint8_t b;
    if (!table->Encode(source[i], &b)) b = uint8_t(fallback), used = true;
    if (bufferSize) buffer[i] = char(b);
  }
  if (usedDefaultChar) *usedDefaultChar = used;
  return int(n);
}
