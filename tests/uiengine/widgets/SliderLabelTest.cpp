// Slider labels: the marquee's phases and offsets on the manual clock, the timer that
// only runs while the text overflows, a non-positive velocity that does not scroll, the
// icon, the scaled velocity and the compiled record.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/SliderLabel.h"

namespace widgets_test {
namespace {

// 30 characters: 180 pixels, 100 more than the label is wide.
const char kLongText[] = "abcdefghijabcdefghijabcdefghij";

class SliderLabelTest : public WidgetTest {
 protected:
  TPDAUIEngineElementSliderLabel* NewLabel(const std::string& attributes = "", const char* text = kLongText) {
    auto* label = LoadXml<TPDAUIEngineElementSliderLabel>("<sliderlabel " + attributes + "/>");
    label->label = text;
    label->SetBounds(0, 0, 80, 20);
    return label;
  }
  // The offset of the text in the next paint.
  int PaintOffset(TPDAUIEngineElementSliderLabel* label) {
    Canvas canvas(80, 20);
    PaintAt(label, canvas.dc);
    return label->image != nullptr ? 21 - LastText().rect.left : -LastText().rect.left;
  }
};

TEST_F(SliderLabelTest, WaitsScrollsWaitsAndScrollsBackOnThePaintClock) {
  clock->Advance(100);
  auto* label = NewLabel();
  EXPECT_EQ(PaintOffset(label), 0);
  EXPECT_TRUE(label->timerRunning);
  struct Step {
    uint32_t advance;
    int offset;
    int phase;
  } steps[] = {
      {1000, 0, SliderWaitingAtStart},  // the pause lasts half a pass
      {1, 0, SliderScrollingToEnd},    {1000, 50, SliderScrollingToEnd}, {1000, 100, SliderScrollingToEnd},
      {1, 100, SliderWaitingAtEnd},    {1000, 100, SliderWaitingAtEnd},  {1, 100, SliderScrollingBack},
      {500, 75, SliderScrollingBack},  {1501, 0, SliderWaitingAtStart},  {1001, 0, SliderScrollingToEnd},
      {400, 20, SliderScrollingToEnd},
  };
  for (const Step& s : steps) {
    clock->Advance(s.advance);
    EXPECT_EQ(PaintOffset(label), s.offset) << "at tick " << engine.GetTickCount();
    EXPECT_EQ(label->phase, s.phase) << "at tick " << engine.GetTickCount();
  }
  EXPECT_EQ(LastText().flags, 0x24);
  EXPECT_EQ(LastText().maxLines, -1);
}

// Scrolled to its end, the text is drawn in a rectangle as wide as the text whose right
// edge is the label's, so its last characters are shown, not cut at the moved edge.
TEST_F(SliderLabelTest, TheEndOfTheTextComesIntoView) {
  clock->Advance(100);
  auto* label = NewLabel();
  PaintOffset(label);
  clock->Advance(1001);
  PaintOffset(label);
  clock->Advance(2001);
  EXPECT_EQ(PaintOffset(label), 100);
  EXPECT_EQ(LastText().rect.right, 80);
  EXPECT_EQ(LastText().rect.Width(), 180);
}

TEST_F(SliderLabelTest, TimerOnlyRepaintsAndRunsWhileTheTextOverflows) {
  auto* fitting = NewLabel("", "short");
  EXPECT_EQ(PaintOffset(fitting), 0);
  EXPECT_FALSE(fitting->timerRunning);

  auto* label = NewLabel();
  PaintOffset(label);
  ASSERT_TRUE(label->timerRunning);
  int before = engine.elementInvalidations;
  engine.Tick(60);
  EXPECT_GT(engine.elementInvalidations, before);
  EXPECT_EQ(label->phase, SliderWaitingAtStart);  // firings do not move the marquee

  label->label = "short";
  PaintOffset(label);
  EXPECT_FALSE(label->timerRunning);

  label->label = kLongText;
  PaintOffset(label);
  ASSERT_TRUE(label->timerRunning);
  label->visible = false;
  engine.Tick(60);
  EXPECT_FALSE(label->timerRunning);
}

TEST_F(SliderLabelTest, NonPositiveVelocityDoesNotScroll) {
  for (const char* velocity : {"0", "-5"}) {
    auto* label = NewLabel(std::string("sliderVelocity=\"") + velocity + "\"");
    for (uint32_t advance : {0u, 1500u, 3000u}) {
      clock->Advance(advance);
      EXPECT_EQ(PaintOffset(label), 0) << velocity;
    }
    EXPECT_FALSE(label->timerRunning) << velocity;
  }
}

TEST_F(SliderLabelTest, IconTakesTheLeftSquareWhateverShowImageSays) {
  auto icon = SolidImage(4, 4, TColoresIG::F_Green);
  auto* label = NewLabel("showImage=\"false\"");
  label->image = icon.get();
  Canvas canvas(80, 20);
  PaintAt(label, canvas.dc);
  EXPECT_EQ(canvas.At(10, 10), TColoresIG::F_Green);
  EXPECT_EQ(LastText().rect.left, 21);
  // The text rectangle is 59 wide: 121 pixels to scroll.
  clock->Advance(1001);
  PaintOffset(label);
  clock->Advance(1000);
  EXPECT_EQ(PaintOffset(label), 60);
}

TEST_F(SliderLabelTest, DrawsInTheNormalColourAlsoWhenFocused) {
  auto* label = NewLabel("foreground=\"#000001\" foregroundFocus=\"#000002\" wordEllipsis=\"true\"");
  page.focus = label;
  PaintOffset(label);
  EXPECT_EQ(LastText().color, label->foreground[StateNormal]);
  EXPECT_EQ(LastText().flags, 0x40024);
  page.focus = nullptr;
}

TEST_F(SliderLabelTest, VelocityIsScaledAndKeptInTheCompiledRecord) {
  engine.skin.scale = 2.0f;
  EXPECT_EQ(NewLabel()->sliderVelocity, 4000);
  EXPECT_EQ(NewLabel("sliderVelocity=\"300\"")->sliderVelocity, 600);
  engine.skin.scale = 1.0f;
  auto* label = NewLabel("sliderVelocity=\"1234\" wordReverse=\"true\" label=\"x\"");
  auto* copy = RoundTrip<TPDAUIEngineElementSliderLabel>(label);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sliderVelocity, 1234);
  EXPECT_TRUE(copy->wordReverse);
  EXPECT_EQ(copy->timerInterval, 50);
}

}  // namespace
}  // namespace widgets_test
