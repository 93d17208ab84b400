// Auto-fit labels: the fitted size bounded by the limits, refitting only on new text or
// bounds, line count and flags, the two-halves split (never inside a UTF-8 character),
// scaled defaults and the compiled record.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/AutoFitLabel.h"

namespace widgets_test {
namespace {

// Each test builds a 100 x 40 label, paints it, and then reads what the engine was asked to fit
// and draw. The text is assigned after loading, so line breaks and multi-byte characters reach the
// label without passing through the XML parser. Painting goes to a throwaway canvas, so a test
// that checks pixels makes its own.
class AutoFitLabelTest : public WidgetTest {
 protected:
  TPDAUIEngineElementAutoFitLabel* NewLabel(const std::string& attributes, const char* text = "12.5") {
    auto* label = LoadXml<TPDAUIEngineElementAutoFitLabel>("<autofitlabel " + attributes + "/>");
    label->label = text;
    label->SetBounds(0, 0, 100, 40);
    return label;
  }
  void Paint(TPDAUIEngineElement* element) {
    Canvas canvas(100, 40);
    element->Paint(canvas.dc, 0, 0);
  }
};

// Without attributes the limits are 10 and 999. The last case shows the order of the two bounds: a
// fit of 25 is raised to the minimum 30 and then cut to the maximum 20. Applied the other way
// round, it would end at 30.
TEST_F(AutoFitLabelTest, FittedSizeIsBoundedWithTheMaximumWinning) {
  struct Case {
    std::string attributes;
    int fit;
    int size;
  } cases[] = {
      {"", 5, 10},
      {"", 50, 50},
      {"", 2000, 999},
      {"minimumFontSize=\"30\" maximumFontSize=\"40\"", 12, 30},
      {"minimumFontSize=\"30\" maximumFontSize=\"40\"", 45, 40},
      {"minimumFontSize=\"30\" maximumFontSize=\"20\"", 25, 20},
  };
  for (const Case& c : cases) {
    // The result has to be set before painting, since Paint is what asks for the fit. A new label
    // is built each time because one with unchanged text and bounds would keep its old size.
    engine.fitResult = c.fit;
    auto* label = NewLabel(c.attributes);
    Paint(label);
    EXPECT_EQ(label->font.size, c.size) << c.attributes << " fit " << c.fit;
    EXPECT_EQ(LastText().fontSize, c.size);
    EXPECT_STREQ(label->fittedText.c_str(), "12.5");
  }
}

TEST_F(AutoFitLabelTest, FitsAgainOnlyForNewTextOrNewBounds) {
  auto* label = NewLabel("");
  Paint(label);
  Paint(label);
  EXPECT_EQ(engine.fitted.size(), 1u);
  // Assigning the field gives the label no notice; the change is picked up by the next Paint.
  label->label = "13.0";
  Paint(label);
  EXPECT_EQ(engine.fitted.size(), 2u);
  label->SetBounds(0, 0, 90, 40);
  // New bounds empty fittedText at once, so the next Paint fits again although the text is still
  // "13.0".
  EXPECT_EQ(label->fittedText.Length(), 0);
  Paint(label);
  EXPECT_EQ(engine.fitted.size(), 3u);
}

TEST_F(AutoFitLabelTest, PlaceholderOrEmptyTextShowsOnlyTheDecoration) {
  for (const char* text : {"--", ""}) {
    auto* label = NewLabel("background=\"#FF0000\"", text);
    Canvas canvas(100, 40);
    label->Paint(canvas.dc, 0, 0);
    EXPECT_TRUE(engine.fitted.empty());
    EXPECT_TRUE(engine.drawn.empty());
    // The centre pixel, where text would be, shows the plain background.
    EXPECT_EQ(canvas.At(50, 20), TColoresIG::F_Red);
  }
}

// One line feed makes two lines, unless maxLines="1" holds the count at 1 and brings back the
// flags of a single line. Automatic calculation passes -1 in place of a count.
TEST_F(AutoFitLabelTest, LineCountAndFlagsFollowTheTextPackAndLineLimit) {
  struct Case {
    std::string attributes;
    const char* text;
    int lines;
    int flags;
  } cases[] = {
      {"", "12.5", 1, 0x25},
      {"align=\"Start\" pack=\"Start\"", "12.5", 1, 0x20},
      {"align=\"End\" pack=\"End\"", "12.5", 1, 0x2A},
      {"align=\"Stretch\" pack=\"Stretch\"", "12.5", 1, 0x20},
      {"align=\"End\"", "12\r\n5", 2, 0x11},
      {"maxLines=\"1\"", "12\r\n5", 1, 0x25},
      {"autoCalculateMaxLines=\"true\"", "12 5", -1, 0x15},
  };
  for (const Case& c : cases) {
    engine.drawn.clear();
    auto* label = NewLabel(c.attributes, c.text);
    Paint(label);
    ASSERT_EQ(engine.drawn.size(), 1u) << c.attributes;
    EXPECT_EQ(LastText().maxLines, c.lines) << c.attributes;
    EXPECT_EQ(LastText().flags, c.flags) << c.attributes;
    // Fitting and drawing must use the same flags, or the size would be measured for a layout
    // other than the one drawn.
    EXPECT_EQ(engine.fitFlags, c.flags) << c.attributes;
  }
}

// The offset is (40 - 10) / 2 = 15. It is added to both top and bottom, so the rectangle keeps its
// height of 40 and ends at 55, below the box.
TEST_F(AutoFitLabelTest, TwoCentredLinesAreMovedDownToTheMiddle) {
  auto* label = NewLabel("", "12\r5");
  Paint(label);
  // "12\r5" holds no line feed: one line of 10 pixels in a 40-pixel box.
  EXPECT_EQ(LastText().rect, TRectIG(0, 15, 100, 55));
}

// The first paint writes the split back into the label itself. The second turns the line feed into
// a space, and from then on neither the text nor the count of fits changes.
TEST_F(AutoFitLabelTest, SingleWordIsSplitInHalvesOnceAndThenStaysStable) {
  auto* label = NewLabel("autoCalculateMaxLines=\"true\"", "ABCDEF");
  Paint(label);
  EXPECT_EQ(engine.fitted.back(), "ABC\nDEF");
  EXPECT_STREQ(label->label.c_str(), "ABC\nDEF");
  EXPECT_EQ(LastText().text, "ABC\nDEF");
  Paint(label);
  EXPECT_STREQ(label->label.c_str(), "ABC DEF");
  EXPECT_EQ(engine.fitted.size(), 2u);
  Paint(label);
  EXPECT_EQ(engine.fitted.size(), 2u);
  EXPECT_STREQ(label->label.c_str(), "ABC DEF");
}

// The middle is counted in bytes and moved forward to the next character start. Three two-byte
// characters take 6 bytes, so the middle, 3, falls inside the second one and the split goes to 4.
// The first text is written as two literals because "b" would otherwise be read as part of the hex
// escape.
TEST_F(AutoFitLabelTest, SplitNeverFallsInsideAUtf8Character) {
  struct Case {
    const char* text;
    const char* split;
  } cases[] = {
      {"a\xC3\xB1"
       "b",
       "a\xC3\xB1\nb"},
      {"\xC3\xB1\xC3\xB1\xC3\xB1", "\xC3\xB1\xC3\xB1\n\xC3\xB1"},
      {"\xE2\x82\xAC\xE2\x82\xAC", "\xE2\x82\xAC\n\xE2\x82\xAC"},
      {"abcd", "ab\ncd"},
  };
  for (const Case& c : cases) {
    auto* label = NewLabel("autoCalculateMaxLines=\"true\"", c.text);
    Paint(label);
    EXPECT_EQ(engine.fitted.back(), c.split);
    EXPECT_STREQ(label->label.c_str(), c.split);
  }
}

// Font limits are scaled on loading, whether given (7 becomes 14) or default (10 and 999 become 20
// and 1998). The line limit is a count and stays 3.
TEST_F(AutoFitLabelTest, ScaledLimitsAndCompiledRecord) {
  engine.skin.scale = 2.0f;
  auto* scaled = LoadXml<TPDAUIEngineElementAutoFitLabel>("<autofitlabel maxLines=\"3\"/>");
  EXPECT_EQ(scaled->minimumFontSize, 20);
  EXPECT_EQ(scaled->maximumFontSize, 1998);
  EXPECT_EQ(scaled->maxLines, 3);
  auto* given = LoadXml<TPDAUIEngineElementAutoFitLabel>("<autofitlabel minimumFontSize=\"7\"/>");
  EXPECT_EQ(given->minimumFontSize, 14);
  // Back at scale 1, the limits in the record can be compared with the attribute values as
  // written.
  engine.skin.scale = 1.0f;

  auto* label =
      NewLabel("minimumFontSize=\"11\" maximumFontSize=\"44\" maxLines=\"2\" autoCalculateMaxLines=\"true\"");
  auto* copy = RoundTrip<TPDAUIEngineElementAutoFitLabel>(label);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->minimumFontSize, 11);
  EXPECT_EQ(copy->maximumFontSize, 44);
  EXPECT_EQ(copy->maxLines, 2);
  EXPECT_TRUE(copy->autoCalculateMaxLines);
}

}  // namespace
}  // namespace widgets_test
