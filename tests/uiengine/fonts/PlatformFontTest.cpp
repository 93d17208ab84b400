/*
 * Runs the GDI font renderer against a DejaVu file that the fixture copies and installs into a
 * "temp" folder. Tests measure text or paint it into a black bitmap through descriptors whose
 * stock font was created first, then judge the result by sizes and by the box of painted pixels.
 * The small-size test also changes the skin settings, which the base fixture has made the current
 * ones.
 */
#include <filesystem>

#include "FontTestSupport.h"
#include "uiengine/fonts/FontRendererGDI.h"

namespace {

using font_test::Ink;
using font_test::InkOf;

class PlatformFontTest : public font_test::FontTest {
 protected:
  PlatformFontTest() : renderer(CopyFont("DejaVuSans.ttf", "Plain.ttf").c_str(), (dir / "temp").c_str()) {}

  static void MakeTemp(const testing_support::TempDir& d) { std::filesystem::create_directory(d / "temp"); }

  TPDAUIEngineFontDescriptor Described(int size) {
    TPDAUIEngineFontDescriptor font = Font("Plain", size);
    font.CreateStockFont(nullptr);
    return font;
  }

  // Members are initialised in declaration order, so this one creates the "temp" folder before the
  // renderer below is constructed with that path. Moving it after the renderer would pass a folder
  // that does not exist yet.
  bool made = (MakeTemp(dir), true);
  TPDAUIEngineFontRendererGDI renderer;
};

TEST_F(PlatformFontTest, InstallsACopyInTheTemporaryFolder) {
  ASSERT_TRUE(renderer.valid);
  EXPECT_STREQ(renderer.familyName.c_str(), "Plain");
  EXPECT_TRUE(std::filesystem::exists(dir / "temp/Plain.ttf"));
  EXPECT_EQ(renderer.GetMemoryUsed(), 56);
  TPDAUIEngineFontRendererGDI missing((dir / "none.ttf").c_str(), (dir / "temp").c_str());
  EXPECT_FALSE(missing.valid);
}

TEST_F(PlatformFontTest, MeasuresWithThePlatformAndItsRules) {
  TPDAUIEngineFontDescriptor font = Described(20);
  // An empty text has no width but keeps the height of one line, here the font size of 20.
  EXPECT_EQ(renderer.MeasureText(font, "", 0, 0), TSizeIG(0, 20));
  TSizeIG one = renderer.MeasureText(font, "a long line of words", 0, TextWordBreak);
  TSizeIG wrapped = renderer.MeasureText(font, "a long line of words", 60, TextWordBreak);
  EXPECT_GT(one.cx, 60);  // no width: nothing wraps before 99999
  EXPECT_GT(wrapped.cy, one.cy);
  // The height is the asked line count times the size, 3 * 20 = 60, although "x" has a single
  // line.
  EXPECT_EQ(renderer.GetTextHeight(font, "x", 3, 0), 60);
  // The descriptor's own size comes back even for a rectangle of one pixel: nothing is fitted
  // here.
  EXPECT_EQ(renderer.FitFontSize(font, "x", TRectIG(0, 0, 1, 1), 0, -1), 20);
}

TEST_F(PlatformFontTest, DrawsWhereItMeasuresAndOnlyAboveTheThreshold) {
  TPDAUIEngineFontDescriptor font = Described(20);
  TSizeIG size = renderer.MeasureText(font, "Hamburg", 0, 0);
  TDibIG picture = Paint(200, 40, [&](IDC& dc) {
    TRectIG rect(10, 0, 200, 40);
    renderer.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, "Hamburg", rect, 0, -1);
  });
  Ink ink = InkOf(picture);
  ASSERT_FALSE(ink.Empty());
  EXPECT_GE(ink.left, 10);
  EXPECT_NEAR(ink.right - 10, size.cx, 2);

  settings.fontSizeIncrement = 1;
  TPDAUIEngineFontDescriptor small = Described(3);
  auto drawSmall = [&](int s) {
    // Only the size field changes between the draws; the stock font stays the one made for 3.
    small.size = s;
    return InkOf(Paint(100, 30, [&](IDC& dc) {
      TRectIG rect(0, 0, 100, 30);
      renderer.DrawText(dc, small, TColorIG(0xFFFFFF), nullptr, "Hamburg", rect, 0, -1);
    }));
  };
  EXPECT_TRUE(drawSmall(3).Empty());
  EXPECT_FALSE(drawSmall(5).Empty());
}

// Each text goes to the platform in its own code page: the same letters written in UTF-8
// and in page 1252 measure and draw alike.
TEST_F(PlatformFontTest, TextsAreReadInTheirOwnCodePage) {
  TPDAUIEngineFontDescriptor font = Described(20);
  // É is the two bytes C3 89 in UTF-8 and the single byte C9 in page 1252. A hex escape swallows
  // every hex digit after it, so the letter following one must not be in a-f.
  DString utf8("\xC3\x89t\xC3\xA9 \xC3\x98re");
  DString western("\xC9t\xE9 \xD8re");
  western.SetCodepage(1252);
  TSizeIG fromUtf8 = renderer.MeasureText(font, utf8, 0, 0);
  EXPECT_EQ(fromUtf8, renderer.MeasureText(font, western, 0, 0));
  auto inkOf = [&](const DString& text) {
    return InkOf(Paint(200, 40, [&](IDC& dc) {
      TRectIG rect(0, 0, 200, 40);
      renderer.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, rect, 0, -1);
    }));
  };
  Ink drawn = inkOf(utf8);
  Ink expected = inkOf(western);
  EXPECT_EQ(drawn.left, expected.left);
  EXPECT_EQ(drawn.right, expected.right);
}

}  // namespace
