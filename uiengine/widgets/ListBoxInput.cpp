// How the list box answers taps, drags, long presses and keys.
#include <algorithm>

#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;
constexpr int kKeyPageUp = 33;
constexpr int kKeyPageDown = 34;
constexpr int kKeyLeft = 37;
constexpr int kKeyUp = 38;
constexpr int kKeyRight = 39;
constexpr int kKeyDown = 40;

// A kinetic release still selects when the finger moved less than this and, with a visible
// bar, within the time below.
constexpr int kTapTolerance = 10;
constexpr uint32_t kTapMaxMs = 500;

bool IsKinetic(const TPDAUIEngineElementVScrollBar& bar) {
  return bar.effectiveMode == ScrollModeIscroll;
}

}  // namespace

bool TPDAUIEngineElementListBox::RaiseNonEmpty(const DString& name, int x, int y, bool withSound) {
  if (name.Length() == 0) return false;
  return RaiseCommand(name, x, y, withSound);
}

// Whether a point of the list box's own coordinates lies on the row: its slot in the
// horizontal row, its tap rectangle in the list and the grid.
bool TPDAUIEngineElementListBox::RowContains(int index, int x, int y) {
  if (showHorizontal) {
    int slot = itemWidth + padding.inner;
    double from = static_cast<double>(index) * slot;
    return IsVisibleRow(index) && from <= x && x <= from + slot;
  }
  int v = GetVisiblePosition(index);
  if (v < 0) return false;
  TRectIG inner = TapInner();
  int columns = ColumnCount(inner.Width(), scrollBar.visible ? scrollBar.width : 0);
  return RectContainsPoint(RowRect(inner, columns, TapCellWidth(columns), v, false), TPointIG(x, y));
}

// The row under a point of the list box's own coordinates, the last in list order when
// rows overlap; -1 for none. The horizontal row takes any visible row by its slot; the
// list and the grid only enabled rows by their tap rectangles.
int TPDAUIEngineElementListBox::RowAt(int x, int y, bool enabledOnly) {
  int found = -1;
  if (showHorizontal) {
    for (int i = 0; i < items.count; i++)
      if (RowContains(i, x, y)) found = i;
    return found;
  }
  TRectIG inner = TapInner();
  int columns = ColumnCount(inner.Width(), scrollBar.visible ? scrollBar.width : 0);
  int cellWidth = TapCellWidth(columns);
  int v = 0;
  for (int i = 0; i < items.count; i++) {
    if (!items[i].visible) continue;
    TRectIG row = RowRect(inner, columns, cellWidth, v++, false);
    if (row.top > y) break;
    if ((!enabledOnly || items[i].enabled) && RectContainsPoint(row, TPointIG(x, y))) found = i;
  }
  return found;
}

void TPDAUIEngineElementListBox::OnMouseDown(int x, int y, int button, int a, int b) {
  if (button != 0) return;
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  if (bar.IsPointOnBar(x - bar.left, y - bar.top) || (bar.visible && IsKinetic(bar))) {
    bar.OnMouseDown(x - bar.left, y, 0, a, b);
    scrollBarCaptured = true;
    return;
  }
  int hit = RowAt(x, y, true);
  if (hit < 0) return;
  selectedIndex = hit;
  RaiseNonEmpty(onSelectedIndexChangedCommand, 0, 0, false);
  pressed = true;
  Invalidate();
}

void TPDAUIEngineElementListBox::OnMouseMove(int x, int y, int button, bool* handled, int a, int b) {
  if (showHorizontal) return;
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  if (bar.IsPointOnBar(x - bar.left, y - bar.top) || scrollBarCaptured || (bar.visible && IsKinetic(bar)))
    bar.OnMouseMove(x - bar.left, y, button, handled, a, b);
}

