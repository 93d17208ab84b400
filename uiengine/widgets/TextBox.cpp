/*
 * Edits a single line of text held in value, with the caret, the selection anchor and the scroll
 * position kept as byte offsets into it. Keys and stylus events first bring these offsets onto
 * character starts or compute them from pixels, then change the text, then let UpdateScroll keep
 * the caret in view, and finally raise the value and cursor commands. The timer blinks the caret
 * and delivers value commands that a multiplexed keyboard held back. Painting works on the same
 * offsets, with a masked copy put in place of the value when asterisks are shown.
 */
#include "uiengine/widgets/TextBox.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Page.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

constexpr int kUtf8CodePage = 65001;
// Every typed character restarts the blink at this period, whatever the skin says.
constexpr int kBlinkMs = 750;
constexpr int kMeasureWidth = 10000;
// No field holds more: an overwrite field is padded to its length.
constexpr int kMaxLength = 1 << 16;

// These match the Windows virtual-key codes. Enter and Escape have the same numbers as characters,
// so OnKeyChar compares against them too.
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

// Letter shortcuts may arrive as either case: 88 and 120 are X and x.
bool IsKey(int key, int upper, int lower) {
  return key == upper || key == lower;
}

}  // namespace

namespace widgets {

int OneLinePreferredHeight(TPDAUIEngineElement& element) {
  // The height comes from a fixed letter, so an empty field is as high as a filled one.
  int h = MeasureText(element, "A", 1024, 0).cy + element.padding.top +
          2 * element.border[StateNormal].width + element.padding.bottom;
  // The maximum is applied last and wins when it is smaller than the minimum.
  return std::min(std::max(h, element.minimumHeight), element.maximumHeight);
}

int OneLinePreferredWidth(TPDAUIEngineElement& element, const DString& text) {
  int w = MeasureText(element, text, -1, 0).cx + element.padding.left +
          2 * element.border[StateNormal].width + element.padding.right;
  return std::min(std::max(w, element.minimumWidth), element.maximumWidth);
}

}  // namespace widgets

TPDAUIEngineElementTextBox::TPDAUIEngineElementTextBox()
    : caretVisible(false),
      caret(0),
      selectionAnchor(-1),
      scrollOffset(0),
      maxLength(0),
      modified(false),
      onlyAllowAppend(false),
      onlyAcceptKeyCharNumbers(false),
      overwrite(false),
      overwriteSimple(false),
      useUpDownKeysToUpdateNumericValue(false),
      showVirtualKeyboard(true),
      showVirtualKeyboardOnlyOnClick(true),
      alwaysShowCursor(false),
      multiplexedChar(0),
      valueChangedPending(false),
      showAsteriscs(false),
      revealedIndex(-1) {
  tag = "textbox";
  pack = AlignCenter;
  align = AlignStart;
  isFocusable = true;
  background[StateNormal].color = TColoresIG::F_White;
  // Cut to a whole number: a layout scale of 1.5 gives a border and paddings of 1.
  int scale = static_cast<int>(CurrentLayoutScale());
  border[StateNormal].style = BorderRound;
  border[StateNormal].width = scale;
  border[StateNormal].color = TColorIG(0x646464);
  padding.top = padding.bottom = padding.left = padding.right = scale;
  timerInterval = 500;
}

TPDAUIEngineElementTextBox::~TPDAUIEngineElementTextBox() = default;

// ---- loading and copies ----

void TPDAUIEngineElementTextBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                      TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                      TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  // SaveCompiled writes these fields in exactly this order. A new field has to be added at the
  // same place in both, or everything after it is misread.
  if (stream != nullptr) {
    *stream >> value >> onCommandValueChanged >> showVirtualKeyboard >> showVirtualKeyboardOnlyOnClick >>
        onlyAllowAppend >> onlyAcceptKeyCharNumbers >> maxLength >> overwrite >> overwriteSimple >>
        onCommandCursorChanged >> alwaysShowCursor >> useUpDownKeysToUpdateNumericValue >> showAsteriscs;
  } else if (node != nullptr) {
    value = node->GetAttribute("value", value.c_str());
    showVirtualKeyboard = node->GetAttributeBool("showVirtualKeyboard", true);
    showVirtualKeyboardOnlyOnClick = node->GetAttributeBool("showVirtualKeyboardOnlyOnClick", true);
    onlyAllowAppend = node->GetAttributeBool("onlyAllowAppend", false);
    onlyAcceptKeyCharNumbers = node->GetAttributeBool("onlyAcceptKeyCharNumbers", false);
    overwrite = node->GetAttributeBool("overwrite", false);
    overwriteSimple = node->GetAttributeBool("overwriteSimple", false);
    onCommandValueChanged = node->GetAttribute("onCommandValueChanged", onCommandValueChanged.c_str());
    maxLength = node->GetAttributeInt("maxLength", 0, 1.0f);
    onCommandCursorChanged = node->GetAttribute("onCommandCursorChanged", onCommandCursorChanged.c_str());
    alwaysShowCursor = node->GetAttributeBool("alwaysShowCursor", false);
    useUpDownKeysToUpdateNumericValue = node->GetAttributeBool("useUpDownKeysToUpdateNumericValue", false);
    showAsteriscs = node->GetAttributeBool("showAsteriscs", false);
  }
  // Set after the base has loaded, so it replaces any period set there as well as the
  // constructor's 500.
  timerInterval = kBlinkMs;
  // Only the upper end is limited; 0 stays 0 and means no length limit when typing.
  maxLength = std::min(maxLength, kMaxLength);
  if (overwrite)
    caret = 0;
  else if (onlyAllowAppend)
    selectionAnchor = -1;
  // Such a field blinks from loading on, and the focus handlers then leave its timer alone.
  if (alwaysShowCursor) StartTimer();
}

void TPDAUIEngineElementTextBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << value.c_str() << onCommandValueChanged.c_str() << showVirtualKeyboard
         << showVirtualKeyboardOnlyOnClick << onlyAllowAppend << onlyAcceptKeyCharNumbers << maxLength
         << overwrite << overwriteSimple << onCommandCursorChanged.c_str() << alwaysShowCursor
         << useUpDownKeysToUpdateNumericValue << showAsteriscs;
}

void TPDAUIEngineElementTextBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementTextBox*>(other);
  if (source == nullptr) return;
  onCommandValueChanged = source->onCommandValueChanged;
  showVirtualKeyboard = source->showVirtualKeyboard;
  showVirtualKeyboardOnlyOnClick = source->showVirtualKeyboardOnlyOnClick;
  onlyAllowAppend = source->onlyAllowAppend;
  onlyAcceptKeyCharNumbers = source->onlyAcceptKeyCharNumbers;
  maxLength = source->maxLength;
  overwrite = source->overwrite;
  overwriteSimple = source->overwriteSimple;
  showAsteriscs = source->showAsteriscs;
}

int TPDAUIEngineElementTextBox::GetPreferredHeight(int) {
  return widgets::OneLinePreferredHeight(*this);
}

int TPDAUIEngineElementTextBox::GetPreferredWidth(int) {
  return widgets::OneLinePreferredWidth(*this, value);
}

// ---- positions ----

bool TPDAUIEngineElementTextBox::IsUtf8() const {
  return value.GetCodepage() == kUtf8CodePage;
}

bool TPDAUIEngineElementTextBox::IsContinuation(int position) const {
  // UTF-8 continuation bytes have the form 10xxxxxx: in the pair C3 A9 the second gives A9 & C0 =
  // 80. In any other code page each byte is a character. The position must lie inside the text.
  return IsUtf8() && (static_cast<unsigned char>(value[position]) & 0xC0) == 0x80;
}

// Inside the text, and never inside a UTF-8 sequence.
int TPDAUIEngineElementTextBox::SnapToCharacter(int position) const {
  int length = value.Length();
  // Clamped first, so that the walk back reads only bytes of the text. With the bytes 61 C3 A9,
  // position 2 becomes 1, while 3, the end, stays.
  position = std::min(std::max(position, 0), length);
  while (position > 0 && position < length && IsContinuation(position)) position--;
  return position;
}

int TPDAUIEngineElementTextBox::NextCharacter(int position) const {
  int length = value.Length();
  // Moves at least one byte, so from the end it answers length + 1. Callers that can start there
  // must clamp the result.
  position++;
  while (position < length && IsContinuation(position)) position++;
  return position;
}

int TPDAUIEngineElementTextBox::PreviousCharacter(int position) const {
  // From 0 this gives -1, so callers check for a position above 0 first.
  position--;
  while (position > 0 && IsContinuation(position)) position--;
  return position;
}

