// Command strings: the identifier and the reply text a string gives, and the strings the
// engine's commands become.
#include <gtest/gtest.h>

#include "app/CommandString.h"

namespace {

TEST(CommandString, GivesTheIdentifierAndTheFirstWordOfItsParameter) {
  const struct {
    const char* text;
    int id;
    const char* reply;
  } cases[] = {
      {"OrvaEngCommand:240,12", 240, "12"},
      {"OrvaEngCommand:169", 169, "aux"},  // the caller's text stays
      {"OrvaEngCommand:7,a,b", 7, "a"},    // a parameter holding commas is cut
      {"OrvaEngCommand:240,", 240, ""},
      {"OrvaEngCommand:,5", 0, "5"},  // the identifier is always the first word
      {"OrvaEngCommand:abc", 0, "aux"},
      {"OrvaEngCommand:", 0, "aux"},
  };
  for (const auto& c : cases) {
    DString reply("aux");
    EXPECT_TRUE(IsCommandString(DString(c.text)));
    EXPECT_EQ(ParseCommandString(DString(c.text), reply), c.id) << c.text;
    EXPECT_STREQ(reply.c_str(), c.reply) << c.text;
  }
  EXPECT_FALSE(IsCommandString(DString("orvaEngine_datosModificados")));
  EXPECT_FALSE(IsCommandString(DString("orvaengcommand:5")));
}

TEST(CommandString, AddsAParameterOnlyWhenThereIsOne) {
  EXPECT_STREQ(MakeCommandString(169, nullptr).c_str(), "OrvaEngCommand:169");
  EXPECT_STREQ(MakeCommandString(169, "").c_str(), "OrvaEngCommand:169");
  EXPECT_STREQ(MakeCommandString(240, "12").c_str(), "OrvaEngCommand:240,12");
  EXPECT_STREQ(MakeCommandString(-1, "a,b").c_str(), "OrvaEngCommand:-1,a,b");
}

}  // namespace