bool TPDAUIEngineElementListBox::OnMouseUp(int x, int y, int button, bool* handled) {
  if (button != 0) return false;
  pressed = false;
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  bool onBar = bar.IsPointOnBar(x - bar.left, y - bar.top);
  if (onBar && !IsKinetic(bar)) {
    scrollBarCaptured = false;
    bar.OnMouseUp(x - bar.left, y, 0, handled);
  } else {
    scrollBarCaptured = false;
    if (IsKinetic(bar)) {
      ReleaseKinetic(x, y, handled);
      if (onBar) return false;
    }
    ActOnRelease(x, y, Direction());
    if (IsKinetic(bar)) bar.OnMouseUp(x - bar.left, y, 0, handled);
  }
  if (engine != nullptr) engine->Invalidate(1);
  return false;
}

// A kinetic release that was a tap (no drag, little movement, quick or without a bar)
// selects the row under it; the bar's own release follows when it was on the bar.
void TPDAUIEngineElementListBox::ReleaseKinetic(int x, int y, bool* handled) {
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  uint32_t now = engine != nullptr ? engine->GetTickCount() : 0;
  bool quick = !bar.visible || now - bar.pressTick < kTapMaxMs;
  int moved = bar.pressOffset - y;
  if (!bar.dragging && !bar.pressStoppedMotion && quick && -kTapTolerance < moved && moved < kTapTolerance) {
    int hit = RowAt(x, y, true);
    if (hit >= 0) {
      selectedIndex = hit;
      RaiseNonEmpty(onSelectedIndexChangedCommand, 0, 0, false);
      Invalidate();
    }
  }
  if (bar.IsPointOnBar(x - bar.left, y - bar.top)) bar.OnMouseUp(x - bar.left, y, 0, handled);
}

// A release acts only on the row that is hit, selected and enabled: a tap on its check-box
// zone raises the checked command, elsewhere the list's command.
bool TPDAUIEngineElementListBox::ActOnRelease(int x, int y, int direction) {
  if (IsKinetic(scrollBar) && scrollBar.visible && scrollBar.dragging) return false;
  int hit = selectedIndex;
  if (!IsSelectable(hit) || !RowContains(hit, x, y)) return false;
  ListBoxItem& item = items[hit];
  bool hasCheck = showCheckBox || item.showCheckBox || item.checked;
  bool checkZone =
      hasCheck && onSelectedCheckedUncheckedCommand.Length() > 0 && InCheckBoxZone(item, x, y, direction);
  if (!checkZone && !raiseCommandOnMouseDown) return true;
  if (!showHorizontal && engine != nullptr) engine->Invalidate(2);
  if (checkZone) return RaiseCommand(onSelectedCheckedUncheckedCommand, 0, 0, false);
  TRectIG screen = GetScreenRect();
  return RaiseCommand(onCommand, x + screen.left, y + screen.top, true);
}

bool TPDAUIEngineElementListBox::InCheckBoxZone(const ListBoxItem& item, int x, int y, int direction) {
  int indentRoom = item.indent * indentStep;
  if (showHorizontal) {
    if (direction == AlignEnd)
      return y >= height - indentStep * (item.indent + 1) - itemPadding.inner - itemPadding.bottom -
                      checkBoxSize - padding.bottom;
    return 0 <= y && y <= itemPadding.inner + indentRoom + itemPadding.top + checkBoxSize + padding.top;
  }
  if (direction == AlignEnd)
    return x >= width - indentStep * (item.indent + 1) - itemPadding.inner - itemPadding.right -
                    checkBoxSize - padding.right;
  return 0 <= x && x <= itemPadding.inner + indentRoom + itemPadding.left + checkBoxSize + padding.left;
}

bool TPDAUIEngineElementListBox::OnLongPress(int x, int y, bool* handled) {
  TPDAUIEngineElementVScrollBar& bar = scrollBar;
  if (bar.IsPointOnBar(x - bar.left, y - bar.top)) return bar.OnLongPress(x - bar.left, y - bar.top, handled);
  if (x != 0 && y != 0) {
    int hit = RowAt(x, y, !showHorizontal);
    if (hit >= 0) selectedIndex = hit;
  }
  if (IsKinetic(bar) && (bar.pressed || bar.upPressed || bar.downPressed)) {
    bool ended = false;
    bar.OnMouseUp(-1, -1, 0, &ended);
  }
  bool result = TPDAUIEngineElement::OnLongPress(x, y, handled);
  if (handled != nullptr && *handled) pressed = false;
  return result;
}

