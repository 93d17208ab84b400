// The engine's window on the headless display: every message of its window procedure,
// driven with synthetic messages and the manual clock, the modal loop, window modes,
// rotation and the platform services.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>

#include "FakeApplication.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/RelojTierra.h"
#include "platform/engine/Shell.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Input.h"
#include "platform/win32/TouchCalibrate.h"
#include "platform/win32/Win32.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace uiengine_test {
namespace {

// The window layer without page painting: paints are counted instead.
class CountingEngine : public TPDAUIEngineWinCE {
 public:
  using TPDAUIEngineWinCE::TPDAUIEngineWinCE;
  // Counting here lets a test tell a repaint that happened from one that was only requested.
  void Paint() override { paints++; }
  int paints = 0;
};

// Gives each test a fresh 240 x 320 display at 96 dpi and a real engine window on it. A test calls
// Open first, then Push for its pages, and drives the engine with Send. The fixture owns the
// pages; the engine only holds them on its stack.
class EngineWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    display = &platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    platform::input::Reset();
    platform::ResetMessageBoxes();
  }
  // Order matters: pages leave the stack while the engine lives, then the engine goes, then the
  // queue is emptied so that a leftover WM_QUIT or timer message cannot reach the next test. The
  // engine may be null here, when a test reset it or never opened it in this process.
  void TearDown() override {
    for (auto& page : pages) {
      if (engine && engine->IsOnStack(page.get())) engine->ClosePage(page.get(), false);
    }
    engine.reset();
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    }
  }

  // A scale of 0 selects the display density instead of a fixed scale.
  void Open(int mode = WindowModeWindowedTaskBar, float scale = 1.0f, int keyboard = 0) {
    static std::atomic<int> counter{0};
    // The counter gives each window a class name of its own within the process.
    std::string className = "ORVAPOCKETMAINW" + std::to_string(counter++);
    engine = std::make_unique<CountingEngine>(nullptr, className.c_str(), "Lumtra", mode, false, scale, 0, 0,
                                              -1, -1, keyboard, "", "");
    ASSERT_NE(engine->window, nullptr);
    // The callbacks go in after construction, so messages handled while the window was being
    // created do not reach app.
    app.Install(*engine);
  }

  // The returned pointer stays good when the vector grows, since the vector moves only the owning
  // pointers and not the pages.
  LoggingPage* Push(const char* pageId) {
    pages.push_back(std::make_unique<LoggingPage>(engine.get(), pageId));
    engine->ShowPage(pages.back().get(), nullptr);
    return pages.back().get();
  }

  // SendMessageW returns after the window procedure has run, so effects can be checked on the next
  // line and the result is the procedure's own answer.
  LRESULT Send(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) {
    return SendMessageW(engine->window, message, wParam, lParam);
  }

  platform::ScopedManualClock clock;
  platform::HeadlessDisplay* display = nullptr;
  std::unique_ptr<CountingEngine> engine;
  FakeApplication app;
  std::vector<std::unique_ptr<LoggingPage>> pages;
};

TEST_F(EngineWindow, OpensAPopupWindowWithItsTimer) {
  // Hidden is asked for, yet the window ends up visible in the task bar mode.
  Open(WindowModeHidden);
  EXPECT_EQ(TPDAUIEngineWinCE::Instance, engine.get());
  EXPECT_EQ(engine->windowStatus, WindowModeWindowedTaskBar);
  EXPECT_TRUE(IsWindowVisible(engine->window));
  EXPECT_EQ(GetWindowLongW(engine->window, GWL_STYLE) & WS_POPUP, WS_POPUP);
  EXPECT_EQ(engine->skin.width, 240);  // from the size sent while the window was created
  EXPECT_EQ(engine->skin.height, 320);
  LoggingPage* root = Push("main");
  root->modal = true;  // the test owns it
  root->Close(0);
  uint32_t start = engine->GetTickCount();
  MSG message;
  do {
    ASSERT_TRUE(GetMessageW(&message, nullptr, 0, 0));  // the clock moves on to the timer
    DispatchMessageW(&message);
  } while (message.message != WM_TIMER);
  EXPECT_EQ(message.wParam, TPDAUIEngineWinCE::kTimerId);
  // The manual clock jumps straight to the timer's due time, so the difference is exactly one
  // period.
  EXPECT_EQ(engine->GetTickCount() - start, TPDAUIEngineWinCE::kTimerPeriodMs);
  EXPECT_EQ(engine->pages.count, 0);
}

