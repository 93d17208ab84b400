// The progress page with the stand-in's jobs, the screen-lock notice in each mode and the
// battery warning at several levels, on the real skin pages headless on the manual clock.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "platform/engine/BusyJob.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/MonitorProc.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/Display.h"
#include "screens/dialogs/PageBatteryLow.h"
#include "screens/dialogs/PageBlocker.h"
#include "screens/dialogs/PageLoading.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/ProgressBar.h"

namespace app_test {
namespace {

// A job that adds a waypoint to the data set when it completes.
class AddingJob : public TSlowJob {
 public:
  // The job is finished after `steps` calls of Step. In the tests 100 ms of clock time pay for one
  // step, so a job of four steps is half done after 200 ms.
  AddingJob(TOrvaneEngineInterface& engine, int32_t state, int32_t steps)
      : TSlowJob(engine, "Adding", "Job", state, 100), steps_(steps) {}
  int32_t done = 0;

 protected:
  // With four steps the first three calls return false and the fourth returns true.
  bool Step() override { return ++done >= steps_; }
  // For four steps the values are 37.5, 75, 112.5 and 150, so the progress bar has to cope with
  // more than its maximum.
  float Share() override { return 150.0f * float(done) / float(steps_); }  // overshoots
  // The waypoint is added on completion and not during the steps, so counting waypoints tells a
  // finished job from a cancelled one.
  void Complete() override {
    engine_.viewer->datos.balizas->AddChild(new TBaliza("Added", TPuntoCoord(41.0, 2.0)));
  }

 private:
  int32_t steps_;
};

class NoticePages : public CommandTest {
 protected:
  // The engine's slow-process reports reach the application as the start-up registers them.
  NoticePages() {
    // The lambda captures nothing; the application comes back through the user pointer given as
    // the last argument.
    app->engine.SetCallbackProcesosLentos(
        [](void* user, TMonitorProc* monitor, const char* text, const char* title, bool* cancel, int32_t mode,
           bool last) {
          return static_cast<TLumtraApp*>(user)->ShowSlowProcess(monitor, text, title, cancel, mode, last);
        },
        nullptr, app.get());
  }
  // Null if another page is on top, so tests use it both to reach the page and to check that it is
  // there.
  TPageLoading* Loading() { return dynamic_cast<TPageLoading*>(Top()); }
  // Time passes and the engine's timer beat lets its jobs work.
  void Beat(uint32_t ms) {
    // The clock has to move first, since the jobs work for the time that has passed. The tick at
    // the end lets pages closed by a report leave the stack before a test counts them.
    RunFor(ms);
    app->engine.AdvanceSlowJobs();
    Tick();
  }
  // Empty texts make the page choose its own wording. The fourth text is fixed and occurs in no
  // expected label, so showing it by mistake would fail a comparison.
  TPageBlocker* ShowBlocker(int mode, const char* lock = "", const char* reminder = "",
                            const char* unlock = "") {
    auto* page = new TPageBlocker(app.get(), mode, lock, reminder, unlock, "fourth");
    ui().ShowPage(page, nullptr);
    return page;
  }
  int Waypoints() { return app->engine.viewer->datos.balizas->NumChildren(); }
  // The mode is the last word of the recorded arguments. A job nobody waits for reports 1 when it
  // opens, 2 while it works and 3 at its end; a waited one reports a single 0.
  std::vector<std::string> SlowReports() {
    std::vector<std::string> modes;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Callback))
      if (call.name == "ProcesosLentos")
        modes.push_back(call.arguments.substr(call.arguments.rfind(' ') + 1));
    return modes;
  }
};