// ---- keys ----

bool TPDAUIEngineElementListBox::HasPopup() {
  TPDAUIEngineElementPage* owner = GetPage();
  return owner != nullptr && owner->popups.count > 0;
}

// Whole rows that fit in the list's height.
int TPDAUIEngineElementListBox::PageRows() {
  int pitch = LinePitch();
  if (pitch <= 0) return 0;
  return (height - 2 * border[StateNormal].width - padding.bottom - padding.top) / pitch;
}

void TPDAUIEngineElementListBox::SelectRow(int index) {
  selectedIndex = index;
  ScrollToItem(selectedIndex);
  RaiseNonEmpty(onSelectedIndexChangedCommand, 0, 0, false);
  Invalidate();
}

void TPDAUIEngineElementListBox::OnKeyDown(int key, bool* handled, bool* suppress) {
  int columns = 1;
  if (IsGrid()) columns = ColumnCount(TapInner().Width(), scrollBar.visible ? scrollBar.width : 0);
  if (!enabled) {
    TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
    return;
  }
  switch (key) {
    case kKeyUp:
      KeyUp(columns);
      break;
    case kKeyDown:
      KeyDown(columns);
      break;
    case kKeyPageUp:
      KeyPageUp(columns);
      break;
    case kKeyPageDown:
      KeyPageDown(columns);
      break;
    case kKeyLeft:
    case kKeyRight:
      if (!IsShownAsPopup() && columns <= 1) {
        TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
        return;
      }
      // The device swallowed Left and Right in every open drop-down; an open one-column list
      // still does, but a grid needs them to reach its cells.
      if (!IsShownAsPopup() || columns > 1) key == kKeyLeft ? KeyLeft() : KeyRight();
      break;
    case kKeyEnter:
      pressed = true;
      Invalidate();
      break;
    default:
      TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
      return;
  }
  if (handled != nullptr) *handled = true;
}

// Up on the first row hands the focus upwards; otherwise one line up, to the nearest
// selectable row at or above it.
void TPDAUIEngineElementListBox::KeyUp(int columns) {
  TPDAUIEngineElementPage* owner = GetPage();
  if (selectedIndex == 0 && !HasPopup()) {
    if (owner != nullptr) owner->FocusUp();
    Invalidate();
    return;
  }
  int i = std::max(selectedIndex, 0);
  for (int k = columns; k > 0 && i >= 0; i--)
    if (IsVisibleRow(i)) k--;
  for (i = std::min(i, items.count - 1); i >= 0; i--) {
    if (IsSelectable(i)) {
      SelectRow(i);
      break;
    }
  }
  if (i < 0 && !HasPopup() && owner != nullptr) owner->FocusUp();
  Invalidate();
}

// Without a selection the step starts at row 0 and counts it, so Down selects the second
// selectable row.
void TPDAUIEngineElementListBox::KeyDown(int columns) {
  TPDAUIEngineElementPage* owner = GetPage();
  if (selectedIndex == items.count - 1 && !HasPopup()) {
    if (owner != nullptr) owner->FocusDown();
    Invalidate();
    return;
  }
  int i = std::max(selectedIndex, 0);
  for (int k = columns; k > 0 && i < items.count; i++)
    if (IsVisibleRow(i)) k--;
  for (i = std::max(i, 0); i < items.count; i++) {
    if (IsSelectable(i)) {
      SelectRow(i);
      break;
    }
  }
  if (i >= items.count && !HasPopup() && owner != nullptr) owner->FocusDown();
  Invalidate();
}

