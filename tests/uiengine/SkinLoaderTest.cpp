// Loading a skin: where skin.xml is looked for, the version check and its fallback, the
// settings read, themes with inheritance, the style sheets joined and the fonts added.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/TempDir.h"
#include "tests/uiengine/SkinFixture.h"

namespace {

using namespace skin_test;

// Runs LoadSkin on skins written to a temporary device root and checks the settings, fonts, images
// and error text it leaves behind. A typical test writes its files with SkinFiles, prepares the
// settings of a SkinEngine, calls Load and compares engine.skin with what was expected. Tests
// driven by a table build new files and a new engine for each row, so that no row sees the skins
// or settings of another. The host font tests also change environment variables of the process,
// which a load reads, so these must be set before Load is called.
constexpr int kVersion = 440;

// name is the caller's string after the call: LoadSkin can write the name of the skin it found
// back into it.
struct Loaded {
  bool ok;
  std::string name;
  std::string error;
};

// name goes in as the request and is read again afterwards, which is how the tests see whether the
// load replaced it.
Loaded Load(SkinEngine& engine, const char* skin, const char* theme = "", const char* theme2 = "",
            const char* variant = "") {
  DString name(skin), error;
  bool ok = engine.LoadSkin(name, theme, theme2, variant, error);
  return {ok, name.c_str(), error.c_str()};
}

// No skin is loaded here. The other tests write kVersion into their good skins, so they depend on
// this equality.
TEST(SkinLoader, RequiredVersionComesFromTheProgramText) {
  SkinEngine engine;
  EXPECT_EQ(engine.skin.requiredVersion, kVersion);
}

// The requested skin is looked for as a folder or a package, then "default" takes its place; where
// both forms exist, as in the fifth row, the folder wins. Asking for "dunelle.cskin" also finds
// the plain folder.
TEST(SkinLoader, SkinXmlSearch) {
  struct Case {
    const char* request;
    std::vector<const char*> folders;
    std::vector<const char*> packages;
    const char* loaded;  // null: failure
    const char* error;
  } cases[] = {
      {"dunelle", {"dunelle", "default"}, {}, "dunelle", ""},
      {"dunelle.cskin", {"dunelle"}, {}, "dunelle", ""},
      {"dunelle", {}, {"dunelle"}, "dunelle.cskin", ""},
      {"Dunelle", {"dunelle"}, {}, "Dunelle", ""},  // names match without regard to case
      {"missing", {"default"}, {"default"}, "default", ""},
      {"missing", {}, {"default"}, "default.cskin", ""},
      {"missing.cskin", {"default"}, {}, "default", ""},
      {"missing",
       {},
       {},
       nullptr,
       "Invalid Skin, unable to open '\\skins\\default.cskin\\skin.xml' program will close."},
  };
  for (const Case& c : cases) {
    SkinFiles files;
    // Packages come first because Pack removes the folder it zips. In the row with "default" in
    // both lists, the folder written afterwards stands beside default.cskin; the other way round
    // it would be deleted.
    for (const char* package : c.packages) {
      files.SkinXml(package, kVersion);
      files.Pack(package);
    }
    for (const char* folder : c.folders) files.SkinXml(folder, kVersion);
    SkinEngine engine;
    Loaded result = Load(engine, c.request);
    EXPECT_EQ(result.ok, c.loaded != nullptr) << c.request;
    // When nothing is found the message names the path in the default package, not the skin that
    // was asked for.
    EXPECT_EQ(result.error, c.error) << c.request;
    if (c.loaded) {
      EXPECT_EQ(result.name, c.loaded) << c.request;
      EXPECT_STREQ(engine.skin.name.c_str(), c.loaded) << c.request;
      // The flag follows what was found, not what was requested: "dunelle.cskin" answered by the
      // folder gives the name "dunelle" and false.
      EXPECT_EQ(engine.skin.package, std::string(c.loaded).find(".cskin") != std::string::npos) << c.request;
    } else {
      // A failed search leaves the caller's string as it was passed.
      EXPECT_EQ(result.name, c.request);
      EXPECT_STREQ(engine.skin.name.c_str(), "default");  // untouched
    }
  }
}

// Against the needed 440, both 439 and 441 send the load to the default skin. If that one does not
// fit either, the error names the default's version and tells the user to update the skins for 439
// or to upgrade the software for 441.
TEST(SkinLoader, VersionFallback) {
  const std::string update = "\nYou must update your skins.\nProgram will close.";
  const std::string upgrade = "\nYou must upgrade your software.\nProgram will close.";
  struct Case {
    const char* label;
    const char* request;
    // Zero writes no file for the request; the row that asks for "default" itself gets its skin
    // from defaultVersion.
    int skinVersion;
    int defaultVersion;  // 0: no default folder
    const char* defaultSetting;
    bool ok;
    const char* loadedName;
    std::string error;
  } cases[] = {
      {"older skin, good default", "dunelle", 439, 440, "default", true, "default", ""},
      {"newer skin, good default", "dunelle", 441, 440, "default", true, "default", ""},
      {"older default too", "dunelle", 439, 439, "default", false, "default",
       "Invalid Skin version 'default v.439', needed '440'." + update},
      {"newer default too", "dunelle", 441, 441, "default", false, "default",
       "Invalid Skin version 'default v.441', needed '440'." + upgrade},
      {"the default itself", "default", 0, 439, "default", false, "default",
       "Invalid Skin version 'default v.439', needed '440'." + update},
      // The missing fallback is replaced by "default" in the setting itself, which then
      // compares equal: no second fallback.
      {"missing fallback, old default", "dunelle", 439, 439, "mydefault", false, "default",
       "Invalid Skin version 'default v.439', needed '440'." + update},
      {"missing fallback, good default", "dunelle", 439, 440, "mydefault", true, "default", ""},
      {"no fallback at all", "dunelle", 439, 0, "nowhere", false, "dunelle",
       "Invalid Skin, unable to open '\\skins\\default.cskin\\skin.xml' program will close."},
  };
  for (const Case& c : cases) {
    SkinFiles files;
    if (c.skinVersion) files.SkinXml(c.request, c.skinVersion);
    if (c.defaultVersion) files.SkinXml("default", c.defaultVersion);
    SkinEngine engine;
    // Set before the load, because the setting in force at that time names the skin to fall back
    // to.
    engine.skin.defaultSkinName = c.defaultSetting;
    Loaded result = Load(engine, c.request);
    EXPECT_EQ(result.ok, c.ok) << c.label;
    EXPECT_EQ(result.error, c.error) << c.label;
    // The version fallback leaves the caller's name alone even when "default" was loaded, unlike
    // the search for a missing skin, which writes the new name back.
    EXPECT_EQ(result.name, c.request) << c.label;
    if (c.ok) {
      EXPECT_STREQ(engine.skin.name.c_str(), c.loadedName) << c.label;
      EXPECT_EQ(engine.skin.version, kVersion) << c.label;
      // One unload for the whole load, even where a first skin was rejected; a load that fails
      // must leave the fonts in use untouched.
      EXPECT_EQ(engine.fontUnloads, 1) << c.label;
    } else {
      EXPECT_STREQ(engine.skin.name.c_str(), "default") << c.label;  // settings untouched
      EXPECT_EQ(engine.fontUnloads, 0) << c.label;
    }
  }
}

// What counts is whether the root's version can be read. The two texts holding version="440" load
// although one tag is never closed and the other is closed by a wrong name; the remaining texts
// count as version 0 and fall back.
TEST(SkinLoader, BrokenSkinFilesFallBackOrFail) {
  const char* broken[] = {"", "garbage", "<skin version=\"440\"", "<skin version=\"440\"></other>",
                          "\xFF\xFE<\x00s"};
  for (const char* text : broken) {
    SkinFiles files;
    // The text is passed as a C string, so the last entry is cut at its zero byte and written as
    // three bytes.
    files.Write("dunelle/skin.xml", text);
    files.SkinXml("default", kVersion);
    SkinEngine engine;
    Loaded result = Load(engine, "dunelle");
    bool readable = std::string(text).find("version=\"440\"") != std::string::npos;
    EXPECT_TRUE(result.ok) << text;
    EXPECT_STREQ(engine.skin.name.c_str(), readable ? "dunelle" : "default") << text;

    // Now the fallback is broken in the same way, so an unreadable text leaves no skin to load. A
    // second engine is used because the first already carries loaded settings.
    files.Write("default/skin.xml", text);
    SkinEngine second;
    result = Load(second, "dunelle");
    EXPECT_EQ(result.ok, readable) << text;
    if (!readable) {
      // The zero is the version of a file from which none could be read.
      EXPECT_NE(result.error.find("'default v.0', needed '440'."), std::string::npos) << text;
    }
  }
}

// Only "dunelle" is written, so a fallback would find nothing; success shows that version 12
// itself was accepted.
TEST(SkinLoader, VersionCheckCanBeOff) {
  SkinFiles files;
  files.SkinXml("dunelle", 12);
  SkinEngine engine;
  engine.skin.checkVersion = false;
  EXPECT_TRUE(Load(engine, "dunelle").ok);
  EXPECT_EQ(engine.skin.version, 12);
}

// Covers elements with a value, elements without one and elements left out, since the loader
// treats them differently from setting to setting.
TEST(SkinLoader, Settings) {
  SkinFiles files;
  files.SkinXml("dunelle", kVersion,
                "<fontSizeIncrement value=\"2\"/>\n"
                "<bitmapExtension/>\n"
                "<soundClick value=\"click\"/>\n"
                "<carMapPosition value=\"40;60\"/>\n"
                "<carMapPosition3D/>\n"
                "<screenPageTransitionsEnabled value=\"false\"/>\n"
                "<defaultSkinName value=\"base\"/>",
                " author=\"Ann\" title=\"Dunes\" description=\"Sand\"");
  SkinEngine engine;
  // Values placed before the load show which settings survive it: bitmapExtension is present
  // without a value and soundButton is missing from the file, and both are kept.
  engine.skin.bitmapExtension = "bmp";
  engine.skin.soundButton = "button";
  // Mixed case on purpose, to show the lower-casing checked below.
  Loaded result = Load(engine, "dunelle", "Night", "DAY");
  ASSERT_TRUE(result.ok);
  TPDAUIEngineSkinSettings& skin = engine.skin;
  EXPECT_EQ(skin.version, kVersion);
  EXPECT_STREQ(skin.author.c_str(), "Ann");
  EXPECT_STREQ(skin.title.c_str(), "Dunes");
  EXPECT_STREQ(skin.description.c_str(), "Sand");
  // No skin "base" exists; the name is only stored, and a skin of the right version never needs
  // it.
  EXPECT_STREQ(skin.defaultSkinName.c_str(), "base");
  EXPECT_STREQ(skin.fontName.c_str(), "");  // not the constructor's "Arial"
  EXPECT_EQ(skin.fontSizeIncrement, 2);
  EXPECT_EQ(skin.fontSizeIncrementRTL, 0);
  EXPECT_STREQ(skin.bitmapExtension.c_str(), "bmp");  // absent value keeps the current one
  EXPECT_STREQ(skin.soundButton.c_str(), "button");
  EXPECT_STREQ(skin.soundClick.c_str(), "click");
  EXPECT_STREQ(skin.carMapPosition.c_str(), "40;60");
  // The loader's own default is "50;50", used for an element without a value and, on the next
  // line, for a missing one; a newly constructed settings object holds "50;80" here.
  EXPECT_STREQ(skin.carMapPosition3D.c_str(), "50;50");
  EXPECT_STREQ(skin.carMapPositionFullScreen.c_str(), "50;50");
  EXPECT_FALSE(skin.screenPageTransitionsEnabled);
  EXPECT_FALSE(skin.package);
  // No themes element: the names are kept lower-cased and no rules exist.
  EXPECT_STREQ(skin.theme.c_str(), "night");
  EXPECT_STREQ(skin.theme2.c_str(), "day");
  EXPECT_STREQ(skin.themesList.c_str(), "");
  EXPECT_EQ(skin.firstTheme.imageRules.count, 0);
}

// The names in embeddedFontNames are split at the comma and each is added with the skin's folder
// in front, in the order of the list.
TEST(SkinLoader, EmbeddedFontsAndTheFallbackFont) {
  SkinFiles files;
  files.SkinXml("dunelle", kVersion, "<embeddedFontNames value=\"Sans.ttf,Title.cfont\"/>");
  files.SkinXml("plain", kVersion);
  {
    SkinEngine engine;
    // Once fonts load no fallback is wanted, so the exact list below also proves that no further
    // path was tried.
    engine.fontsLoad = true;
    ASSERT_TRUE(Load(engine, "dunelle").ok);
    EXPECT_EQ(engine.fonts,
              (std::vector<std::string>{"\\skins\\dunelle\\Sans.ttf", "\\skins\\dunelle\\Title.cfont"}));
  }
  {
    SkinEngine engine;  // the skin's fonts cannot be used
    engine.skin.fallbackFontFile = "\\fonts\\fallback.ttf";
    ASSERT_TRUE(Load(engine, "dunelle").ok);
    // Only the last path is compared, because refused fonts are recorded as well.
    EXPECT_EQ(engine.fonts.back(), "\\fonts\\fallback.ttf");
  }
  {
    SkinEngine engine;  // the device's system font when it is there
    // Written through dir because the folder lies beside "skins", not below it. The load then asks
    // for it by its device path.
    files.dir.Write("windows/fonts/arial.ttf", "font");
    ASSERT_TRUE(Load(engine, "plain").ok);
    EXPECT_EQ(engine.fonts, (std::vector<std::string>{"\\windows\\fonts\\arial.ttf"}));
  }
}

// A font configuration of its own for the test's process, the variable restored afterwards.
class HostFonts {
 public:
  // Copies one real font under each given name, so only the names differ between tests; the DejaVu
  // file must be installed, or copy_file throws.
  explicit HostFonts(const std::vector<std::string>& fontFiles) {
    std::string dirs;
    for (const std::string& file : fontFiles) {
      std::string copy = folder / ("fonts/" + file);
      std::filesystem::create_directories(std::filesystem::path(copy).parent_path());
      std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", copy);
    }
    // Makes the folder named in the configuration exist even when no font file was given.
    std::filesystem::create_directories(folder / "fonts");
    // Only this folder is listed, which keeps the fonts installed on the machine out of the
    // result, and the cache lies in the temporary folder too.
    std::string conf = folder.Write("fonts.conf", "<?xml version=\"1.0\"?>\n<fontconfig><dir>" +
                                                      (folder / "fonts") + "</dir><cachedir>" +
                                                      (folder / "cache") + "</cachedir></fontconfig>\n");
    // The old value is copied before setenv replaces it, as the pointer from getenv may not
    // survive that call.
    if (const char* old = std::getenv("FONTCONFIG_FILE")) saved_ = old, hadOld_ = true;
    ::setenv("FONTCONFIG_FILE", conf.c_str(), 1);
    ::unsetenv("LUMTRA_FALLBACK_FONT");
  }
  ~HostFonts() {
    if (hadOld_)
      ::setenv("FONTCONFIG_FILE", saved_.c_str(), 1);
    else
      ::unsetenv("FONTCONFIG_FILE");
  }

