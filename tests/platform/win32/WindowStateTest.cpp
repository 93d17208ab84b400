/*
 * Checks how windows keep their place, style, stacking order, focus and visibility, and which
 * messages a change sends to their procedures. The tests create windows through the fixture, drive
 * them with Win32 calls and then compare both the state read back and the messages in each
 * window's log. Logs are often cleared just before the step under test, so that creation messages
 * do not count. The fixture's screen is 240 by 320 pixels, which explains the default window
 * sizes.
 */
#include <gtest/gtest.h>

#include "WindowTestSupport.h"

using testing_support::MessageLog;
using testing_support::Received;

namespace {

class WindowStateTest : public testing_support::WindowTest {};

bool operator==(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

RECT WindowRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  return r;
}

TEST_F(WindowStateTest, CreationSendsCreateSizeAndMoveAndDefaultCoversTheScreen) {
  MessageLog log;
  HWND hwnd = Create(&log, WS_POPUP);
  ASSERT_NE(hwnd, nullptr);
  auto messages = log.Messages();
  ASSERT_GE(messages.size(), 3u);
  // Only the first three messages are compared; others may follow them.
  EXPECT_EQ(std::vector<UINT>(messages.begin(), messages.begin() + 3),
            (std::vector<UINT>{WM_CREATE, WM_SIZE, WM_MOVE}));
  // WM_SIZE packs the width into the low word and the height into the high word. The default
  // position and size fill the whole screen.
  EXPECT_EQ(log.Only(WM_SIZE)[0].lParam, MAKELPARAM(240, 320));
  EXPECT_TRUE(WindowRect(hwnd) == (RECT{0, 0, 240, 320}));
  EXPECT_FALSE(IsWindowVisible(hwnd));
  // ShowWindow answers whether the window was visible before the call, not whether it succeeded.
  EXPECT_FALSE(ShowWindow(hwnd, SW_SHOWNORMAL));
  EXPECT_TRUE(IsWindowVisible(hwnd));
  EXPECT_TRUE(ShowWindow(hwnd, SW_HIDE));
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

// The cases build on each other: every rectangle is compared with the one the case before left
// behind. Going from 5,6 at 100x50 to 120x70 changes only the size, while the last case changes
// both and has to send WM_MOVE first.
TEST_F(WindowStateTest, MovingAndResizingSendMoveAndSizeOnlyForWhatChanged) {
  MessageLog log;
  HWND hwnd = Create(&log, WS_POPUP | WS_VISIBLE, 0, 0, 100, 50);
  log.all.clear();
  struct Case {
    int x, y, w, h;
    std::vector<UINT> messages;
  } cases[] = {
      {0, 0, 100, 50, {}},
      {5, 6, 100, 50, {WM_MOVE}},
      {5, 6, 120, 70, {WM_SIZE}},
      {-10, 300, 240, 20, {WM_MOVE, WM_SIZE}},
  };
  for (const Case& c : cases) {
    log.all.clear();
    EXPECT_TRUE(MoveWindow(hwnd, c.x, c.y, c.w, c.h, TRUE));
    std::vector<UINT> got;
    for (UINT m : log.Messages()) {
      // Other messages, such as those for painting, are left out of the comparison.
      if (m == WM_MOVE || m == WM_SIZE) got.push_back(m);
    }
    EXPECT_EQ(got, c.messages) << c.x << "," << c.y;
    EXPECT_TRUE(WindowRect(hwnd) == (RECT{c.x, c.y, c.x + c.w, c.y + c.h}));
  }
  RECT client;
  GetClientRect(hwnd, &client);
  EXPECT_TRUE(client == (RECT{0, 0, 240, 20}));
  POINT p{3, 4};
  ClientToScreen(hwnd, &p);
  // The window's corner is at -10,300, so the client point 3,4 lies at -7,304 on the screen.
  EXPECT_EQ(p.x, -7);
  EXPECT_EQ(p.y, 304);
  ScreenToClient(hwnd, &p);
  EXPECT_EQ(p.x, 3);
  EXPECT_EQ(p.y, 4);
}

TEST_F(WindowStateTest, WindowLongsKeepWidthsAndRefuseTheProcedureAsA32BitValue) {
  MessageLog log;
  HWND hwnd = Create(&log);
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), static_cast<DWORD>(WS_POPUP | WS_VISIBLE));
  // The value is WS_POPUP and WS_VISIBLE plus one more bit; as the visible bit stays set, the
  // window has to stay visible.
  SetWindowLongW(hwnd, GWL_STYLE, static_cast<LONG>(0x90000080));
  EXPECT_EQ(static_cast<DWORD>(GetWindowLongW(hwnd, GWL_STYLE)), 0x90000080u);
  EXPECT_TRUE(IsWindowVisible(hwnd));
  SetWindowLongPtrW(hwnd, GWL_USERDATA, static_cast<LONG_PTR>(0x1122334455667788ll));
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_USERDATA), static_cast<LONG_PTR>(0x1122334455667788ll));
  // The 32-bit call returns the low half of the stored 64-bit value.
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_USERDATA), 0x55667788);
  // Zero is also a valid result, so the error code is cleared first and then tells a refusal from
  // a stored 0. A procedure's address does not fit into 32 bits, and only the pointer-sized call
  // may return it.
  SetLastError(0);
  EXPECT_EQ(GetWindowLongW(hwnd, GWL_WNDPROC), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  EXPECT_EQ(GetWindowLongPtrW(hwnd, GWL_WNDPROC),
            reinterpret_cast<LONG_PTR>(&testing_support::RecordingProc));
  EXPECT_EQ(GetWindowLongW(hwnd, 8), 0);  // past the class's extra bytes
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_INDEX));
  // Hiding through the style takes the window off the screen's visible set.
  SetWindowLongW(hwnd, GWL_STYLE, WS_POPUP);
  EXPECT_FALSE(IsWindowVisible(hwnd));
}

