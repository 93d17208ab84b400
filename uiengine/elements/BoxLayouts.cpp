/*
 * Places a box's children according to its layout kind and measures the rows of a flow.
 * ArrangeBoxChildren copies the box's size, border and padding into a Frame and hands that to one
 * arrangement, which asks children for preferred sizes and gives them bounds relative to the box.
 * The row and column kinds work in passes: natural sizes first, then free space for flexible
 * children or for packing, and last any spacing or mirroring. The box must have its new size
 * before the call, because the Frame is a snapshot. Some arrangements also write back to the box:
 * the card index, the automatic grid, the scroll bar's state.
 */
#include "uiengine/elements/BoxLayouts.h"

#include <algorithm>
#include <cmath>

#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

using Element = TPDAUIEngineElement;
using Box = TPDAUIEngineElementBox;

// What every arrangement reads of the box: its new rectangle, border width and padding.
struct Frame {
  // One border width, that of the normal state, stands for all four sides, so the other states'
  // borders do not affect where children go.
  explicit Frame(Box& owner)
      : box(owner),
        W(owner.width),
        H(owner.height),
        X(owner.left),
        Y(owner.top),
        b(owner.border[StateNormal].width),
        pL(owner.padding.left),
        pT(owner.padding.top),
        pR(owner.padding.right),
        pB(owner.padding.bottom),
        pI(owner.padding.inner) {}

  int Count() const { return box.children.count; }
  Element* At(int i) const { return box.children.slots[i]; }

  Box& box;
  int W, H, X, Y, b, pL, pT, pR, pB, pI;
};

// With no current skin the direction is left to right.
bool RightToLeft() {
  return TPDAUIEngineSkinSettings::Current != nullptr && TPDAUIEngineSkinSettings::Current->rtl;
}

// Auto means the reading direction's end: the right in a right-to-left skin.
int Directional(int alignment) {
  // An explicit start or end passes through unchanged, so AlignStart stays on the left even in a
  // right-to-left skin; only AlignAuto follows the direction.
  if (alignment != AlignAuto) return alignment;
  return RightToLeft() ? AlignEnd : AlignStart;
}

// Writes the positions directly instead of calling SetBounds, as only the place changes and not
// the size. Hidden children stay where they are.
void MoveVisible(const Frame& f, int dx, int dy) {
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    c->left += dx;
    c->top += dy;
  }
}

// Main-axis free space R goes to the flexible children, in proportion to their flex; the
// children after each one move along, visible or not. Returns nothing when the flex
// values cancel out (the share would divide by zero).
void GrowFlexible(const Frame& f, int R, int F, bool vertical) {
  if (R == 0 || F == 0) return;
  // Integer division, so a remainder stays unused: 100 free pixels over flex 1 and 2 give a share
  // of 33, growth of 33 and 66, and one pixel left at the end. A negative R shrinks the flexible
  // children in the same way.
  int s = R / F;
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible || c->flex == 0) continue;
    int grow = c->flex * s;
    if (vertical)
      c->SetBounds(c->left, c->top, c->width, c->height + grow);
    else
      c->SetBounds(c->left, c->top, c->width + grow, c->height);
    // The move must reach the later children before the loop gets to them, since a later flexible
    // child passes its current left and top to SetBounds when it grows.
    for (int j = i + 1; j < f.Count(); j++) {
      Element* later = f.At(j);
      if (vertical) {
        // A child shown as a popup is not pushed down with the column.
        if (!later->IsShownAsPopup()) later->top += grow;
      } else {
        later->left += grow;
      }
    }
  }
}

// How the spaced kinds share the free space R among n children over a span: a gap
// between neighbours, or, when they do not fit, an equal size each (else 0).
struct Spread {
  // Needs n of at least 2 when R is not negative, or the gap would divide by zero; both callers
  // check this. With 60 free pixels and three children the gap is 30. With R at -30 and a span of
  // 300 the gap is -10, which also marks the overflow, and each child gets 100.
  Spread(int R, int n, int span) {
    gap = static_cast<float>(R) / static_cast<float>(R < 0 ? n : n - 1);
    if (gap < 0.0f) even = static_cast<float>(span) / static_cast<float>(n);
  }
  float gap;
  float even = 0.0f;
};

