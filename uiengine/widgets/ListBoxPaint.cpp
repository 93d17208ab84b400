// How the list box draws its rows.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/ScopedClip.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/WidgetSupport.h"

// Start lays the rows out left to right, End right to left; other values draw like Start
// but without the row image and the "more" arrow.
int TPDAUIEngineElementListBox::Direction() {
  if (align == AlignAuto) return widgets::SkinRightToLeft() ? AlignEnd : AlignStart;
  return align;
}

// Image size at the list's scale; bottom-up images report a negative height.
TSizeIG TPDAUIEngineElementListBox::ScaledSize(const TDibIG& image, float scale) {
  return TSizeIG(Saturate(static_cast<double>(image.Width()) * scale),
                 Saturate(static_cast<double>(std::abs(image.Height())) * scale));
}

void TPDAUIEngineElementListBox::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  TRectIG inner = InnerRect(outer);
  float imageScale = listScale != 0.0f ? listScale : CurrentLayoutScale();
  bool focused = IsFocused();
  focusSelectedItemAlways = true;
  int state = !enabled ? StateDisabled : focused ? StateFocus : StateNormal;
  widgets::PaintDecoration(dc, *this, state, outer, true);
  int direction = Direction();
  indentStep = static_cast<int>(itemHeight * 0.5);
  {
    // Inside whatever clip the list is painted under (a scrolled box's), given back for
    // the scroll bar and whatever is painted after the list.
    ScopedClip clip(dc, inner);
    if (!clip.IsEmpty()) PaintRows(dc, inner, direction, imageScale);
  }
  dc.RestoreFont();
  if (scrollBar.visible) scrollBar.Paint(dc, left + x, top + y);
}

void TPDAUIEngineElementListBox::PaintRows(IDC& dc, const TRectIG& inner, int direction, float imageScale) {
  if (showHorizontal) {
    for (int i = 0; i < items.count; i++) {
      if (!items[i].visible) continue;
      TRectIG row = HorizontalRowRect(inner, i);
      if (row.bottom > inner.top && row.top < inner.bottom) PaintRow(dc, i, row, direction, imageScale, true);
    }
    return;
  }
  bool barTakesRoom = scrollBar.visible && !scrollBar.showFloating;
  int barRoom = barTakesRoom ? scrollBar.width + padding.right : 0;
  int columns = ColumnCount(inner.Width(), scrollBar.visible ? scrollBar.width : 0);
  int cellWidth = (inner.Width() - (columns - 1) * padding.inner - barRoom) / columns;
  // Before the first place painted, every row is visible: index and place agree.
  int v = FirstPaintedPlace(columns);
  for (int i = v; i < items.count; i++) {
    if (!items[i].visible) continue;
    TRectIG row = RowRect(inner, columns, cellWidth, v++, true);
    // Rows only move down the list: the first one below the view ends the loop.
    if (row.top >= inner.bottom) break;
    if (row.bottom > inner.top) PaintRow(dc, i, row, direction, imageScale, IsGrid());
  }
}

// A place at or before the first row in view, so that painting need not walk the rows
// above it; 0 unless every row was visible at the last layout and the rows are still those.
int TPDAUIEngineElementListBox::FirstPaintedPlace(int columns) const {
  const int pitch = LinePitch();
  if (!allRowsVisible_ || items.count != laidOutCount_ || items.slots != laidOutSlots_ || pitch <= 0)
    return 0;
  // Lines wholly above the view, with room to spare for the margins; the paint loop itself
  // decides which of the rows from here show.
  const int64_t above =
      int64_t(ScrollPosition()) - itemHeight - std::abs(itemMargin.top) - std::abs(itemMargin.bottom);
  const int64_t lines = above / pitch - 2;
  if (lines <= 0) return 0;
  return static_cast<int>(std::min<int64_t>(lines * columns, items.count));
}

// Hover decorations are loaded and copied but never painted; the selected row always
// shows the Focus look (Pressed while pressed), whether or not the list has the focus.
void TPDAUIEngineElementListBox::PaintRow(IDC& dc, int index, TRectIG row, int direction, float scale,
                                          bool grid) {
  ListBoxItem& item = items[index];
  int state = index == selectedIndex ? (pressed ? ItemStatePressed : ItemStateFocus)
              : item.enabled         ? ItemStateItem
                                     : ItemStateDisabled;
  const TPDAUIEngineBackground& back = grid ? itemBackgroundH[state] : itemBackground[state];
  back.Paint(dc, row);
  const TPDAUIEngineBorder& frame = itemBorder[state];
  TRectIG grown = row;
  grown.Inflate(frame.width, frame.width);
  frame.Paint(dc, grown);

  TRectIG content(row.left + itemPadding.left, row.top + itemPadding.top, row.right - itemPadding.right,
                  row.bottom - itemPadding.bottom);
  if (item.indent > 0) {
    if (direction == AlignEnd)
      content.right -= item.indent * indentStep;
    else
      content.left += item.indent * indentStep;
  }
  if (showCheckBox || item.showCheckBox) PaintCheckBox(dc, item, content, direction, scale);
  bool full = direction == AlignStart || direction == AlignEnd;
  // A row with a pressed image shows it while the row is pressed.
  const TDibIG* image =
      state == ItemStatePressed && item.imagePressed != nullptr ? item.imagePressed : item.image;
  if (full && showImage && !customPaint && image != nullptr)
    PaintRowImage(dc, *image, content, direction, scale);
  if (direction == AlignStart && item.showMoreArrow && moreItemsImage != nullptr) PaintMoreArrow(dc, content);
  if (customPaint) {
    if (customItemPainter != nullptr)
      customItemPainter(customItemPainterContext, &dc, content.left, content.top, content.right,
                        content.bottom, &item, index == selectedIndex, showLabel);
    return;
  }
  if (showLabel) PaintTexts(dc, index, content, direction, itemForeground[state]);
}

