// A list of rows drawn by the list box itself (no child element per row): check box,
// image, label, description and "more" arrow, laid out as a vertical list, a grid or one
// horizontal row. The screens fill the rows in code; the skin only gives the look. An
// embedded vertical scroll bar scrolls the list and the grid.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/elements/Decorations.h"
#include "uiengine/elements/Element.h"
#include "uiengine/widgets/VScrollBar.h"

class IDC;
class TDibIG;

// Indices of the row decoration arrays (itemForeground, itemBackground, itemBorder).
enum TPDAUIEngineListItemState {
  ItemStateItem = 0,
  ItemStateFocus = 1,
  ItemStateHover = 2,
  ItemStatePressed = 3,
  ItemStateDisabled = 4,
};
constexpr int kListItemStateCount = 5;

// Indices of itemDescriptionForeground, which has no Pressed entry.
enum TPDAUIEngineListDescriptionState {
  DescriptionStateItem = 0,
  DescriptionStateFocus = 1,
  DescriptionStateHover = 2,
  DescriptionStateDisabled = 3,
};
constexpr int kListDescriptionStateCount = 4;

class TPDAUIEngineElementListBox : public TPDAUIEngineElement {
 public:
  // One row. The list keeps its own copies of the rows it is given.
  class ListBoxItem {
   public:
    ListBoxItem() = default;
    ListBoxItem(const DString& itemLabel, TDibIG* itemImage, int32_t itemValue)
        : image(itemImage), label(itemLabel), value(itemValue) {}
    // The short form screens append rows with: the caller's pointer kept in data, value 0.
    ListBoxItem(const DString& itemLabel, TDibIG* itemImage, const void* userPointer)
        : image(itemImage), data(reinterpret_cast<intptr_t>(userPointer)), label(itemLabel) {}

    bool checked = false;
    TDibIG* image = nullptr;         // not owned
    TDibIG* imagePressed = nullptr;  // not owned; shown instead of image while the row is pressed
    intptr_t data = 0;               // the screens' own; the list never reads it
    DString label;
    DString description;
    bool enabled = true;
    bool visible = true;
    int32_t value = 0;
    int32_t indent = 0;
    bool spareFlag = false;
    bool showCheckBox = false;
    bool showDescription = false;
    bool showMoreArrow = false;
  };

  // Draws a row's content instead of the list (customPaint): the content rectangle is
  // what is left after padding, indent and check box.
  using TCustomItemPainter = void (*)(void* context, IDC* dc, int left, int top, int right, int bottom,
                                      ListBoxItem* item, bool selected, bool showLabel);