TEST_F(EngineWindow, DestroyQuitsAndPostsTheQuitMessage) {
  Open();
  HWND window = engine->window;
  DestroyWindow(window);
  EXPECT_TRUE(engine->shutingDown);
  MSG message;
  bool quit = false;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) quit = quit || message.message == WM_QUIT;
  EXPECT_TRUE(quit);
  // The window is already destroyed; this leaves the engine no stale handle when TearDown deletes
  // it.
  engine->window = nullptr;
}

TEST_F(EngineWindow, MoveAndSizeFollowTheWindow) {
  Open(WindowModeWindowedTaskBar, 2.0f);
  MoveWindow(engine->window, 10, 20, 200, 300, TRUE);
  EXPECT_EQ(engine->skin.windowLeft, 10);
  EXPECT_EQ(engine->skin.windowTop, 20);
  EXPECT_EQ(engine->skin.width, 200);
  EXPECT_EQ(engine->skin.height, 300);
  EXPECT_FLOAT_EQ(engine->skin.scale, 2.0f);  // the fixed scale
  // Mode, left, top, width and height, as the save-geometry callback received them.
  EXPECT_EQ(app.geometry, "2,10,20,200,300");
}

TEST_F(EngineWindow, DensityScaleHasNoFloorOnResize) {
  // Replaces the display from SetUp, and must come before Open because the engine takes its
  // density while it is constructed. 72 / 96 gives 0.75, which construction raises to 1.0.
  display = &platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 72});
  Open(WindowModeWindowedTaskBar, 0.0f);
  EXPECT_FLOAT_EQ(engine->skin.scale, 1.0f);  // at construction: at least 1.0
  // The height changes from 320 to 300 so that a size message is really sent.
  MoveWindow(engine->window, 0, 0, 240, 300, TRUE);
  EXPECT_FLOAT_EQ(engine->skin.scale, 0.75f);  // WM_SIZE keeps the bare density
}

TEST_F(EngineWindow, ActivationRestoresFullScreenAndHiddenModes) {
  Open(WindowModeFullScreen);
  // Losing activation changes nothing; only becoming active applies a mode again.
  Send(WM_ACTIVATE, WA_INACTIVE);
  EXPECT_EQ(engine->windowStatus, WindowModeFullScreen);
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_EQ(engine->windowStatus, WindowModeFullScreen);
  EXPECT_EQ(engine->previousWindowMode, WindowModeNone);  // re-applied from scratch
  // Going from full screen to hidden and then becoming active must lead back to full screen, not
  // to a windowed mode.
  engine->SetWindowMode(WindowModeHidden, false);
  EXPECT_FALSE(IsWindowVisible(engine->window));
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_EQ(engine->windowStatus, WindowModeFullScreen);
  EXPECT_TRUE(IsWindowVisible(engine->window));
  // A plain windowed mode is left as it is on activation.
  engine->SetWindowMode(WindowModeWindowed, false);
  Send(WM_ACTIVATE, WA_ACTIVE);
  EXPECT_EQ(engine->windowStatus, WindowModeWindowed);
}

TEST_F(EngineWindow, IgnoredMessagesAnswerZero) {
  Open();
  // The casts give the braced list a single element type, which the loop needs to deduce it.
  for (UINT message : {static_cast<UINT>(WM_ERASEBKGND), static_cast<UINT>(WM_COMMAND), 976u, 977u})
    EXPECT_EQ(Send(message, 1, 1), 0) << message;
}