TEST_F(WindowStateTest, FindWindowByClassIgnoringCaseAndByTitle) {
  MessageLog a, b;
  HWND first = Create(&a, WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, u"Lumtra");
  HWND second = Create(&b, WS_POPUP, CW_USEDEFAULT, 0, CW_USEDEFAULT, 0, u"Other");
  std::u16string upper = className;
  // Subtracting 32 turns an ASCII lower-case letter into its capital; other characters stay as
  // they are.
  for (char16_t& c : upper) c = (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c - 32) : c;
  EXPECT_EQ(FindWindowW(upper.c_str(), u"Lumtra"), first);
  EXPECT_EQ(FindWindowW(nullptr, u"Other"), second);
  EXPECT_EQ(FindWindowW(className.c_str(), nullptr), second);  // the newest is on top
  EXPECT_EQ(FindWindowW(u"NoSuchClass", nullptr), nullptr);
  DestroyWindow(second);
  EXPECT_EQ(FindWindowW(className.c_str(), nullptr), first);
}

TEST_F(WindowStateTest, ForegroundChangesSendActivateAndAcceptTheLowBitForm) {
  MessageLog a, b;
  HWND first = Create(&a);
  HWND second = Create(&b);
  // A window created visible takes the foreground, so the one created last holds it.
  EXPECT_EQ(GetForegroundWindow(), second);
  a.all.clear();
  b.all.clear();
  // The lowest bit is a marker and not part of the handle, so it has to be ignored when the window
  // is looked up.
  HWND withLowBit = reinterpret_cast<HWND>(reinterpret_cast<uintptr_t>(first) | 1);
  EXPECT_TRUE(SetForegroundWindow(withLowBit));
  EXPECT_EQ(GetForegroundWindow(), first);
  // The window losing the foreground is told with WA_INACTIVE and the one gaining it with
  // WA_ACTIVE, and the keyboard focus moves along.
  ASSERT_EQ(b.Only(WM_ACTIVATE).size(), 1u);
  EXPECT_EQ(LOWORD(b.Only(WM_ACTIVATE)[0].wParam), WA_INACTIVE);
  ASSERT_EQ(a.Only(WM_ACTIVATE).size(), 1u);
  EXPECT_EQ(LOWORD(a.Only(WM_ACTIVATE)[0].wParam), WA_ACTIVE);
  EXPECT_EQ(GetFocus(), first);
  EXPECT_EQ(b.Only(WM_KILLFOCUS).size(), 1u);
  // Activating the active window again says nothing.
  a.all.clear();
  SetForegroundWindow(first);
  EXPECT_TRUE(a.Only(WM_ACTIVATE).empty());
  // Hiding the foreground window hands the foreground to the next one.
  ShowWindow(first, SW_HIDE);
  EXPECT_EQ(GetForegroundWindow(), second);
}