  TPDAUIEngineElementListBox();
  ~TPDAUIEngineElementListBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  TPDAUIEngineElement* FindByNumericId(int id) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  void OnMouseWheel(int x, int y, int delta) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  bool OnLongPress(int x, int y, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void DetachFromPage() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // Scrolls so that the row shows; the result is the scroll position.
  int ScrollToItem(int index);
  int GetVisibleItemCount();
  // Place of the row among the visible rows; -1 for a hidden row or an index outside.
  int GetVisiblePosition(int index);
  // For a filler that has just handed the list rows that are all visible: while the list
  // holds that row array with that count, layout takes every row as visible instead of
  // reading each one, which costs a wait on memory per row in long lists. Whoever vouches
  // must not hide these rows; any change of the array or its count ends the vouch.
  void VouchAllRowsVisible();

  Vector<ListBoxItem> items;
  TPDAUIEngineElementVScrollBar scrollBar;
  int32_t itemHeight;
  int32_t itemWidth;
  int32_t indentStep;
  int32_t checkBoxSize;
  int32_t selectedIndex;
  TColorIG itemForeground[kListItemStateCount];
  TColorIG itemDescriptionForeground[kListDescriptionStateCount];
  TPDAUIEngineBackground itemBackground[kListItemStateCount];
  TPDAUIEngineBackground itemBackgroundH[kListItemStateCount];  // grid and horizontal layouts
  TPDAUIEngineBorder itemBorder[kListItemStateCount];
  TPDAUIEnginePadding itemPadding;
  TPDAUIEnginePadding itemMargin;  // its inner value is not used
  int32_t minimumItemHeight;
  int32_t minimumItemWidth;  // above 0: grid
  bool scrollBarCaptured;
  bool showDescription;
  int32_t showLabelMultilines;
  bool showImage;
  bool showCheckBox;
  bool showHorizontal;
  bool showLabel;
  bool showCheckBoxAtRight;
  DString onSelectedIndexChangedCommand;
  DString onSelectedCheckedUncheckedCommand;
  TDibIG* checkBoxImage;  // the three are borrowed from the page's image cache
  TDibIG* checkMarkImage;
  TDibIG* moreItemsImage;
  bool customPaint;
  bool raiseCommandOnMouseDown;
  bool focusSelectedItemAlways;
  bool raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey;
  TCustomItemPainter customItemPainter;
  void* customItemPainterContext;
  float listScale;
  TPDAUIEngineFontDescriptor descriptionFont;

 private:
  // A pixel value computed with the list's own scale or a row count: NaN gives 0 and
  // values far outside any screen stop short of the int range.
  static int Saturate(double value);

  // Geometry shared by painting and the tap tests.
  bool IsGrid() const { return minimumItemWidth > 0; }
  int LinePitch() const { return itemHeight + padding.inner; }
  TRectIG InnerRect(const TRectIG& outer) const;
  int ColumnCount(int innerWidth, int barWidth) const;
  int ScrollPosition() const { return scrollBar.position; }
  // Row rectangle of the vertical list and the grid at visible position v.
  TRectIG RowRect(const TRectIG& inner, int columns, int cellWidth, int v, bool painting) const;
  TRectIG HorizontalRowRect(const TRectIG& inner, int index) const;
  TRectIG TapInner() const;
  int TapCellWidth(int columns) const;
  bool IsSelectable(int index);
  bool IsVisibleRow(int index);
  int Direction();

  // Loading.
  void LoadAttributes(TPDAUIEngineXml* node);
  void LoadItemDecorations(TPDAUIEngineXml* node);
  void ApplyThemeToItemColours();
  void LoadScrollBarAttributes(TPDAUIEngineXml* node);
  void LoadItemMetrics(TPDAUIEngineXml* node, float scale);
  void LoadDescriptionFont(TPDAUIEngineXml* node);
  void ReadCompiledTail(TFicheroKDX& stream);
  void ApplyCompiledScale();
  void ResolveCommonImages();

  // Painting.
  static TSizeIG ScaledSize(const TDibIG& image, float scale);
  int FirstPaintedPlace(int columns) const;
  int CountVisibleRows(int enough) const;
  bool VouchedAllRowsVisible() const;
  void PaintRows(IDC& dc, const TRectIG& inner, int direction, float imageScale);
  void PaintRow(IDC& dc, int index, TRectIG row, int direction, float imageScale, bool grid);
  void PaintCheckBox(IDC& dc, const ListBoxItem& item, TRectIG& content, int direction, float scale);
  void PaintRowImage(IDC& dc, const TDibIG& image, TRectIG& content, int direction, float scale);
  void PaintMoreArrow(IDC& dc, const TRectIG& content);
  void PaintTexts(IDC& dc, int index, const TRectIG& content, int direction, TColorIG color);

  // Input.
  int RowAt(int x, int y, bool enabledOnly);
  bool RowContains(int index, int x, int y);
  bool InCheckBoxZone(const ListBoxItem& item, int x, int y, int direction);
  bool ActOnRelease(int x, int y, int direction);
  void ReleaseKinetic(int x, int y, bool* handled);
  void SelectRow(int index);
  bool HasPopup();
  int PageRows();
  void KeyUp(int columns);
  void KeyDown(int columns);
  void KeyPageUp(int columns);
  void KeyPageDown(int columns);
  void KeyLeft();
  void KeyRight();
  bool RaiseNonEmpty(const DString& name, int x, int y, bool withSound);

  // The rows as the last layout found them: when all were visible, a row's index is its
  // place and painting starts at the first row in view instead of walking from the top.
  bool allRowsVisible_ = false;
  int laidOutCount_ = -1;
  ListBoxItem** laidOutSlots_ = nullptr;
  // The rows as a filler vouched for them (VouchAllRowsVisible); the first and last row
  // too, so that an array rebuilt at the same address with as many rows is not taken.
  ListBoxItem** vouchedSlots_ = nullptr;
  int vouchedCount_ = -1;
  const ListBoxItem* vouchedFirst_ = nullptr;
  const ListBoxItem* vouchedLast_ = nullptr;
};
