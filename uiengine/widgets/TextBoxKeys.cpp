// How the text box answers keys: typed characters (through the multiplexed keyboard's
// input method where there is one), caret and word moves with and without selection,
// Backspace and Delete, the clipboard shortcuts and the numeric Up/Down.
#include "uiengine/Engine.h"
#include "uiengine/widgets/TextBox.h"

namespace {

// Windows virtual-key codes. Enter and Escape have the same values as their control characters, so
// OnKeyChar compares characters with them too.
constexpr int kKeyBack = 8;
constexpr int kKeyEnter = 13;
constexpr int kKeyEscape = 27;
constexpr int kKeyEnd = 35;
constexpr int kKeyHome = 36;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;
constexpr int kKeyDelete = 46;

bool IsKey(int key, int upper, int lower) {
  return key == upper || key == lower;
}

}  // namespace

bool TPDAUIEngineElementTextBox::Ctrl() const {
  return engine != nullptr && engine->keysManager.ctrl;
}

bool TPDAUIEngineElementTextBox::Shift() const {
  return engine != nullptr && engine->keysManager.shift;
}

// Needs a non-null engine, which OnKeyChar checks first. A zero answer from the input method ends
// any multi-tap in progress.
bool TPDAUIEngineElementTextBox::ProcessMultiplexed(int& character, int) {
  bool newCharacter = false;
  if (engine->InputMethodProcessChar(character, onlyAcceptKeyCharNumbers ? 1 : 0, &newCharacter) == 0) {
    multiplexedChar = 0;
    return false;
  }
  // A new character settles the previous one, so its deferred command goes out now, while the
  // value does not yet hold the new character.
  if (newCharacter && valueChangedPending) {
    valueChangedPending = false;
    RaiseIfSet(onCommandValueChanged, false);
    modified = false;
  }
  // A further tap on the same key replaces the provisional character.
  if (multiplexedChar != 0 && !newCharacter) {
    bool handled = false, suppress = false;
    // Backspace takes out the provisional character before PutCharacter adds its successor: with
    // 'a' pending and 'b' next, "xa" becomes "x" and then "xb". The local flags keep the caller's
    // untouched.
    OnKeyDown(kKeyBack, &handled, &suppress);
  }
  valueChangedPending = true;
  multiplexedChar = character;
  return true;
}

void TPDAUIEngineElementTextBox::OnKeyChar(int character, bool* handled, bool* suppress, int extra) {
  if (!enabled) {
    TPDAUIEngineElement::OnKeyChar(character, handled, suppress, extra);
    return;
  }
  bool hardware = engine != nullptr && engine->HasHardwareKeyboard();
  if (character == kKeyEnter) {
    // Enter settles the edit, so OnLostFocus does not raise onCommand again for it.
    modified = false;
    if (hardware || !showVirtualKeyboard)
      RaiseIfSet(onCommand, false);
    else if (showVirtualKeyboardOnlyOnClick)
      ShowInputPage();
  } else if (character != kKeyEscape) {
    // Stopped during the edit and started again below, so a tick does not end the multi-tap while
    // this key is being handled.
    StopTimer();
    if (engine != nullptr && engine->HasHardwareKeyboardMultiplexed()) ProcessMultiplexed(character, extra);
    // value is public and may have changed since the last key; Accepts and PutCharacter both rely
    // on the caret.
    NormalizePositions();
    if (Accepts(character)) {
      DString typed;
      // The codepage must be set before the conversion, so that typed has the encoding of value
      // and its length is the caret's step: 2 bytes for an é in UTF-8.
      typed.SetCodepage(value.GetCodepage());
      char16_t unit = static_cast<char16_t>(character);
      typed.Lee_Unicode(&unit, 1);
      PutCharacter(typed);
    }
    if (onlyAllowAppend) AppendOnlyFixUp();
    RaiseIfSet(onCommandCursorChanged, true);
    StartTimer();
    caretVisible = true;
    Invalidate();
  }
  if (handled != nullptr) *handled = true;
}

// Must run before the caret moves, because it takes the current position as the anchor. With Shift
// held, two steps right from 3 leave the anchor at 3 and the caret at 5.
void TPDAUIEngineElementTextBox::ShiftAnchor() {
  if (!Shift())
    selectionAnchor = -1;
  else if (selectionAnchor == -1)
    selectionAnchor = caret;
}

void TPDAUIEngineElementTextBox::StepLeft() {
  // At 0 this gives -1; CursorKey snaps the caret before it is used.
  caret = caret > 0 ? PreviousCharacter(caret) : caret - 1;
}

void TPDAUIEngineElementTextBox::StepRight() {
  caret = NextCharacter(caret);
}

// To the start of the word: over a blank just before the caret, then back to the next blank.
void TPDAUIEngineElementTextBox::WordLeft() {
  // In "ab cd", caret 5 walks back to the blank at 2 and ends at 3; from 3 it first steps over
  // that blank and ends at 0. From 0 the loop reaches -1, which is corrected below.
  if (IsBlankAt(caret - 1)) caret -= 1;
  do {
    caret -= 1;
  } while (caret > 0 && !IsBlankAt(caret));
  if (caret < 0)
    caret = 0;
  else if (caret > 0 && caret < value.Length() && IsBlankAt(caret))
    caret += 1;
}

