/*
 * Connects the engine to one native window on a Win32-style interface. The constructor creates the
 * window and starts its timer; from then on WindowProc passes each message to the object in
 * Instance, and HandleMessage turns it into engine calls for input, ticks, resizing and painting.
 * Invalidate asks for a paint, which comes back as WM_PAINT and ends in OnPaintMessage, where
 * Paint or the busy indicator draws through a double buffer. RunModalLoop pumps messages while the
 * page stack is deeper than a given depth. SetWindowMode keeps windowStatus and
 * previousWindowMode, which activation and screen rotation rely on to restore or re-enter full
 * screen.
 */
#include "uiengine/EngineWinCE.h"

#include <dlfcn.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/RelojTierra.h"
#include "platform/engine/Shell.h"
#include "platform/win32/Clipboard.h"
#include "platform/win32/Display.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/Memory.h"
#include "platform/win32/MessageBox.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Paint.h"
#include "platform/win32/Registry.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Window.h"
#include "uiengine/elements/Page.h"

namespace {

const int kIconResource = 101;
const UINT kIgnoredMessageA = 976;
const UINT kIgnoredMessageB = 977;
// Full-screen mode's window style: pop-up, visible, and the device's extra bit.
const LONG kFullScreenStyle = static_cast<LONG>(0x90000080u);
const int kBusyIndicatorSize = 48;
const char kBusyImage[] = "commonSandClock";

// The UTF-16 text lives only as long as the returned string. A caller that stores the c_str()
// pointer in a structure has to keep the string in a local, as the constructor does with
// className.
std::u16string Wide(const DString& text) {
  return platform::ToUtf16(text.c_str());
}

// 96 dots per inch count as scale 1, so 192 gives 2.0 and 72 gives 0.75. The result has no lower
// limit here; ApplyInitialScale adds one.
float ScreenDensityScale() {
  HDC screen = GetDC(nullptr);
  float scale = static_cast<float>(GetDeviceCaps(screen, LOGPIXELSX)) / 96.0f;
  ReleaseDC(nullptr, screen);
  return scale;
}

int ScreenCaps(int index) {
  HDC screen = GetDC(nullptr);
  int value = GetDeviceCaps(screen, index);
  ReleaseDC(nullptr, screen);
  return value;
}

// Stylus button of a move, from the buttons held.
int MoveButton(WPARAM keys) {
  // With several buttons held the first match wins: middle before right before left.
  if (keys & MK_MBUTTON) return StylusMiddle;
  if (keys & MK_RBUTTON) return StylusRight;
  if (keys & MK_LBUTTON) return StylusLeft;
  return StylusNone;
}

// Takes -1 as well, which SetScreenOrientation passes when the current orientation could not be
// read; it ends as 0 degrees.
int DegreesOfOrientation(int code) {
  switch (code) {
    case DMDO_90:
      return 90;
    case DMDO_180:
      return 180;
    case DMDO_270:
      return 270;
    default:
      return 0;
  }
}

void InitDialogFlags(HWND window) {
  SHINITDLGINFO info{};
  info.dwMask = SHIDIM_FLAGS;
  info.hDlg = window;
  info.dwFlags = SHIDIF_SIZEDLGFULLSCREEN;
  PocketSH_InitDialog(&info);
}

// The engine library's wait clock: repaints while the library is busy, showing the busy
// indicator when asked to paint at once.
void OnWaitClock(void* user, bool now) {
  auto* engine = static_cast<TPDAUIEngineWinCE*>(user);
  // A library wait inside a paint must not start another paint.
  if (engine->painting) return;
  InvalidateRect(engine->window, nullptr, FALSE);
  if (!now) return;
  // UpdateWindow delivers WM_PAINT before it returns, so the flag is seen by that one paint alone,
  // and OnPaintMessage draws the indicator instead of running the pages.
  engine->busyPainting = true;
  UpdateWindow(engine->window);
  engine->busyPainting = false;
}

}  // namespace

