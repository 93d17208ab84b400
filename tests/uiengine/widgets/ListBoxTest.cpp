// List boxes: a list of 10 000 rows scrolled to rows, hit-tested and walked by keys; hidden
// and disabled rows; the grid and the horizontal row; taps, check boxes and the kinetic
// release; painting of the selected row, the texts and a custom painter; loading, the
// compiled record, copies and detaching.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/ListBox.h"

namespace widgets_test {
namespace {

using Item = TPDAUIEngineElementListBox::ListBoxItem;

constexpr int kRows = 10000;
constexpr int kListWidth = 200;
constexpr int kListHeight = 220;
// "A" measures 10 pixels high: a row is 10 + 2 pixels, and 18 whole rows show.
constexpr int kPitch = 12;
constexpr int kPageRows = kListHeight / kPitch;

constexpr int kEnter = 13;
constexpr int kSpace = 32;
constexpr int kPageUp = 33;
constexpr int kPageDown = 34;
constexpr int kLeft = 37;
constexpr int kUp = 38;
constexpr int kRight = 39;
constexpr int kDown = 40;

std::string RowLabel(int i) {
  return "Row " + std::to_string(i);
}

class ListBoxTest : public WidgetTest {
 protected:
  TPDAUIEngineElementListBox* NewList(int rows, const std::string& attributes = "") {
    auto* list = LoadXml<TPDAUIEngineElementListBox>(
        "<listbox onCommand=\"open\" onSelectedIndexChangedCommand=\"select\" " + attributes + "/>");
    for (int i = 0; i < rows; i++) {
      Item item(RowLabel(i).c_str(), nullptr, i);
      list->items.Inserta(&item);
    }
    list->SetBounds(0, 0, kListWidth, kListHeight);
    return list;
  }

  // Centre of the row at a visible position, in the list's coordinates, at the current scroll.
  int RowY(TPDAUIEngineElementListBox* list, int position) {
    return position * kPitch - list->scrollBar.position + kPitch / 2;
  }

  void KeyDown(TPDAUIEngineElementListBox* list, int key, bool* handled = nullptr) {
    bool down = false, suppress = false;
    list->OnKeyDown(key, &down, &suppress);
    if (handled != nullptr) *handled = down;
  }
  bool KeyUp(TPDAUIEngineElementListBox* list, int key) {
    bool up = false;
    list->OnKeyUp(key, &up, 0);
    return up;
  }