// Spreads the free space R evenly between the children (the first stays, the last is
// pinned to the end); when they do not fit, each takes an equal share of the height.
void SpaceVertically(const Frame& f, int R, int n) {
  Spread spread(R, n, f.H - 2 * f.b - f.pB - f.pT);
  float gap = spread.gap, even = spread.even;
  float prev = -1.0f;
  int k = 0;
  Element* last = nullptr;
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    last = c;
    const TPDAUIEngineMargins& m = c->margin;
    if (k > 0) {
      // In an overflow the gap is negative and pulls the children together: three of height 110 in
      // a span of 300 have a gap of -10, so their tops are 0, 100 and 200 before the heights are
      // cut to 100.
      c->top = static_cast<int>((m.top + prev) + gap);
      prev = static_cast<float>(c->height + m.bottom + c->top);
    } else {
      prev = static_cast<float>(c->height + c->top + m.bottom);
    }
    // ArrangeVertical has already moved the children by R or R / 2 for this pack, and prev still
    // carries that move. It is taken off each child after prev is read; done earlier, it would be
    // taken off again for the next child.
    if (f.box.pack == AlignEnd) c->top -= R;
    if (f.box.pack == AlignCenter) c->top -= R / 2;
    k++;
    if (even != 0.0f) c->height = static_cast<int>(even - m.top - m.bottom);
  }
  // Set from the box's end rather than from the gaps, so rounding in the gaps does not reach the
  // last child.
  if (last != nullptr) last->top = f.H - last->height - f.pB;
}

void ArrangeVertical(Frame& f) {
  int x0 = f.b + f.pL, y = f.b + f.pT, n = 0, F = 0;
  int cross = Directional(f.box.align);
  int span = f.W - 2 * f.b - f.pR - f.pL;
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    // The height is asked for at the width that remains inside border, padding and margins,
    // because it may depend on that width.
    int ch = c->GetPreferredHeight(f.W - 2 * f.b - f.pR - f.pL - m.right - m.left);
    n++;
    if (cross == AlignStretch) {
      c->SetBounds(x0 + m.left, y + m.top, f.W - 2 * f.b - m.left - f.pR - f.pL - m.right, ch);
    } else if (cross == AlignStart || cross == AlignCenter || cross == AlignEnd) {
      int cw = c->GetPreferredWidth(ch);
      int x = x0 + m.left;
      if (cross == AlignCenter) x += span / 2 - cw / 2;
      if (cross == AlignEnd) x += span - cw;
      c->SetBounds(x, y + m.top, cw, ch);
    }
    // The height is read back from the child after SetBounds, so what counts is the height it
    // really has, not the one requested.
    y += f.pI + m.bottom + m.top + c->height;
    F += c->flex;
  }
  // The loop adds the inner gap after the last child too, so one gap is given back here. With
  // height 100, border 1, padding 4 at top and bottom, inner gap 5 and two children of 20, y ends
  // at 55 and R is 100 + 5 - 4 - 1 - 55 = 45.
  int R = f.H + f.pI - f.pB - f.b - y;
  GrowFlexible(f, R, F, true);
  // Flexible children have taken the free space by now, so pack and spacing apply only when the
  // flex values sum to zero.
  if (F != 0) return;
  if (f.box.pack == AlignEnd) MoveVisible(f, 0, R);
  if (f.box.pack == AlignCenter) MoveVisible(f, 0, R / 2);
  if (f.box.layout == LayoutVerticalSpaced && n >= 2) SpaceVertically(f, R, n);
}

