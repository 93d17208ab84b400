/*
 * Checks conversion between narrow text and UTF-16, using iconv as an independent reference for
 * the single-byte pages. Each byte of each listed page is converted leniently, then strictly, and
 * then back again. The other tests fix the calling rules with small inputs: asking for a size,
 * buffers that are too small, substitute characters and the error left behind by a refusal. UTF-8
 * is tested apart from the pages because one character may take several bytes or two UTF-16 units.
 */
#include <gtest/gtest.h>
#include <iconv.h>

#include <functional>
#include <iterator>
#include <string>

#include "platform/win32/CodePage.h"

namespace {

struct Page {
  UINT codePage;
  const char* iconvName;
};

// Pairs each page number with the name iconv knows it by. A page added here is covered by the full
// byte comparison without further code.
const Page kServedPages[] = {
    {437, "CP437"},         {850, "CP850"},         {866, "CP866"},        {874, "CP874"},
    {1250, "CP1250"},       {1251, "CP1251"},       {1252, "CP1252"},      {1253, "CP1253"},
    {1254, "CP1254"},       {1255, "CP1255"},       {1256, "CP1256"},      {1257, "CP1257"},
    {1258, "CP1258"},       {20866, "KOI8-R"},      {21866, "KOI8-U"},     {28591, "ISO-8859-1"},
    {28592, "ISO-8859-2"},  {28593, "ISO-8859-3"},  {28594, "ISO-8859-4"}, {28595, "ISO-8859-5"},
    {28596, "ISO-8859-6"},  {28597, "ISO-8859-7"},  {28598, "ISO-8859-8"}, {28599, "ISO-8859-9"},
    {28603, "ISO-8859-13"}, {28605, "ISO-8859-15"},
};

// What glibc makes of one byte on its own: its unit, or 0xFFFD when it has none.
char16_t IconvUnit(const char* page, uint8_t byte) {
  // Naming the byte order keeps iconv from writing a byte order mark, which would spoil the
  // two-byte length check.
  iconv_t cd = iconv_open("UTF-16LE", page);
  EXPECT_NE(cd, reinterpret_cast<iconv_t>(-1)) << page;
  char in = char(byte), out[8];
  char *inp = &in, *outp = out;
  size_t inLeft = 1, outLeft = sizeof out;
  // The second call, without input, flushes. In pages with combining marks, such as CP1255 and
  // CP1258, iconv can hold back a letter to see what follows, and without the flush that letter
  // would seem to have no mapping.
  bool ok = iconv(cd, &inp, &inLeft, &outp, &outLeft) != size_t(-1) &&
            iconv(cd, nullptr, nullptr, &outp, &outLeft) != size_t(-1) && outp - out == 2;
  iconv_close(cd);
  // Puts the low byte first: byte 0x80 of CP1252 comes out as AC 20 and becomes 0x20AC.
  return ok ? char16_t(uint8_t(out[0]) | uint8_t(out[1]) << 8) : char16_t(0xFFFD);
}

TEST(CodePageTest, EveryByteOfEveryServedPageAgreesWithIconv) {
  for (const Page& page : kServedPages) {
    for (int b = 0; b < 256; ++b) {
      char byte = char(b);
      char16_t unit = 0;
      char16_t expected = IconvUnit(page.iconvName, uint8_t(b));
      // Without the strict flag, an unmapped byte still converts to one unit, 0xFFFD, which is
      // also what IconvUnit answers for it.
      ASSERT_EQ(MultiByteToWideChar(page.codePage, 0, &byte, 1, &unit, 1), 1);
      ASSERT_EQ(unit, expected) << page.iconvName << " byte " << b;
      int strict = MultiByteToWideChar(page.codePage, MB_ERR_INVALID_CHARS, &byte, 1, &unit, 1);
      if (expected == 0xFFFD) {
        EXPECT_EQ(strict, 0);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_NO_UNICODE_TRANSLATION));
        // There is no character to convert back, so the return trip is skipped.
        continue;
      }
      EXPECT_EQ(strict, 1);
      char back = 0;
      // Starts as TRUE so that the call must clear it.
      BOOL usedDefault = TRUE;
      ASSERT_EQ(WideCharToMultiByte(page.codePage, 0, &expected, 1, &back, 1, nullptr, &usedDefault), 1);
      EXPECT_FALSE(usedDefault);
      // Compares the meaning of the returned byte, not the byte itself, so a page may hold the
      // same character at two places.
      EXPECT_EQ(IconvUnit(page.iconvName, uint8_t(back)), expected) << page.iconvName << " byte " << b;
    }
  }
}

TEST(CodePageTest, UnmappableUnitsTakeTheDefaultCharacter) {
  // Zero-filled because a call with an explicit length writes no terminator; the string
  // comparisons below rely on the zeros that remain.
  char out[4] = {};
  BOOL used = FALSE;
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"a\u4e00", 2, out, 4, nullptr, &used), 2);
  EXPECT_STREQ(out, "a?");
  EXPECT_TRUE(used);
  // U+0416 exists in page 1251 as 0xC6, but U+00E9 does not and takes the caller's "*" in place of
  // "?".
  EXPECT_EQ(WideCharToMultiByte(1251, 0, u"\u0416\u00e9", 2, out, 4, "*", &used), 2);
  EXPECT_STREQ(out, "\xC6*");
  EXPECT_EQ(WideCharToMultiByte(CP_ACP, 0, u"\u20ac", 1, out, 4, nullptr, nullptr), 1);
  EXPECT_EQ(uint8_t(out[0]), 0x80);
}

