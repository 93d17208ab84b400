// Keys an on-screen keyboard types into a text box, sent as a hardware keyboard would
// send them.
#pragma once

class DString;
class TPDAUIEngineElementTextBox;

// The key goes down only: what the page above would hear of its release is left out.
void KeyDown(TPDAUIEngineElementTextBox& box, int key);
// The key goes down and up.
void PressKey(TPDAUIEngineElementTextBox& box, int key);
// One UTF-16 unit typed, whatever the width of the platform's wide character.
void TypeUnit(TPDAUIEngineElementTextBox& box, int unit);
// Whether the keyboard's event names a typed character ("key" followed by its code).
bool IsTypedKey(const DString& name);
// The character code of such an event.
int TypedKeyCode(const DString& name);
