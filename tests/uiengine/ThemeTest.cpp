// Themes: which theme a name selects, inheritance and merging of rules, filter lists,
// image-rule matching and colour replacement.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <typeinfo>

#include "platform/engine/DibIG.h"
#include "uiengine/ImageFilter.h"
#include "uiengine/Theme.h"
#include "uiengine/Xml.h"

namespace {

// Parses the text as the content of a themes root. Parse gets a writable buffer that dies when
// this returns, so the tree must keep its own copies. The check is EXPECT because ASSERT needs a
// function that returns void; a failed parse is therefore reported but the tree is still handed
// back.
std::unique_ptr<TPDAUIEngineXml> Themes(const std::string& text) {
  auto root = std::make_unique<TPDAUIEngineXml>();
  std::string buffer = "<themes>" + text + "</themes>";
  EXPECT_TRUE(root->Parse(buffer.data()));
  return root;
}

// Builds one rule element. Both strings go in unescaped, so a double quote in either would end its
// attribute early. The break attribute is written only when stop is set, which leaves its default
// to the reader.
std::string ImageRule(const char* image, const char* filters, bool stop = false) {
  return std::string("<themerule type=\"image\" image=\"") + image + "\" filters=\"" + filters + "\"" +
         (stop ? " break=\"true\"" : "") + "/>";
}

std::string StockColour(const char* name, const char* colour) {
  return std::string("<themerule type=\"stockcolor\" name=\"") + name + "\" color=\"" + colour + "\"/>";
}

// The patterns of the theme's image rules, in order, separated by blanks.
std::string Patterns(TPDAUIEngineTheme& theme) {
  // Each pattern is followed by a blank, the last one too, so expected strings end in a blank, as
  // in "b c ". An empty pattern shows up as a lone blank.
  std::string patterns;
  for (int i = 0; i < theme.imageRules.count; ++i)
    patterns += std::string(theme.imageRules[i]->pattern.c_str()) + " ";
  return patterns;
}

// Loads the wanted theme and reports the choice as name:patterns. Load changes the name it is
// given, so the text before the colon is the theme really taken, not the one asked for.
std::string Selected(const std::string& themes, const char* name, const char* fallback) {
  auto root = Themes(themes);
  TPDAUIEngineTheme theme;
  DString chosen(name);
  EXPECT_TRUE(theme.Load(root.get(), chosen, fallback));
  return std::string(chosen.c_str()) + ":" + Patterns(theme);
}

// Covers the order of choice: the wanted name, then the fallback, then the first theme of the
// document. With "dusk" and "gray" both absent the result is day. With no theme at all the name
// stays "dusk" and there are no rules.
TEST(Theme, SelectionWritesTheChosenNameBack) {
  const std::string themes = "<theme name=\"day\">" + ImageRule("d1", "") + "</theme>" +
                             "<theme name=\"night\">" + ImageRule("n1", "") + "</theme>" +
                             "<theme name=\"night\">" + ImageRule("n2", "") + "</theme>";
  EXPECT_EQ(Selected(themes, "night", "day"), "night:n2 ");  // the last theme of the name
  EXPECT_EQ(Selected(themes, "dusk", "night"), "night:n2 ");
  EXPECT_EQ(Selected(themes, "dusk", "gray"), "day:d1 ");
  EXPECT_EQ(Selected("", "dusk", "gray"), "dusk:");

  // The second Load on the same object gets no tree and must drop the rules of the first;
  // otherwise d1 would remain and the count would be 1. The first tree is a temporary that is gone
  // by then.
  TPDAUIEngineTheme theme;
  DString name("day");
  theme.Load(Themes(themes).get(), name, "");
  theme.Load(nullptr, name, "");
  EXPECT_EQ(theme.imageRules.count, 0);
}

// A theme takes the own rules of the theme it names, placed before its own, but not what that
// theme inherits itself. So c gives "b c" although b alone gives "a b".
TEST(Theme, InheritanceIsOneLevelDeep) {
  const std::string themes =
      "<theme>" + ImageRule("unnamed", "") + "</theme>" + "<theme name=\"a\">" + ImageRule("a", "") +
      "</theme>" + "<theme name=\"b\" inheritRulesFromTheme=\"a\">" + ImageRule("b", "") + "</theme>" +
      "<theme name=\"c\" inheritRulesFromTheme=\"b\">" + ImageRule("c", "") + "</theme>";
  EXPECT_EQ(Selected(themes, "c", ""), "c:b c ");
  EXPECT_EQ(Selected(themes, "b", ""), "b:a b ");
  // An unnamed theme is the inherited theme of every theme without the attribute.
  EXPECT_EQ(Selected(themes, "a", ""), "a:unnamed a ");
}

// Each list is loaded as the only rule of a theme and the filters built from it are spelled out in
// order. Opacity is held to 0..100, brightness and contrast to -100..100, while hsl numbers pass
// unchanged. A missing contrast becomes 0 and a missing fourth fill number -1. The unknown blur is
// skipped without losing its neighbours, and the two spellings of fliph yield one filter.
TEST(Theme, FilterLists) {
  struct Case {
    const char* filters;
    const char* expected;
  } cases[] = {
      {"opacity( 50 ) ; hsl(10, -20, 5)", "Opacity(50) HSL(10,-20,5) "},
      {"opacity(150)", "Opacity(100) "},
      {"opacity(-5)", "Opacity(0) "},
      {"brightnesscontrast(-150)", "BC(-100,0) "},
      {"brightnesscontrast(30,250)", "BC(30,100) "},
      {"hsl(400,-300,999)", "HSL(400,-300,999) "},
      {"fill(1,2,3)", "Fill(1,2,3,-1) "},
      {"fill(1,2,3,4)", "Fill(1,2,3,4) "},
      {"blur(3);grayscale;fliph;flipH;invert", "Grayscale FlipH Invert "},
      {"", ""},
      {";;(;)", ""},
  };
  for (const Case& c : cases) {
    auto root = Themes("<theme name=\"t\">" + ImageRule("x", c.filters) + "</theme>");
    TPDAUIEngineTheme theme;
    DString name("t");
    theme.Load(root.get(), name, "");
    // Stops the test here when the rule is absent, since the next lines index element 0.
    ASSERT_EQ(theme.imageRules.count, 1);
    std::string described;
    VectorP<TPDAUIEngineImageFilter>& filters = theme.imageRules[0]->filters;
    for (int i = 0; i < filters.count; ++i) {
      // The list holds base pointers, so the concrete type is found by casting. A type that no
      // branch knows adds nothing, and the comparison then fails on the missing text.
      TPDAUIEngineImageFilter* f = filters[i];
      if (auto* o = dynamic_cast<TPDAUIEngineImageFilterOpacity*>(f)) {
        described += "Opacity(" + std::to_string(o->opacity) + ") ";
      } else if (auto* bc = dynamic_cast<TPDAUIEngineImageFilterBrightnessContrast*>(f)) {
        described += "BC(" + std::to_string(bc->brightness) + "," + std::to_string(bc->contrast) + ") ";
      } else if (auto* h = dynamic_cast<TPDAUIEngineImageFilterHSL*>(f)) {
        described += "HSL(" + std::to_string(h->hue) + "," + std::to_string(h->saturation) + "," +
                     std::to_string(h->lightness) + ") ";
      } else if (auto* fill = dynamic_cast<TPDAUIEngineImageFilterFill*>(f)) {
        described += "Fill(" + std::to_string(fill->first) + "," + std::to_string(fill->second) + "," +
                     std::to_string(fill->third) + "," + std::to_string(fill->opacity) + ") ";
      } else if (dynamic_cast<TPDAUIEngineImageFilterGrayscale*>(f)) {
        described += "Grayscale ";
      } else if (dynamic_cast<TPDAUIEngineImageFilterFlipH*>(f)) {
        described += "FlipH ";
      } else if (dynamic_cast<TPDAUIEngineImageFilterInvert*>(f)) {
        described += "Invert ";
      }
    }
    EXPECT_EQ(described, c.expected) << c.filters;
  }
}

// A one-pixel 16-bit white image with an alpha plane; Invert makes the filter visible.
class WhitePixel {
 public:
  // White turns black on one inversion and white again on the second, so the pixel shows only
  // whether the number of inversions was odd.
  WhitePixel() {
    dib.Crea(1, 1, 16, 0, nullptr, true);
    dib.PutPixel(0, 0, TColorIG::FromRGB(255, 255, 255));
  }
  // Compares with pure black, so an untouched pixel and one inverted twice both give false.
  bool Inverted() { return dib.GetPixel(0, 0) == TColorIG::FromRGB(0, 0, 0); }
  TDibIG dib;
};

// Uses the parity of inversions to see which rules matched. "BtnOk" meets btn* despite its capital
// and then the empty pattern: two inversions, white again. "maps" misses the exact map, so only
// the empty pattern inverts it and it ends black.
TEST(Theme, ImageRuleMatching) {
  auto root = Themes("<theme name=\"t\">" + ImageRule("btn*", "invert") + ImageRule("map", "invert") +
                     ImageRule("**", "invert") + "</theme>");
  TPDAUIEngineTheme theme;
  DString name("t");
  theme.Load(root.get(), name, "");
  ASSERT_EQ(theme.imageRules.count, 3);
  // A star makes the rule inexact and is not part of the stored pattern; without one the whole
  // name must match.
  EXPECT_FALSE(theme.imageRules[0]->exact);
  EXPECT_TRUE(theme.imageRules[1]->exact);
  // Rule 3 has the empty pattern and is not exact: it matches every name, so the number
  // of inversions tells how many of the first two rules matched too.
  struct Case {
    const char* image;
    bool inverted;  // an odd number of matching rules
  } cases[] = {
      {"BtnOk", false},         // btn* and the empty pattern
      {"map", false},           // exact map and the empty pattern
      {"mapLandscape", false},  // matched as "map"
      {"maps", true},           // only the empty pattern
      {"landscapeFrame", true},
  };
  for (const Case& c : cases) {
    // Filters change the image in place, so each case needs a fresh pixel; a shared one would
    // carry the parity of earlier cases along.
    WhitePixel image;
    EXPECT_TRUE(theme.ApplyImageRules(c.image, &image.dib));
    EXPECT_EQ(image.Inverted(), c.inverted) << c.image;
    EXPECT_TRUE(image.dib.Is_PreMultiplied()) << c.image;
  }
}

// Both icon rules match "icon". If the break were ignored, the second inversion would restore
// white and Inverted would be false.
TEST(Theme, BreakEndsTheScanAndOnlyFiltersConvert) {
  auto root = Themes("<theme name=\"t\">" + ImageRule("icon", "invert", true) + ImageRule("icon*", "invert") +
                     ImageRule("photo", "") + "</theme>");
  TPDAUIEngineTheme theme;
  DString name("t");
  theme.Load(root.get(), name, "");
  WhitePixel icon;
  theme.ApplyImageRules("icon", &icon.dib);
  EXPECT_TRUE(icon.Inverted());

  // A rule without filters leaves a 32-bit image in its depth; it is still premultiplied.
  TDibIG photo;
  photo.Crea(1, 1, 32, 0, nullptr, true);
  theme.ApplyImageRules("photo", &photo);
  EXPECT_EQ(photo.BitsPerPixel(), 32);
  EXPECT_TRUE(photo.Is_PreMultiplied());
  // The same depth as the photo, but this rule has a filter, so the image comes out with 16 bits.
  TDibIG icon32;
  icon32.Crea(1, 1, 32, 0, nullptr, true);
  theme.ApplyImageRules("icon", &icon32);
  EXPECT_EQ(icon32.BitsPerPixel(), 16);
}

// A declined image gets neither filters nor premultiplication, and the call returns false. One
// entry holds several names separated by commas, and "ArrowGotoLandscape" is caught by "arrowgoto"
// regardless of case and of the Landscape ending.
TEST(Theme, DeclinedImagesAreLeftAlone) {
  auto root = Themes("<theme name=\"t\">" + ImageRule("*", "invert") + "</theme>");
  TPDAUIEngineTheme theme;
  DString name("t");
  theme.Load(root.get(), name, "");
  DString declined("toolbar,arrowgoto");
  theme.declinedImages.Inserta(&declined);
  WhitePixel image;
  EXPECT_FALSE(theme.ApplyImageRules("ArrowGotoLandscape", &image.dib));
  EXPECT_FALSE(image.Inverted());
  EXPECT_FALSE(image.dib.Is_PreMultiplied());
  // The same pixel under another name is processed as usual, which shows that the refusal depends
  // on the name alone.
  EXPECT_TRUE(theme.ApplyImageRules("compass", &image.dib));
  EXPECT_TRUE(image.Inverted());
}

// Each rule sees the colour left by the one before. On pagesettings red becomes green, then blue,
// and stays blue because the third rule is for other pages. On pagemapmain blue goes on to white,
// and the break keeps the last rule from making it black.
TEST(Theme, ColourRulesChain) {
  auto root = Themes(
      "<theme name=\"t\">"
      "<themerule type=\"color\" color=\"#FF0000\" replaceby=\"#00FF00\"/>"
      "<themerule type=\"color\" color=\"#00FF00\" replaceby=\"#0000FF\"/>"
      "<themerule type=\"color\" page=\"*map*\" color=\"#0000FF\" replaceby=\"#FFFFFF\" break=\"true\"/>"
      "<themerule type=\"color\" color=\"#FFFFFF\" replaceby=\"#000000\"/>"
      "<themerule type=\"unknown\" color=\"#FFFFFF\"/>"
      "<other type=\"color\" color=\"#FFFFFF\"/>"
      "</theme>");
  TPDAUIEngineTheme theme;
  DString name("t");
  theme.Load(root.get(), name, "");
  // The rule of unknown type and the element that is no themerule are skipped, leaving four of the
  // six.
  ASSERT_EQ(theme.colorRules.count, 4);
  EXPECT_STREQ(theme.colorRules[2]->pagePattern.c_str(), "map");
  struct Case {
    const char* page;
    TColorIG from;
    TColorIG to;
  } cases[] = {
      {"pagesettings", TColorIG::FromRGB(255, 0, 0), TColorIG::FromRGB(0, 0, 255)},
      {"pagesettings", TColorIG::FromRGB(255, 255, 255), TColorIG::FromRGB(0, 0, 0)},
      {"pagemapmain", TColorIG::FromRGB(255, 0, 0), TColorIG::FromRGB(255, 255, 255)},
      {"pagemapmain", TColorIG::FromRGB(1, 2, 3), TColorIG::FromRGB(1, 2, 3)},
  };
  for (const Case& c : cases) {
    // ReplaceColor writes into its argument, so it works on a copy and the table keeps the input.
    // A colour that no rule names comes back unchanged, still with true.
    TColorIG colour = c.from;
    EXPECT_TRUE(theme.ReplaceColor(c.page, colour));
    EXPECT_EQ(colour, c.to) << c.page;
  }
}

// A repeated name replaces the earlier colour instead of adding an entry: three rules, two
// colours, and chart.fill ends as #405060.
TEST(Theme, StockColours) {
  auto root = Themes("<theme name=\"t\">" + StockColour("chart.fill", "#102030") +
                     StockColour("chart.text", "white") + StockColour("chart.fill", "#405060") + "</theme>");
  TPDAUIEngineTheme theme;
  DString name("t");
  theme.Load(root.get(), name, "");
  EXPECT_EQ(theme.stockColors.count, 2);
  TColorIG colour = TColorIG::FromRGB(9, 9, 9);
  EXPECT_TRUE(theme.GetStockColor("chart.fill", colour));
  EXPECT_EQ(colour, TColorIG::FromRGB(0x40, 0x50, 0x60));
  EXPECT_TRUE(theme.GetStockColor("chart.text", colour));
  EXPECT_EQ(colour, TColorIG::FromRGB(255, 255, 255));
  // Set to a colour found in no rule, so that a write by the failing lookup would show. Unlike
  // image names, stock colour names are compared with their case.
  colour = TColorIG::FromRGB(9, 9, 9);
  EXPECT_FALSE(theme.GetStockColor("Chart.Fill", colour));
  EXPECT_EQ(colour, TColorIG::FromRGB(9, 9, 9));
}

// For a theme in both trees the source rules go ahead of the target's own, in source order, and
// the source's title is not taken over. A theme the target lacks is copied with attributes and
// rules. Elements that are not themes are left out.
TEST(Theme, MergeThemesPutsTheSourceRulesFirst) {
  auto target = Themes("<theme name=\"day\">" + ImageRule("own", "") + "</theme>");
  auto source =
      Themes("<theme name=\"day\" title=\"Day\">" + ImageRule("base1", "") + ImageRule("base2", "") +
             "</theme><theme name=\"night\" title=\"Night\" inheritRulesFromTheme=\"day\">" +
             ImageRule("dark", "") + "</theme><notatheme name=\"x\"/>");
  TPDAUIEngineTheme::MergeThemes(target.get(), source.get());
  EXPECT_EQ(std::string(target->ToText(0).c_str()),
            "<themes>\n"
            "    <theme name=\"day\">\n"
            "        <themerule type=\"image\" image=\"base1\" filters=\"\"/>\n"
            "        <themerule type=\"image\" image=\"base2\" filters=\"\"/>\n"
            "        <themerule type=\"image\" image=\"own\" filters=\"\"/>\n"
            "    </theme>\n"
            "    <theme name=\"night\" inheritRulesFromTheme=\"day\" title=\"Night\">\n"
            "        <themerule type=\"image\" image=\"dark\" filters=\"\"/>\n"
            "    </theme>\n"
            "</themes>\n");
  // Copied nodes must point to their new parents; a parent left in the source tree would dangle
  // once that tree is freed.
  EXPECT_EQ(target->children[1]->parent, target.get());
  EXPECT_EQ(target->children[1]->children[0]->parent, target->children[1]);
  // Loading the merged tree shows that inheritance sees the merge: night takes all three rules of
  // day, then its own.
  TPDAUIEngineTheme theme;
  DString name("night");
  theme.Load(target.get(), name, "");
  EXPECT_EQ(Patterns(theme), "base1 base2 own dark ");
}

}  // namespace
