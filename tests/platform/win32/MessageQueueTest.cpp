/*
 * Checks the message queue from its sources to the window procedure: posts, sends from other
 * threads, timers, quit, keyboard and pointer input. A test creates a window whose received
 * messages go into a log, pumps once to get the first paint out of the way, feeds the queue, and
 * then compares either the log or the messages it fetched itself. Time comes from the fixture's
 * manual clock: waiting for a message moves it forward to the next timer, while peeking leaves it
 * alone. Timer tests thus have exact results.
 */
#include <gtest/gtest.h>

#include <thread>

#include "WindowTestSupport.h"

using testing_support::MessageLog;
using testing_support::Received;

namespace {

class MessageQueueTest : public testing_support::WindowTest {
 protected:
  // Dispatches until the queue has nothing for now.
  void Pump() {
    MSG msg;
    // Peeking does not wait, so timers that are not yet due neither hold this loop nor fire in it.
    // Translating comes before dispatching, so a character is queued while its key message is
    // still being handled.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // Waits for the next message. GetMessageW returns 0 for quit and -1 for an error, so either one
  // fails the test here.
  MSG Next() {
    MSG msg{};
    EXPECT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
    return msg;
  }
};

TEST_F(MessageQueueTest, PostedFromAnotherThreadThenTimerFromTheManualClock) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();  // the first paint
  ASSERT_EQ(SetTimer(hwnd, 6, 50, nullptr), 6u);
  std::thread poster([&] {
    for (WPARAM i = 0; i < 3; ++i) EXPECT_TRUE(PostMessageW(hwnd, WM_USER + 1, i, 0));
  });
  // Joined before the first fetch, so the three posts are already queued and the order below does
  // not depend on thread timing.
  poster.join();
  uint32_t start = GetTickCount();
  // Posted messages come before timers. The posts take no manual time, so the 50 ms timer is
  // fetched at 50 and again at 100.
  std::vector<std::pair<UINT, WPARAM>> got;
  for (int i = 0; i < 5; ++i) {
    MSG msg = Next();
    got.push_back({msg.message, msg.wParam});
  }
  std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_USER + 1, 0}, {WM_USER + 1, 1}, {WM_USER + 1, 2}, {WM_TIMER, 6}, {WM_TIMER, 6}};
  EXPECT_EQ(got, expected);
  // Waiting for the timers moved the manual clock by exactly two periods, without sleeping.
  EXPECT_EQ(GetTickCount() - start, 100u);
}

TEST_F(MessageQueueTest, NativeMessageNumbersAndPointerSizedParametersReachTheProcedureUnchanged) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  log.all.clear();
  // Both values need 64 bits. Passed through a 32-bit parameter, bigW would arrive as 0x9ABCDEF0.
  const WPARAM bigW = static_cast<WPARAM>(0x123456789ABCDEF0ull);
  const LPARAM bigL = static_cast<LPARAM>(-0x0FEDCBA987654321ll);
  // WM_CLOSE + 0x10000 would turn into WM_CLOSE if the number were cut to 16 bits; 0xC123 lies in
  // the range of registered messages.
  const UINT numbers[] = {5202, 6103, 17698, 6050, WM_CLOSE + 0x10000, 0xC123};
  for (UINT n : numbers) PostMessageW(hwnd, n, bigW, bigL);
  // A send from the window's own thread calls the procedure directly and passes the six posts
  // still in the queue. That is why 6114 is the first log entry and the posted numbers start at
  // index 1.
  EXPECT_EQ(SendMessageW(hwnd, 6114, bigW, bigL), 0);
  Pump();
  ASSERT_EQ(log.all.size(), 7u);
  EXPECT_EQ(log.all[0].message, 6114u);
  for (size_t i = 0; i < 6; ++i) {
    EXPECT_EQ(log.all[i + 1].message, numbers[i]);
    EXPECT_EQ(log.all[i + 1].wParam, bigW);
    EXPECT_EQ(log.all[i + 1].lParam, bigL);
  }
}

