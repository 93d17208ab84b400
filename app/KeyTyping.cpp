/*
 * Hands key codes and single units straight to a text box's own key handlers, ignoring the flags
 * they set, and reads character codes out of event names.
 */
#include "app/KeyTyping.h"

#include <cstdlib>

#include "base/DString.h"
#include "uiengine/widgets/TextBox.h"

void KeyDown(TPDAUIEngineElementTextBox& box, int key) {
  bool handled = false, suppress = false;
  box.OnKeyDown(key, &handled, &suppress);
}

void PressKey(TPDAUIEngineElementTextBox& box, int key) {
  bool handled = false, suppress = false;
  box.OnKeyDown(key, &handled, &suppress);
  box.OnKeyUp(key, &handled, 0);
}

void TypeUnit(TPDAUIEngineElementTextBox& box, int unit) {
  bool handled = false, suppress = false;
  box.OnKeyChar(static_cast<char16_t>(unit), &handled, &suppress, 0);
}

bool IsTypedKey(const DString& name) {
  return name.strncmp("key", 3) == 0 && name.Length() > 3;
}

int TypedKeyCode(const DString& name) {
  // Skips the three letters of "key", so IsTypedKey must have accepted the name first: "key65"
  // gives 65.
  return std::atoi(name.c_str() + 3);
}
