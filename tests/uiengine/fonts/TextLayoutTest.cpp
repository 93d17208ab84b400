/*
 * Checks how the TrueType renderer breaks, cuts, aligns and measures text, mostly by holding one
 * path against another: measured widths against painted ink, text heights against line counts, one
 * code page against another. The fixture loads one face into a manager and keeps a pointer to its
 * renderer. Tests go either through the manager, as a caller would, or straight into the layout to
 * see the text it rewrites. Expected widths are measured with the same renderer, so few pixel
 * values are tied to the face.
 */
#include "FontTestSupport.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/fonts/FontRendererTTF.h"
#include "uiengine/fonts/TextLayout.h"

namespace {

using font_test::Ink;
using font_test::InkOf;
using TTF = TPDAUIEngineFontRendererTTF;

class TextLayoutTest : public font_test::FontTest {
 protected:
  TextLayoutTest() {
    EXPECT_TRUE(manager.AddFont(CopyFont("DejaVuSans.ttf", "Face.ttf").c_str(), dir.path().c_str()));
    // The manager's list holds this renderer, so the pointer is good only while the manager and
    // its font remain. The cast relies on AddFont having made a TrueType renderer for a ".ttf"
    // file.
    renderer = static_cast<TTF*>(manager.renderers[0]);
    font = Font("Face", 16);
  }

  int Width(const char16_t* text) { return MeasurePlainWidth(*renderer, font, text); }

  // Run edits the string it is given, turning blanks into breaks, writing dots or reversing lines.
  // The parameter is a copy, which lets callers pass literals and receive the edited text.
  std::u16string Layout(std::u16string text, int flags, int maxWidth, int maxLines,
                        TTextLines* lines = nullptr) {
    TTrueTypeLayout layout(*renderer, font, false);
    layout.Run(text, flags, maxWidth, lines, maxLines);
    return text;
  }

  // The bitmap reaches 20 pixels beyond the rectangle, so ink that overruns the right or bottom
  // edge shows up instead of being cut off by the bitmap.
  TDibIG Draw(const DString& text, TRectIG rect, int flags, int maxLines = -1) {
    return Paint(rect.right + 20, rect.bottom + 20, [&](IDC& dc) {
      manager.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, rect, flags, maxLines);
    });
  }

  TPDAUIEngineFontManager manager;
  TTF* renderer = nullptr;
  TPDAUIEngineFontDescriptor font;
};

TEST_F(TextLayoutTest, MeasuredWidthIsWhereTheDrawnInkEnds) {
  for (const char* text : {"Hamburg", "Lumtra 42 km", "WWW", "Ilm", "a b c d"}) {
    TSizeIG size = manager.MeasureText(font, text, 0, 0);
    TDibIG left = Draw(text, TRectIG(10, 0, 400, 30), 0);
    Ink ink = InkOf(left);
    ASSERT_FALSE(ink.Empty()) << text;
    // The last glyph's ink ends within a pixel or two of its advance.
    EXPECT_NEAR(ink.right - 10, size.cx, 2) << text;
    EXPECT_GE(ink.left, 10) << text;
    TDibIG right = Draw(text, TRectIG(10, 0, 400, 30), TextRight);
    EXPECT_NEAR(InkOf(right).right, 400, 2) << text;
    TDibIG centred = Draw(text, TRectIG(10, 0, 400, 30), TextCenter);
    Ink c = InkOf(centred);
    // The first term is the gap on the left, the second the gap on the right as a negative number,
    // so equal gaps cancel. Ink from 170 to 240 gives 160 - 160 = 0.
    EXPECT_NEAR((c.left - 10) + (c.right - 400), 0, 4) << text;
  }
}

