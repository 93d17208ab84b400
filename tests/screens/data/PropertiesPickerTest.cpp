// The symbol grid's drop-down as a user drives it: taps and keys on the real page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PropertiesFixture.h"

namespace app_test {
namespace {

constexpr int kSymbolField = 2904;

class SymbolGridTest : public PropertiesTest {
 protected:
  TPDAUIEngineElementComboBox* Symbols() {
    return static_cast<TPDAUIEngineElementComboBox*>(Control(sheet, kSymbolField));
  }
  TPDAUIEngineElementListBox* OpenGrid() {
    Tap(Symbols());
    Tick();
    EXPECT_EQ(sheet->popups.count, 1);
    return Symbols()->listBox;
  }
  // The middle of a cell of the open grid, on the screen (a pop-up is placed in screen pixels).
  void TapCell(int index) {
    TPDAUIEngineElementListBox* grid = Symbols()->listBox;
    int inner = grid->width - grid->padding.left - grid->padding.right - 2;
    int cell = inner / 3;
    Tap(grid->left + 1 + grid->padding.left + index * cell + cell / 2, grid->top + grid->height / 2);
  }
  std::string Stored() { return sample->Find(kSymbolField)->text; }
  std::string Option(int i) { return sample->Find(kSymbolField)->options[i].text; }

  TPageProperties* sheet = nullptr;
};

TEST_F(SymbolGridTest, ClosesByTapEnterEscapeTabAndOutsideTap) {
  constexpr int kNoCell = -1, kBeside = -2;
  struct Case {
    const char* how;
    int tap;                 // a cell, kBeside, or kNoCell
    std::vector<UINT> keys;  // pressed after the tap
    int stored;              // option index, -1 for unchanged
    const char* focusTag;    // where the focus is afterwards
    int focusField;
  } cases[] = {
      {"tap on the third cell", 2, {}, 2, "combobox", kSymbolField},
      {"Right then Enter", kNoCell, {VK_RIGHT, VK_RETURN}, 1, "combobox", kSymbolField},
      {"Right, Left then Enter", kNoCell, {VK_RIGHT, VK_LEFT, VK_RETURN}, 0, "combobox", kSymbolField},
      {"Escape", kNoCell, {VK_RIGHT, VK_ESCAPE}, -1, "combobox", kSymbolField},
      {"Tab", kNoCell, {VK_RIGHT, VK_TAB}, -1, "checkbox", 2905},
      {"a tap beside the grid", kBeside, {}, -1, "combobox", kSymbolField},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    sheet = Open(sample);
    const std::string before = Stored();
    OpenGrid();
    if (c.tap >= 0) TapCell(c.tap);
    if (c.tap == kBeside) Tap(4, 4);
    for (UINT key : c.keys) Key(key);
    Tick();
    EXPECT_EQ(sheet->popups.count, 0) << "the grid is shut";
    EXPECT_FALSE(sheet->closed) << "closing the grid leaves the sheet open";
    EXPECT_EQ(Stored(), c.stored < 0 ? before : Option(c.stored));
    ASSERT_NE(sheet->focus, nullptr);
    EXPECT_EQ(std::string(sheet->focus->tag.c_str()), c.focusTag);
    EXPECT_EQ(sheet->focus->userValue, c.focusField);
    sheet->Close(0);
    Tick();
    sample->Find(kSymbolField)->text = before;
  }
}

TEST_F(SymbolGridTest, SelectedCellTakesTheSkinsSelectionLookAndNothingCoversTheGrid) {
  sheet = Open(sample);
  TPDAUIEngineElementListBox* grid = OpenGrid();
  ui().Invalidate(1);
  Tick();
  EXPECT_FALSE(grid->scrollBar.visible) << "three cells fit in one line";
  int inner = grid->width - grid->padding.left - grid->padding.right - 2;
  int cell = inner / 3;
  int y = grid->top + grid->height - grid->padding.bottom - 3;
  auto pixelOfCell = [&](int i) {
    return display->Pixel(grid->left + 1 + grid->padding.left + i * cell + 2, y);
  };
  const uint32_t selected = pixelOfCell(0) & 0xFFFFFF;
  EXPECT_NE(selected, 0u) << "not black";
  EXPECT_NE(selected, pixelOfCell(1) & 0xFFFFFF) << "set apart from the other cells";
  // The frame: the grid's edge differs from the sheet's background just outside it.
  EXPECT_NE(display->Pixel(grid->left, y) & 0xFFFFFF, display->Pixel(grid->left - 1, y) & 0xFFFFFF);
  // The sheet's large scroll buttons sit at its right edge; none is painted on the grid.
  EXPECT_EQ(display->Pixel(grid->left + grid->width - 2, grid->top + 1) & 0xFFFFFF,
            display->Pixel(grid->left + grid->width - 2, grid->top + grid->height - 2) & 0xFFFFFF);
}

}  // namespace
}  // namespace app_test
