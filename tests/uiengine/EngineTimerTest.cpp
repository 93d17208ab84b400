// The engine's tick: the 10 ms gate, element timers, long presses and the posted-command
// queue drained in order on the UI thread.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <memory>
#include <thread>

#include "FakeApplication.h"
#include "TestEngine.h"
#include "platform/win32/Clock.h"

namespace uiengine_test {
namespace {

// Drives a test engine by hand: a case posts commands, starts element timers or presses the
// stylus, moves a manual clock on through engine.Tick, and compares what the fake application and
// the logging elements recorded. The argument of Tick is in milliseconds and adds up over calls,
// so a case can stand just below or just above a limit. The fixture shows one root page first and
// closes whatever is left on the stack at the end; a derived fixture adds a target for long
// presses. Member order matters, because engine is built from clock and root from engine.
class EngineTimer : public ::testing::Test {
 protected:
  EngineTimer() : engine(*clock), root(&engine, "main") {
    app.Install(engine);
    engine.ShowPage(&root, nullptr);
    // Leaves a tick that has just run, so a case counts its own time from here: 9 ms is still
    // under the gate, 9 + 1 reaches it.
    engine.Tick(50);
  }
  // This body runs before the members are destroyed, so the pages leave the stack while root, app
  // and engine still exist.
  ~EngineTimer() override {
    while (engine.pages.count > 0) engine.ClosePage(engine.GetTopPage(), false);
  }

  TPDAUIEngineCommand Command(const char* name) { return TPDAUIEngineCommand(nullptr, name); }
  // Lists only commands that ran; declined texts and the ones kept in otherTexts do not show up
  // here.
  std::vector<int> RunNumbers() {
    std::vector<int> numbers;
    for (const RunCommand& c : app.commands) numbers.push_back(c.number);
    return numbers;
  }