TEST_F(EngineWindow, PaintDrawsThePagesOnlyWhenThereAreAny) {
  Open();
  // InvalidateRect only marks the area; UpdateWindow then sends WM_PAINT at once, without a
  // message loop.
  InvalidateRect(engine->window, nullptr, FALSE);
  UpdateWindow(engine->window);
  EXPECT_EQ(engine->paints, 0);
  Push("main");
  // Taken after Push, as showing a page may paint by itself.
  int before = engine->paints;
  InvalidateRect(engine->window, nullptr, FALSE);
  UpdateWindow(engine->window);
  EXPECT_EQ(engine->paints, before + 1);
  engine->Invalidate(0);
  EXPECT_EQ(engine->paints, before + 1);  // later, not now
  engine->Invalidate(1);
  // One more paint, not two: the area left pending by Invalidate(0) is covered by the same pass.
  EXPECT_EQ(engine->paints, before + 2);
}

TEST_F(EngineWindow, KeyMessagesGoThroughTheKeysManager) {
  Open();
  LoggingPage* root = Push("main");
  // Drops what showing the page logged, such as its "load" event, so that only keys are compared.
  root->events.clear();
  EXPECT_EQ(Send(WM_KEYDOWN, 'A'), 1);
  EXPECT_EQ(Send(WM_CHAR, 'a'), 0);  // a character answers false even when taken
  EXPECT_EQ(Send(WM_KEYUP, 'A'), 1);
  // System keys take the same path as ordinary ones and arrive as plain key events; VK_F1 is 112.
  EXPECT_EQ(Send(WM_SYSKEYDOWN, VK_F1), 1);
  EXPECT_EQ(Send(WM_SYSKEYUP, VK_F1), 1);
  EXPECT_EQ(root->events, (EventLog{"key down 65", "char 97", "key up 65", "key down 112", "key up 112"}));
}

TEST_F(EngineWindow, ReleaseWithoutPressIsAnnouncedAsBoth) {
  Open();
  LoggingPage* root = Push("main");
  root->events.clear();
  // No press came before this release, so the engine supplies the key down itself and the page
  // sees a complete pair.
  Send(WM_KEYUP, VK_RETURN);
  EXPECT_EQ(root->events, (EventLog{"key down 13", "key up 13"}));
}

TEST_F(EngineWindow, RenamedAndTurnedKeysAreReleasedWithoutASecondPress) {
  Open();
  LoggingPage* root = Push("main");
  TPDAUIEngineKeysManager::TKeyReplace replace;
  replace.from = 300;
  replace.to = VK_LEFT;
  engine->keysManager.replacements.Inserta(&replace);
  root->events.clear();
  // Both messages carry 300 and both reach the page as 37, VK_LEFT. The release has to be matched
  // against the renamed press; matched against 300 it would look like a release without a press
  // and add a second key down.
  Send(WM_KEYDOWN, 300);
  Send(WM_KEYUP, 300);
  EXPECT_EQ(root->events, (EventLog{"key down 37", "key up 37"}));
  // With the skin turned by 90 degrees, left (37) arrives as up (38), again for press and release
  // alike.
  engine->skin.rotation = 90;
  root->events.clear();
  Send(WM_KEYDOWN, VK_LEFT);
  Send(WM_KEYUP, VK_LEFT);
  EXPECT_EQ(root->events, (EventLog{"key down 38", "key up 38"}));
}

TEST_F(EngineWindow, OnlyElementsOfTheTopPageAskForARepaint) {
  Open();
  LoggingPage* root = Push("main");
  LoggingPage* top = Push("top");
  LoggingElement* below = root->Add("below", 0, 0, 10, 10);
  LoggingElement* above = top->Add("above", 0, 0, 10, 10);
  RECT update;
  // Paints whatever showing the pages left pending, so that GetUpdateRect below reports only what
  // the elements ask for.
  UpdateWindow(engine->window);
  below->Invalidate();
  EXPECT_FALSE(GetUpdateRect(engine->window, &update, FALSE));
  top->paintElement = above;
  above->Invalidate();
  EXPECT_TRUE(GetUpdateRect(engine->window, &update, FALSE));
  // Asking for a repaint also makes the page forget its remembered paint element.
  EXPECT_EQ(top->paintElement, nullptr);
}