// A page up: over N - C visible rows upwards (each selectable one selected in turn), then
// on to the nearest selectable row beyond them, as Up does for one line.
void TPDAUIEngineElementListBox::KeyPageUp(int columns) {
  if (itemHeight <= 0 || items.count == 0) return;
  int k = PageRows() * columns - columns;
  int i = std::min(std::max(selectedIndex, 0), items.count - 1);
  for (; k > 0 && i >= 0; i--) {
    if (!IsVisibleRow(i)) continue;
    k--;
    if (items[i].enabled) selectedIndex = i;
  }
  for (; i >= 0; i--) {
    if (IsSelectable(i)) {
      selectedIndex = i;
      break;
    }
  }
  selectedIndex = std::max(selectedIndex, 0);
  SelectRow(selectedIndex);
}

// Without a selection nothing is selected and the list scrolls to the top.
void TPDAUIEngineElementListBox::KeyPageDown(int columns) {
  if (itemHeight <= 0 || items.count == 0) return;
  if (selectedIndex >= 0) {
    int k = PageRows() * columns - columns;
    int i = std::min(selectedIndex, items.count - 1);
    for (; k > 0 && i < items.count; i++) {
      if (!IsVisibleRow(i)) continue;
      k--;
      if (items[i].enabled) selectedIndex = i;
    }
    for (; i < items.count; i++) {
      if (IsSelectable(i)) {
        selectedIndex = i;
        break;
      }
    }
  }
  selectedIndex = std::min(selectedIndex, items.count - 1);
  SelectRow(selectedIndex);
}

// One column to the left in the grid. When no selectable row lies before, the selection
// stays where it was and the focus moves on.
void TPDAUIEngineElementListBox::KeyLeft() {
  int previous = selectedIndex;
  int i = std::min(std::max(selectedIndex, 0), items.count - 1);
  while (i >= 0 && !IsVisibleRow(i)) i--;
  for (i = i - 1; i >= 0; i--) {
    if (IsSelectable(i)) {
      SelectRow(i);
      return;
    }
  }
  selectedIndex = previous;
  TPDAUIEngineElementPage* owner = GetPage();
  if (!HasPopup() && owner != nullptr) owner->FocusPrevious();
}

void TPDAUIEngineElementListBox::KeyRight() {
  int previous = selectedIndex;
  int i = std::max(selectedIndex, 0);
  while (i < items.count && !IsVisibleRow(i)) i++;
  for (i = i + 1; i < items.count; i++) {
    if (IsSelectable(i)) {
      SelectRow(i);
      return;
    }
  }
  selectedIndex = previous;
  TPDAUIEngineElementPage* owner = GetPage();
  if (!HasPopup() && owner != nullptr) owner->FocusNext();
}

void TPDAUIEngineElementListBox::OnKeyUp(int key, bool* handled, int heldMs) {
  bool inside = selectedIndex >= 0 && selectedIndex < items.count;
  if (inside && (key == kKeySpace || key == kKeyEnter)) {
    ListBoxItem& item = items[selectedIndex];
    bool hasCheck = item.showCheckBox || item.checked;
    bool checkCommand = onSelectedCheckedUncheckedCommand.Length() > 0;
    if (key == kKeyEnter) {
      pressed = false;
      hasCheck = hasCheck || showCheckBox;
      checkCommand = checkCommand && raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey;
    }
    // A disabled row takes neither key.
    if (item.enabled) {
      if (hasCheck && checkCommand)
        RaiseCommand(onSelectedCheckedUncheckedCommand, 0, 0, false);
      else
        RaiseCommand(onCommand, 0, 0, true);
    }
    if (key == kKeyEnter) Invalidate();
  } else if (pressed && widgets::IsEnterOrSpace(key)) {
    pressed = false;
    Invalidate();
  } else {
    TPDAUIEngineElement::OnKeyUp(key, handled, heldMs);
    return;
  }
  if (handled != nullptr) *handled = true;
}