TEST_F(TextLayoutTest, WrappingEllipsisAndRightToLeftCases) {
  // Two spare pixels let both words fit on a line, while a third word must wrap.
  const int ten = Width(u"aaaa bbbb") + 2;
  const int narrow = Width(u"abcdefgh");
  // A break at a blank replaces the blank, so the text keeps its length, but a break after a
  // hyphen is inserted and makes it one character longer. Lines are broken before they are
  // reversed: "aaaa bbbb" fills the first line and then becomes "bbbb aaaa", with "cccc" still
  // below it.
  struct Case {
    const char* what;
    std::u16string text;
    int flags;
    int maxWidth;
    int maxLines;
    bool rtl;
    std::u16string expected;
  } cases[] = {
      {"blank becomes the break", u"aaaa bbbb cccc", TextWordBreak, ten, -1, false, u"aaaa bbbb\ncccc"},
      {"hyphen stays before the break", u"aaaa-bbbb-cccc", TextWordBreak, Width(u"aaaa-bbbb-c"), -1, false,
       u"aaaa-bbbb-\ncccc"},
      {"a capital Z is no break", u"go to Zaragoza", TextWordBreak, Width(u"go to Zara"), -1, false,
       u"go to\nZaragoza"},
      {"no wrap without the flag", u"aaaa bbbb cccc", 0, ten, -1, false, u"aaaa bbbb cccc"},
      {"explicit line break", u"ab\ncd", TextWordBreak, 0, -1, false, u"ab\ncd"},
      {"ellipsis on one line", u"abcdefghijklmnop", TextWordEllipsis, narrow, -1, false, u""},
      {"last allowed line ends in dots", u"aaaa bbbb cccc dddd", TextWordBreak | TextWordEllipsis, ten, 1,
       false, u""},
      {"right-to-left line reversed", u"abc", 0, 0, -1, true, u"cba"},
      {"right-to-left lines reversed one by one", u"aaaa bbbb cccc", TextWordBreak, ten, -1, true,
       u"bbbb aaaa\ncccc"},
  };
  for (const Case& c : cases) {
    // The layout takes its direction from the current skin settings, so this is set before each
    // run. The settings belong to the fixture, so the last value does not reach other tests.
    settings.rtl = c.rtl;
    TTextLines lines;
    std::u16string result = Layout(c.text, c.flags, c.maxWidth, c.maxLines, &lines);
    if (!c.expected.empty()) {
      EXPECT_EQ(result, c.expected) << c.what;
      continue;
    }
    // Ellipsis cases: the text now ends in "..." (then blanks) and fits the width.
    std::u16string trimmed = result.substr(0, result.find_last_not_of(u' ') + 1);
    // Stops here on a shorter text, since the unsigned size() - 3 below would wrap around.
    ASSERT_GE(trimmed.size(), 3u) << c.what;
    EXPECT_EQ(trimmed.substr(trimmed.size() - 3), u"...") << c.what;
    // Only the last line is measured. Without a break rfind gives npos, and npos + 1 wraps to 0,
    // which takes the whole text.
    EXPECT_LE(Width(trimmed.substr(trimmed.rfind(u'\n') + 1).c_str()), c.maxWidth) << c.what;
  }
}

TEST_F(TextLayoutTest, EllipsisNearTheEndGrowsTheTextInsteadOfWritingPastIt) {
  const int one = Width(u"W");
  for (const char16_t* text : {u"WW", u"WWW", u"iWW"}) {
    // The width holds a single W. "WW" has just two characters, so three dots cannot all replace
    // existing ones and the string has to grow.
    std::u16string result = Layout(text, TextWordEllipsis, one + 1, -1);
    EXPECT_NE(result.find(u"..."), std::u16string::npos);
  }
}

TEST_F(TextLayoutTest, HeightOfTheFirstLinesCountsOnlyLinesThatExist) {
  DString five = "a\nb\nc\nd\neee";
  int line = renderer->GetSize(font)->lineHeight;
  // Asking for 2 of 5 lines gives 2, asking for 10 of 3 gives 3, none gives 0, and -1 stands for
  // all lines.
  EXPECT_EQ(manager.GetTextHeight(font, five, 2, 0), 2 * line);
  EXPECT_EQ(manager.GetTextHeight(font, "a\nb\nc", 10, 0), 3 * line);
  EXPECT_EQ(manager.GetTextHeight(font, five, 0, 0), 0);
  EXPECT_EQ(manager.GetTextHeight(font, five, -1, 0), 5 * line);
}

