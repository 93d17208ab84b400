// The Boyer-Moore search: every position it answers is the first occurrence std::string
// finds, over patterns that exercise the shift table (repeats, bytes above 127, a match at
// the very end).
#include <gtest/gtest.h>

#include <string>

#include "base/BMString.h"
#include "base/DString.h"

namespace {

TEST(BMStringTest, FindsTheFirstOccurrenceAsAPlainSearchDoes) {
  const struct {
    const char* text;
    const char* pattern;
  } cases[] = {
      {"OLD MILL LANE", "MI"},
      {"OLD MILL LANE", "LANE"},
      {"OLD MILL LANE", "OLD"},
      {"AAAAAB", "AAB"},
      {"ABABABAC", "ABAC"},
      {"NOTHING HERE", "XY"},
      {"SHORT", "LONGER TEXT"},
      {"", "A"},
      {"\xC3\x89TANG \xC3\x89T\xC3\x89", "\xC3\x89T\xC3\x89"},
      {"ABCABCABD", "ABCABD"},
      {"MISSISSIPPI", "SSIP"},
      {"MISSISSIPPI", "ISSI"},
  };
  for (const auto& c : cases) {
    BMString pattern(c.pattern);
    std::string text(c.text);
    size_t expected = text.find(c.pattern);
    int found = pattern.Search(c.text, static_cast<int>(text.size()));
    EXPECT_EQ(found, expected == std::string::npos ? -1 : static_cast<int>(expected))
        << c.text << " / " << c.pattern;
    EXPECT_EQ(DString(c.text).search(pattern), found);
  }
}

TEST(BMStringTest, AnEmptyPatternIsFoundAtTheStartAndANullPatternIsEmpty) {
  EXPECT_EQ(BMString("").Search("abc", 3), 0);
  EXPECT_EQ(BMString(nullptr).Search("abc", 3), 0);
  EXPECT_EQ(BMString(nullptr).Length(), 0);
  EXPECT_EQ(DString().search(BMString("A")), -1);
}

// The search never reads past the length it is given: a match beyond it is not found.
TEST(BMStringTest, StopsAtTheGivenLength) {
  EXPECT_EQ(BMString("CD").Search("ABCD", 3), -1);
  EXPECT_EQ(BMString("CD").Search("ABCD", 4), 2);
}

}  // namespace
