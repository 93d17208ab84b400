// The compass: which picture its size calls for, the rose's letters and target arrow, the
// strip that scrolls without end, the small rose's font, and when the timer repaints.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ControlsFixture.h"
#include "app/UserControlCompass.h"

namespace app_test {
namespace {

constexpr uint32_t kPureRed = 0xFF0000;   // the rose's "N"
constexpr uint32_t kStripRed = 0xFD0214;  // the strip's "N"
constexpr uint32_t kAmber = 0xFFB300;     // the target marker
using Picture = TUserControlCompass::Picture;

class CompassControl : public ControlsTest {
 protected:
  explicit CompassControl(platform::DisplayConfig screen = {240, 320, 96}) : ControlsTest(screen) {
    fields.Set(kCampoRumbo, 0, "0", 40);
    fields.Set(kCampoRumboObjetivo, -1000, "", 40);
  }

  TUserControlCompass* ShowCompass(int w, int h) {
    ShowElement("<usercontrol type=\"usercontrolCompass\" id=\"compass\" left=\"8\" top=\"8\" width=\"" +
                std::to_string(w) + "\" height=\"" + std::to_string(h) + "\"/>");
    compass = Find<TUserControlCompass>("compass");
    return compass;
  }
  // Centre of the pixels near a colour inside a rectangle; count 0 when none.
  struct Blob {
    int count = 0;
    double x = 0, y = 0;
  };
  Blob Find(const TRectIG& rect, uint32_t rgb, int tolerance) {
    Blob blob;
    for (int y = rect.top; y < rect.bottom; y++)
      for (int x = rect.left; x < rect.right; x++)
        if (Near(Pixel(x, y), rgb, tolerance)) {
          blob.count++;
          blob.x += x;
          blob.y += y;
        }
    if (blob.count > 0) {
      blob.x /= blob.count;
      blob.y /= blob.count;
    }
    return blob;
  }
  using ControlsTest::Find;