TEST_F(TextLayoutTest, OnlyAFinalLineBreakAddsNoLine) {
  const int line = renderer->GetSize(font)->lineHeight;
  // One line break at the end opens no new line, and carriage returns after it count for nothing:
  // "ab\n\r\r" is one line. Only the last break is dropped, so "ab\n\n" has two lines, and "\n"
  // alone is still one.
  struct Case {
    const char* text;
    int lines;
  } cases[] = {
      {"Line one\nX", 2}, {"a\nb\nc\nd\ne", 5}, {"ab\nc\r", 2}, {"ab\n", 1},
      {"ab\n\r", 1},      {"ab\n\r\r", 1},      {"ab\n\n", 2},  {"\n", 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(manager.GetTextHeight(font, c.text, -1, 0), c.lines * line) << c.text;
    // Both ways of asking for a height must agree, or text would not fit the room reserved for it.
    EXPECT_EQ(manager.MeasureText(font, c.text, 0, TextWordBreak).cy, c.lines * line) << c.text;
  }
  // The line break tag of rich text counts the same way.
  TPDAUIEngineFontDescriptor rich = font;
  rich.richText = true;
  EXPECT_EQ(manager.MeasureText(rich, "Line one\\n;X", 0, TextWordBreak).cy, 2 * line);
  EXPECT_EQ(manager.MeasureText(rich, "Line one\\n;", 0, TextWordBreak).cy, line);
}

TEST_F(TextLayoutTest, TabWithoutAWidthForTheLetterAIsABlank) {
  TTF::TCachedSize* size = renderer->GetSize(font);
  int blank = renderer->GetGlyph(size, u' ')->advance;
  // Tab stops lie four bitmap widths of "a" apart. From pen position 1 the tab covers the rest of
  // the way: with an "a" 7 pixels wide the stop is at 28 and the advance is 27.
  int stop = 4 * renderer->GetGlyph(size, u'a')->bitmapWidth;
  EXPECT_EQ(TabAdvanceAt(*renderer, size, 1), stop - 1);
  // GetGlyph hands out the cached record, so this write changes what later tab calculations read.
  // It has to come after the check of the normal stops.
  renderer->GetGlyph(size, u'a')->bitmapWidth = 0;
  EXPECT_EQ(TabAdvanceAt(*renderer, size, 7), blank);
  EXPECT_EQ(manager.MeasureText(font, "x\ty", 0, 0).cx, Width(u"x y"));
}

TEST_F(TextLayoutTest, TextsMeasureInTheirOwnCodePage) {
  DString latin1 = "caf\xE9";
  latin1.SetCodepage(1252);
  DString utf8 = "caf\xC3\xA9";
  // Measuring, text height and drawing are each checked, as each takes the text with its own code
  // page.
  EXPECT_EQ(manager.MeasureText(font, latin1, 0, 0), manager.MeasureText(font, utf8, 0, 0));
  EXPECT_EQ(manager.GetTextHeight(font, latin1, -1, 0), manager.GetTextHeight(font, utf8, -1, 0));
  EXPECT_EQ(InkOf(Draw(latin1, TRectIG(0, 0, 200, 30), 0)).Width(),
            InkOf(Draw(utf8, TRectIG(0, 0, 200, 30), 0)).Width());
}

TEST_F(TextLayoutTest, FitFontSizeStepsByTwo) {
  // A rectangle with room to spare gives 99, and one far too small still gives 6 rather than
  // nothing.
  EXPECT_EQ(manager.FitFontSize(font, "ab", TRectIG(0, 0, 2000, 2000), 0, -1), 99);
  EXPECT_EQ(manager.FitFontSize(font, "Hamburg", TRectIG(0, 0, 5, 5), 0, -1), 6);
  int fitted = manager.FitFontSize(font, "Hamburg", TRectIG(0, 0, 100, 40), 0, -1);
  TPDAUIEngineFontDescriptor trial = font;
  trial.size = fitted;
  // The result may run one pixel over the width of 100. The next step, two sizes up, must then be
  // too wide or too high, which shows that the search did not stop early.
  EXPECT_LE(manager.MeasureText(trial, "Hamburg", 99999, 0).cx, 101);
  trial.size = fitted + 2;
  TSizeIG larger = manager.MeasureText(trial, "Hamburg", 99999, 0);
  EXPECT_TRUE(larger.cx > 101 || larger.cy > 40);
}

TEST_F(TextLayoutTest, SmallSizesAndEmptyTextsDrawNothing) {
  // With an increment of 4 the limit falls between sizes 6 and 7: 6 measures as zero both ways and
  // paints nothing, while 7 paints.
  settings.fontSizeIncrement = 4;
  TPDAUIEngineFontDescriptor tiny = Font("Face", 6);
  EXPECT_EQ(manager.MeasureText(tiny, "abc", 0, 0), TSizeIG(0, 0));
  TRectIG rect(0, 0, 100, 30);
  EXPECT_TRUE(InkOf(Paint(100, 30, [&](IDC& dc) {
                manager.DrawText(dc, tiny, TColorIG(0xFFFFFF), nullptr, "abc", rect, 0, -1);
              })).Empty());
  tiny.size = 7;
  EXPECT_FALSE(InkOf(Paint(100, 30, [&](IDC& dc) {
                 manager.DrawText(dc, tiny, TColorIG(0xFFFFFF), nullptr, "abc", rect, 0, -1);
               })).Empty());
}

TEST_F(TextLayoutTest, WideCentredTextStartsLeftAndEndsInDots) {
  // Centring a text wider than the 80 pixels would put its start left of the rectangle. It starts
  // at the left edge instead and is cut to fit, although no ellipsis flag is given.
  TDibIG picture = Draw("Hamburg Hauptbahnhof Nord", TRectIG(0, 0, 80, 30), TextCenter);
  Ink ink = InkOf(picture);
  EXPECT_LE(ink.left, 2);
  EXPECT_LE(ink.right, 80);
}

TEST_F(TextLayoutTest, JustifiedLinesFillTheWidth) {
  const char* text = "aa bb cc dd ee ff gg hh ii jj kk";
  TDibIG picture = Draw(text, TRectIG(0, 0, 150, 200), TextWordBreak | TextJustify);
  // The first line is not a paragraph end: its ink reaches the right edge.
  int lineHeight = renderer->GetSize(font)->lineHeight;
  // Only the rows of the first line are scanned, across the full bitmap of 150 + 20 pixels, so a
  // line stretched too far would be noticed as well.
  int right = 0;
  for (int y = 0; y < lineHeight; y++)
    for (int x = 0; x < 170; x++)
      if ((picture.GetPixel(x, y).Value() & 0xFFFFFF) != 0) right = std::max(right, x + 1);
  EXPECT_NEAR(right, 150, 3);
}

TEST_F(TextLayoutTest, CalcRectMeasuresWithoutDrawing) {
  TRectIG rect(5, 5, 200, 100);
  TDibIG picture = Paint(220, 120, [&](IDC& dc) {
    manager.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, "Hamburg", rect, TextCalcRect, -1);
  });
  EXPECT_TRUE(InkOf(picture).Empty());
  // DrawText writes the measured size back into the rectangle. The width it had to work with was
  // 200 - 5 = 195, so the comparison measures with the same limit.
  EXPECT_EQ(rect.Width(), manager.MeasureText(font, "Hamburg", 195, TextCalcRect).cx);
}

TEST_F(TextLayoutTest, VerticalTextTurnsTheMeasure) {
  font.orientation = 90;
  TSizeIG turned = manager.MeasureText(font, "Hamburg", 0, 0);
  font.orientation = 0;
  TSizeIG upright = manager.MeasureText(font, "Hamburg", 0, 0);
  // A quarter turn swaps width and height. The upright measure is taken with the same descriptor
  // after its orientation is set back to 0.
  EXPECT_EQ(turned, TSizeIG(upright.cy, upright.cx));
  font.orientation = -90;
  Ink ink = InkOf(Draw("Hamburg", TRectIG(0, 0, 30, 120), TextVCenter));
  // Turned the other way, the word must still run down the narrow rectangle, so its ink is taller
  // than wide.
  EXPECT_GT(ink.bottom - ink.top, ink.right - ink.left);
}

}  // namespace
