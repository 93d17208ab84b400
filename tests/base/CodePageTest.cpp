/*
 * Checks the text conversions between bytes and UTF-16, and the case mapping and Arabic shaping
 * built on them. The UTF-8 tests go through the Decode and Encode helpers and compare with the
 * platform's encoder, with literal bytes or with a count of replacement characters. The page tests
 * load small made-up tables into the list that CodePageList() returns, which is shared by the
 * whole process, so their fixture empties it after each test. Later tests take the C library's
 * case maps and FriBidi's joins as references, and the last one runs decoding, normalising and
 * shaping together through DUString.
 */
#include <gtest/gtest.h>
#include <locale.h>
#include <wctype.h>

#include <cstring>
#include <string>
#include <vector>

#include "base/CodePage.h"
#include "base/DString.h"
#include "platform/win32/CodePage.h"
#include "platform/win32/Utf.h"
#include "support/FriBidiShaping.h"

namespace {

// A byte yields at most one unit (four bytes give a pair), so the buffer is large enough. The
// extra unit keeps its size above zero for empty input, because a size of zero asks for the length
// instead of converting.
std::u16string Decode(const std::string& bytes) {
  std::u16string units(bytes.size() + 1, u'\0');
  int n = Utf8ToWide(bytes.data(), int(bytes.size()), units.data(), int(units.size()));
  units.resize(size_t(n));
  return units;
}

// A unit needs at most three bytes, and a surrogate pair takes four for its two units. The extra
// byte again keeps the size above zero when the input is empty.
std::string Encode(const std::u16string& units) {
  std::string bytes(units.size() * 3 + 1, '\0');
  int n = WideToUtf8(units.data(), int(units.size()), bytes.data(), int(bytes.size()));
  bytes.resize(size_t(n));
  return bytes;
}

TEST(Utf8Test, RoundTripsEveryCodePointOfEachLengthClass) {
  std::u16string units;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates are no characters of their own and do not survive the round trip, so they are
    // left to the tests below.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    units.clear();
    if (c < 0x10000) {
      units += char16_t(c);
    } else {
      // U+1F600 gives 0xF600 >> 10 = 0x3D, so the high unit is 0xD83D. The low unit can mask c
      // itself, because subtracting 0x10000 leaves the lowest ten bits alone: 0x200, hence 0xDE00.
      units += char16_t(0xD800 + ((c - 0x10000) >> 10));
      units += char16_t(0xDC00 + (c & 0x3FF));
    }
    std::string bytes = Encode(units);
    ASSERT_EQ(bytes, platform::ToUtf8(units)) << std::hex << uint32_t(c);
    ASSERT_EQ(bytes.size(), c < 0x80 ? 1u : c < 0x800 ? 2u : c < 0x10000 ? 3u : 4u);
    ASSERT_EQ(Decode(bytes), units) << std::hex << uint32_t(c);
    uint32_t decoded = 0;
    ASSERT_EQ(Utf8DecodeChar(bytes.data(), int(bytes.size()), &decoded), int(bytes.size()));
    ASSERT_EQ(decoded, uint32_t(c));
  }
}

// The number of replacements depends on where a sequence breaks. A three-byte form cut short after
// two good bytes gives one, while a broken four-byte form gives one for its lead and then one for
// each stray continuation byte. A complete four-byte form beyond the last code point gives a
// single one.
TEST(Utf8Test, MalformedInputDecodesToReplacementsAndResumes) {
  struct Case {
    std::string bytes;
    std::u16string units;
  } cases[] = {
      {"\xF0\x9F\x98\x80", u"\xD83D\xDE00"},
      {"a\xC3", u"a\xFFFD"},
      {"\x80"
       "a",
       u"\xFFFD"
       "a"},
      {"\xF8\xFF", u"\xFFFD\xFFFD"},
      {"\xE2\x82"
       "A",
       u"\xFFFD"
       "A"},  // resumes at the breaking byte
      {"\xF0\x9F"
       "A",
       u"\xFFFD\xFFFD"
       "A"},  // resumes after a 4-byte lead
      {"\xF0\x9F\x98", u"\xFFFD\xFFFD\xFFFD"},
      {"\xF4\x90\x80\x80", u"\xFFFD"},  // beyond U+10FFFF
      {"\xF7\xBF\xBF\xBF"
       "b",
       u"\xFFFD"
       "b"},
      // Overlong forms and encoded surrogates break at their second byte.
      {"\xC0\xAF", u"\xFFFD\xFFFD"},
      {"\xE0\x80\xAF", u"\xFFFD\xFFFD\xFFFD"},
      {"\xED\xA0\x80", u"\xFFFD\xFFFD\xFFFD"},
      {"\xF0\x8F\xBF\xBF"
       "c",
       u"\xFFFD\xFFFD\xFFFD\xFFFD"
       "c"},
  };
  for (const Case& c : cases) EXPECT_EQ(Decode(c.bytes), c.units) << c.bytes;
}