void TPDAUIEngineElementTextBox::WordRight() {
  int length = value.Length();
  // In "ab cd", caret 0 stops at the blank at 2 and ends at 3, the start of the next word. From
  // the end of the text it runs past the length, and CursorKey snaps it afterwards.
  if (IsBlankAt(caret)) caret += 1;
  do {
    caret += 1;
  } while (caret < length && !IsBlankAt(caret));
  if (caret < length && IsBlankAt(caret)) caret += 1;
}

// Answers false when the key went on to the element base (the page moves the focus).
bool TPDAUIEngineElementTextBox::CursorKey(int key, bool* handled, bool* suppress) {
  if (key == kKeyLeft || key == kKeyRight) {
    bool left = key == kKeyLeft;
    if (Ctrl()) {
      ShiftAnchor();
      left ? WordLeft() : WordRight();
    } else if (Shift()) {
      ShiftAnchor();
      left ? StepLeft() : StepRight();
    } else {
      // The right edge counts just in a filled field: with width 6 and 6 bytes, caret 5 lets the
      // arrow leave, while with 4 bytes caret 3 still moves on.
      bool atEdge =
          left ? selectionAnchor == -1 && caret == 0 : caret == value.Length() - 1 && caret == maxLength - 1;
      if (overwrite && atEdge) {
        RaiseIfSet(onCommandCursorChanged, true);
        TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
        return false;
      }
      selectionAnchor = -1;
      left ? StepLeft() : StepRight();
    }
  } else {
    ShiftAnchor();
    caret = key == kKeyHome ? 0 : value.Length();
  }
  // Must come before UpdateScroll and the cursor command, since the steps above can leave the
  // caret at -1 or beyond the end.
  caret = SnapToCharacter(caret);
  caretVisible = true;
  // In append-only mode this undoes the move and drops the selection, yet the key still counts as
  // handled.
  if (onlyAllowAppend) AppendOnlyFixUp();
  UpdateScroll();
  RaiseIfSet(onCommandCursorChanged, true);
  Invalidate();
  return true;
}

void TPDAUIEngineElementTextBox::EditKey(int key) {
  if (onlyAllowAppend) AppendOnlyFixUp();
  // Read before DeleteSelection clears the anchor. An anchor equal to the caret is an empty
  // selection, so the key still removes one character.
  bool hadSelection = selectionAnchor != -1 && selectionAnchor != caret;
  if (!onlyAllowAppend) DeleteSelection();
  if (key == kKeyBack) {
    if (!hadSelection && caret > 0) {
      int start = PreviousCharacter(caret);
      value.Elimina(start, caret - start);
      caret = start;
      UpdateScroll();
    }
    caretVisible = true;
    modified = true;
    // Deferred because ProcessMultiplexed uses Backspace to swap the provisional character;
    // otherwise the value in between would be reported.
    AnnounceEdit(true);
  } else {
    if (hadSelection) {
      modified = true;
      caretVisible = true;
    } else if (caret < value.Length()) {
      RemoveCharacterAt(caret);
      UpdateScroll();
      modified = true;
      caretVisible = true;
    }
    AnnounceEdit(false);
  }
}

void TPDAUIEngineElementTextBox::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (!enabled) {
    TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  if (onlyAllowAppend) selectionAnchor = -1;
  NormalizePositions();
  bool ctrl = Ctrl();
  bool setsSuppress = false;
  if (key == kKeyLeft || key == kKeyRight || key == kKeyHome || key == kKeyEnd) {
    // On false the element base has already had the key and both flags, so they are left as it set
    // them.
    if (!CursorKey(key, handled, suppress)) return;
  } else if (key == kKeyBack || key == kKeyDelete) {
    EditKey(key);
  } else if (ctrl && IsKey(key, 88, 120)) {
    Cut();
  } else if (key == kKeyEnter) {
  } else if ((key == kKeyUp || key == kKeyDown) && useUpDownKeysToUpdateNumericValue) {
    // "12" becomes "13" on Up; an overwrite field of width 4 shows "0013".
    NumericStep(key == kKeyUp ? 1 : -1);
  } else if (ctrl && IsKey(key, 67, 99)) {
    Copy();
    setsSuppress = true;
  } else if (ctrl && IsKey(key, 86, 118)) {
    Paste();
    setsSuppress = true;
  } else {
    TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  if (handled != nullptr) *handled = true;
  if (setsSuppress && suppress != nullptr) *suppress = true;
}

void TPDAUIEngineElementTextBox::OnKeyUp(int key, bool* handled, int heldMs) {
  // While the input page stands in for a keyboard, the release of Enter is consumed here and does
  // not reach the base.
  if (enabled && key == kKeyEnter && showVirtualKeyboard &&
      !(engine != nullptr && engine->HasHardwareKeyboard())) {
    modified = false;
    if (showVirtualKeyboardOnlyOnClick) ShowInputPage();
    if (handled != nullptr) *handled = true;
    return;
  }
  TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
}
