// The speed-camera alert in the running program, with its own screens: the demo drive
// reaches its first camera some ten seconds after the start. The alert waits for a page
// that waits for the user's answer, shows the camera screen once that page is answered,
// and a camera screen the user left stays closed for that camera.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/StartupFixture.h"

namespace app_test {
namespace {

// No notice; the first-run steps ask for the language.
const char kLanguageStep[] = "showAdviceAtStart=0\ninitialStepsList=stepShowPageIdioma:first\n";

class CameraAlert : public StartupTest {
 protected:
  // Every half second from `from` to `to`: the top page's class, and whether a camera is in
  // range; the action (when given) runs at `at` ms.
  void Watch(uint32_t from, uint32_t to) {
    for (uint32_t t = from; t <= to; t += 500) {
      actions->At(t, [this, t] {
        TPDAUIEngineElementPage* top = ui().GetTopPage();
        auto* screen = dynamic_cast<TLumtraScreen*>(top);
        seen[t] = screen != nullptr ? screen->ClassName().c_str() : "?";
        inRange[t] = app->engine.SpeedRadarBar_Visible();
      });
    }
  }
  void PressEscapeAt(uint32_t at) {
    actions->At(at, [] {
      platform::input::Key(VK_ESCAPE, true);
      platform::input::Key(VK_ESCAPE, false);
    });
  }
  // The first time from `from` on when the top page was that class; 0 when never.
  uint32_t FirstSeen(const std::string& className, uint32_t from) {
    for (const auto& [t, name] : seen)
      if (t >= from && name == className) return t;
    return 0;
  }
  uint32_t FirstInRange() {
    for (const auto& [t, yes] : inRange)
      if (yes) return t;
    return 0;
  }
  std::map<uint32_t, std::string> seen;
  std::map<uint32_t, bool> inRange;
};

// The first-run chain shows the camera screen, then the language step; the user leaves the
// chooser unanswered while the camera comes into range.
TEST_F(CameraAlert, WaitsForTheLanguageStepAndComesOnceItIsAnswered) {
  engine_test::WriteSettingsText(kLanguageStep);
  PressEscapeAt(1500);  // the chain's camera screen
  Watch(2000, 30000);
  const uint32_t answered = 20000;
  PressEscapeAt(answered);
  StartAndQuitAfter(30500);

  const uint32_t inRangeAt = FirstInRange();
  ASSERT_GT(inRangeAt, 2000u) << "the drive reaches its camera";
  ASSERT_LT(inRangeAt + 2500, answered) << "while the chooser is open";
  for (uint32_t t = 2500; t < answered; t += 500) EXPECT_EQ(seen[t], "TPageChooseLanguage") << t << " ms";
  const uint32_t shown = FirstSeen("TPageRadars", answered);
  EXPECT_GT(shown, answered) << "the alert came once the chooser was answered";
  EXPECT_LE(shown, answered + 2500);
}

// Escape on the camera screen leaves it for good while the same camera lies ahead.
TEST_F(CameraAlert, ACameraScreenTheUserLeftStaysClosedForThatCamera) {
  PressEscapeAt(1500);  // the chain's camera screen
  Watch(2000, 24000);
  uint32_t left = 0;
  for (uint32_t t = 2500; t <= 20000; t += 500) {
    actions->At(t + 250, [this, t, &left] {
      if (left != 0 || seen[t] != "TPageRadars") return;
      left = t + 250;
      platform::input::Key(VK_ESCAPE, true);
      platform::input::Key(VK_ESCAPE, false);
    });
  }
  StartAndQuitAfter(24500);

  ASSERT_NE(left, 0u) << "the alert showed the camera screen";
  for (uint32_t t = left + 750; t <= 24000; t += 500) {
    if (!inRange[t]) break;
    EXPECT_EQ(seen[t], "TPageMain") << t << " ms";
  }
  EXPECT_TRUE(inRange[left + 8250]) << "the camera still lay ahead eight seconds later";
}

}  // namespace
}  // namespace app_test