TEST_F(EngineWindow, ScaleResizesAWindowedWindowButTheFixedScaleComesBack) {
  Open(WindowModeWindowed);
  engine->SetScale(2.0f);
  RECT rect;
  GetWindowRect(engine->window, &rect);
  // Twice the 240 x 320 the window had.
  EXPECT_EQ(rect.right - rect.left, 480);
  EXPECT_EQ(rect.bottom - rect.top, 640);
  EXPECT_FLOAT_EQ(engine->skin.scale, 1.0f);  // the window's size message restores the fixed scale
  engine->SetScale(0.5f);
  GetWindowRect(engine->window, &rect);
  // Half of the 480 x 640 left by the first call.
  EXPECT_EQ(rect.right - rect.left, 240);
  EXPECT_EQ(rect.bottom - rect.top, 320);
  EXPECT_FLOAT_EQ(engine->skin.scale, 1.0f);
}

TEST_F(EngineWindow, TimerMessageTicksOnlyForTheEngineTimer) {
  Open();
  engine->PostCommand(TPDAUIEngineCommand(nullptr, "OrvaEngCommand:7"));
  // Well past the 10 ms gate, so the timer id alone decides whether the command runs.
  clock->Advance(100);
  Send(WM_TIMER, 99);
  EXPECT_TRUE(app.commands.empty());
  Send(WM_TIMER, TPDAUIEngineWinCE::kTimerId);
  ASSERT_EQ(app.commands.size(), 1u);
  EXPECT_EQ(app.commands[0].number, 7);
}

TEST_F(EngineWindow, StylusMessagesReachTheElementUnderThePen) {
  Open();
  LoggingPage* root = Push("main");
  LoggingElement* button = root->Add("button", 20, 30, 50, 40);
  clock->Advance(1000);
  // Client position 25,35 less the element's corner 20,30 gives the logged 5,5.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 35));
  // The window holds the capture from press to release, so moves outside it still arrive.
  EXPECT_EQ(GetCapture(), engine->window);
  Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(26, 36));
  // The logged button is 0 for left, 1 for right, 15 for middle and -1 for none. When several are
  // held, right wins over left, and middle over right.
  Send(WM_MOUSEMOVE, MK_RBUTTON | MK_LBUTTON, MAKELPARAM(27, 37));
  Send(WM_MOUSEMOVE, MK_MBUTTON | MK_RBUTTON, MAKELPARAM(28, 38));
  Send(WM_MOUSEMOVE, 0, MAKELPARAM(29, 39));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(29, 39));
  EXPECT_EQ(GetCapture(), nullptr);
  // A second between presses keeps each one a plain press; the expected log has no double click.
  clock->Advance(1000);
  Send(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(25, 35));
  Send(WM_RBUTTONUP, 0, MAKELPARAM(25, 35));
  clock->Advance(1000);
  Send(WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(25, 35));
  EXPECT_EQ(Send(WM_MBUTTONUP, 0, MAKELPARAM(25, 35)), 1);
  EXPECT_EQ(button->log, (EventLog{"down 5,5,0", "move 6,6,0", "move 7,7,1", "move 8,8,15", "move 9,9,-1",
                                   "up 9,9,0", "down 5,5,1", "up 5,5,1", "down 5,5,15", "up 5,5,15"}));
}

TEST_F(EngineWindow, NegativeCoordinatesStaySigned) {
  Open();
  LoggingPage* root = Push("main");
  clock->Advance(1000);
  // The low word holds -5 as 65531, so the window procedure has to read both words as signed
  // 16-bit values. No element lies there, so the page itself gets the release.
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-5, -7));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(-5, -7));
  EXPECT_EQ(root->events.back(), "page up -5,-7,0");
}

TEST_F(EngineWindow, WakeUpPressIsSwallowedWithItsRelease) {
  Open();
  LoggingPage* root = Push("main");
  LoggingElement* button = root->Add("button", 20, 30, 50, 40);
  // The fake's wake-up callback answers true once and clears this flag, which is why the second
  // press below goes through.
  app.displayAsleep = true;
  EXPECT_EQ(Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 35)), 1);
  EXPECT_EQ(Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(26, 36)), 1);
  EXPECT_EQ(Send(WM_LBUTTONUP, 0, MAKELPARAM(26, 36)), 1);
  EXPECT_TRUE(button->log.empty());
  // The engine must not think the pen is down after a swallowed press, or later moves would count
  // as a drag.
  EXPECT_FALSE(engine->stylusDown);
  clock->Advance(1000);
  Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(25, 35));
  Send(WM_LBUTTONUP, 0, MAKELPARAM(25, 35));
  EXPECT_EQ(button->log, (EventLog{"down 5,5,0", "up 5,5,0"}));
}