  // A button in front of the list, where the focus goes when it leaves the list upwards.
  TPDAUIEngineElementButton* ButtonBefore() {
    return LoadXml<TPDAUIEngineElementButton>("<button label=\"before\" onCommand=\"b\"/>");
  }
};

TEST_F(ListBoxTest, TenThousandRowsScrollToTheRowAsked) {
  auto* list = NewList(kRows);
  EXPECT_EQ(list->itemHeight, kPitch);
  EXPECT_TRUE(list->scrollBar.visible);
  EXPECT_EQ(list->scrollBar.contentSize, kRows * kPitch);
  EXPECT_EQ(list->scrollBar.pageSize, kListHeight);
  for (int row : {5000, 17, 9998, 123, 4000}) {
    list->ScrollToItem(row);
    int top = row * kPitch - list->scrollBar.position;
    EXPECT_GE(top, 0) << row;
    EXPECT_LE(top + kPitch, kListHeight) << row;
  }
  // The last row scrolls to the very end, row 0 to the top.
  EXPECT_EQ(list->ScrollToItem(kRows - 1), kRows * kPitch - kListHeight);
  EXPECT_EQ(list->ScrollToItem(0), 0);
  list->ScrollToItem(5000);
  list->items[6000].visible = false;
  EXPECT_EQ(list->ScrollToItem(6000), 0);
  EXPECT_EQ(list->GetVisiblePosition(6000), -1);
  EXPECT_EQ(list->GetVisiblePosition(6001), 6000);
  EXPECT_EQ(list->GetVisibleItemCount(), kRows - 1);
}

// A filler's vouch that all its rows are visible spares the layout reading every row, and
// holds only for the rows as vouched: once rows come or go, hidden rows count again.
TEST_F(ListBoxTest, AVouchForVisibleRowsEndsWhenTheRowsChange) {
  auto hiddenRowAt = [](TPDAUIEngineElementListBox& list, int index) {
    Item row("hidden", nullptr, 0);
    row.visible = false;
    list.items.Inserta(&row, index);
  };
  struct Case {
    const char* change;
    std::function<void(TPDAUIEngineElementListBox&)> apply;
    int visible;
  };
  const Case cases[] = {
      {"nothing", [](TPDAUIEngineElementListBox&) {}, 3},
      {"a hidden row added", [&](TPDAUIEngineElementListBox& list) { hiddenRowAt(list, -1); }, 3},
      {"a hidden row put first", [&](TPDAUIEngineElementListBox& list) { hiddenRowAt(list, 0); }, 3},
      {"a row removed and the last hidden",
       [](TPDAUIEngineElementListBox& list) {
         list.items.Elimina(0);
         list.items[1].visible = false;
       },
       1},
      {"the rows emptied", [](TPDAUIEngineElementListBox& list) { list.items.Vacia(true); }, 0},
  };
  for (const Case& c : cases) {
    auto* list = NewList(3);
    list->VouchAllRowsVisible();
    c.apply(*list);
    EXPECT_EQ(list->GetVisibleItemCount(), c.visible) << c.change;
    list->SetBounds(0, 0, kListWidth, kListHeight);
    EXPECT_EQ(list->scrollBar.contentSize, c.visible * kPitch) << c.change;
  }
}

TEST_F(ListBoxTest, TapsHitTheRowsOfTheScrolledList) {
  auto* list = NewList(kRows);
  for (int row : {5000, 0, 9999, 42}) {
    list->ScrollToItem(row);
    log.clear();
    list->OnMouseDown(50, RowY(list, row), 0, 0, 0);
    EXPECT_EQ(list->selectedIndex, row);
    EXPECT_EQ(log, (Log{"select"}));
    bool handled = false;
    list->OnMouseUp(50, RowY(list, row), 0, &handled);
    EXPECT_EQ(log, (Log{"select", "sound soundClick", "open"}));
  }
  // Hidden rows take no place: the tenth place shows row 20.
  list->ScrollToItem(0);
  for (int i = 10; i < 20; i++) list->items[i].visible = false;
  list->SetBounds(0, 0, kListWidth, kListHeight);
  list->OnMouseDown(50, RowY(list, 10), 0, 0, 0);
  EXPECT_EQ(list->selectedIndex, 20);
}

TEST_F(ListBoxTest, ATapOnTheSelectedRowRaisesTheCommandAtItsScreenPosition) {
  auto* list = NewList(30);
  list->SetBounds(10, 20, kListWidth, kListHeight);
  log.clear();
  Tap(list, 50, RowY(list, 3));
  EXPECT_EQ(log, (Log{"select", "sound soundClick", "open"}));
  EXPECT_EQ(page.last.x, 60);
  EXPECT_EQ(page.last.y, 20 + RowY(list, 3));
  // Selecting it again still raises the selection command.
  log.clear();
  list->OnMouseDown(50, RowY(list, 3), 0, 0, 0);
  EXPECT_EQ(log, (Log{"select"}));
  list->raiseCommandOnMouseDown = false;
  log.clear();
  Tap(list, 50, RowY(list, 4));
  EXPECT_EQ(log, (Log{"select"}));
}

TEST_F(ListBoxTest, KeysMoveTheSelectionAndScrollWithIt) {
  auto* list = NewList(kRows);
  list->selectedIndex = 5000;
  list->ScrollToItem(5000);
  struct Case {
    int key;
    int expected;
  } cases[] = {{kDown, 5001},   {kDown, 5002},
               {kUp, 5001},     {kPageDown, 5001 + kPageRows - 1},
               {kPageUp, 5001}, {kPageUp, 5001 - (kPageRows - 1)}};
  for (const Case& c : cases) {
    log.clear();
    bool handled = false;
    KeyDown(list, c.key, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(list->selectedIndex, c.expected) << c.key;
    EXPECT_EQ(log, (Log{"select"})) << c.key;
    int top = c.expected * kPitch - list->scrollBar.position;
    EXPECT_GE(top, 0);
    EXPECT_LE(top + kPitch, kListHeight);
  }
  list->selectedIndex = 3;
  KeyDown(list, kPageUp);
  EXPECT_EQ(list->selectedIndex, 0);
  list->selectedIndex = kRows - 3;
  KeyDown(list, kPageDown);
  EXPECT_EQ(list->selectedIndex, kRows - 1);
  EXPECT_EQ(list->scrollBar.position, kRows * kPitch - kListHeight);
}

TEST_F(ListBoxTest, KeysPassTheFocusOnAtTheEndsAndWithoutASelection) {
  auto* before = ButtonBefore();
  auto* list = NewList(5);
  auto* after = LoadXml<TPDAUIEngineElementButton>("<button label=\"after\" onCommand=\"a\"/>");
  page.SetFocus(list, false);
  list->selectedIndex = 0;
  KeyDown(list, kUp);
  EXPECT_EQ(page.focus, before);
  page.SetFocus(list, false);
  list->selectedIndex = 4;
  KeyDown(list, kDown);
  EXPECT_EQ(page.focus, after);
  // Down without a selection counts row 0 and lands on the second row.
  list->selectedIndex = -1;
  KeyDown(list, kDown);
  EXPECT_EQ(list->selectedIndex, 1);
  // Page down without a selection selects nothing and scrolls to the top.
  list->selectedIndex = -1;
  list->scrollBar.position = 24;
  log.clear();
  KeyDown(list, kPageDown);
  EXPECT_EQ(list->selectedIndex, -1);
  EXPECT_EQ(list->scrollBar.position, 0);
  // An empty list hands the focus on (round to the first element of the page).
  auto* empty = NewList(0);
  page.SetFocus(empty, false);
  KeyDown(empty, kDown);
  EXPECT_EQ(page.focus, before);
  EXPECT_EQ(empty->selectedIndex, -1);
}

TEST_F(ListBoxTest, DisabledRowsAreNotSelectable) {
  auto* list = NewList(kRows);
  list->items[5001].enabled = false;
  list->selectedIndex = 5000;
  list->ScrollToItem(5000);
  KeyDown(list, kDown);
  EXPECT_EQ(list->selectedIndex, 5002);
  KeyDown(list, kUp);
  EXPECT_EQ(list->selectedIndex, 5000);
  // A tap on the disabled row selects nothing and raises nothing.
  log.clear();
  Tap(list, 50, RowY(list, 5001));
  EXPECT_EQ(list->selectedIndex, 5000);
  EXPECT_TRUE(log.empty());
  // A disabled row selected by a screen takes neither Space nor Enter.
  list->selectedIndex = 5001;
  for (int key : {kSpace, kEnter}) {
    KeyDown(list, key);
    EXPECT_TRUE(KeyUp(list, key));
    EXPECT_FALSE(list->pressed);
  }
  EXPECT_TRUE(log.empty());
  list->selectedIndex = 5000;
  KeyDown(list, kEnter);
  EXPECT_TRUE(list->pressed);
  KeyUp(list, kEnter);
  EXPECT_EQ(log, (Log{"sound soundClick", "open"}));
}

TEST_F(ListBoxTest, GridLeftWithNothingSelectableBeforeKeepsTheSelection) {
  auto* before = ButtonBefore();
  auto* list = NewList(6, "minimumItemWidth=\"60\"");
  page.SetFocus(list, false);
  list->items[0].enabled = false;
  list->selectedIndex = 1;
  log.clear();
  bool handled = false;
  KeyDown(list, kLeft, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(list->selectedIndex, 1);
  EXPECT_TRUE(log.empty());
  EXPECT_EQ(page.focus, before);
  // With a selectable cell to the left the selection moves to it.
  list->selectedIndex = 3;
  KeyDown(list, kLeft);
  EXPECT_EQ(list->selectedIndex, 2);
  EXPECT_EQ(log, (Log{"select"}));
  // A plain list leaves Left to its parent.
  auto* plain = NewList(3);
  plain->selectedIndex = 1;
  KeyDown(plain, kLeft, &handled);
  EXPECT_EQ(plain->selectedIndex, 1);
}

TEST_F(ListBoxTest, GridCellsAreHitByColumnAndLine) {
  auto* list = NewList(100, "minimumItemWidth=\"60\"");
  // 184 pixels beside the bar give three columns of 61 pixels.
  ASSERT_TRUE(list->scrollBar.visible);
  EXPECT_EQ(list->scrollBar.contentSize, 34 * kPitch);
  list->OnMouseDown(130, kPitch + 3, 0, 0, 0);
  EXPECT_EQ(list->selectedIndex, 5);
  list->OnMouseDown(10, 3, 0, 0, 0);
  EXPECT_EQ(list->selectedIndex, 0);
  // Down goes one line: three rows on.
  KeyDown(list, kDown);
  EXPECT_EQ(list->selectedIndex, 3);
}

TEST_F(ListBoxTest, GridThatFitsAgainDropsTheBarOfASmallerSize) {
  // 64-pixel cells: three columns across 200 pixels, two beside the 16-pixel bar.
  auto* list = NewList(6, "minimumItemWidth=\"64\"");
  struct Size {
    int height;
    bool bar;
    int contentLines;
  } sizes[] = {{kListHeight, false, 2}, {20, true, 3}, {30, false, 2}, {20, true, 3}, {2 * kPitch, false, 2}};
  for (const Size& size : sizes) {
    SCOPED_TRACE(size.height);
    list->SetBounds(0, 0, kListWidth, size.height);
    EXPECT_EQ(list->scrollBar.visible, size.bar);
    EXPECT_EQ(list->scrollBar.contentSize, size.contentLines * kPitch);
  }
  // Three columns: the third cell of the first line lies at the right.
  list->OnMouseDown(150, 3, 0, 0, 0);
  EXPECT_EQ(list->selectedIndex, 2);
}

TEST_F(ListBoxTest, OpenDropDownGridWalksItsCellsWithLeftAndRight) {
  auto* grid = NewList(6, "minimumItemWidth=\"60\"");
  page.ShowPopup(grid);
  page.SetFocus(grid, false);
  grid->selectedIndex = 0;
  const struct {
    int key;
    int selected;
  } steps[] = {{kRight, 1}, {kRight, 2}, {kLeft, 1}, {kLeft, 0}, {kLeft, 0}};
  for (const auto& step : steps) {
    bool handled = false;
    KeyDown(grid, step.key, &handled);
    EXPECT_TRUE(handled);
    EXPECT_EQ(grid->selectedIndex, step.selected);
    EXPECT_EQ(page.focus, grid) << "the focus stays in the open grid at its first cell";
  }
  page.CloseAllPopups();
  // An open one-column list keeps the arrows to itself without moving.
  auto* plain = NewList(3);
  page.ShowPopup(plain);
  page.SetFocus(plain, false);
  plain->selectedIndex = 1;
  bool handled = false;
  KeyDown(plain, kRight, &handled);
  EXPECT_TRUE(handled);
  EXPECT_EQ(plain->selectedIndex, 1);
  page.CloseAllPopups();
}

TEST_F(ListBoxTest, HorizontalRowKeepsSlotsAndSelectsDisabledRowsWithoutCommand) {
  auto* list = NewList(3, "showHorizontal=\"true\"");
  EXPECT_FALSE(list->scrollBar.visible);
  EXPECT_EQ(list->itemHeight, kListHeight);
  list->items[1].visible = false;
  list->items[2].enabled = false;
  log.clear();
  Tap(list, 2 * 80 + 5, 10);
  EXPECT_EQ(list->selectedIndex, 2);
  EXPECT_EQ(log, (Log{"select"}));
  Canvas canvas(kListWidth, kListHeight);
  engine.drawn.clear();
  PaintAt(list, canvas.dc);
  ASSERT_EQ(engine.drawn.size(), 2u);
  EXPECT_EQ(engine.drawn[1].text, "Row 2");
  EXPECT_EQ(engine.drawn[1].rect.left, 160);
}

TEST_F(ListBoxTest, AbsurdRowMetricsStayWithinCountableRange) {
  auto* wide = NewList(5, "showHorizontal=\"true\" itemWidth=\"2000000000\" paddingItemLeft=\"-2000000000\"");
  EXPECT_EQ(wide->itemWidth, 1 << 16);
  EXPECT_EQ(wide->itemPadding.left, -(1 << 16));
  Tap(wide, 70000, 10);
  EXPECT_EQ(wide->selectedIndex, 1);
  auto* tall = NewList(kRows, "minimumItemHeight=\"2000000000\"");
  EXPECT_EQ(tall->itemHeight, 1 << 16);
  tall->ScrollToItem(kRows - 1);
  Canvas canvas(kListWidth, kListHeight);
  engine.drawn.clear();
  PaintAt(tall, canvas.dc);
  EXPECT_EQ(engine.drawn.size(), 1u);
}

TEST_F(ListBoxTest, KineticReleaseWithAHiddenBarSelectsTwice) {
  auto* list = NewList(3, "scrollmode=\"iscroll\"");
  EXPECT_EQ(list->scrollBar.effectiveMode, ScrollModeIscroll);
  EXPECT_FALSE(list->scrollBar.visible);
  log.clear();
  Tap(list, 50, 5);
  EXPECT_EQ(log, (Log{"select", "select", "sound soundClick", "open"}));
}

TEST_F(ListBoxTest, KineticPressGoesToTheBarAndAReleaseAfterADragSelectsNothing) {
  auto* list = NewList(kRows, "scrollmode=\"iscroll\"");
  ASSERT_TRUE(list->scrollBar.visible);
  log.clear();
  list->OnMouseDown(50, 100, 0, 0, 0);
  EXPECT_TRUE(list->scrollBarCaptured);
  EXPECT_EQ(list->selectedIndex, -1);
  bool handled = false;
  list->OnMouseMove(50, 60, 0, &handled, 0, 0);
  list->OnMouseMove(50, 40, 0, &handled, 0, 0);
  EXPECT_TRUE(list->scrollBar.dragging);
  EXPECT_EQ(list->scrollBar.position, 20);
  list->OnMouseUp(50, 40, 0, &handled);
  EXPECT_EQ(list->selectedIndex, -1);
  EXPECT_TRUE(log.empty());
  // Once the glide is over, a quick tap without movement selects the row under it.
  page.SetAnimating(false);
  list->OnMouseDown(50, 30, 0, 0, 0);
  list->OnMouseUp(50, 32, 0, &handled);
  EXPECT_EQ(list->selectedIndex, (32 + list->scrollBar.position) / kPitch);
  EXPECT_EQ(log.back(), "open");
}

TEST_F(ListBoxTest, CheckBoxZoneRaisesOnlyTheCheckedCommand) {
  auto* list = NewList(5, "showCheckBox=\"true\" onSelectedCheckedUncheckedCommand=\"check\"");
  list->selectedIndex = 2;
  log.clear();
  Tap(list, 2, RowY(list, 2));
  EXPECT_EQ(log, (Log{"select", "check"}));
  EXPECT_FALSE(list->items[2].checked);
  log.clear();
  Tap(list, 100, RowY(list, 2));
  EXPECT_EQ(log, (Log{"select", "sound soundClick", "open"}));
  // Space on a row with a check box raises the checked command; Enter only when asked to.
  list->items[2].checked = true;
  log.clear();
  KeyUp(list, kSpace);
  KeyUp(list, kEnter);
  EXPECT_EQ(log, (Log{"check", "sound soundClick", "open"}));
}

TEST_F(ListBoxTest, PaintsTheSelectedRowInTheFocusLookWithoutFocus) {
  auto* list = NewList(kRows, "backgroundItem=\"#00FF00\" backgroundItemFocus=\"#0000FF\"");
  list->selectedIndex = 5000;
  list->ScrollToItem(5000);
  ASSERT_FALSE(list->IsFocused());
  Canvas canvas(kListWidth, kListHeight);
  engine.drawn.clear();
  PaintAt(list, canvas.dc);
  EXPECT_TRUE(list->focusSelectedItemAlways);
  // Only the rows in view are drawn, the first one at the top.
  ASSERT_EQ(engine.drawn.size(), static_cast<size_t>(kPageRows + 1));
  int first = list->scrollBar.position / kPitch;
  EXPECT_EQ(engine.drawn.front().text, RowLabel(first));
  for (const DrawnText& text : engine.drawn) {
    bool selected = text.text == RowLabel(5000);
    EXPECT_EQ(text.color, selected ? TColoresIG::F_White : TColoresIG::F_Black) << text.text;
    EXPECT_EQ(text.flags, 0x24);
  }
  int selectedTop = 5000 * kPitch - list->scrollBar.position;
  TColorIG blue = TColorIG::FromRGB(0, 0, 255), green = TColorIG::FromRGB(0, 255, 0);
  EXPECT_EQ(canvas.At(5, selectedTop + 5), blue);
  EXPECT_EQ(canvas.At(5, selectedTop - 5), green);
}

// A row with a pressed image shows it while the row is pressed, its own image otherwise.
TEST_F(ListBoxTest, APressedRowShowsItsPressedImage) {
  auto* list = NewList(2,
                       "backgroundItem=\"#FFFFFF\" backgroundItemFocus=\"#FFFFFF\" "
                       "backgroundItemPressed=\"#FFFFFF\"");
  TColorIG red = TColorIG::FromRGB(255, 0, 0), blue = TColorIG::FromRGB(0, 0, 255);
  std::unique_ptr<TDibIG> image = SolidImage(8, 8, red), pressedImage = SolidImage(8, 8, blue);
  for (int i = 0; i < 2; i++) {
    list->items[i].image = image.get();
    list->items[i].imagePressed = pressedImage.get();
  }
  list->selectedIndex = 0;
  auto rowImage = [&](int row) {
    Canvas canvas(kListWidth, kListHeight);
    PaintAt(list, canvas.dc);
    return std::make_pair(canvas.CountInRow(row * kPitch + kPitch / 2, red),
                          canvas.CountInRow(row * kPitch + kPitch / 2, blue));
  };
  EXPECT_GT(rowImage(0).first, 0);
  EXPECT_EQ(rowImage(0).second, 0);
  list->pressed = true;
  EXPECT_EQ(rowImage(0).first, 0);
  EXPECT_GT(rowImage(0).second, 0) << "the selected row is the pressed one";
  EXPECT_GT(rowImage(1).first, 0);
  EXPECT_EQ(rowImage(1).second, 0);
}

// A list taller than the scrolled box that holds it, painted under a clip of the caller's:
// nothing lands outside that clip, and the caller has its clip back afterwards.
TEST_F(ListBoxTest, PaintingInsideAScrolledBoxKeepsTheClipInForce) {
  auto* box = LoadXml<TPDAUIEngineElementBox>("<box layout=\"VerticalScroll\"/>");
  auto* list = LoadXml<TPDAUIEngineElementListBox>(
      "<listbox minimumHeight=\"300\" backgroundItem=\"#00FF00\" background=\"#FF0000\"/>", box);
  for (int i = 0; i < 40; i++) {
    Item item(RowLabel(i).c_str(), nullptr, i);
    list->items.Inserta(&item);
  }
  box->SetBounds(0, 20, kListWidth, 150);
  const TRectIG clip(10, 40, 150, 120);
  Canvas canvas(kListWidth + 40, 320);
  canvas.dc.SelectClipRect(clip);
  PaintAt(box, canvas.dc);
  EXPECT_EQ(canvas.dc.GetClipRect(), clip);
  TColorIG black = TColorIG::FromRGB(0, 0, 0), green = TColorIG::FromRGB(0, 255, 0);
  EXPECT_EQ(canvas.At(20, 60), green);  // the rows are painted where the clip lets them
  for (int y = 0; y < 320; y++)
    for (int x = 0; x < kListWidth + 40; x++)
      if (!RectContainsPoint(clip, TPointIG(x, y))) {
        ASSERT_EQ(canvas.At(x, y), black) << x << "," << y;
      }

  // Painted on its own, the list leaves the clip as it found it too.
  Canvas alone(kListWidth, 320);
  alone.dc.SelectClipRect(clip);
  PaintAt(list, alone.dc);
  EXPECT_EQ(alone.dc.GetClipRect(), clip);
}

TEST_F(ListBoxTest, LabelsWrapOrTakeTwoLinesWithTheirDescription) {
  auto* list = NewList(2, "showLabelMultilines=\"2\"");
  Canvas canvas(kListWidth, kListHeight);
  engine.drawn.clear();
  PaintAt(list, canvas.dc);
  EXPECT_EQ(engine.drawn[0].flags, 0x40014);
  EXPECT_EQ(engine.drawn[0].maxLines, 2);
  auto* described = NewList(2, "showDescription=\"true\" foregroundItemDescription=\"#FF0000\"");
  described->items[1].description = "second line";
  EXPECT_EQ(described->itemHeight, 2 * 10 + 2);
  engine.drawn.clear();
  PaintAt(described, canvas.dc);
  ASSERT_EQ(engine.drawn.size(), 4u);
  const DrawnText& label = engine.drawn[2];
  const DrawnText& description = engine.drawn[3];
  EXPECT_EQ(label.text, "Row 1");
  EXPECT_EQ(label.flags, 0x40024);
  EXPECT_EQ(description.text, "second line");
  EXPECT_EQ(description.color, TColorIG::FromRGB(255, 0, 0));
  EXPECT_EQ(label.rect.bottom, description.rect.top);
}

struct PainterRecord {
  std::vector<intptr_t> data;
  std::vector<bool> selected;
  TRectIG last;

  static void Paint(void* context, IDC*, int left, int top, int right, int bottom, Item* item, bool selected,
                    bool) {
    auto* self = static_cast<PainterRecord*>(context);
    self->data.push_back(item->data);
    self->selected.push_back(selected);
    self->last = TRectIG(left, top, right, bottom);
  }
};

// Painting starts near the view instead of walking from the top when every row is
// visible; the rows painted must be those in view wherever the list stands, and a row
// hidden above the view (laid out again) moves them all by one.
TEST_F(ListBoxTest, AScrolledLongListPaintsTheRowsInView) {
  auto* list = NewList(kRows);
  PainterRecord record;
  list->customPaint = true;
  list->customItemPainter = &PainterRecord::Paint;
  list->customItemPainterContext = &record;
  Canvas canvas(kListWidth, kListHeight);
  auto firstPainted = [&](int scroll) {
    list->scrollBar.position = scroll;
    record.data.clear();
    PaintAt(list, canvas.dc);
    return record.data.empty() ? intptr_t(-1) : record.data.front();
  };
  for (int i = 0; i < kRows; i++) list->items[i].data = i;
  for (int row : {0, 1, 2, 3, 17, 5000, 9990}) {
    SCOPED_TRACE(row);
    EXPECT_EQ(firstPainted(row * kPitch), row);
    EXPECT_EQ(firstPainted(row * kPitch + kPitch / 2), row) << "half of it in view";
  }
  list->items[10].visible = false;
  list->SetBounds(0, 0, kListWidth, kListHeight);
  EXPECT_EQ(firstPainted(5000 * kPitch), 5001);
  EXPECT_EQ(firstPainted(5 * kPitch), 5);
}

TEST_F(ListBoxTest, PointerSizedItemDataAndPainterContextSurviveCopies) {
  static_assert(sizeof(Item::data) == sizeof(void*), "item data holds a pointer");
  static_assert(sizeof(TPDAUIEngineElementListBox::customItemPainterContext) == sizeof(void*), "");
  PainterRecord record;
  auto* list = NewList(0, "paddingItem=\"2\"");
  // Addresses above 4 GiB must come back whole.
  const intptr_t high = static_cast<intptr_t>(0x7FFF12345678LL);
  for (intptr_t value : {high, reinterpret_cast<intptr_t>(&record)}) {
    Item item("x", nullptr, 0);
    item.data = value;
    list->items.Inserta(&item);
  }
  list->SetBounds(0, 0, kListWidth, kListHeight);
  list->selectedIndex = 1;
  list->customPaint = true;
  list->customItemPainter = &PainterRecord::Paint;
  list->customItemPainterContext = &record;
  auto* copy = NewList(0);
  copy->CopyFrom(list);
  copy->items.Inserta(&list->items[0]);
  copy->items.Inserta(&list->items[1]);
  copy->SetBounds(0, 0, kListWidth, kListHeight);
  Canvas canvas(kListWidth, kListHeight);
  engine.drawn.clear();
  PaintAt(copy, canvas.dc);
  EXPECT_EQ(record.data, (std::vector<intptr_t>{high, reinterpret_cast<intptr_t>(&record)}));
  EXPECT_EQ(record.selected, (std::vector<bool>{false, false}));
  EXPECT_TRUE(engine.drawn.empty());
  EXPECT_EQ(record.last.left, 2);
}

TEST_F(ListBoxTest, ShortRowConstructorKeepsThePointerAndAppendsAPlainRow) {
  auto* list = NewList(0);
  int target = 0;
  const void* high = reinterpret_cast<const void*>(static_cast<intptr_t>(0x7FFF12345678LL));
  for (const void* pointer : {static_cast<const void*>(&target), high, static_cast<const void*>(nullptr)}) {
    Item row("Lindmoor", nullptr, pointer);
    list->items.Inserta(&row);
  }
  ASSERT_EQ(list->items.count, 3);
  EXPECT_EQ(list->items[0].data, reinterpret_cast<intptr_t>(&target));
  EXPECT_EQ(list->items[1].data, reinterpret_cast<intptr_t>(high)) << "pointers above 4 GiB stay whole";
  EXPECT_EQ(list->items[2].data, 0);
  for (int i = 0; i < 3; i++) {
    const Item& row = list->items[i];
    EXPECT_STREQ(row.label.c_str(), "Lindmoor");
    EXPECT_EQ(row.description.Length(), 0);
    EXPECT_TRUE(row.enabled && row.visible);
    EXPECT_EQ(row.value, 0);
    EXPECT_FALSE(row.checked || row.showCheckBox || row.showDescription || row.showMoreArrow ||
                 row.spareFlag);
    EXPECT_EQ(row.indent, 0);
  }
  // A number still takes the value form.
  EXPECT_EQ(Item("x", nullptr, 7).value, 7);
  EXPECT_EQ(Item("x", nullptr, 0).data, 0);
}

TEST_F(ListBoxTest, CopiesLeaveOutRowsSelectionAndSomeLooks) {
  auto* list = NewList(3, "showCheckBoxAtRight=\"true\" backgroundItemH=\"#123456\" itemWidth=\"90\"");
  list->selectedIndex = 1;
  list->descriptionFont.size = 30;
  list->onSelectedIndexChangedCommand = "picked";
  auto* copy = NewList(0);
  copy->CopyFrom(list);
  EXPECT_EQ(copy->items.count, 0);
  EXPECT_EQ(copy->selectedIndex, -1);
  EXPECT_FALSE(copy->showCheckBoxAtRight);
  EXPECT_EQ(copy->itemBackgroundH[ItemStateItem].color, TColoresIG::F_White);
  EXPECT_EQ(copy->itemWidth, 80);
  EXPECT_NE(copy->descriptionFont.size, 30);
  EXPECT_STREQ(copy->onSelectedIndexChangedCommand.c_str(), "picked");
  list->DetachFromPage();
  EXPECT_EQ(list->items.count, 0);
}

// "scrollMargin" gives all four sides of the bar and the named sides override it, all
// scaled by the skin; a side not named takes the common value as its default, which
// GetAttributeInt scales once more. A list box takes any written value, -1 and empty
// included (a box does not).
TEST_F(ListBoxTest, ScrollMarginsScaleAndTakeAnyWrittenValue) {
  engine.skin.scale = 2.0f;
  const struct {
    const char* attributes;
    int top, left, right, bottom;
  } cases[] = {
      {R"(scrollMargin="3")", 12, 12, 12, 12},
      {R"(scrollMargin="3" scrollMarginLeft="1" scrollMarginBottom="0")", 12, 2, 12, 0},
      {R"(scrollMargin="-1")", -4, -4, -4, -4},
      {R"(scrollMargin="")", 0, 0, 0, 0},
      {R"(scrollMargin="-1" scrollMarginTop="4" scrollMarginRight="-1")", 8, -4, -2, -4},
  };
  for (const auto& c : cases) {
    const TPDAUIEngineMargins& m = NewList(0, c.attributes)->scrollBar.margin;
    EXPECT_EQ((std::vector<int>{m.top, m.left, m.right, m.bottom}),
              (std::vector<int>{c.top, c.left, c.right, c.bottom}))
        << c.attributes;
  }
}

TEST_F(ListBoxTest, KeepsItsSettingsInTheCompiledRecord) {
  auto* list =
      NewList(2,
              "listScale=\"1.2\" foregroundItem=\"#010203\" backgroundItemPressedH=\"#040506\" "
              "borderItemFocus=\"Solid 2 #070809\" showDescription=\"true\" showCheckBox=\"true\" "
              "showImage=\"false\" showLabel=\"false\" showLabelMultilines=\"3\" scrollmode=\"default\" "
              "smothScroll=\"true\" smallStep=\"7\" autoScrollPixelsPerSecond=\"90\" "
              "iscrollShadowMode=\"white\" scrollMarginTop=\"3\" paddingItemLeft=\"10\" marginItemLeft=\"5\" "
              "raiseCommandOnMouseDown=\"false\" minimumItemHeight=\"30\" minimumItemWidth=\"40\" "
              "raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey=\"true\" showHorizontal=\"true\" "
              "showCheckBoxAtRight=\"true\" itemWidth=\"50\" fontItemDescriptionBold=\"true\" "
              "fontItemDescriptionSize=\"9\" onSelectedCheckedUncheckedCommand=\"check\"");
  list->selectedIndex = 1;
  list->customPaint = true;
  // The list's own scale: paddings, margins and limits scaled by 1.2, the font too.
  EXPECT_FLOAT_EQ(list->listScale, 1.2f);
  EXPECT_EQ(list->itemPadding.left, 12);
  EXPECT_EQ(list->itemMargin.left, 6);
  EXPECT_EQ(list->font.size, 14);
  auto* copy = RoundTrip<TPDAUIEngineElementListBox>(list);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->selectedIndex, 1);
  EXPECT_TRUE(copy->customPaint && copy->showDescription && copy->showCheckBox && copy->showHorizontal);
  EXPECT_FALSE(copy->showImage || copy->showLabel || copy->raiseCommandOnMouseDown);
  EXPECT_EQ(copy->showLabelMultilines, 3);
  EXPECT_EQ(copy->itemForeground[ItemStateItem], TColorIG::FromRGB(1, 2, 3));
  EXPECT_EQ(copy->itemBackgroundH[ItemStatePressed].color, TColorIG::FromRGB(4, 5, 6));
  EXPECT_EQ(copy->itemBorder[ItemStateFocus].width, 2);
  EXPECT_EQ(copy->scrollBar.scrollMode, ScrollModeDefault);
  EXPECT_TRUE(copy->scrollBar.smothScroll);
  EXPECT_EQ(copy->scrollBar.step, 7);
  EXPECT_EQ(copy->scrollBar.autoScrollPixelsPerSecond, 90);
  EXPECT_EQ(copy->scrollBar.iscrollShadowMode, ScrollShadowWhite);
  EXPECT_EQ(copy->scrollBar.margin.top, 3);
  EXPECT_TRUE(copy->raiseSelectedCheckedUncheckedCommandWhenUncheckedByKey && copy->showCheckBoxAtRight);
  EXPECT_EQ(copy->itemWidth, list->itemWidth);
  EXPECT_EQ(copy->minimumItemWidth, list->minimumItemWidth);
  EXPECT_FLOAT_EQ(copy->listScale, 1.2f);
  EXPECT_TRUE(copy->descriptionFont.bold);
  EXPECT_EQ(copy->descriptionFont.size, 9);
  EXPECT_STREQ(copy->onSelectedCheckedUncheckedCommand.c_str(), "check");
}

TEST_F(ListBoxTest, ListScaleIsDroppedOnLargeSkins) {
  engine.skin.scale = 2.0f;
  auto* list = NewList(0, "listScale=\"1.2\" paddingItemTop=\"10\"");
  EXPECT_EQ(list->listScale, 0.0f);
  EXPECT_EQ(list->itemPadding.top, 20);
  engine.skin.scale = 1.0f;
}

}  // namespace
}  // namespace widgets_test
