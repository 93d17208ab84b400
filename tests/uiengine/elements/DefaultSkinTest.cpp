// The default skin of the source tree: it loads at the required version, its first pages
// hold the elements their screens look up, and every page compiles to the same tree.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <utility>
#include <vector>

#include "PagesFixture.h"
#include "uiengine/elements/CompiledPage.h"
#include "uiengine/widgets/ListBox.h"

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

double Luminance(TColorIG colour) {
  auto channel = [](int value) {
    const double c = value / 255.0;
    return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * channel(colour.R()) + 0.7152 * channel(colour.G()) + 0.0722 * channel(colour.B());
}

double Contrast(TColorIG a, TColorIG b) {
  const double la = Luminance(a), lb = Luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The skin's text colours read at 4.5:1 on the middle of each face the skin puts them on,
// by day and with the night's rules run over both: the night must not turn the texts light
// and leave their ground white. And a list's rows take the theme's colours as the list's
// own face does.
TEST_F(DefaultSkin, EveryThemeKeepsTheTextsReadableOnTheFacesBehindThem) {
  // Colour words: #37474F body text, #1B3A57 values, #546E7A secondary texts, #455A64
  // units, #00796B and #004D40 teal texts (list rows' chosen looks).
  const std::vector<uint32_t> plain = {0x4F4737, 0x573A1B, 0x7A6E54, 0x6B7900};
  const std::vector<uint32_t> chosen = {0x4F4737, 0x573A1B, 0x404D00, 0x6B7900};
  const std::vector<uint32_t> pressed = {0x4F4737, 0x573A1B, 0x404D00};
  const std::vector<uint32_t> panel = {0x4F4737, 0x573A1B, 0x7A6E54};  // over the map
  const std::vector<uint32_t> plate = {0x573A1B, 0x645A45};
  const std::pair<const char*, const std::vector<uint32_t>*> faces[] = {{"field", &plain},
                                                                        {"fieldFocus", &plain},
                                                                        {"menu", &plain},
                                                                        {"keyCap", &plain},
                                                                        {"keyCapFocus", &plain},
                                                                        {"pageMenuTile", &plain},
                                                                        {"mapPanel", &panel},
                                                                        {"userControlPlate", &plate},
                                                                        {"rowFocus", &chosen},
                                                                        {"pageMenuTileMain", &chosen},
                                                                        {"rowPressed", &pressed},
                                                                        {"keyCapPressed", &pressed},
                                                                        {"pageMenuTileFocus", &pressed}};
  for (const char* theme : {"road", "roaddark", "outdoor", "outdoordark"}) {
    SCOPED_TRACE(theme);
    DString name = "default";
    DString error;
    ASSERT_TRUE(engine.LoadSkin(name, theme, theme, "", error)) << error.c_str();
    TPDAUIEngineTheme& rules = engine.skin.firstTheme;
    for (const auto& [face, texts] : faces) {
      TDibIG* image = engine.imageCache.GetImage(face, false, false);
      ASSERT_NE(image, nullptr) << face;
      TColorIG ground = image->GetPixel(image->Width() / 2, image->AbsHeight() / 2);
      for (uint32_t text : *texts) {
        TColorIG colour(text);
        rules.ReplaceColor("pagemenu", colour);
        EXPECT_GE(Contrast(colour, ground), 4.5)
            << face << std::hex << " text " << colour.Value() << " on " << ground.Value();
      }
    }
    std::unique_ptr<TPDAUIEngineElementPage> page = Load("pageMenuMyDestinations");
    auto* list = dynamic_cast<TPDAUIEngineElementListBox*>(page->FindElementById("lstItems", false));
    ASSERT_NE(list, nullptr);
    TColorIG text(0x4F4737);
    rules.ReplaceColor("pagemenumydestinations", text);
    EXPECT_EQ(list->itemForeground[ItemStateItem].Value(), text.Value());
  }
}

// Glyphs drawn straight on a surface, with no face of their own, stand out from it at 3:1
// (their most opaque pixels, on average) in every theme: by night the surface turns dark,
// and a dark glyph would vanish into it.
TEST_F(DefaultSkin, EveryThemeKeepsTheGlyphsOnSurfacesVisible) {
  const char* glyphs[] = {"pageStatusVolume", "pageStatusMuted", "userControlSatelliteStates"};
  for (const char* theme : {"road", "roaddark", "outdoor", "outdoordark"}) {
    SCOPED_TRACE(theme);
    DString name = "default";
    DString error;
    ASSERT_TRUE(engine.LoadSkin(name, theme, theme, "", error)) << error.c_str();
    TColorIG surface(0xFFFFFF);
    engine.skin.firstTheme.ReplaceColor("pagestatus", surface);
    for (const char* glyph : glyphs) {
      TDibIG* image = engine.imageCache.GetImage(glyph, false, false);
      ASSERT_NE(image, nullptr) << glyph;
      uint64_t sums[3] = {0, 0, 0}, count = 0;
      for (int y = 0; y < image->AbsHeight(); ++y)
        for (int x = 0; x < image->Width(); ++x) {
          int opacity = 255;
          TColorIG pixel = image->GetPixel(x, y, &opacity);
          if (opacity < 224) continue;
          for (int c = 0; c < 3; ++c) sums[c] += (pixel.Value() >> (8 * c)) & 0xFF;
          ++count;
        }
      ASSERT_GT(count, 0u) << glyph;
      uint32_t mean = 0;
      for (int c = 0; c < 3; ++c) mean |= uint32_t(sums[c] / count) << (8 * c);
      EXPECT_GE(Contrast(TColorIG(mean), surface), 3.0)
          << glyph << std::hex << " glyph " << mean << " on " << surface.Value();
    }
  }
}

}  // namespace
}  // namespace pages_test
