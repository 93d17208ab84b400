// The speed-limit sign: when it shows and what it says over the alert styles, its warning
// look, the small sign without backgrounds, and the speed-alert page's life.
#include <gtest/gtest.h>

#include <string>

#include "app/ControlsFixture.h"
#include "app/UserControlMaxVelocity.h"

namespace app_test {
namespace {

constexpr uint32_t kSignRedPixel = 0xFD0214;

class MaxVelocityControl : public ControlsTest {
 protected:
  MaxVelocityControl() { fakes.Register(app->screens, "TPageSpeedAlert"); }

  TUserControlMaxVelocity* ShowSign(int height = 48) {
    ShowElement(
        "<usercontrol type=\"usercontrolMaxVelocity\" id=\"sign\" left=\"10\" top=\"10\" width=\"60\" "
        "height=\"" +
        std::to_string(height) + "\"/>");
    sign = Find<TUserControlMaxVelocity>("sign");
    return sign;
  }
  void Drive(int mode, double limit, double speed) {
    app->engine.config.speedAlertMode = mode;
    fields.Set(kCampoLimite, limit, "", 1);
    fields.Set(kCampoVelocidad, speed, "", 1);
  }
  int RingPixels() { return CountNear(sign->GetScreenRect(), kSignRedPixel, 30); }
  MadeScreen* Alert() { return fakes.Count("TPageSpeedAlert") > 0 ? fakes.Last() : nullptr; }

