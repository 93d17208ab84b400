// Slider boxes: where both children are painted during a slide for every kind and
// direction, stepped on the manual clock, the slide's end, changes without velocity,
// ShowNext / ShowPrevious / ShowChildById, indexes out of range (never a child outside
// the list), hit testing of the shown card, hours-long runs and the compiled record.
#include <gtest/gtest.h>

#include "ElementsFixture.h"
#include "platform/engine/IDC.h"
#include "uiengine/elements/SliderBox.h"

namespace elements_test {
namespace {

struct Painted {
  std::string id;
  int x, y;
  bool operator==(const Painted& o) const { return id == o.id && x == o.x && y == o.y; }
};

void PrintTo(const Painted& p, std::ostream* os) {
  *os << p.id << "@(" << p.x << ", " << p.y << ")";
}

// A child that records where it is painted.
class Probe : public TPDAUIEngineElement {
 public:
  Probe(const char* name, std::vector<Painted>& log) : log_(log) {
    id = name;
    minimumHeight = maximumHeight = 50;
  }
  void Paint(IDC&, int x, int y) override { log_.push_back({id.c_str(), x + left, y + top}); }

 private:
  std::vector<Painted>& log_;
};

class SliderBoxTest : public ElementsTest {
 protected:
  SliderBoxTest() {
    engine.pages.Inserta(&page);
    painter.BeginPaintDib(TRectIG(0, 0, 400, 400), nullptr, -1, -1);
    // A timer started at engine tick 0 counts as never started.
    clock->Advance(1000);
  }
  ~SliderBoxTest() override { engine.pages.Vacia(false); }

  // A 200 x 200 box at (10, 20) holding the children a, b and c.
  TPDAUIEngineElementSliderBox* NewSlider(const std::string& attributes = "") {
    auto* slider = LoadXml<TPDAUIEngineElementSliderBox>("<sliderbox " + attributes + "/>");
    for (const char* name : {"a", "b", "c"}) slider->AddChild(new Probe(name, painted), nullptr, nullptr);
    slider->SetBounds(10, 20, 200, 200);
    return slider;
  }
  // One paint at the engine's current tick; answers what was painted where.
  std::vector<Painted> PaintNow(TPDAUIEngineElementSliderBox* slider) {
    painted.clear();
    engine.lastPaintTick = engine.GetTickCount();
    slider->Paint(painter, 0, 0);
    return painted;
  }
  void Wait(uint32_t ms) { clock->Advance(ms); }

