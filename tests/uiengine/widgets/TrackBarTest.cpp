// Track bars: taps, drags and the band that refuses a drag, ranges not starting at 0,
// vertical bars dragging along their own axis, keys, disabled bars, settings without a
// track, the value text, the thumb and progress pixels, preferred sizes and the record.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/TrackBar.h"

namespace widgets_test {
namespace {

// Each colour fills a different single channel, so a sampled pixel tells which image was painted
// there and a pressed thumb cannot be mistaken for an idle one.
const TColorIG kThumb = TColorIG::FromRGB(0x80, 0, 0);
const TColorIG kPressedThumb = TColorIG::FromRGB(0, 0x80, 0);
const TColorIG kProgress = TColorIG::FromRGB(0, 0, 0x80);

// Drives one bar at a time by calling its mouse, key and paint methods directly, then checks
// value, the command log and single pixels. With the default range of 0 to 100 and the 100-pixel
// track of NewBar, one pixel is one unit, so a dragged position can be read as the value: x 95
// gives 95.
class TrackBarTest : public WidgetTest {
 protected:
  TrackBarTest()
      : thumb_(SolidImage(10, 10, kThumb)),
        pressedThumb_(SolidImage(6, 6, kPressedThumb)),
        progress_(SolidImage(10, 10, kProgress)) {
    thumbName_ = ImageName(thumb_.get());
  }

  // A 110 x 20 bar (a 100-pixel track for the 10-pixel thumb) or a 20 x 110 one.
  TPDAUIEngineElementTrackBar* NewBar(const std::string& attributes = "", bool vertical = false,
                                      TPDAUIEngineElementBox* into = nullptr) {
    auto* bar = LoadXml<TPDAUIEngineElementTrackBar>("<trackbar " + attributes + " image=\"" + thumbName_ +
                                                         "\" onCommand=\"change\" onCommandSound=\"tick\"/>",
                                                     into);
    // The bounds alone make a bar vertical; no attribute says so. A test that needs another size
    // calls SetBounds again afterwards.
    if (vertical)
      bar->SetBounds(0, 0, 20, 110);
    else
      bar->SetBounds(0, 0, 110, 20);
    return bar;
  }
  void Move(TPDAUIEngineElementTrackBar* bar, int x, int y) {
    bool handled = false;
    bar->OnMouseMove(x, y, 0, &handled, 0, 0);
  }
  void Up(TPDAUIEngineElementTrackBar* bar, int x, int y) {
    bool handled = false;
    bar->OnMouseUp(x, y, 0, &handled);
  }
  // The canvas belongs to the fixture and is replaced by the next call, so finish with one
  // returned pointer before painting again.
  Canvas* Paint(TPDAUIEngineElementTrackBar* bar) {
    canvas_ = std::make_unique<Canvas>(bar->width, bar->height);
    bar->Paint(canvas_->dc, 0, 0);
    return canvas_.get();
  }

