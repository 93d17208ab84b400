// The key file: its fixed written form, save/load cycles that change nothing, defaults,
// and malformed files that load what they can and report the rest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "support/TempDir.h"
#include "uiengine/KeysManager.h"

namespace {

using namespace std::string_literals;
using Manager = TPDAUIEngineKeysManager;
using Definition = Manager::TKeyDefinition;
using Replace = Manager::TKeyReplace;

// A file as the key-assignment screen saves it: the manager must write it back unchanged.
const char kGoldenFile[] =
    "<keysDefinitions>\n"
    "    <keyReplace from=\"300\" to=\"37\" comments=\"rocker left\"/>\n"
    "    <keyReplace from=\"301\" to=\"39\" comments=\"\"/>\n"
    "    <keyDefinition key=\"13\" key2=\"0\" when=\"shortpressed\" onlyInPages=\"main,map\" break=\"true\" "
    "command=\"OrvaEngCommand:12\" comments=\"enter\" editable=\"true\" title=\"Menu\" commandAux=\"x\"/>\n"
    "    <keyDefinition key=\"38\" key2=\"40\" when=\"twokeyspress\" onlyInPages=\"*\" break=\"false\" "
    "command=\"OrvaEngCommand:548\" comments=\"\" editable=\"false\" title=\"\" commandAux=\"\"/>\n"
    "    <keyDefinition key=\"27\" key2=\"0\" when=\"press\" onlyInPages=\"main,\" break=\"false\" "
    "command=\"cancel\" comments=\"written by an older version\" editable=\"false\" title=\"Back\" "
    "commandAux=\"\"/>\n"
    "</keysDefinitions>\n";

// Every test gets a fresh fixture, and with it its own folder and its own manager with empty
// lists.
class KeyFile : public ::testing::Test {
 protected:
  // Saves, loads what was saved, and answers the text of the first save.
  std::string SaveAndReload(Manager& manager, const std::string& name) {
    // The text is read back before the reload, so the answer shows the manager's state as it was
    // on entry. Afterwards the lists hold what the file gave, which is why a second call can
    // answer a different text.
    std::string path = dir / name;
    EXPECT_TRUE(manager.Save(path.c_str()));
    std::string written = dir.Read(name);
    EXPECT_TRUE(manager.Load(path.c_str()));
    return written;
  }
  // Each call overwrites the same file in the test's folder and answers what Load answers, so
  // refusals can be tested too.
  bool LoadText(Manager& manager, const std::string& text) {
    return manager.Load(dir.Write("LmKeys.cxml", text).c_str());
  }