// As SpaceVertically, across; flexible children keep their place.
void SpaceHorizontally(const Frame& f, int R, int n, int mainAlign) {
  Spread spread(R, n, f.W - 2 * f.b - f.pR - f.pL);
  float gap = spread.gap, even = spread.even;
  float prev = -1.0f;
  int k = 0;
  Element* last = nullptr;
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    last = c;
    const TPDAUIEngineMargins& m = c->margin;
    if (c->flex != 0) {
      prev = static_cast<float>(m.right + c->width + c->left);
    } else if (even == 0.0f) {
      if (k > 0) c->left = static_cast<int>((m.left + prev) + gap);
      prev = static_cast<float>(m.right + c->width + c->left);
      // As in SpaceVertically, prev keeps the pack move that ArrangeHorizontal made, and the child
      // drops it only after prev has been read.
      if (mainAlign == AlignEnd) c->left -= R;
      if (mainAlign == AlignCenter) c->left -= R / 2;
      k++;
    } else {
      // The -1 marks the first child. Positions are rebuilt from the left padding here, so the
      // earlier pack move needs no undoing. With left padding 4, no margins and a share of 100,
      // three children start at 4, 104 and 204.
      if (prev == -1.0f) prev = static_cast<float>(f.pL);
      c->width = static_cast<int>(even - m.right - m.left);
      c->left = static_cast<int>(prev + m.left);
      prev = ((even + prev) - m.right - m.left) + m.right;
    }
  }
  if (last != nullptr) last->left = f.W - last->width - f.pR;
}

// Mirrors the row inside the span its children occupy.
void MirrorRow(const Frame& f) {
  Element* first = nullptr;
  Element* last = nullptr;
  for (int i = 0; i < f.Count(); i++) {
    if (!f.At(i)->visible) continue;
    if (first == nullptr) first = f.At(i);
    last = f.At(i);
  }
  // Needs at least one visible child, which the caller's n >= 2 ensures, and children still in
  // left-to-right order. Widths 20 and 30 at 10 and 35 span 10 to 65; mirrored, the first lands at
  // 45 and the second at 10, with the gap of 5 kept.
  int start = first->left, end = last->left + last->width;
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (c->visible) c->left = start + end - c->width - c->left;
  }
}

void ArrangeHorizontal(Frame& f) {
  int y0 = f.b + f.pT, x = f.b + f.pL, n = 0, F = 0;
  int mainAlign = Directional(f.box.pack);
  int span = f.H - 2 * f.b - f.pB - f.pT;
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    n++;
    // The reverse of the column: width is asked for first, from the inner height, and any
    // preferred height is then asked for at that width.
    int cw = c->GetPreferredWidth(f.H - 2 * f.b - m.bottom - m.top - f.pB - f.pT);
    // This axis is vertical, so the reading direction plays no part and align is used as it
    // stands; only pack goes through Directional.
    int align = f.box.align;
    if (align == AlignStretch) {
      c->SetBounds(x + m.left, y0 + m.top, cw, f.H - 2 * f.b - m.top - m.bottom - f.pB - f.pT);
    } else if (align == AlignStart || align == AlignCenter || align == AlignEnd) {
      int ch = c->GetPreferredHeight(cw);
      int y = y0 + m.top;
      if (align == AlignCenter) y += span / 2 - ch / 2;
      if (align == AlignEnd) y += span - ch;
      c->SetBounds(x + m.left, y, cw, ch);
    }
    x += m.right + m.left + c->width + f.pI;
    F += c->flex;
  }
  int R = f.W + f.pI - x - f.pR - f.b;
  GrowFlexible(f, R, F, false);
  if (F == 0 && mainAlign == AlignEnd) MoveVisible(f, R, 0);
  if (F == 0 && mainAlign == AlignCenter) MoveVisible(f, R / 2, 0);
  int kind = f.box.layout;
  // Mirrors across the whole box, not just the span of the row as MirrorRow does: in a box 200
  // wide, a child 50 wide at 10 moves to 140.
  if (kind == LayoutHorizontalAutoLeftToRightLayout && RightToLeft()) {
    for (int i = 0; i < f.Count(); i++) {
      Element* c = f.At(i);
      if (c->visible) c->left = f.W - c->width - c->left;
    }
  }
  bool spaced = kind == LayoutHorizontalSpaced || kind == LayoutHorizontalInvertedSpaced;
  if (spaced && n >= 2 && F == 0) SpaceHorizontally(f, R, n, mainAlign);
  bool inverted = kind == LayoutHorizontalInverted || kind == LayoutHorizontalInvertedSpaced;
  if (inverted && n >= 2) MirrorRow(f);
}