void TPDAUIEngineElementListBox::PaintCheckBox(IDC& dc, const ListBoxItem& item, TRectIG& content,
                                               int direction, float scale) {
  bool atRight = showCheckBoxAtRight || direction == AlignEnd;
  auto place = [&](const TDibIG& image) {
    TSizeIG size = ScaledSize(image, scale);
    int boxTop = content.top + (content.Height() - size.cy) / 2;
    int boxLeft = atRight ? content.right - size.cx : content.left;
    return TRectIG(boxLeft, boxTop, boxLeft + size.cx, boxTop + size.cy);
  };
  // The edge moves past the last image drawn: the box, or the mark drawn over it.
  bool drewAny = false;
  TRectIG drawn;
  if (checkBoxImage != nullptr) {
    drawn = place(*checkBoxImage);
    widgets::DrawImage(dc, *checkBoxImage, drawn);
    drewAny = true;
  }
  if (item.checked && checkMarkImage != nullptr) {
    TSizeIG mark = ScaledSize(*checkMarkImage, scale);
    if (!drewAny) drawn = place(*checkMarkImage);
    drawn = TRectIG(drawn.left, drawn.top, drawn.left + mark.cx, drawn.top + mark.cy);
    widgets::DrawImage(dc, *checkMarkImage, drawn);
    drewAny = true;
  }
  if (!drewAny) return;
  if (atRight)
    content.right = drawn.left - itemPadding.inner;
  else
    content.left = drawn.right + itemPadding.inner;
}

void TPDAUIEngineElementListBox::PaintRowImage(IDC& dc, const TDibIG& image, TRectIG& content, int direction,
                                               float scale) {
  TSizeIG size = ScaledSize(image, scale);
  if (!showLabel) {
    int imageLeft = content.left + (content.Width() - size.cx) / 2;
    int imageTop = content.top + (content.Height() - size.cy) / 2;
    TRectIG drawn(imageLeft, imageTop, imageLeft + size.cx, imageTop + size.cy);
    drawn = drawn.Intersect(content);
    widgets::DrawImage(dc, image, drawn);
    return;
  }
  if (direction == AlignEnd) {
    TRectIG drawn(content.right - size.cx, content.top, content.right, content.top + size.cy);
    widgets::DrawImage(dc, image, drawn);
    content.right = drawn.left - itemPadding.inner;
    return;
  }
  TRectIG drawn(content.left, content.top + 1, content.left + size.cx, content.top + 1 + size.cy);
  if (drawn.bottom > content.bottom) {
    int cut = drawn.bottom - content.bottom;
    drawn.bottom = content.bottom;
    drawn.right -= cut;
  } else if (!showDescription) {
    drawn.Offset(0, content.Height() / 2 - size.cy / 2);
  }
  widgets::DrawImage(dc, image, drawn);
  content.left = drawn.right + itemPadding.inner;
}

void TPDAUIEngineElementListBox::PaintMoreArrow(IDC& dc, const TRectIG& content) {
  float skinScale = CurrentLayoutScale();
  int w = static_cast<int>(moreItemsImage->Width() * skinScale);
  float h = std::abs(moreItemsImage->Height()) * skinScale;
  int arrowTop = static_cast<int>(content.top + content.Height() / 2.0f - h * 0.5f);
  widgets::DrawImage(dc, *moreItemsImage,
                     TRectIG(content.right - w, arrowTop, content.right, arrowTop + static_cast<int>(h)));
}

void TPDAUIEngineElementListBox::PaintTexts(IDC& dc, int index, const TRectIG& content, int direction,
                                            TColorIG color) {
  ListBoxItem& item = items[index];
  int rightToLeft = direction == AlignEnd ? TextRight : 0;
  if (!showDescription && !item.showDescription) {
    int flags = showLabelMultilines > 0 ? TextWordBreak | TextVCenter | TextWordEllipsis
                                        : TextSingleLine | TextVCenter;
    widgets::DrawText(dc, *this, color, item.label, content, flags | rightToLeft, showLabelMultilines);
    return;
  }
  int flags = TextSingleLine | TextVCenter | TextWordEllipsis | rightToLeft;
  int middle = content.top + content.Height() / 2;
  widgets::DrawText(dc, *this, color, item.label, TRectIG(content.left, content.top, content.right, middle),
                    flags, -1);
  int state = index == selectedIndex ? DescriptionStateFocus
              : item.enabled         ? DescriptionStateItem
                                     : DescriptionStateDisabled;
  if (engine == nullptr) return;
  TRectIG lower(content.left, middle, content.right, content.bottom);
  engine->DrawText(dc, descriptionFont, itemDescriptionForeground[state], nullptr, item.description, lower,
                   flags, -1);
}
