/*
 * Exercises the string's text operations: cutting, searching, splitting, replacing, trimming,
 * changing case and printing numbers. Positions and lengths count bytes, while case, accents and
 * removal of the last character work on whole characters, which makes them depend on the code
 * page. Many tests therefore repeat a case in UTF-8 and in 1252, setting the code page before the
 * operation. The wide buffer's search and reversal are covered near the end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"

namespace {

// Copies the words into standard strings so that a whole split result can be compared at once,
// including its count and order.
std::vector<std::string> Texts(const Vector<DString>& words) {
  std::vector<std::string> out;
  for (int i = 0; i < words.count; ++i) out.push_back(words[i].c_str());
  return out;
}

TEST(StringOpsTest, SubStringClipsTheEnd) {
  DString text("abcdefghijkl");
  // The end is exclusive and clipped to the text, and a negative start counts as 0. A start at or
  // beyond the end gives an empty result, as with 5 to 2.
  struct Case {
    int from, to;
    const char* expected;
  } cases[] = {
      {0, 3, "abc"}, {3, 5, "de"}, {5, 10, "fghij"}, {10, 99, "kl"}, {2, 9999, "cdefghijkl"},
      {12, 99, ""},  {40, 50, ""}, {4, 4, ""},       {5, 2, ""},     {-3, 2, "ab"},
  };
  for (const Case& c : cases) EXPECT_STREQ(text.SubString(c.from, c.to).c_str(), c.expected) << c.from;
  EXPECT_STREQ(DString("abcdef").SubString(2, 12).c_str(), "cdef");
  EXPECT_STREQ(text.SubString(9).c_str(), "jkl");
  // An empty result carries no block.
  EXPECT_EQ(text.SubString(12).Capacity(), 0);

  DString western("\xE9t\xE9");
  western.SetCodepage(1252);
  EXPECT_EQ(western.SubString(1, 2).GetCodepage(), 1252);
}

TEST(StringOpsTest, SearchingCharactersAndTexts) {
  DString text("a(b)c:d:e");
  EXPECT_EQ(text.strchr('('), 1);
  EXPECT_EQ(text.strchr(2, '('), -1);
  EXPECT_EQ(text.strchr(2, ')'), 3);
  // The terminator counts as a match, so searching for it gives the length, 9. A start beyond the
  // text finds nothing.
  EXPECT_EQ(text.strchr('\0'), 9);
  EXPECT_EQ(text.strchr(20, 'a'), -1);
  EXPECT_EQ(DString().strchr('\0'), 0);
  EXPECT_EQ(DString().strchr('x'), -1);
  EXPECT_EQ(text.strchr_inv(':'), 7);
  EXPECT_EQ(text.strchr_inv('z'), -1);
  EXPECT_EQ(DString().strchr_inv(':'), -1);

  EXPECT_EQ(text.strncmp("a(b", 3), 0);
  EXPECT_NE(text.strncmp("a(x", 3), 0);
  EXPECT_EQ(DString("abcabc").strstrpos("c", 0, false, false, false), 2);
  // The result counts from the beginning of the text, not from the start position given.
  EXPECT_EQ(DString("abcabc").strstrpos("c", 3, false, false, false), 5);
  EXPECT_EQ(DString("abcabc").strstrpos("x", 0, false, false, false), -1);
  EXPECT_EQ(DString().strstrpos("x", 0, false, false, false), -1);
}

TEST(StringOpsTest, SearchFlagsFoldCaseAccentsAndKeepWholeWords) {
  // Positions refer to the original bytes even when folding shortens the text: Z is at 6 because
  // the accented letter before it takes two bytes. A whole-word search goes on after a rejected
  // hit, so "Parkway Park" skips 0 and finds 8, and a hyphen ends a word. An empty sought text
  // matches at the start position, even at the very end.
  struct Case {
    const char* text;
    const char* sought;
    int start;
    bool wholeWord, ignoreCase, ignoreAccents;
    int at;
  } cases[] = {
      {"Mill Road", "ROAD", 0, false, false, false, -1},
      {"Mill Road", "ROAD", 0, false, true, false, 5},
      {"Mill Road", "ROAD", 6, false, true, false, -1},
      {"Caf\xc3\xa9 Z\xc3\xbcrich", "ZURICH", 0, false, true, true,
       6},  // the byte position after a 2-byte letter
      {"Caf\xc3\xa9 Z\xc3\xbcrich", "ZURICH", 0, false, true, false, -1},
      {"Caf\xc3\xa9", "CAFE", 0, false, true, true, 0},
      {"\xc3\xa9"
       "cole",
       "\xc3\x89"
       "COLE",
       0, false, true, false, 0},  // upper-cased accented letter
      {"Parkway Park", "PARK", 0, true, true, false, 8},
      {"Parkway", "PARK", 0, true, true, false, -1},
      {"Park-way", "Park", 0, true, false, false, 0},
      {"Park-way", "park", 0, true, false, false, -1},
      {"abc", "", 3, false, true, false, 3},
      {"abc", "abcd", 0, false, true, false, -1},
  };
  for (const Case& c : cases)
    EXPECT_EQ(DString(c.text).strstrpos(c.sought, c.start, c.wholeWord, c.ignoreCase, c.ignoreAccents), c.at)
        << c.text << " / " << c.sought;
}

TEST(StringOpsTest, NumbersKeepTheDevicesLongRange) {
  // Reading stops at the first character that is not part of the number. Values outside 32 bits
  // stop at the nearest limit instead of wrapping, whatever the size of long on the platform.
  struct Case {
    const char* text;
    int32_t expected;
  } cases[] = {{"42abc", 42},
               {" -17", -17},
               {"", 0},
               {"x", 0},
               {"99999999999", INT32_MAX},
               {"-99999999999", INT32_MIN}};
  for (const Case& c : cases) EXPECT_EQ(DString(c.text).atoi(), c.expected) << c.text;
  EXPECT_DOUBLE_EQ(DString("3.25").atof(false), 3.25);
  EXPECT_DOUBLE_EQ(DString().atof(false), 0.0);
}

TEST(StringOpsTest, SplittingIntoWords) {
  Vector<DString> kept(3, 3), skipped(3, 3), limited(3, 3), trimmed(3, 3), none(3, 3);
  DString fields("a|b||c|");
  fields.SetCodepage(1252);
  EXPECT_TRUE(fields.Separa_En_Palabras("|", kept, -1, true, fields.GetCodepage()));
  // With empty words kept, the doubled separator gives one in the middle and the trailing
  // separator gives one at the end.
  EXPECT_EQ(Texts(kept), (std::vector<std::string>{"a", "b", "", "c", ""}));
  // Each word takes the code page passed in, so its bytes keep their meaning after the split.
  EXPECT_EQ(kept[0].GetCodepage(), 1252);
  EXPECT_TRUE(fields.Separa_En_Palabras("|", skipped, -1, false, 1252));
  EXPECT_EQ(Texts(skipped), (std::vector<std::string>{"a", "b", "c"}));
  // Each character of the separator text splits by itself. The limit of 2 leaves the rest,
  // separators included, in the last word.
  EXPECT_TRUE(DString("a,b;c d").Separa_En_Palabras(",; ", limited, 2, false, 0));
  EXPECT_EQ(Texts(limited), (std::vector<std::string>{"a", "b;c d"}));

  EXPECT_TRUE(DString(" a , b ,, c ").Separa_En_Palabras_SinEspacios(",", trimmed, -1, 0));
  // Spaces around each word are removed, and the empty word between the two commas is dropped.
  EXPECT_EQ(Texts(trimmed), (std::vector<std::string>{"a", "b", "c"}));
  // A string without text reports false and adds no words.
  EXPECT_FALSE(DString().Separa_En_Palabras("|", none, -1, true, 0));
  EXPECT_EQ(none.count, 0);
}

TEST(StringOpsTest, ParametersAndLastCharacter) {
  DString command("/msg=hello!@/command=12 rest");
  EXPECT_STREQ(command.GetParam("/msg=", "!@").c_str(), "hello");
  EXPECT_STREQ(command.GetParam("/command=", " ").c_str(), "12");
  // When the end marker does not occur, the value runs to the end of the text. A name that is not
  // found gives an empty value.
  EXPECT_STREQ(command.GetParam("/command=", "#@#").c_str(), "12 rest");
  EXPECT_STREQ(command.GetParam("/fitx=", "!@").c_str(), "");

  DString path("\\Storage Card\\dir");
  EXPECT_EQ(path.Ultimo_Caracter(), 'r');
  // The last character comes back as a reference, so assigning to it changes the string.
  path.Ultimo_Caracter() = 'R';
  EXPECT_STREQ(path.c_str(), "\\Storage Card\\diR");
  DString empty;
  EXPECT_EQ(empty.Ultimo_Caracter(), 0);
}

TEST(StringOpsTest, JoiningAndAppendingValues) {
  DString a("ab");
  EXPECT_STREQ((a + DString("cd")).c_str(), "abcd");
  EXPECT_STREQ((a + "x").c_str(), "abx");
  EXPECT_STREQ((a + 'y').c_str(), "aby");
  // Joining with + builds a new string and leaves the left operand alone; += and << change it in
  // place.
  EXPECT_STREQ(a.c_str(), "ab");
  a += '!';
  a << 'c' << true << false;
  EXPECT_STREQ(a.c_str(), "ab!ctruefalse");

  const DString source("copy");
  const CDString& read = source;
  DString target;
  target = read;
  EXPECT_STREQ(target.c_str(), "copy");
}

TEST(StringOpsTest, DoublesPrintWithTheStringsDecimals) {
  DString s;
  EXPECT_EQ(s.GetDecimals(), 1);
  s << 2.25;
  EXPECT_STREQ(s.c_str(), "2.2");  // "%.1lf", rounding half to even as printf does
  // A negative count falls back to printf's six decimals. The null row is too long to spell out,
  // so only its length is checked: "0." plus 127 digits.
  struct Case {
    int decimals;
    double value;
    const char* expected;
  } cases[] = {
      {0, 2.75, "3"}, {3, 2.5, "2.500"}, {8, 1.5, "1.50000000"}, {-1, 2.75, "2.750000"}, {127, 0.5, nullptr}};
  for (const Case& c : cases) {
    DString t;
    t.SetDecimals(c.decimals);
    EXPECT_EQ(t.GetDecimals(), c.decimals);
    EXPECT_EQ(t.Length(), 0);
    // The decimals are stored with the block, so setting them on an empty string has to create
    // one.
    EXPECT_NE(t.data(), nullptr);  // setting the decimals gave it a block
    t << c.value;
    if (c.expected) {
      EXPECT_STREQ(t.c_str(), c.expected);
    } else {
      EXPECT_EQ(t.Length(), 2 + 127);
    }
  }
  DString f;
  f.SetDecimals(2);
  // 0.125 is exact in binary and lies halfway between two results, so it rounds to the even digit,
  // 0.12.
  f << 0.125f;
  EXPECT_STREQ(f.c_str(), "0.12");
}

TEST(StringOpsTest, Replacing) {
  DString s("a*b*c");
  EXPECT_EQ(s.Sustituye("*", "", false), 2);
  EXPECT_STREQ(s.c_str(), "abc");
  DString page("pageMap:Landscape");
  page.Sustituye(":Landscape", "", false);
  EXPECT_STREQ(page.c_str(), "pageMap");
  DString grow("a.b");
  // The replacement contains the sought text, yet the count is 1: the search resumes after the
  // inserted text, otherwise it would never end.
  EXPECT_EQ(grow.Sustituye(".", "...", false), 1);
  EXPECT_STREQ(grow.c_str(), "a...b");
  // An empty sought text would match everywhere, so it replaces nothing.
  EXPECT_EQ(grow.Sustituye("", "x", false), 0);

  DString css("a{\n\tb}");
  EXPECT_EQ(css.Sustituye('\n', ' '), 1);
  css.Sustituye('\t', ' ');
  css.Sustituye('{', '=');
  EXPECT_STREQ(css.c_str(), "a=  b}");
}

TEST(StringOpsTest, LettersAndAccents) {
  DString lower(
      "\xC3\x80"
      "BC \xC5\xB8");
  // The Y with diaeresis changes from C5 B8 to C3 BF, so lower-casing has to decode characters
  // instead of shifting bytes.
  lower.A_Minusculas(true);
  EXPECT_STREQ(lower.c_str(),
               "\xC3\xA0"
               "bc \xC3\xBF");
  DString western(
      "\xC0"
      "BC\x9F");
  // Set first, since the bytes C0 and 9F are letters only when read as 1252.
  western.SetCodepage(1252);
  western.A_Minusculas(true);
  EXPECT_STREQ(western.c_str(),
               "\xE0"
               "bc\xFF");

  DString first("\xC3\xA9lan");
  // The first letter may take several bytes: both bytes of the accented e belong to the letter
  // that is raised.
  first.Primera_Letra_Mayusculas();
  EXPECT_STREQ(first.c_str(), "\xC3\x89lan");
  DString plain("abc");
  plain.Primera_Letra_Mayusculas();
  EXPECT_STREQ(plain.c_str(), "Abc");

  DString search(
      "Pe\xC3\xB1\xC3\xADscola \xC4\x86"
      "ao \xC3\x9F");
  EXPECT_TRUE(search.SimplificaAcentosEnyesEtc());
  EXPECT_STREQ(search.c_str(), "Peniscola Cao \xC3\x9F");
  // The result tells whether anything changed, so a second pass returns false. The sharp s has no
  // accent to drop and stays.
  EXPECT_FALSE(search.SimplificaAcentosEnyesEtc());
  DString singleByte(
      "Espa\xF1"
      "a");
  singleByte.SetCodepage(1252);
  EXPECT_TRUE(singleByte.SimplificaAcentosEnyesEtc());
  EXPECT_STREQ(singleByte.c_str(), "Espana");
}

TEST(StringOpsTest, TrimmingAndDeleting) {
  DString s("  a b  ");
  s.Saca_Espacios_AntesDespues();
  EXPECT_STREQ(s.c_str(), "a b");
  DString tabs("\t a \t");
  tabs.Saca_Espacios_AntesDespues();
  // This form removes only spaces. The tabs stop it at both ends, and the next call removes both
  // kinds.
  EXPECT_STREQ(tabs.c_str(), "\t a \t");
  tabs.Saca_EspaciosTabs_AntesDespues();
  EXPECT_STREQ(tabs.c_str(), "a");
  DString blanks("   ");
  blanks.Saca_Espacios_AntesDespues();
  EXPECT_STREQ(blanks.c_str(), "");

  DString utf8("caf\xC3\xA9");
  // Removes a whole character: two bytes in UTF-8 here, one byte in the 1252 string below. Cutting
  // a single byte from the UTF-8 text would leave half a letter.
  utf8.Elimina_Ultimo();
  EXPECT_STREQ(utf8.c_str(), "caf");
  DString western("caf\xE9");
  western.SetCodepage(1252);
  western.Elimina_Ultimo();
  EXPECT_STREQ(western.c_str(), "caf");
  DString empty;
  empty.Elimina_Ultimo();
  // Removing from an empty string does nothing and creates no block.
  EXPECT_EQ(empty.Capacity(), 0);

  DString skip("abcd");
  skip.SkipFirsts(2);
  EXPECT_STREQ(skip.c_str(), "cd");
  DString menu("&File &Open");
  EXPECT_STREQ(menu.Elimina_Umpersand(), "File Open");
}

TEST(StringOpsTest, MemorySize) {
  EXPECT_EQ(DString().memsize(), int(sizeof(DString)));
  // A string with text counts the object, its capacity of 3 + 15 and 8 bytes that the block needs
  // beyond that capacity.
  EXPECT_EQ(DString("abc").memsize(), int(sizeof(DString)) + 18 + 8);
}

TEST(DUStringTest, WideOperations) {
  DUString room(8);
  // A size given directly is used as it is, without the 20 extra units added when converting from
  // text.
  EXPECT_EQ(room.Capacity(), 8);
  EXPECT_EQ(room.strlen(), 0);
  room = "abc\xC3\xA9";
  EXPECT_EQ(std::u16string(room.c_str()), u"abc\u00e9");
  EXPECT_EQ(room.strlen(), 4);
  EXPECT_EQ(room.IndexOf(u'c', -1), 2);
  EXPECT_EQ(room.IndexOf(u'z', -1), -1);
  room.ReverseFrase();
  EXPECT_EQ(std::u16string(room.c_str()), u"\u00e9cba");
  // Both positions are inclusive: 1 to 2 swaps just the c and the b.
  room.ReverseFrase(1, 2);
  EXPECT_EQ(std::u16string(room.c_str()), u"\u00e9bca");
  // An end beyond the text is cut to the last character, so the terminator stays in place.
  room.ReverseFrase(2, 40);
  EXPECT_EQ(std::u16string(room.c_str()), u"\u00e9bac");
}

}  // namespace

TEST(StringOpsTest, WholeNumbersPrintAsPrintfDecimal) {
  struct Case {
    int value;
    const char* expected;
  } cases[] = {
      {0, "0"}, {7, "7"}, {-42, "-42"}, {2147483647, "2147483647"}, {-2147483647 - 1, "-2147483648"}};
  for (const Case& c : cases) {
    DString appended("n=");
    appended << c.value;
    EXPECT_STREQ(appended.c_str(), (std::string("n=") + c.expected).c_str());
    DString assigned("old text");
    assigned = c.value;
    EXPECT_STREQ(assigned.c_str(), c.expected);
  }
  DString big;
  // Unsigned values have their own path; read as an int, 4294967295 would print as -1.
  big << 4294967295u << ' ' << 0u;
  EXPECT_STREQ(big.c_str(), "4294967295 0");
}