TEST_F(MessageQueueTest, PostsFromSeveralThreadsKeepEachThreadsOrder) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  log.all.clear();
  constexpr int kThreads = 4, kEach = 250;
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    // Captures by value, because t changes while the started threads are running.
    threads.emplace_back([=] {
      for (int i = 0; i < kEach; ++i) PostMessageW(hwnd, WM_APP, static_cast<WPARAM>(t), i);
    });
  }
  for (auto& t : threads) t.join();
  Pump();
  ASSERT_EQ(log.all.size(), static_cast<size_t>(kThreads * kEach));
  // The last number seen from a thread, with wParam naming the thread. Starting at -1 makes 0 the
  // first number expected. Messages of different threads may mix freely, but within one thread a
  // gap, a repeat or a swap fails.
  std::vector<LPARAM> last(kThreads, -1);
  for (const Received& r : log.all) {
    EXPECT_EQ(r.lParam, last[r.wParam] + 1) << "thread " << r.wParam;
    last[r.wParam] = r.lParam;
  }
}

TEST_F(MessageQueueTest, GetMessageWaitsForAPostFromAnotherThread) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  std::thread poster([&] { PostMessageW(hwnd, WM_APP + 7, 1, 2); });
  MSG msg = Next();  // no timer runs: this blocks until the post arrives
  poster.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 7));
}

TEST_F(MessageQueueTest, TimersFireInDueOrderAndKillTimerStopsOne) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  uint32_t t0 = GetTickCount();
  SetTimer(hwnd, 1, 30, nullptr);
  SetTimer(hwnd, 2, 20, nullptr);
  SetTimer(hwnd, 3, 50, nullptr);
  // Timer number and due time since t0. Timer 2 is due at 20, 40 and 60, timer 1 at 30 and 60,
  // timer 3 at 50. The first six fetches end at 60, where timer 1 comes before timer 2. With timer
  // 2 stopped there, 90, 100 and 120 follow.
  std::vector<std::pair<WPARAM, uint32_t>> fired;
  auto take = [&](int n) {
    for (int i = 0; i < n; ++i) {
      MSG msg = Next();
      ASSERT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
      fired.push_back({msg.wParam, msg.time - t0});
    }
  };
  take(6);
  EXPECT_TRUE(KillTimer(hwnd, 2));
  // The timer is already gone, so stopping it again reports failure.
  EXPECT_FALSE(KillTimer(hwnd, 2));
  take(3);
  std::vector<std::pair<WPARAM, uint32_t>> expected = {{2, 20}, {1, 30}, {2, 40},  {3, 50}, {1, 60},
                                                       {2, 60}, {1, 90}, {3, 100}, {1, 120}};
  EXPECT_EQ(fired, expected);
}

TEST_F(MessageQueueTest, ATimerDueLongAgoFiresOnceAndPeekNeverMovesTheClock) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  SetTimer(hwnd, 9, 50, nullptr);
  MSG msg;
  uint32_t before = GetTickCount();
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(GetTickCount(), before);
  // Twenty periods of 50 ms pass at once, but one message stands for them. Peeking without removal
  // leaves it in place, so the second peek sees the same timer and the third finds nothing.
  clock->Advance(1000);
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  ASSERT_TRUE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_TIMER));
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
}

TEST_F(MessageQueueTest, QuitComesAfterPostedMessagesAndEndsGetMessage) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  // Quit is held back while posted messages remain, so the later post is fetched first.
  // GetMessageW then returns 0, which ends a usual message loop, with the exit code in wParam.
  PostQuitMessage(3);
  PostMessageW(hwnd, WM_APP, 0, 0);
  MSG msg;
  EXPECT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
  EXPECT_EQ(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_QUIT));
  EXPECT_EQ(msg.wParam, 3u);
}