  TUserControlMaxVelocity* sign = nullptr;
};

TEST_F(MaxVelocityControl, ShowingTextAndWarningOverTheAlertStyles) {
  ShowSign();
  const struct {
    int mode;
    double limit, speed;
    bool showing;
    const char* text;
    bool over, enabled;
  } cases[] = {
      {0, 50, 80, false, "50", false, true},     // alert off: never shown
      {1, 49.5, 50.9, true, "50", false, true},  // limit rounded, speed truncated
      {1, 49.4, 50, true, "49", true, true},    {1, 1.2, 0, false, "1", false, true},
      {1, 1.5, 0, true, "2", false, true},      {1, 0, 30, false, "", false, true},
      {1, -3, 30, false, "", false, true},      {1, 50, 51, true, "50", true, true},
      {2, 50, 51, true, "50", true, false},     {3, 50, 51, true, "50", true, false},
      {2, 50, 50.9, true, "50", false, true},   {4, 50, 51, true, "50", true, true},
      {2, 1.2, 80, false, "1", false, true},  // over a limit not shown is no warning
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << c.mode << ", limit " << c.limit << ", speed " << c.speed);
    Drive(c.mode, c.limit, c.speed);
    Paint();
    EXPECT_EQ(sign->showing, c.showing);
    EXPECT_EQ(sign->overLimit, c.over);
    for (TPDAUIEngineElement* label : {sign->smallSign, sign->bigSign}) {
      EXPECT_STREQ(label->label.c_str(), c.text);
      EXPECT_EQ(label->enabled, c.enabled);
    }
    EXPECT_EQ(RingPixels() > 0, c.showing) << "a sign not shown paints nothing";
    TPDAUIEngineElement* hit = sign->HitTest(sign->left + sign->width / 2, sign->top + sign->height / 2);
    EXPECT_EQ(hit != nullptr, c.showing);
  }
  EXPECT_EQ(fakes.Count("TPageSpeedAlert"), 1) << "only alert style 4 opens the page";
}

TEST_F(MaxVelocityControl, TheBigSignSettingChoosesTheLabel) {
  for (bool big : {false, true}) {
    app->engine.config.bigSpeedLimitSign = big;
    ShowSign(72);
    EXPECT_EQ(sign->smallSign->visible, !big);
    EXPECT_EQ(sign->bigSign->visible, big);
    screen->Close(0);
    Tick();
  }
}

// A content of 42 pixels or less shows the small sign's number alone.
TEST_F(MaxVelocityControl, SmallContentDropsTheSmallSignsBackgrounds) {
  Drive(1, 50, 30);
  for (int height : {S(42), S(42) + 1}) {
    ShowSign(1);
    sign->height = height;  // the layout's own height, whatever the skin wants
    Paint();
    bool bare = height <= 42;
    EXPECT_EQ(RingPixels() == 0, bare) << height;
    EXPECT_EQ(sign->smallSign->background[StateNormal].kind, BackgroundImage) << "given back";
    EXPECT_EQ(sign->smallSign->background[StateDisabled].kind, BackgroundImage);
    screen->Close(0);
    Tick();
  }
}

// Style 4: the page is made while painting, shown on the next tick, closed once the speed
// is back within the limit.
TEST_F(MaxVelocityControl, TheAlertPageOpensOnTheNextTickAndClosesWhenNoLongerOver) {
  ShowSign();
  Drive(4, 50, 70);
  Paint();
  ASSERT_NE(Alert(), nullptr);
  EXPECT_FALSE(Alert()->shown) << "not shown from inside the paint";
  EXPECT_EQ(sign->timerInterval, 1);
  Tick();
  EXPECT_TRUE(Alert()->shown);
  EXPECT_EQ(Top(), Alert()->screen);
  EXPECT_EQ(sign->timerInterval, 250);
  RunFor(1000);
  EXPECT_NE(Alert()->screen, nullptr) << "stays while over the limit";
  Paint();
  EXPECT_EQ(fakes.Count("TPageSpeedAlert"), 1) << "one page at a time";
  fields.Set(kCampoVelocidad, 50.9, "", 1);
  RunFor(400);
  EXPECT_EQ(Alert()->screen, nullptr) << "closed and deleted by the UI engine";
  EXPECT_EQ(sign->AlertPage(), nullptr);
  EXPECT_FALSE(sign->timerRunning);
}

// A page the user closed is forgotten, and none opens again until the speed was back
// within the limit.
TEST_F(MaxVelocityControl, APageClosedByTheUserIsForgottenUntilTheSpeedDrops) {
  ShowSign();
  Drive(4, 50, 70);
  Paint();
  Tick();
  ASSERT_TRUE(Alert()->shown);
  Alert()->screen->Close(0);
  RunFor(400);
  EXPECT_EQ(Alert()->screen, nullptr);
  EXPECT_EQ(sign->AlertPage(), nullptr);
  Paint();
  RunFor(400);
  EXPECT_EQ(fakes.Count("TPageSpeedAlert"), 1) << "still over: the user's close stands";
  fields.Set(kCampoVelocidad, 40, "", 1);
  Paint();
  fields.Set(kCampoVelocidad, 70, "", 1);
  Paint();
  EXPECT_EQ(fakes.Count("TPageSpeedAlert"), 2) << "a new excess opens a new page";
  Tick();
  EXPECT_TRUE(Alert()->shown);
}

// A page made by a paint but not yet shown belongs to the control: gone with it (a page
// reload between the paint and the tick would otherwise leak it).
TEST_F(MaxVelocityControl, AControlDestroyedBeforeItsPageWasShownDeletesThePage) {
  ShowSign();
  Drive(4, 50, 70);
  Paint();
  MadeScreen* alert = Alert();
  ASSERT_NE(alert, nullptr);
  ASSERT_NE(alert->screen, nullptr);
  Find<TPDAUIEngineElementBox>("holder")->RemoveChild(sign);
  EXPECT_EQ(alert->screen, nullptr);
  EXPECT_FALSE(alert->shown);
  RunFor(300);
  EXPECT_EQ(StackDepth(), 2) << "nothing shown afterwards";
}

// The control does not touch a shown page after the UI engine deleted it, even when a new
// page took its place on the stack.
TEST_F(MaxVelocityControl, AShownPageIsKnownByItsIdNotItsAddress) {
  ShowSign();
  Drive(4, 50, 70);
  Paint();
  Tick();
  TLumtraScreen* page = sign->AlertPage();
  ASSERT_NE(page, nullptr);
  page->numericId += 100000;  // as another page at the same address would be
  EXPECT_EQ(sign->AlertPage(), nullptr);
  page->numericId -= 100000;
}

}  // namespace
}  // namespace app_test
