// The combo list over the whole screen: opened by a tap on a window-mode combo box, a
// tapped row is the choice at once and reaches the page below as the combo box's own
// command; Enter without a row empties the combo box; the rows of a self-painting property
// combo are painted by the gadget itself; and a page below that rebuilds its elements while
// the list is open is never read through a freed combo box.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app/GadgetElementoGPSAutoPintable.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/IDC.h"
#include "platform/engine/ValCampo.h"
#include "screens/dialogs/PageInputComboBox.h"
#include "tests/screens/dialogs/InputDialogFixture.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/ComboBox.h"

namespace app_test {
namespace {

class ComboPage : public InputDialogTest {
 protected:
  explicit ComboPage(platform::DisplayConfig screen = {240, 320, 96}) : InputDialogTest(screen) {
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      if (command.name.Strcmp("cmbChanged") != 0) return false;
      received.push_back({command.sender, command.result});
      return true;
    };
  }

  // A combo box of the root page with `rows` rows, in the given mode.
  template <class T = TPDAUIEngineElementComboBox>
  T* HostCombo(T* combo, int rows, int mode) {
    combo->mode = mode;
    combo->onCommand = "cmbChanged";
    root->AddChild(combo, nullptr, nullptr);
    combo->minimumHeight = combo->maximumHeight = 30;
    for (int i = 0; i < rows; ++i) {
      TPDAUIEngineElementListBox::ListBoxItem row(DString(("Row " + std::to_string(i)).c_str()), nullptr, i);
      row.description = "about it";
      combo->listBox->items.Inserta(&row);
    }
    root->Relayout();
    Pump();
    return combo;
  }
  TPDAUIEngineElementComboBox* PlainCombo(int rows, int mode = ComboBoxModeWindow) {
    return HostCombo(static_cast<TPDAUIEngineElementComboBox*>(ui().CreateElement("combobox")), rows, mode);
  }
  // Where a row is on the screen, as the list lays it out now.
  static TRectIG RowOnScreen(TPDAUIEngineElementListBox* list, int index) {
    TRectIG screen = list->GetScreenRect();
    int v = list->GetVisiblePosition(index);
    int top = screen.top + list->border[StateNormal].GetTopWidth() + list->padding.top +
              list->itemMargin.top + v * (list->itemHeight + list->padding.inner) - list->scrollBar.position;
    return TRectIG(screen.left + list->padding.left, top, screen.right - list->padding.right,
                   top + list->itemHeight - list->itemMargin.top - list->itemMargin.bottom);
  }
  void TapRow(TPDAUIEngineElementListBox* list, int index) {
    TRectIG row = RowOnScreen(list, index);
    Tap((row.left + row.right) / 2, (row.top + row.bottom) / 2);
  }

  struct Received {
    TPDAUIEngineElement* sender;
    int result;
  };
  std::vector<Received> received;
};

TEST_F(ComboPage, ATappedRowIsTheChoiceAndReachesThePageBelowFromTheCombo) {
  TPDAUIEngineElementComboBox* combo = PlainCombo(20);
  combo->SetSelectedIndex(12);
  Press(combo);
  auto* page = dynamic_cast<TPageInputComboBox*>(Top());
  ASSERT_NE(page, nullptr);
  ASSERT_EQ(page->lstItems->items.count, 20);
  EXPECT_STREQ(page->lstItems->items[19].label.c_str(), "Row 19");
  EXPECT_STREQ(page->lstItems->items[19].description.c_str(), "about it");
  EXPECT_EQ(page->lstItems->items[19].value, 19);
  EXPECT_EQ(page->lstItems->selectedIndex, 12);
  EXPECT_TRUE(page->btnOk->enabled);
  EXPECT_GE(page->lstItems->GetVisiblePosition(12), 0);
  SaveScreen("comboPage");

  // Scrolled to row 12, row 7 is further up: bring it into view, then tap it.
  page->lstItems->ScrollToItem(7);
  page->Invalidate();
  Pump();
  RunFor(500);
  TapRow(page->lstItems, 7);
  Tick();
  EXPECT_EQ(StackDepth(), 1) << "closed at once, without OK";
  EXPECT_STREQ(combo->value.c_str(), "Row 7");
  EXPECT_EQ(combo->GetSelectedIndex(), 7);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].sender, combo);
  EXPECT_EQ(received[0].result, 1);
}

