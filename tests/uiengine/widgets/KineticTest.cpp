// The kinetic scroll mode on the manual clock: dragging the content, taps, the three
// kinds of fling and their linear motion, stopping a motion, the content limits, content
// that shrinks under a running motion, the held large buttons, the edge shadows, and a
// drag through the engine that starts on a row with a command.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ScrollBarFixture.h"
#include "platform/engine/IDC.h"
#include "uiengine/elements/ElementsFixture.h"
#include "uiengine/widgets/VScrollBar.h"

namespace elements_test {
namespace {

// A scrolling box built in code (kinetic), 100 x 100 at the page's origin, with ten rows
// of 50: 500 pixels of content, so the position runs from 0 to 400.
class Kinetic : public ElementsTest {
 protected:
  Kinetic() { Build(10); }

  void Build(int rows) {
    list = NewBox(LayoutVerticalScroll);
    for (int i = 0; i < rows; i++) Leaf(list, 10, 50);
    list->SetBounds(0, 0, 100, 100);
    bar = list->scrollBar;
  }

  // Input as the engine routes it: x from the bar's left (content presses are left of
  // it), y from the box's top.
  void Down(int y, int x = -40) { bar->OnMouseDown(x, y, 0, 0, 0); }
  void Move(int y) {
    bool handled = false;
    bar->OnMouseMove(-40, y, 0, &handled, 0, 0);
    EXPECT_TRUE(handled);
  }
  void Up(int y, int x = -40) {
    bool handled = false;
    bar->OnMouseUp(x, y, 0, &handled);
  }
  void Wait(uint32_t ms) { clock->Advance(ms); }
  // One frame: time passes and the box paints, which advances the motion.
  void Frame(uint32_t ms = 10) {
    Wait(ms);
    list->Paint(dc, 0, 0);
  }
  // Frames until the motion ends (or a limit is hit); answers how many ran.
  int RunMotion(int limit = 500) {
    int frames = 0;
    while (page.IsAnimating() && frames < limit) {
      Frame();
      frames++;
    }
    return frames;
  }
  // A quick long swipe up the screen: the content runs on to its end.
  void SwipeToEnd() {
    Down(200);
    Wait(20);
    Move(180);
    Wait(20);
    Move(20);
    Wait(10);
    Up(20);
  }