TEST_F(WindowStateTest, CaptureAndFocusAnswerThePreviousWindow) {
  MessageLog a, b;
  HWND first = Create(&a);
  HWND second = Create(&b);
  EXPECT_EQ(SetCapture(first), nullptr);
  EXPECT_EQ(SetCapture(second), first);
  // The window that loses the capture to another gets exactly one notice.
  EXPECT_EQ(a.Only(WM_CAPTURECHANGED).size(), 1u);
  EXPECT_EQ(GetCapture(), second);
  EXPECT_TRUE(ReleaseCapture());
  EXPECT_EQ(GetCapture(), nullptr);
  // The second window had the focus from its creation, so it is the previous owner here.
  EXPECT_EQ(SetFocus(first), second);
  EXPECT_EQ(GetFocus(), first);
  DestroyWindow(first);
  // Destroying the focused window leaves no focus at all; it does not pass to the second window.
  EXPECT_EQ(GetFocus(), nullptr);
}

TEST_F(WindowStateTest, TopmostWindowsStayAboveOthers) {
  MessageLog a, b;
  HWND top = Create(&a, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  // The zero position and size are ignored because of SWP_NOMOVE and SWP_NOSIZE; only the stacking
  // order changes.
  SetWindowPos(top, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_FRAMECHANGED);
  HWND later = Create(&b, WS_POPUP | WS_VISIBLE, 0, 0, 50, 50);
  EXPECT_EQ(FindWindowW(className.c_str(), nullptr), top);
  b.all.clear();
  // The point lies inside both windows, which share the same rectangle, so the click shows which
  // one is in front. It arrives through the message queue and has to be dispatched before the logs
  // are checked.
  platform::input::MouseButton(10, 10, 0, true);
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  EXPECT_EQ(a.Only(WM_LBUTTONDOWN).size(), 1u);
  EXPECT_TRUE(b.Only(WM_LBUTTONDOWN).empty());
  (void)later;
}

TEST_F(WindowStateTest, OrientationChangeSwapsTheScreenAndResizesWindowsThatCoveredIt) {
  MessageLog full, small;
  HWND cover = Create(&full);
  HWND part = Create(&small, WS_POPUP | WS_VISIBLE, 10, 10, 50, 50);
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  // CDS_TEST changes nothing on the screen. With the query field set, it fills in a mask of the
  // supported rotations; with the orientation field set, it fills in the current one.
  mode.dmFields = DM_DISPLAYQUERYORIENTATION;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayQueryOrientation, static_cast<DWORD>(DMDO_90 | DMDO_180 | DMDO_270));
  mode.dmFields = DM_DISPLAYORIENTATION;
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(mode.dmDisplayOrientation, static_cast<DWORD>(DMDO_0));

  full.all.clear();
  small.all.clear();
  mode.dmDisplayOrientation = DMDO_90;
  // CDS_RESET applies the rotation, which turns 240x320 into 320x240.
  ASSERT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_RESET, nullptr), DISP_CHANGE_SUCCESSFUL);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  EXPECT_EQ(GetSystemMetrics(SM_CYSCREEN), 240);
  HDC hdc = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(hdc, HORZRES), 320);
  EXPECT_EQ(GetDeviceCaps(hdc, VERTRES), 240);
  ReleaseDC(nullptr, hdc);
  // The window that covered the old screen is resized to cover the new one, while the small window
  // keeps its rectangle and gets no WM_SIZE.
  ASSERT_EQ(full.Only(WM_SIZE).size(), 1u);
  EXPECT_EQ(full.Only(WM_SIZE)[0].lParam, MAKELPARAM(320, 240));
  EXPECT_TRUE(small.Only(WM_SIZE).empty());
  EXPECT_TRUE(WindowRect(part) == (RECT{10, 10, 60, 60}));

  mode.dmFields = DM_DISPLAYORIENTATION;
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr);
  EXPECT_EQ(mode.dmDisplayOrientation, static_cast<DWORD>(DMDO_90));
  // Upside down keeps the landscape size; back to 0 brings the portrait size back.
  mode.dmDisplayOrientation = DMDO_270;
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_RESET, nullptr);
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 320);
  mode.dmDisplayOrientation = DMDO_0;
  ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_RESET, nullptr);
  // The covering window has followed the rotations all the way back to its first rectangle.
  EXPECT_TRUE(WindowRect(cover) == (RECT{0, 0, 240, 320}));
  mode.dmDisplayOrientation = 3;  // not an orientation code
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_RESET, nullptr), DISP_CHANGE_BADPARAM);
  // A structure this small cannot hold the orientation fields, so even a test call is refused.
  mode.dmSize = 8;
  EXPECT_EQ(ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr), DISP_CHANGE_BADPARAM);
}

