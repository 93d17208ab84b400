/*
 * Shows the base class's screen pixels in one resizable SDL window and turns SDL events into input
 * calls. Create sets up the window; PumpEvents and WaitEvents then pull events and pass them to
 * Handle, while Present and Render carry pixels the other way. A size change or frame asked for on
 * another thread only sets sizePending_ or renderPending_ and calls Wake, and the next PumpEvents
 * does the work. The window's user and the program can both change the size, and
 * resizingFromWindow_ keeps a change from echoing back. Clipboard and message box calls give up
 * off the pump thread.
 */
#include "platform/win32/sdl/SdlDisplay.h"

#include <SDL.h>

#include <thread>
#include <vector>

#include "platform/win32/Clock.h"
#include "platform/win32/Input.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WindowObject.h"

namespace platform {

// Runs of keys that are consecutive on both sides are mapped by offset, the rest by the table:
// SDLK_F5 is 4 past SDLK_F1 and gives VK_F1 + 4. A key with no counterpart gives 0, and Handle
// then drops it.
UINT VirtualKeyForSdlKey(int32_t key) {
  if (key >= SDLK_a && key <= SDLK_z) return static_cast<UINT>('A' + (key - SDLK_a));
  if (key >= SDLK_0 && key <= SDLK_9) return static_cast<UINT>('0' + (key - SDLK_0));
  if (key >= SDLK_F1 && key <= SDLK_F12) return static_cast<UINT>(VK_F1 + (key - SDLK_F1));
  if (key >= SDLK_F13 && key <= SDLK_F24) return static_cast<UINT>(VK_F13 + (key - SDLK_F13));
  // Keypad 0 is left to the table because SDL numbers it after keypad 9, while VK_NUMPAD0 comes
  // before VK_NUMPAD1.
  if (key >= SDLK_KP_1 && key <= SDLK_KP_9) return static_cast<UINT>(VK_NUMPAD1 + (key - SDLK_KP_1));
  struct Pair {
    int32_t sdl;
    UINT vk;
  };
  static const Pair kKeys[] = {
      {SDLK_RETURN, VK_RETURN},
      {SDLK_ESCAPE, VK_ESCAPE},
      {SDLK_BACKSPACE, VK_BACK},
      {SDLK_TAB, VK_TAB},
      {SDLK_SPACE, VK_SPACE},
      {SDLK_DELETE, VK_DELETE},
      {SDLK_INSERT, VK_INSERT},
      {SDLK_HOME, VK_HOME},
      {SDLK_END, VK_END},
      {SDLK_PAGEUP, VK_PRIOR},
      {SDLK_PAGEDOWN, VK_NEXT},
      {SDLK_LEFT, VK_LEFT},
      {SDLK_RIGHT, VK_RIGHT},
      {SDLK_UP, VK_UP},
      {SDLK_DOWN, VK_DOWN},
      {SDLK_LSHIFT, VK_SHIFT},
      {SDLK_RSHIFT, VK_SHIFT},
      {SDLK_LCTRL, VK_CONTROL},
      {SDLK_RCTRL, VK_CONTROL},
      {SDLK_LALT, VK_MENU},
      {SDLK_RALT, VK_MENU},
      {SDLK_CAPSLOCK, VK_CAPITAL},
      {SDLK_NUMLOCKCLEAR, VK_NUMLOCK},
      {SDLK_SCROLLLOCK, VK_SCROLL},
      {SDLK_PAUSE, VK_PAUSE},
      {SDLK_PRINTSCREEN, VK_SNAPSHOT},
      {SDLK_APPLICATION, VK_APPS},
      {SDLK_LGUI, VK_LWIN},
      {SDLK_RGUI, VK_RWIN},
      {SDLK_KP_0, VK_NUMPAD0},
      {SDLK_KP_ENTER, VK_RETURN},
      {SDLK_KP_PLUS, VK_ADD},
      {SDLK_KP_MINUS, VK_SUBTRACT},
      {SDLK_KP_MULTIPLY, VK_MULTIPLY},
      {SDLK_KP_DIVIDE, VK_DIVIDE},
      {SDLK_KP_PERIOD, VK_DECIMAL},
      {SDLK_SEMICOLON, VK_OEM_1},
      {SDLK_EQUALS, VK_OEM_PLUS},
      {SDLK_COMMA, VK_OEM_COMMA},
      {SDLK_MINUS, VK_OEM_MINUS},
      {SDLK_PERIOD, VK_OEM_PERIOD},
      {SDLK_SLASH, VK_OEM_2},
      {SDLK_BACKQUOTE, VK_OEM_3},
      {SDLK_LEFTBRACKET, VK_OEM_4},
      {SDLK_BACKSLASH, VK_OEM_5},
      {SDLK_RIGHTBRACKET, VK_OEM_6},
      {SDLK_QUOTE, VK_OEM_7},
      {SDLK_VOLUMEDOWN, VK_VOLUME_DOWN},
      {SDLK_VOLUMEUP, VK_VOLUME_UP},
  };
  for (const Pair& p : kKeys) {
    if (p.sdl == key) return p.vk;
  }
  return 0;
}

namespace {

// Whether SDL follows the key with a text-input event carrying its character.
bool KeyGivesText(const SDL_Keysym& keysym) {
  // With Ctrl, Alt or GUI held the key counts as a command, so no character is announced for it.
  if (keysym.mod & (KMOD_CTRL | KMOD_ALT | KMOD_GUI)) return false;
  // Printable ASCII, space to tilde; SDLK_DELETE is 127 and falls outside.
  if (keysym.sym >= 32 && keysym.sym < 127) return true;
  bool numLock = keysym.mod & KMOD_NUM;
  switch (keysym.sym) {
    case SDLK_KP_DIVIDE:
    case SDLK_KP_MULTIPLY:
    case SDLK_KP_MINUS:
    case SDLK_KP_PLUS:
      return true;
    default:
      // Keypad digits and the period type characters only with Num Lock on; otherwise they act as
      // navigation keys. SDL orders the digits 1 to 9 and then 0, so this range covers all ten.
      return numLock &&
             ((keysym.sym >= SDLK_KP_1 && keysym.sym <= SDLK_KP_0) || keysym.sym == SDLK_KP_PERIOD);
  }
}

int MouseButtonIndex(uint8_t button) {
  switch (button) {
    case SDL_BUTTON_LEFT:
      return 0;
    case SDL_BUTTON_RIGHT:
      return 1;
    case SDL_BUTTON_MIDDLE:
      return 2;
    default:
      return -1;
  }
}

// Asks the visible top-level windows to close rather than ending the program; each window's
// procedure decides what WM_CLOSE does. Handles are copied out because the Window pointers may be
// used only under WindowLock(), which is released before posting.
void CloseTopLevelWindows() {
  std::vector<HWND> targets;
  {
    std::lock_guard<std::mutex> lock(WindowLock());
    for (Window* w : WindowsLocked()) {
      if (!(w->style & WS_CHILD) && IsVisibleLocked(*w)) targets.push_back(w->handle);
    }
  }
  for (HWND h : targets) PostMessageW(h, WM_CLOSE, 0, 0);
}

}  // namespace

SdlDisplay::SdlDisplay(const DisplayConfig& config) : Display(config) {}

std::unique_ptr<Display> SdlDisplay::Open(const DisplayConfig& config) {
  std::unique_ptr<SdlDisplay> display(new SdlDisplay(config));
  // On failure the unique_ptr destroys the half-built display, and the destructor undoes only the
  // steps that were reached.
  if (!display->Create()) return nullptr;
  return display;
}

bool SdlDisplay::Create() {
  // Without this hint SDL backs the window surface with a GPU renderer, which loads the
  // whole GL stack for nothing but a copy.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  videoStarted_ = true;
  window_ = SDL_CreateWindow("Lumtra", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, Width(), Height(),
                             SDL_WINDOW_RESIZABLE);
  if (!window_) return false;
  wakeEvent_ = SDL_RegisterEvents(1);
  if (wakeEvent_ == static_cast<uint32_t>(-1)) return false;
  SDL_StartTextInput();
  MatchScreenSize();
  // Fetching the surface now makes Open fail at once if SDL cannot supply one, where Render would
  // silently draw nothing.
  return SDL_GetWindowSurface(window_) != nullptr;
}

SdlDisplay::~SdlDisplay() {
  if (window_) SDL_DestroyWindow(window_);
  // SDL counts subsystem starts, so the quit must match a start that succeeded.
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

uint32_t SdlDisplay::WindowId() const {
  return SDL_GetWindowID(window_);
}

bool SdlDisplay::OnPumpThread() const {
  return PumpsOn(std::this_thread::get_id());
}

void SdlDisplay::MatchScreenSize() {
  // While HandleWindowEvent is taking over a size from the window, that size is not pushed back to
  // it.
  if (!resizingFromWindow_) SDL_SetWindowSize(window_, Width(), Height());
}

// SDL is driven from the thread that opened it; other threads leave the work to its next
// pump.
void SdlDisplay::OnScreenSizeChanged() {
  if (!OnPumpThread()) {
    sizePending_ = true;
    Wake();
    return;
  }
  MatchScreenSize();
  Render();
}

void SdlDisplay::OnPowerChanged() {
  // Render paints black unless the power state is VideoPowerOn, so one new frame shows the change
  // in either direction.
  Present(RECT{0, 0, Width(), Height()});
}

// Frames are paced like a panel's refresh: the UI paints back to back while it animates,
// and motions that advance per frame (held scroll buttons, creeping scrolls) must not run
// faster on a fast desktop than on the device.
void SdlDisplay::Present(const RECT&) {
  if (!OnPumpThread()) {
    // Several requests made before the next pump merge into one Render, which PumpEvents calls
    // without the pacing below.
    renderPending_ = true;
    Wake();
    return;
  }
  Clock& clock = CurrentClock();
  // Unsigned subtraction stays right when the millisecond counter wraps: from 0xFFFFFFFE to 3
  // gives 5.
  uint32_t since = clock.NowMs() - lastPresentMs_;
  if (since < kFramePeriodMs) clock.SleepMs(kFramePeriodMs - since);
  // The clock is read again after the sleep, so the next period counts from this frame.
  lastPresentMs_ = clock.NowMs();
  Render();
}

// The window surface is fetched at every frame: SDL replaces it when the window is resized.
void SdlDisplay::Render() {
  // Cleared before drawing, so a request that arrives during the draw stays set for the next pump.
  renderPending_ = false;
  SDL_Surface* target = SDL_GetWindowSurface(window_);
  if (!target) return;
  // Black shows wherever the unscaled copy, placed at the top left, does not reach.
  SDL_FillRect(target, nullptr, SDL_MapRGB(target->format, 0, 0, 0));
  if (PowerState() == VideoPowerOn) {
    // The source surface borrows the screen's pixels instead of copying them, so the lock must
    // last until the blit is done. The pitch of width * 4 relies on rows that follow each other
    // without padding.
    std::lock_guard<std::mutex> lock(Lock());
    Surface& screen = Screen();
    if (screen.Width() > 0 && screen.Height() > 0) {
      SDL_Surface* source = SDL_CreateRGBSurfaceWithFormatFrom(
          screen.Row(0), screen.Width(), screen.Height(), 32, screen.Width() * 4, SDL_PIXELFORMAT_RGB888);
      if (source) {
        SDL_BlitSurface(source, nullptr, target, nullptr);
        SDL_FreeSurface(source);
      }
    }
  }
  SDL_UpdateWindowSurface(window_);
}

// The event carries no work: Handle ignores its type, and it serves only to end a wait in
// WaitEvents. The flag must be set before this call so that the woken thread finds it.
void SdlDisplay::Wake() {
  SDL_Event event{};
  event.type = wakeEvent_;
  SDL_PushEvent(&event);
}

void SdlDisplay::PumpEvents() {
  if (sizePending_.exchange(false)) MatchScreenSize();
  SDL_Event event;
  while (SDL_PollEvent(&event)) Handle(event);
  // Drawing comes after the events, so changes they caused are in this frame; the flag is already
  // clear if one of them rendered.
  if (renderPending_) Render();
}

// Handles at most one event and does not look at the pending flags; both the remaining events and
// the flags wait for PumpEvents.
void SdlDisplay::WaitEvents(uint32_t timeoutMs) {
  SDL_Event event;
  int got = timeoutMs == INFINITE
                ? SDL_WaitEvent(&event)
                : SDL_WaitEventTimeout(&event, static_cast<int>(std::min<uint32_t>(timeoutMs, 0x7FFFFFFF)));
  if (got) Handle(event);
}

void SdlDisplay::Handle(const SDL_Event& event) {
  switch (event.type) {
    case SDL_MOUSEMOTION:
      input::MouseMove(event.motion.x, event.motion.y);
      break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      input::MouseButton(event.button.x, event.button.y, MouseButtonIndex(event.button.button),
                         event.type == SDL_MOUSEBUTTONDOWN);
      break;
    case SDL_MOUSEWHEEL: {
      int x = 0, y = 0;
      SDL_GetMouseState(&x, &y);
      // A flipped wheel reports reversed signs, so -1 becomes one notch up, passed on as
      // WHEEL_DELTA. A purely horizontal turn has y 0 and is skipped.
      int notches = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -event.wheel.y : event.wheel.y;
      if (notches) input::MouseWheel(x, y, notches * WHEEL_DELTA);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      UINT vk = VirtualKeyForSdlKey(event.key.keysym.sym);
      bool down = event.type == SDL_KEYDOWN;
      // The last argument announces that the character follows as SDL_TEXTINPUT; it is never set
      // on a key's release.
      if (vk) input::Key(vk, down, down && KeyGivesText(event.key.keysym));
      break;
    }
    case SDL_TEXTINPUT:
      input::Text(ToUtf16(event.text.text));
      break;
    case SDL_WINDOWEVENT:
      HandleWindowEvent(event);
      break;
    case SDL_QUIT:
      CloseTopLevelWindows();
      break;
    default:
      break;
  }
}

void SdlDisplay::HandleWindowEvent(const SDL_Event& event) {
  switch (event.window.event) {
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // SDL also reports sizes set by MatchScreenSize; those already equal the screen's size and
      // stop here.
      if (event.window.data1 > 0 && event.window.data2 > 0 &&
          (event.window.data1 != Width() || event.window.data2 != Height())) {
        resizingFromWindow_ = true;
        SetScreenSize(event.window.data1, event.window.data2);
        resizingFromWindow_ = false;
      }
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      input::Activate(true);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      input::Activate(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
      Render();
      break;
    case SDL_WINDOWEVENT_CLOSE:
      CloseTopLevelWindows();
      break;
    default:
      break;
  }
}

void SdlDisplay::ExportClipboardText(const std::string& utf8) {
  if (OnPumpThread()) SDL_SetClipboardText(utf8.c_str());
}

// On false, the caller's string is left untouched.
bool SdlDisplay::ImportClipboardText(std::string* utf8) {
  if (!OnPumpThread() || !SDL_HasClipboardText()) return false;
  char* text = SDL_GetClipboardText();
  if (!text) return false;
  *utf8 = text;
  SDL_free(text);
  return true;
}

void SdlDisplay::BringToFront() {
  if (!window_) return;
  SDL_ShowWindow(window_);
  // A minimized window is restored first, since raising alone need not bring it back.
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) SDL_RestoreWindow(window_);
  SDL_RaiseWindow(window_);
}

// Answers the pressed button's ID, or 0 if the box could not be shown, was closed without a
// button, or was asked for off the pump thread.
int SdlDisplay::ShowMessageBox(const std::string& text, const std::string& caption, UINT type) {
  if (!OnPumpThread()) return 0;
  struct Button {
    int id;
    const char* label;
  };
  static const std::vector<Button> kOk{{IDOK, "OK"}};
  static const std::vector<Button> kOkCancel{{IDOK, "OK"}, {IDCANCEL, "Cancel"}};
  static const std::vector<Button> kAbortRetryIgnore{
      {IDABORT, "Abort"}, {IDRETRY, "Retry"}, {IDIGNORE, "Ignore"}};
  static const std::vector<Button> kYesNoCancel{{IDYES, "Yes"}, {IDNO, "No"}, {IDCANCEL, "Cancel"}};
  static const std::vector<Button> kYesNo{{IDYES, "Yes"}, {IDNO, "No"}};
  static const std::vector<Button> kRetryCancel{{IDRETRY, "Retry"}, {IDCANCEL, "Cancel"}};
  const std::vector<Button>* set = &kOk;
  switch (type & MB_TYPEMASK) {
    case MB_OKCANCEL:
      set = &kOkCancel;
      break;
    case MB_ABORTRETRYIGNORE:
      set = &kAbortRetryIgnore;
      break;
    case MB_YESNOCANCEL:
      set = &kYesNoCancel;
      break;
    case MB_YESNO:
      set = &kYesNo;
      break;
    case MB_RETRYCANCEL:
      set = &kRetryCancel;
      break;
    default:
      break;
  }
  const std::vector<Button>& buttons = *set;
  // The default button's number sits in bits 8 to 11: MB_DEFBUTTON2 is 0x100 and gives index 1,
  // "No" for MB_YESNO. An index past the last button falls back to the first.
  size_t defaultIndex = ((type & MB_DEFMASK) >> 8) < buttons.size() ? ((type & MB_DEFMASK) >> 8) : 0;
  std::vector<SDL_MessageBoxButtonData> data;
  for (size_t i = 0; i < buttons.size(); ++i) {
    Uint32 flags = 0;
    if (i == defaultIndex) flags |= SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT;
    // Escape presses Cancel, or the button of a one-button box; Yes/No and Abort/Retry/Ignore get
    // no Escape button.
    if (buttons[i].id == IDCANCEL || (buttons.size() == 1)) flags |= SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT;
    data.push_back({flags, buttons[i].id, buttons[i].label});
  }
  Uint32 icon = SDL_MESSAGEBOX_INFORMATION;
  if ((type & MB_ICONMASK) == MB_ICONHAND) icon = SDL_MESSAGEBOX_ERROR;
  if ((type & MB_ICONMASK) == MB_ICONEXCLAMATION) icon = SDL_MESSAGEBOX_WARNING;
  SDL_MessageBoxData box{icon,        window_, caption.c_str(), text.c_str(), static_cast<int>(data.size()),
                         data.data(), nullptr};
  int pressed = 0;
  if (SDL_ShowMessageBox(&box, &pressed) != 0 || pressed <= 0) return 0;
  return pressed;
}

}  // namespace platform
