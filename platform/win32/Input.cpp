/*
 * Turns pointer and key events into window messages and keeps the key state that character
 * translation reads. Two key tables exist side by side: g_asyncDown changes as soon as an event
 * arrives, while g_syncState follows when the key message is retrieved, so a program sees the
 * modifiers that belong to the message it is handling. One non-recursive mutex guards the tables,
 * the buttons and the cursor. It is released before windows are looked up or messages posted.
 */
#include "platform/win32/Input.h"

#include <array>
#include <mutex>

#include "platform/win32/Messages.h"
#include "platform/win32/Window.h"
#include "platform/win32/WindowObject.h"

namespace platform {

namespace {

std::mutex g_lock;
POINT g_cursor{0, 0};
WORD g_buttons = 0;                      // MK_ flags of the held mouse buttons
std::array<bool, 256> g_asyncDown{};     // keys held as input arrives
std::array<uint8_t, 256> g_syncState{};  // 0x80 down, 0x01 toggled, as retrieved

const WORD kButtonFlags[] = {MK_LBUTTON, MK_RBUTTON, MK_MBUTTON};
const UINT kDownMessages[] = {WM_LBUTTONDOWN, WM_RBUTTONDOWN, WM_MBUTTONDOWN};
const UINT kUpMessages[] = {WM_LBUTTONUP, WM_RBUTTONUP, WM_MBUTTONUP};

// The caller must hold g_lock. A left drag with Shift held gives MK_LBUTTON | MK_SHIFT.
WPARAM MouseFlagsLocked() {
  WORD flags = g_buttons;
  if (g_asyncDown[VK_SHIFT]) flags |= MK_SHIFT;
  if (g_asyncDown[VK_CONTROL]) flags |= MK_CONTROL;
  return flags;
}

// The capturing window, else the enabled window under the point.
HWND MouseTarget(POINT point) {
  HWND capture = GetCapture();
  if (capture) return capture;
  HWND under = WindowFromScreenPoint(point);
  return under && IsWindowEnabled(under) ? under : nullptr;
}

HWND KeyTarget() {
  HWND focus = GetFocus();
  return focus ? focus : GetForegroundWindow();
}

void PostMouse(UINT message, int x, int y) {
  POINT point{x, y};
  WPARAM flags;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_cursor = point;
    flags = MouseFlagsLocked();
  }
  HWND target = MouseTarget(point);
  if (!target) return;
  // The target is chosen by screen position, and only then is the point made relative to it. A
  // capturing window can therefore get negative coordinates.
  ScreenToClient(target, &point);
  PostMessageW(target, message, flags, MAKELPARAM(point.x, point.y));
}

}  // namespace

POINT CursorPosition() {
  std::lock_guard<std::mutex> lock(g_lock);
  return g_cursor;
}

void NoteKeyMessageRetrieved(const MSG& msg) {
  UINT vk = static_cast<UINT>(msg.wParam) & 0xFF;
  std::lock_guard<std::mutex> lock(g_lock);
  uint8_t& state = g_syncState[vk];
  if (msg.message == WM_KEYDOWN || msg.message == WM_SYSKEYDOWN) {
    // Only the first key-down of a press flips the toggle bit, as repeats find 0x80 already set.
    // Caps Lock goes from 0x00 to 0x81 on press and 0x01 on release, then to 0x80 and 0x00 with
    // the next press and release.
    if (!(state & 0x80)) state ^= 0x01;
    state |= 0x80;
  } else {
    state &= static_cast<uint8_t>(~0x80);
  }
}

SHORT KeyState(int virtualKey) {
  if (virtualKey < 0 || virtualKey > 255) return 0;
  std::lock_guard<std::mutex> lock(g_lock);
  uint8_t state = g_syncState[static_cast<size_t>(virtualKey)];
  return static_cast<SHORT>(((state & 0x80) ? 0x8000 : 0) | (state & 0x01));
}