// The window procedure is a plain function without an object, so this pointer is its only way to
// the engine. The last engine constructed takes it over.
TPDAUIEngineWinCE* TPDAUIEngineWinCE::Instance = nullptr;

TPDAUIEngineWinCE::TPDAUIEngineWinCE(HINSTANCE instanceHandle, DString windowClass, DString windowTitle,
                                     int windowMode, bool flag, float scale, int forcedWidth,
                                     int forcedHeight, int windowLeft, int windowTop, int keyboard, DString,
                                     DString)
    : instance(instanceHandle),
      window(nullptr),
      previousWindowMode(0),
      nativeMessages(5, 5, true),
      swallowRelease(false),
      fixedScale(static_cast<int32_t>(scale)),
      cpu100Mode(false),
      busyPainting(false),
      startupFlag(flag) {
  // No mode yet, so the SetWindowMode call below counts as a change and is not skipped as already
  // set.
  windowStatus = WindowModeNone;
  modalLoops = true;
  elementCounter = 0;
  forcedWindowWidth = forcedWidth;
  forcedWindowHeight = forcedHeight;
  forcedWindowLeft = windowLeft;
  forcedWindowTop = windowTop;
  hardwareKeyboard = keyboard;
  // Must be set before CreateWindowExW, whose first messages would otherwise go to DefWindowProcW.
  Instance = this;
  std::u16string className = Wide(windowClass);
  std::u16string title = Wide(windowTitle);
  WNDCLASSW windowClassInfo{};
  windowClassInfo.style = CS_HREDRAW | CS_VREDRAW;
  windowClassInfo.lpfnWndProc = &WindowProc;
  windowClassInfo.hInstance = instance;
  windowClassInfo.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(kIconResource));
  windowClassInfo.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  windowClassInfo.hbrBackground = static_cast<HBRUSH>(GetStockObject(WHITE_BRUSH));
  windowClassInfo.lpszClassName = className.c_str();
  // If the class or the window cannot be created, the constructor returns early with window still
  // null, no mode set and no timer running.
  if (RegisterClassW(&windowClassInfo) == 0) return;
  window = CreateWindowExW(0, className.c_str(), title.c_str(), WS_POPUP, CW_USEDEFAULT, CW_USEDEFAULT,
                           CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr, instance, nullptr);
  if (window == nullptr) return;
  ApplyInitialScale(scale);
  // A start without a mode or hidden is turned into the windowed mode with task bar, so the window
  // is shown in either case.
  SetWindowMode(
      windowMode == WindowModeNone || windowMode == WindowModeHidden ? WindowModeWindowedTaskBar : windowMode,
      false);
  SetTimer(window, kTimerId, kTimerPeriodMs, nullptr);
}

// 0 takes the scale from the screen density but never below 1: 144 dots per inch give 1.5, 72 give
// 1. The values -1 and -2 are markers that start at 1 and switch on one of the automatic scaling
// flags; other values are used as they are.
void TPDAUIEngineWinCE::ApplyInitialScale(float scale) {
  if (scale == 0.0f) {
    float density = ScreenDensityScale();
    skin.scale = density < 1.0f ? 1.0f : density;
  } else if (scale == -1.0f) {
    skin.scale = 1.0f;
    skin.autoScalePPI = true;
  } else if (scale == -2.0f) {
    skin.scale = 1.0f;
    skin.autoScaleRes = true;
  } else {
    skin.scale = scale;
  }
}

TPDAUIEngineWinCE::~TPDAUIEngineWinCE() {
  // The callback holds this object as its user pointer, so it is detached before anything is torn
  // down.
  TRelojTierra::SetCallbackRelojTierra(nullptr, nullptr);
  if (window != nullptr) {
    KillTimer(window, kTimerId);
    // WM_DESTROY is sent during this call while Instance still points here, so Quit still runs on
    // this object. For that reason Instance is cleared only at the end.
    DestroyWindow(window);
    window = nullptr;
  }
  nativeMessages.Vacia(true);
  if (Instance == this) Instance = nullptr;
}

