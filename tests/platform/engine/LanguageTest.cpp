// Language texts: key substitution, the file's reader, the completeness of the installed
// English file against every key the program, its skin and its command lists use, and of
// the German file against the English one.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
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

// Every "{Xn}" key written in the program's sources, the default skin or the command lists
// has an English text, so that no screen shows a raw key.
TEST_F(LanguageTest, TheEnglishFileHoldsEveryKeyOfTheProgramAndItsSkin) {
  Start();
  const std::regex key("\\{([A-Z])([0-9]+)\\}");
  std::set<std::string> missing;
  int keys = 0;
  std::vector<std::filesystem::path> files = {std::filesystem::path(LUMTRA_SOURCE_DIR) /
                                              "platform/engine/data/commands.txt"};
  for (const char* folder : {"app", "screens", "uiengine", "skins/default"}) {
    std::filesystem::path root = std::filesystem::path(LUMTRA_SOURCE_DIR) / folder;
    if (!std::filesystem::exists(root)) continue;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
      std::string extension = entry.path().extension().string();
      if (entry.is_regular_file() && (extension == ".cpp" || extension == ".h" || extension == ".xml"))
        files.push_back(entry.path());
    }
  }
  for (const std::filesystem::path& path : files) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    std::string content = text.str();
    for (std::sregex_iterator it(content.begin(), content.end(), key), end; it != end; ++it) {
      keys++;
      if (TLanguageTexts::Current().KeyText((*it)[1].str()[0], uint32_t(std::stoul((*it)[2].str()))) ==
          nullptr)
        missing.insert(it->str() + " in " + path.string());
    }
  }
  EXPECT_GT(keys, 0);
  std::string list;
  for (const std::string& entry : missing) list += entry + "\n";
  EXPECT_TRUE(missing.empty()) << list;
}

// The texts of a language file by "[section] key", the [language] section left out.
using LanguageFileTexts = std::map<std::string, std::string>;

LanguageFileTexts ReadLanguageFileTexts(const std::string& content) {
  LanguageFileTexts texts;
  std::istringstream lines(content);
  std::string line, section;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    if (line[0] == '[') {
      section = line;
      continue;
    }
    const size_t equals = line.find('=');
    if (section != "[language]" && equals != std::string::npos)
      texts[section + " " + line.substr(0, equals)] = line.substr(equals + 1);
  }
  return texts;
}

LanguageFileTexts ReadLanguageFile(const char* name) {
  std::ifstream in(std::filesystem::path(LUMTRA_SOURCE_DIR) / "platform/engine/data" / name);
  std::stringstream content;
  content << in.rdbuf();
  return ReadLanguageFileTexts(content.str());
}

// What keeps two files' key sets apart: "missing [keys] R2" for an English text the other
// file lacks (it would show in English), "unknown [keys] R9" for a text English lacks.
std::vector<std::string> KeySetDifferences(const LanguageFileTexts& english, const LanguageFileTexts& other) {
  std::vector<std::string> differences;
  for (const auto& [key, text] : english)
    if (other.count(key) == 0) differences.push_back("missing " + key);
  for (const auto& [key, text] : other)
    if (english.count(key) == 0) differences.push_back("unknown " + key);
  return differences;
}

std::string Lines(const std::vector<std::string>& entries) {
  std::string list;
  for (const std::string& entry : entries) list += entry + "\n";
  return list;
}

TEST(LanguageFiles, TheKeyComparisonNamesATextMissingOnEitherSide) {
  const LanguageFileTexts english = ReadLanguageFileTexts(
      "[language]\ncode=en\nname=English\n[keys]\nR1=One\nR2=Two\n# a comment\n\n[commands]\n12=&Menu\n");
  const LanguageFileTexts complete =
      ReadLanguageFileTexts("[language]\ncode=de\n[keys]\nR2=Zwei\nR1=Eins\n[commands]\n12=&Men\xC3\xBC\n");
  const LanguageFileTexts lacking =
      ReadLanguageFileTexts("[language]\ncode=de\n[keys]\nR1=Eins\n[commands]\n12=Men\xC3\xBC\n13=Mehr\n");
  EXPECT_TRUE(KeySetDifferences(english, complete).empty());
  EXPECT_EQ(KeySetDifferences(english, lacking),
            (std::vector<std::string>{"missing [keys] R2", "unknown [commands] 13"}));
}

// Every text the program shows in English has its German text, so that no screen mixes the
// two languages.
TEST(LanguageFiles, TheGermanFileHoldsEveryTextOfTheEnglishOne) {
  const LanguageFileTexts english = ReadLanguageFile("lang_en.txt");
  ASSERT_GT(english.size(), 300u);
  const std::vector<std::string> differences = KeySetDifferences(english, ReadLanguageFile("lang_de.txt"));
  EXPECT_TRUE(differences.empty()) << Lines(differences);
}

// A question stays a question and every "%s" or "%d" the program fills in stays in the text.
TEST(LanguageFiles, GermanTextsKeepTheQuestionsAndPlaceholdersOfTheEnglish) {
  const LanguageFileTexts english = ReadLanguageFile("lang_en.txt");
  const LanguageFileTexts german = ReadLanguageFile("lang_de.txt");
  auto count = [](const std::string& text, const char* what) {
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) n++;
    return n;
  };
  for (const auto& [key, text] : english) {
    auto found = german.find(key);
    if (found == german.end()) continue;
    const std::string& translated = found->second;
    const bool question = !text.empty() && text.back() == '?';
    EXPECT_EQ(!translated.empty() && translated.back() == '?', question) << key << ": " << translated;
    for (const char* placeholder : {"%s", "%d"})
      EXPECT_EQ(count(translated, placeholder), count(text, placeholder)) << key << ": " << translated;
  }
}

// One German text never stands for two English meanings (a word and its plural aside): the
// name of the home place must not read as the command that drives there.
TEST(LanguageFiles, EachGermanTextStandsForOneEnglishMeaning) {
  const LanguageFileTexts english = ReadLanguageFile("lang_en.txt");
  const LanguageFileTexts german = ReadLanguageFile("lang_de.txt");
  auto meaning = [](std::string text) {
    text.erase(std::remove(text.begin(), text.end(), '&'), text.end());
    if (!text.empty() && text.back() == 's') text.pop_back();
    return text;
  };
  std::map<std::string, std::pair<std::string, std::string>> firstUse;  // German: key, English
  std::vector<std::string> shared;
  for (const auto& [key, text] : german) {
    // Short field names and units may well coincide.
    if (key.rfind("[fields2]", 0) == 0 || key.rfind("[units]", 0) == 0 || english.count(key) == 0) continue;
    const auto [entry, inserted] = firstUse.emplace(meaning(text), std::make_pair(key, english.at(key)));
    if (!inserted && meaning(entry->second.second) != meaning(english.at(key)))
      shared.push_back("\"" + text + "\": " + entry->second.first + " \"" + entry->second.second + "\" and " +
                       key + " \"" + english.at(key) + "\"");
  }
  EXPECT_TRUE(shared.empty()) << Lines(shared);
}

}  // namespace
}  // namespace engine_testing