  testing_support::TempDir dir;
  // Built on a null pointer, which is enough here: the tests use only its lists, its shift flag,
  // its problem list, and Load and Save.
  Manager keys{nullptr};
};

TEST_F(KeyFile, ASavedFileComesBackByteForByteHoweverOftenItIsCycled) {
  ASSERT_TRUE(LoadText(keys, kGoldenFile));
  EXPECT_TRUE(keys.loadProblems.empty());
  // Each pass saves what the previous one loaded, so even a small change made by one cycle would
  // be caught by the next.
  for (int cycle = 0; cycle < 4; ++cycle)
    EXPECT_EQ(SaveAndReload(keys, "cycle.cxml"), kGoldenFile) << "cycle " << cycle;

  ASSERT_EQ(keys.replacements.count, 2);
  EXPECT_EQ(keys.replacements[0].from, 300);
  EXPECT_EQ(keys.replacements[0].to, 37);
  EXPECT_STREQ(keys.replacements[0].comments.c_str(), "rocker left");
  ASSERT_EQ(keys.definitions.count, 3);
  // A reference into the list, good only until the next load replaces the definitions.
  const Definition& menu = keys.definitions[0];
  EXPECT_EQ(menu.key, 13);
  EXPECT_EQ(menu.when, KeyWhenShortPressed);
  EXPECT_STREQ(menu.onlyInPages.c_str(), "main,map");
  EXPECT_TRUE(menu.break_);
  EXPECT_TRUE(menu.editable);
  EXPECT_STREQ(menu.command.c_str(), "OrvaEngCommand:12");
  EXPECT_STREQ(menu.commandAux.c_str(), "x");
  EXPECT_STREQ(menu.comments.c_str(), "enter");
  EXPECT_STREQ(menu.title.c_str(), "Menu");
  EXPECT_EQ(keys.definitions[1].key2, 40);
  EXPECT_EQ(keys.definitions[1].when, KeyWhenTwoKeysPress);
  // The trailing comma is kept: the page list is stored as text and not tidied up.
  EXPECT_STREQ(keys.definitions[2].onlyInPages.c_str(), "main,");
}

TEST_F(KeyFile, SaveWritesEveryAttributeInItsFixedOrder) {
  // Save is called directly because SaveAndReload expects the reload to succeed, and a file
  // without entries is refused.
  EXPECT_TRUE(keys.Save((dir / "empty.cxml").c_str()));
  EXPECT_EQ(dir.Read("empty.cxml"), "<keysDefinitions/>\n");

  Replace replacement;
  replacement.from = -5;
  replacement.to = 40;
  keys.replacements.Inserta(&replacement);
  Definition definition;  // all defaults: unpress, empty texts
  // The list takes a copy: the same object is changed and inserted again below, and the first
  // entry is still written with its defaults.
  keys.definitions.Inserta(&definition);
  definition.when = 9;  // no word: the attribute is left out, and reads back as unpress
  definition.key = 122;
  definition.onlyInPages = "settings";
  // Save writes these characters as they are, unescaped, and so it does the line break in the
  // comments. The checks at the end show that both read back the same.
  definition.command = "a<b>&c";
  definition.comments = "line one\nline two";
  keys.definitions.Inserta(&definition);
  const std::string expected =
      "<keysDefinitions>\n"
      "    <keyReplace from=\"-5\" to=\"40\" comments=\"\"/>\n"
      "    <keyDefinition key=\"0\" key2=\"0\" when=\"unpress\" onlyInPages=\"\" break=\"false\" "
      "command=\"\" "
      "comments=\"\" editable=\"false\" title=\"\" commandAux=\"\"/>\n"
      "    <keyDefinition key=\"122\" key2=\"0\" onlyInPages=\"settings\" break=\"false\" command=\"a<b>&c\" "
      "comments=\"line one\nline two\" editable=\"false\" title=\"\" commandAux=\"\"/>\n"
      "</keysDefinitions>\n";
  // The answer is the text of the first save. The reload inside this call has already normalised
  // the entries in memory, so only the next save shows the difference.
  EXPECT_EQ(SaveAndReload(keys, "LmKeys.cxml"), expected);
  // After one cycle the normalised form (empty page list as "*", the word for "when")
  // stays put.
  std::string normalised = SaveAndReload(keys, "LmKeys.cxml");
  // Two things have changed: the empty page list is now written as "*", and the second definition,
  // saved without a "when", now has "unpress".
  EXPECT_NE(normalised, expected);
  for (int cycle = 0; cycle < 3; ++cycle) EXPECT_EQ(SaveAndReload(keys, "LmKeys.cxml"), normalised);
  ASSERT_EQ(keys.definitions.count, 2);
  EXPECT_STREQ(keys.definitions[0].onlyInPages.c_str(), "*");
  EXPECT_EQ(keys.definitions[1].when, KeyWhenUnpress);
  EXPECT_STREQ(keys.definitions[1].command.c_str(), "a<b>&c");
  EXPECT_STREQ(keys.definitions[1].comments.c_str(), "line one\nline two");
}

// An absent page list and an empty one both become "*". The XML declaration and the comment before
// the root are passed over without a report.
TEST_F(KeyFile, MissingAttributesTakeTheirDefaults) {
  ASSERT_TRUE(LoadText(keys,
                       "<?xml version=\"1.0\"?>\n<!-- keys -->\n<keysDefinitions>\n"
                       "  <keyReplace/>\n"
                       "  <keyDefinition/>\n"
                       "  <keyDefinition key=\"13\" onlyInPages=\"\" break=\"True\" editable=\"TRUE\" "
                       "command=\"&lt;go&gt; &amp;\"/>\n"
                       "</keysDefinitions>\n"));
  EXPECT_TRUE(keys.loadProblems.empty());
  ASSERT_EQ(keys.replacements.count, 1);
  EXPECT_EQ(keys.replacements[0].from, 0);
  EXPECT_EQ(keys.replacements[0].to, 0);
  ASSERT_EQ(keys.definitions.count, 2);
  const Definition& bare = keys.definitions[0];
  EXPECT_EQ(bare.key, 0);
  EXPECT_EQ(bare.key2, 0);
  EXPECT_EQ(bare.when, KeyWhenUnpress);
  EXPECT_STREQ(bare.onlyInPages.c_str(), "*");
  EXPECT_FALSE(bare.break_);
  EXPECT_FALSE(bare.editable);
  EXPECT_STREQ(bare.command.c_str(), "");
  const Definition& set = keys.definitions[1];
  EXPECT_STREQ(set.onlyInPages.c_str(), "*");
  EXPECT_TRUE(set.break_);
  EXPECT_FALSE(set.editable);  // only "true" and "True" are true
  // Of the entities used here, &lt; and &gt; are decoded while &amp; stays as written.
  EXPECT_STREQ(set.command.c_str(), "<go> &amp;");
}

TEST_F(KeyFile, EveryWhenWordReadsAsItsValue) {
  // The order matters: each word must read as its index in this array, from 0 for "press" to 5 for
  // "twokeyspress".
  const char* const words[] = {"press", "pressed", "shortpressed", "longpressed", "unpress", "twokeyspress"};
  std::string text = "<keysDefinitions>";
  for (const char* word : words) text += std::string("<keyDefinition when=\"") + word + "\"/>";
  text += "</keysDefinitions>";
  ASSERT_TRUE(LoadText(keys, text));
  ASSERT_EQ(keys.definitions.count, 6);
  for (int i = 0; i < 6; ++i) EXPECT_EQ(keys.definitions[i].when, i) << words[i];
}

// The held keys and the shift flag describe the keyboard at this moment, not the file, so a reload
// in the middle of a key press must leave them alone.
TEST_F(KeyFile, LoadReplacesTheListsButNotTheHeldKeys) {
  Manager::TKeyPressed held;
  held.key = 13;
  keys.pressed.Inserta(&held);
  keys.shift = true;
  ASSERT_TRUE(LoadText(keys, kGoldenFile));
  // The second file has no replacement, so those of the first must be gone rather than merged with
  // the new entries.
  ASSERT_TRUE(LoadText(keys, "<keysDefinitions><keyDefinition key=\"5\"/></keysDefinitions>"));
  EXPECT_EQ(keys.replacements.count, 0);
  ASSERT_EQ(keys.definitions.count, 1);
  EXPECT_EQ(keys.definitions[0].key, 5);
  EXPECT_EQ(keys.pressed.count, 1);
  EXPECT_TRUE(keys.shift);
}

TEST_F(KeyFile, AFileThatCannotBeOpenedChangesNothing) {
  // Leaves one problem in the list, so that the last check can also show that the next successful
  // load cleared it.
  ASSERT_TRUE(LoadText(keys, "<keysDefinitions><bogus/><keyDefinition key=\"1\"/></keysDefinitions>"));
  ASSERT_EQ(keys.loadProblems.size(), 1u);
  ASSERT_TRUE(LoadText(keys, kGoldenFile));
  // Tells an untouched problem list from one that was cleared or added to by the two failing
  // loads.
  keys.loadProblems.push_back("marker");
  EXPECT_FALSE(keys.Load((dir / "missing.cxml").c_str()));
  EXPECT_FALSE(keys.Load(dir.path().c_str()));  // a folder
  EXPECT_EQ(keys.definitions.count, 3);
  EXPECT_EQ(keys.replacements.count, 2);
  EXPECT_EQ(keys.loadProblems, std::vector<std::string>{"marker"});
}

// Entries read before or after a fault are kept. Numbers are read as far as their digits go: "12x"
// gives 12 with a report and "0x20" gives 0, while the leading blank in " 8" is accepted silently.
// A definition nested in another is not an entry of its own, so key 9 does not appear.
TEST_F(KeyFile, MalformedFilesLoadWhatTheyCanAndReportTheRest) {
  struct Case {
    const char* name;
    // A std::string rather than a plain literal, since one case holds a zero byte in the middle.
    // That case keeps key 6 and never reaches key 7.
    std::string text;
    std::vector<int> definitionKeys;   // keys of the definitions held afterwards
    std::vector<std::string> reports;  // a piece of each problem reported, in order
  } cases[] = {
      // Files that give no entry are refused, and the stale definition (key 0) stays, so
      // that the caller falls back to the default file.
      {"empty file", "", {0}, {"not a well-formed key file", "no key definition or replacement"}},
      {"no element", "just text", {0}, {"not a well-formed key file", "no key definition or replacement"}},
      {"no entry",
       "<keysDefinitions><bogus/></keysDefinitions>",
       {0},
       {"the element <bogus> was ignored", "no key definition or replacement"}},
      {"cut short before the first entry",
       "<keysDefinitions>\n  <keyDefin",
       {0},
       {"the element <keyDefin> was ignored", "no key definition or replacement"}},
      // Replacements alone are a key file (the desktop's default one is such a file).
      {"replacements only", "<keysDefinitions><keyReplace from=\"1\" to=\"2\"/></keysDefinitions>", {}, {}},
      {"wrong root end tag",
       "<keysDefinitions><keyDefinition key=\"13\"/><keyDefinition key=\"14\"/></keysDefinition>",
       {13, 14},
       {"not a well-formed key file"}},
      {"cut short",
       "<keysDefinitions>\n  <keyDefinition key=\"13\"/>\n  <keyDefinition key=\"14\" comm",
       {13, 14},
       {}},
      {"bad child end tag",
       "<keysDefinitions><keyDefinition key=\"13\"></keyDef><keyDefinition key=\"14\"/></keysDefinitions>",
       {14},
       {"text outside the entries"}},
      {"key names instead of numbers",
       "<keysDefinitions><keyDefinition key=\"VK_F1\" key2=\"12x\"/><keyReplace from=\"0x20\" to=\" 8\"/>"
       "<keyDefinition key=\"-40\"/></keysDefinitions>",
       {0, -40},
       {"key=\"VK_F1\" is not a decimal number; read as 0",
        "key2=\"12x\" is not a decimal number; read as 12",
        "from=\"0x20\" is not a decimal number; read as 0"}},
      {"unknown when",
       "<keysDefinitions><keyDefinition key=\"1\" when=\"often\"/></keysDefinitions>",
       {1},
       {"when=\"often\" is not known; taken as unpress"}},
      {"unknown elements",
       "<keysDefinitions><keyAlias key=\"3\"/><keyDefinition key=\"2\"><keyDefinition "
       "key=\"9\"/></keyDefinition>"
       "stray</keysDefinitions>",
       {2},
       {"the element <keyAlias> was ignored", "text outside the entries"}},
      {"other root", "<keys><keyDefinition key=\"4\"/></keys>", {4}, {"the root element is <keys>"}},
      {"zero byte",
       "<keysDefinitions><keyDefinition key=\"6\"/>\0<keyDefinition key=\"7\"/>"s,
       {6},
       {"zero byte"}},
  };
  for (const Case& c : cases) {
    // Each case starts from one default definition, whose key is 0. A refused file leaves it
    // there; an accepted one replaces it, as in the case with replacements only, which ends with
    // no definition at all.
    keys.definitions.Vacia(true);
    keys.replacements.Vacia(true);
    Definition stale;
    keys.definitions.Inserta(&stale);
    // Refusal is derived from the expected reports: its message must be the last one. The size
    // test comes first because back() needs a list that is not empty.
    bool refused = c.reports.size() > 0 && c.reports.back() == "no key definition or replacement";
    EXPECT_EQ(LoadText(keys, c.text), !refused) << c.name;
    if (refused) {
      // Replacements were emptied above, so this shows that a refused file adds none.
      EXPECT_EQ(keys.replacements.count, 0) << c.name;
    }
    std::vector<int> read;
    for (int i = 0; i < keys.definitions.count; ++i) read.push_back(keys.definitions[i].key);
    EXPECT_EQ(read, c.definitionKeys) << c.name;
    // The sizes must match before the loop uses one index for both lists.
    ASSERT_EQ(keys.loadProblems.size(), c.reports.size()) << c.name;
    for (size_t i = 0; i < c.reports.size(); ++i)
      EXPECT_NE(keys.loadProblems[i].find(c.reports[i]), std::string::npos)
          << c.name << ": " << keys.loadProblems[i];
  }
}

// The first path lies in a folder that does not exist, which Save does not create; the second is
// itself a folder. Neither failure may disturb the definitions in memory.
TEST_F(KeyFile, SaveReportsAFileItCannotWrite) {
  Definition definition;
  keys.definitions.Inserta(&definition);
  EXPECT_FALSE(keys.Save((dir / "no/such/folder/LmKeys.cxml").c_str()));
  EXPECT_FALSE(keys.Save(dir.path().c_str()));
  EXPECT_EQ(keys.definitions.count, 1);
}

TEST_F(KeyFile, DevicePathsLieBelowTheDeviceRoot) {
  // From here on a path beginning with a backslash is looked up below the test's folder, with its
  // backslashes read as folder separators.
  platform::SetDeviceRoot(dir.path());
  dir.Write("Storage Card/Lumtra/LmKeys_D.cxml", kGoldenFile);
  // Only the _D file exists so far, so this shows that Load does not fall back to it by itself.
  EXPECT_FALSE(keys.Load("\\Storage Card\\Lumtra\\LmKeys.cxml"));
  ASSERT_TRUE(keys.Load("\\Storage Card\\Lumtra\\LmKeys_D.cxml"));
  // Works because writing the _D file above has already made the folder.
  ASSERT_TRUE(keys.Save("\\Storage Card\\Lumtra\\LmKeys.cxml"));
  EXPECT_EQ(dir.Read("Storage Card/Lumtra/LmKeys.cxml"), kGoldenFile);
}

}  // namespace