void ArrangeAbsolute(Frame& f) {
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    // The bounds go back unchanged, as the children's own positions and sizes decide this layout;
    // the pass only gives each visible child its SetBounds call.
    if (c->visible) c->SetBounds(c->left, c->top, c->width, c->height);
  }
}

void ArrangeStack(Frame& f) {
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    // Each visible child gets the same content area less its own margins, so the children lie on
    // top of one another.
    c->SetBounds(f.b + f.pL + m.left, f.b + f.pT + m.top, f.W - 2 * f.b - f.pL - m.left - m.right - f.pR,
                 f.H - 2 * f.b - f.pT - m.top - m.bottom - f.pB);
  }
}

// Stacks the children full width less `narrower`; answers where the stack ends.
int StackForScrolling(Frame& f, int narrower) {
  int x0 = f.b + f.pL, y = f.b + f.pT;
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    int cw = f.W - 2 * f.b - m.right - m.left - f.pR - f.pL - narrower;
    int ch = c->GetPreferredHeight(cw);
    c->SetBounds(x0 + m.left, y + m.top, cw, ch);
    y += m.bottom + m.top + c->height + f.pI;
  }
  // The result still includes the top border and padding and the inner gap after the last child;
  // the caller takes gap and padding off for the content size.
  return y;
}

void ArrangeVerticalScroll(Frame& f) {
  // The first pass uses the full width to find out whether the children fit at all; only an
  // overflow brings in the bar.
  int end = StackForScrolling(f, 0);
  TPDAUIEngineElementVScrollBar* bar = f.box.scrollBar;
  if (end <= f.H) {
    if (bar == nullptr) return;
    bar->visible = false;
    bar->position = 0;
    // A motion still running would keep the page polling for a bar that is no longer painted.
    bar->StopMotion();
    return;
  }
  // Without a bar the children stay stacked past the bottom edge.
  if (bar == nullptr) return;
  const TPDAUIEngineBorder& nb = f.box.border[StateNormal];
  const TPDAUIEngineMargins& bm = bar->margin;
  bar->SetBounds(f.W - bar->minimumWidth - nb.GetRightWidth() - bm.right, nb.GetTopWidth() + f.pT + bm.top,
                 bar->minimumWidth,
                 f.H - f.pT - nb.GetBottomWidth() - nb.GetTopWidth() - bm.top - f.pB - bm.bottom);
  // Each arrangement that shows the bar goes back to the top, so a scroll position does not
  // survive a new layout.
  bar->position = 0;
  // With height 100, border 1, padding 4, inner gap 5 and two children of 60, the stack ends at
  // 135, the content size is 126 and the page size is 90.
  bar->contentSize = end - f.pI - f.pT;
  bar->pageSize = f.H - 2 * f.b - f.pB - f.pT;
  bar->step = 10;
  bar->visible = true;
  // Hidden children count here too, since Count covers the whole list.
  bar->isFocusable = bar->effectiveMode == ScrollModeSimple && f.Count() <= 1;
  // A floating bar lies over the children, so they keep the full width of the first pass.
  if (f.box.showVerticalScrollBarFloating) return;
  // Narrower children may need more height, so the second pass measures them again, and the
  // content size has to be taken from its result.
  end = StackForScrolling(f, bar->width);
  bar->contentSize = end - f.pI - f.pT;
  bar->pageSize = f.H - 2 * f.b - f.pB - f.pT;
}