TEST_F(NoticePages, AModelessJobOpensRefreshesAndClosesItsPageByItsReports) {
  const int before = Waypoints();
  // The job is handed over to the engine and the returned pointer is used to watch it. It is still
  // read after the job has finished.
  TSlowJob* job = app->engine.RunSlowJob(std::make_unique<AddingJob>(app->engine, 0, 4), false);
  TPageLoading* page = Loading();
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->modal);
  EXPECT_EQ(page->monitor, job);
  EXPECT_STREQ(page->lblTitle->label.c_str(), "Job");
  EXPECT_STREQ(page->lblMessageVariable->label.c_str(), "Adding");
  EXPECT_STREQ(page->lblMessage->label.c_str(), "Adding");
  auto* bar = static_cast<TPDAUIEngineElementProgressBar*>(page->pgbProgressBar);
  Beat(200);
  // One opening report and two refreshes for the two steps that fit into 200 ms.
  EXPECT_EQ(SlowReports(), (std::vector<std::string>{"1", "2", "2"}));
  // Two of four steps give 150 * 2 / 4 = 75. The third step below gives 112.5, which the bar cuts
  // to 100.
  EXPECT_EQ(bar->value, 75) << "refreshed by the reports";
  SaveScreen("loading-bar");
  Beat(100);
  EXPECT_EQ(bar->value, 100) << "above the bar's maximum: the maximum";
  Beat(100);
  EXPECT_EQ(SlowReports().back(), "3");
  EXPECT_EQ(Waypoints(), before + 1) << "the finished job's result joined the data set";
  EXPECT_TRUE(job->Settled());
  // A depth of 1 means that the root page alone is left.
  EXPECT_EQ(StackDepth(), 1) << "report 3 closed it";
}

TEST_F(NoticePages, AModelessPageNeverClosesItselfEvenAfterItsMonitorFinished) {
  TMonitorProc* monitor = nullptr;
  // The monitor ends after 500 ms, and the three seconds below go well past that. No report with
  // mode 3 is raised, so the page has to stay.
  engine_test::RaiseSlowProcess(app->engine, "Timed", "", 500, 1, false, &monitor);
  ASSERT_NE(Loading(), nullptr);
  RunFor(3000);
  EXPECT_TRUE(monitor->Finished());
  ASSERT_NE(Loading(), nullptr);
  EXPECT_FALSE(Loading()->closed);
}

TEST_F(NoticePages, AWaitedJobClosesItsPageWithOneAtTheFirstRefreshAfterItEnds) {
  auto job = std::make_unique<AddingJob>(app->engine, 0, 3);
  // The raw pointer is taken before the job is moved into the engine, because the unique_ptr is
  // empty afterwards.
  AddingJob* kept = job.get();
  // Headless there is no modal loop: the opener waits on the clock, the page is asked for.
  app->engine.RunSlowJob(std::move(job), true);
  EXPECT_TRUE(kept->Completed());
  EXPECT_EQ(SlowReports(), (std::vector<std::string>{"0"}));
  // The page itself, modal, on the finished monitor.
  TPageLoading page(app.get(), true, false);
  // The finished monitor must be attached before the page is shown, since showing it already does
  // the first refresh and closes it.
  page.monitor = kept;
  ui().ShowPage(&page, nullptr);
  EXPECT_TRUE(page.closed);
  EXPECT_EQ(page.result, 1);
  // The page is a local variable, so it has to leave the page stack before the test returns.
  ui().CloseFinishedPages();
}

TEST_F(NoticePages, CancelStopsTheJobLeavesTheDataSetAndKeepsTheButtonHidden) {
  const int before = Waypoints();
  // Ten steps leave the job far from its end when Cancel is tapped after 100 ms.
  auto* job =
      static_cast<AddingJob*>(app->engine.RunSlowJob(std::make_unique<AddingJob>(app->engine, 0, 10), false));
  TPageLoading* page = Loading();
  ASSERT_NE(page, nullptr);
  Beat(100);
  Tap(page->btnCancel);
  EXPECT_TRUE(page->cancelled);
  EXPECT_TRUE(job->Cancelled());
  EXPECT_FALSE(page->btnCancel->visible);
  // A refresh sets the visibility of the page's parts again, so it is called directly to show that
  // it does not bring the button back.
  page->Refresh();
  EXPECT_FALSE(page->btnCancel->visible) << "stays hidden while progress goes on";
  Beat(300);
  EXPECT_FALSE(job->Completed());
  EXPECT_LT(job->done, 10);
  EXPECT_EQ(Waypoints(), before);
  // A cancelled job still sends the closing report, and that is what removes the page.
  EXPECT_EQ(SlowReports().back(), "3");
  EXPECT_EQ(StackDepth(), 1);
}

