// The status page: battery, volume, brightness and reception rows, the track buttons, the
// screens its boxes open and the buttons that suit the page below it.
#include <gtest/gtest.h>

#include <memory>

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/TickCount.h"
#include "screens/status/StatusFixture.h"

namespace app_test {
namespace {

// Each test opens the status page, changes a field, a configuration flag or the sound state, and
// reads the widgets back. A changed value reaches the page through Refresh, which the tests call
// themselves or bring about by closing a sheet whose close command is "refresh". The last two
// tests work differently: one stacks pages and compares the buttons, the other runs the clock with
// the receiver on and measures the recorded track.
class StatusPage : public StatusTest {};

TEST_F(StatusPage, BatteryLevelLabelAndAnimationOnExternalPower) {
  struct Case {
    double level;
    int bar;
    const char* label;
    bool animating;
  };
  // The rows share one page and run in order. 72.9 loses its fraction and shows 72, 255 fills the
  // bar with an empty label, and both -255 and 0 start the animation, with and without an empty
  // label. The bar number of an animated row is not compared.
  const Case cases[] = {
      {72.9, 72, "72 %", false}, {255, 255, "", false}, {-255, 72, "", true}, {0, 72, "0 %", true}};
  auto* page = Open<TPageStatus>("TPageStatus");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.level);
    fields.Set(kCampoBateria, c.level);
    page->Refresh();
    EXPECT_EQ(page->pgbBattery->timerRunning, c.animating);
    if (!c.animating) {
      EXPECT_EQ(page->pgbBattery->value, c.bar);
    }
    EXPECT_EQ(Label(page->lblBattery), c.label);
  }
  // The last row left the animation running, so this step covers the way back: one Refresh must
  // both stop the timer and set the bar to 40.
  fields.Set(kCampoBateria, 40);
  page->Refresh();
  EXPECT_FALSE(page->pgbBattery->timerRunning) << "back on the battery the animation stops";
  EXPECT_EQ(page->pgbBattery->value, 40);
}

TEST_F(StatusPage, ReceptionIsClampedToPercent) {
  // The fraction is cut, not rounded, so 55.8 shows 55. Bar and label must agree after clamping:
  // 130 gives 100 and "100 %".
  const std::pair<double, int> cases[] = {{130, 100}, {-5, 0}, {55.8, 55}};
  auto* page = Open<TPageStatus>("TPageStatus");
  for (const auto& [reception, shown] : cases) {
    fields.Set(kCampoCobertura, reception);
    page->Refresh();
    EXPECT_EQ(page->pgbSatellite->value, shown);
    EXPECT_EQ(Label(page->lblSatellite), std::to_string(shown) + " %");
  }
}

TEST_F(StatusPage, VolumeMuteAndBrightness) {
  auto* page = Open<TPageStatus>("TPageStatus");
  ui().SetSoundVolume(35);
  ui().SetSoundMute(true);
  page->Refresh();
  EXPECT_EQ(page->pgbVolume->value, 35);
  EXPECT_EQ(Label(page->lblVolume), "35 %");
  EXPECT_TRUE(page->imgVolumeMuted->visible);
  ui().SetSoundMute(false);
  page->Refresh();
  EXPECT_FALSE(page->imgVolumeMuted->visible);
  // The test does not set the brightness, it takes what the interface reports. A report of -1 must
  // give an empty bar and no label, while 60 would give 60 and "60 %".
  const int brightness = ui().GetBrightness();
  EXPECT_EQ(page->pgbBrightness->value, brightness == -1 ? 0 : brightness);
  EXPECT_EQ(Label(page->lblBrightness), brightness == -1 ? "" : std::to_string(brightness) + " %");
}

TEST_F(StatusPage, SettingsHideRowsAndDisableTheTrackButtons) {
  // Set before the page opens, because no Refresh follows: the page must apply the flags while it
  // is being shown.
  app->engine.config.hideBattery = true;
  app->engine.config.hideBrightness = true;
  app->engine.config.hideTrack = true;
  auto* page = Open<TPageStatus>("TPageStatus");
  EXPECT_FALSE(page->boxBattery->visible);
  EXPECT_FALSE(page->boxBrightness->visible);
  EXPECT_FALSE(page->boxTrack->visible);
  app->engine.config.hideTrack = false;
  for (int mode : {0, 3}) {
    app->engine.config.trackButtonsMode = mode;
    page->Refresh();
    EXPECT_TRUE(page->boxTrack->visible);
    EXPECT_EQ(page->btnTrackRecord->enabled, mode != 3);
    EXPECT_EQ(page->btnTrackPause->enabled, mode != 3);
  }
}