  IDCdir dc;
  TPDAUIEngineElementBox* list = nullptr;
  TPDAUIEngineElementVScrollBar* bar = nullptr;
};

TEST_F(Kinetic, ContentFollowsTheFingerPastTheTapTolerance) {
  ASSERT_EQ(bar->effectiveMode, ScrollModeIscroll);
  ASSERT_EQ(bar->contentSize - bar->pageSize, 400);
  Down(80);
  Move(70);
  EXPECT_FALSE(bar->dragging);
  Move(60);
  EXPECT_TRUE(bar->dragging) << "more than 15 pixels from the press";
  EXPECT_EQ(bar->position, 0) << "the drag starts where the finger is now";
  Move(30);
  EXPECT_EQ(bar->position, 30);
  Move(50);
  EXPECT_EQ(bar->position, 10);
  Move(200);
  EXPECT_EQ(bar->position, 0) << "not above the start";
  Wait(600);
  Up(200);
  EXPECT_FALSE(page.IsAnimating()) << "released more than 500 ms after the press";
  EXPECT_FALSE(bar->pressed);
}

// Two kinetic boxes share their page's animating flag: painting the idle one while the
// other glides neither moves it nor ends the other's motion.
TEST_F(Kinetic, AnIdleBarOnThePageLeavesAnotherBarsMotionAlone) {
  TPDAUIEngineElementBox* other = NewBox(LayoutVerticalScroll);
  for (int i = 0; i < 10; i++) Leaf(other, 10, 50);
  other->SetBounds(0, 120, 100, 100);
  other->scrollBar->position = 40;
  SwipeToEnd();
  ASSERT_TRUE(page.IsAnimating());
  int frames = 0;
  while (page.IsAnimating() && frames++ < 500) {
    Frame();
    other->Paint(dc, 0, 0);
  }
  EXPECT_EQ(bar->position, 400) << "the swipe ran to the end";
  EXPECT_EQ(other->scrollBar->position, 40) << "the idle box stayed where it was";
}

TEST_F(Kinetic, FifteenPixelsIsStillATap) {
  Down(80);
  Wait(50);
  Move(95);
  Wait(50);
  Up(95);
  EXPECT_FALSE(bar->dragging);
  EXPECT_FALSE(page.IsAnimating());
  EXPECT_EQ(bar->flingKind, FlingNone);
  EXPECT_EQ(bar->position, 0);
}

TEST_F(Kinetic, SwipesStartTheirKindOfMotion) {
  struct Step {
    uint32_t wait;
    int y;
  };
  const struct {
    const char* name;
    int pressY;
    std::vector<Step> moves;
    Step release;
    int releaseX;
    int kind;  // FlingNone: no motion
    int target;
  } cases[] = {
      {"long and quick: to the end", 200, {{20, 180}, {20, 20}}, {10, 20}, -40, FlingToEnd, 400},
      {"short and quick: most of a page", 100, {{100, 84}, {200, 70}}, {100, 60}, -40, FlingShort, 40},
      {"slow: one page", 100, {{200, 80}}, {250, 80}, -40, FlingStep, 100},
      {"a pause before the release: one page", 100, {{50, 20}}, {300, 20}, -40, FlingStep, 100},
      {"released after 500 ms: nothing", 100, {{50, 20}}, {460, 20}, -40, FlingNone, 0},
      {"released on the strip: nothing", 200, {{20, 180}, {20, 20}}, {10, 20}, 5, FlingNone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    bar->position = 0;
    bar->flingKind = FlingNone;
    page.SetAnimating(false);
    Down(c.pressY);
    for (const Step& s : c.moves) {
      Wait(s.wait);
      Move(s.y);
    }
    Wait(c.release.wait);
    Up(c.release.y, c.releaseX);
    EXPECT_EQ(page.IsAnimating(), c.kind != FlingNone);
    EXPECT_EQ(bar->flingKind, c.kind);
    if (c.kind == FlingNone) continue;
    EXPECT_EQ(bar->flingTarget, c.target);
    RunMotion();
    EXPECT_FALSE(page.IsAnimating());
    EXPECT_EQ(bar->position, c.target);
  }
}

TEST_F(Kinetic, MotionIsLinearAndStopsAtItsTarget) {
  SwipeToEnd();
  EXPECT_EQ(bar->position, 160);
  EXPECT_GE(bar->velocity, 10000.0f);
  std::vector<int> steps;
  for (int previous = bar->position; page.IsAnimating(); previous = bar->position) {
    Frame();
    steps.push_back(bar->position - previous);
  }
  ASSERT_GE(steps.size(), 3u);
  for (size_t i = 0; i + 1 < steps.size(); i++) EXPECT_EQ(steps[i], steps[0]) << "no easing";
  EXPECT_LE(steps.back(), steps[0]);
  EXPECT_EQ(bar->position, 400);
  Frame();
  EXPECT_EQ(bar->position, 400);
}

TEST_F(Kinetic, ShortFlingGlidesAtLeastFourThousandPixelsPerTenSeconds) {
  Down(100);
  Wait(100);
  Move(84);
  Wait(200);
  Move(70);
  Wait(100);
  Up(60);
  ASSERT_EQ(bar->flingKind, FlingShort);
  EXPECT_FLOAT_EQ(bar->velocity, 4000.0f);
  EXPECT_EQ(bar->position, 14);
  Frame();
  EXPECT_EQ(bar->position, 18) << "4000 px per 10 s is 4 px per 10 ms";
  EXPECT_EQ(RunMotion(), 6);
  EXPECT_EQ(bar->position, 40);
}

TEST_F(Kinetic, StepCreepsFivePixelsPerFrame) {
  Down(100);
  Wait(200);
  Move(80);
  Wait(250);
  Up(80);
  ASSERT_EQ(bar->flingKind, FlingStep);
  Frame(30);
  EXPECT_EQ(bar->position, 5);
  Frame(30);
  EXPECT_EQ(bar->position, 10);
}

TEST_F(Kinetic, UpwardFlingRunsToTheStart) {
  bar->position = 400;
  Down(20);
  Wait(20);
  Move(40);
  Wait(20);
  Move(200);
  EXPECT_EQ(bar->position, 240);
  Wait(10);
  Up(200);
  EXPECT_EQ(bar->flingKind, FlingToEnd);
  EXPECT_EQ(bar->flingTarget, 0);
  EXPECT_LT(bar->velocity, -10000.0f + 1);
  RunMotion();
  EXPECT_EQ(bar->position, 0);
}

TEST_F(Kinetic, TapDuringAMotionStopsItAndItsReleaseDoesNothing) {
  SwipeToEnd();
  Frame();
  int stoppedAt = bar->position;
  Wait(30);
  Down(50);
  EXPECT_FALSE(page.IsAnimating());
  EXPECT_TRUE(bar->pressStoppedMotion);
  Wait(30);
  Move(10);
  EXPECT_EQ(bar->position, stoppedAt) << "the stopping press does not drag";
  Up(10);
  EXPECT_FALSE(page.IsAnimating());
  for (int i = 0; i < 5; i++) Frame();
  EXPECT_EQ(bar->position, stoppedAt);
}

TEST_F(Kinetic, ContentThatShrinksUnderAMotionEndsIt) {
  SwipeToEnd();
  Frame();
  ASSERT_TRUE(page.IsAnimating());
  // The owner's content shrinks: the target now lies beyond the end.
  bar->contentSize = 250;
  int frames = RunMotion();
  EXPECT_LT(frames, 500) << "the page would otherwise animate for ever";
  EXPECT_FALSE(page.IsAnimating());
  EXPECT_EQ(bar->position, 150);
  EXPECT_EQ(bar->velocity, 0.0f);
  int invalidations = engine.elementInvalidations;
  Frame();
  EXPECT_EQ(bar->position, 150);
  EXPECT_EQ(engine.elementInvalidations, invalidations) << "nothing asks for another paint";
}

TEST_F(Kinetic, RelayoutWithFewerRowsUnderAMotionEndsIt) {
  const struct {
    int rowsLeft;
    bool scrolls;
  } cases[] = {{5, true}, {2, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.rowsLeft);
    bar->position = 0;
    SwipeToEnd();
    Frame();
    ASSERT_TRUE(page.IsAnimating());
    while (list->children.count > c.rowsLeft) list->RemoveChild(list->children[0]);
    list->Relayout();
    EXPECT_EQ(bar->visible, c.scrolls);
    RunMotion();
    EXPECT_FALSE(page.IsAnimating());
    EXPECT_LE(bar->position, c.scrolls ? 150 : 0);
    while (list->children.count < 10) Leaf(list, 10, 50);
    list->Relayout();
  }
}

class KineticButtons : public Kinetic {
 protected:
  KineticButtons() : images(engine.skin) {
    page.RemoveChild(list);
    Build(10);
  }
  SkinImages images;
};

TEST_F(KineticButtons, HeldLargeButtonSpeedsUpWithTheHoldTime) {
  ASSERT_NE(bar->downLargeImage, nullptr);
  ASSERT_EQ(bar->width, 6) << "the strip is as wide as its track image";
  Wait(60000);  // the engine has been running a while: the hold is timed from the press
  // The 30-pixel buttons reach over the content, left of the strip.
  Down(90, -5);
  EXPECT_TRUE(bar->downPressed);
  EXPECT_TRUE(page.IsAnimating());
  EXPECT_EQ(bar->position, 10);
  const struct {
    uint32_t wait;
    int position;
  } frames[] = {{1000, 20}, {999, 30}, {1, 50}, {2999, 70}, {1, 100}};
  for (const auto& f : frames) {
    Frame(f.wait);
    EXPECT_EQ(bar->position, f.position) << "after " << f.wait;
  }
  Up(90, -5);
  EXPECT_FALSE(bar->downPressed);
  EXPECT_FALSE(page.IsAnimating());
  Down(10, -5);
  EXPECT_TRUE(bar->upPressed);
  EXPECT_EQ(bar->position, 90);
  Up(10, -5);
  Down(50, -5);
  EXPECT_FALSE(bar->upPressed || bar->downPressed) << "between the buttons nothing is pressed";
}

// Paints the box into a bitmap and reads one pixel.
class KineticPixels : public KineticButtons {
 protected:
  TColorIG At(int x, int y) {
    IDCdir target;
    target.BeginPaintDib(TRectIG(0, 0, 100, 100), nullptr, 0, 0);
    list->Paint(target, 0, 0);
    TDibIG out;
    target.EndPaintDib(&out);
    const uint8_t* p = out.Row(y) + 4 * x;
    return TColorIG::FromRGB(p[2], p[1], p[0]);
  }
  static constexpr TColorIG kBlack = TColorIG(0);
};

TEST_F(KineticPixels, ShadowsShowWhereMoreContentLies) {
  const TColorIG shade = TColorIG::FromRGB(10, 20, 30);
  images.Fill(engine.skin.commonScrollTransparentVerticalBorder, shade, 0, 4);
  images.Fill(engine.skin.commonScrollTransparentVerticalBorder, TColorIG::FromRGB(200, 210, 220), 4, 8);
  page.RemoveChild(list);
  Build(10);
  bar->iscrollShadowMode = ScrollShadowBlack;
  // The shadows are 4 pixels (half the image) and span the box.
  const struct {
    int position;
    bool top, bottom;
  } cases[] = {{0, false, true}, {4, false, true}, {5, true, true}, {400, true, false}};
  for (const auto& c : cases) {
    bar->position = c.position;
    EXPECT_EQ(At(50, 1) == shade, c.top) << c.position;
    EXPECT_EQ(At(50, 98) == shade, c.bottom) << c.position;
    EXPECT_EQ(At(50, 50), kBlack);
  }
}

TEST_F(KineticPixels, LargeButtonsShowWhileThereIsRoomToMove) {
  const TColorIG up = TColorIG::FromRGB(0, 200, 0), down = TColorIG::FromRGB(0, 0, 200);
  images.Fill(engine.skin.commonScrollUpLarge, up);
  images.Fill(engine.skin.commonScrollDownLarge, down);
  page.RemoveChild(list);
  Build(10);
  const struct {
    int position;
    bool up, down;
  } cases[] = {{0, false, true}, {1, true, true}, {399, true, true}, {400, true, false}};
  for (const auto& c : cases) {
    bar->position = c.position;
    EXPECT_EQ(At(85, 10) == up, c.up) << c.position;
    EXPECT_EQ(At(85, 90) == down, c.down) << c.position;
  }
}

TEST_F(Kinetic, DragStartedOnARowWithACommandScrollsAndRaisesNothing) {
  engine.skin.width = 240;
  engine.skin.height = 320;
  page.RemoveChild(list);
  engine.ShowPage(&page, nullptr);
  Build(10);
  for (int i = 0; i < list->children.count; i++) list->children[i]->onCommand = "row";
  list->minimumHeight = list->maximumHeight = 100;
  page.Relayout();
  ASSERT_TRUE(bar->visible);
  engine.Tick(1000);
  page.commands.clear();

  engine.OnMouseDown(50, 90, 0, 0, 0);
  TPDAUIEngineElement* row = list->children[1];
  EXPECT_TRUE(row->pressed);
  EXPECT_TRUE(bar->pressed) << "the engine hands the press to the kinetic bar too";
  engine.OnMouseMove(50, 70, 0, 0, 0);
  engine.OnMouseMove(50, 20, 0, 0, 0);
  EXPECT_EQ(bar->position, 50);
  clock->Advance(600);
  engine.OnMouseUp(50, 20, 0);
  EXPECT_FALSE(row->pressed);
  EXPECT_TRUE(page.commands.empty()) << "a drag is not a tap";

  clock->Advance(600);
  engine.OnMouseDown(50, 30, 0, 0, 0);
  engine.OnMouseUp(50, 30, 0);
  EXPECT_EQ(page.commands, (std::vector<std::string>{"row"}));
  EXPECT_EQ(page.last.sender, list->children[1]) << "30 px down at position 50 is the second row";
  engine.ClosePage(&page, false);
}

}  // namespace
}  // namespace elements_test
