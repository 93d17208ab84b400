// External power and the battery: the notices wake the device and sound, and which ways
// of closing their boxes shut it down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/CommandFixture.h"

namespace app_test {
namespace {

// Runs the power commands by number and looks at the message box on top, the engine's recorded
// calls and sounds, and the shutingDown flag. A box ends the program through the command text it
// carries: 672 has 675 as its cancel command, 673 and 674 have it as their close command. The
// tests therefore close boxes by key, button or expiry, call Tick, and then look for the
// PrepareExit call and the flag. Recorded lines pile up, so loops clear them before each case.
class PowerCommands : public CommandTest {
 protected:
  bool Woken() { return Has(Calls(), "WakeUpClick"); }
  bool Sounded() {
    for (const std::string& line : engine_test::RecordedLines(engine_test::CallKind::Sound))
      if (line.find("soundMessageBox.wav") != std::string::npos) return true;
    return false;
  }
  bool AskedToEnd() { return Has(Calls(), "PrepareExit 1 545"); }
  static bool Has(const std::vector<std::string>& lines, const std::string& line) {
    return std::find(lines.begin(), lines.end(), line) != lines.end();
  }
  bool Quitting() { return ui().shutingDown; }
};

TEST_F(PowerCommands, PowerLostAsksOnlyWithTheQuestionSettingAndABattery) {
  const struct {
    bool question, noBattery, asks;
  } cases[] = {{true, false, true}, {false, false, false}, {true, true, false}};
  for (const auto& c : cases) {
    engine_test::ClearRecorded();
    Config().powerLossQuestion = c.question;
    Config().noBatteryMode = c.noBattery;
    EXPECT_EQ(Run(672), 0);
    TPageMessageBox* box = TopBox();
    EXPECT_EQ(box != nullptr, c.asks);
    EXPECT_EQ(Woken(), c.asks);
    EXPECT_EQ(Sounded(), c.asks);
    if (box == nullptr) continue;
    EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_GPS(260).c_str());
    EXPECT_STREQ(box->caption.c_str(), app->engine.Get_Idioma_GPS(1).c_str());
    EXPECT_EQ(box->countdownSeconds, 1800);
    EXPECT_STREQ(box->cancelCommand.c_str(), "OrvaEngCommand:675");
    EXPECT_STREQ(box->closeCommand.name.c_str(), "");
    // Without closing it, this box would still be on top in the next two cases, which expect none.
    box->Close(0);
    Tick();
  }
}

TEST_F(PowerCommands, PowerLostShutsDownWhenCancelledOrExpiredButNotOnYes) {
  // Relies on the fixture's settings having the question on and a battery present; otherwise no
  // box opens and TopBox() is null.
  Run(672);
  Tap(TopBox()->btnYes);
  Tick();
  EXPECT_FALSE(AskedToEnd());
  EXPECT_FALSE(Quitting());

  Run(672);
  Key(VK_ESCAPE);
  Tick();
  EXPECT_TRUE(AskedToEnd()) << "cancelled";
  EXPECT_TRUE(Quitting());

  // The same app goes on, so the flag and the recorded PrepareExit of the cancelled box must go,
  // or the checks after the expiry would pass on them.
  ui().shutingDown = false;
  engine_test::ClearRecorded();
  Tick();
  Run(672);
  // The countdown is 1800 s; the extra 100 s cover the drift.
  RunFor(1900 * 1000);  // the box's seconds tick a little slower than the clock's
  EXPECT_TRUE(AskedToEnd()) << "expired";
  EXPECT_TRUE(Quitting());
}

TEST_F(PowerCommands, ShutdownNoticesEndTheProgramHoweverTheyClose) {
  const struct {
    int id;
    int text;
    bool byExpiry;
  } cases[] = {{673, 268, false}, {673, 268, true}, {674, 270, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + (c.byExpiry ? " expiring" : " answered"));
    ui().shutingDown = false;
    engine_test::ClearRecorded();
    EXPECT_EQ(Run(c.id), 0);
    EXPECT_TRUE(Woken());
    EXPECT_TRUE(Sounded());
    TPageMessageBox* box = TopBox();
    ASSERT_NE(box, nullptr);
    EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_GPS(c.text).c_str());
    EXPECT_EQ(box->countdownSeconds, 10);
    EXPECT_STREQ(box->closeCommand.name.c_str(), "OrvaEngCommand:675");
    // 11 s outlast the countdown of 10. Both ways must end in 675, since it hangs on closing and
    // not on a particular button.
    if (c.byExpiry)
      RunFor(11 * 1000);
    else
      Tap(box->btnYes);
    Tick();
    EXPECT_TRUE(AskedToEnd());
    EXPECT_TRUE(Quitting());
  }
}

TEST_F(PowerCommands, BatteryEmptyIsSilentWithoutABattery) {
  Config().noBatteryMode = true;
  EXPECT_EQ(Run(674), 0);
  EXPECT_EQ(TopBox(), nullptr);
  EXPECT_FALSE(Woken());
}

TEST_F(PowerCommands, ShutdownWaitsForTheEnginesSlowWork) {
  // With slow work under way, 675 still makes the PrepareExit call but leaves shutingDown unset,
  // which is why the two are checked apart.
  app->engine.StartSlowProcess("Saving", "", 5000, 1);
  EXPECT_EQ(RunAlone(675), 0);
  EXPECT_TRUE(AskedToEnd());
  EXPECT_FALSE(Quitting());
}

TEST_F(PowerCommands, ChargerUnpluggedSaysSoWithoutCountdown) {
  EXPECT_EQ(Run(680), 0);
  EXPECT_TRUE(Woken());
  EXPECT_TRUE(Sounded());
  TPageMessageBox* box = TopBox();
  ASSERT_NE(box, nullptr);
  // This text comes from the menu texts, unlike the other notices, which use Get_Idioma_GPS.
  EXPECT_STREQ(box->text.c_str(), app->engine.Get_Idioma_Menu(357).c_str());
  EXPECT_STREQ(box->caption.c_str(), "AC unplugged");
  EXPECT_EQ(box->countdownSeconds, 0);
}

}  // namespace
}  // namespace app_test