void ArrangeTable(Frame& f) {
  int columns = f.box.layoutColumns, rows = f.box.layoutRows;
  if (columns <= 0 || rows <= 0) return;  // no cells to place anything in
  int colWidth = static_cast<int>(std::floor(
      static_cast<float>(f.W - 2 * f.b - f.pI * (columns - 1) - f.pL - f.pR) / static_cast<float>(columns)));
  int R = f.H - 2 * f.b - f.pI * (rows - 1) - f.pT - f.pB;
  int rowHeight = static_cast<int>(std::floor(static_cast<float>(R) / static_cast<float>(rows)));
  int x0 = f.b + f.pL, y0 = f.b + f.pT, col = 0, row = 0, x = x0, y = y0;
  int skip = f.box.layoutTableSkipCells;
  // Skipped cells are counted along the rows: with three columns and a skip of 4 the first child
  // goes to row 1, column 1, both counted from 0.
  if (skip > 0) {
    row = skip / columns;
    col = skip % columns;
    x = x0 + (colWidth + f.pI) * col;
    y = y0 + (rowHeight + f.pI) * row;
  }
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    // The first row takes the rounding remainder.
    int cellHeight = row != 0 ? rowHeight : R - rowHeight * (rows - 1);
    c->SetBounds(x + m.left, y + m.top, colWidth * c->colspan - m.left - m.right,
                 cellHeight * c->rowspan + f.pI * (c->rowspan - 1) - m.top - m.bottom);
    col += c->colspan;
    x += c->colspan * colWidth + f.pI;
    // A child whose colspan runs past the last column is not moved to the next row; it ends the
    // row it is in. The rowspan of the child that ends the row sets how far down the next one
    // starts.
    if (col >= columns) {
      y += (cellHeight + f.pI) * c->rowspan;
      row += c->rowspan;
      x = x0;
      col = 0;
    }
  }
  // Only a table whose single, first row is not yet full is shifted. With four columns of 50 and
  // two cells used, centring moves the children by 50 and end alignment by 100.
  if (row != 0 || col >= columns) return;
  if (f.box.align == AlignCenter) MoveVisible(f, ((columns - col) * colWidth) / 2, 0);
  if (f.box.align == AlignEnd) MoveVisible(f, (columns - col) * colWidth, 0);
}

// The card index is only ever limited from above.
void LimitCardIndex(Frame& f) {
  // An empty box gets -1, which ArrangeCardHorizontal has to test for. The lowered index is stored
  // in the box, so it stays low when children are added later.
  if (f.box.layoutCardIndex > f.Count() - 1) f.box.layoutCardIndex = f.Count() - 1;
}

void ArrangeCardVertical(Frame& f) {
  LimitCardIndex(f);
  // Every visible card gets bounds here, not just the one at the card index.
  for (int i = 0; i < f.Count(); i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    int h = f.H - 2 * f.b - m.bottom - m.top - f.pB - f.pT;
    int w = c->flex != 0 ? f.W - 2 * f.b - m.right - m.left - f.pR - f.pL : c->GetPreferredWidth(h);
    c->SetBounds(f.b + m.left + f.pL, f.b + m.top + f.pT, w, h);
    if (f.box.pack == AlignEnd) c->left = f.W - f.b - f.pR - m.right - w;
    if (f.box.pack == AlignCenter) c->left += (f.W - 2 * f.b - w - m.right - m.left - f.pR - f.pL) / 2;
  }
}

void ArrangeCardHorizontal(Frame& f) {
  LimitCardIndex(f);
  int index = f.box.layoutCardIndex;
  // Only the card at the index is placed; if it is hidden, no other card takes its place and all
  // bounds stay as they were.
  if (index < 0 || index >= f.Count() || !f.At(index)->visible) return;
  Element* c = f.At(index);
  const TPDAUIEngineMargins& m = c->margin;
  int w = f.W - 2 * f.b - m.right - m.left - f.pR - f.pL;
  int h = c->flex != 0 ? f.H - 2 * f.b - m.bottom - m.top - f.pB - f.pT : c->GetPreferredHeight(w);
  int x = f.b + m.left + f.pL;
  switch (f.box.align) {
    case AlignStretch:
      c->SetBounds(x, f.b + f.pT + m.top, w, f.H - 2 * f.b - f.pT - m.bottom - m.top - f.pB);
      break;
    case AlignStart:
    case AlignCenter:
      c->SetBounds(x, f.b + m.top + f.pT, w, h);
      break;
    case AlignEnd:
      c->SetBounds(x, f.H - f.b - m.top - f.pB - h, w, h);
      break;
    default:
      break;
  }
}