// Screens write the positions and the value directly: every edit starts from positions
// that lie inside the text and on character starts; a negative anchor is no selection.
void TPDAUIEngineElementTextBox::NormalizePositions() {
  caret = SnapToCharacter(caret);
  selectionAnchor = selectionAnchor < 0 ? -1 : SnapToCharacter(selectionAnchor);
  scrollOffset = SnapToCharacter(scrollOffset);
}

bool TPDAUIEngineElementTextBox::IsBlankAt(int position) const {
  // The range check lets the word steps ask about -1 or the end of the text.
  return position >= 0 && position < value.Length() && value[position] == ' ';
}

// ---- metrics ----

int TPDAUIEngineElementTextBox::TextWidth(const DString& text) {
  if (text.Length() == 0) return 0;
  return widgets::MeasureText(*this, text, kMeasureWidth, 0).cx;
}

int TPDAUIEngineElementTextBox::PrefixWidth(int bytes) {
  if (bytes <= 0) return 0;
  return TextWidth(value.SubString(0, bytes));
}

int TPDAUIEngineElementTextBox::AvailableWidth() const {
  // Two further pixels are kept free. A width of 100 with a border of 1 and paddings of 1 leaves
  // 94.
  int avail = width - 2 * border[StateNormal].width - padding.right - padding.left - 2;
  return std::max(avail, 0);
}

TRectIG TPDAUIEngineElementTextBox::TextRect(int x, int y) const {
  return widgets::InnerRect(*this, widgets::OuterRect(*this, x, y));
}

// The character starts in [from, to).
std::vector<int> TPDAUIEngineElementTextBox::CharacterStarts(int from, int to) const {
  std::vector<int> starts;
  // The first position must itself be a character start, as the walk only goes forward from it.
  for (int i = from; i < to; i = NextCharacter(i)) starts.push_back(i);
  return starts;
}

// The first shown byte: the text up to the caret fits; at the end of the text as much as
// fits before the caret is shown. Widths shrink as the start moves right, so the starts are
// found by halving rather than by measuring every one of a long text.
int TPDAUIEngineElementTextBox::ScrollForCaret(int offset) {
  // A caret at or before the offset has no text in front of it to fit.
  if (caret - offset <= 0) return offset;
  int avail = AvailableWidth();
  // SubString takes an end position, not a length.
  auto shownWidth = [&](int start) { return TextWidth(value.SubString(start, caret)); };
  // The first start that fits (the caret itself always does).
  std::vector<int> ahead = CharacterStarts(offset, caret);
  ahead.push_back(caret);
  size_t lo = 0, hi = ahead.size() - 1;
  // With 50 pixels free, characters 10 wide, offset 0 and the caret at 8, the search ends at start
  // 3, the first with no more than 50 pixels up to the caret.
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (shownWidth(ahead[mid]) > avail)
      lo = mid + 1;
    else
      hi = mid;
  }
  offset = ahead[lo];
  // This brings hidden text back after deletions at the end. With 50 pixels free, characters 10
  // wide, offset 4 and length and caret at 6, starts 0 and 1 leave 60 and 50 pixels, so the offset
  // becomes 2.
  if (offset > 0 && caret == value.Length()) {
    // Back to the last start before which the text no longer fits, and one on.
    std::vector<int> behind = CharacterStarts(0, offset);
    behind.push_back(offset);
    size_t count = 0, top = behind.size();
    while (count < top) {
      size_t mid = (count + top) / 2;
      if (shownWidth(behind[mid]) >= avail)
        count = mid + 1;
      else
        top = mid;
    }
    // No start counted means the whole text is narrower than the field, which then shows it from
    // the beginning.
    offset = count == 0 ? 0 : NextCharacter(behind[count - 1]);
  }
  return offset;
}

void TPDAUIEngineElementTextBox::UpdateScroll() {
  int oldCaret = caret, oldAnchor = selectionAnchor, oldScroll = scrollOffset;
  // An overwrite field has no selection, and its caret stays on a cell: with a maxLength of 5 it
  // goes no further than 4.
  if (overwrite) {
    selectionAnchor = -1;
    if (maxLength > 0) caret = std::min(caret, maxLength - 1);
  }
  int length = value.Length();
  if (caret < 0) caret = 0;
  // A caret beyond the end is not snapped here, because the branch below sends it to 0; snapping
  // would leave it at the end.
  if (caret <= length) caret = SnapToCharacter(caret);
  scrollOffset = SnapToCharacter(scrollOffset);
  if (caret < scrollOffset) {
    scrollOffset = caret;
  } else if (caret > length) {
    caret = 0;
    scrollOffset = 0;
  } else {
    scrollOffset = ScrollForCaret(scrollOffset);
  }
  // Raised only for a real change. Several callers raise the same command themselves afterwards,
  // so a handler may be called twice for one key.
  if (caret != oldCaret || selectionAnchor != oldAnchor || scrollOffset != oldScroll)
    RaiseIfSet(onCommandCursorChanged, true);
}