// A GPX file of `points` waypoints, some 120 bytes each, under the device root.
std::string WriteGpx(testing_support::TempDir& temp, const char* name, int points) {
  // Each point gets its own latitude and name, from 41.1000 and "Point 0" upwards. The file is
  // written below the temporary folder, and the returned device path names the same file.
  std::string text = "<?xml version=\"1.0\"?>\n<gpx version=\"1.1\" creator=\"test\">\n";
  for (int i = 0; i < points; ++i)
    text += "  <wpt lat=\"41." + std::to_string(1000 + i) + "\" lon=\"2.5\"><name>Point " +
            std::to_string(i) + "</name><sym>Flag</sym></wpt>\n";
  text += "</gpx>\n";
  temp.Write(std::string("Gpx/") + name, text);
  return std::string("\\Gpx\\") + name;
}

TEST_F(NoticePages, ALargeGpxFileOpensInChunksBehindItsProgressPage) {
  // Thirty points make a file of roughly 2.3 kB. That is above the limit for opening in chunks and
  // takes three reads of at most 1000 bytes.
  app->engine.gpxChunkedOpenBytes = 1000;
  app->engine.gpxChunkBytes = 1000;
  for (bool cancel : {false, true}) {
    SCOPED_TRACE(cancel ? "cancelled" : "read to the end");
    const char* name = cancel ? "cancelled.gpx" : "big.gpx";
    const std::string path = WriteGpx(temp, name, 30);  // three chunks
    // Recorded reports and waypoints outlast a round, so the reports are cleared and the waypoints
    // counted anew for each.
    engine_test::ClearRecorded();
    const int before = Waypoints();
    Vector<TStringNomFitx> files(1, 1);
    TStringNomFitx file(path.c_str());
    files.Inserta(&file);
    // The call returns while the file is still being read; the rest happens in the beats below.
    EXPECT_TRUE(app->engine.Abre_Archivos(files, nullptr, true));
    TPageLoading* page = Loading();
    ASSERT_NE(page, nullptr);
    EXPECT_FALSE(page->modal);
    EXPECT_EQ(std::string(page->lblMessageVariable->label.c_str()), std::string("Opening ") + name);
    auto* bar = static_cast<TPDAUIEngineElementProgressBar*>(page->pgbProgressBar);
    Beat(100);
    EXPECT_EQ(Waypoints(), before) << "nothing joins the data set before the whole file is read";
    EXPECT_GT(bar->value, 0);
    EXPECT_LT(bar->value, 100);
    // Cancel comes after some of the file has been read, so the check at the end shows that partly
    // read points are dropped.
    if (cancel) Tap(page->btnCancel);
    Beat(1000);
    const std::vector<std::string> reports = SlowReports();
    // At least three reports are needed for the checks below: one opening, one closing and
    // whatever lies between them, which must be refreshes.
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front(), "1");
    EXPECT_EQ(reports.back(), "3");
    EXPECT_EQ(std::count(reports.begin(), reports.end(), "2"), static_cast<long>(reports.size() - 2));
    EXPECT_EQ(Waypoints(), before + (cancel ? 0 : 30));
    EXPECT_EQ(StackDepth(), 1);
  }
}

TEST_F(NoticePages, AWaitedGpxOpenReportsOnceAndSmallFilesOpenAtOnce) {
  app->engine.gpxChunkedOpenBytes = 1000;
  app->engine.gpxChunkBytes = 1000;
  // Thirty points exceed the limit and are waited for with a single report. Two points make about
  // 210 bytes, stay below it and open without any report.
  for (int points : {30, 2}) {
    SCOPED_TRACE(points);
    engine_test::ClearRecorded();
    const int before = Waypoints();
    Vector<TStringNomFitx> files(1, 1);
    TStringNomFitx file(WriteGpx(temp, ("w" + std::to_string(points) + ".gpx").c_str(), points).c_str());
    files.Inserta(&file);
    EXPECT_TRUE(app->engine.Abre_Archivos(files, nullptr, false));
    EXPECT_EQ(SlowReports(), points == 30 ? std::vector<std::string>{"0"} : std::vector<std::string>{});
    // No beat comes before this check, so the points must have joined by the time the call
    // returned.
    EXPECT_EQ(Waypoints(), before + points) << "in the data set when the opener goes on";
  }
}

