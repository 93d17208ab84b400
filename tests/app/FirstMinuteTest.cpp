// A new user's first minute, with the program's own screens: the start-up notice, the
// quit question and the map page stay drawn and readable through the switch to the night
// colours, at both screen sizes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartupFixture.h"
#include "app/TextContrast.h"
#include "platform/engine/WorldTest.h"

namespace app_test {
namespace {

constexpr int kQuitCommand = 506;
const char kNoticeAtStart[] = "showAdviceAtStart=1\ninitialStepsList=\n";

class FirstMinute : public StartupTest {
 protected:
  // A fresh start at that screen size by night: the day/night check switches to the night
  // colours two seconds after the engine starts.
  void StartAtNight(const platform::DisplayConfig& screen, const char* settings) {
    engine_test::PinDriveStartTime(engine_test::kEveningStartTime);
    Restart();
    engine_test::WriteSettingsText(settings);
    display = &platform::UseHeadlessDisplay(screen);
  }
  static std::string Size(const platform::DisplayConfig& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
  }
  // What of the top page cannot be read, and any part of it outside the screen.
  std::vector<std::string> TopPageFaults(const platform::DisplayConfig& screen) {
    ui().Invalidate(1);
    TPDAUIEngineElementPage* top = ui().GetTopPage();
    std::vector<std::string> faults = UnreadableTexts(*top, *display, ui().skin.scale);
    TRectIG rect = top->GetScreenRect();
    if (rect.left < 0 || rect.top < 0 || rect.right > screen.width || rect.bottom > screen.height)
      faults.push_back("the page reaches outside the screen");
    return faults;
  }

  const platform::DisplayConfig screens_[2] = {{240, 320, 96}, {480, 800, 192}};
};

TEST_F(FirstMinute, TheNoticeStaysDrawnThroughTheSwitchToNightColours) {
  for (const platform::DisplayConfig& screen : screens_) {
    SCOPED_TRACE(Size(screen));
    StartAtNight(screen, kNoticeAtStart);
    bool noticeShown = false, night = false, rootFillsTheScreen = false;
    std::vector<std::string> faults;
    actions->At(4000, [&] {
      noticeShown = IsScreen(ui().GetTopPage(), "TPageAdvice");
      night = app->engine.config.nightColours;
      rootFillsTheScreen = Root()->width == screen.width && Root()->height == screen.height;
      if (noticeShown) faults = TopPageFaults(screen);
      SaveScreen("notice-night-" + Size(screen));
    });
    StartAndQuitAfter(4500);
    EXPECT_TRUE(noticeShown);
    EXPECT_TRUE(night);
    EXPECT_TRUE(rootFillsTheScreen);
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

// The night colours came while the notice covered the map page: it takes them when it is
// back on top.
TEST_F(FirstMinute, TheMapPageTakesTheNightColoursItMissedUnderTheNotice) {
  for (const platform::DisplayConfig& screen : screens_) {
    SCOPED_TRACE(Size(screen));
    StartAtNight(screen, kNoticeAtStart);
    bool mapOnTop = false;
    std::vector<std::string> faults = {"not looked at"};
    actions->At(4000, [&] {
      TPDAUIEngineCommand ok(nullptr, "ok");
      ui().GetTopPage()->OnEvent(ok);
    });
    actions->At(5000, [&] { ui().GetTopPage()->Close(0); });  // the chain's camera screen
    actions->At(6500, [&] {
      ui().Invalidate(1);
      mapOnTop = ui().GetTopPage() == app->mainPage;
      faults = UnreadableTexts(*Root()->mapPage, *display, ui().skin.scale);
      SaveScreen("map-after-notice-night-" + Size(screen));
    });
    StartAndQuitAfter(7000);
    EXPECT_TRUE(mapOnTop);
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

// The map's menu and the speed-camera screen's power button ask through command 506.
TEST_F(FirstMinute, TheQuitQuestionCanBeReadByNight) {
  for (const platform::DisplayConfig& screen : screens_) {
    SCOPED_TRACE(Size(screen));
    StartAtNight(screen, engine_test::kFirstRunDoneSettings);
    bool asked = false;
    std::vector<std::string> faults;
    actions->At(3000, [&] { app->ExecuteCommand(kQuitCommand, nullptr, -1); });
    actions->At(3500, [&] {
      asked = IsScreen(ui().GetTopPage(), "TPageMessageBox");
      if (asked) faults = TopPageFaults(screen);
      SaveScreen("quit-night-" + Size(screen));
    });
    StartAndQuitAfter(4000);
    EXPECT_TRUE(asked);
    EXPECT_EQ(faults, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace app_test