  testing_support::TempDir folder;

 private:
  std::string saved_;
  // Tells a variable that was unset from one set to an empty text, so that the destructor can put
  // back either state.
  bool hadOld_ = false;
};

// Shows the order of the sources: the environment variable wins over the font configuration, and
// the device path of arial.ttf is used when the configuration offers nothing usable.
TEST(SkinLoader, FallbackFontComesFromTheDesktopsFontConfiguration) {
  SkinFiles files;
  files.SkinXml("plain", kVersion);
  {
    HostFonts host({"HostFace.ttf"});
    SkinEngine engine;
    ASSERT_TRUE(Load(engine, "plain").ok);
    // A font of the desktop is added by its host path, not by a path below the device root.
    EXPECT_EQ(engine.fonts, (std::vector<std::string>{host.folder / "fonts/HostFace.ttf"}));
  }
  {
    // Files the font manager cannot open are passed over.
    HostFonts host({"Face.pfb", "Face.TTF"});
    SkinEngine engine;
    ASSERT_TRUE(Load(engine, "plain").ok);
    // Both names were passed over, so the load ends at the device path, although this test wrote
    // no file there.
    EXPECT_EQ(engine.fonts, (std::vector<std::string>{"\\windows\\fonts\\arial.ttf"}));
  }
  {
    // Must come before the setenv below, since the constructor clears LUMTRA_FALLBACK_FONT.
    HostFonts host({"HostFace.ttf"});
    ::setenv("LUMTRA_FALLBACK_FONT", "/elsewhere/Chosen.ttf", 1);
    SkinEngine engine;
    ASSERT_TRUE(Load(engine, "plain").ok);
    ::unsetenv("LUMTRA_FALLBACK_FONT");
    EXPECT_EQ(engine.fonts, (std::vector<std::string>{"/elsewhere/Chosen.ttf"}));
  }
}

// Each pattern is followed by a space, so one comparison checks count and order together; a theme
// without rules gives an empty text.
std::string Patterns(TPDAUIEngineTheme& theme) {
  std::string patterns;
  for (int i = 0; i < theme.imageRules.count; ++i)
    patterns += std::string(theme.imageRules[i]->pattern.c_str()) + " ";
  return patterns;
}

std::string ImageRule(const char* pattern) {
  return std::string("<themerule type=\"image\" image=\"") + pattern + "\" filters=\"invert\"/>";
}

// The default skin has "day" with the rules d1 and d2, and "night", which inherits from day and
// adds n. The tests put the themes in own into a skin and see what is merged.
class SkinThemes : public ::testing::Test {
 protected:
  SkinThemes() {
    files.SkinXml("default", kVersion,
                  "<themes><theme name=\"day\" title=\"Day\">" + ImageRule("d1") + ImageRule("d2") +
                      "</theme><theme name=\"night\" title=\"Night\" inheritRulesFromTheme=\"day\">" +
                      ImageRule("n") + "</theme></themes>");
    // Kept as text, so that each test can write the same themes as a folder, a package or the
    // default skin itself.
    own = "<themes inheritsFromDefaultSkin=\"true\"><theme name=\"day\">" + ImageRule("own") +
          "</theme><theme name=\"gray\"/></themes>";
  }
  // Declared before engine, so the device root is set when the engine is constructed.
  SkinFiles files;
  SkinEngine engine;
  std::string own;
};

TEST_F(SkinThemes, InheritedFromTheDefaultSkinFolder) {
  files.SkinXml("dunelle", kVersion, own);
  ASSERT_TRUE(Load(engine, "dunelle", "NIGHT", "day").ok);
  EXPECT_STREQ(engine.skin.theme.c_str(), "night");
  // The default's day rules come first and the skin's own are added, giving d1 d2 own; night
  // inherits this merged day and then adds n.
  EXPECT_EQ(Patterns(engine.skin.firstTheme), "d1 d2 own n ");
  EXPECT_EQ(Patterns(engine.skin.secondTheme), "d1 d2 own ");
  // A theme without a title is listed by its name. The skin's untitled day hides the title "Day"
  // of the default, while night arrives from the default with its title.
  EXPECT_STREQ(engine.skin.themesList.c_str(), "day=day;gray=gray;night=Night;");
}

TEST_F(SkinThemes, PackagesNeverInherit) {
  files.SkinXml("dunelle", kVersion, own);
  files.Pack("dunelle");
  ASSERT_TRUE(Load(engine, "dunelle", "night", "", "gray").ok);
  EXPECT_TRUE(engine.skin.package);
  EXPECT_STREQ(engine.skin.theme.c_str(), "gray");  // no night here: the variant is the fallback
  EXPECT_EQ(Patterns(engine.skin.firstTheme), "");
  // An empty second theme also ends at the variant.
  EXPECT_STREQ(engine.skin.theme2.c_str(), "gray");
  EXPECT_STREQ(engine.skin.themesList.c_str(), "day=day;gray=gray;");
}

TEST_F(SkinThemes, TheDefaultSkinDoesNotMergeItselfAgain) {
  // Replaces the default file written by the fixture. The themes still ask to inherit from the
  // default skin, which is now this very file.
  files.SkinXml("default", kVersion, own);
  ASSERT_TRUE(Load(engine, "default", "day").ok);
  EXPECT_EQ(Patterns(engine.skin.firstTheme), "own ");
}

TEST_F(SkinThemes, ThemeRulesReachTheImagesAfterALoad) {
  files.SkinXml("dunelle", kVersion, own);
  files.Image("dunelle/own.png", {kWhite});
  files.Image("dunelle/commonCheck.png", {kWhite});
  files.Image("night/commonCheck.png", {kRed});
  // Here "night" is a skin of its own, not the theme of that name.
  files.SkinXml("night", kVersion);
  ASSERT_TRUE(Load(engine, "dunelle", "day").ok);
  // The file is white and the rule for "own" inverts it: 255, 255, 255 becomes 0, 0, 0.
  // commonCheck has no rule and stays white.
  EXPECT_EQ(ColourOf(engine.imageCache.GetImage("own", false, false)), kBlack);
  TDibIG* common = engine.imageCache.GetImage("commonCheck", false, false);
  EXPECT_EQ(ColourOf(common), kWhite);
  ASSERT_TRUE(Load(engine, "night").ok);
  EXPECT_EQ(ColourOf(common), kRed);  // reloaded in place
}

// The sheets are joined in the order base, the skin named by defaultSkinName, then the loaded
// skin. If that setting is "base", its sheet is taken once and the one of "default" is left out.
TEST(SkinLoader, StyleSheetsAreJoinedBaseDefaultOwn) {
  struct Case {
    const char* defaultSetting;
    std::vector<const char*> sheets;
    const char* declarations;
  } cases[] = {
      {"default", {"base", "default", "dunelle"}, "c: base|c: default|c: dunelle|"},
      {"base", {"base", "default", "dunelle"}, "c: base|c: dunelle|"},
      {"default", {"default"}, "c: default|"},
      {"default", {}, "c: before|"},  // no sheet at all: the rules stay
  };
  for (const Case& c : cases) {
    SkinFiles files;
    // The setting comes from the skin being loaded, so the load must have read it before it picks
    // the sheets.
    files.SkinXml("dunelle", kVersion, std::string("<defaultSkinName value=\"") + c.defaultSetting + "\"/>");
    for (const char* skin : c.sheets)
      files.Write(std::string(skin) + "/styles.css", std::string("label { c: ") + skin + " }");
    SkinEngine engine;
    // A rule from before the load tells the two outcomes apart: any sheet found replaces it, none
    // at all leaves it in place.
    engine.skin.styleSheet.Parse("label { c: before }");
    ASSERT_TRUE(Load(engine, "dunelle").ok);
    // All the selectors are a plain label of equal weight, so the order of the rules is the order
    // in which the sheets were joined.
    std::string declarations;
    for (int i = 0; i < engine.skin.styleSheet.rules.count; ++i)
      declarations += std::string(engine.skin.styleSheet.rules[i]->declarations.c_str()) + "|";
    EXPECT_EQ(declarations, c.declarations) << c.defaultSetting;
  }
}

}  // namespace