TEST_F(NoticePages, TheProgressStateChoosesBarAnimationOrNothing) {
  // The last row has the same state as the third but no monitor, and neither the bar nor the
  // Cancel button appears. With a monitor, Cancel is missing just for the state without progress.
  const struct {
    int32_t state;
    bool withMonitor, animation, bar, cancel;
  } cases[] = {
      {TMonitorProc::kUnknownProgress, true, true, false, true},
      {TMonitorProc::kNoProgress, true, false, false, false},
      {TMonitorProc::kDeterminate, true, false, true, true},
      {TMonitorProc::kDeterminate, false, false, false, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("state " + std::to_string(c.state) + (c.withMonitor ? "" : ", no monitor"));
    TMonitorProc monitor("Working", 5000, c.state);
    auto* page = new TPageLoading(app.get(), false, false);
    page->monitor = c.withMonitor ? &monitor : nullptr;
    page->message = "Please wait";
    ui().ShowPage(page, nullptr);
    EXPECT_EQ(page->imageAnimatedBox->visible, c.animation);
    EXPECT_EQ(page->pgbProgressBar->visible, c.bar);
    EXPECT_EQ(page->btnCancel->visible, c.cancel);
    EXPECT_TRUE(page->lblMessage->visible);
    EXPECT_STREQ(page->lblTitle->label.c_str(), "Lumtra") << "the message caption";
    if (c.state == TMonitorProc::kUnknownProgress) SaveScreen("loading-animation");
    // The monitor is local to this round, so the page that points to it must be gone before the
    // round ends.
    page->Close(0);
    ui().CloseFinishedPages();
  }
}

// Whatever the language file calls the program, an empty title shows the caption the UI
// engine gives its messages.
TEST_F(NoticePages, UntitledNoticesShowTheMessageCaption) {
  // The name differs from the one in the language file, so a title taken from the wrong source
  // would be noticed.
  ui().skin.applicationName = "Trail caption";
  engine_test::SetBattery(app->engine, 8);
  TMonitorProc monitor("Working", 5000);
  struct Case {
    const char* page;
    std::function<TPDAUIEngineElementPage*()> open;
  };
  // Each page is built when its turn comes, so one case does not exist while another is tested.
  // Mode 2 of the screen lock changes no lock flag, so the battery page after it opens with input
  // free.
  const Case cases[] = {
      {"loading",
       [&]() -> TPDAUIEngineElementPage* {
         auto* page = new TPageLoading(app.get(), false, false);
         page->monitor = &monitor;
         return page;
       }},
      {"screen lock",
       [&]() -> TPDAUIEngineElementPage* { return new TPageBlocker(app.get(), 2, "", "", "", ""); }},
      {"battery", [&]() -> TPDAUIEngineElementPage* { return new TPageBatteryLow(app.get()); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.page);
    TPDAUIEngineElementPage* page = c.open();
    ui().ShowPage(page, nullptr);
    EXPECT_STREQ(page->FindElementById("lblTitle", true)->label.c_str(), "Trail caption");
    page->Close(0);
    ui().CloseFinishedPages();
  }
}

// Cancelled once, the button stays hidden at every refresh, whether the progress is known.
TEST_F(NoticePages, ACancelledPageKeepsItsCancelButtonHiddenInBothProgressStates) {
  for (int32_t state : {TMonitorProc::kUnknownProgress, TMonitorProc::kDeterminate}) {
    SCOPED_TRACE("state " + std::to_string(state));
    TMonitorProc monitor("Working", 5000, state);
    auto* page = new TPageLoading(app.get(), false, false);
    page->monitor = &monitor;
    ui().ShowPage(page, nullptr);
    // The button has to be visible at first, or finding it hidden later would say nothing about
    // the tap.
    ASSERT_TRUE(page->btnCancel->visible);
    Tap(page->btnCancel);
    EXPECT_TRUE(page->cancelled);
    RunFor(2100);
    EXPECT_FALSE(page->btnCancel->visible) << "after two refreshes";
    page->Close(0);
    ui().CloseFinishedPages();
  }
}

// The job's progress is not known, so the animation is shown and not the bar. It ends within the
// 2100 ms of the beat, and its page goes with it.
TEST_F(NoticePages, TheBusyCommandShowsTheAnimationUntilItsJobEnds) {
  EXPECT_EQ(RunAlone(2495), 1);
  TPageLoading* page = Loading();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(page->imageAnimatedBox->visible);
  Beat(2100);
  EXPECT_EQ(StackDepth(), 1);
}

class FullScreenLoading : public NoticePages, public ::testing::WithParamInterface<float> {};

TEST_P(FullScreenLoading, KeepsAMarginOfFivePixelsAtTheScale) {
  // The scale is set before the page is made, because the page takes its margin and size from the
  // skin.
  ui().SetScale(GetParam());
  TMonitorProc monitor("Working", 5000);
  auto* page = new TPageLoading(app.get(), false, true);
  page->monitor = &monitor;
  ui().ShowPage(page, nullptr);
  // The margin is cut to whole pixels: 5 at scale 1 and 10 at scale 2. It counts twice in width
  // and height, so at scale 2 the page is 20 pixels smaller each way.
  const int m = static_cast<int>(ui().skin.scale * 5.0f);
  EXPECT_EQ(page->left, m);
  EXPECT_EQ(page->top, m);
  EXPECT_EQ(page->width, ui().skin.width - 2 * m);
  EXPECT_EQ(page->height, ui().skin.height - 2 * m);
  SaveScreen("loading-full-" + std::to_string(static_cast<int>(GetParam())));
  page->Close(0);
  ui().CloseFinishedPages();
}

INSTANTIATE_TEST_SUITE_P(Scales, FullScreenLoading, ::testing::Values(1.0f, 2.0f));

// The screen lock.

TEST_F(NoticePages, EachLockModeSetsItsTextsFlagsAndDisplayPowerThenClosesAfterASecond) {
  // Each row gives the flags before the page is shown, then what must hold afterwards. Mode 0
  // starts with the display flag set to show that it is cleared, and mode 2 comes with both flags
  // set and both clear to show that it changes neither. Mode 7 has no text and no timer.
  const struct {
    int mode;
    bool lockedBefore, offBefore;
    const char* text;
    const char* subtext;
    bool locked, off;
    std::vector<std::string> power;
    bool timer;
  } cases[] = {
      {0, false, true, "Locking the screen", "", true, false, {}, true},
      {1, false, false, "Locking the screen", "", true, true, {"SetVideoPower 0 1"}, true},
      {2, true, true, "The screen is locked", "Press the lock button again to unlock", true, true, {}, true},
      {2,
       false,
       false,
       "The screen is locked",
       "Press the lock button again to unlock",
       false,
       false,
       {},
       true},
      {3, true, true, "Unlock", "", false, false, {}, true},
      {4, true, true, "Unlock", "", false, false, {"SetVideoPower 1 0"}, true},
      {7, true, false, "", "", true, false, {}, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("mode " + std::to_string(c.mode));
    // Both flags are set before the page appears, because the page changes them while it is being
    // shown.
    ui().inputLocked = c.lockedBefore;
    ui().displayOff = c.offBefore;
    engine_test::ClearRecorded();
    TPageBlocker* page = ShowBlocker(c.mode);
    EXPECT_STREQ(page->lblText->label.c_str(), c.text);
    EXPECT_STREQ(page->lblSubtext->label.c_str(), c.subtext);
    EXPECT_STREQ(page->lblTitle->label.c_str(), "Lumtra");
    EXPECT_EQ(ui().inputLocked, c.locked);
    EXPECT_EQ(ui().displayOff, c.off);
    // The record was cleared just before, so a mode without a power call must leave it empty. Mode
    // 3 clears the display flag in this way without touching the power.
    EXPECT_EQ(Calls(), c.power);
    EXPECT_TRUE(page->IsAnimating());
    if (c.mode == 1) {
      EXPECT_NE(display->PowerState(), VideoPowerOn);
      SaveScreen("blocker-lock");
    }
    if (c.mode == 4) {
      EXPECT_EQ(display->PowerState(), VideoPowerOn);
    }
    // The page must still be open after 950 ms and close with 1 within the next 100, which pins
    // its timer to about a second. For mode 7 the helper's -1 says that it did not close.
    RunFor(950);
    EXPECT_FALSE(page->closed);
    EXPECT_EQ(ResultWhenClosed(page, 100), c.timer ? 1 : -1);
    if (c.timer) {
      Tick();
      EXPECT_EQ(StackDepth(), 1);
    } else {
      Tick();
      // Mode 7 has no timer, so its page has to be closed by hand or it would lie under the next
      // one.
      page->Close(0);
      Tick();
    }
    EXPECT_EQ(ui().inputLocked, c.locked) << "the lock outlives the page";
  }
  // The last row leaves input locked, so both flags are put back at the end.
  ui().inputLocked = ui().displayOff = false;
}

TEST_F(NoticePages, GivenTextsWinAndAGivenReminderHasNoSubtext) {
  TPageBlocker* lock = ShowBlocker(0, "Locked by me");
  EXPECT_STREQ(lock->lblText->label.c_str(), "Locked by me");
  // Each page closes by itself after a second; waiting 1100 ms keeps it out of the way of the next
  // one. The last page, in mode 3, also releases the lock set by the first.
  RunFor(1100);
  TPageBlocker* reminder = ShowBlocker(2, "", "Hold the key");
  EXPECT_STREQ(reminder->lblText->label.c_str(), "Hold the key");
  EXPECT_STREQ(reminder->lblSubtext->label.c_str(), "");
  SaveScreen("blocker-reminder");
  RunFor(1100);
  TPageBlocker* unlock = ShowBlocker(3, "", "", "Free again");
  EXPECT_STREQ(unlock->lblText->label.c_str(), "Free again");
  RunFor(1100);
}

TEST_F(NoticePages, ModeFourClearsTheFlagsAndRepaintsBeforeTheDisplayComesOn) {
  ui().inputLocked = ui().displayOff = true;
  display->SetPowerState(VideoPowerOff);
  bool flagsClearAtPowerOn = false;
  engine_test::ClearRecorded();
  TPageBlocker* page = ShowBlocker(4);
  // Read as soon as the page is shown, so the flags must be cleared on opening and not when the
  // page's second runs out.
  flagsClearAtPowerOn = !ui().inputLocked && !ui().displayOff;
  EXPECT_TRUE(flagsClearAtPowerOn);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"SetVideoPower 1 0"}));
  EXPECT_EQ(display->PowerState(), VideoPowerOn);
  EXPECT_EQ(ResultWhenClosed(page, 1100), 1);
}