TEST_F(MessageQueueTest, TranslateMessageMakesCharactersThatComeRightAfterTheirKey) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  // Key input goes to the window with the focus; without it the log would stay empty.
  ASSERT_EQ(GetFocus(), hwnd);
  log.all.clear();
  using platform::input::Key;
  Key('A', true);
  Key('A', false);
  Key(VK_SHIFT, true);
  Key('1', true);
  Key('1', false);
  Key(VK_SHIFT, false);
  Key(VK_RETURN, true);
  // With charsFollow set, translating this key makes no character. The one WM_CHAR after the B key
  // is the text sent on the next line.
  Key('B', true, /*charsFollow=*/true);  // the back end sends its text itself
  platform::input::Text(u"\u00e9");
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const Received& r : log.all) got.push_back({r.message, r.wParam});
  std::vector<std::pair<UINT, WPARAM>> expected = {
      {WM_KEYDOWN, 'A'},       {WM_CHAR, 'a'},  {WM_KEYUP, 'A'},   {WM_KEYDOWN, VK_SHIFT},
      {WM_KEYDOWN, '1'},       {WM_CHAR, '!'},  {WM_KEYUP, '1'},   {WM_KEYUP, VK_SHIFT},
      {WM_KEYDOWN, VK_RETURN}, {WM_CHAR, '\r'}, {WM_KEYDOWN, 'B'}, {WM_CHAR, 0x00e9}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(log.all[2].lParam & 0xC0000000, 0xC0000000);  // released, previously down
  // Return was pressed and not released, so its high bit still reads as down.
  EXPECT_EQ(GetKeyState(VK_RETURN) & 0x8000, 0x8000);
}

TEST_F(MessageQueueTest, PointerInputGoesToTheWindowUnderItOrTheCaptureWithSignedClientCoordinates) {
  MessageLog log;
  // The window's corner is at (10, 20), so the press at (15, 30) arrives as (5, 10), and the move
  // to (2, 5) arrives as (-8, -15). The negative values are why the coordinates must be read as
  // signed.
  HWND hwnd = Create(&log, WS_POPUP | WS_VISIBLE, 10, 20, 100, 100);
  Pump();
  log.all.clear();
  using platform::input::MouseButton;
  MouseButton(15, 30, 0, true);
  // Set after the press is queued but in time, since the procedure runs during the pump. That pump
  // must come before the move, or the capture would not be in place yet.
  log.handler = [](HWND h, UINT m, WPARAM, LPARAM, LRESULT*) {
    if (m == WM_LBUTTONDOWN) SetCapture(h);
    return false;
  };
  Pump();
  platform::input::MouseMove(2, 5);  // outside the window, still captured
  MouseButton(2, 5, 0, false);
  // Without this the captured window would also receive the press at (200, 200), and the count of
  // button-down messages would be 2.
  ReleaseCapture();
  MouseButton(200, 200, 0, true);  // over no window: nobody gets it
  platform::input::MouseWheel(50, 60, -WHEEL_DELTA);
  Pump();
  auto down = log.Only(WM_LBUTTONDOWN);
  ASSERT_EQ(down.size(), 1u);
  EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 5);
  EXPECT_EQ(GET_Y_LPARAM(down[0].lParam), 10);
  auto move = log.Only(WM_MOUSEMOVE);
  ASSERT_EQ(move.size(), 1u);
  EXPECT_EQ(GET_X_LPARAM(move[0].lParam), -8);
  EXPECT_EQ(GET_Y_LPARAM(move[0].lParam), -15);
  ASSERT_EQ(log.Only(WM_LBUTTONUP).size(), 1u);
  // The key flags describe the state after the release, when the left button is no longer down.
  EXPECT_EQ(log.Only(WM_LBUTTONUP)[0].wParam, 0u);
  auto wheel = log.Only(WM_MOUSEWHEEL);
  ASSERT_EQ(wheel.size(), 1u);
  EXPECT_EQ(GET_WHEEL_DELTA_WPARAM(wheel[0].wParam), -WHEEL_DELTA);
  EXPECT_EQ(GET_X_LPARAM(wheel[0].lParam), 50);  // screen coordinates
  EXPECT_EQ(GET_Y_LPARAM(wheel[0].lParam), 60);
  (void)hwnd;
}

