/*
 * Checks how the byte string manages its block and its code page, and how the wide buffer converts
 * from it. A string starts without a block and gains one when it receives text, a code page or a
 * writable index, and the capacity checks make each growth step visible. The code page is followed
 * through copies, assignments and appends, then through the conversions and upper-casing that
 * depend on it. The default code page is a global that all tests share, so the one test that
 * changes it runs in a fixture.
 */
#include <gtest/gtest.h>

#include <string>

#include "ErrorOf.h"
#include "base/DString.h"
#include "base/LibError.h"

using base_test::ErrorOf;

namespace {

// Restores the library's default code page after tests that change it.
class DefaultCodePage : public ::testing::Test {
 protected:
  // The destructor runs even when an expectation fails, so later tests still start from 65001.
  ~DefaultCodePage() override { gDefaultCodePage = 65001; }
};

TEST(DStringTest, NullAndEmptyTextHaveNoBlockAndReadAsEmpty) {
  DString none, fromNull(static_cast<const char*>(nullptr)), fromEmpty("");
  for (const DString* s : {&none, &fromNull, &fromEmpty}) {
    EXPECT_EQ(s->Capacity(), 0);
    // Compares addresses, not text: without a block, all three return the same shared empty
    // string.
    EXPECT_EQ(s->c_str(), CDString::Get_str_null());
    EXPECT_STREQ(s->c_str(), "");
    EXPECT_EQ(s->Length(), 0);
    EXPECT_EQ(s->GetCodepage(), 65001);
    EXPECT_EQ((*s)[0], 0);
  }
  DString copy(none);
  EXPECT_EQ(copy.Capacity(), 0);
}

TEST(DStringTest, ReservaCapacitiesStepByStep) {
  DString s("abc");
  EXPECT_EQ(s.Capacity(), 18);  // 3 + 15
  EXPECT_EQ(s.GetCodepage(), 65001);
  // The text grows to 15 bytes, and an append asks for the length plus 2, here 17, so 18 still
  // suffices.
  s << "defghijklmno";
  EXPECT_EQ(s.Length(), 15);
  EXPECT_EQ(s.Capacity(), 18);
  s << "p";  // needs 16 + 2 = 18
  EXPECT_EQ(s.Capacity(), 18);
  s << "q";  // needs 19
  // Growth takes the needed size times 3/2 in whole numbers, plus 11: 19 * 3 / 2 = 28, and 28 + 11
  // = 39.
  EXPECT_EQ(s.Capacity(), 39);
  EXPECT_STREQ(s.c_str(), "abcdefghijklmnopq");

  DString exact;
  // Assigning to a string without a block reserves just the text and its terminator, 4 + 1, with
  // none of the 15 spare bytes a constructor adds.
  exact = "abcd";
  EXPECT_EQ(exact.Capacity(), 5);
  exact.Reserva(7, false);
  EXPECT_EQ(exact.Capacity(), 7);
  // A request below the current capacity, even a negative one, neither shrinks the block nor
  // touches the text.
  exact.Reserva(6, false);
  exact.Reserva(-3, true);
  EXPECT_EQ(exact.Capacity(), 7);
  EXPECT_STREQ(exact.c_str(), "abcd");

  DString fresh;
  // A first block must come terminated, or reading it before any text is stored would run into
  // leftover bytes.
  fresh.Reserva(10, false);
  EXPECT_EQ(fresh.Capacity(), 10);
  EXPECT_STREQ(fresh.c_str(), "");
}

TEST_F(DefaultCodePage, GrowthKeepsTheHeaderWordsAndResolvesAStored2) {
  DString s("x");
  s.SetCodepage(1252);
  s.SetDecimals(3);
  // 100 exceeds the 16 bytes in use, so the block has to be replaced, and the code page and
  // decimals stored with it must move along.
  s.Reserva(100, true);
  EXPECT_EQ(s.GetCodepage(), 1252);
  EXPECT_EQ(s.GetDecimals(), 3);
  EXPECT_STREQ(s.c_str(), "x");

  // A stored 2 becomes the default of the moment the block grows; a stored 0 stays 0
  // and keeps following the default.
  DString two("x"), zero("x");
  two.SetCodepage(2);
  zero.SetCodepage(0);
  gDefaultCodePage = 1250;
  two.Reserva(100, true);
  zero.Reserva(100, true);
  // The default goes back before the reads. Read earlier, both strings would report 1250, and the
  // resolved value could not be told from the one that follows the default.
  gDefaultCodePage = 65001;
  EXPECT_EQ(two.GetCodepage(), 1250);
  EXPECT_EQ(zero.GetCodepage(), 65001);
}

TEST(DStringTest, CopiesCarryTheSourceCodePage) {
  DString source("text");
  source.SetCodepage(1252);

  DString copied(source);
  EXPECT_EQ(copied.GetCodepage(), 1252);
  EXPECT_STREQ(copied.c_str(), "text");
  EXPECT_EQ(copied.Capacity(), 4 + 15);

  DString assigned("old text here");
  assigned = source;
  EXPECT_EQ(assigned.GetCodepage(), 1252);
  EXPECT_STREQ(assigned.c_str(), "text");

  DString blockless;
  blockless = source;
  // The text needs 4 + 1 bytes here, while the copy constructor above made 4 + 15 for the same
  // text.
  EXPECT_EQ(blockless.Capacity(), 5);
  EXPECT_EQ(blockless.GetCodepage(), 1252);
}

TEST(DStringTest, AssigningAnEmptySourceStillHandsOnItsCodePage) {
  DString emptySource;
  emptySource.SetCodepage(1253);  // a block with the empty text
  DString target;
  target = emptySource;
  EXPECT_EQ(target.Capacity(), 16);
  EXPECT_EQ(target.GetCodepage(), 1253);
  EXPECT_STREQ(target.c_str(), "");

  DString withText("abc");
  withText = DString();
  EXPECT_STREQ(withText.c_str(), "");
  EXPECT_EQ(withText.Capacity(), 18);  // the block is kept
  EXPECT_EQ(withText.GetCodepage(), 65001);

  DString copyOfEmpty(emptySource);  // copy construction copies no code page
  EXPECT_EQ(copyOfEmpty.Capacity(), 0);
}

TEST(DStringTest, AppendingToAnEmptyStringTakesTheSourceCodePage) {
  DString source("abc");  // 65001
  DString target;
  target.SetCodepage(1252);
  // The target has a block but no text that depends on 1252, so it can take over the source's code
  // page.
  target << source;
  EXPECT_EQ(target.GetCodepage(), 65001);
  EXPECT_STREQ(target.c_str(), "abc");

  DString full("x");
  full.SetCodepage(1252);
  // Here existing text is encoded in 1252, so the code page stays and the appended bytes are added
  // under it.
  full << source;
  EXPECT_EQ(full.GetCodepage(), 1252);

  DString blockless;
  DString source1250;
  source1250.SetCodepage(1250);
  blockless << source1250;  // nothing appended, but the code page is taken
  EXPECT_EQ(blockless.GetCodepage(), 1250);
  EXPECT_EQ(blockless.Capacity(), 16);
}

TEST(DStringTest, AssignAndAppendFromTheStringsOwnText) {
  DString s("abcdef");
  // The source lies inside the block being written, so the copy overlaps its own target and must
  // not free or overwrite the text before reading it.
  s = s.c_str() + 2;
  EXPECT_STREQ(s.c_str(), "cdef");
  s << s.c_str();
  EXPECT_STREQ(s.c_str(), "cdefcdef");
  s << s;
  EXPECT_STREQ(s.c_str(), "cdefcdefcdefcdef");
  const DString& same = s;
  s = same;
  EXPECT_STREQ(s.c_str(), "cdefcdefcdefcdef");
  // Offset 14 of the 16 bytes is the tail "ef". Making room at position 0 shifts that tail, so the
  // insertion has to allow for its source moving.
  s.Inserta(s.c_str() + 14, 0);
  EXPECT_STREQ(s.c_str(), "efcdefcdefcdefcdef");
}

TEST(DStringTest, AppendingNumbersReservesDigitsPlusOne) {
  DString s;
  s << 5;
  // One digit plus one byte makes a request of 2, and the first block adds 15.
  EXPECT_EQ(s.Capacity(), 2 + 15);
  s << -42 << 7u;
  EXPECT_STREQ(s.c_str(), "5-427");
  s << static_cast<const char*>(nullptr);
  EXPECT_STREQ(s.c_str(), "5-427");
  DString n;
  n = -12;
  EXPECT_STREQ(n.c_str(), "-12");
}

TEST(DStringTest, WritableIndexGrowsTheBlockAndRejectsNegatives) {
  DString s;
  EXPECT_EQ(s[0], 0);  // the empty string's terminator
  // A writable index must return a reference into real storage, so even reading s[0] on a
  // non-const string creates a block.
  EXPECT_EQ(s.Capacity(), 16);
  DString t("ab");
  t[1] = 'x';
  EXPECT_STREQ(t.c_str(), "ax");
  t[30] = 'z';  // beyond the text: the block grows, the text is unchanged
  EXPECT_GE(t.Capacity(), 33);
  EXPECT_STREQ(t.c_str(), "ax");
  EXPECT_EQ(ErrorOf([&] { t[-1]; }), "Error DString n<0");

  const DString& c = t;
  EXPECT_EQ(c[1], 'x');
  EXPECT_EQ(c[2], 0);
  // The 'z' stored at 30 lies beyond the terminator at 2. The const index is bounded by the text,
  // so it returns 0 there, and for a negative index too, where the writable one throws.
  EXPECT_EQ(c[30], 0);
  EXPECT_EQ(c[-1], 0);
}

TEST(DStringTest, InsertAndDelete) {
  // A row with insert text calls Inserta and ignores n; a row with null calls Elimina. Inserting
  // at the length appends, but one past it changes nothing: position 3 works for "abc" and is
  // ignored for "ab". A deletion count is cut at the end of the text, so 10 bytes from position 1
  // of "abcdef" leaves "a".
  struct Case {
    const char* text;
    int pos, n;
    const char* insert;
    const char* expected;
  } cases[] = {
      {"abc", 3, 0, "x", "abcx"},
      {"ab", 3, 0, "x", "ab"},
      {"abc", 0, 0, "xy", "xyabc"},
      {"abc", 1, 0, "-", "a-bc"},
      {"", 0, 0, "new", "new"},
      {"abcdef", 1, 10, nullptr, "a"},
      {"abcdef", 1, 2, nullptr, "adef"},
      {"abcdef", 6, 2, nullptr, "abcdef"},
      {"abcdef", 2, 0, nullptr, "abcdef"},
      {"abcdef", 0, 6, nullptr, ""},
  };
  for (const Case& c : cases) {
    DString s(c.text);
    if (c.insert)
      s.Inserta(c.insert, c.pos);
    else
      s.Elimina(c.pos, c.n);
    EXPECT_STREQ(s.c_str(), c.expected) << c.text << " at " << c.pos;
  }
  DString s("abc");
  EXPECT_EQ(ErrorOf([&] { s.Inserta("x", -1); }), "Error DString n<0");
  EXPECT_EQ(ErrorOf([&] { s.Elimina(-1, 1); }), "Error DString n<0");
  // The position is checked before anything is moved, so a rejected call leaves the text as it
  // was.
  EXPECT_STREQ(s.c_str(), "abc");
}

TEST(DStringTest, Rellena) {
  DString s("old");
  s.Rellena('x', 4);
  EXPECT_STREQ(s.c_str(), "xxxx");
  DString fresh;
  fresh.Rellena('-', 3);
  EXPECT_EQ(fresh.Capacity(), 3 + 15);
  EXPECT_STREQ(fresh.c_str(), "---");
}

TEST(DStringTest, StrstrAndStrcmp) {
  DString text("abcabc"), empty, blank("");
  EXPECT_EQ(text.strstr("ca"), 2);
  EXPECT_EQ(text.strstr("x"), -1);
  EXPECT_EQ(text.strstr(""), 0);
  // The empty text is found at 0 in a string that has text, but not in one without a block.
  EXPECT_EQ(empty.strstr(""), -1);

  EXPECT_EQ(empty.Strcmp(""), 0);
  // Null compares like the empty text.
  EXPECT_EQ(empty.Strcmp(nullptr), 0);
  EXPECT_EQ(blank.Strcmp("a"), -1);
  EXPECT_EQ(DString("a").Strcmp(""), 1);
  EXPECT_EQ(DString("a").Strcmp("a"), 0);
  EXPECT_LT(DString("a").Strcmp("b"), 0);
  EXPECT_GT(DString("b").Strcmp("a"), 0);
}

TEST(DStringTest, AhextoiReadsWithoutValidation) {
  // Letters count as their distance from 'a' plus 10 without a range check, so 'g' is 16 and 'x'
  // is 33. A lower-case "0x" is skipped only when something follows it; alone it reads as 0 * 16 +
  // 33. An upper-case "0X" is not skipped, so in "0X1F" the X adds 33 * 256 to 31. Eight F digits
  // fill 32 bits and give -1.
  struct Case {
    const char* text;
    int expected;
  } cases[] = {
      {"0x1F", 31}, {"1F", 31},  {"0x", 33},       {"ff", 255}, {"0X1F", 33 * 256 + 31},
      {"g", 16},    {"0x00", 0}, {"FFFFFFFF", -1}, {"", 0},
  };
  for (const Case& c : cases) EXPECT_EQ(DString(c.text).ahextoi(0), c.expected) << c.text;
  EXPECT_EQ(DString().ahextoi(16), 0);
}

TEST(DStringTest, WideTextIsConvertedIntoTheStringsCodePage) {
  // The last character is a surrogate pair in UTF-16 and must become one 4-byte UTF-8 sequence,
  // not two separate halves.
  DString utf8(u"h\u00e9\U0001F600");
  EXPECT_STREQ(utf8.c_str(), "h\xC3\xA9\xF0\x9F\x98\x80");

  DString western;
  western.SetCodepage(1252);
  // The code page is set before reading because it decides the bytes: the euro sign becomes the
  // single byte 80. A length of -1 reads up to the terminator.
  western.Lee_Unicode(u"\u00e9\u20ac!", -1);
  EXPECT_STREQ(western.c_str(), "\xE9\x80!");
  EXPECT_EQ(western.GetCodepage(), 1252);

  western.Lee_Unicode(u"abcdef", 2);
  EXPECT_STREQ(western.c_str(), "ab");
  // Null empties the text whatever the length says, and the code page survives.
  western.Lee_Unicode(nullptr, 5);
  EXPECT_STREQ(western.c_str(), "");
  EXPECT_EQ(western.GetCodepage(), 1252);

  DString none;
  none.Lee_Unicode(u"", -1);
  EXPECT_EQ(none.Capacity(), 0);
  DString fromNull(static_cast<const char16_t*>(nullptr));
  EXPECT_EQ(fromNull.Capacity(), 0);
}

TEST(DStringTest, UpperCasesInItsCodePage) {
  // The literal is split because a hex escape would otherwise swallow the following 'e' as another
  // digit.
  DString utf8(
      "stra\xC3\x9F"
      "e \xC3\xBF");
  utf8.A_Mayusculas(true);
  EXPECT_STREQ(utf8.c_str(),
               "STRA\xC3\x9F"
               "E \xC5\xB8");

  DString western("caf\xE9");
  western.SetCodepage(1252);
  western.A_Mayusculas(true);
  EXPECT_STREQ(western.c_str(), "CAF\xC9");
  western = "caf\xE9";
  // With false only the ASCII letters change, so the byte E9 stays; with true it became C9.
  western.A_Mayusculas(false);
  EXPECT_STREQ(western.c_str(), "CAF\xE9");
}

TEST(DUStringTest, ConvertsFromItsCodePageIntoABufferOfLengthPlus20) {
  DUString utf8(
      "Gr\xC3\xBC\xC3\x9F"
      "e",
      -1, 0);
  EXPECT_EQ(std::u16string(utf8.c_str()), u"Gr\u00fc\u00dfe");
  // The buffer is sized from the 7 source bytes, not the 5 characters they decode to, so it fits
  // before the conversion has run.
  EXPECT_EQ(utf8.Capacity(), 7 + 20);

  DUString western("\x80\xE9", 2, 1252);
  EXPECT_EQ(std::u16string(western.c_str()), u"\u20ac\u00e9");
  DUString part("abcdef", 3, 0);
  EXPECT_EQ(std::u16string(part.c_str()), u"abc");
  EXPECT_EQ(part.Capacity(), 23);
  DUString none(nullptr, -1, 0);
  EXPECT_EQ(none.strlen(), 0);

  DUString copy(western);
  EXPECT_EQ(std::u16string(copy.c_str()), u"\u20ac\u00e9");
  // Each object owns its buffer; a shared one would be released twice.
  EXPECT_NE(copy.c_str(), western.c_str());
}

TEST(DUStringTest, Dwcslen) {
  EXPECT_EQ(Dwcslen(u"abc"), 3);
  EXPECT_EQ(Dwcslen(u""), 0);
  EXPECT_EQ(Dwcslen(nullptr), 0);
}

}  // namespace