  platform::ScopedManualClock clock;
  TestEngine engine;
  FakeApplication app;
  LoggingPage root;
};

TEST_F(EngineTimer, TicksCloserThanTenMillisecondsAreSkipped) {
  engine.PostCommand(Command("OrvaEngCommand:1"));
  engine.Tick(9);
  EXPECT_TRUE(app.commands.empty());
  engine.Tick(1);
  EXPECT_EQ(RunNumbers(), std::vector<int>{1});
}

TEST_F(EngineTimer, ElementTimerFiresOnlyAfterItsIntervalHasPassed) {
  LoggingElement* clock3 = root.Add("clock", 0, 0, 10, 10);
  clock3->timerInterval = 100;
  clock3->StartTimer();
  clock3->StartTimer();  // already listed
  EXPECT_TRUE(clock3->timerRunning);
  EXPECT_EQ(root.timers.count, 1);
  // The interval has to be exceeded, not just met: 100 ms does not fire, 100 + 10 does.
  engine.Tick(100);
  EXPECT_TRUE(clock3->log.empty());
  engine.Tick(10);
  EXPECT_EQ(clock3->log, EventLog{"timer"});
  clock3->StopTimer();
  EXPECT_FALSE(clock3->timerRunning);
  EXPECT_EQ(root.timers.count, 0);
  engine.Tick(500);
  EXPECT_EQ(clock3->log.size(), 1u);
}

TEST_F(EngineTimer, TimerHandlersMayStopTimersAndClosePages) {
  LoggingElement* first = root.Add("first", 0, 0, 10, 10);
  LoggingElement* second = root.Add("second", 0, 0, 10, 10);
  LoggingElement* third = root.Add("third", 0, 0, 10, 10);
  for (LoggingElement* e : {first, second, third}) {
    e->timerInterval = 10;
    e->StartTimer();
  }
  // Takes two entries off the timer list while the engine is working through it; third must still
  // get its turn exactly once.
  first->onTimer = [&] {
    first->StopTimer();
    second->StopTimer();
  };
  engine.Tick(20);
  EXPECT_EQ(first->log.size(), 1u);
  EXPECT_TRUE(second->log.empty());
  EXPECT_EQ(third->log.size(), 1u);

  auto popupPage = std::make_unique<LoggingPage>(&engine, "timed");
  engine.ShowPage(popupPage.get(), nullptr);
  LoggingElement* closer = popupPage->Add("closer", 0, 0, 10, 10);
  LoggingElement* after = popupPage->Add("after", 0, 0, 10, 10);
  closer->timerInterval = after->timerInterval = 10;
  closer->StartTimer();
  after->StartTimer();
  // Closing the page from its own timer ends that page's round, so after stays silent, while third
  // on the root still fires in the same tick and reaches its second entry.
  closer->onTimer = [&] { engine.ClosePage(popupPage.get(), false); };
  engine.Tick(20);
  EXPECT_EQ(engine.GetTopPage(), &root);
  EXPECT_EQ(closer->log.size(), 1u);
  EXPECT_TRUE(after->log.empty());
  EXPECT_EQ(third->log.size(), 2u);
}

TEST_F(EngineTimer, ATimerThatRunsAModalPageIsNotEnteredAgain) {
  LoggingElement* reminder = root.Add("reminder", 0, 0, 10, 10);
  reminder->timerInterval = 100;
  reminder->StartTimer();
  LoggingPage dialog(&engine, "dialog");
  int ticksUnderDialog = 0;
  // Runs from inside the dialog's modal loop and closes the dialog on the tenth pass, which lets
  // ShowModal return to the timer handler.
  engine.onLoopTick = [&] {
    if (++ticksUnderDialog == 10) dialog.Close(1);
  };
  reminder->onTimer = [&] { engine.ShowModal(&dialog); };
  engine.Tick(150);
  EXPECT_GE(ticksUnderDialog, 10);
  // The handler was still on the call stack during those passes; entering it again would have
  // added a second entry.
  EXPECT_EQ(reminder->log.size(), 1u);
  engine.onLoopTick = nullptr;
  // The loop hook that closed the dialog is gone, so this handler must go too, or the next firing
  // would open a dialog that nothing closes.
  reminder->onTimer = nullptr;
  engine.Tick(150);
  EXPECT_EQ(reminder->log.size(), 2u);
}

class LongPress : public EngineTimer {
 protected:
  LongPress() {
    target = root.Add("target", 20, 30, 50, 40);
    target->pressOnDown = true;
  }
  LoggingElement* target;
};

TEST_F(LongPress, FiresOnceAtTheFirstTickAfterTheLongPressTime) {
  // The target's corner is at 20,30, so a press at 25,35 is logged relative to it as 5,5.
  engine.OnMouseDown(25, 35, 0, 0, 0);
  engine.Tick(600);
  EXPECT_EQ(target->log, EventLog{"down 5,5,0"});
  // 600 ms is too early and 650 is enough; the further ticks with the stylus still down must not
  // repeat the event.
  engine.Tick(50);
  ASSERT_EQ(target->log.size(), 2u);
  EXPECT_EQ(target->log[1], "longpress 5,5,0");
  engine.Tick(50);
  engine.Tick(50);
  EXPECT_EQ(target->log.size(), 2u);
  engine.OnMouseUp(25, 35, 0);
  engine.OnMouseDown(25, 35, 0, 0, 0);
  engine.Tick(650);
  EXPECT_EQ(target->log.back(), "longpress 5,5,0");
}

TEST_F(LongPress, MovingMoreThanFifteenPixelsCancelsIt) {
  struct Case {
    int dx;
    bool fires;
  } cases[] = {{15, true}, {16, false}, {-15, true}, {-16, false}};
  for (const Case& c : cases) {
    target->log.clear();
    engine.Tick(300);
    engine.OnMouseDown(40, 50, 0, 0, 0);
    // Starting at x 40, even 16 pixels either way gives 24 or 56, still inside the target's 20 to
    // 70, so it is the distance that cancels and not leaving the element.
    engine.OnMouseMove(40 + c.dx, 50, 0, 0, 0);
    engine.Tick(650);
    // Read before the release, which would put an "up" entry at the end of the log. The rfind call
    // with position 0 tests for a prefix.
    bool fired = !target->log.empty() && target->log.back().rfind("longpress", 0) == 0;
    EXPECT_EQ(fired, c.fires) << c.dx;
    engine.OnMouseUp(40 + c.dx, 50, 0);
  }
}

TEST_F(LongPress, PressAnimationNeedsAContextCommand) {
  struct Case {
    const char* context;
    bool shown;
  } cases[] = {{"", false}, {"empty", false}, {"showContextMenu", true}};
  // An empty text and the word "empty" both count as no command. With a real one the animation is
  // still off at 250 ms and on at 260.
  for (const Case& c : cases) {
    target->onContextMenuCommand = c.context;
    engine.Tick(300);
    engine.OnMouseDown(25, 35, 0, 0, 0);
    engine.Tick(250);
    EXPECT_FALSE(engine.pressAnimationShown) << c.context;
    engine.Tick(10);
    EXPECT_EQ(engine.pressAnimationShown, c.shown) << c.context;
    engine.OnMouseUp(25, 35, 0);
    EXPECT_FALSE(engine.pressAnimationShown);
  }
  root.onContextMenuCommand = "pageMenu";
  target->onContextMenuCommand = "";
  engine.Tick(300);
  engine.OnMouseDown(25, 35, 0, 0, 0);
  engine.Tick(300);
  EXPECT_TRUE(engine.pressAnimationShown);  // an ancestor offers the menu
  // 300 + 400 ms is past the long-press time.
  engine.Tick(400);
  EXPECT_FALSE(engine.pressAnimationShown);  // the long press itself ends the animation
  engine.OnMouseUp(25, 35, 0);
}

TEST_F(EngineTimer, PostedCommandsRunInOrderAtTheNextTick) {
  for (const char* name :
       {"OrvaEngCommand:3", "orvaEngine_datosModificados", "OrvaEngCommand:1,abc", "nonsense"})
    engine.PostCommand(Command(name));
  EXPECT_TRUE(app.commands.empty());
  engine.Tick(50);
  // 3 before 1 shows posting order rather than numeric order; "nonsense" left the queue without a
  // trace.
  EXPECT_EQ(RunNumbers(), (std::vector<int>{3, 1}));
  EXPECT_EQ(app.commands[1].argument, "abc");
  EXPECT_EQ(app.otherTexts, std::vector<std::string>{"orvaEngine_datosModificados"});
  EXPECT_EQ(engine.postedCommands.count, 0);
}

TEST_F(EngineTimer, CommandsPostedByAHandlerAreDrainedInTheSamePass) {
  app.onCommand = [&](const RunCommand& c) {
    if (c.number == 1) engine.PostCommand(Command("OrvaEngCommand:2"));
  };
  engine.PostCommand(Command("OrvaEngCommand:1"));
  engine.PostCommand(Command("OrvaEngCommand:3"));
  engine.Tick(50);
  // Command 2 was queued behind 3, which was already waiting, so it runs last but still within the
  // one Tick.
  EXPECT_EQ(RunNumbers(), (std::vector<int>{1, 3, 2}));
}

TEST_F(EngineTimer, CommandsFromSeveralThreadsKeepEachThreadsOrder) {
  const int kThreads = 4;
  const int kEach = 200;
  std::vector<std::thread> posters;
  for (int t = 0; t < kThreads; t++) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < kEach; i++)
        engine.PostCommand(Command(("OrvaEngCommand:" + std::to_string(t * 1000 + i)).c_str()));
    });
  }
  for (std::thread& poster : posters) poster.join();
  engine.Tick(50);
  ASSERT_EQ(app.commands.size(), static_cast<size_t>(kThreads * kEach));
  std::vector<int> next(kThreads, 0);
  for (const RunCommand& c : app.commands) {
    // The number carries its origin: 2017 is entry 17 of thread 2. This works while kEach stays at
    // or below 1000. Threads may interleave freely; only the order within each one is checked.
    int thread = c.number / 1000;
    EXPECT_EQ(c.number % 1000, next[thread]++);
  }
}

TEST_F(EngineTimer, AThreadCanPostWhileAHandlerRuns) {
  app.onCommand = [&](const RunCommand& c) {
    if (c.number != 1) return;
    // The handler waits for another thread's post to finish, so the queue must not stay locked
    // while a handler runs. Command 2 then drains in the same tick.
    auto posted = std::async(std::launch::async, [&] { engine.PostCommand(Command("OrvaEngCommand:2")); });
    EXPECT_EQ(posted.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  };
  engine.PostCommand(Command("OrvaEngCommand:1"));
  engine.Tick(50);
  EXPECT_EQ(RunNumbers(), (std::vector<int>{1, 2}));
}

}  // namespace
}  // namespace uiengine_test
