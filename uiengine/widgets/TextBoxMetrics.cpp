// Where the text box's positions fall: character starts in UTF-8 text, widths of the
// text before a position, the scroll that keeps the caret in view and the caret under a tap.
#include <algorithm>
#include <vector>

#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

constexpr int kUtf8CodePage = 65001;
constexpr int kMeasureWidth = 10000;

}  // namespace

bool TPDAUIEngineElementTextBox::IsUtf8() const {
  return value.GetCodepage() == kUtf8CodePage;
}

bool TPDAUIEngineElementTextBox::IsContinuation(int position) const {
  return IsUtf8() && (static_cast<unsigned char>(value[position]) & 0xC0) == 0x80;
}

// Inside the text, and never inside a UTF-8 sequence.
int TPDAUIEngineElementTextBox::SnapToCharacter(int position) const {
  int length = value.Length();
  position = std::min(std::max(position, 0), length);
  while (position > 0 && position < length && IsContinuation(position)) position--;
  return position;
}

int TPDAUIEngineElementTextBox::NextCharacter(int position) const {
  int length = value.Length();
  position++;
  while (position < length && IsContinuation(position)) position++;
  return position;
}

int TPDAUIEngineElementTextBox::PreviousCharacter(int position) const {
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
  return position >= 0 && position < value.Length() && value[position] == ' ';
}

int TPDAUIEngineElementTextBox::TextWidth(const DString& text) {
  if (text.Length() == 0) return 0;
  return widgets::MeasureText(*this, text, kMeasureWidth, 0).cx;
}

int TPDAUIEngineElementTextBox::PrefixWidth(int bytes) {
  if (bytes <= 0) return 0;
  return TextWidth(value.SubString(0, bytes));
}

int TPDAUIEngineElementTextBox::AvailableWidth() const {
  int avail = width - 2 * border[StateNormal].width - padding.right - padding.left - 2;
  return std::max(avail, 0);
}

TRectIG TPDAUIEngineElementTextBox::TextRect(int x, int y) const {
  return widgets::InnerRect(*this, widgets::OuterRect(*this, x, y));
}

// The character starts in [from, to).
std::vector<int> TPDAUIEngineElementTextBox::CharacterStarts(int from, int to) const {
  std::vector<int> starts;
  for (int i = from; i < to; i = NextCharacter(i)) starts.push_back(i);
  return starts;
}

// The first shown byte: the text up to the caret fits; at the end of the text as much as
// fits before the caret is shown. Widths shrink as the start moves right, so the starts are
// found by halving rather than by measuring every one of a long text.
int TPDAUIEngineElementTextBox::ScrollForCaret(int offset) {
  if (caret - offset <= 0) return offset;
  int avail = AvailableWidth();
  auto shownWidth = [&](int start) { return TextWidth(value.SubString(start, caret)); };
  // The first start that fits (the caret itself always does).
  std::vector<int> ahead = CharacterStarts(offset, caret);
  ahead.push_back(caret);
  size_t lo = 0, hi = ahead.size() - 1;
  while (lo < hi) {
    size_t mid = (lo + hi) / 2;
    if (shownWidth(ahead[mid]) > avail)
      lo = mid + 1;
    else
      hi = mid;
  }
  offset = ahead[lo];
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
    offset = count == 0 ? 0 : NextCharacter(behind[count - 1]);
  }
  return offset;
}

void TPDAUIEngineElementTextBox::UpdateScroll() {
  int oldCaret = caret, oldAnchor = selectionAnchor, oldScroll = scrollOffset;
  if (overwrite) {
    selectionAnchor = -1;
    if (maxLength > 0) caret = std::min(caret, maxLength - 1);
  }
  int length = value.Length();
  if (caret < 0) caret = 0;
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
  if (caret != oldCaret || selectionAnchor != oldAnchor || scrollOffset != oldScroll)
    RaiseIfSet(onCommandCursorChanged, true);
}

int TPDAUIEngineElementTextBox::CharIndexAt(int x) {
  int length = value.Length();
  int target = x + PrefixWidth(SnapToCharacter(scrollOffset));
  if (target < 0) return 0;
  // The caret goes before the first character whose start lies at or right of x; the
  // first pixel gives 0.
  std::vector<int> starts = CharacterStarts(0, length);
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
  return TextWidth(value) > target ? starts.back() : length;
}

void TPDAUIEngineElementTextBox::SelectAll() {
  selectionAnchor = 0;
  caret = value.Length();
}

DString TPDAUIEngineElementTextBox::GetSelectedText() {
  if (selectionAnchor == -1) return DString();
  int lo = SnapToCharacter(std::min(selectionAnchor, caret));
  int hi = SnapToCharacter(std::max(selectionAnchor, caret));
  if (lo == hi) return DString();
  return value.SubString(lo, hi);
}
