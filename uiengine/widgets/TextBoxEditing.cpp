// How the text box changes its value: inserting, overwriting and deleting at the caret,
// the selection and the clipboard, the numeric step, and the commands every edit raises.
#include <algorithm>
#include <string>

#include "uiengine/Engine.h"
#include "uiengine/widgets/TextBox.h"

void TPDAUIEngineElementTextBox::RaiseIfSet(const DString& name, bool withSound) {
  if (name.Length() > 0) RaiseCommand(name, 0, 0, withSound);
}

void TPDAUIEngineElementTextBox::AppendOnlyFixUp() {
  selectionAnchor = -1;
  caret = value.Length();
}

void TPDAUIEngineElementTextBox::DeleteSelection() {
  if (selectionAnchor == -1) return;
  int lo = std::min(selectionAnchor, caret);
  int hi = std::max(selectionAnchor, caret);
  value.Elimina(lo, hi - lo);
  caret = lo;
  selectionAnchor = -1;
}

void TPDAUIEngineElementTextBox::RemoveCharacterAt(int position) {
  value.Elimina(position, NextCharacter(position) - position);
}

// A multiplexed keyboard leaves the value provisional until the next tick.
void TPDAUIEngineElementTextBox::ValueChanged(bool deferWithMultiplexedKeyboard) {
  if (deferWithMultiplexedKeyboard && engine != nullptr && engine->HasHardwareKeyboardMultiplexed())
    valueChangedPending = true;
  else
    RaiseIfSet(onCommandValueChanged, false);
}

// The end of every edit: the value's command, the caret's command and a repaint.
void TPDAUIEngineElementTextBox::AnnounceEdit(bool deferWithMultiplexedKeyboard) {
  ValueChanged(deferWithMultiplexedKeyboard);
  RaiseIfSet(onCommandCursorChanged, true);
  Invalidate();
}

void TPDAUIEngineElementTextBox::InsertText(const DString& text) {
  NormalizePositions();
  if (onlyAllowAppend)
    AppendOnlyFixUp();
  else
    DeleteSelection();
  value.Inserta(text.c_str(), caret);
  caret += text.Length();
  UpdateScroll();
  modified = true;
  AnnounceEdit(false);
}

// Fills the value up to maxLength, at the front or at the end.
void TPDAUIEngineElementTextBox::PadTo(char filler, bool atFront) {
  int missing = maxLength - value.Length();
  if (missing <= 0) return;
  std::string padding(static_cast<size_t>(missing), filler);
  if (atFront)
    value.Inserta(padding.c_str(), 0);
  else
    value << padding.c_str();
}

bool TPDAUIEngineElementTextBox::Accepts(int character) const {
  bool accepted;
  if (onlyAcceptKeyCharNumbers) {
    bool separator = (character == ',' || character == '.') && value.strchr(',') < 0 && value.strchr('.') < 0;
    accepted = (character >= '0' && character <= '9') || separator || (character == '-' && caret == 0);
  } else {
    accepted = character >= 30;
  }
  if (accepted && !overwrite && maxLength != 0 && value.Length() >= maxLength) accepted = false;
  return accepted;
}

// Overwriting replaces the whole character under the caret; without a field width there
// is nothing to overwrite and the character is inserted.
void TPDAUIEngineElementTextBox::PutCharacter(const DString& typed) {
  modified = true;
  int length = value.Length();
  if (selectionAnchor != -1) {
    DeleteSelection();
    value.Inserta(typed.c_str(), caret);
  } else if (caret >= length) {
    value << typed;
  } else if (overwrite && maxLength > 0) {
    PadTo(' ', false);
    RemoveCharacterAt(caret);
    value.Inserta(typed.c_str(), caret);
  } else {
    value.Inserta(typed.c_str(), caret);
  }
  caret += typed.Length();
  revealedIndex = caret - 1;
  ValueChanged(true);
  UpdateScroll();
}

// The device's Cut only deleted the selection; ours puts it on the clipboard first, as a
// cut that loses the text is no cut.
void TPDAUIEngineElementTextBox::Cut() {
  if (onlyAllowAppend) {
    AppendOnlyFixUp();
  } else if (selectionAnchor != -1) {
    DString cut = GetSelectedText();
    if (cut.Length() > 0 && engine != nullptr) engine->CopyToClipboard(cut);
    DeleteSelection();
    caretVisible = true;
    modified = true;
  }
  AnnounceEdit(false);
}

void TPDAUIEngineElementTextBox::Copy() {
  if (onlyAllowAppend) {
    AppendOnlyFixUp();
    return;
  }
  DString copied = GetSelectedText();
  if (copied.Length() > 0 && engine != nullptr) engine->CopyToClipboard(copied);
}

void TPDAUIEngineElementTextBox::Paste() {
  if (onlyAllowAppend) AppendOnlyFixUp();
  DString text = engine != nullptr ? engine->GetClipboardText() : DString();
  DeleteSelection();
  value.Inserta(text.c_str(), caret);
  caret += text.Length();
  UpdateScroll();
  modified = true;
  AnnounceEdit(false);
}

// The number the value begins with (0 without one), one up or down; an overwrite field
// keeps its width with leading zeros.
void TPDAUIEngineElementTextBox::NumericStep(int delta) {
  int32_t number = static_cast<int32_t>(static_cast<uint32_t>(value.atoi()) + static_cast<uint32_t>(delta));
  value = "";
  value << static_cast<int>(number);
  if (overwrite) PadTo('0', true);
  AnnounceEdit(false);
}