TEST_F(EngineWindow, WheelComesInScreenCoordinates) {
  Open();
  MoveWindow(engine->window, 10, 20, 200, 300, TRUE);
  LoggingPage* root = Push("main");
  // The window's corner is at 10,20, so screen 50,60 becomes 40,40. The sign of the wheel delta is
  // turned round on the way: -120 arrives as 120.
  Send(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), MAKELPARAM(50, 60));
  EXPECT_EQ(root->events.back(), "page wheel 40,40,120");
}

TEST_F(EngineWindow, NativeMessagesReachEveryRegisteredPage) {
  Open();
  LoggingPage* root = Push("main");
  LoggingPage* map = Push("map");
  // The name given here is the event name the page receives, so two pages can bind one message
  // under different names.
  engine->RegisterNativeMessage(6103, "WM_ACTU_FRAME_GRAFICAS", root);
  engine->RegisterNativeMessage(6103, "redraw", map);
  engine->RegisterNativeMessage(16, "WM_CLOSE", root);
  EXPECT_EQ(Send(6103, 11, 22), 0);
  EXPECT_EQ(root->events.back(), "WM_ACTU_FRAME_GRAFICAS");
  // The first message parameter arrives as y and the second as x.
  EXPECT_EQ(root->lastY, 11);
  EXPECT_EQ(root->lastX, 22);
  EXPECT_EQ(map->events.back(), "redraw");
  // Removes the binding of this page for this message only; its WM_CLOSE binding is still in force
  // below.
  engine->UnregisterNativeMessage(6103, root);
  root->events.clear();
  Send(6103, 1, 2);
  EXPECT_TRUE(root->events.empty());
  Send(WM_CLOSE);
  EXPECT_EQ(root->events.back(), "WM_CLOSE");
  EXPECT_TRUE(IsWindow(engine->window));  // taken by the page, not the default procedure
  engine->UnregisterNativeMessage(16, root);
  Send(WM_CLOSE);  // unbound: the default procedure closes the window
  EXPECT_FALSE(IsWindow(engine->window));
  EXPECT_TRUE(engine->shutingDown);
  engine->window = nullptr;
}

TEST_F(EngineWindow, ModalLoopsNestByDepthAndTickOnTheManualClock) {
  Open();
  Push("main");
  auto outer = std::make_unique<LoggingPage>(engine.get(), "outer");
  auto inner = std::make_unique<LoggingPage>(engine.get(), "inner");
  LoggingElement* outerClock = outer->Add("clock", 0, 0, 1, 1);
  LoggingElement* innerClock = inner->Add("clock", 0, 0, 1, 1);
  outerClock->timerInterval = 100;
  innerClock->timerInterval = 300;
  std::vector<std::string> order;
  // Runs inside two nested loops: the inner page's loop, started from the outer page's timer
  // handler. Closing with 4 ends only the inner one.
  innerClock->onTimer = [&] {
    order.push_back("inner closes at " + std::to_string(engine->GetTickCount()));
    inner->Close(4);
  };
  outerClock->onTimer = [&] {
    // The entry is added after ShowModal returns, so it must follow the inner timer's own entry.
    order.push_back("inner " + std::to_string(engine->ShowModal(inner.get())));
    outer->Close(8);
  };
  // Starting the timers on "load" makes each interval count from when its page is shown.
  outer->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("load") == 0) outerClock->StartTimer();
  };
  inner->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("load") == 0) innerClock->StartTimer();
  };
  uint32_t start = engine->GetTickCount();
  EXPECT_EQ(engine->ShowModal(outer.get()), 8);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0].rfind("inner closes at ", 0), 0u);
  EXPECT_EQ(order[1], "inner 4");
  // At least 100 ms for the outer timer plus 300 for the inner one, all on the manual clock.
  EXPECT_GE(engine->GetTickCount() - start, 400u);
  EXPECT_EQ(engine->pages.count, 1);
}

