/*
 * Splits a coordinate text into up to four text boxes and a hemisphere combo, and joins them again
 * as the user edits. Load recognises the format once, and every later rebuild uses that same
 * format. The on-screen keyboard's keys arrive as named commands in OnEvent, which passes them to
 * handlers that work on the focused box. RefreshButtons is where resultText and errorText are
 * written, so a change to a box or the combo must be followed by it. OnOk looks only at errorText
 * to decide whether the page may close.
 */
#include "screens/search/PageCoordinatesInputBox.h"

#include <cstdlib>

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/ComboBox.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {

using coordinate_text::FieldLayout;
using coordinate_text::kFields;

constexpr int kKeyLeft = 37;
constexpr int kKeyBackspace = 8;
const char kAllowedCharacters[] = "1234567890-+";

std::string Text(const DString& text) {
  return text.c_str();
}

}  // namespace

TPageCoordinatesInputBox::TPageCoordinatesInputBox(TLumtraApp* owner, const DString& name,
                                                   const DString& text)
    : TLumtraScreen(owner, "TPageCoordinatesInputBox"), fieldName(name), coordinateText(text) {}

TPageCoordinatesInputBox::~TPageCoordinatesInputBox() = default;

void TPageCoordinatesInputBox::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                    TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  std::string text = Text(coordinateText);
  format = coordinate_text::Recognise(text);
  FillCombo();
  coordinate_text::Layout layout =
      coordinate_text::LayoutFor(format, coordinate_text::Split(text), Text(DegreeMark()));
  ApplyLayout(layout);
  if (layout.applies) lblTitle->label = fieldName;
  // Padding has to follow ApplyLayout, because it cuts and fills each value to the maxLength the
  // layout may just have set.
  PadFields();
  kbbKeyboardBox->SetAllowedChars(kAllowedCharacters);
  kbbKeyboardBox->visible = !engine->HasHardwareKeyboard();
}