  TUserControlCompass* compass = nullptr;
};

// The pictures' thresholds are skin pixels times the skin scale.
class CompassChoice : public CompassControl, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  CompassChoice() : CompassControl(GetParam()) {}
};

TEST_P(CompassChoice, TheSizeChoosesRoseDialOrStrip) {
  const struct {
    int w, h;  // skin pixels
    Picture picture;
  } sizes[] = {
      {80, 64, Picture::Dial},   {80, 65, Picture::Rose},   // the rose only above 64
      {120, 37, Picture::Strip}, {120, 38, Picture::Dial},  // the dial above 37 high...
      {100, 30, Picture::Strip}, {99, 30, Picture::Dial},   // ...or below 100 wide
      {200, 200, Picture::Rose},
  };
  ShowCompass(40, 40);
  for (const auto& size : sizes) {
    compass->width = S(size.w);
    compass->height = S(size.h);
    EXPECT_EQ(compass->Choice(), size.picture) << size.w << " x " << size.h;
  }
  compass->width = S(80);
  compass->height = S(80);
  compass->image = nullptr;
  EXPECT_EQ(compass->Choice(), Picture::Dial) << "no rose picture";
  compass->dialNeedle = nullptr;
  EXPECT_EQ(compass->Choice(), Picture::Strip) << "a dial needs both pictures";
  compass->stripImage = nullptr;
  EXPECT_EQ(compass->Choice(), Picture::None);
}

INSTANTIATE_TEST_SUITE_P(Screens, CompassChoice,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

// Heading 0: "N" at the top of the rose and "E" at its right; heading 90: "N" at the left.
TEST_F(CompassControl, TheRoseTurnsItsLettersWithTheHeading) {
  ShowCompass(96, 96);
  TRectIG rect = compass->GetScreenRect();
  double cx = (rect.left + rect.right) / 2.0, cy = (rect.top + rect.bottom) / 2.0;
  Paint();
  SaveScreen("compass-rose-0");
  Blob north = Find(rect, kPureRed, 12);
  ASSERT_GT(north.count, 5);
  EXPECT_NEAR(north.x, cx, 4);
  EXPECT_LT(north.y, cy - 20);
  fields.Set(kCampoRumbo, 90, "90", 40);
  Paint();
  SaveScreen("compass-rose-90");
  north = Find(rect, kPureRed, 12);
  ASSERT_GT(north.count, 5);
  EXPECT_LT(north.x, cx - 20);
  EXPECT_NEAR(north.y, cy, 4);
  EXPECT_TRUE(compass->font.bordered) << "left set after the bordered first stroke of N";
  EXPECT_EQ(compass->storedHeading, 90);
}

TEST_F(CompassControl, TheTargetMarkIsDrawnForABearingFromMinus360) {
  ShowCompass(96, 96);
  TRectIG rect = compass->GetScreenRect();
  const struct {
    double bearing;
    bool drawn;
  } bearings[] = {{-1000, false}, {-360.5, false}, {-360, true}, {0, true}, {90, true}};
  for (const auto& b : bearings) {
    fields.Set(kCampoRumboObjetivo, b.bearing, "", 40);
    Paint();
    EXPECT_EQ(Find(rect, kAmber, 30).count > 0, b.drawn) << b.bearing;
  }
  fields.Set(kCampoRumboObjetivo, 90, "", 40);
  Paint();
  Blob mark = Find(rect, kAmber, 30);
  EXPECT_GT(mark.x, (rect.left + rect.right) / 2.0 + 20) << "turned by +b: to the right";
}

// A rose whose letters would sit less than 25 pixels out takes a font 6 points smaller,
// and keeps it; the descriptor's size stays.
TEST_F(CompassControl, ASmallRoseDrawsItsLettersSmaller) {
  ShowCompass(60, 70);
  int size = compass->font.size;
  Paint();
  ASSERT_NE(compass->font.stockFont, nullptr);
  EXPECT_EQ(compass->font.stockFont->Size(), size - 6);
  EXPECT_EQ(compass->font.size, size);
}

// Heading 180: the strip moves by half its width and the gap it leaves is filled from its
// other end, so the window shows ticks across its whole width and no "N".
TEST_F(CompassControl, TheStripScrollsWithoutEnd) {
  ShowCompass(200, 32);
  ASSERT_EQ(compass->Choice(), Picture::Strip);
  compass->stripForeground = compass->wideStripForeground = nullptr;  // their red would mix in
  TRectIG rect = compass->GetScreenRect();
  Paint();
  Blob north = Find(rect, kStripRed, 20);
  ASSERT_GT(north.count, 5);
  EXPECT_NEAR(north.x, (rect.left + rect.right) / 2.0, 3);
  for (double heading : {180.0, 179.0, 181.0}) {
    fields.Set(kCampoRumbo, heading, "", 40);
    Paint();
    EXPECT_EQ(Find(rect, kStripRed, 20).count, 0) << heading;
    uint32_t ground = Pixel(rect.left, rect.top + 2);
    for (int x = rect.left; x + 10 <= rect.right; x += 10) {
      int marks = 0;
      for (int dx = 0; dx < 10; dx++)
        for (int y = rect.top; y < rect.bottom; y++) marks += Pixel(x + dx, y) != ground;
      EXPECT_GT(marks, 0) << "a gap at " << x - rect.left << ", heading " << heading;
    }
  }
  fields.Set(kCampoRumbo, 90, "", 40);
  Paint();
  north = Find(rect, kStripRed, 20);
  EXPECT_LT(north.x, rect.left + 20 + 1) << "north 90 columns left of the middle";
}

// The paint times of a compass made in code.
class TimedCompass : public TUserControlCompass {
 public:
  explicit TimedCompass(TLumtraApp* owner) : TUserControlCompass(owner) {}
  void Paint(IDC& dc, int x, int y) override {
    paints.push_back(platform::CurrentClock().NowMs());
    TUserControlCompass::Paint(dc, x, y);
  }
  std::vector<uint32_t> paints;
};

TEST_F(CompassControl, TheTimerRepaintsOnAMoveOfMoreThan5DegreesOrAfter750Ms) {
  ShowElement("");
  auto* timed = new TimedCompass(app.get());
  Find<TPDAUIEngineElementBox>("holder")->AddChild(timed, nullptr, nullptr);
  timed->SetBounds(8, 8, 96, 96);
  Paint();
  timed->paints.clear();
  for (int tick = 1; tick <= 15; tick++) timed->OnTimer();
  EXPECT_EQ(timed->tickCount, 15);
  Pump();
  EXPECT_TRUE(timed->paints.empty()) << "15 x 50 ms is not more than 750";
  timed->OnTimer();
  Pump();
  ASSERT_EQ(timed->paints.size(), 1u);
  EXPECT_EQ(timed->tickCount, 0) << "each paint starts the count again";
  fields.Set(kCampoRumbo, 5, "", 40);
  timed->OnTimer();
  Pump();
  EXPECT_EQ(timed->paints.size(), 1u) << "5 degrees is no move";
  fields.Set(kCampoRumbo, 11, "", 40);
  timed->OnTimer();
  Pump();
  EXPECT_EQ(timed->paints.size(), 2u);

  // On the clock: a steady heading repaints about every 800 ms, a turning one at once.
  timed->paints.clear();
  RunFor(4000);
  ASSERT_GE(timed->paints.size(), 2u);
  for (size_t i = 1; i < timed->paints.size(); i++) EXPECT_GT(timed->paints[i] - timed->paints[i - 1], 750u);
  timed->paints.clear();
  for (int step = 0; step < 10; step++) {
    fields.Set(kCampoRumbo, 20.0 + step * 10, "", 40);
    RunFor(100);
  }
  EXPECT_GE(timed->paints.size(), 9u);
}

TEST_F(CompassControl, TheTimerDoesNothingWhileAnotherPageIsOnTop) {
  ShowCompass(96, 96);
  fakes.Register(app->screens, "TPageOther");
  ui().ShowPage(app->CreateScreen("TPageOther", {}), nullptr);
  int reads = fields.reads[kCampoRumbo];
  compass->OnTimer();
  EXPECT_EQ(fields.reads[kCampoRumbo], reads);
  EXPECT_EQ(compass->tickCount, 0);
}

}  // namespace
}  // namespace app_test