TEST(CodePageTest, BufferSizeProtocol) {
  char16_t wide[8];
  char narrow[8];
  // Size 0 asks; -1 counts the terminator; too small fails; exact fits without one.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, nullptr, 0), 3);
  // A size of 0 asks for the length even when a buffer is given.
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 0), 4);
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 2), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  // The filler shows that exactly three units are written and the fourth is left alone.
  std::fill(std::begin(wide), std::end(wide), u'#');
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", 3, wide, 3), 3);
  EXPECT_EQ(std::u16string(wide, 4), u"abc#");
  EXPECT_EQ(MultiByteToWideChar(1252, 0, "abc", -1, wide, 4), 4);
  // The length is spelled out because a plain literal would end at the embedded zero.
  EXPECT_EQ(std::u16string(wide, 4), std::u16string(u"abc\0", 4));

  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", 3, nullptr, 0, nullptr, nullptr), 3);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", -1, nullptr, 0, nullptr, nullptr), 4);
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", 3, narrow, 2, nullptr, nullptr), 0);
  EXPECT_EQ(GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER));
  std::fill(std::begin(narrow), std::end(narrow), '#');
  EXPECT_EQ(WideCharToMultiByte(1252, 0, u"abc", 3, narrow, 3, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(narrow, 4), "abc#");

  // U+00E9 needs two bytes in UTF-8, so a buffer of one fails; no partial character counts as
  // success.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00e9", 1, nullptr, 0, nullptr, nullptr), 2);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00e9", 1, narrow, 1, nullptr, nullptr), 0);
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\u00e9", 1, narrow, 2, nullptr, nullptr), 2);
  // A character beyond U+FFFF takes four UTF-8 bytes and a surrogate pair, hence two units.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, nullptr, 0), 2);
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "\xF0\x9F\x98\x80", 4, wide, 1), 0);
}

TEST(CodePageTest, RefusalsAnswerZeroAndSetTheirError) {
  char16_t wide[4];
  char narrow[4];
  // Lengths of 0 and below -1 are refused, and so is a default character for UTF-8. The last two
  // cases are malformed text, an unfinished sequence and a lone surrogate, which fail only because
  // the strict flags are set.
  struct Case {
    std::function<int()> call;
    DWORD error;
  } cases[] = {
      {[&] { return MultiByteToWideChar(12345, 0, "a", 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {[&] { return WideCharToMultiByte(12345, 0, u"a", 1, narrow, 4, nullptr, nullptr); },
       ERROR_INVALID_PARAMETER},
      {[&] { return MultiByteToWideChar(1252, 0, "a", 0, wide, 4); }, ERROR_INVALID_PARAMETER},
      {[&] { return MultiByteToWideChar(1252, 0, nullptr, 1, wide, 4); }, ERROR_INVALID_PARAMETER},
      {[&] { return MultiByteToWideChar(1252, 0, "a", 1, nullptr, 4); }, ERROR_INVALID_PARAMETER},
      {[&] { return MultiByteToWideChar(1252, 0, "a", -2, wide, 4); }, ERROR_INVALID_PARAMETER},
      {[&] { return WideCharToMultiByte(CP_UTF8, 0, u"a", 1, narrow, 4, "?", nullptr); },
       ERROR_INVALID_PARAMETER},
      {[&] { return MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, "a\xC3", 2, wide, 4); },
       ERROR_NO_UNICODE_TRANSLATION},
      {[&] {
         return WideCharToMultiByte(CP_UTF8, WC_ERR_INVALID_CHARS, u"\xD800", 1, narrow, 4, nullptr, nullptr);
       },
       ERROR_NO_UNICODE_TRANSLATION},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    // Clears the error of the case before, so each case must set its own.
    SetLastError(0);
    EXPECT_EQ(cases[i].call(), 0) << "case " << i;
    EXPECT_EQ(GetLastError(), cases[i].error) << "case " << i;
  }
}

TEST(CodePageTest, Utf8ReplacesWhatIsBroken) {
  char16_t wide[8];
  char narrow[8];
  // The unfinished sequence becomes one replacement unit, so two bytes in give two units out.
  EXPECT_EQ(MultiByteToWideChar(CP_UTF8, 0, "a\xC3", 2, wide, 8), 2);
  EXPECT_EQ(std::u16string(wide, 2), u"a\uFFFD");
  // A lone surrogate turns into U+FFFD, which is three bytes in UTF-8.
  EXPECT_EQ(WideCharToMultiByte(CP_UTF8, 0, u"\xD800", 1, narrow, 8, nullptr, nullptr), 3);
  EXPECT_EQ(std::string(narrow, 3), "\xEF\xBF\xBD");
}

}  // namespace
