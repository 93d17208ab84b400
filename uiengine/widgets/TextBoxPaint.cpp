// How the text box draws itself: decoration, the visible part of the text (masked for a
// password), the selection and the caret (a bar, or a block in overwrite mode).
#include <algorithm>

#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/TextBox.h"
#include "uiengine/widgets/WidgetSupport.h"

// One "*" per byte; the character just typed stays readable (the whole of it in UTF-8).
DString TPDAUIEngineElementTextBox::MaskedValue() const {
  // The copy keeps the byte length of value, so caret, selectionAnchor and scrollOffset point at
  // the same places in the masked text as in the real one.
  DString masked = value;
  int length = value.Length();
  int shownFrom = -1, shownTo = -1;
  // In "aéb" the é takes bytes 1 and 2: a revealedIndex of 2 snaps to 1, shownTo becomes 3 and the
  // result is "*é*". With an index outside the text both limits stay -1 and every byte is masked.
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
  // On true the clip is used as given and nothing is selected again afterwards. Otherwise drawing
  // is limited to the part shared with the previous rectangle, which is put back at the end.
  bool unclipped = GetClipRect(dc, previous);
  TRectIG area = unclipped ? clip : clip.Intersect(previous);
  if (area.IsEmpty()) return;
  dc.SelectClipRect(area);
  engine->DrawText(dc, font, color, backColor, text, rect, TextVCenter, -1);
  dc.Fin_SelectClipRgn();
  if (!unclipped) dc.SelectClipRect(previous);
}

void TPDAUIEngineElementTextBox::Paint(IDC& dc, int x, int y) {
  int state = !enabled ? StateDisabled : IsFocused() ? StateFocus : hover ? StateHover : StateNormal;
  widgets::PaintDecoration(dc, *this, state, widgets::OuterRect(*this, x, y), true);
  DString real;
  // The measuring and painting methods read value itself, so the mask takes its place while they
  // run. Any way out added before the end has to put the real text back, or the asterisks become
  // the value.
  if (showAsteriscs) {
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
  if (enabled && selectionAnchor != -1) PaintSelection(dc, text, visible);
  if (enabled && (IsFocused() || alwaysShowCursor)) PaintCaret(dc, text);
}

void TPDAUIEngineElementTextBox::PaintSelection(IDC& dc, const TRectIG& text, const DString& visible) {
  // Both ends are counted from the first shown byte, and 0 cuts off what is scrolled out on the
  // left. Scroll 4, anchor 2 and caret 7 give 0 and 3; a selection wholly to the left gives 0 and
  // 0 and is not drawn.
  int lo = std::max(std::min(selectionAnchor, caret) - scrollOffset, 0);
  int hi = std::max(std::max(selectionAnchor, caret) - scrollOffset, 0);
  if (lo == hi) return;
  int from = text.left + TextWidth(visible.SubString(0, lo));
  int to = std::min(text.left + TextWidth(visible.SubString(0, hi)), text.right);
  TRectIG highlight(from, text.top, to, text.bottom);
  dc.SetBrush(foreground[StateNormal], 0);
  dc.Rectangle(highlight);
  DrawClipped(dc, text, background[StateNormal].color, nullptr, visible.SubString(lo, hi), highlight);
}

void TPDAUIEngineElementTextBox::PaintCaret(IDC& dc, const TRectIG& text) {
  TColorIG ink = foreground[StateNormal];
  if (overwrite) {
    int at = SnapToCharacter(caret);
    int x = text.left + PrefixWidth(at) - PrefixWidth(scrollOffset);
    // At the end of the text a space stands in, which gives the block a width.
    DString under = at < value.Length() ? value.SubString(at, NextCharacter(at)) : DString(" ");
    int w = TextWidth(under);
    TRectIG block(x, text.top - 1, x + w, text.bottom);
    if (overwriteSimple) {
      dc.SetBrush(ink, 0);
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
  // This may move both caret and scrollOffset, so it has to run before x is worked out from them.
  UpdateScroll();
  int x = text.left + 1 + PrefixWidth(caret) - PrefixWidth(scrollOffset);
  dc.SetPen(ink, 2, 0);
  dc.Line(x, text.top, x, text.bottom - 1);
}