void ArrangeAuto(Frame& f) {
  // Columns and rows by number of children: two go in one column of two rows, three or four in two
  // by two, five or six in two columns of three rows. From seven on the grid is three by three,
  // and a tenth child starts a row below it.
  static const int kGrid[][2] = {{3, 3}, {1, 1}, {1, 2}, {2, 2}, {2, 2}, {2, 3}, {2, 3}};
  int count = f.Count();
  int columns = count < 7 ? kGrid[count][0] : 3;
  int rows = count < 7 ? kGrid[count][1] : 3;
  // The chosen grid replaces whatever column and row counts the box held.
  f.box.layoutColumns = columns;
  f.box.layoutRows = rows;
  // Kept as doubles and cut to whole pixels only in SetBounds, so rounding does not add up along a
  // row: three columns in 100 pixels, without gaps, start at 0, 33 and 66.
  double cellW = static_cast<double>(f.W - 2 * f.b - f.pI * (columns - 1) - f.pL - f.pR) / columns;
  double cellH = static_cast<double>(f.H - 2 * f.b - f.pI * (rows - 1) - f.pT - f.pB) / rows;
  double x = f.b + f.pL, y = f.b + f.pT;
  int col = 0;
  for (int i = 0; i < count; i++) {
    Element* c = f.At(i);
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    // The test goes by list position, so when the last child is hidden no other child is widened
    // in its stead. Hidden children also count towards the size of the grid but use no cell.
    if (i == count - 1) {
      // The last child takes the rest of its row.
      c->SetBounds(static_cast<int>(m.left + x), static_cast<int>(y + m.top),
                   static_cast<int>((f.W - 2 * f.b - f.pL - f.pR) - x + f.pR),
                   static_cast<int>(cellH - m.top - m.bottom));
      continue;
    }
    c->SetBounds(static_cast<int>(m.left + x), static_cast<int>(m.top + y),
                 static_cast<int>(cellW - m.left - m.right), static_cast<int>(cellH - m.top - m.bottom));
    x += f.pI + cellW;
    if (++col == columns) {
      x = f.b + f.pL;
      y += f.pI + cellH;
      col = 0;
    }
  }
}

// Ends a row of the flow: the row moves across by pack, its children down by align.
void CloseFlowRow(Box& box, int from, int to, int free, int rowHeight) {
  const int pack = box.pack, align = box.align;
  // The range runs from `from` up to but not including `to`. A row with no free space is not
  // moved, which keeps an overfull row from sliding left.
  if ((pack == AlignEnd || pack == AlignCenter) && free > 0) {
    for (int i = from; i < to; i++)
      if (box.children.slots[i]->visible) box.children.slots[i]->left += pack == AlignEnd ? free : free / 2;
  }
  if (align != AlignEnd && align != AlignCenter) return;
  for (int i = from; i < to; i++) {
    Element* c = box.children.slots[i];
    // In a row 30 high a child of height 20 moves down by 10 for end alignment and by 5 for
    // centring.
    c->top += align == AlignEnd ? rowHeight - c->height : (rowHeight - c->height) / 2;
  }
}