// No overlong form may become the character it spells (an overlong '/' must never reach a
// path, an overlong NUL never cut a text short), and no encoded surrogate a unit: every
// decoder gives replacements for them.
TEST(Utf8Test, OverlongFormsAndEncodedSurrogatesNeverDecodeToCharacters) {
  // The first five forms spell '/' and the other five NUL, each in two to six bytes. The loop
  // after them adds the 2048 surrogates.
  std::vector<std::string> forms = {
      "\xC0\xAF", "\xE0\x80\xAF", "\xF0\x80\x80\xAF", "\xF8\x80\x80\x80\xAF", "\xFC\x80\x80\x80\x80\xAF",
      "\xC0\x80", "\xE0\x80\x80", "\xF0\x80\x80\x80", "\xF8\x80\x80\x80\x80", "\xFC\x80\x80\x80\x80\x80",
  };
  for (uint32_t c = 0xD800; c <= 0xDFFF; ++c) {
    char bytes[4];
    int n = Utf8EncodeChar(bytes, c);
    forms.emplace_back(bytes, size_t(n));
  }
  for (const std::string& form : forms) {
    std::string text = "a" + form + "b";
    std::u16string units = Decode(text);
    // Each byte of a form becomes its own replacement between the 'a' and the 'b': the two bytes
    // C0 AF give four units in all.
    ASSERT_EQ(units.size(), form.size() + 2) << form;
    for (size_t i = 1; i + 1 < units.size(); ++i) ASSERT_EQ(units[i], 0xFFFD) << form;
    DUString wide(text.c_str(), -1, 65001);
    // Building the string from c_str() stops at the first zero unit, so an overlong NUL that
    // decoded to zero would show here as a shortened text.
    ASSERT_EQ(std::u16string(wide.c_str()), units) << form;
    // The single-character decoder reports how many bytes it consumed, and the walk relies on that
    // being at least one, even for a malformed byte, to reach the end.
    for (size_t at = 0; at < form.size();) {
      uint32_t c = 0;
      at += size_t(Utf8DecodeChar(form.data() + at, int(form.size() - at), &c));
      ASSERT_EQ(c, 0xFFFDu) << form;
    }
  }
}