  std::vector<Painted> painted;
  IDCdir painter;
};

TEST_F(SliderBoxTest, HorizontalSlideMovesBothChildrenByTheElapsedTime) {
  TPDAUIEngineElementSliderBox* slider = NewSlider();
  EXPECT_EQ(slider->previousIndex, 0);
  EXPECT_EQ(slider->sliderVelocity, 500);
  EXPECT_EQ(slider->layout, LayoutCardHorizontal);
  // Before the first change the first child slides onto itself and stays in place.
  EXPECT_EQ(PaintNow(slider), (std::vector<Painted>{{"a", 10, 20}, {"a", 210, 20}}));

  slider->SetCurrentIndex(1);
  EXPECT_TRUE(slider->timerRunning);
  EXPECT_EQ(slider->previousIndex, 0);
  struct Step {
    uint32_t wait;
    std::vector<Painted> expected;
  } steps[] = {
      {0, {{"a", 10, 20}, {"b", 210, 20}}},
      {200, {{"a", -90, 20}, {"b", 110, 20}}},
      {100, {{"a", -140, 20}, {"b", 60, 20}}},
      {100, {{"a", -190, 20}, {"b", 10, 20}}},  // 400 ms: the slide is over
      {10, {{"b", 10, 20}}},
  };
  for (const Step& s : steps) {
    Wait(s.wait);
    EXPECT_EQ(PaintNow(slider), s.expected) << s.wait;
  }
  EXPECT_EQ(slider->previousIndex, -1);
  EXPECT_FALSE(slider->timerRunning);
}

TEST_F(SliderBoxTest, EveryKindAndDirectionSlidesItsOwnWay) {
  struct Case {
    const char* kind;
    bool backwards;
    int oldDx, oldDy, newDx, newDy;
  } cases[] = {
      {"Horizontal", false, -100, 0, 100, 0},
      {"Horizontal", true, 100, 0, -100, 0},
      {"HorizontalInverted", false, 100, 0, -100, 0},
      {"HorizontalInverted", true, -100, 0, 100, 0},
      {"Vertical", false, 0, -100, 0, 100},
      {"Vertical", true, 0, 100, 0, -100},
      {"VerticalInverted", false, 0, 100, 0, -100},
      {"VerticalInverted", true, 0, -100, 0, 100},
      {"Fade", false, 0, 100, 0, -100},
      {"Fade", true, 0, -100, 0, 100},
  };
  for (const Case& c : cases) {
    TPDAUIEngineElementSliderBox* slider = NewSlider(std::string("sliderKind=\"") + c.kind + "\"");
    slider->StopSlide();
    if (c.backwards)
      slider->ShowPrevious();  // from a to c
    else
      slider->ShowNext();  // from a to b
    EXPECT_EQ(slider->slideBackwards, c.backwards);
    Wait(200);
    std::vector<Painted> at = PaintNow(slider);
    ASSERT_EQ(at.size(), 2u) << c.kind;
    EXPECT_EQ(at[0], (Painted{"a", 10 + c.oldDx, 20 + c.oldDy})) << c.kind << c.backwards;
    EXPECT_EQ(at[1], (Painted{c.backwards ? "c" : "b", 10 + c.newDx, 20 + c.newDy})) << c.kind << c.backwards;
    page.RemoveChild(slider);
  }
  TPDAUIEngineElementSliderBox* none = NewSlider("sliderKind=\"None\"");
  EXPECT_EQ(none->layout, LayoutCardVertical);
  none->StopSlide();
  none->ShowNext();
  EXPECT_FALSE(none->timerRunning);
  EXPECT_TRUE(PaintNow(none).empty()) << "the pass that finds no kind ends the slide";
  EXPECT_EQ(PaintNow(none), (std::vector<Painted>{{"b", 10, 20}}));
}

TEST_F(SliderBoxTest, StepsSkipHiddenAndEmptyChildrenAndGoRoundOnce) {
  TPDAUIEngineElementSliderBox* slider = NewSlider();
  slider->StopSlide();
  slider->children[1]->visible = false;
  slider->ShowNext();
  EXPECT_EQ(slider->layoutCardIndex, 2);
  EXPECT_FALSE(slider->slideBackwards);
  slider->StopSlide();
  slider->ShowNext();
  EXPECT_EQ(slider->layoutCardIndex, 0);
  EXPECT_TRUE(slider->slideBackwards) << "two visible children: the way back to the first comes backwards";
  slider->StopSlide();
  slider->ShowPrevious();
  EXPECT_EQ(slider->layoutCardIndex, 2);

  slider->StopSlide();
  slider->children[0]->visible = false;
  slider->ShowNext();
  slider->ShowPrevious();
  EXPECT_EQ(slider->layoutCardIndex, 2);
  EXPECT_FALSE(slider->timerRunning) << "no other child to show: nothing starts";

  slider->children[0]->id = "c";
  slider->ShowChildById("c");
  EXPECT_EQ(slider->layoutCardIndex, 2) << "the last child with the id wins";
  slider->ShowChildById("b");
  EXPECT_EQ(slider->layoutCardIndex, 1);
  EXPECT_FALSE(slider->slideBackwards);
}

TEST_F(SliderBoxTest, WithoutVelocityTheChangeShowsAtOnce) {
  TPDAUIEngineElementSliderBox* slider = NewSlider("sliderVelocity=\"0\" layout=\"Vertical\"");
  EXPECT_EQ(slider->layout, LayoutCardHorizontal) << "the kind decides the layout";
  slider->SetCurrentIndex(2);
  EXPECT_FALSE(slider->timerRunning);
  EXPECT_EQ(PaintNow(slider), (std::vector<Painted>{{"c", 10, 20}}));
  EXPECT_EQ(slider->previousIndex, -1);

  engine.skin.scale = 2.0f;
  EXPECT_EQ(LoadXml<TPDAUIEngineElementSliderBox>("<sliderbox/>")->sliderVelocity, 1000);
  EXPECT_EQ(LoadXml<TPDAUIEngineElementSliderBox>("<sliderbox sliderKind=\"Vertical\"/>")->layout,
            LayoutCardVertical);
  engine.skin.scale = 1.0f;
}

TEST_F(SliderBoxTest, IndexesOutOfRangeNameNoChild) {
  for (const char* velocity : {"500", "0"}) {
    TPDAUIEngineElementSliderBox* slider = NewSlider(std::string("sliderVelocity=\"") + velocity + "\"");
    slider->SetCurrentIndex(-2);
    Wait(100);
    EXPECT_TRUE(PaintNow(slider).empty()) << velocity;
    EXPECT_FALSE(slider->timerRunning) << velocity;
    EXPECT_EQ(slider->previousIndex, -1);
    EXPECT_TRUE(PaintNow(slider).empty());
    EXPECT_EQ(slider->HitTest(50, 50), nullptr);

    // Too large: the card layout brings it back to the last child.
    slider->SetCurrentIndex(99);
    EXPECT_EQ(slider->layoutCardIndex, 2) << velocity;
    Wait(1000);
    PaintNow(slider);
    EXPECT_EQ(PaintNow(slider), (std::vector<Painted>{{"c", 10, 20}})) << velocity;

    // Children removed during a slide.
    slider->SetCurrentIndex(0);
    slider->RemoveChild(slider->children[2]);
    slider->RemoveChild(slider->children[1]);
    slider->previousIndex = 2;
    PaintNow(slider);
    EXPECT_EQ(slider->previousIndex, -1) << velocity;
    page.RemoveChild(slider);
  }
}

TEST_F(SliderBoxTest, OnlyTheShownCardIsHit) {
  TPDAUIEngineElementSliderBox* slider = NewSlider("align=\"Start\"");
  slider->StopSlide();
  EXPECT_EQ(slider->HitTest(20, 30), slider->children[0]);
  EXPECT_EQ(slider->HitTest(20, 100), nullptr) << "below the card, inside the box";
  EXPECT_EQ(slider->HitTest(5, 30), nullptr);
  slider->children[0]->visible = false;
  EXPECT_EQ(slider->HitTest(20, 30), nullptr);
}

TEST_F(SliderBoxTest, TimerRepaintsUntilTheSlideEndsAndHoursLaterNothingOverflows) {
  TPDAUIEngineElementSliderBox* slider = NewSlider();
  slider->StopSlide();
  slider->SetCurrentIndex(1);
  int ticks = 0;
  while (slider->timerRunning && ticks < 100) {
    int before = engine.elementInvalidations;
    engine.Tick(60);
    EXPECT_GT(engine.elementInvalidations, before);
    PaintNow(slider);
    ticks++;
  }
  EXPECT_EQ(ticks, 7);  // 210 ms of 60 ms ticks reach 200 pixels at 500 per second

  // A change during a slide keeps the slide's start.
  slider->SetCurrentIndex(2);
  Wait(300);
  slider->SetCurrentIndex(0);
  Wait(100);
  engine.lastPaintTick = engine.GetTickCount();
  EXPECT_EQ(slider->RemainingOffset(), 0);

  // A slide left unpainted for hours, at a high velocity, ends at its next paint.
  slider->StopSlide();
  slider->sliderVelocity = 2000000000;
  slider->SetCurrentIndex(1);
  Wait(5 * 3600 * 1000);
  EXPECT_EQ(PaintNow(slider), (std::vector<Painted>{{"a", -190, 20}, {"b", 10, 20}}));
  EXPECT_FALSE(slider->timerRunning);

  // A paint tick older than the slide's start counts as no time at all.
  slider->SetCurrentIndex(2);
  engine.lastPaintTick = engine.GetTickCount() - 10;
  EXPECT_EQ(slider->RemainingOffset(), 200);

  // Hidden, the box stops at its next tick.
  slider->visible = false;
  engine.Tick(60);
  EXPECT_FALSE(slider->timerRunning);
  EXPECT_EQ(slider->previousIndex, -1);
}

TEST_F(SliderBoxTest, KeepsKindAndVelocityInTheCompiledRecord) {
  auto* slider = LoadXml<TPDAUIEngineElementSliderBox>(
      "<sliderbox sliderKind=\"VerticalInverted\" sliderVelocity=\"321\"/>");
  auto* copy = dynamic_cast<TPDAUIEngineElementSliderBox*>(RoundTrip(slider));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->sliderKind, SliderKindVerticalInverted);
  EXPECT_EQ(copy->sliderVelocity, 321);
  EXPECT_EQ(copy->layout, LayoutCardVertical);
}

}  // namespace
}  // namespace elements_test