// Rows filled left to right that wrap, for Flow and for Text, where labels are paragraphs
// across the whole width. One walk serves the arrangement (place) and the preferred height
// (measure only), so a box is as high as the rows it places. Positions are the children's,
// relative to the box: the box's own place in its parent takes no part, or the rows would
// be wider by as much as the box is from its parent's corner.
int FlowRows(Box& box, int W, int H, bool place) {
  const bool paragraphs = box.layout == LayoutText;
  const int b = box.border[StateNormal].width;
  const TPDAUIEnginePadding& p = box.padding;
  const int left0 = b + p.left, top0 = b + p.top, right0 = W - b - p.right;
  const int limit = W - p.left - p.right;
  int cursor = p.left, rowTop = p.top, rowHeight = 0, rowStart = 0;
  Box::LabelQuery isLabel = paragraphs ? Box::labelQuery : nullptr;
  for (int i = 0; i < box.children.count; i++) {
    Element* c = box.children.slots[i];
    if (!c->visible) continue;
    const TPDAUIEngineMargins& m = c->margin;
    int heightLeft = H - 2 * b - m.bottom - m.top - p.bottom - p.top;
    bool label = isLabel != nullptr && isLabel(c, false);
    int cw, ch, x, y, w;
    if (label) {
      int avail = right0 - left0 - m.right - m.left;
      // The label is measured with its word break as it stands, and the break is turned on only
      // when placing, so a pure measurement leaves the label unchanged.
      cw = std::min(c->GetPreferredWidth(heightLeft), avail);
      ch = c->GetPreferredHeight(avail);
      if (place) isLabel(c, true);
    } else {
      cw = c->GetPreferredWidth(heightLeft);
      ch = c->GetPreferredHeight(W - 2 * b - m.right - m.left - p.right - p.left);
    }
    // A child that would exactly reach the limit wraps too: with a limit of 100 and no padding,
    // widths 40 and 40 share a row and a following 20 starts the next. The rowHeight test keeps
    // the first child of a row in place even if it is too wide; otherwise an empty row would come
    // before it.
    bool wraps = cursor + m.left + m.right + cw >= limit && rowHeight != 0;
    if (wraps) {
      if (place && !paragraphs) CloseFlowRow(box, rowStart, i, limit - cursor, rowHeight);
      rowTop += rowHeight + p.inner;
      rowHeight = 0;
      rowStart = i;
      cursor = p.left;
      x = p.left + m.left, y = rowTop + m.top, w = cw;
    } else if (label) {
      x = left0 + m.left, y = top0 + m.top, w = right0 - left0;
    } else {
      x = cursor + m.left, y = rowTop + m.top, w = cw;
    }
    if (place) {
      c->SetBounds(x, y, w, ch);
      // The row goes on from the size the child really took, which may differ from the one asked
      // for.
      w = c->width, ch = c->height;
    }
    rowHeight = std::max(rowHeight, m.top + m.bottom + ch);
    cursor += m.right + m.left + w + p.inner;
  }
  // Rows are closed in the loop only when the next one begins, so the last row has to be closed
  // here.
  if (place && !paragraphs) CloseFlowRow(box, rowStart, box.children.count, limit - cursor, rowHeight);
  // Counts from the box's top edge, so the top padding is included but the bottom padding is not;
  // with no visible children the result is the top padding alone.
  return rowTop + rowHeight;
}

void ArrangeFlowRows(Frame& f) {
  FlowRows(f.box, f.W, f.H, true);
}

}  // namespace

int MeasureFlowRows(TPDAUIEngineElementBox& box, int width) {
  // The box's current height serves only as the height offered when children are asked for their
  // preferred width; no child is moved.
  return FlowRows(box, width, box.height, false);
}

void ArrangeBoxChildren(TPDAUIEngineElementBox& box) {
  Frame f(box);
  switch (box.layout) {
    // The inverted column is placed just like the plain one, and so is the inverted stack below;
    // only the horizontal inverted kinds change positions, through MirrorRow.
    case LayoutVertical:
    case LayoutVerticalInverted:
    case LayoutVerticalSpaced:
      ArrangeVertical(f);
      break;
    case LayoutHorizontal:
    case LayoutHorizontalInverted:
    case LayoutHorizontalAutoLeftToRightLayout:
    case LayoutHorizontalSpaced:
    case LayoutHorizontalInvertedSpaced:
      ArrangeHorizontal(f);
      break;
    case LayoutFlow:
    case LayoutText:
      ArrangeFlowRows(f);
      break;
    case LayoutAbsolute:
      ArrangeAbsolute(f);
      break;
    case LayoutStack:
    case LayoutStackInverted:
      ArrangeStack(f);
      break;
    case LayoutVerticalScroll:
      ArrangeVerticalScroll(f);
      break;
    case LayoutTable:
      ArrangeTable(f);
      break;
    case LayoutCardVertical:
      ArrangeCardVertical(f);
      break;
    case LayoutCardHorizontal:
      ArrangeCardHorizontal(f);
      break;
    case LayoutAuto:
      ArrangeAuto(f);
      break;
    default:
      break;  // an unknown kind (from a compiled record) arranges nothing
  }
}