void TPageCoordinatesInputBox::FindElements() {
  lblTitle = FindElementById("lblTitle", true);
  for (int i = 0; i < kFields; ++i) {
    DString field("txtValue"), unit("lblUnit");
    // The skin's ids count from 1 and the arrays from 0, so txtValue[0] is the element "txtValue1"
    // and lblUnit[3] is "lblUnit4".
    field << (i + 1);
    unit << (i + 1);
    txtValue[i] = static_cast<TPDAUIEngineElementTextBox*>(FindElementById(field.c_str(), true));
    lblUnit[i] = FindElementById(unit.c_str(), true);
  }
  cbbDirection = static_cast<TPDAUIEngineElementComboBox*>(FindElementById("cbbDirection", true));
  kbbKeyboardBox = static_cast<TPDAUIEngineElementKeyboardBox*>(FindElementById("kbbKeyboardBox", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
}

DString TPageCoordinatesInputBox::DegreeMark() {
  return engine->TranslateText("{E97}");
}

void TPageCoordinatesInputBox::FillCombo() {
  Vector<TPDAUIEngineElementListBox::ListBoxItem>& rows = cbbDirection->listBox->items;
  rows.Vacia(false);
  for (const char* row : coordinate_text::HemisphereRows(Text(coordinateText))) {
    TPDAUIEngineElementListBox::ListBoxItem item(DString(row), nullptr, 0);
    rows.Inserta(&item);
  }
}

// A negative maxLength or minWidth in the layout means the box keeps the value it already has.
void TPageCoordinatesInputBox::ApplyLayout(const coordinate_text::Layout& layout) {
  for (int i = 0; i < kFields; ++i) {
    const FieldLayout& f = layout.fields[i];
    TPDAUIEngineElementTextBox* field = txtValue[i];
    if (f.setText) field->value = f.text.c_str();
    if (f.maxLength >= 0) field->maxLength = f.maxLength;
    if (f.minWidth >= 0) field->minimumWidth = f.minWidth;
    // Appending keeps the label's present text, so applying a layout twice would show the unit
    // twice. Load applies it once.
    if (f.unit == FieldLayout::kAppendUnit) lblUnit[i]->label << f.unitText.c_str();
    if (f.unit == FieldLayout::kSetUnit) lblUnit[i]->label = f.unitText.c_str();
    // Comes after the text and the unit so that an empty field wins over both.
    if (f.empty) field->value = lblUnit[i]->label = "";
    if (f.hide) field->visible = lblUnit[i]->visible = false;
  }
  if (layout.hideCombo) cbbDirection->visible = false;
  // Row -1 stands for no hemisphere in the text or none that matches, and leaves the combo's
  // selection alone.
  int row = layout.hasHemisphere ? coordinate_text::HemisphereRow(layout.hemisphere) : -1;
  if (row >= 0) cbbDirection->SetSelectedIndex(row);
}

void TPageCoordinatesInputBox::PadFields() {
  for (int i = 0; i < kFields; ++i) {
    TPDAUIEngineElementTextBox* field = txtValue[i];
    field->value = coordinate_text::CutAndPad(Text(field->value), field->maxLength, i == 0).c_str();
  }
}

bool TPageCoordinatesInputBox::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    kbbKeyboardBox->backKey->enabled = false;
    SetFocus(txtValue[0], true);
    RefreshButtons();
  } else if (name.Strcmp("refreshButtons") == 0) {
    RefreshButtons();
  } else if (name.strncmp("key", 3) == 0) {
    // The number after "key" is the character code: "key49" gives 49, which types "1".
    OnKey(std::atoi(name.c_str() + 3));
  } else if (name.Strcmp("back") == 0) {
    OnBack();
  } else if (name.Strcmp("left") == 0) {
    OnLeft();
  } else if (name.Strcmp("right") == 0) {
    OnRight();
  } else if (name.Strcmp("directionChanged") == 0) {
    cbbDirection->SetSelectedIndex(cbbDirection->GetSelectedIndex());
    RefreshButtons();
  } else if (name.Strcmp("ok") == 0) {
    OnOk();
  } else if (name.Strcmp("cancel") == 0) {
    // Close must run once, so a second tap on Cancel before the page goes is ignored.
    if (!closed) Close(0);
  } else if (name.Strcmp("orvaEngine_datosModificados") == 0) {
    kbbKeyboardBox->RefreshKeys();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageCoordinatesInputBox::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (key != kKeyLeft) {
    TLumtraScreen::OnKeyDown(key, handled, suppress);
    return;
  }
  // The result is -1 when none of the boxes has the focus, and the test below treats that like the
  // first box.
  int field = FocusedField();
  // Left in the first field goes nowhere, not even to the focus navigation.
  if (field <= 0) return;
  // The caret lands on the last character place, not behind it: with a maxLength of 3 it goes to
  // 2.
  MoveTo(field - 1, MaxLength(field - 1) - 1);
  if (handled != nullptr) *handled = true;
}

int TPageCoordinatesInputBox::FocusedField() const {
  for (int i = 0; i < kFields; ++i)
    if (focus == txtValue[i]) return i;
  return -1;
}

// Checks the range before it reads the array, so a neighbour's index such as field + 1 may be
// passed without a test. MaxLength has no such check and needs an index from 0 to 3.
bool TPageCoordinatesInputBox::Visible(int field) const {
  return field >= 0 && field < kFields && txtValue[field]->visible;
}

int TPageCoordinatesInputBox::MaxLength(int field) const {
  return txtValue[field]->maxLength;
}

void TPageCoordinatesInputBox::MoveTo(int field, int caret) {
  TPDAUIEngineElementTextBox* box = txtValue[field];
  // A box with maxLength 0 makes callers pass 0 - 1 = -1, which becomes 0 here.
  box->caret = caret < 0 ? 0 : caret;
  box->selectionAnchor = -1;
  SetFocus(box, true);
}

void TPageCoordinatesInputBox::OnKey(int character) {
  int field = FocusedField();
  if (field < 0) return;
  TPDAUIEngineElementTextBox* box = txtValue[field];
  // Must be read before OnKeyChar, which may move the caret. With maxLength 2 and the caret at 1,
  // the key fills the last place and the focus moves on to the start of the next visible box.
  bool atLast = box->caret == MaxLength(field) - 1;
  bool handled = false, suppress = false;
  box->OnKeyChar(character, &handled, &suppress, 0);
  if (field < kFields - 1 && atLast && Visible(field + 1)) MoveTo(field + 1, 0);
  RefreshButtons();
}

void TPageCoordinatesInputBox::OnBack() {
  int field = FocusedField();
  if (field < 0) return;
  // In an empty box, back only moves the focus to the box before and deletes nothing there.
  // Otherwise the box gets a key down and key up pair, as from a real backspace key.
  if (field > 0 && txtValue[field]->value.Length() == 0 && Visible(field - 1)) {
    SetFocus(txtValue[field - 1], true);
    return;
  }
  bool handled = false, suppress = false;
  txtValue[field]->OnKeyDown(kKeyBackspace, &handled, &suppress);
  txtValue[field]->OnKeyUp(kKeyBackspace, &handled, 0);
  RefreshButtons();
}

// Moves one character to the left, and from the start of a box to the last place of the visible
// box before it. At the start of the first box the caret stays.
void TPageCoordinatesInputBox::OnLeft() {
  int field = FocusedField();
  if (field >= 0) {
    TPDAUIEngineElementTextBox* box = txtValue[field];
    if (box->caret > 0)
      box->caret--;
    else if (field > 0 && Visible(field - 1))
      MoveTo(field - 1, MaxLength(field - 1) - 1);
    box->Invalidate();
  }
  RefreshButtons();
}

void TPageCoordinatesInputBox::OnRight() {
  int field = FocusedField();
  if (field >= 0) {
    TPDAUIEngineElementTextBox* box = txtValue[field];
    // The caret stops on the last character place. From there it crosses to the next visible box,
    // or stays put if there is none.
    int last = MaxLength(field) - 1;
    if (field < kFields - 1 && box->caret == last && Visible(field + 1))
      MoveTo(field + 1, 0);
    else if (box->caret < last)
      box->caret++;
    box->Invalidate();
  }
  RefreshButtons();
}

void TPageCoordinatesInputBox::RefreshButtons() {
  std::array<std::string, kFields> fields;
  // All four boxes are read, hidden ones too, so Rebuild has to pick the ones its format uses.
  for (int i = 0; i < kFields; ++i) fields[i] = Text(txtValue[i]->value);
  coordinate_text::Rebuilt rebuilt =
      coordinate_text::Rebuild(format, fields, Text(cbbDirection->value), Text(DegreeMark()));
  resultText = rebuilt.text.c_str();
  errorText = rebuilt.error.c_str();
  // The title starts again from fieldName each time, otherwise the error texts would pile up
  // behind one another.
  lblTitle->label = fieldName;
  if (errorText.Length() > 0) lblTitle->label << "(" << errorText << ")";
  btnOk->enabled = errorText.Length() == 0;
  RefreshArrowKeys();
  Invalidate();
}

void TPageCoordinatesInputBox::RefreshArrowKeys() {
  int field = FocusedField();
  int lastVisible = Visible(3) ? 3 : Visible(2) ? 2 : Visible(1) ? 1 : 0;
  bool atStart = field == 0 && Visible(0) && txtValue[0]->caret == 0;
  // lastVisible is at least 0, so the comparison also keeps a field of -1 from indexing txtValue.
  // With no box focused, both arrow keys stay enabled.
  bool atEnd = field == lastVisible && txtValue[field]->caret == MaxLength(field) - 1;
  kbbKeyboardBox->leftKey->enabled = !atStart;
  kbbKeyboardBox->rightKey->enabled = !atEnd;
}

void TPageCoordinatesInputBox::OnOk() {
  if (closed) return;
  // Result 1 tells the opener that resultText can be used. With an error the page stays open and
  // shows the message without waiting for it.
  if (errorText.Length() == 0) {
    Close(1);
    return;
  }
  application->ShowMessageBox(errorText.c_str(), "", MessageBoxDoNotWait, 0, nullptr, nullptr, nullptr,
                              nullptr, nullptr, nullptr);
}