// Reads the modifiers through KeyState, which takes g_lock, so this must not be called with that
// lock held.
WCHAR CharacterForKey(UINT vk) {
  bool shift = KeyState(VK_SHIFT) & 0x8000;
  bool control = KeyState(VK_CONTROL) & 0x8000;
  bool caps = KeyState(VK_CAPITAL) & 0x0001;
  switch (vk) {
    case VK_BACK:
    case VK_TAB:
    case VK_RETURN:
    case VK_ESCAPE:
    case VK_SPACE:
      return static_cast<WCHAR>(vk);
    default:
      break;
  }
  if (vk >= 'A' && vk <= 'Z') {
    // Ctrl+A to Ctrl+Z give 1 to 26, whatever Shift and Caps Lock say.
    if (control) return static_cast<WCHAR>(vk - 'A' + 1);
    // Shift and Caps Lock cancel each other out. Adding 32 makes the lower-case letter: 'A' (65)
    // becomes 'a' (97).
    return static_cast<WCHAR>(shift != caps ? vk : vk + 32);
  }
  if (control) return 0;
  if (vk >= '0' && vk <= '9') return shift ? u")!@#$%^&*("[vk - '0'] : static_cast<WCHAR>(vk);
  if (vk >= VK_NUMPAD0 && vk <= VK_NUMPAD9) return static_cast<WCHAR>(u'0' + (vk - VK_NUMPAD0));
  struct Oem {
    UINT vk;
    WCHAR plain, shifted;
  };
  static const Oem kOem[] = {
      {VK_MULTIPLY, u'*', u'*'},   {VK_ADD, u'+', u'+'},       {VK_SUBTRACT, u'-', u'-'},
      {VK_DECIMAL, u'.', u'.'},    {VK_DIVIDE, u'/', u'/'},    {VK_OEM_1, u';', u':'},
      {VK_OEM_PLUS, u'=', u'+'},   {VK_OEM_COMMA, u',', u'<'}, {VK_OEM_MINUS, u'-', u'_'},
      {VK_OEM_PERIOD, u'.', u'>'}, {VK_OEM_2, u'/', u'?'},     {VK_OEM_3, u'`', u'~'},
      {VK_OEM_4, u'[', u'{'},      {VK_OEM_5, u'\\', u'|'},    {VK_OEM_6, u']', u'}'},
      {VK_OEM_7, u'\'', u'"'}};
  for (const Oem& o : kOem) {
    if (o.vk == vk) return shift ? o.shifted : o.plain;
  }
  return 0;
}

namespace input {

void MouseMove(int x, int y) {
  PostMouse(WM_MOUSEMOVE, x, y);
}

void MouseButton(int x, int y, int button, bool down) {
  if (button < 0 || button > 2) return;
  {
    // The button state changes before PostMouse reads it, so a press carries its own MK_ flag and
    // a release no longer does.
    std::lock_guard<std::mutex> lock(g_lock);
    if (down) {
      g_buttons |= kButtonFlags[button];
    } else {
      g_buttons &= static_cast<WORD>(~kButtonFlags[button]);
    }
  }
  PostMouse(down ? kDownMessages[button] : kUpMessages[button], x, y);
}

void MouseWheel(int x, int y, int delta) {
  WPARAM flags;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    g_cursor = POINT{x, y};
    flags = MouseFlagsLocked();
  }
  HWND target = KeyTarget();
  if (!target) return;
  // Unlike the other mouse messages, the wheel carries screen coordinates, so the point is not
  // converted.
  PostMessageW(target, WM_MOUSEWHEEL, MAKEWPARAM(flags, delta), MAKELPARAM(x, y));
}

void Key(UINT virtualKey, bool down, bool charsFollow) {
  virtualKey &= 0xFF;
  bool wasDown, alt, control;
  {
    std::lock_guard<std::mutex> lock(g_lock);
    // Read before it is overwritten, since a down event for a held key is a repeat. Alt is read
    // afterwards, so releasing Alt finds alt false and is a system key only through the VK_MENU
    // test below.
    wasDown = g_asyncDown[virtualKey];
    g_asyncDown[virtualKey] = down;
    alt = g_asyncDown[VK_MENU];
    control = g_asyncDown[VK_CONTROL];
  }
  HWND target = KeyTarget();
  if (!target) return;
  // Alt (without Ctrl) turns keys into system keys, as does the Alt key itself.
  bool system = (alt || virtualKey == VK_MENU) && !control;
  UINT message = down ? (system ? WM_SYSKEYDOWN : WM_KEYDOWN) : (system ? WM_SYSKEYUP : WM_KEYUP);
  // The repeat count is 1. Bit 29 is set while Alt is held, bit 30 when the key was down before
  // and bit 31 on release, so a repeated key-down without Alt gives 0x40000001.
  LPARAM lParam = 1;
  if (alt) lParam |= 1 << 29;
  if (wasDown || !down) lParam |= 1 << 30;
  if (!down) lParam |= static_cast<LPARAM>(1u << 31);
  PostInputMessage(target, message, virtualKey, lParam, charsFollow && down);
}

void Text(const std::u16string& text) {
  HWND target = KeyTarget();
  if (!target) return;
  // A character outside the basic plane goes out as two WM_CHAR messages, one for each surrogate.
  for (char16_t unit : text) PostMessageW(target, WM_CHAR, unit, 1);
}

void Activate(bool active) {
  HWND foreground = GetForegroundWindow();
  if (!foreground) return;
  SendMessageW(foreground, WM_ACTIVATE, MAKEWPARAM(active ? WA_ACTIVE : WA_INACTIVE, 0), 0);
  // Looked up only after WM_ACTIVATE was handled, since its handler may move the focus.
  HWND focus = GetFocus();
  if (focus) SendMessageW(focus, active ? WM_SETFOCUS : WM_KILLFOCUS, 0, 0);
}

// The cursor position is kept.
void Reset() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_buttons = 0;
  g_asyncDown.fill(false);
  g_syncState.fill(0);
}

}  // namespace input
}  // namespace platform