int TPDAUIEngineElementTextBox::CharIndexAt(int x) {
  int length = value.Length();
  // Turns the field's x into a distance from the start of the text by adding the width scrolled
  // out on the left.
  int target = x + PrefixWidth(SnapToCharacter(scrollOffset));
  if (target < 0) return 0;
  // The caret goes before the first character whose start lies at or right of x; the
  // first pixel gives 0.
  std::vector<int> starts = CharacterStarts(0, length);
  // With characters 10 wide and a target of 25, the first start at or beyond it is 3, at 30
  // pixels, so the answer is 2, the character that was hit.
  size_t lo = 0, hi = starts.size();
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (PrefixWidth(starts[mid]) >= target)
      hi = mid;
    else
      lo = mid + 1;
  }
  if (lo < starts.size()) return lo == 0 ? 0 : starts[lo - 1];
  if (starts.empty()) return 0;
  // The target lies behind the last start: within the last character that start is the answer,
  // beyond it the end of the text. For three characters of 10 pixels, 27 gives 2 and 30 gives 3.
  return TextWidth(value) > target ? starts.back() : length;
}

void TPDAUIEngineElementTextBox::SelectAll() {
  // Only the positions are set; no scrolling, command or repaint follows from here.
  selectionAnchor = 0;
  caret = value.Length();
}

DString TPDAUIEngineElementTextBox::GetSelectedText() {
  if (selectionAnchor == -1) return DString();
  // Works on snapped copies, since the positions may have been written from outside; the fields
  // stay as they are.
  int lo = SnapToCharacter(std::min(selectionAnchor, caret));
  int hi = SnapToCharacter(std::max(selectionAnchor, caret));
  if (lo == hi) return DString();
  return value.SubString(lo, hi);
}

// ---- editing ----

void TPDAUIEngineElementTextBox::RaiseIfSet(const DString& name, bool withSound) {
  if (name.Length() > 0) RaiseCommand(name, 0, 0, withSound);
}

bool TPDAUIEngineElementTextBox::Ctrl() const {
  return engine != nullptr && engine->keysManager.ctrl;
}

bool TPDAUIEngineElementTextBox::Shift() const {
  return engine != nullptr && engine->keysManager.shift;
}

void TPDAUIEngineElementTextBox::AppendOnlyFixUp() {
  // An append-only field keeps its caret at the end and has no selection. The handlers call this
  // around their edits to restore that.
  selectionAnchor = -1;
  caret = value.Length();
}

void TPDAUIEngineElementTextBox::DeleteSelection() {
  if (selectionAnchor == -1) return;
  int lo = std::min(selectionAnchor, caret);
  int hi = std::max(selectionAnchor, caret);
  // Elimina takes a start and a byte count. With the anchor at 5 and the caret at 2, three bytes
  // go and the caret stays at 2. An anchor equal to the caret removes nothing but is still
  // cleared.
  value.Elimina(lo, hi - lo);
  caret = lo;
  selectionAnchor = -1;
}

void TPDAUIEngineElementTextBox::RemoveCharacterAt(int position) {
  value.Elimina(position, NextCharacter(position) - position);
}

// A multiplexed keyboard leaves the value provisional until the next tick.
void TPDAUIEngineElementTextBox::ValueChanged(bool deferWithMultiplexedKeyboard) {
  // The held command is raised by OnTimer, or by ProcessMultiplexed as soon as a different
  // character begins.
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
  // The text goes in where the selection was, and the caret moves behind it by its length in
  // bytes.
  value.Inserta(text.c_str(), caret);
  caret += text.Length();
  UpdateScroll();
  modified = true;
  AnnounceEdit(false);
}

