/*
 * Runs one window whose picture follows the cable and battery state. Start prepares everything in
 * a fixed order, Run pumps messages, and WindowProc passes them to the object stored in the
 * window. The timer is the only source of state changes: OnTimer polls the library, chooses drawn_
 * and invalidates the window, and Paint later copies whatever drawn_ holds. It all happens on one
 * thread, so drawn_ can change briefly within a tick without being painted.
 */
#include "Tethra/TethraApp.h"

#include <string_view>

#include "Tethra/MainProgram.h"
#include "Tethra/Resources.h"
#include "base/DString.h"
#include "platform/win32/Process.h"
#include "platform/win32/Win32.h"

namespace tethra {

namespace {

constexpr char16_t kStartedByMainProgram[] = u"/lumtra";
constexpr DWORD kCableInBits = 0x3;
constexpr int kFullLevel = 100;

}  // namespace

TethraApp::~TethraApp() {
  if (window_ && IsWindow(window_)) {
    // Leaving like the process does: no close request, no switching off, no quit message.
    SetWindowLongPtrW(window_, GWL_USERDATA, 0);
    DestroyWindow(window_);
  }
  // A class cannot be unregistered while a window of it exists, so the window goes first.
  if (classRegistered_) UnregisterClassW(className_, instance_);
  for (HBITMAP bitmap : {charging_, chargeComplete_, logo_})
    if (bitmap) DeleteObject(bitmap);
}

bool TethraApp::Start(HINSTANCE instance, const char16_t* commandLine) {
  instance_ = instance;
  // The whole command line has to equal the switch; an added space or second argument counts as
  // not started by the main program.
  startedByMainProgram_ = commandLine && std::u16string_view(commandLine) == kStartedByMainProgram;
  startTime_ = GetTickCount();
  LoadStringW(instance, kStringTitle, title_, 100);
  LoadStringW(instance, kStringClassName, className_, 100);
  if (!RegisterWindowClass()) return false;
  // Creating the window paints it at once through UpdateWindow, so the bitmaps have to be loaded
  // by then for the logo to appear.
  LoadBitmaps();
  if (!CreateMainWindow(platform::StartupShowCommand())) return false;

  DString error;
  if (!hal_.Bind(error)) {
    DUString text(error.c_str(), -1, 0);
    MessageBoxW(window_, text.c_str(), u"ORVAHAL", MB_OK);
    return false;
  }
  // The wait blocks this thread and counts towards the logo time, which began above. After one
  // look about 4 of the 6 seconds are gone; after two looks, 8 seconds have passed and the first
  // tick ends the logo.
  WaitForMainProgram();
  if (auto setUsbMode = hal_.SetUSBMode()) setUsbMode(0);
  SetTimer(window_, kTimerId, kTimerMs, nullptr);
  restartMessage_ = RegisterWindowMessageW(u"WM_PWBCLICKED");
  SwitchDisplayOn();
  return true;
}

int TethraApp::Run() {
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

bool TethraApp::RegisterWindowClass() {
  WNDCLASSW windowClass{};
  windowClass.style = CS_HREDRAW | CS_VREDRAW;
  windowClass.lpfnWndProc = WindowProc;
  windowClass.hInstance = instance_;
  windowClass.hIcon = LoadIconW(instance_, MAKEINTRESOURCEW(kIconProgram));
  windowClass.hCursor = nullptr;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClass.lpszClassName = className_;
  classRegistered_ = RegisterClassW(&windowClass) != 0;
  return classRegistered_;
}

void TethraApp::LoadBitmaps() {
  charging_ = LoadBitmapW(instance_, MAKEINTRESOURCEW(kBitmapCharging));
  chargeComplete_ = LoadBitmapW(instance_, MAKEINTRESOURCEW(kBitmapChargeComplete));
  logo_ = LoadBitmapW(instance_, MAKEINTRESOURCEW(kBitmapLogo));
  drawn_ = logo_;
  BITMAP info{};
  // The logo's size serves all three pictures. Without a logo it stays 0 by 0 and Paint copies
  // nothing.
  if (logo_ && GetObjectW(logo_, sizeof info, &info)) bitmapSize_ = SIZE{info.bmWidth, info.bmHeight};
  paintRect_ = RECT{0, 0, bitmapSize_.cx, bitmapSize_.cy};
}

bool TethraApp::CreateMainWindow(int showCommand) {
  // Passing this lets WindowProc store the object when WM_CREATE arrives, before window_ is
  // assigned; handlers that can run that early use their hwnd argument.
  window_ = CreateWindowExW(0, className_, title_, WS_VISIBLE, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                            CW_USEDEFAULT, nullptr, nullptr, instance_, this);
  if (!window_) return false;
  ShowWindow(window_, showCommand);
  UpdateWindow(window_);
  return true;
}

void TethraApp::WaitForMainProgram() {
  for (int look = 0; look < kMainProgramLooks; ++look) {
    // Sleeping before each look makes the shortest wait 4 seconds and the longest 6 x 4 = 24,
    // after which the main program is terminated.
    Sleep(kMainProgramWaitMs);
    if (!FindMainProgram(false)) return;
  }
  FindMainProgram(true);
}

void TethraApp::SwitchDisplayOn() {
  HDC screen = GetDC(nullptr);
  DWORD escape = SETPOWERMANAGEMENT;
  ExtEscape(screen, QUERYESCSUPPORT, sizeof escape, reinterpret_cast<LPCSTR>(&escape), 0, nullptr);
  VIDEO_POWER_MANAGEMENT power{sizeof(VIDEO_POWER_MANAGEMENT), 1, VideoPowerOn};
  static_assert(sizeof power == 12, "the video power record is 12 bytes");
  ExtEscape(screen, SETPOWERMANAGEMENT, sizeof power, reinterpret_cast<LPCSTR>(&power), 0, nullptr);
  ReleaseDC(nullptr, screen);
}

LRESULT TethraApp::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_CREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(hwnd, GWL_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
  }
  // Messages sent before WM_CREATE, and those after the destructor has cleared the pointer, find
  // null and get the default handling.
  auto* app = reinterpret_cast<TethraApp*>(GetWindowLongPtrW(hwnd, GWL_USERDATA));
  return app ? app->Handle(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

LRESULT TethraApp::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    case WM_TIMER:
      OnTimer();
      return 0;
    case WM_CLOSE:
      OnClose();
      // The default handling of WM_CLOSE destroys the window, which brings WM_DESTROY and so the
      // end of Run.
      break;
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    case WM_KEYDOWN:
      if (wParam == 'R') RestartOnRequest(hwnd);
      return 0;
    default:
      // Registration answers 0 on failure, which is also the number of WM_NULL, so 0 must not
      // match.
      if (restartMessage_ != 0 && message == restartMessage_) RestartOnRequest(hwnd);
      break;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

void TethraApp::Paint(HWND hwnd) {
  PAINTSTRUCT paint;
  HDC dc = BeginPaint(hwnd, &paint);
  HDC memory = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(memory, drawn_);
  BitBlt(dc, 0, 0, bitmapSize_.cx, bitmapSize_.cy, memory, 0, 0, SRCCOPY);
  // A bitmap still selected into a device context cannot be deleted, so the old one is put back
  // first.
  SelectObject(memory, previous);
  DeleteDC(memory);
  EndPaint(hwnd, &paint);
}

void TethraApp::OnTimer() {
  // A library bound as "BRISOLA_3DOPENGL" may lack these: the cable then counts as in and
  // the battery as charging.
  bool cableIn = true;
  // Either of the two low bits means cable in: status 2 gives 2, while status 4 gives 0 and closes
  // the program.
  if (auto usbStatus = hal_.GetUSBStatus()) cableIn = (usbStatus() & kCableInBits) != 0;
  HBITMAP state = charging_;
  if (auto batteryLevel = hal_.GetBatteryLevel())
    state = batteryLevel() >= kFullLevel ? chargeComplete_ : charging_;
  drawn_ = state;

  // Once OnClose has run, closing_ keeps later ticks from posting another close.
  if (!cableIn && !closing_) PostMessageW(window_, WM_CLOSE, 0, 0);
  if (state != lastState_) {
    InvalidateRect(window_, &paintRect_, FALSE);
    lastState_ = state;
  }
  if (logoPhase_) {
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0x10 is 32
    // ms.
    if (GetTickCount() - startTime_ > kLogoMs) {
      logoPhase_ = false;
      // The state may have been recorded in lastState_ during the logo, so the change of picture
      // needs its own repaint.
      InvalidateRect(window_, &paintRect_, FALSE);
    } else {
      drawn_ = logo_;
    }
  }
}

void TethraApp::OnClose() {
  closing_ = true;
  if (!startedByMainProgram_) return;
  if (auto powerShutdown = hal_.PowerShutdown()) powerShutdown();
}

void TethraApp::RestartOnRequest(HWND hwnd) {
  // Quitting only after a successful start leaves this program running when the restart fails. The
  // quit bypasses WM_CLOSE, so the device is not switched off.
  if (startedByMainProgram_ && RestartMainProgram(hwnd)) PostQuitMessage(0);
}

}  // namespace tethra
