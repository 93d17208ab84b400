// How the text box answers the stylus and the focus: a tap places the caret and, without a
// hardware keyboard, asks for the text input page; a drag selects; the focus starts and
// stops the caret's blink, and leaving the field raises its command when it was edited.
#include <algorithm>

#include "uiengine/Engine.h"
#include "uiengine/widgets/TextBox.h"

void TPDAUIEngineElementTextBox::ShowInputPage() {
  if (engine != nullptr) engine->ShowTextInputPage(this, 0);
}

void TPDAUIEngineElementTextBox::OnMouseDown(int x, int, int button, int, int) {
  if (!enabled || button != 0) return;
  pressed = true;
  if (onlyAllowAppend) {
    caret = value.Length();
  } else {
    caret = CharIndexAt(x);
    // In a fixed-width field the caret rests on a byte, not behind the last one: a tap behind a
    // full field of 6 gives 5, where typing replaces the last byte instead of appending.
    if (overwrite && maxLength > 0) caret = std::min(caret, maxLength - 1);
  }
  selectionAnchor = -1;
  caretVisible = true;
  UpdateScroll();
  RaiseIfSet(onCommandCursorChanged, true);
  Invalidate();
}

// A drag selects.
void TPDAUIEngineElementTextBox::OnMouseMove(int x, int, int button, bool* handled, int, int) {
  if (!enabled || !pressed || button != 0) return;
  if (onlyAllowAppend) {
    AppendOnlyFixUp();
  } else if (!overwrite) {
    // The first move takes the pressed position as the anchor and later moves shift just the
    // caret, so a press at 2 dragged to 5 selects bytes 2 to 4; a plain tap selects nothing.
    if (selectionAnchor == -1) selectionAnchor = caret;
    caret = CharIndexAt(x);
  }
  if (handled != nullptr) *handled = true;
  UpdateScroll();
  RaiseIfSet(onCommandCursorChanged, true);
  Invalidate();
}

bool TPDAUIEngineElementTextBox::OnMouseUp(int x, int y, int button, bool*) {
  if (!enabled || button != 0) return false;
  pressed = false;
  caretVisible = true;
  // A release outside the element still ends the drag but does not count as a tap, so no input
  // page is requested.
  if (0 <= x && x <= width && 0 <= y && y <= height) {
    Invalidate();
    if (showVirtualKeyboard && !(engine != nullptr && engine->HasHardwareKeyboard())) ShowInputPage();
  }
  return false;
}

void TPDAUIEngineElementTextBox::OnGotFocus(TPDAUIEngineElement*) {
  if (enabled) {
    if (onlyAllowAppend) {
      AppendOnlyFixUp();
      RaiseIfSet(onCommandCursorChanged, true);
    } else if (!overwrite) {
      caret = value.Length();
    }
    bool hardware = engine != nullptr && engine->HasHardwareKeyboard();
    if (showVirtualKeyboard && !showVirtualKeyboardOnlyOnClick && !hardware) ShowInputPage();
    caretVisible = true;
    // The timer drives the blink in OnTimer.
    if (!alwaysShowCursor) StartTimer();
  }
  multiplexedChar = 0;
  Invalidate();
  Invalidate();
}

void TPDAUIEngineElementTextBox::OnLostFocus(TPDAUIEngineElement* other) {
  if (!enabled) {
    Invalidate();
    return;
  }
  if (!alwaysShowCursor) StopTimer();
  auto* next = dynamic_cast<TPDAUIEngineElementTextBox*>(other);
  // When the focus passes to another enabled text box the input page stays up for it.
  if ((next == nullptr || !next->enabled) && engine != nullptr) engine->HideTextInputPage(this);
  if (showAsteriscs) revealedIndex = -1;
  Invalidate();
  if (modified) {
    // Cleared before the command is raised, so a handler that leads back here does not raise it
    // twice.
    modified = false;
    RaiseIfSet(onCommand, false);
  }
}

void TPDAUIEngineElementTextBox::OnTimer() {
  if (!enabled) {
    StopTimer();
    return;
  }
  // The tick ends the multi-tap: the next key adds a character instead of replacing the last one.
  multiplexedChar = 0;
  caretVisible = pressed ? true : !caretVisible;
  if (!caretVisible) revealedIndex = -1;
  // Edits deferred by ValueChanged since the last tick are reported here with one command.
  if (valueChangedPending) {
    valueChangedPending = false;
    modified = false;
    RaiseCommand(onCommandValueChanged, 0, 0, false);
  }
  Invalidate();
}
