/*
 * Lets the user drag a bar that resizes one of its two neighbours. OnMouseDown records where the
 * bar was gripped, OnMouseMove turns the pen position into a new extent for the target and has the
 * parent lay itself out again, and OnMouseUp ends the drag. The direction and the target are
 * worked out afresh in each handler from the current sizes and siblings.
 */
#include "uiengine/widgets/Splitter.h"

#include "uiengine/widgets/WidgetSupport.h"

TPDAUIEngineElementSplitter::TPDAUIEngineElementSplitter() : grabOffset(0) {
  tag = "splitter";
  isFocusable = true;
  // The preferred sizes return these minimums, so the bar is 5 thick unless they are changed.
  minimumHeight = 5;
  minimumWidth = 5;
}

TPDAUIEngineElementSplitter::~TPDAUIEngineElementSplitter() = default;

int TPDAUIEngineElementSplitter::GetPreferredHeight(int) {
  return minimumHeight;
}

int TPDAUIEngineElementSplitter::GetPreferredWidth(int) {
  return minimumWidth;
}

bool TPDAUIEngineElementSplitter::TargetsNext() {
  TPDAUIEngineElement* next = GetNextSibling();
  // A minimum other than 0 on the drag axis counts as a fixed extent.
  return next != nullptr && (IsHorizontal() ? next->minimumHeight : next->minimumWidth) != 0;
}

TPDAUIEngineElement* TPDAUIEngineElementSplitter::GetTarget() {
  return TargetsNext() ? GetNextSibling() : GetPreviousSibling();
}

void TPDAUIEngineElementSplitter::Paint(IDC& dc, int x, int y) {
  int state = pressed ? StatePressed : IsFocused() ? StateFocus : hover ? StateHover : StateNormal;
  TRectIG rect = widgets::OuterRect(*this, x, y);
  TPDAUIEngineBackground::InsetForBorder(rect, border[state]);
  background[state].Paint(dc, rect);
  border[state].Paint(dc, rect);
}

// The focus stays where it is.
void TPDAUIEngineElementSplitter::OnMouseDown(int x, int y, int button, int a, int b) {
  if (!enabled) {
    TPDAUIEngineElement::OnMouseDown(x, y, button, a, b);
    return;
  }
  pressed = true;
  // The grip is kept relative to the bar's edge that faces the target: its bottom or right for the
  // next sibling, its top or left for the previous one.
  bool next = TargetsNext();
  if (IsHorizontal())
    grabOffset = next ? y - height : y;
  else
    grabOffset = next ? x - width : x;
  Invalidate();
}

void TPDAUIEngineElementSplitter::OnMouseMove(int x, int y, int button, bool* handled, int a, int b) {
  if (!enabled) {
    TPDAUIEngineElement::OnMouseMove(x, y, button, handled, a, b);
    return;
  }
  TPDAUIEngineElement* target = GetTarget();
  // Without a neighbour there is nothing to resize.
  if (!pressed || target == nullptr || parent == nullptr) return;
  TRectIG p = parent->GetScreenRect();
  TRectIG s = GetScreenRect();
  bool next = TargetsNext();
  int v, limit;
  if (IsHorizontal()) {
    // Pen positions are relative to the bar. With a parent from 0 to 300 and a bar 5 high at 100,
    // gripped at 2 and moved to 12, the previous neighbour gets 100 - 2 - 0 + 12 = 110, and the
    // next one -3 - 100 - 12 + 300 = 185.
    v = next ? grabOffset - s.top - y + p.bottom : s.top - grabOffset - p.top + y;
    limit = p.bottom - p.top - height;
  } else {
    v = next ? grabOffset - s.left - x + p.right : s.left - grabOffset - p.left + x;
    limit = p.right - p.left - width;
  }
  if (v < 1) v = 1;
  // Tested after the lower bound, so the parent's limit wins when it is below 1.
  if (v >= limit) v = limit;
  if (IsHorizontal())
    target->minimumHeight = target->maximumHeight = v;
  else
    target->minimumWidth = target->maximumWidth = v;
  // Done at every move, as the next move starts from the bar's new screen position.
  parent->Relayout();
  parent->Invalidate();
  if (onCommand.Length() > 0) RaiseCommand(onCommand, 0, 0, true);
}

bool TPDAUIEngineElementSplitter::OnMouseUp(int x, int y, int button, bool* handled) {
  if (!enabled) return TPDAUIEngineElement::OnMouseUp(x, y, button, handled);
  pressed = false;
  Invalidate();
  return false;
}