// Each box opens its screen with the reply "refresh"; its close refreshes the page.
TEST_F(StatusPage, BoxesOpenTheirScreensAndTheirCloseRefreshes) {
  auto* page = Open<TPageStatus>("TPageStatus");
  for (const char* box : {"boxBattery", "boxVolume", "boxBrightness"}) {
    SCOPED_TRACE(box);
    // The fakes go on counting through the loop, so each box is measured against the count just
    // before its tap.
    const int before = fakes.Count("TPageProperties");
    Tap(page->FindElementById(box, true));
    ASSERT_EQ(fakes.Count("TPageProperties"), before + 1);
    EXPECT_EQ(fakes.Last()->closeName, "refresh");
    // Changed while the sheet is open and without a call to Refresh, so that the label shows
    // whether the close did the work.
    fields.Set(kCampoCobertura, 77);
    fakes.Last()->screen->Close(1);
    RunFor(100);
    EXPECT_EQ(Label(page->lblSatellite), "77 %") << "refreshed when the sheet closed";
    // Gives the field back to the demo drive, so that the next box does not start from a chosen
    // 77.
    fields.Forget(kCampoCobertura);
  }
  Tap(page->btnSatellite);
  auto* satellites = dynamic_cast<TPageSatellites*>(Top());
  ASSERT_NE(satellites, nullptr);
  EXPECT_STREQ(satellites->closeCommand.name.c_str(), "refresh");
  fields.Set(kCampoCobertura, 12);
  Tap(satellites->btnCancel);
  RunFor(100);
  EXPECT_EQ(Top(), page);
  EXPECT_EQ(Label(page->lblSatellite), "12 %");
}

// Over the root page the map button, over the speed-camera screen only close, over
// another page both.
TEST_F(StatusPage, ButtonsSuitThePageBelow) {
  // No page is closed between these calls, so their order builds the stack being tested: root,
  // status, status, radars, status.
  auto* overRoot = Open<TPageStatus>("TPageStatus");
  EXPECT_TRUE(overRoot->btnMap->visible);
  EXPECT_FALSE(overRoot->btnCancel->visible);
  auto* overStatus = Open<TPageStatus>("TPageStatus");
  EXPECT_TRUE(overStatus->btnMap->visible);
  EXPECT_TRUE(overStatus->btnCancel->visible);
  auto* radars = Open<TPageRadars>("TPageRadars");
  ASSERT_NE(radars, nullptr);
  auto* overRadars = Open<TPageStatus>("TPageStatus");
  EXPECT_FALSE(overRadars->btnMap->visible);
  EXPECT_TRUE(overRadars->btnCancel->visible);
  Tap(overRadars->btnCancel);
  EXPECT_EQ(ResultWhenClosed(overRadars, 100), 0);
  // Sent straight to a page that other pages were opened over. Its result 1 tells going to the map
  // from the 0 that cancel gives.
  TPDAUIEngineCommand gotoMap(nullptr, "gotoMap");
  overStatus->OnEvent(gotoMap);
  EXPECT_EQ(overStatus->result, 1);
}

// Record and pause while the drive goes on: the track holds the positions driven.
TEST_F(StatusPage, RecordAndPauseLeaveATrackOfTheDrive) {
  engine_test::SetReceiver(app->engine, true);
  RunFor(6000);
  auto* page = Open<TPageStatus>("TPageStatus");
  world::WorldEngine& world = app->engine.Mundo().motor;
  const double start = engine_test::DriveNow(app->engine).travelled;
  EXPECT_FALSE(page->btnTrackRecord->pressed);
  EXPECT_TRUE(page->btnTrackPause->pressed);
  Tap(page->btnTrackRecord);
  EXPECT_TRUE(world.Recording());
  EXPECT_TRUE(page->btnTrackRecord->pressed);
  EXPECT_FALSE(page->btnTrackPause->pressed);
  // Empties the call log, so that the check for Execute calls below covers the second tap alone.
  engine_test::ClearRecorded();
  Tap(page->btnTrackRecord);
  EXPECT_TRUE(world.Recording()) << "record while recording only refreshes";
  EXPECT_TRUE(engine_test::Recorded(engine_test::CallKind::Execute).empty());
  RunFor(20000);
  Tap(page->btnTrackPause);
  EXPECT_FALSE(world.Recording());
  // Read before the second tap on pause, so it spans just the time from the start of recording to
  // its end.
  const double driven = engine_test::DriveNow(app->engine).travelled - start;
  Tap(page->btnTrackPause);
  EXPECT_FALSE(world.Recording()) << "pause while paused only refreshes";
  std::unique_ptr<TTrackRutaBase> track(world.RecordingSoFar(GetTickCountAdv()));
  ASSERT_NE(track, nullptr);
  // Guards the two ratios below, which would say little about a very short drive. For 300 driven
  // the track must measure between 240 and 360.
  EXPECT_GT(driven, 50.0);
  EXPECT_GT(track->Longitud(), driven * 0.8);
  EXPECT_LT(track->Longitud(), driven * 1.2);
}

}  // namespace
}  // namespace app_test