// Fills the value up to maxLength, at the front or at the end.
void TPDAUIEngineElementTextBox::PadTo(char filler, bool atFront) {
  int missing = maxLength - value.Length();
  // Covers a value that is already full as well as a maxLength of 0.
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
    // One decimal separator per value, of either kind: 1.5 takes no further point or comma.
    bool separator = (character == ',' || character == '.') && value.strchr(',') < 0 && value.strchr('.') < 0;
    // A minus is taken only with the caret at the very start.
    accepted = (character >= '0' && character <= '9') || separator || (character == '-' && caret == 0);
  } else {
    accepted = character >= 30;
  }
  // The limit counts bytes. Overwrite fields are exempt because there a character replaces another
  // instead of lengthening the text.
  if (accepted && !overwrite && maxLength != 0 && value.Length() >= maxLength) accepted = false;
  return accepted;
}

// Overwriting replaces the whole character under the caret; without a field width there
// is nothing to overwrite and the character is inserted.
void TPDAUIEngineElementTextBox::PutCharacter(const DString& typed) {
  modified = true;
  int length = value.Length();
  if (selectionAnchor != -1) {
    // Also taken when the anchor equals the caret: nothing is deleted and the character is
    // inserted, even in an overwrite field.
    DeleteSelection();
    value.Inserta(typed.c_str(), caret);
  } else if (caret >= length) {
    value << typed;
  } else if (overwrite && maxLength > 0) {
    // Padded first, so the field has its full width before a cell is replaced. With a maxLength of
    // 5, "ab" and the caret at 1, typing x gives "ax" and three blanks.
    PadTo(' ', false);
    RemoveCharacterAt(caret);
    value.Inserta(typed.c_str(), caret);
  } else {
    value.Inserta(typed.c_str(), caret);
  }
  caret += typed.Length();
  // This is the last byte of the typed character; MaskedValue goes back from it to the character's
  // start.
  revealedIndex = caret - 1;
  ValueChanged(true);
  UpdateScroll();
}

bool TPDAUIEngineElementTextBox::ProcessMultiplexed(int& character, int) {
  bool newCharacter = false;
  // The character is passed by reference, so OnKeyChar goes on with whatever it holds after this
  // call. The engine must not be null here, which the caller has checked.
  if (engine->InputMethodProcessChar(character, onlyAcceptKeyCharNumbers ? 1 : 0, &newCharacter) == 0) {
    multiplexedChar = 0;
    return false;
  }
  // A new character makes the previous one final, so its held value command is raised before the
  // text changes again.
  if (newCharacter && valueChangedPending) {
    valueChangedPending = false;
    RaiseIfSet(onCommandValueChanged, false);
    modified = false;
  }
  // A further tap on the same key replaces the provisional character.
  if (multiplexedChar != 0 && !newCharacter) {
    bool handled = false, suppress = false;
    // The backspace runs through the normal key path. Its value command is deferred as well, so no
    // handler is told of the moment between the two characters.
    OnKeyDown(kKeyBack, &handled, &suppress);
  }
  valueChangedPending = true;
  // Remembered for the next tap. The next timer tick or a new focus clears it, after which the
  // same key adds a character instead of replacing one.
  multiplexedChar = character;
  return true;
}

void TPDAUIEngineElementTextBox::ShowInputPage() {
  if (engine != nullptr) engine->ShowTextInputPage(this, 0);
}