TEST_F(NoticePages, WhileLockedATapReachesTheReminderNotThePageBelow) {
  // The same command locks on the first run and unlocks on the second. The lock stays when its
  // page closes, which leaves the root alone on the stack with input locked.
  EXPECT_EQ(Run(551), 0);
  RunFor(1100);
  ASSERT_TRUE(ui().inputLocked);
  EXPECT_EQ(StackDepth(), 1);
  // The root's events are counted before the tap, so one that slips through to it would raise the
  // number.
  const size_t rootEvents = fakes.made[0]->events.size();
  Tap(120, 160);
  auto* reminder = dynamic_cast<TPageBlocker*>(Top());
  ASSERT_NE(reminder, nullptr);
  EXPECT_EQ(reminder->mode, BlockerReminder);
  EXPECT_EQ(fakes.made[0]->events.size(), rootEvents) << "the page below saw nothing";
  // A second tap while the reminder is open must neither stack another one nor replace it, hence
  // the comparison of pointers.
  Tap(120, 160);
  EXPECT_EQ(Top(), reminder) << "one reminder at a time";
  RunFor(1100);
  EXPECT_TRUE(ui().inputLocked) << "the reminder changes no flag";
  EXPECT_EQ(Run(551), 0);
  RunFor(1100);
  EXPECT_FALSE(ui().inputLocked);
}