TEST_F(MessageQueueTest, SendMessageFromAnotherThreadRunsOnTheWindowsThread) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  std::thread::id ranOn;
  // Answers WM_APP by setting the result and returning true; other messages return false and are
  // left to the usual handling. The thread is noted here to show where the procedure ran.
  log.handler = [&](HWND, UINT m, WPARAM w, LPARAM, LRESULT* result) {
    if (m != WM_APP) return false;
    ranOn = std::this_thread::get_id();
    *result = static_cast<LRESULT>(w * 2);
    return true;
  };
  LRESULT answer = 0;
  std::thread sender([&] {
    // Blocks the sender until the window's thread has answered, so the post on the next line
    // cannot overtake it.
    answer = SendMessageW(hwnd, WM_APP, 21, 0);
    PostMessageW(hwnd, WM_APP + 1, 0, 0);
  });
  // The sent message is handled inside the wait; the sender's later post ends it.
  MSG msg;
  EXPECT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP + 1));
  // The join comes before reading answer, which the other thread writes: 21 * 2 = 42.
  sender.join();
  EXPECT_EQ(answer, 42);
  EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST_F(MessageQueueTest, DestroyedWindowsLeaveNoMessagesOrTimersAndRefusePosts) {
  MessageLog log;
  HWND hwnd = Create(&log);
  Pump();
  SetTimer(hwnd, 1, 10, nullptr);
  PostMessageW(hwnd, WM_APP, 0, 0);
  // At this moment the window still has a post and a timer; destroying it must drop both.
  EXPECT_TRUE(DestroyWindow(hwnd));
  auto messages = log.Messages();
  EXPECT_NE(std::find(messages.begin(), messages.end(), static_cast<UINT>(WM_DESTROY)), messages.end());
  EXPECT_EQ(platform::PendingMessageCount(), 0u);
  // Well past the 10 ms period, so a timer that had outlived its window would show up in the peek.
  clock->Advance(100);
  MSG msg;
  EXPECT_FALSE(PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE));
  EXPECT_FALSE(PostMessageW(hwnd, WM_APP, 0, 0));
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_WINDOW_HANDLE));
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(MessageQueueTest, ThreadTimersCallTheirProcedureThroughDispatch) {
  // Static because a timer procedure is a plain function pointer, and a lambda that captures
  // cannot become one. Set to 0 again so that a repeated run starts fresh.
  static int calls = 0;
  calls = 0;
  // Without a window the number passed in is not used: the call picks one and returns it, and
  // KillTimer needs that returned number.
  UINT_PTR id = SetTimer(nullptr, 0, 5, [](HWND, UINT, UINT_PTR, DWORD) { ++calls; });
  ASSERT_NE(id, 0u);
  MSG msg;
  ASSERT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);  // 5 ms become the 10 ms minimum
  EXPECT_EQ(msg.hwnd, nullptr);
  // The message has no window, so dispatching calls the timer's own procedure.
  DispatchMessageW(&msg);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(KillTimer(nullptr, id));
}

// Registered numbers lie from 0xC000 to 0xFFFF and are the same for a name in another case. An
// empty name gets 0, which means failure.
TEST(RegisterWindowMessage, SameNameSameNumberIgnoringCase) {
  UINT a = RegisterWindowMessageW(u"WM_PWBCLICKED");
  EXPECT_GE(a, 0xC000u);
  EXPECT_LE(a, 0xFFFFu);
  EXPECT_EQ(RegisterWindowMessageW(u"wm_pwbclicked"), a);
  EXPECT_NE(RegisterWindowMessageW(u"WM_OTHER"), a);
  EXPECT_EQ(RegisterWindowMessageW(u""), 0u);
}

}  // namespace
