/*
 * Drives the SDL display with synthetic SDL events and checks the Win32 messages, metrics and
 * window pixels that result. Each test pushes events carrying the display's window id, then pumps
 * the message queue, which delivers them to a window whose procedure records what it gets in a
 * MessageLog. The display and the queue outlive a single test, so the fixture drains the queue and
 * resets the display at the end. One test works on the window surface directly, to see what is
 * shown while the display is off.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <thread>

#include "WindowTestSupport.h"
#include "platform/win32/sdl/SdlDisplay.h"

using testing_support::MessageLog;

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the sanitizer with a macro and clang through __has_feature. The latter is tested
// in a nested #if, because a preprocessor that lacks it could not parse the call.
#define LUMTRA_ASAN 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define LUMTRA_ASAN 1
#endif
#endif

// CTest asks for SDL's offscreen driver; where that cannot open a window the dummy driver
// is tried, and only with no video driver at all is the test skipped. The offscreen driver
// loads the system's EGL, whose own allocations LeakSanitizer reports once it is unloaded,
// so sanitizer builds take the dummy driver straight away.
bool OpenSdl() {
#ifdef LUMTRA_ASAN
  setenv("SDL_VIDEODRIVER", "dummy", 1);
#endif
  // The first attempt respects whatever driver the environment names; the second overwrites that
  // choice. False means that neither could open a window.
  if (platform::UseSdlDisplay(platform::DisplayConfig{240, 320, 96})) return true;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  return platform::UseSdlDisplay(platform::DisplayConfig{240, 320, 96});
}

// A skip in SetUp still runs TearDown, so hwnd may be null there. The display pointer is borrowed
// from the platform and must not be used after ResetDisplay.
class SdlDisplayTest : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::input::Reset();
    if (!OpenSdl()) GTEST_SKIP() << "no SDL video driver can open a window: " << SDL_GetError();
    display = dynamic_cast<platform::SdlDisplay*>(&platform::CurrentDisplay());
    ASSERT_NE(display, nullptr);
    WNDCLASSW wc{};
    wc.lpfnWndProc = testing_support::RecordingProc;
    wc.cbWndExtra = sizeof(LONG_PTR);
    wc.lpszClassName = u"SdlTestWindow";
    RegisterClassW(&wc);
    // The log's address travels as the creation parameter, and the class reserves one
    // pointer-sized slot per window.
    hwnd = CreateWindowExW(0, u"SdlTestWindow", u"sdl", WS_POPUP | WS_VISIBLE, CW_USEDEFAULT, 0,
                           CW_USEDEFAULT, 0, nullptr, nullptr, nullptr, &log);
    ASSERT_NE(hwnd, nullptr);
    // Messages caused by creating the window are delivered and then dropped from the log, so tests
    // can count exact numbers of messages.
    Pump();
    log.all.clear();
  }
  void TearDown() override {
    if (hwnd) {
      // The slot is zeroed while the window still exists, so messages sent during its destruction
      // find no pointer there. The window has to go before its class can be unregistered.
      SetWindowLongPtrW(hwnd, 0, 0);
      DestroyWindow(hwnd);
    }
    UnregisterClassW(u"SdlTestWindow", nullptr);
    MSG msg;
    // Leftover messages are removed without being dispatched, so the next test does not receive
    // them.
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    platform::ResetDisplay();
  }
  void Pump() {
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
  }
  // SDL copies the event into its queue and returns 1 only when it was really added; 0 means an
  // event filter dropped it.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushButton(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.windowID = display->WindowId();
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  platform::SdlDisplay* display = nullptr;
  HWND hwnd = nullptr;
  MessageLog log;
};

TEST_F(SdlDisplayTest, ASyntheticClickBecomesButtonDownAndUp) {
  PushButton(SDL_MOUSEBUTTONDOWN, 30, 40);
  // The release is at a different point from the press, which shows that each message carries its
  // own position. Its wParam is 0 because the button is no longer held.
  PushButton(SDL_MOUSEBUTTONUP, 31, 42);
  Pump();
  auto down = log.Only(WM_LBUTTONDOWN), up = log.Only(WM_LBUTTONUP);
  ASSERT_EQ(down.size(), 1u);
  ASSERT_EQ(up.size(), 1u);
  EXPECT_EQ(down[0].wParam, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(GET_X_LPARAM(down[0].lParam), 30);
  EXPECT_EQ(GET_Y_LPARAM(down[0].lParam), 40);
  EXPECT_EQ(up[0].wParam, 0u);
  EXPECT_EQ(GET_X_LPARAM(up[0].lParam), 31);
  EXPECT_EQ(GET_Y_LPARAM(up[0].lParam), 42);
}

TEST_F(SdlDisplayTest, KeysBecomeVirtualKeysAndTextBecomesOneCharacter) {
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.windowID = display->WindowId();
  key.key.state = SDL_PRESSED;
  key.key.keysym.sym = SDLK_a;
  key.key.keysym.scancode = SDL_SCANCODE_A;
  Push(key);
  SDL_Event text{};
  text.type = SDL_TEXTINPUT;
  text.text.windowID = display->WindowId();
  // The UTF-8 bytes C3 A4 decode to U+00E4: 3 << 6 gives C0, plus 24 gives E4.
  std::strcpy(text.text.text, "\xc3\xa4");  // the layout gave a-umlaut
  Push(text);
  // Only the key symbol changes and the scan code still says A, so getting VK_F5 shows that the
  // symbol decides the virtual key.
  key.key.keysym.sym = SDLK_F5;
  Push(key);
  Pump();
  std::vector<std::pair<UINT, WPARAM>> got;
  for (const auto& r : log.all) {
    if (r.message == WM_KEYDOWN || r.message == WM_CHAR) got.push_back({r.message, r.wParam});
  }
  // Pump calls TranslateMessage, yet the A key must not add a character of its own: the single
  // WM_CHAR comes from the text event. Letter keys use the capital's code, hence 'A' for SDLK_a.
  std::vector<std::pair<UINT, WPARAM>> expected = {{WM_KEYDOWN, 'A'}, {WM_CHAR, 0x00e4}, {WM_KEYDOWN, VK_F5}};
  EXPECT_EQ(got, expected);
  EXPECT_EQ(platform::VirtualKeyForSdlKey(SDLK_PAGEDOWN), static_cast<UINT>(VK_NEXT));
  EXPECT_EQ(platform::VirtualKeyForSdlKey(SDLK_KP_0), static_cast<UINT>(VK_NUMPAD0));
}

// The new size comes from the event's data fields, and the test window is expected to follow the
// screen to 400 by 300.
TEST_F(SdlDisplayTest, AResizedWindowResizesTheScreenAndSendsSize) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.windowID = display->WindowId();
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = 400;
  e.window.data2 = 300;
  Push(e);
  Pump();
  EXPECT_EQ(GetSystemMetrics(SM_CXSCREEN), 400);
  auto sizes = log.Only(WM_SIZE);
  ASSERT_EQ(sizes.size(), 1u);
  EXPECT_EQ(sizes[0].lParam, MAKELPARAM(400, 300));
}

TEST_F(SdlDisplayTest, APostFromAnotherThreadWakesAWaitOnNativeEvents) {
  std::thread poster([&] { PostMessageW(hwnd, WM_APP, 5, 0); });
  MSG msg{};
  // The post may land before or during the wait, and both must work. A wait that is not woken
  // would hang here instead of failing.
  ASSERT_GT(GetMessageW(&msg, nullptr, 0, 0), 0);
  poster.join();
  EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
}

}  // namespace

TEST_F(SdlDisplayTest, TheWindowIsBlankWhileTheDisplayIsOff) {
  SDL_Window* window = SDL_GetWindowFromID(display->WindowId());
  ASSERT_NE(window, nullptr);
  {
    // The lock covers the painting only and is released before the power changes, since a
    // std::mutex cannot be taken twice by one thread.
    std::lock_guard<std::mutex> lock(display->Lock());
    platform::Surface& screen = display->Screen();
    for (int y = 0; y < screen.Height(); ++y)
      for (int x = 0; x < screen.Width(); ++x) screen.Row(y)[x] = 0x00FFFFFF;
  }
  // Reads a pixel as 0xRRGGBB whatever the surface's channel order, assuming 4 bytes per pixel.
  // Rows are stepped by pitch because they may be padded. The surface is fetched on each call, as
  // SDL may replace it.
  auto windowPixel = [window](int x, int y) {
    SDL_Surface* surface = SDL_GetWindowSurface(window);
    EXPECT_NE(surface, nullptr);
    if (surface == nullptr) return Uint32(0);
    Uint32 pixel = 0;
    std::memcpy(&pixel, static_cast<Uint8*>(surface->pixels) + y * surface->pitch + x * 4, sizeof pixel);
    Uint8 r = 0, g = 0, b = 0;
    SDL_GetRGB(pixel, surface->format, &r, &g, &b);
    return Uint32(r) << 16 | Uint32(g) << 8 | b;
  };
  // Nothing repaints the screen between steps, so white returning after the first off shows that
  // the contents were kept and only the window was blanked.
  for (ULONG power : {ULONG(VideoPowerOff), ULONG(VideoPowerOn), ULONG(VideoPowerOff)}) {
    SCOPED_TRACE(power);
    display->SetPowerState(power);
    Pump();
    const Uint32 expected = power == VideoPowerOn ? 0xFFFFFFu : 0u;
    EXPECT_EQ(windowPixel(10, 10), expected);
    EXPECT_EQ(windowPixel(200, 300), expected);
  }
  display->SetPowerState(VideoPowerOn);
}