void TPDAUIEngineElementTextBox::OnKeyChar(int character, bool* handled, bool* suppress, int extra) {
  if (!enabled) {
    TPDAUIEngineElement::OnKeyChar(character, handled, suppress, extra);
    return;
  }
  bool hardware = engine != nullptr && engine->HasHardwareKeyboard();
  if (character == kKeyEnter) {
    // Cleared so that losing the focus afterwards does not raise the command again for the same
    // edit.
    modified = false;
    if (hardware || !showVirtualKeyboard)
      RaiseIfSet(onCommand, false);
    else if (showVirtualKeyboardOnlyOnClick)
      ShowInputPage();
  } else if (character != kKeyEscape) {
    // Stopped here and started again below, which gives the caret a full period after each
    // character. The tick that ends a multiplexed character is put off in the same way.
    StopTimer();
    // Has to come before Accepts, which must judge the converted character and not the raw one.
    if (engine != nullptr && engine->HasHardwareKeyboardMultiplexed()) ProcessMultiplexed(character, extra);
    NormalizePositions();
    if (Accepts(character)) {
      DString typed;
      // Set before the conversion, so that the typed bytes are in the same code page as the value
      // they join.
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
  // Rejected characters and Escape are marked as handled too.
  if (handled != nullptr) *handled = true;
}

// ---- keys ----

void TPDAUIEngineElementTextBox::ShiftAnchor() {
  // Must run before the caret moves: with Shift the old caret becomes the fixed end of the
  // selection, and an existing anchor is kept.
  if (!Shift())
    selectionAnchor = -1;
  else if (selectionAnchor == -1)
    selectionAnchor = caret;
}

void TPDAUIEngineElementTextBox::StepLeft() {
  // At the start this gives -1, which CursorKey brings back to 0.
  caret = caret > 0 ? PreviousCharacter(caret) : caret - 1;
}

void TPDAUIEngineElementTextBox::StepRight() {
  caret = NextCharacter(caret);
}

// To the start of the word: over a blank just before the caret, then back to the next blank.
void TPDAUIEngineElementTextBox::WordLeft() {
  // In "ab cd" the caret goes from 5 back to the blank at 2 and then one on, to 3. From 3 it first
  // steps onto the blank and then runs to 0.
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
  if (IsBlankAt(caret)) caret += 1;
  // Moving by bytes is enough, as a blank is a single byte that never occurs inside a UTF-8
  // sequence. In "ab cd" the caret goes from 0 to the blank at 2 and on to 3; a caret run past the
  // end is snapped by CursorKey.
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
      // The edges are the first cell without a selection and, in a completely filled field, the
      // last one: with a maxLength of 4 and "1234", the caret at 3. There an overwrite field
      // passes the arrow on.
      bool atEdge =
          left ? selectionAnchor == -1 && caret == 0 : caret == value.Length() - 1 && caret == maxLength - 1;
      if (overwrite && atEdge) {
        RaiseIfSet(onCommandCursorChanged, true);
        TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
        return false;
      }
      // A plain arrow drops the selection and still moves one character from the caret.
      selectionAnchor = -1;
      left ? StepLeft() : StepRight();
    }
  } else {
    ShiftAnchor();
    caret = key == kKeyHome ? 0 : value.Length();
  }
  // Takes in the -1 and the positions past the end that the step methods can leave.
  caret = SnapToCharacter(caret);
  caretVisible = true;
  // In an append-only field this undoes the movement, whatever the key was.
  if (onlyAllowAppend) AppendOnlyFixUp();
  UpdateScroll();
  RaiseIfSet(onCommandCursorChanged, true);
  Invalidate();
  return true;
}

void TPDAUIEngineElementTextBox::EditKey(int key) {
  if (onlyAllowAppend) AppendOnlyFixUp();
  // Noted before DeleteSelection clears the anchor. An anchor equal to the caret does not count,
  // so the key then removes a character.
  bool hadSelection = selectionAnchor != -1 && selectionAnchor != caret;
  if (!onlyAllowAppend) DeleteSelection();
  if (key == kKeyBack) {
    if (!hadSelection && caret > 0) {
      // Goes back over a whole character: a two-byte one before the caret at 4 is removed from 2.
      int start = PreviousCharacter(caret);
      value.Elimina(start, caret - start);
      caret = start;
      UpdateScroll();
    }
    caretVisible = true;
    modified = true;
    // Announced even when there was nothing to delete. It may be deferred because
    // ProcessMultiplexed also uses this key to take back a provisional character.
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
    // Delete is announced at once, also at the end of the text where nothing was removed.
    AnnounceEdit(false);
  }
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
  // Runs whatever the clipboard holds, so an empty text still replaces the selection.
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
  // Added as unsigned, since signed overflow is undefined: 2147483647 plus one wraps to
  // -2147483648.
  int32_t number = static_cast<int32_t>(static_cast<uint32_t>(value.atoi()) + static_cast<uint32_t>(delta));
  value = "";
  value << static_cast<int>(number);
  // With a maxLength of 3, "009" is read as 9 and comes back as "010".
  if (overwrite) PadTo('0', true);
  AnnounceEdit(false);
}