TEST_F(WindowStateTest, ClassRegistrationAndUnknownClasses) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = DefWindowProcW;
  wc.lpszClassName = className.c_str();
  // The fixture has registered this name already, so a second registration returns no atom.
  EXPECT_EQ(RegisterClassW(&wc), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CLASS_ALREADY_EXISTS));
  EXPECT_EQ(
      CreateWindowExW(0, u"Unregistered", u"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr),
      nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_CANNOT_FIND_WND_CLASS));
  MessageLog log;
  HWND hwnd = Create(&log);
  EXPECT_FALSE(UnregisterClassW(className.c_str(), nullptr));  // a window still uses it
  SendMessageW(hwnd, WM_CLOSE, 0, 0);                          // the default closes it
  EXPECT_FALSE(IsWindow(hwnd));
}

TEST_F(WindowStateTest, ChildWindowsMoveWithTheirParentAndDieWithIt) {
  MessageLog parentLog, childLog;
  HWND parent = Create(&parentLog, WS_POPUP | WS_VISIBLE, 20, 30, 100, 100);
  // A child's position counts from its parent's client area, so 5,6 inside a parent at 20,30 gives
  // 25,36 on the screen. The child is created directly because Create passes no parent; it needs
  // no clean-up of its own, as it goes with the parent.
  HWND child = CreateWindowExW(0, className.c_str(), u"child", WS_CHILD | WS_VISIBLE, 5, 6, 10, 10, parent,
                               nullptr, nullptr, &childLog);
  ASSERT_NE(child, nullptr);
  EXPECT_TRUE(WindowRect(child) == (RECT{25, 36, 35, 46}));
  MoveWindow(parent, 0, 0, 100, 100, TRUE);
  EXPECT_TRUE(WindowRect(child) == (RECT{5, 6, 15, 16}));
  DestroyWindow(parent);
  EXPECT_FALSE(IsWindow(child));
  EXPECT_EQ(childLog.Only(WM_DESTROY).size(), 1u);
}

}  // namespace
