// Input routing shared by the display back ends (and tests on the headless one): pointer
// and key events in screen coordinates become the window messages a device sends, with the
// same targets: the capturing window or the window under the pointer for the mouse, the
// focus window (else the foreground window) for keys, text and the wheel.
#pragma once

#include <string>

#include "platform/win32/UserTypes.h"

namespace platform {

// Last pointer position on the screen.
POINT CursorPosition();

// The synchronous key state behind GetKeyState and TranslateMessage, updated as key
// messages are retrieved from a queue.
void NoteKeyMessageRetrieved(const MSG& msg);
SHORT KeyState(int virtualKey);
// The character (US layout) that TranslateMessage makes of a key, or 0.
WCHAR CharacterForKey(UINT virtualKey);

namespace input {

// Mouse buttons: 0 left, 1 right, 2 middle. Coordinates are screen pixels.
void MouseMove(int x, int y);
void MouseButton(int x, int y, int button, bool down);
// delta in WHEEL_DELTA units per notch, positive away from the user.
void MouseWheel(int x, int y, int delta);
// With charsFollow the back end sends the key's characters itself through Text().
void Key(UINT virtualKey, bool down, bool charsFollow = false);
void Text(const std::u16string& text);
// The display's own window gained or lost the system focus.
void Activate(bool active);
// Forgets held buttons and keys (a new display, a test's start).
void Reset();

}  // namespace input
}  // namespace platform