void TPDAUIEngineElementTextBox::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (!enabled) {
    TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  // Dropped before the positions are normalized, so no key finds a selection in an append-only
  // field. Enter is only marked as handled in this method; OnKeyChar and OnKeyUp act on it.
  if (onlyAllowAppend) selectionAnchor = -1;
  NormalizePositions();
  bool ctrl = Ctrl();
  bool setsSuppress = false;
  if (key == kKeyLeft || key == kKeyRight || key == kKeyHome || key == kKeyEnd) {
    // The base has already had this key and its handled flag, which must not be overwritten below.
    if (!CursorKey(key, handled, suppress)) return;
  } else if (key == kKeyBack || key == kKeyDelete) {
    EditKey(key);
  } else if (ctrl && IsKey(key, 88, 120)) {
    Cut();
  } else if (key == kKeyEnter) {
  } else if ((key == kKeyUp || key == kKeyDown) && useUpDownKeysToUpdateNumericValue) {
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
  // Releasing Enter leads to the input page only where the virtual keyboard is in use and no
  // hardware keyboard is present; otherwise the base gets the key.
  if (enabled && key == kKeyEnter && showVirtualKeyboard &&
      !(engine != nullptr && engine->HasHardwareKeyboard())) {
    modified = false;
    if (showVirtualKeyboardOnlyOnClick) ShowInputPage();
    if (handled != nullptr) *handled = true;
    return;
  }
  TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
}

// ---- stylus, focus and timer ----

void TPDAUIEngineElementTextBox::OnMouseDown(int x, int, int button, int, int) {
  if (!enabled || button != 0) return;
  pressed = true;
  if (onlyAllowAppend) {
    caret = value.Length();
  } else {
    caret = CharIndexAt(x);
    // A press behind the text of an overwrite field lands on the last cell at most.
    if (overwrite && maxLength > 0) caret = std::min(caret, maxLength - 1);
  }
  // The press only places the caret; OnMouseMove sets the anchor if a drag follows.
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
    // The first move fixes the anchor where the press put the caret, and later moves shift only
    // the caret. Overwrite fields do not select.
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
  // The pen position is relative to the element, edges included. Releasing outside ends the drag
  // without opening the input page.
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
      // An overwrite field keeps its caret on the cell where it was.
      caret = value.Length();
    }
    bool hardware = engine != nullptr && engine->HasHardwareKeyboard();
    // Opens on focus only when the field does not wait for a click; a hardware keyboard rules it
    // out.
    if (showVirtualKeyboard && !showVirtualKeyboardOnlyOnClick && !hardware) ShowInputPage();
    caretVisible = true;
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
  // The input page stays open when the focus moves to another enabled text box, so it does not
  // close and reopen between fields.
  if ((next == nullptr || !next->enabled) && engine != nullptr) engine->HideTextInputPage(this);
  if (showAsteriscs) revealedIndex = -1;
  Invalidate();
  if (modified) {
    // Cleared before the command is raised, so a handler that causes another loss of focus does
    // not raise it a second time.
    modified = false;
    RaiseIfSet(onCommand, false);
  }
}

void TPDAUIEngineElementTextBox::OnTimer() {
  if (!enabled) {
    StopTimer();
    return;
  }
  // A tick ends the series of taps: the next tap on the same key adds a character.
  multiplexedChar = 0;
  // The caret stays visible while the stylus is down.
  caretVisible = pressed ? true : !caretVisible;
  // A typed character stays readable in a masked field only until the caret blinks off.
  if (!caretVisible) revealedIndex = -1;
  if (valueChangedPending) {
    // Reset before the command, so that a handler which edits again can set it anew.
    valueChangedPending = false;
    modified = false;
    RaiseCommand(onCommandValueChanged, 0, 0, false);
  }
  Invalidate();
}

// ---- painting ----

// One "*" per byte; the character just typed stays readable (the whole of it in UTF-8).
DString TPDAUIEngineElementTextBox::MaskedValue() const {
  // The mask has as many bytes as the value, so the caret, anchor and scroll offsets fit both.
  // "abcd" with index 3 revealed becomes "***d".
  DString masked = value;
  int length = value.Length();
  int shownFrom = -1, shownTo = -1;
  if (revealedIndex >= 0 && revealedIndex < length) {
    shownFrom = SnapToCharacter(revealedIndex);
    shownTo = NextCharacter(shownFrom);
  }
  for (int i = 0; i < length; i++)
    if (i < shownFrom || i >= shownTo) masked[i] = '*';
  return masked;
}