TEST_F(EngineWindow, CommandsPostedFromThreadsDrainOnTheUiThread) {
  Open();
  LoggingPage* root = Push("main");
  std::thread::id uiThread = std::this_thread::get_id();
  std::vector<std::thread::id> handledOn;
  app.onCommand = [&](const RunCommand& command) {
    handledOn.push_back(std::this_thread::get_id());
    // 299 is the highest number but need not be the last to run, as threads interleave. All 300
    // are queued before the loop starts, and closing the page does not stop the pass that drains
    // them.
    if (command.number == 299) root->Close(0);
  };
  std::vector<std::thread> posters;
  for (int t = 0; t < 3; t++) {
    posters.emplace_back([&, t] {
      for (int i = 0; i < 100; i++)
        engine->PostCommand(
            TPDAUIEngineCommand(nullptr, ("OrvaEngCommand:" + std::to_string(t * 100 + i)).c_str()));
    });
  }
  for (std::thread& poster : posters) poster.join();
  // RunModalLoop is called directly here instead of through ShowModal, so the test marks the page
  // modal itself.
  pages.front()->modal = true;
  engine->RunModalLoop(0);
  ASSERT_EQ(app.commands.size(), 300u);
  for (std::thread::id id : handledOn) EXPECT_EQ(id, uiThread);
}

TEST_F(EngineWindow, WindowModesPlaceTheWindow) {
  Open();
  engine->forcedWindowWidth = 200;
  engine->forcedWindowLeft = 5;
  engine->SetWindowMode(WindowModeWindowed, false);
  RECT rect;
  GetWindowRect(engine->window, &rect);
  // Left is forced to 5 and width to 200, so the right edge is at 205.
  EXPECT_EQ(rect.left, 5);
  EXPECT_EQ(rect.right, 205);
  EXPECT_EQ(engine_shell::FullScreenState(engine->window), SHFS_SHOWTASKBAR);
  EXPECT_EQ(engine_shell::InitDialogFlags(engine->window), SHIDIF_SIZEDLGFULLSCREEN);
  // Back to the unforced values, so that full screen fills the whole 240 x 320 display.
  engine->forcedWindowWidth = 0;
  engine->forcedWindowLeft = -1;
  engine->SetWindowMode(WindowModeFullScreen, false);
  GetWindowRect(engine->window, &rect);
  EXPECT_EQ(rect.right - rect.left, 240);
  EXPECT_EQ(rect.bottom - rect.top, 320);
  EXPECT_EQ(engine->previousWindowMode, WindowModeWindowed);
  EXPECT_EQ(engine_shell::FullScreenState(engine->window), 10u);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(engine->window, GWL_STYLE)), 0x90000080u);
  engine->SetWindowMode(WindowModeFullScreen, false);  // the same mode again: nothing
  // A second change to the same mode returns early; otherwise the previous mode would now read
  // full screen.
  EXPECT_EQ(engine->previousWindowMode, WindowModeWindowed);
  engine->SetWindowMode(WindowModeHidden, false);
  EXPECT_FALSE(IsWindowVisible(engine->window));
  engine->SetWindowMode(WindowModeFullScreenTopmost, false);
  EXPECT_TRUE(IsWindowVisible(engine->window));
}

TEST_F(EngineWindow, RotationToTheNextSupportedTurn) {
  Open();
  int orientation = DMDO_270;
  // Not a valid orientation, so the later check shows that the engine wrote it.
  int previous = -2;
  ASSERT_TRUE(engine->SetScreenOrientation(orientation, previous));
  EXPECT_EQ(engine->skin.rotation, 270);
  // -1 asks for the next turn, and the call writes the chosen one back. After 270 it wraps to 0,
  // and from 0 it goes on to 90. The skin keeps degrees, while these variables hold DMDO codes.
  orientation = -1;
  ASSERT_TRUE(engine->SetScreenOrientation(orientation, previous));
  EXPECT_EQ(previous, DMDO_270);
  EXPECT_EQ(orientation, DMDO_0);
  EXPECT_EQ(engine->skin.rotation, 0);
  // The window was opened in the task bar mode; turning the screen moves it to full screen.
  EXPECT_EQ(engine->windowStatus, WindowModeFullScreen);
  orientation = -1;
  ASSERT_TRUE(engine->SetScreenOrientation(orientation, previous));
  EXPECT_EQ(orientation, DMDO_90);
}

