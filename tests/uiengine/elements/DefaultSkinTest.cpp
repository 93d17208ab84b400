// The default skin of the source tree: it loads at the required version, its first pages
// hold the elements their screens look up, and every page compiles to the same tree.
#include <gtest/gtest.h>

#include <filesystem>

#include "PagesFixture.h"
#include "uiengine/elements/CompiledPage.h"

namespace pages_test {
namespace {

class DefaultSkin : public PagesTest {
 protected:
  DefaultSkin() { loaded = LoadSourceSkin(); }

  bool loaded = false;
};

TEST_F(DefaultSkin, LoadsAtTheRequiredVersion) {
  EXPECT_EQ(engine.skin.version, 440);
  EXPECT_STREQ(engine.skin.fontName.c_str(), "DejaVuSans");
  EXPECT_NE(engine.imageCache.GetImage("commonSeparatorBackground", false, false), nullptr);
  TDibIG* animation = engine.imageCache.GetImage(engine.skin.commonContextMenuAnimation, false, false);
  ASSERT_NE(animation, nullptr);
  EXPECT_EQ(animation->Width(), 640);
  EXPECT_EQ(animation->AbsHeight(), 64);
}

TEST_F(DefaultSkin, FirstPagesHoldWhatTheirScreensLookUp) {
  const std::pair<const char*, std::vector<const char*>> pages[] = {
      {"pageSplash", {"lblVersion", "lblStatus", "boxImage"}},
      {"pageMain", {"pageMap", "lblTitle"}},
  };
  for (const auto& [name, ids] : pages) {
    std::unique_ptr<TPDAUIEngineElementPage> page = Load(name);
    for (const char* id : ids) EXPECT_NE(page->FindElementById(id, false), nullptr) << name << " " << id;
    EXPECT_GT(CountColours(Picture(*page)), 3) << name;
  }
  EXPECT_NE(dynamic_cast<TPDAUIEngineElementIFrame*>(Load("pageMain")->FindElementById("pageMap", false)),
            nullptr);
  EXPECT_TRUE(engine.messages.empty()) << engine.messages.front();
}

TEST_F(DefaultSkin, EveryPageCompilesToTheTreeOfItsXml) {
  std::vector<std::string> fromXml;
  for (const char* name : {"pageSplash", "pageMain"}) fromXml.push_back(Dump(Load(name).get()));
  SkinCompileReport report = CompileSkinPages(engine);
  EXPECT_TRUE(report.errors.empty()) << report.errors.front();
  EXPECT_GE(report.written.size(), 2u);  // the skin holds other pages too
  int i = 0;
  for (const char* name : {"pageSplash", "pageMain"}) {
    std::unique_ptr<TPDAUIEngineElementPage> page = Load(name);
    EXPECT_STREQ(page->fileName.c_str(), page->name.c_str()) << "read from the compiled form";
    EXPECT_EQ(Dump(page.get()), fromXml[i++]) << name;
  }
}

// Elements built in code take colours that already went through the theme and pass them
// through it again: in every theme a replacement must be left as it is, or a night page
// turns its white boxes into its text colour.
TEST_F(DefaultSkin, EveryThemesColourRulesLeaveTheirReplacementsAlone) {
  for (const char* theme : {"road", "roaddark", "outdoor", "outdoordark"}) {
    SCOPED_TRACE(theme);
    DString name = "default";
    DString error;
    ASSERT_TRUE(engine.LoadSkin(name, theme, theme, "", error)) << error.c_str();
    TPDAUIEngineTheme& rules = engine.skin.firstTheme;
    EXPECT_STREQ(engine.skin.theme.c_str(), theme);
    for (int i = 0; i < rules.colorRules.count; i++) {
      TColorIG once = rules.colorRules[i]->color;
      rules.ReplaceColor("pageAdvice", once);
      TColorIG twice = once;
      rules.ReplaceColor("pageAdvice", twice);
      EXPECT_EQ(twice.Value(), once.Value()) << std::hex << rules.colorRules[i]->color.Value();
    }
  }
}

}  // namespace
}  // namespace pages_test