void TPDAUIEngineElementTextBox::DrawClipped(IDC& dc, const TRectIG& clip, TColorIG color,
                                             const TColorIG* backColor, const DString& text, TRectIG rect) {
  if (engine == nullptr) return;
  TRectIG previous;
  bool unclipped = GetClipRect(dc, previous);
  // Text is kept inside the field and inside a clip that was already set by whoever paints around
  // it.
  TRectIG area = unclipped ? clip : clip.Intersect(previous);
  if (area.IsEmpty()) return;
  dc.SelectClipRect(area);
  engine->DrawText(dc, font, color, backColor, text, rect, TextVCenter, -1);
  dc.Fin_SelectClipRgn();
  // Ending the own clip leaves none, so the earlier one has to be selected again for the painting
  // that follows.
  if (!unclipped) dc.SelectClipRect(previous);
}

void TPDAUIEngineElementTextBox::Paint(IDC& dc, int x, int y) {
  int state = !enabled ? StateDisabled : IsFocused() ? StateFocus : hover ? StateHover : StateNormal;
  widgets::PaintDecoration(dc, *this, state, widgets::OuterRect(*this, x, y), true);
  DString real;
  if (showAsteriscs) {
    // The mask takes the value's place so that drawing and measuring use the same text. Nothing
    // between here and the end may return early, or the asterisks would become the value.
    real = value;
    value = MaskedValue();
  }
  if (onlyAllowAppend) caret = value.Length();
  scrollOffset = std::max(scrollOffset, 0);
  TRectIG text = TextRect(x, y);
  PaintText(dc, text, state);
  if (showAsteriscs) value = real;
}

void TPDAUIEngineElementTextBox::PaintText(IDC& dc, const TRectIG& text, int state) {
  DString visible = value.SubString(SnapToCharacter(scrollOffset));
  DrawClipped(dc, text, foreground[state], nullptr, visible, text);
  // Painted over the plain text, and the caret after it, so this order must stay.
  if (enabled && selectionAnchor != -1) PaintSelection(dc, text, visible);
  if (enabled && (IsFocused() || alwaysShowCursor)) PaintCaret(dc, text);
}

void TPDAUIEngineElementTextBox::PaintSelection(IDC& dc, const TRectIG& text, const DString& visible) {
  // Made relative to the first shown byte, with hidden parts cut off: anchor 2, caret 9 and scroll
  // 4 give 0 to 5.
  int lo = std::max(std::min(selectionAnchor, caret) - scrollOffset, 0);
  int hi = std::max(std::max(selectionAnchor, caret) - scrollOffset, 0);
  if (lo == hi) return;
  int from = text.left + TextWidth(visible.SubString(0, lo));
  int to = std::min(text.left + TextWidth(visible.SubString(0, hi)), text.right);
  TRectIG highlight(from, text.top, to, text.bottom);
  dc.SetBrush(foreground[StateNormal], 0);
  dc.Rectangle(highlight);
  // The selected part is drawn again in the background color on a box of the text color.
  DrawClipped(dc, text, background[StateNormal].color, nullptr, visible.SubString(lo, hi), highlight);
}

void TPDAUIEngineElementTextBox::PaintCaret(IDC& dc, const TRectIG& text) {
  TColorIG ink = foreground[StateNormal];
  // The mark of an overwrite field does not depend on caretVisible and so does not blink.
  if (overwrite) {
    int at = SnapToCharacter(caret);
    int x = text.left + PrefixWidth(at) - PrefixWidth(scrollOffset);
    // Behind the last character a blank lends the mark its width.
    DString under = at < value.Length() ? value.SubString(at, NextCharacter(at)) : DString(" ");
    int w = TextWidth(under);
    TRectIG block(x, text.top - 1, x + w, text.bottom);
    if (overwriteSimple) {
      dc.SetBrush(ink, 0);
      // The simple form is a bar two pixels high near the bottom, which leaves the character as it
      // was painted; the other form covers it and draws it again with the colors swapped.
      dc.Rectangle(x + 1, text.bottom - 5, x + w, text.bottom - 3);
    } else {
      dc.SetBrush(ink, 0);
      dc.Rectangle(block);
      TColorIG paper = background[StateNormal].color;
      DrawClipped(dc, text, paper, &ink, under, block);
    }
    return;
  }
  if (!caretVisible) return;
  // Comes before the position is computed, because it may change both the caret and the scroll
  // offset.
  UpdateScroll();
  // The difference of two prefix widths: with characters 10 wide, the caret at 6 and the scroll at
  // 2, the line stands 41 pixels right of the text's left edge.
  int x = text.left + 1 + PrefixWidth(caret) - PrefixWidth(scrollOffset);
  dc.SetPen(ink, 2, 0);
  dc.Line(x, text.top, x, text.bottom - 1);
}