  // One raise logs two entries, the sound before the command, which is why the tests count two log
  // entries per command.
  const Log kRaised{"sound tick", "change"};
  // Bars keep the bare addresses of these images, so an image must not be replaced or freed while
  // a test still paints a bar that shows it.
  std::unique_ptr<TDibIG> thumb_, pressedThumb_, progress_;
  std::string thumbName_;
  std::unique_ptr<Canvas> canvas_;
};

// A drag starts only when the stylus is more than 30 pixels along the bar from the press at 50: x
// 80 is not enough, x 90 is. From then on each move sets the value and raises the command, and the
// release raises it once more unless it is too far off across the bar. So moves to 90 and 95 and a
// release make 3 commands, while a release at y 100 adds none to the 2 moves.
TEST_F(TrackBarTest, TapRaisesOnceAndShortMovesDoNotDrag) {
  struct Case {
    std::vector<TPointIG> moves;
    TPointIG release;
    int value;
    int commands;
  } cases[] = {
      {{}, {50, 10}, 30, 1},                      // a tap does not move the value
      {{{70, 10}}, {70, 10}, 30, 1},              // 20 pixels: still a tap
      {{{80, 10}}, {80, 10}, 30, 1},              // exactly the threshold
      {{{90, 10}, {95, 10}}, {95, 10}, 95, 3},    // a drag raises at every move
      {{{90, 10}, {80, 100}}, {80, 100}, 80, 2},  // dragging ignores the vertical distance
      {{{50, 26}, {100, 10}}, {100, 10}, 30, 1},  // left the band first: no drag
      {{{50, 25}, {100, 10}}, {100, 10}, 100, 2},
      {{{90, 10}}, {90, 40}, 90, 1},  // released 30 pixels away: no command
      {{{0, 10}}, {0, 10}, 0, 2},
      {{{200, 10}}, {200, 10}, 100, 2},
  };
  for (const Case& c : cases) {
    log.clear();
    auto* bar = NewBar("value=\"30\"");
    bar->OnMouseDown(50, 10, 0, 0, 0);
    EXPECT_TRUE(bar->pressed);
    for (const TPointIG& m : c.moves) Move(bar, m.x, m.y);
    Up(bar, c.release.x, c.release.y);
    EXPECT_FALSE(bar->pressed);
    EXPECT_EQ(bar->value, c.value) << "case ending at " << c.release.x << "," << c.release.y;
    EXPECT_EQ(log.size(), 2u * c.commands) << "case ending at " << c.release.x << "," << c.release.y;
    // EXPECT_EQ does not stop the test, so a bar that raised nothing would get here with an empty
    // log, where begin() + 2 is out of range.
    if (!log.empty()) {
      EXPECT_EQ(Log(log.begin(), log.begin() + 2), kRaised);
    }
  }
}

TEST_F(TrackBarTest, RangeNotStartingAtZeroKeepsTheThumbOnTheTrack) {
  auto* bar = NewBar("minimumValue=\"50\" maximumValue=\"150\" value=\"100\"");
  Canvas* canvas = Paint(bar);
  // The value 100 lies halfway through 50 to 150, so the 10-pixel thumb starts at 50 on the
  // 100-pixel track and covers columns 50 to 59. Forgetting to subtract the minimum would put it
  // at 100.
  EXPECT_EQ(canvas->At(50, 5), kThumb);
  EXPECT_EQ(canvas->At(59, 5), kThumb);
  EXPECT_NE(canvas->At(49, 5), kThumb);
  struct Case {
    int press;
    int x;
    int value;
  } cases[] = {{20, 75, 125}, {40, 0, 50}, {40, 100, 150}, {40, 300, 150}, {40, -40, 50}};
  for (const Case& c : cases) {
    bar->OnMouseDown(c.press, 10, 0, 0, 0);
    Move(bar, c.x, 10);
    Up(bar, c.x, 10);
    EXPECT_EQ(bar->value, c.value) << c.x;
  }
}

TEST_F(TrackBarTest, VerticalBarDragsAlongItsOwnAxis) {
  auto* bar = NewBar("value=\"30\"", true);
  bar->OnMouseDown(10, 50, 0, 0, 0);
  // 20 pixels down is still a tap; the next move, 40 pixels down, drags to 90 and its sideways
  // shift has no effect.
  Move(bar, 10, 70);
  EXPECT_EQ(bar->value, 30);
  Move(bar, 14, 90);
  EXPECT_EQ(bar->value, 90);
  Up(bar, 12, 90);
  // Two raises of two entries each: the dragging move and the release.
  EXPECT_EQ(log.size(), 4u);
  Canvas* canvas = Paint(bar);
  EXPECT_EQ(canvas->At(5, 90), kThumb);
  EXPECT_NE(canvas->At(5, 89), kThumb);

  log.clear();
  bar->OnMouseDown(10, 50, 0, 0, 0);
  Move(bar, 26, 50);  // off the band sideways before dragging
  Move(bar, 10, 100);
  Up(bar, 10, 100);
  EXPECT_EQ(bar->value, 90);
  // The refused drag leaves the value alone, yet the release close to the bar still raises once.
  EXPECT_EQ(log, kRaised);

  log.clear();
  bar->OnMouseDown(10, 50, 0, 0, 0);
  Up(bar, 45, 50);  // released 35 pixels to the side
  EXPECT_TRUE(log.empty());
}

// Key 37 steps down and 39 steps up by the default step of 10, cut off at the limits: 5 goes to 0
// and 95 to 100. Other keys leave the value, both flags and the log untouched, so they remain
// available to the caller.
TEST_F(TrackBarTest, ArrowKeysStepWithinTheLimits) {
  struct Case {
    int value;
    int key;
    int result;
    bool handled;
  } cases[] = {{50, 37, 40, true},  {50, 39, 60, true},  {5, 37, 0, true},
               {95, 39, 100, true}, {50, 13, 50, false}, {50, 38, 50, false}};
  for (const Case& c : cases) {
    log.clear();
    auto* bar = NewBar("value=\"" + std::to_string(c.value) + "\"");
    bool handled = false, suppress = false;
    bar->OnKeyDown(c.key, &handled, &suppress);
    EXPECT_EQ(bar->value, c.result) << c.value << " key " << c.key;
    EXPECT_EQ(handled, c.handled);
    EXPECT_EQ(suppress, c.handled);
    EXPECT_EQ(log, c.handled ? kRaised : Log{});
  }
}

TEST_F(TrackBarTest, DisabledBarRaisesNothingByStylusOrKey) {
  auto* bar = NewBar("value=\"30\" enabled=\"false\"");
  bar->OnMouseDown(50, 10, 0, 0, 0);
  // 50 pixels would be a drag on an enabled bar, so the unchanged value shows that the disabled
  // one refused the press itself.
  Move(bar, 100, 10);
  Up(bar, 100, 10);
  EXPECT_EQ(bar->value, 30);
  EXPECT_FALSE(bar->pressed);
  for (int key : {37, 39}) {
    bool handled = false, suppress = false;
    bar->OnKeyDown(key, &handled, &suppress);
    EXPECT_FALSE(handled);  // not even the page's focus movement
  }
  EXPECT_EQ(bar->value, 30);
  EXPECT_TRUE(log.empty());
}

// The command on release does not depend on an earlier press, nor on whether the third argument is
// 0 or 1.
TEST_F(TrackBarTest, ReleaseWithoutAPressStillRaises) {
  auto* bar = NewBar();
  bool handled = false;
  bar->OnMouseUp(5, 5, 0, &handled);
  bar->OnMouseUp(5, 5, 1, &handled);
  EXPECT_EQ(log, (Log{"sound tick", "change", "sound tick", "change"}));
}

// Both the range and the track length serve as divisors, so an empty range or a track of 0 or less
// has to be caught before any position is worked out. Text and progress are switched on to take
// Paint through those calculations too.
TEST_F(TrackBarTest, BarsWithoutATrackShowNoThumbAndKeepTheirValue) {
  struct Case {
    std::string attributes;
    int width;
    int value;
  } cases[] = {
      {"minimumValue=\"50\" maximumValue=\"50\" value=\"50\"", 110, 50},
      {"value=\"30\"", 10, 30},  // the thumb fills the bar: a track of 0
      {"value=\"30\"", 4, 30},   // square: a vertical bar shorter than its thumb
  };
  for (const Case& c : cases) {
    auto* bar = NewBar(c.attributes + " showValueAsText=\"true\" showBackgroundPressedAsProgress=\"true\"");
    bar->SetBounds(0, 0, c.width, 4);
    Canvas* canvas = Paint(bar);
    EXPECT_EQ(canvas->CountInRow(2, kThumb), 0) << c.attributes << " width " << c.width;
    bar->OnMouseDown(1, 2, 0, 0, 0);
    Move(bar, 100, 2);
    Up(bar, 100, 2);
    EXPECT_EQ(bar->value, c.value) << c.attributes << " width " << c.width;
  }
  // Without a thumb image the thumb has no size: the whole width is the track.
  auto* bare = NewBar("value=\"30\"");
  bare->image = nullptr;
  bare->OnMouseDown(10, 10, 0, 0, 0);
  Move(bare, 55, 10);
  // With no thumb to subtract, the track is 110 pixels long: 55 / 110 of 100 is 50.
  EXPECT_EQ(bare->value, 50);
  // Nothing is compared here; painting only has to get through without an image.
  Paint(bare);
}

// The percentage is the share of the range, not the value: (150 - 100) / (300 - 100) is 25 %. The
// text is kept inside the bar: at 100 the thumb's middle is 105, and 30 pixels of text centred
// there would span 90 to 120, so it moves left to 80 to 110.
TEST_F(TrackBarTest, ValueTextShowsThePercentageOverTheThumb) {
  struct Case {
    std::string attributes;
    std::string text;
    TRectIG rect;
  } cases[] = {
      // "25 %" is 24 pixels wide, centred on the thumb at 25 + 5.
      {"maximumValue=\"200\" value=\"50\"", "25 %", {18, 0, 42, 20}},
      {"minimumValue=\"100\" maximumValue=\"300\" value=\"150\"", "25 %", {18, 0, 42, 20}},
      {"value=\"0\"", "0 %", {0, 0, 18, 20}},
      {"value=\"100\"", "100 %", {80, 0, 110, 20}},
  };
  for (const Case& c : cases) {
    engine.drawn.clear();
    auto* bar = NewBar("showValueAsText=\"true\" " + c.attributes);
    Canvas* canvas = Paint(bar);
    ASSERT_EQ(engine.drawn.size(), 1u) << c.attributes;
    EXPECT_EQ(LastText().text, c.text);
    EXPECT_EQ(LastText().rect, c.rect);
    EXPECT_EQ(LastText().flags, 0);
    // The bar moves down by the font size (12) under the text; the 10-pixel thumb, taller
    // than the 8 pixels left, is centred by moving it up 1.
    int thumbLeft = c.rect.left + c.rect.Width() / 2 - 5;
    if (c.text == "25 %") {
      EXPECT_EQ(canvas->At(thumbLeft, 11), kThumb);
      EXPECT_NE(canvas->At(thumbLeft, 10), kThumb);
    }
  }
  // A vertical bar draws no value text even when asked to.
  engine.drawn.clear();
  Paint(NewBar("showValueAsText=\"true\"", true));
  EXPECT_TRUE(engine.drawn.empty());
}

TEST_F(TrackBarTest, PressedThumbAndProgressAreDrawnOnlyOnHorizontalBars) {
  std::string attributes = "value=\"50\" imagePressed=\"" + ImageName(pressedThumb_.get()) +
                           "\" showBackgroundPressedAsProgress=\"true\" backgroundPressed=\"" +
                           ImageName(progress_.get()) + "\"";
  auto* bar = NewBar(attributes);
  Canvas* idle = Paint(bar);
  EXPECT_EQ(idle->At(50, 5), kThumb);
  EXPECT_EQ(idle->At(40, 15), kProgress);  // the track left of the thumb's middle
  // Row 15 lies below the thumb, so progress can be seen under its columns. It ends at the thumb's
  // middle, 50 + 5 = 55, making column 54 the last one filled.
  EXPECT_EQ(idle->At(54, 15), kProgress);
  EXPECT_NE(idle->At(55, 15), kProgress);
  // Set directly rather than by a press, so that only the painting changes.
  bar->pressed = true;
  Canvas* pressed = Paint(bar);
  // The smaller pressed image is stretched over the whole thumb.
  EXPECT_EQ(pressed->At(50, 0), kPressedThumb);
  EXPECT_EQ(pressed->At(59, 9), kPressedThumb);

  auto* vertical = NewBar(attributes, true);
  vertical->pressed = true;
  Canvas* upright = Paint(vertical);
  EXPECT_EQ(upright->At(5, 50), kThumb);
  EXPECT_EQ(upright->CountInColumn(15, kProgress), 0);
}

// Disabled wins over pressed, pressed over focus, focus over hover. In the last case the pressed
// background serves as the progress fill, so the bar itself keeps its normal background while
// pressed.
TEST_F(TrackBarTest, StateBackgroundFollowsEnabledPressedFocusAndHover) {
  std::string colours =
      "background=\"#000001\" backgroundPressed=\"#000002\" backgroundDisabled=\"#000003\" "
      "backgroundFocus=\"#000004\" backgroundHover=\"#000005\" value=\"0\"";
  struct Case {
    bool enabled, pressed, focused, hover, progress;
    int blue;
  } cases[] = {
      {true, false, false, false, false, 1}, {true, true, true, true, false, 2},
      {false, true, true, true, false, 3},   {true, false, true, true, false, 4},
      {true, false, false, true, false, 5},  {true, true, false, false, true, 1},
  };
  for (const Case& c : cases) {
    auto* bar = NewBar(colours + (c.progress ? " showBackgroundPressedAsProgress=\"true\"" : ""));
    bar->enabled = c.enabled;
    bar->pressed = c.pressed;
    bar->hover = c.hover;
    page.focus = c.focused ? bar : nullptr;
    Canvas* canvas = Paint(bar);
    // With the value 0 the thumb and the progress stay at the left end, so column 100 shows the
    // background alone.
    EXPECT_EQ(canvas->At(100, 15), TColorIG::FromRGB(0, 0, c.blue)) << c.enabled << c.pressed << c.focused;
  }
  page.focus = nullptr;
}

// The 40 x 16 track image sets the size; a border of 2 adds 4 each way and the value text adds its
// 12-pixel line to the height. A label of 7 characters at 6 pixels plus padding of 4 on both sides
// gives a width of 50. The maximum has the last word, even below the default minimum height of 16.
TEST_F(TrackBarTest, PreferredSizes) {
  auto track = SolidImage(40, 16, TColoresIG::F_Gray);
  auto tall = SolidImage(10, 30, kThumb);
  std::string trackName = ImageName(track.get());
  struct Case {
    std::string attributes;
    int height, width;
  } cases[] = {
      {"background=\"" + trackName + "\"", 16, 40},
      {"background=\"" + trackName + "\" border=\"Solid 2 #000000\"", 20, 44},
      {"background=\"" + trackName + "\" showValueAsText=\"true\"", 28, 40},
      {"label=\"abcdefg\" padding=\"4\"", 18, 50},
      {"label=\"abcdefg\" maximumHeight=\"12\" maximumWidth=\"30\"", 12, 30},
  };
  for (const Case& c : cases) {
    auto* bar = NewBar(c.attributes);
    EXPECT_EQ(bar->GetPreferredHeight(200), c.height) << c.attributes;
    EXPECT_EQ(bar->GetPreferredWidth(200), c.width) << c.attributes;
  }
  auto* tallThumb = NewBar("background=\"" + trackName + "\"");
  tallThumb->image = tall.get();
  // The taller of thumb and track image decides: 30 against 16.
  EXPECT_EQ(tallThumb->GetPreferredHeight(200), 30);
}

TEST_F(TrackBarTest, CompiledRecordKeepsItsFields) {
  // The numbers differ from the defaults, so a field missing from the record would show up as a
  // default in the copy.
  auto* bar = NewBar(
      "value=\"7\" minimumValue=\"-3\" maximumValue=\"70\" smallStep=\"4\" showValueAsText=\"true\" "
      "showBackgroundPressedAsProgress=\"true\" imagePressed=\"" +
      ImageName(pressedThumb_.get()) + "\"");
  EXPECT_EQ(bar->imagePressed, pressedThumb_.get());
  auto* copy = RoundTrip<TPDAUIEngineElementTrackBar>(bar);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->value, 7);
  EXPECT_EQ(copy->minimumValue, -3);
  EXPECT_EQ(copy->maximumValue, 70);
  EXPECT_EQ(copy->smallStep, 4);
  EXPECT_TRUE(copy->showValueAsText);
  EXPECT_TRUE(copy->showBackgroundPressedAsProgress);
  // Images come back as the very same objects, not as duplicates.
  EXPECT_EQ(copy->imagePressed, pressedThumb_.get());
  EXPECT_EQ(copy->image, thumb_.get());
  auto* plain = LoadXml<TPDAUIEngineElementTrackBar>("<trackbar/>");
  EXPECT_EQ(plain->smallStep, 10);
  EXPECT_EQ(plain->maximumValue, 100);
  EXPECT_EQ(plain->minimumHeight, 16);
}

}  // namespace
}  // namespace widgets_test