// The two halves are treated differently. A high surrogate without its partner becomes '?' and the
// unit after it is kept, whereas a lone low surrogate is written as three bytes, which the decoder
// then refuses with replacements.
TEST(Utf8Test, EncodingLoneSurrogates) {
  EXPECT_EQ(Encode(u"\xD83D"
                   "A"),
            "?A");
  EXPECT_EQ(Encode(std::u16string(1, char16_t(0xD800))), "?");
  EXPECT_EQ(Encode(std::u16string(1, char16_t(0xDC00))), "\xED\xB0\x80");
  EXPECT_EQ(Encode(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80");
}

// The consumed count tells the caller where to go on. A sequence cut short consumes its good
// bytes, so E2 82 before 'A' takes two and leaves the 'A', while a form refused at its second byte
// takes one. Empty input also answers one, so the caller must test for the end of the text itself.
TEST(Utf8Test, SingleCharacterCodec) {
  struct Case {
    std::string bytes;
    uint32_t codePoint;
    int consumed;
  } cases[] = {
      {"A", 'A', 1},
      {"\xC3\xA9", 0xE9, 2},
      {"\xE2\x82\xAC", 0x20AC, 3},
      {"\xF0\x9F\x98\x80", 0x1F600, 4},
      {"\xC0\x80", 0xFFFD, 1},
      {"\xE0\x80\x80", 0xFFFD, 1},
      {"\xED\xA0\x80", 0xFFFD, 1},
      {"\xF4\x90\x80\x80", 0xFFFD, 1},
      {"\xE2\x82", 0xFFFD, 2},
      {"\xE2\x82"
       "A",
       0xFFFD, 2},
      {"\x80", 0xFFFD, 1},
      {"", 0xFFFD, 1},
  };
  for (const Case& c : cases) {
    uint32_t got = 0;
    EXPECT_EQ(Utf8DecodeChar(c.bytes.data(), int(c.bytes.size()), &got), c.consumed) << c.bytes;
    EXPECT_EQ(got, c.codePoint) << c.bytes;
    // Rows that decode to the replacement are not encoded back, since U+FFFD has its own three
    // bytes and would not return the malformed input.
    if (c.codePoint != 0xFFFD) {
      char out[4];
      EXPECT_EQ(std::string(out, size_t(Utf8EncodeChar(out, c.codePoint))), c.bytes);
    }
  }
}

// Every converter: with no buffer the size needed, a buffer one short gives 0, an
// exact one the answer; a terminator only where it fits.
TEST(ConversionProtocolTest, BufferSizes) {
  // Static, so that the capture-free converters below can reach it.
  static TCodePageTable table{};
  table.codePage = 9999;
  table.blocks = 1;
  // The map begins at byte 0x80, so byte 0xE9 is found at 0xE9 - 0x80 = 0x69.
  table.map[0x69] = 0xE9;  // byte 0xE9 is U+00E9

  // The need is what a call without a buffer returns, the answer what a call with exactly that
  // much room returns. The two can differ: the table's way to bytes asks for three, terminator
  // included, but answers two.
  struct Converter {
    const char* name;
    int (*toWide)(const char*, int, char16_t*, int);
    int (*toBytes)(const char16_t*, int, char*, int);
    int wideNeed, wideAnswer, bytesNeed, bytesAnswer;
  };
  // A lambda converts to a plain function pointer only if it captures nothing, so the table is
  // reached through this static pointer.
  static const TCodePageTable* t;
  t = &table;
  Converter converters[] = {
      {"utf8", Utf8ToWide, WideToUtf8, 2, 2, 3, 3},
      {"latin1", TCodePageList::Latin1ToWide, TCodePageList::WideToLatin1, 3, 3, 3, 3},
      {"table", [](const char* s, int n, char16_t* b, int z) { return t->MultiByteToWide(s, n, b, z); },
       [](const char16_t* w, int n, char* b, int z) { return t->WideToMultiByte(w, n, b, z); }, 3, 3, 3, 2},
  };
  for (const Converter& c : converters) {
    std::string bytes = std::string(c.name) == "utf8" ? "a\xC3\xA9" : "a\xE9";
    std::u16string units = u"a\u00e9";
    // The Latin-1 conversion widens the byte as a signed value, so 0xE9 arrives as 0xFFE9 and not
    // as U+00E9.
    if (std::string(c.name) == "latin1") units = u"a\xFFE9";
    int n = int(bytes.size());
    SCOPED_TRACE(c.name);

    EXPECT_EQ(c.toWide(bytes.data(), n, nullptr, 0), c.wideNeed);
    char16_t wide[8];
    EXPECT_EQ(c.toWide(bytes.data(), n, wide, c.wideNeed - 1), 0);
    // The filler shows which units were written. UTF-8 needs two units here and leaves the third
    // as '#', while the other converters need three and put a terminator there.
    std::fill(std::begin(wide), std::end(wide), u'#');
    EXPECT_EQ(c.toWide(bytes.data(), n, wide, c.wideNeed), c.wideAnswer);
    EXPECT_EQ(std::u16string(wide, 2), units);
    EXPECT_EQ(wide[2], c.wideNeed > 2 ? u'\0' : u'#');

    EXPECT_EQ(c.toBytes(units.data(), 2, nullptr, 0), c.bytesNeed);
    char narrow[8];
    EXPECT_EQ(c.toBytes(units.data(), 2, narrow, c.bytesNeed - 1), 0);
    std::fill(std::begin(narrow), std::end(narrow), '#');
    EXPECT_EQ(c.toBytes(units.data(), 2, narrow, c.bytesNeed), c.bytesAnswer);
    EXPECT_EQ(std::string(narrow, size_t(n)), bytes);
    EXPECT_EQ(narrow[n], n < c.bytesNeed ? '\0' : '#');
  }
}

// One unit for 'a' and two for the pair make three. With room for two the call fails, and the
// second unit must stay untouched so that no half of a pair is left behind.
TEST(ConversionProtocolTest, APairThatDoesNotFitIsCountedNotWritten) {
  char16_t wide[3] = {u'#', u'#', u'#'};
  EXPECT_EQ(Utf8ToWide("a\xF0\x9F\x98\x80", 5, nullptr, 0), 3);
  EXPECT_EQ(Utf8ToWide("a\xF0\x9F\x98\x80", 5, wide, 2), 0);
  EXPECT_EQ(wide[1], u'#');
}

class CodePageListTest : public ::testing::Test {
 protected:
  // Tables left in the shared list would change later tests: the first lookup of 1252 expects a
  // miss, and the upper-case tests count on pages without tables.
  ~CodePageListTest() override { CodePageList().Vacia(true); }

  // A made-up Arabic page: block 0 the letters, blocks 1-4 numbered forms.
  static TCodePageTable ArabicTable() {
    TCodePageTable t{};
    t.codePage = 9256;
    t.blocks = 5;
    t.map[0x47] = 0x0627;  // 0xC7 alef (right-joining)
    t.map[0x48] = 0x0628;  // 0xC8 beh (dual-joining)
    t.map[0x73] = 0x064E;  // 0xF3 fatha (a mark)
    // Each form has a block of 128 entries: 1 isolated, 2 initial, 3 medial, 4 final. The code
    // shows the form in its second last digit, so the initial beh is 0xE000 + 0x20 + 8 = 0xE028.
    for (int form = 1; form <= 4; ++form) {
      t.map[form * 128 + 0x47] = char16_t(0xE000 + form * 0x10 + 7);
      t.map[form * 128 + 0x48] = char16_t(0xE000 + form * 0x10 + 8);
    }
    // A zeroed case map would turn every byte into NUL, so both maps start as the identity.
    // Mapping 'x' to 'Y' is wrong on purpose: toupper would give 'X', so the result tells which
    // map was used.
    for (int b = 0; b < 256; ++b) t.upperMap[b] = t.lowerMap[b] = uint8_t(b);
    t.upperMap[uint8_t('x')] = 'Y';
    return t;
  }
};

TEST_F(CodePageListTest, FindTreats0As1252AndForgetsItsCacheWhenTablesChange) {
  TCodePageList& list = CodePageList();
  // This miss comes first so that the list has an answer to remember, which the insertion below
  // must make it forget.
  EXPECT_EQ(list.Find(1252), -1);
  TCodePageTable western{};
  western.codePage = 1252;
  list.Inserta(&western);
  EXPECT_EQ(list.Find(1252), 0);  // not the cached -1
  EXPECT_EQ(list.Find(0), 0);
  TCodePageTable arabic = ArabicTable();
  // Inserting at index 0 moves the 1252 table to index 1, so a remembered position would now name
  // the wrong table.
  list.Inserta(&arabic, 0);
  EXPECT_EQ(list.Find(1252), 1);
  EXPECT_EQ(list.Find(9256), 0);
  list.Elimina(0);
  EXPECT_EQ(list.Find(9256), -1);
}

TEST_F(CodePageListTest, ChainsFallFromTableToCodecToPlatformToLatin1) {
  TCodePageList& list = CodePageList();
  char16_t wide[8];
  char narrow[8];
  // The platform serves 1252...
  EXPECT_EQ(list.MultiByteToWide(1252, "\x80", 1, wide, 8), 1);
  EXPECT_EQ(wide[0], 0x20AC);
  EXPECT_EQ(wide[1], 0);
  // A character the page lacks becomes '?'. The platform's answer of two leaves out the
  // terminator, though one is written after the text.
  EXPECT_EQ(list.WideToMultiByte(1252, u"\u20ac\u4e00", 2, narrow, 8), 2);
  EXPECT_STREQ(narrow, "\x80?");
  // ...unless a table for it is loaded.
  TCodePageTable table{};
  table.codePage = 1252;
  table.blocks = 1;
  table.map[0] = 0x1234;
  list.Inserta(&table);
  // The answer is two where the platform gave one, since the table's conversion counts the
  // terminator. The value 0x1234 cannot come from the platform, so it proves that the table was
  // asked first.
  EXPECT_EQ(list.MultiByteToWide(1252, "\x80", 1, wide, 8), 2);
  EXPECT_EQ(wide[0], 0x1234);
  // A page nobody serves falls to the byte-for-unit conversion.
  EXPECT_EQ(list.MultiByteToWide(12345, "\xE9", 1, wide, 8), 2);
  EXPECT_EQ(wide[0], 0xFFE9);
  EXPECT_EQ(list.WideToMultiByte(12345, wide, 1, narrow, 8), 2);
  EXPECT_STREQ(narrow, "\xE9");
  // A unit that is not a widened byte has no place in Latin-1 and becomes '?', unlike the 0xFFE9
  // above, which returns to its byte.
  EXPECT_EQ(TCodePageList::WideToLatin1(u"\u0100", 1, narrow, 8), 2);
  EXPECT_STREQ(narrow, "?");
}

TEST_F(CodePageListTest, ListProtocol) {
  TCodePageList& list = CodePageList();
  char narrow[8] = "#######";
  char16_t wide[8] = u"#######";
  EXPECT_EQ(list.WideToMultiByte(65001, u"abc", 3, nullptr, 0), 3);
  EXPECT_EQ(list.WideToMultiByte(65001, u"abc", 3, narrow, 2), 0);  // one byte too small
  // A length of -1 reads up to the terminator, and three bytes of room are enough because UTF-8
  // does not insist on space for one.
  EXPECT_EQ(list.WideToMultiByte(65001, u"abc", -1, narrow, 3), 3);
  EXPECT_EQ(list.WideToMultiByte(1252, u"abc", 3, narrow, 4), 3);
  EXPECT_STREQ(narrow, "abc");
  EXPECT_EQ(list.WideToMultiByte(1252, u"abc", 0, narrow, 4), 1);
  EXPECT_STREQ(narrow, "");
  EXPECT_EQ(list.MultiByteToWide(65001, "abc", 3, nullptr, 0), 3);
  // Measuring with a negative length counts the text, but converting with one writes just a
  // terminator. A caller that measures this way must still pass the real length to convert.
  EXPECT_EQ(list.MultiByteToWide(65001, "abc", -1, nullptr, 0), 3);
  EXPECT_EQ(list.MultiByteToWide(65001, "abc", -1, wide, 8), 1);  // negative with a buffer: ""
  EXPECT_EQ(wide[0], 0);
  EXPECT_EQ(list.MultiByteToWide(1252, "abc", 0, wide, 8), 1);
}

TEST_F(CodePageListTest, Utf8ThatDoesNotFitFailsInsteadOfFallingToLatin1) {
  TCodePageList& list = CodePageList();
  const char16_t* text = u"\u00e9\u00e9";  // four bytes in UTF-8, three in Latin-1
  EXPECT_EQ(list.WideToMultiByte(65001, text, 2, nullptr, 0), 4);
  // Size 3 is the telling one: the Latin-1 form would fit there with its terminator, so falling
  // back would look like success and hand out bytes that are not UTF-8.
  for (int size : {1, 2, 3, 4}) {
    char narrow[8] = "#######";
    ::SetLastError(0);
    int answer = list.WideToMultiByte(65001, text, 2, narrow, size);
    if (size < 4) {
      EXPECT_EQ(answer, 0) << size;
      EXPECT_EQ(::GetLastError(), DWORD(ERROR_INSUFFICIENT_BUFFER)) << size;
      // The UTF-8 bytes of the text are C3 and A9, so an E9 in the buffer could only come from the
      // Latin-1 conversion.
      EXPECT_EQ(std::string(narrow).find('\xE9'), std::string::npos) << size;
    } else {
      EXPECT_EQ(answer, 4);
      // The four bytes fill the room exactly and no terminator follows them, so the length is
      // given.
      EXPECT_EQ(std::string(narrow, 4), "\xC3\xA9\xC3\xA9");
    }
  }
}

TEST_F(CodePageListTest, ArabicTableFormsByNeighbours) {
  TCodePageTable arabic = ArabicTable();
  CodePageList().Inserta(&arabic);
  DUString three("\xC8\xC8\xC8", 3, 9256);
  EXPECT_EQ(std::u16string(three.c_str()), u"\xE028\xE038\xE048");  // initial, medial, final
  // The alef takes its entry from block 2 because a letter follows it, yet the beh behind it stays
  // isolated.
  DUString alone("\xC8 \xC7\xC8", 4, 9256);
  EXPECT_EQ(std::u16string(alone.c_str()), u"\xE018 \xE027\xE018");  // alef does not join forward
  DUString vowelled("\xC8\xF3\xC8", 3, 9256);
  EXPECT_EQ(std::u16string(vowelled.c_str()), u"\xE028\x064E\xE048");  // joins pass the mark

  char narrow[8];
  // A shaped form and the plain letter both return to the one byte 0xC8. ASCII passes through, and
  // a character outside the table becomes '?'.
  EXPECT_EQ(arabic.WideToMultiByte(u"\xE038\x0628z\x4e00", 4, narrow, 8), 4);
  EXPECT_STREQ(narrow, "\xC8\xC8z?");

  DString upper("xa");
  upper.SetCodepage(9256);
  upper.A_Mayusculas(true);
  EXPECT_STREQ(upper.c_str(), "Ya");  // the table's map, not toupper
}

// The shift is not the same for every letter: in 1252 byte 254 drops by 32 to 222, but 154 drops
// by 16 to 138 and 255 goes to 159. The division sign at 247 lies among the letters and must stay.
// Without the accents flag, bytes above 127 are left as they are.
TEST(UpperCaseTest, SingleBytePagesWithoutTables) {
  struct Case {
    int codePage;
    bool accents;
    uint8_t in, out;
  } cases[] = {
      {1252, true, 254, 222},
      {1252, false, 254, 254},
      {1252, true, 'a', 'A'},
      {1252, true, 255, 159},
      {1252, true, 247, 247},
      {1252, true, 154, 138},
      {1254, true, 224, 192},
      {1256, true, 254, 254},
      {1255, true, 'q', 'Q'},
      {1250, true, 156, 140},
      // Pages the accent map does not fit: KOI8-R capitals stay, a Thai letter stays, and
      // Cyrillic ya becomes its capital.
      {20866, true, 0xE1, 0xE1},
      {20866, true, 0xC1, 0xE1},
      {874, true, 0xE1, 0xE1},
      {1251, true, 0xFF, 0xDF},
      {1251, false, 0xFF, 0xFF},
  };
  for (const Case& c : cases) {
    char text[2] = {char(c.in), 0};
    DString s(text);
    CodePageList().ToUpper(s, c.codePage, c.accents);
    EXPECT_EQ(uint8_t(s.c_str()[0]), c.out) << c.codePage << " " << int(c.in);
  }
}

// Every byte of every single-byte page the platform serves, upper- and lower-cased, against
// the C library's case mapping of its letter: the mapped letter where the page holds it,
// else the byte unchanged.
TEST(UpperCaseTest, EverySinglePageAgreesWithTheWideCaseMapOfItsLetters) {
  // A locale object is passed to each case call, so the locale of the process stays unchanged.
  locale_t utf8 = newlocale(LC_CTYPE_MASK, "C.UTF-8", locale_t(0));
  ASSERT_NE(utf8, locale_t(0));
  const int pages[] = {437,   850,   866,   874,   1250,  1251,  1252,  1253,  1254,
                       1255,  1256,  1257,  1258,  20866, 21866, 28591, 28592, 28593,
                       28594, 28595, 28596, 28597, 28598, 28599, 28603, 28605};
  // Zero stands for a byte that has no character in the page; the loop below then expects it
  // unchanged.
  auto decode = [](int page, uint8_t b) -> char16_t {
    char byte = char(b);
    char16_t unit = 0;
    return ::MultiByteToWideChar(UINT(page), 0, &byte, 1, &unit, 1) == 1 && unit != 0xFFFD ? unit : 0;
  };
  for (int page : pages) {
    for (bool upper : {true, false}) {
      for (int b = 1; b < 256; ++b) {
        uint8_t expected = uint8_t(b);
        char16_t letter = decode(page, uint8_t(b));
        wint_t mapped = upper ? towupper_l(letter, utf8) : towlower_l(letter, utf8);
        char byte = 0;
        // The mapped letter counts only if its byte decodes back to the same letter, which rules
        // out a substitute character. In page 28591 the capital of 0xFF is U+0178, which the page
        // does not hold, so 0xFF stays.
        if (letter && mapped != wint_t(letter) &&
            ::WideCharToMultiByte(UINT(page), 0, reinterpret_cast<const char16_t*>(&mapped), 1, &byte, 1,
                                  nullptr, nullptr) == 1 &&
            decode(page, uint8_t(byte)) == mapped)
          expected = uint8_t(byte);
        char text[2] = {char(b), 0};
        DString s(text);
        if (upper)
          CodePageList().ToUpper(s, page, true);
        else
          CodePageList().ToLower(s, page, true);
        ASSERT_EQ(uint8_t(s.c_str()[0]), expected)
            << page << (upper ? " upper " : " lower ") << b << " U+" << std::hex << int(letter);
      }
    }
  }
  freelocale(utf8);
}

// The text is changed in place although its length may differ. In the mixed row nine bytes become
// seven, as dotless i and long s each shrink to one ASCII letter and what follows moves up. The
// stray byte FF in the last row is kept as it is.
TEST(UpperCaseTest, Utf8ChangesLengthWhereTheEncodingDoes) {
  struct Case {
    const char *in, *out;
  } cases[] = {
      {"\xC3\x9F", "\xC3\x9F"},  // sharp s stays
      {"\xC3\xBF", "\xC5\xB8"},  // y diaeresis: one byte longer
      {"\xC4\xB1", "I"},         // dotless i: one byte shorter
      {"a\xC3\xBF"
       "b\xC4\xB1"
       "c\xC5\xBF",
       "A\xC5\xB8"
       "BIC"
       "S"},
      {"\xC6\x80x\xFF", "\xC9\x83X\xFF"},
  };
  for (const Case& c : cases) {
    DString s(c.in);
    Utf8ToUpper(s, false);
    EXPECT_STREQ(s.c_str(), c.out) << c.in;
  }
}

TEST(UpperCaseTest, TheMapChanges145CodePointsAndLowerCaseInvertsIt) {
  int changed = 0;
  for (uint32_t c = 0; c < 0x110000; ++c) {
    uint32_t upper = UnicodeToUpper(c);
    if (upper == c) continue;
    ++changed;
    if (c != 0x131 && c != 0x17F) {
      EXPECT_EQ(UnicodeToLower(upper), c) << std::hex << c;
    }
  }
  // The exact count guards the map's extent: an entry added or lost anywhere fails here even if no
  // other row names it.
  EXPECT_EQ(changed, 145);
  EXPECT_EQ(UnicodeToUpper(0xFF), 0x178u);
  EXPECT_EQ(UnicodeToUpper(0x28B), 0x1B2u);
  EXPECT_EQ(UnicodeToUpper(0xF7), 0xF7u);
  EXPECT_EQ(UnicodeToLower('I'), uint32_t('i'));
}

// Hamza (0x0621) joins on neither side. Letters that join on both sides are not in the
// right-joining set, so code that asks whether a letter joins the one before it must test both
// sets. Tatweel (0x0640) joins like a letter and is therefore not transparent as the marks are.
TEST(ArabicTest, JoiningSets) {
  EXPECT_TRUE(IsArabicDualJoining(0x0628));
  EXPECT_FALSE(IsArabicDualJoining(0x0627));
  EXPECT_TRUE(IsArabicRightJoining(0x0627));
  EXPECT_FALSE(IsArabicRightJoining(0x0621));
  for (char16_t both : {0x0626, 0x0649, 0x0640}) {
    EXPECT_TRUE(IsArabicDualJoining(both)) << std::hex << int(both);
    EXPECT_FALSE(IsArabicRightJoining(both)) << std::hex << int(both);
  }
  EXPECT_TRUE(IsArabicTransparent(0x064E));
  EXPECT_TRUE(IsArabicTransparent(0x0670));
  EXPECT_FALSE(IsArabicTransparent(0x0640));
}

TEST(ArabicTest, ContextualShaping) {
  struct Case {
    std::u16string in, out;
  } cases[] = {
      {u"\u0628\u064A\u062A", u"\uFE91\uFEF4\uFE96"},  // initial, medial, final
      {u"\u0628\u0627\u0628", u"\uFE91\uFE8E\uFE8F"},  // alef does not join the next letter
      {u"\u0628", u"\uFE8F"},
      {u"\u0649\u0628", u"\uFBE8\uFE90"},  // alef maksura joins the next letter
      {u"\u0628 \u0628", u"\uFE8F \uFE8F"},
      {u"\u0621\u0628", u"\uFE80\uFE8F"},
  };
  for (const Case& c : cases) {
    std::u16string units = c.in;
    // Shaping overwrites the units in place, one for one, so a word keeps its length.
    ArabicShapeContextual(units.data(), int(units.size()));
    EXPECT_EQ(units, c.out);
  }
}

// Joins as FriBidi makes them, marks passing through, on words bare and vowelled.
TEST(ArabicTest, ShapingJoinsAsFriBidiDoes) {
  // FriBidi serves as the reference here, so marks between letters are checked on whole words as
  // well as on the short rows above.
  for (const std::u16string& word : testing_support::ArabicWords()) {
    std::u16string units = word;
    ArabicShapeContextual(units.data(), int(units.size()));
    EXPECT_EQ(units, testing_support::FriBidiShape(word, false)) << platform::ToUtf8(word);
  }
}

TEST(ArabicTest, NormalisesPresentationFormsToLetters) {
  std::u16string units = u"\uFE80\uFE8D\uFE8E\uFEF4\uFBE8\uFBE9\uFEF5A\u0628";
  // The lam-alef ligature 0xFEF5 stands for two letters and cannot become one unit in place, so it
  // stays. For the same reason the loop below ends at 0xFEF4.
  ArabicNormalizePresentationForms(units.data(), int(units.size()));
  EXPECT_EQ(units, u"\u0621\u0627\u0627\u064A\u0649\u0649\uFEF5A\u0628");
  for (char16_t u = 0xFE80; u <= 0xFEF4; ++u) {
    char16_t v = u;
    ArabicNormalizePresentationForms(&v, 1);
    EXPECT_TRUE((v >= 0x0621 && v <= 0x063A) || (v >= 0x0641 && v <= 0x064A)) << std::hex << u;
  }
}

// Isolated forms in the input would keep a word from joining, so decoding turns them back into
// letters before shaping. Both spellings must therefore end in the same initial, medial and final
// forms.
TEST(ArabicTest, DecodedUtf8IsNormalisedThenShaped) {
  // The same word, once as letters and once in already-shaped isolated forms.
  for (const char* text : {"\xD8\xA8\xD9\x8A\xD8\xAA", "\xEF\xBA\x8F\xEF\xBB\xB1\xEF\xBA\x95"}) {
    DUString wide(text, -1, 65001);
    EXPECT_EQ(std::u16string(wide.c_str()), u"\uFE91\uFEF4\uFE96");
  }
}

}  // namespace