TEST_F(EngineWindow, HardwareKeyboardBySettingAndScreen) {
  struct Case {
    int setting;
    int width;
    int height;
    bool present;
  } cases[] = {{2, 240, 320, true}, {1, 240, 240, false}, {0, 240, 240, true}, {0, 240, 320, false}};
  // Setting 2 forces a keyboard and 1 denies it even at 240 x 240. Setting 0 goes by the screen:
  // 240 x 240 counts as having one, 240 x 320 does not.
  Open();
  for (const Case& c : cases) {
    engine->hardwareKeyboard = c.setting;
    engine->skin.width = c.width;
    engine->skin.height = c.height;
    EXPECT_EQ(engine->HasHardwareKeyboard(), c.present) << c.setting << " " << c.width << "x" << c.height;
  }
}

TEST_F(EngineWindow, ClipboardMessageBoxAndCalibration) {
  Open();
  engine->CopyToClipboard("N 41 23.5");
  EXPECT_STREQ(engine->GetClipboardText().c_str(), "N 41 23.5");
  // The answer is queued beforehand because no user is there to close the box.
  platform::QueueMessageBoxAnswer(IDOK);
  EXPECT_TRUE(engine->ShowMessageBox("Invalid Skin", "Lumtra"));
  ASSERT_EQ(platform::MessageBoxLog().size(), 1u);
  EXPECT_EQ(platform::MessageBoxLog()[0].type, static_cast<UINT>(MB_ICONHAND));
  // The count is compared with its earlier value, since the fixture does not reset it by name.
  int calibrations = platform::TouchCalibrateCount();
  EXPECT_TRUE(engine->CalibrateTouchScreen());
  EXPECT_EQ(platform::TouchCalibrateCount(), calibrations + 1);
  platform::SetTouchCalibrateAnswer(FALSE);
  EXPECT_FALSE(engine->CalibrateTouchScreen());
  // The answer is shared by the whole process, so it is put back for later tests.
  platform::SetTouchCalibrateAnswer(TRUE);
}

TEST_F(EngineWindow, WaitClockShowsTheBusyIndicator) {
  Open();
  Push("main");
  engine->RegisterClockCallback();
  int before = engine->paints;
  TRelojTierra::Avisa(false);
  EXPECT_EQ(engine->paints, before);  // only invalidated
  TRelojTierra::Avisa(true);
  // The indicator is drawn without Paint and also uses up the area that Avisa(false) invalidated,
  // so the UpdateWindow below finds nothing to do.
  EXPECT_EQ(engine->paints, before);  // the busy indicator instead of the pages
  EXPECT_FALSE(engine->busyPainting);
  UpdateWindow(engine->window);
  EXPECT_EQ(engine->paints, before);  // nothing left to paint
  // The callback lives outside the engine, so the engine has to take it back on destruction;
  // otherwise the next call would reach a deleted object.
  engine.reset();
  TRelojTierra::Avisa(true);  // unregistered with the engine
}

TEST_F(EngineWindow, ScreenshotWritesTheBackBuffer) {
  testing_support::TempDir folder;
  Open();
  Push("main");
  std::string file = folder / "shot.png";
  EXPECT_TRUE(engine->SaveScreenshot(file.c_str()));
  int width = 0;
  int height = 0;
  // Reads only the header, which is enough to check that the picture has the size of the display.
  ASSERT_TRUE(TDibIGformat::Lee_Cabecera_File(file.c_str(), width, height));
  EXPECT_EQ(width, 240);
  EXPECT_EQ(height, 320);
}

TEST_F(EngineWindow, AbortEndsTheProcessAtOnce) {
  // The statement runs in a child process, so Open and Abort leave this one untouched and engine
  // stays null here.
  EXPECT_EXIT(
      {
        Open();
        engine->Abort();
      },
      ::testing::ExitedWithCode(255), "");
}

}  // namespace
}  // namespace uiengine_test
