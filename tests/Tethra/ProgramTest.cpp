// The program's sequence on a manual clock: start-up, waiting for the main program, the
// logo phase, the state screens, cable removal and restart requests.
#include <cstdlib>
#include <string>
#include <vector>

#include "Tethra/MainProgram.h"
#include "TethraFixture.h"

namespace tethra_test {
namespace {

using tethra::kBitmapChargeComplete;
using tethra::kBitmapCharging;
using tethra::kBitmapLogo;

class ProgramTest : public TethraFixture {
 protected:
  // Ticks a timer message now, as the loop would.
  void Tick() { SendMessageW(app->window(), WM_TIMER, tethra::TethraApp::kTimerId, 0); }

  // True while a part of the window still waits to be painted; asking does not paint or erase it.
  bool IsInvalid() {
    RECT update;
    return GetUpdateRect(app->window(), &update, FALSE) != FALSE;
  }

  // Counts occurrences of the text, so a name that begins a longer name is counted there as well.
  int Count(const std::string& calls, const std::string& call) {
    int n = 0;
    for (size_t at = calls.find(call); at != std::string::npos; at = calls.find(call, at + 1)) ++n;
    return n;
  }
};

TEST_F(ProgramTest, StartUpShowsTheLogoBindsAndSwitchesTheDisplayOn) {
  FakeHal hal = UseFakeHal("complete");
  // Exactly "/lumtra" marks a start by the main program; the test of other command lines shows how
  // close variants are treated.
  ASSERT_TRUE(Start(u"/lumtra"));
  EXPECT_TRUE(app->startedByMainProgram());
  EXPECT_EQ(FindWindowW(u"TETHRASOL", u"Tethrasol"), app->window());
  EXPECT_TRUE(IsWindowVisible(app->window()));
  EXPECT_TRUE(ShowsBitmap(kBitmapLogo));
  EXPECT_EQ(hal.Calls(), "HAL_OrvaHAL_Version HAL_INIT HAL_SetUSBMode(0) ");
  EXPECT_EQ(app->restartMessage(), RegisterWindowMessageW(u"WM_PWBCLICKED"));

  std::vector<platform::EscapeCall> escapes = platform::EscapeLog();
  ASSERT_EQ(escapes.size(), 2u);
  EXPECT_EQ(escapes[0].code, QUERYESCSUPPORT);
  // The query's input is the number of the escape asked about, low byte first: 03 18 00 00 is
  // 0x1803.
  EXPECT_EQ(escapes[0].input, (std::vector<uint8_t>{0x03, 0x18, 0, 0}));
  EXPECT_EQ(escapes[1].code, SETPOWERMANAGEMENT);
  // Three 32-bit values, low byte first: 12, which is also the size of the block in bytes, then 1
  // and 1.
  EXPECT_EQ(escapes[1].input, (std::vector<uint8_t>{12, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0}));
}

// The window is shown as the program's starter asked, not always the same way.
TEST_F(ProgramTest, WindowTakesTheStartUpShowMode) {
  FakeHal hal = UseFakeHal("complete");
  ::setenv("LUMTRA_SHOW_COMMAND", "0", 1);  // SW_HIDE
  // The result is kept and asserted only after the variable is removed, because a failed ASSERT
  // returns at once and would leave the setting to later tests.
  bool started = Start(u"/lumtra");
  ::unsetenv("LUMTRA_SHOW_COMMAND");
  ASSERT_TRUE(started);
  EXPECT_FALSE(IsWindowVisible(app->window()));
}

TEST_F(ProgramTest, BindingFailureIsShownAndEndsTheProgram) {
  UseFakeHal("no_backlight");
  EXPECT_FALSE(Start(u"/lumtra"));
  std::vector<platform::MessageBoxRecord> boxes = platform::MessageBoxLog();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, u"Error: missing functions in OrvaHAL: HAL_SetBackight ");
  EXPECT_EQ(boxes[0].caption, u"ORVAHAL");
  EXPECT_EQ(boxes[0].type, static_cast<UINT>(MB_OK));
  // No look at the processes, no time passed and no display escape: binding comes before all of
  // these, and its failure ends start-up there.
  EXPECT_EQ(processes->SnapshotCount(), 0);
  EXPECT_EQ(Elapsed(), 0u);
  EXPECT_TRUE(platform::EscapeLog().empty());
}

// One life span of the main program and what start-up should do about it.
struct Wait {
  const char* what;
  uint32_t mainEndsAtMs;  // after the start; 0 = not running
  int looks;              // snapshots taken
  bool terminated;
};

class WaitTest : public ProgramTest, public ::testing::WithParamInterface<Wait> {};

TEST_P(WaitTest, WaitsForTheMainProgramToEnd) {
  UseFakeHal("complete");
  const Wait& w = GetParam();
  // 0 adds no process and UINT32_MAX one that never ends by itself. Other values are counted from
  // the start, so they are added to the clock's start time.
  if (w.mainEndsAtMs)
    processes->Add(u"Lumtra_Dunelle.exe", w.mainEndsAtMs == UINT32_MAX ? platform::FakeProcessTable::kRunsOn
                                                                       : kStartMs + w.mainEndsAtMs);
  ASSERT_TRUE(Start(u"/lumtra"));
  EXPECT_EQ(processes->SnapshotCount(), w.looks);
  // A wait of 4 s comes before each of the first six looks, even when nothing is running. The
  // seventh look, the one that terminates, adds no wait, hence the limit of 6.
  EXPECT_EQ(Elapsed(), 4000u * static_cast<uint32_t>(std::min(w.looks, 6)));
  ASSERT_EQ(processes->Terminations().size(), w.terminated ? 1u : 0u);
  if (w.terminated) {
    EXPECT_EQ(processes->Terminations()[0].exitCode, 999u);
  }
}

// Ending at 9 s is missed by the looks at 4 and 8 s and noticed at 12 s, so it takes three. Ending
// at 24 s is just in time for the sixth look. A program still there then gets a seventh look and
// is terminated, with 24 s passed.
INSTANTIATE_TEST_SUITE_P(
    MainProgram, WaitTest,
    ::testing::Values(Wait{"not_running", 0, 1, false}, Wait{"ends_within_4_s", 3000, 1, false},
                      Wait{"ends_at_9_s", 9000, 3, false}, Wait{"ends_at_the_sixth_look", 24000, 6, false},
                      Wait{"still_there_after_24_s", UINT32_MAX, 7, true}),
    [](const ::testing::TestParamInfo<Wait>& info) { return std::string(info.param.what); });

TEST_F(ProgramTest, LogoStaysForSixSecondsFromTheStartWaitsIncluded) {
  UseFakeHal("complete");
  ASSERT_TRUE(Start(u"/lumtra"));  // one wait of 4 s: the timer ticks at 5, 6 and 7 s
  // RunUntil gives true once the program has quit, so false means it is still running. The tick at
  // exactly 6 s still belongs to the logo phase; the one at 7 s ends it.
  ASSERT_FALSE(RunUntil(6000));
  EXPECT_TRUE(app->inLogoPhase());
  EXPECT_EQ(app->drawnBitmap(), app->logoBitmap());
  EXPECT_TRUE(ShowsBitmap(kBitmapLogo));

  ASSERT_FALSE(RunUntil(7000));
  EXPECT_FALSE(app->inLogoPhase());
  EXPECT_EQ(app->drawnBitmap(), app->chargingBitmap());
  EXPECT_TRUE(ShowsBitmap(kBitmapCharging));
}

TEST_F(ProgramTest, LongWaitLeavesNoLogoPhase) {
  UseFakeHal("complete");
  // Ending at 10 s is noticed by the look at 12 s, so the first tick falls at 13 s, already past
  // the six seconds of the logo.
  processes->Add(u"Lumtra_Dunelle.exe", kStartMs + 10000);
  ASSERT_TRUE(Start(u"/lumtra"));
  ASSERT_FALSE(RunUntil(13000));  // the first tick
  EXPECT_FALSE(app->inLogoPhase());
  EXPECT_TRUE(ShowsBitmap(kBitmapCharging));
}

TEST_F(ProgramTest, BatteryLevelChoosesTheStateScreen) {
  FakeHal hal = UseFakeHal("complete");
  ASSERT_TRUE(Start(u"/lumtra"));
  ASSERT_FALSE(RunUntil(7000));
  // The order matters: going from 100 back to 99 shows that the complete screen is not kept, and
  // 250 shows that values above 100 count as complete.
  struct Case {
    int level;
    int bitmap;
  } cases[] = {{99, kBitmapCharging},
               {100, kBitmapChargeComplete},
               {99, kBitmapCharging},
               {250, kBitmapChargeComplete}};
  for (const Case& c : cases) {
    hal.setBatteryLevel(c.level);
    // One more second gives the timer one tick, in which the new level is read and painted.
    ASSERT_FALSE(RunUntil(Elapsed() + 1000));
    EXPECT_TRUE(ShowsBitmap(c.bitmap)) << c.level;
  }
}

TEST_F(ProgramTest, ScreenIsRepaintedOnlyWhenTheStateChanges) {
  FakeHal hal = UseFakeHal("complete");
  ASSERT_TRUE(Start(u"/lumtra"));
  ASSERT_FALSE(RunUntil(8000));
  // Tick sends its message directly to the window, so no painting happens between the tick and the
  // check that follows.
  Tick();
  EXPECT_FALSE(IsInvalid());
  hal.setBatteryLevel(100);
  Tick();
  EXPECT_TRUE(IsInvalid());
  // Paints the pending change, so that the last check sees only what the next tick adds.
  UpdateWindow(app->window());
  Tick();
  EXPECT_FALSE(IsInvalid());
}

struct Cable {
  uint32_t status;
  bool in;
};

class CableTest : public ProgramTest, public ::testing::WithParamInterface<Cable> {};

TEST_P(CableTest, CableIsInWhileStatusBit0Or1IsSet) {
  FakeHal hal = UseFakeHal("complete");
  ASSERT_TRUE(Start(u"/lumtra"));
  // Changed only after start-up, so the state is first noticed by a timer tick.
  hal.setUsbStatus(GetParam().status);
  // Without a cable the program has quit before 8 s; with one it is still running.
  EXPECT_EQ(RunUntil(8000), !GetParam().in);
  EXPECT_EQ(Count(hal.Calls(), "HAL_PowerShutdown"), GetParam().in ? 0 : 1);
}

// Only the two lowest bits decide: 7 counts as in because it contains them, while 4 and 8 have
// other bits set and count as out.
INSTANTIATE_TEST_SUITE_P(UsbStatus, CableTest,
                         ::testing::Values(Cable{0, false}, Cable{1, true}, Cable{2, true}, Cable{3, true},
                                           Cable{4, false}, Cable{7, true}, Cable{8, false}));

TEST_F(ProgramTest, CableRemovalClosesOnceAndSwitchesOffWhenStartedByTheMainProgram) {
  FakeHal hal = UseFakeHal("complete");
  ASSERT_TRUE(Start(u"/lumtra"));
  ASSERT_FALSE(RunUntil(8000));
  hal.setUsbStatus(0);
  // The limit is far beyond the removal, so the loop has to end by the program's own quitting.
  EXPECT_TRUE(RunUntil(20000));
  EXPECT_EQ(quitCode, 0u);
  EXPECT_TRUE(app->closing());
  EXPECT_FALSE(IsWindow(app->window()));
  EXPECT_EQ(Count(hal.Calls(), "HAL_PowerShutdown"), 1);
}

TEST_F(ProgramTest, OtherCommandLinesShowTheSameScreensButNeverSwitchOff) {
  // The text must match exactly: upper case, a trailing blank or a missing slash each make it a
  // different start.
  for (const char16_t* commandLine : {u"", u"/LUMTRA", u"/lumtra ", u"lumtra"}) {
    FakeHal hal = UseFakeHal("complete");
    // All four runs share one fixture, so the clock goes back to the start time that the limits
    // below are counted from.
    clock->Set(kStartMs);
    ASSERT_TRUE(Start(commandLine));
    EXPECT_FALSE(app->startedByMainProgram());
    ASSERT_FALSE(RunUntil(7000));
    EXPECT_TRUE(ShowsBitmap(kBitmapCharging));
    // Status 4 has neither cable bit, so this is a removal although the value is not 0.
    hal.setUsbStatus(4);
    EXPECT_TRUE(RunUntil(9000));
    EXPECT_EQ(Count(hal.Calls(), "HAL_PowerShutdown"), 0) << platform::ToUtf8(commandLine);
    // The program object is destroyed here, before the next round starts another one.
    app.reset();
  }
}

// One request to restart, the conditions it meets, and whether it should succeed.
struct Request {
  const char* what;
  const char16_t* commandLine;
  bool fileThere;
  bool registeredMessage;  // else a key
  WPARAM key;
  bool restarts;
};

class RestartTest : public ProgramTest, public ::testing::WithParamInterface<Request> {};

TEST_P(RestartTest, RestartsTheMainProgramOnlyWhenAskedAsTheDeviceDoes) {
  const Request& r = GetParam();
  FakeHal hal = UseFakeHal("complete");
  if (r.fileThere) PlaceMainProgram();
  ASSERT_TRUE(Start(r.commandLine));
  ASSERT_FALSE(RunUntil(8000));
  if (r.registeredMessage)
    PostMessageW(app->window(), RegisterWindowMessageW(u"WM_PWBCLICKED"), 0, 0);
  else
    PostMessageW(app->window(), WM_KEYDOWN, r.key, 0);

  // The last tick was at 8 s and the next is due at 9 s, so a quit by 8.5 s comes from the request
  // itself and not from the timer.
  EXPECT_EQ(RunUntil(8500), r.restarts);
  ASSERT_EQ(processes->Launches().size(), r.restarts ? 1u : 0u);
  if (r.restarts) {
    EXPECT_EQ(processes->Launches()[0].image, tethra::kMainProgramFile);
    EXPECT_EQ(processes->Launches()[0].commandLine, u"PB");
  }
  // Restarting quits without closing: the device stays on.
  EXPECT_FALSE(app->closing());
  EXPECT_TRUE(IsWindow(app->window()));
  EXPECT_EQ(Count(hal.Calls(), "HAL_PowerShutdown"), 0);
}

// A restart needs all three: the R key or the registered message, a start by the main program, and
// the program file. If one is missing, the request has no effect and the program goes on running.
INSTANTIATE_TEST_SUITE_P(
    Requests, RestartTest,
    ::testing::Values(Request{"key_R", u"/lumtra", true, false, 'R', true},
                      Request{"registered_message", u"/lumtra", true, true, 0, true},
                      Request{"file_missing", u"/lumtra", false, false, 'R', false},
                      Request{"other_key", u"/lumtra", true, false, 'S', false},
                      Request{"key_R_not_started_by_main_program", u"", true, false, 'R', false},
                      Request{"message_not_started_by_main_program", u"", true, true, 0, false}),
    [](const ::testing::TestParamInfo<Request>& info) { return std::string(info.param.what); });

TEST_F(ProgramTest, LibraryWithoutStatusOrBatteryEntriesCountsTheCableInAndCharging) {
  FakeHal hal = UseFakeHal("brisola_partial");
  ASSERT_TRUE(Start(u"/lumtra"));
  // With no status to read, the cable is taken as in, so even 20 s pass without a quit.
  EXPECT_FALSE(RunUntil(20000));
  EXPECT_TRUE(ShowsBitmap(kBitmapCharging));
  // Closing still works, without a switch-off entry to call.
  PostMessageW(app->window(), WM_CLOSE, 0, 0);
  EXPECT_TRUE(RunUntil(20000));
  EXPECT_TRUE(app->closing());
  // Neither HAL_INIT nor HAL_SetUSBMode was called, in start-up or in closing.
  EXPECT_EQ(hal.Calls(), "HAL_OrvaHAL_Version ");
}

TEST_F(ProgramTest, LibraryWithoutBatteryEntryStillFollowsTheCable) {
  FakeHal hal = UseFakeHal("brisola_no_battery");
  ASSERT_TRUE(Start(u"/lumtra"));
  ASSERT_FALSE(RunUntil(8000));
  EXPECT_TRUE(ShowsBitmap(kBitmapCharging));
  hal.setUsbStatus(0);
  EXPECT_TRUE(RunUntil(10000));
  EXPECT_EQ(Count(hal.Calls(), "HAL_PowerShutdown"), 1);
  // The library was not started, yet its status and switch-off entries are used as usual.
  EXPECT_EQ(Count(hal.Calls(), "HAL_INIT"), 0);
}

TEST_F(ProgramTest, RealLibraryDrivesTheSimulatedDevice) {
  RealHal hal = UseRealHal();
  // The real library's counter may already hold earlier shutdowns, so only the increase is checked
  // at the end.
  int shutdowns = hal.shutdownCount();
  ASSERT_TRUE(Start(u"/lumtra"));
  // One wait, then the connected USB function is switched to mass storage: 2 s more.
  EXPECT_EQ(Elapsed(), 6000u);
  EXPECT_EQ(hal.usbMode(), 0);

  // Start-up took 6 s, so the first tick at 7 s already leaves the logo for the charging screen.
  ASSERT_FALSE(RunUntil(7000));
  EXPECT_TRUE(ShowsBitmap(kBitmapCharging));
  hal.setBatteryPercent(100);
  ASSERT_FALSE(RunUntil(8000));
  EXPECT_TRUE(ShowsBitmap(kBitmapChargeComplete));

  hal.setUsbCable(0);
  EXPECT_TRUE(RunUntil(10000));
  EXPECT_EQ(hal.shutdownCount(), shutdowns + 1);
}

}  // namespace
}  // namespace tethra_test