LRESULT TPDAUIEngineWinCE::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (Instance == nullptr) return DefWindowProcW(hwnd, message, wParam, lParam);
  return Instance->HandleMessage(hwnd, message, wParam, lParam);
}

LRESULT TPDAUIEngineWinCE::HandleMessage(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Creation already sends the first size and move, before CreateWindowExW returns.
  if (window == nullptr) window = hwnd;
  // Decoded for all messages but meaningful only for the mouse ones. The macros keep the sign,
  // which matters while the mouse is captured: a low word of 0xFFFB is x = -5, left of the window.
  int x = GET_X_LPARAM(lParam);
  int y = GET_Y_LPARAM(lParam);
  switch (message) {
    case WM_DESTROY:
      Quit();
      // The quit message makes GetMessageW in RunModalLoop return 0, which ends the wait but not
      // the loop; that still depends on shutingDown and the page count.
      PostQuitMessage(0);
      return 0;
    case WM_MOVE:
      OnMoved();
      return 0;
    case WM_SIZE:
      OnSized();
      return 0;
    case WM_ACTIVATE:
      OnActivated(LOWORD(wParam));
      return 0;
    // Nothing is erased, since the paint covers the window from a double buffer and a white fill
    // before it would flicker. Messages with a case of their own never reach DeliverNativeMessage,
    // so pages cannot receive them by registering.
    case WM_ERASEBKGND:
    case WM_COMMAND:
    case kIgnoredMessageA:
    case kIgnoredMessageB:
      return 0;
    case WM_PAINT:
      OnPaintMessage();
      return 0;
    case WM_KEYDOWN:
    // Alt combinations take the same path as plain keys and do not reach DefWindowProcW, so its
    // own handling of them, such as Alt+F4, does not happen.
    case WM_SYSKEYDOWN:
      return OnKeyDown(static_cast<int>(wParam));
    case WM_KEYUP:
    case WM_SYSKEYUP:
      return OnKeyUpMessage(static_cast<int>(wParam));
    case WM_CHAR:
      return OnKeyChar(static_cast<int>(wParam));
    case WM_TIMER:
      if (wParam == kTimerId) OnTimer();
      return 0;
    case kTickRequestMessage:
      // Cleared before the tick runs, so that a RequestTick made by the tick's own handlers can
      // post the next one.
      tickRequested = false;
      UpdateWindow(hwnd);  // as for the timer's beat, which comes after the paints
      // Calls RunTick directly rather than OnTimer, whose 10 ms gate could drop a tick that was
      // asked for.
      RunTick(GetTickCount());
      return 0;
    case WM_MOUSEMOVE:
      // Moves between a swallowed press and its release belong to the same wake-up gesture and are
      // dropped too.
      if (swallowRelease) return 1;
      OnMouseMove(x, y, MoveButton(wParam), 0, 0);
      return 0;
    case WM_LBUTTONDOWN:
      // A press that only woke the device is swallowed together with its release.
      if (CallbackWakeUpClick != nullptr && CallbackWakeUpClick(callbackUserData)) {
        swallowRelease = true;
        return 1;
      }
      // With the capture a release outside the window still arrives here; without it the engine
      // could keep believing the stylus is down. The other two buttons take no capture.
      SetCapture(hwnd);
      OnMouseDown(x, y, StylusLeft, 0, 0);
      return 0;
    case WM_LBUTTONUP:
      if (swallowRelease) {
        swallowRelease = false;
        return 1;
      }
      // The capture is given up first, so whatever OnMouseUp runs does not hold the mouse.
      ReleaseCapture();
      OnMouseUp(x, y, StylusLeft);
      return 0;
    case WM_RBUTTONDOWN:
      OnMouseDown(x, y, StylusRight, 0, 0);
      return 0;
    case WM_RBUTTONUP:
      OnMouseUp(x, y, StylusRight);
      return 0;
    case WM_MBUTTONDOWN:
      OnMouseDown(x, y, StylusMiddle, 0, 0);
      return 0;
    case WM_MBUTTONUP:
      OnMouseUp(x, y, StylusMiddle);
      return 1;
    case WM_MOUSEWHEEL: {
      // Wheel messages carry screen coordinates, unlike the other mouse messages, so they are
      // converted to the window's own.
      POINT point{x, y};
      ScreenToClient(hwnd, &point);
      OnMouseWheel(point.x, point.y, GET_WHEEL_DELTA_WPARAM(wParam));
      return 0;
    }
    default:
      if (DeliverNativeMessage(message, wParam, lParam)) return 0;
      return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void TPDAUIEngineWinCE::OnMoved() {
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  skin.windowLeft = origin.x;
  skin.windowTop = origin.y;
}

void TPDAUIEngineWinCE::OnSized() {
  // A nonzero fixedScale takes precedence over the density, which is read again at each change of
  // size.
  skin.scale = fixedScale != 0 ? static_cast<float>(fixedScale) : ScreenDensityScale();
  POINT origin{0, 0};
  ClientToScreen(window, &origin);
  RECT rect{};
  GetWindowRect(window, &rect);
  OnResize(origin.x, origin.y, rect.right - rect.left, rect.bottom - rect.top);
}

// Full screen is set up again after another window was active; a hidden window comes
// back in the mode it had.
void TPDAUIEngineWinCE::OnActivated(int state) {
  if (state == WA_INACTIVE) return;
  if (state == WA_ACTIVE && (windowStatus == WindowModeHidden || windowStatus == WindowModeNone)) {
    SetWindowMode(previousWindowMode, false);
  } else if (windowStatus == WindowModeFullScreen || windowStatus == WindowModeFullScreenTopmost) {
    int mode = windowStatus;
    // SetWindowMode ignores a mode that is already set, so the status is reset to make it apply
    // full screen again. This also leaves WindowModeNone in previousWindowMode.
    windowStatus = WindowModeNone;
    SetWindowMode(mode, false);
  }
}

void TPDAUIEngineWinCE::OnPaintMessage() {
  PAINTSTRUCT paint;
  // BeginPaint and EndPaint run on every path, even with no pages: BeginPaint validates the
  // window, and without it WM_PAINT would keep coming.
  HDC paintDC = BeginPaint(window, &paint);
  if (busyPainting) {
    PaintBusyIndicator(paintDC);
  } else if (pages.count > 0) {
    dc.scaleX = static_cast<float>(skin.width);
    dc.scaleY = static_cast<float>(skin.height);
    dc.BeginPaintDBuffer(paintDC, window, paintBufferParameter, true);
    if (IsOpenGlRequired()) dc.BeginOpenGL();
    Paint();
    TRectIG screen(0, 0, skin.width, skin.height);
    dc.EndPaintDBuffer(&screen);
  }
  EndPaint(window, &paint);
}

void TPDAUIEngineWinCE::PaintBusyIndicator(HDC paintDC) {
  RECT client;
  GetClientRect(window, &client);
  TRectIG square(client.left, client.top, client.right, client.bottom);
  square.Resize_Center(kBusyIndicatorSize, kBusyIndicatorSize);
  TDibIG* image = imageCache.GetImage(DString(kBusyImage), false, false);
  // Left before the buffer is opened, so a missing image leaves no BeginPaintDBuffer without its
  // end.
  if (image == nullptr) return;
  dc.BeginPaintDBuffer(paintDC, window, paintBufferParameter, true);
  dc.SetBrush(TColoresIG::F_White, 0);
  dc.SetPen(TColoresIG::F_White, 1, 0);
  dc.Rectangle(square);
  // A top-down bitmap has a negative height, hence the absolute value.
  TRectIG source(0, 0, image->Width(), std::abs(image->Height()));
  dc.StretchDIBits(square, source, image, SRCCOPY);
  dc.EndPaintDBuffer(&square);
}

// The keys manager keeps translated codes: a release whose key it never saw pressed is
// first announced as a press.
LRESULT TPDAUIEngineWinCE::OnKeyUpMessage(int key) {
  // TranslateKey works on its argument in place, so it gets a copy; OnKeyDown and OnKeyUp are
  // given the raw code, as from the key-down messages.
  int translated = key;
  keysManager.TranslateKey(translated);
  if (!keysManager.IsPressed(translated)) OnKeyDown(key);
  return OnKeyUp(key);
}

// Returns true when at least one page had registered the message; HandleMessage then skips
// DefWindowProcW. Every matching entry gets its own command, in order of registration.
bool TPDAUIEngineWinCE::DeliverNativeMessage(UINT message, WPARAM wParam, LPARAM lParam) {
  if (pages.count == 0) return false;
  // Handlers may register or unregister messages, so the matching entries are copied first.
  std::vector<NativeMessageCommand> matches;
  for (int i = 0; i < nativeMessages.count; i++)
    if (static_cast<UINT>(nativeMessages[i]->message) == message) matches.push_back(*nativeMessages[i]);
  for (NativeMessageCommand& entry : matches) {
    TPDAUIEngineCommand command =
        TPDAUIEngineCommand::FromNativeMessage(nullptr, entry.commandName.c_str(), wParam, lParam);
    entry.page->OnEvent(command);
  }
  return !matches.empty();
}

// Runs until the stack has shrunk to depth pages or the engine shuts down. With three pages open
// and depth 2 it returns once one page is gone. The result is 1 in either case.
int TPDAUIEngineWinCE::RunModalLoop(int depth) {
  // With a single page the current mode is applied again by force, although it has not changed.
  if (pages.count == 1) SetWindowMode(windowStatus, true);
  while (pages.count > depth && !shutingDown) {
    TPDAUIEngineElementPage* top = GetTopPage();
    bool busy = false;
    if (top != nullptr) {
      // IsAnimating is asked only in this mode; the page's animating flag counts in both.
      if (cpu100Mode) busy = top->IsAnimating();
      if (top->animating) busy = true;
    }
    MSG message;
    // While the stylus is down or something moves, waiting messages go first and an empty queue
    // leads to an immediate paint, so frames follow each other without delaying input. Otherwise
    // GetMessageW sleeps until a message comes, which costs no processor time.
    if (stylusDown || busy) {
      if (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
      } else {
        Invalidate(1);
      }
    } else if (GetMessageW(&message, nullptr, 0, 0)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  return 1;
}

bool TPDAUIEngineWinCE::ShowMessageBox(const DString& text, const DString& caption) {
  HideSplash();
  // MessageBoxW returns 0 only on failure, so true means that the box was shown.
  return MessageBoxW(nullptr, Wide(text).c_str(), Wide(caption).c_str(), MB_ICONHAND) != 0;
}

void TPDAUIEngineWinCE::Invalidate(int mode) {
  InvalidateRect(window, nullptr, FALSE);
  // Modes 1 and 2 paint before returning, which the page transitions need for their frames; other
  // modes wait for the next WM_PAINT. During a paint the window is only marked, so that Paint is
  // not entered from within itself.
  if ((mode == 1 || mode == 2) && !painting) UpdateWindow(window);
}

void TPDAUIEngineWinCE::InvalidateElement(TPDAUIEngineElement* element) {
  TPDAUIEngineElementPage* top = GetTopPage();
  // Elements of pages below the top one cause no repaint. For the top page the whole window is
  // marked, not just the element's rectangle.
  if (top == nullptr || element->GetPage() != top) return;
  top->paintElement = nullptr;
  InvalidateRect(window, nullptr, FALSE);
  if (top->closed) PostMessageW(window, WM_PAINT, 0, 0);
}

void TPDAUIEngineWinCE::RequestTick() {
  // At most one request is in the queue, however many callers ask. If posting fails the flag stays
  // false and the next call tries again.
  if (tickRequested || window == nullptr) return;
  tickRequested = PostMessageW(window, kTickRequestMessage, 0, 0) != FALSE;
}

// The device ends the process with exit code -1, which a Linux exit status keeps as 255.
void TPDAUIEngineWinCE::Abort() {
  TPDAUIEngine::Abort();
  // Ends the process at once, without running exit handlers or static destructors; anything that
  // must still happen belongs in the base class's Abort before it.
  _exit(255);
}

// Duplicates are not checked: a page that registers a message twice gets it twice and must
// unregister it twice. The entry keeps the page pointer, so it has to be removed before the page
// goes away.
void TPDAUIEngineWinCE::RegisterNativeMessage(int message, DString commandName,
                                              TPDAUIEngineElementPage* page) {
  auto* entry = new NativeMessageCommand();
  entry->message = message;
  entry->commandName = commandName;
  entry->page = page;
  nativeMessages.Inserta(entry);
}

void TPDAUIEngineWinCE::UnregisterNativeMessage(int message, TPDAUIEngineElementPage* page) {
  for (int i = 0; i < nativeMessages.count; i++) {
    if (nativeMessages[i]->message == message && nativeMessages[i]->page == page) {
      nativeMessages.Elimina(i);
      return;
    }
  }
}

bool TPDAUIEngineWinCE::HasHardwareKeyboard() {
  if (hardwareKeyboard == HardwareKeyboardPresent) return true;
  // In automatic mode a skin size of exactly 240 x 240 is taken as the sign of a device with a
  // keyboard.
  return hardwareKeyboard == HardwareKeyboardAutomatic && skin.width == 240 && skin.height == 240;
}

bool TPDAUIEngineWinCE::HasHardwareKeyboardMultiplexed() {
  return false;
}

bool TPDAUIEngineWinCE::HasHardwareMouse() {
  return true;
}

bool TPDAUIEngineWinCE::HasHardwareMouseTouchScreen() {
  return true;
}

bool TPDAUIEngineWinCE::HasHardwareMouseTouchScreenDouble() {
  return false;
}

bool TPDAUIEngineWinCE::CalibrateTouchScreen() {
  // The system library is already part of the process, as coredll is on the device: the
  // function is found by name among the loaded libraries.
  using CalibrateFunction = BOOL (*)();
  auto calibrate = reinterpret_cast<CalibrateFunction>(dlsym(RTLD_DEFAULT, "TouchCalibrate"));
  if (calibrate == nullptr) return false;
  // The registry step below does not influence the result; a calibration that worked is reported
  // even if the key cannot be opened.
  bool calibrated = calibrate() != FALSE;
  if (calibrated) {
    // The new calibration persists only once the touch key is flushed.
    HKEY key = nullptr;
    DWORD disposition = 0;
    if (RegCreateKeyExW(HKEY_LOCAL_MACHINE, u"Hardware\\Devicemap\\Touch", 0, nullptr, 0, KEY_ALL_ACCESS,
                        nullptr, &key, &disposition) == ERROR_SUCCESS) {
      RegFlushKey(key);
      RegCloseKey(key);
    }
  }
  return calibrated;
}

bool TPDAUIEngineWinCE::CanCalibrateTouchScreen() {
  return true;
}

// Two test calls, which change nothing, read the mask of supported turns and the current code. A
// negative orientation asks for the next turn. The code found goes to previous, -1 if unreadable,
// and orientation receives the requested code once a change has been tried.
bool TPDAUIEngineWinCE::SetScreenOrientation(int& orientation, int& previous) {
  DEVMODEW mode{};
  mode.dmSize = sizeof(mode);
  mode.dmFields = DM_DISPLAYQUERYORIENTATION;
  bool queried =
      ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr) == DISP_CHANGE_SUCCESSFUL;
  int supported = static_cast<int>(mode.dmDisplayQueryOrientation);
  // The structure is cleared before each call because the previous one has written its answer into
  // it.
  mode = DEVMODEW{};
  mode.dmSize = sizeof(mode);
  mode.dmFields = DM_DISPLAYORIENTATION;
  bool current =
      ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_TEST, nullptr) == DISP_CHANGE_SUCCESSFUL;
  int code = current ? static_cast<int>(mode.dmDisplayOrientation) : -1;
  skin.rotation = DegreesOfOrientation(code);
  previous = code;
  if (!queried || !current || supported < 0) return false;
  int requested = orientation;
  if (requested < 0) {
    // "Next": the following supported turn, 0 degrees always being one.
    requested = code;
    do {
      // Codes are single bits, tried in the order 0, 1, 2, 4, 8 and back to 0. With a supported
      // mask of 5 and current code 1, 2 is rejected and 4 chosen; from 4, 8 is rejected and 0 ends
      // the search. Since 0 is always accepted, the loop ends even with an empty mask.
      requested = requested == 0 ? 1 : (requested >= 8 ? 0 : requested * 2);
    } while (requested != 0 && (requested & supported) == 0);
  }
  if (requested == code) return true;
  mode = DEVMODEW{};
  mode.dmSize = sizeof(mode);
  mode.dmFields = DM_DISPLAYORIENTATION;
  mode.dmDisplayOrientation = static_cast<DWORD>(requested);
  if (ChangeDisplaySettingsEx(nullptr, &mode, nullptr, CDS_RESET, nullptr) != DISP_CHANGE_SUCCESSFUL) {
    orientation = requested;
    return false;
  }
  // Any status other than full screen makes the next call take effect, so the window is fitted to
  // the turned screen's new width and height. A successful turn therefore ends in full screen
  // whatever the mode was before.
  windowStatus = WindowModeWindowedTaskBar;
  SetWindowMode(WindowModeFullScreen, false);
  skin.rotation = DegreesOfOrientation(requested);
  orientation = requested;
  return true;
}

bool TPDAUIEngineWinCE::SaveScreenOrientation(int& degrees, int value) {
  TPDAUIEngine::SaveScreenOrientation(degrees, value);
  return true;
}

// The window's rectangle for the windowed modes: where it is, at the forced size and
// position when those are given.
RECT TPDAUIEngineWinCE::PlacedRect(RECT rect) {
  // A forced size of 0 and a forced position of -1 mean "not given". The size is set first, and
  // moving the left or top edge shifts the opposite edge equally. From 0..240 with forced width
  // 200 and left 20, right becomes 200 and then 220, so the width stays 200. The shift must be
  // computed before the old edge is overwritten.
  if (forcedWindowWidth != 0) rect.right = rect.left + forcedWindowWidth;
  if (forcedWindowHeight != 0) rect.bottom = rect.top + forcedWindowHeight;
  if (forcedWindowLeft != -1) {
    rect.right += forcedWindowLeft - rect.left;
    rect.left = forcedWindowLeft;
  }
  if (forcedWindowTop != -1) {
    rect.bottom += forcedWindowTop - rect.top;
    rect.top = forcedWindowTop;
  }
  return rect;
}

void TPDAUIEngineWinCE::SetWindowMode(int mode, bool force) {
  if (mode == windowStatus && !force) return;
  // Both fields are updated before the window is touched: the calls below can send size and
  // activation messages back into HandleMessage, and OnActivated would otherwise act on the mode
  // being left.
  previousWindowMode = windowStatus;
  windowStatus = mode;
  RECT rect{};
  switch (mode) {
    case WindowModeWindowed:
    case WindowModeWindowedTaskBar:
      InitDialogFlags(window);
      PocketSH_FullScreen(window, SHFS_SHOWTASKBAR);
      GetWindowRect(window, &rect);
      rect = PlacedRect(rect);
      MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
      ShowWindow(window, SW_SHOWNORMAL);
      break;
    case WindowModeFullScreen:
      InitDialogFlags(window);
      PocketSH_FullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
      // Starts from the screen's pixel size, not the window's present rectangle; a forced size or
      // position still applies.
      rect = PlacedRect(RECT{0, 0, ScreenCaps(HORZRES), ScreenCaps(VERTRES)});
      MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
      ShowWindow(window, SW_SHOWNORMAL);
      SetWindowLongW(window, GWL_STYLE, kFullScreenStyle);
      break;
    case WindowModeHidden:
      ShowWindow(window, SW_HIDE);
      break;
    case WindowModeFullScreenTopmost:
      GetWindowRect(window, &rect);
      rect = PlacedRect(rect);
      PocketSH_FullScreen(window, SHFS_HIDETASKBAR | SHFS_HIDESIPBUTTON);
      ShowWindow(window, SW_SHOWNORMAL);
      // The flags make this call ignore the rectangle: it only raises the window above the others
      // and refreshes its frame. MoveWindow below does the placing.
      SetWindowPos(window, HWND_TOPMOST, rect.left, rect.top, rect.right, rect.bottom,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_FRAMECHANGED);
      MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
      break;
    default:
      break;
  }
}

// A scale of 0 means the screen's density relative to skin.ppiDefault, at least 1. A change loads
// the skin again under its current name and themes and reloads the top page; if the skin fails to
// load, the new scale stays and only a repaint follows.
void TPDAUIEngineWinCE::SetScale(float scale) {
  if (scale == 0.0f) {
    skin.ppi = static_cast<float>(ScreenCaps(LOGPIXELSX));
    scale = skin.ppi / skin.ppiDefault;
    if (scale < 1.0f) scale = 1.0f;
  }
  if (scale == skin.scale) return;
  skin.scale = scale;
  if (windowStatus == WindowModeWindowed || windowStatus == WindowModeFullScreenTopmost)
    ResizeForScale(scale);
  DString name = skin.name;
  DString error;
  if (LoadSkin(name, skin.theme, skin.theme2, DString(), error) && GetTopPage() != nullptr)
    GetTopPage()->Reload();
  Invalidate(0);
}

void TPDAUIEngineWinCE::ResizeForScale(float scale) {
  RECT rect{};
  GetWindowRect(window, &rect);
  int width = rect.right - rect.left;
  int height = rect.bottom - rect.top;
  // A scale above 1 multiplies the window's present size, 240 x 320 at 1.5 becoming 360 x 480. Any
  // other halves it, 480 x 640 becoming 240 x 320, and sets the scale to exactly 1. The top left
  // corner stays in place.
  if (scale > 1.0f) {
    rect.right = rect.left + static_cast<LONG>(static_cast<float>(width) * scale);
    rect.bottom = rect.top + static_cast<LONG>(static_cast<float>(height) * scale);
  } else {
    skin.scale = 1.0f;
    rect.right -= width / 2;
    rect.bottom -= height / 2;
  }
  MoveWindow(window, rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void TPDAUIEngineWinCE::RegisterClockCallback() {
  TRelojTierra::SetCallbackRelojTierra(&OnWaitClock, this);
}

void TPDAUIEngineWinCE::CopyToClipboard(const DString& text) {
  if (!OpenClipboard(window)) return;
  EmptyClipboard();
  // CF_TEXT needs the terminating zero, so it is counted in the size.
  size_t size = static_cast<size_t>(text.Length()) + 1;
  HLOCAL block = LocalAlloc(LMEM_FIXED, size);
  if (block != nullptr) {
    std::memcpy(block, text.c_str(), size);
    // Once accepted, the block belongs to the clipboard and must not be freed here.
    SetClipboardData(CF_TEXT, block);
  }
  CloseClipboard();
}

DString TPDAUIEngineWinCE::GetClipboardText() {
  DString text;
  if (!OpenClipboard(window)) return text;
  // Read before CloseClipboard, as the handle belongs to the clipboard. The direct cast fits
  // blocks like the LMEM_FIXED one of CopyToClipboard, whose handle is its address. Without text
  // the result stays empty.
  if (HANDLE data = GetClipboardData(CF_TEXT)) text = static_cast<const char*>(data);
  CloseClipboard();
  return text;
}

bool TPDAUIEngineWinCE::SetCpu100Mode(bool on) {
  cpu100Mode = on;
  // The paint request also wakes a RunModalLoop sleeping in GetMessageW, which then checks
  // IsAnimating under the new mode.
  if (on) InvalidateRect(window, nullptr, FALSE);
  return true;
}
