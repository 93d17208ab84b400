// Counts put into language texts: the count takes the first integer conversion's place,
// "%%" is one "%", and a text that holds other conversions or a lone "%" comes out as it
// stands instead of reading arguments that are not there.
#include <gtest/gtest.h>

#include "app/CountFormatter.h"

namespace {

TEST(CountFormatterTest, PutsTheCountInTheFirstIntegerConversionOnly) {
  const struct {
    const char* text;
    int count;
    const char* expected;
  } cases[] = {
      {"%d elements", 12, "12 elements"},
      {"%i elements", 0, "0 elements"},
      {"elements: %u", 7, "elements: 7"},
      {"%d of %d", 3, "3 of %d"},
      {"100%% of %d", 4, "100% of 4"},
      {"%%d", 5, "%d"},
      {"no number", 9, "no number"},
      {"", 9, ""},
      {"%s elements", 2, "%s elements"},
      {"%n%d", 2, "%n2"},
      {"%", 2, "%"},
      {"ends with %", 2, "ends with %"},
      {"%5d", 2, "%5d"},
      {"%ld", 2, "%ld"},
      {"-%d-", -3, "--3-"},
  };
  for (const auto& c : cases) EXPECT_STREQ(FormatCount(c.text, c.count).c_str(), c.expected) << c.text;
}

TEST(CountFormatterTest, ANullTextIsEmpty) {
  EXPECT_STREQ(FormatCount(nullptr, 3).c_str(), "");
}

}  // namespace