// The battery warning.

TEST_F(NoticePages, TheBatteryLevelChoosesTheLookAndAboveTenClosesOnlyAfterLoad) {
  // The critical look reaches up to and including 5, and 5.5 already has the milder one. At 10 the
  // page stays open, at 11 it closes after the load. The level -1 stands for external power, where
  // no level is set and the page stays open with the milder look.
  const struct {
    double level;
    bool critical;
    bool closesAtTick;
  } cases[] = {{0, true, false},   {5, true, false},  {5.5, false, false},
               {10, false, false}, {11, false, true}, {-1, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    // Set in each round, not just for the last row, so the rows do not depend on their order.
    engine_test::SetExternalPower(app->engine, c.level < 0);
    if (c.level >= 0) engine_test::SetBattery(app->engine, c.level);
    auto* page = new TPageBatteryLow(app.get());
    ui().ShowPage(page, nullptr);
    EXPECT_FALSE(page->closed) << "never at load";
    EXPECT_EQ(page->imgImageCritical->visible, c.critical);
    EXPECT_EQ(page->lblSubMessageCritical->visible, c.critical);
    EXPECT_EQ(page->imgImageLow->visible, !c.critical);
    EXPECT_EQ(page->lblSubMessageLow->visible, !c.critical);
    if (c.level == 5) SaveScreen("battery-critical");
    if (c.level == 10) SaveScreen("battery-low");
    RunFor(1100);
    EXPECT_EQ(!Showing(page), c.closesAtTick);
    // The page is touched only while it is still showing, because one that has closed may already
    // be gone.
    if (Showing(page)) {
      page->Close(0);
      Tick();
    }
    EXPECT_EQ(StackDepth(), 1);
  }
}

TEST_F(NoticePages, ALevelClimbingAboveTenClosesTheOpenPageWithOne) {
  engine_test::SetBattery(app->engine, 8);
  auto* page = new TPageBatteryLow(app.get());
  ui().ShowPage(page, nullptr);
  // At level 8 the page outlives its first second, so the later closing is due to the new level
  // and not to a timer.
  RunFor(1100);
  EXPECT_FALSE(page->closed);
  engine_test::SetBattery(app->engine, 11);
  EXPECT_EQ(ResultWhenClosed(page, 1000), 1);
}

TEST_F(NoticePages, OkAnswersOneAndCancelZeroToTheOpener) {
  engine_test::SetBattery(app->engine, 8);
  for (const auto& [button, result] : {std::pair<const char*, int>{"btnOk", 1}, {"btnCancel", 0}}) {
    SCOPED_TRACE(button);
    // The replies add up over both rounds, so the check is for one more than before.
    const long before = RepliesToRoot();
    EXPECT_EQ(Run(671), 0);
    auto* page = dynamic_cast<TPageBatteryLow*>(Top());
    ASSERT_NE(page, nullptr);
    Tap(page->FindElementById(button, true));
    // The result is read before the tick, which delivers the reply and takes the page off the
    // stack.
    EXPECT_EQ(page->result, result);
    Tick();
    EXPECT_EQ(RepliesToRoot(), before + 1);
    EXPECT_EQ(StackDepth(), 1);
  }
}

TEST_F(NoticePages, UnknownEventsGoOnToThePageBelow) {
  engine_test::SetBattery(app->engine, 8);
  auto* page = new TPageBatteryLow(app.get());
  ui().ShowPage(page, nullptr);
  TPDAUIEngineCommand other(nullptr, "somethingElse");
  page->OnEvent(other);
  // Leaving the command unhandled is what lets it travel on; a page that marked it handled would
  // stop it here.
  EXPECT_FALSE(other.handled);
  page->Close(0);
  Tick();
}

TEST_F(NoticePages, TheBatteryWatchAtFivePerCentOpensTheWarning) {
  engine_test::SetBattery(app->engine, 5);
  app->OnPeriodicTick();
  // The watch runs twice, a little over two seconds apart, and the warning is looked for after the
  // second run. Level 5 is the upper end of the critical range, so the critical picture must show.
  RunFor(2100);
  app->OnPeriodicTick();
  ASSERT_NE(dynamic_cast<TPageBatteryLow*>(Top()), nullptr);
  EXPECT_TRUE(static_cast<TPageBatteryLow*>(Top())->imgImageCritical->visible);
}

}  // namespace
}  // namespace app_test
