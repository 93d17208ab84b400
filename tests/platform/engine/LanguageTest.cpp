// Language texts: key substitution, the file's reader and the completeness of the
// installed English file against every key the program and its skin use.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

#include "EngineFixture.h"
#include "platform/engine/Language.h"

namespace engine_testing {
namespace {

const char kTexts[] =
    "[language]\ncode=en\n"
    "[keys]\nR150=Loading...\nE1=Lumtra\nH2=caf\xC3\xA9\nB9={E1} more\nR1234567=long\n"
    "[gps]\n1=Engine\n[movingmap]\n105=No map\n[menu]\n357=Battery\n";

class LanguageTest : public EngineFixture {
 protected:
  void SetUp() override {
    EngineFixture::SetUp();
    std::string error;
    ASSERT_TRUE(engine_test::LoadLanguageText(kTexts, error)) << error;
  }
  void TearDown() override {
    TLanguageTexts::Current().Clear();
    EngineFixture::TearDown();
  }

  static std::string Substituted(const char* text) {
    DString s(text);
    TLanguageTexts::Current().Substitute(s);
    return s.c_str();
  }
};

TEST_F(LanguageTest, SubstitutesKnownKeysAndLeavesEverythingElse) {
  struct Case {
    const char* text;
    const char* expected;
  };
  const Case cases[] = {
      {"{R150}", "Loading..."},
      {"Status: {R150}", "Status: Loading..."},
      {"{R150}{E1}", "Loading...Lumtra"},  // adjacent keys
      {"{R151}", "{R151}"},                // unknown key
      {"{R150", "{R150"},                  // key cut at the very end
      {"a {R150}", "a Loading..."},        // key at the very end
      {"{", "{"},                          // "{" alone
      {"{}{R}{150}", "{}{R}{150}"},        // no letter, no number
      {"{r150}", "{r150}"},                // lower-case letter
      {"{{R150}}", "{Loading...}"},        // braces around a key
      {"{R1 50}", "{R1 50}"},              // a blank inside
      {"{B9}", "{E1} more"},               // a replacement is not searched again
      {"{R1234567}", "long"},              // the longest number
      {"{R12345678}", "{R12345678}"},      // one digit too many
      {"{R0150}", "{R0150}"},              // a leading zero
      {"\xC3\xA9t\xC3\xA9 {H2} \xE2\x82\xAC{E1}",
       "\xC3\xA9t\xC3\xA9 caf\xC3\xA9 \xE2\x82\xAC"
       "Lumtra"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Substituted(c.text), c.expected) << c.text;
}

TEST_F(LanguageTest, TablesLanguageCodeAndKeyboardComeFromTheFile) {
  EXPECT_STREQ(TLanguageTexts::Current().Entry(TLanguageTexts::kGps, 1).c_str(), "Engine");
  EXPECT_STREQ(TLanguageTexts::Current().Entry(TLanguageTexts::kMovingmap, 105).c_str(), "No map");
  EXPECT_STREQ(TLanguageTexts::Current().Entry(TLanguageTexts::kMenu, 357).c_str(), "Battery");
  EXPECT_STREQ(TLanguageTexts::Current().Entry(TLanguageTexts::kGps, 2).c_str(), "");
  EXPECT_EQ(TLanguageTexts::Current().Code(), "en");
  // Without a keyboard entry the on-screen keyboard keeps its usual views.
  EXPECT_EQ(std::u16string(TLanguageTexts::Current().Keyboard()).rfind(u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ|", 0),
            0u);
}

TEST_F(LanguageTest, BrokenFilesAreRefusedWithTheirLineAndTheTextsInForceStay) {
  struct Case {
    const char* text;
    const char* error;
  };
  const Case cases[] = {
      {"[language]\ncode=en\nR1=x\n", "3: unknown language entry \"R1\""},
      {"R1=x\n", "1: a text outside a section"},
      {"[language]\ncode=en\n[keys]\nr1=x\n", "4: \"r1\" is no language key"},
      {"[language]\ncode=en\n[keys]\nR=x\n", "4: \"R\" is no language key"},
      {"[language]\ncode=en\n[keys]\nR01=x\n", "4: \"R01\" is no language key"},
      {"[language]\ncode=en\n[keys]\nR1=x\nR1=y\n", "5: \"R1\" given twice"},
      {"[language]\ncode=en\n[gps]\none=x\n", "4: \"one\" is no number"},
      {"[language]\ncode=en\n[colours]\n", "3: unknown section [colours]"},
      {"[language]\ncode=en\n[keys]\nR1\n", "4: no \"=\""},
      {"[keys]\nR1=x\n", "2: no language code"},
      {"", "0: no language code"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(engine_test::LoadLanguageText(c.text, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
  }
  EXPECT_EQ(Substituted("{R150}"), "Loading...");
}

TEST_F(LanguageTest, EscapesInTexts) {
  std::string error;
  ASSERT_TRUE(engine_test::LoadLanguageText(
      "[language]\ncode=xx\nrightToLeft=1\n[keys]\nR1=a\\nb\\tc\\\\n\\q\n", error));
  EXPECT_EQ(Substituted("{R1}"), "a\nb\tc\\n\\q");
  EXPECT_TRUE(TLanguageTexts::Current().RightToLeft());
}

TEST_F(LanguageTest, TheFacadeAnswersFromTheInstalledEnglishFile) {
  TOrvaneEngineInterface& facade = Start();
  EXPECT_STREQ(facade.Get_Idioma_GPS(1).c_str(), "Lumtra");
  for (int n : {1, 2, 243, 260, 268, 270, 317}) EXPECT_GT(facade.Get_Idioma_GPS(n).Length(), 0) << n;
  for (int n : {105, 202}) EXPECT_GT(facade.Get_Idioma_Movingmap(n).Length(), 0) << n;
  EXPECT_GT(facade.Get_Idioma_Menu(357).Length(), 0);
  EXPECT_STREQ(facade.NomCurtIdioma2().c_str(), "en");
  EXPECT_EQ(facade.GetIdioma_IsRightToLeft(), 0);
  DString text("{E283}");
  facade.Sustituye_Id_Idioma(text);
  EXPECT_STREQ(text.c_str(), "Please wait...");
  std::u16string keyboard = facade.GetCountryKeyboard();
  EXPECT_EQ(keyboard.rfind(u"@ABCDEFGHIJKLMNOPQRSTUVWXYZ|@QWERTYUIOP ASDFGHJKL ZXCVBNM|", 0), 0u);
  EXPECT_NE(keyboard.find(u"\u00BF"), std::u16string::npos);  // UTF-8 in the file, UTF-16 here
}

// Every "{Xn}" key written in the program's sources or in the default skin has an English
// text, so that no screen shows a raw key.
TEST_F(LanguageTest, TheEnglishFileHoldsEveryKeyOfTheProgramAndItsSkin) {
  Start();
  const std::regex key("\\{([A-Z])([0-9]+)\\}");
  std::set<std::string> missing;
  int keys = 0;
  for (const char* folder : {"app", "screens", "uiengine", "skins/default"}) {
    std::filesystem::path root = std::filesystem::path(LUMTRA_SOURCE_DIR) / folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      std::string extension = entry.path().extension().string();
      if (!entry.is_regular_file() || (extension != ".cpp" && extension != ".h" && extension != ".xml"))
        continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      std::string content = text.str();
      for (std::sregex_iterator it(content.begin(), content.end(), key), end; it != end; ++it) {
        keys++;
        if (TLanguageTexts::Current().KeyText((*it)[1].str()[0], uint32_t(std::stoul((*it)[2].str()))) ==
            nullptr)
          missing.insert(it->str() + " in " + entry.path().string());
      }
    }
  }
  EXPECT_GT(keys, 0);
  std::string list;
  for (const std::string& entry : missing) list += entry + "\n";
  EXPECT_TRUE(missing.empty()) << list;
}

}  // namespace
}  // namespace engine_testing