TEST_F(ComboPage, EnterWithNoRowEmptiesTheComboAndStillAnswersOne) {
  TPDAUIEngineElementComboBox* combo = PlainCombo(5);
  combo->SetSelectedIndex(-1);
  combo->value = "left over";
  Press(combo);
  auto* page = dynamic_cast<TPageInputComboBox*>(Top());
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->btnOk->enabled);
  // Enter as a key file gives it to the page.
  const std::string keys = temp / "keys.cxml";
  std::ofstream(keys)
      << "<keysDefinitions><keyDefinition key=\"13\" key2=\"0\" when=\"press\" "
         "onlyInPages=\"pageInputComboBox\" break=\"true\" command=\"ok\"/></keysDefinitions>";
  ASSERT_TRUE(ui().keysManager.Load(DString(keys.c_str())));
  Key(VK_RETURN);
  Tick();
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_STREQ(combo->value.c_str(), "");
  EXPECT_EQ(combo->GetSelectedIndex(), -1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].result, 1);

  // Cancel leaves the combo box as it was and answers 0.
  combo->SetSelectedIndex(2);
  Press(combo);
  ASSERT_NE(dynamic_cast<TPageInputComboBox*>(Top()), nullptr);
  Key(VK_ESCAPE);
  Tick();
  EXPECT_STREQ(combo->value.c_str(), "Row 2");
  ASSERT_EQ(received.size(), 2u);
  EXPECT_EQ(received[1].result, 0);
}

TEST_F(ComboPage, APropertyCombosRowsArePaintedByTheGadgetAsInItsOwnList) {
  TTrackRutaBase track(teTrack, "Ridge");
  track.color = 0x000000FF;
  auto* gadget =
      HostCombo(new TGadgetElementoGPSAutoPintable(app.get(), &track, kCampoColor), 0, ComboBoxModeWindow);
  const uint32_t colours[] = {0x000000FF, 0x0000FF00, 0x00FF0000, 0x0000FFFF};
  for (uint32_t colour : colours) {
    auto* option = new TValCampo();
    option->number = colour;
    gadget->options.Inserta(option);
    TPDAUIEngineElementListBox::ListBoxItem row(DString(), nullptr, 0);
    gadget->listBox->items.Inserta(&row);
  }
  Press(gadget);
  auto* page = dynamic_cast<TPageInputComboBox*>(Top());
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(page->lstItems->customPaint);
  SaveScreen("comboPageColours");
  auto paint = [&](TPDAUIEngineElementListBox* list, int row, TDibIG& into) {
    IDC dc;
    ASSERT_TRUE(dc.BeginPaintDib(TRectIG(0, 0, 120, 30), nullptr, 0, 0));
    list->customItemPainter(list->customItemPainterContext, &dc, 0, 0, 120, 30, &list->items[row], false,
                            true);
    ASSERT_TRUE(dc.EndPaintDib(&into));
  };
  for (int row = 0; row < 4; ++row) {
    SCOPED_TRACE(row);
    TDibIG own, shown;
    paint(gadget->listBox, row, own);
    paint(page->lstItems, row, shown);
    int differing = 0, coloured = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 120; ++x) {
        differing += own.GetPixel(x, y) != shown.GetPixel(x, y);
        coloured += (own.GetPixel(x, y) & 0xFFFFFF) == colours[row];
      }
    }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(coloured, 100) << "the row's own colour";
  }
}

// The page below drops its combo box while the list is open (a check refresh rebuilding
// the rows): the choice sets nothing and the reply no longer names the combo box.
TEST_F(ComboPage, ACombosPageRebuiltMeanwhileIsNotReadAfterwards) {
  TPDAUIEngineElementComboBox* combo = PlainCombo(6);
  Press(combo);
  auto* page = dynamic_cast<TPageInputComboBox*>(Top());
  ASSERT_NE(page, nullptr);
  const void* gone = combo;
  root->RemoveChild(combo);  // deletes it
  EXPECT_EQ(page->ComboBox(), nullptr);
  page->Invalidate();
  Pump();
  RunFor(500);
  TapRow(page->lstItems, 3);
  Tick();
  EXPECT_EQ(StackDepth(), 1);
  ASSERT_EQ(received.size(), 1u);
  EXPECT_NE(static_cast<const void*>(received[0].sender), gone);
  EXPECT_EQ(received[0].result, 1);
}

class ComboPageLarge : public ComboPage {
 protected:
  ComboPageLarge() : ComboPage({480, 800, 192}) {}
};

TEST_F(ComboPageLarge, TheListOnALargeScreen) {
  TPDAUIEngineElementComboBox* combo = PlainCombo(20);
  combo->SetSelectedIndex(3);
  Press(combo);
  auto* page = dynamic_cast<TPageInputComboBox*>(Top());
  ASSERT_NE(page, nullptr);
  SaveScreen("comboPageLarge");
  RunFor(500);
  TapRow(page->lstItems, 5);
  Tick();
  EXPECT_STREQ(combo->value.c_str(), "Row 5");
}

}  // namespace
}  // namespace app_test
