// Combo boxes: the drop-down list opened, placed, shortened and chosen from; the chooser
// page reached through the engine's callback; keys; the command before the list; the list
// font; painting of the text, the entry image and the arrow; copies and compiled record.
#include <gtest/gtest.h>

#include <string>

#include "WidgetFixture.h"
#include "uiengine/widgets/ComboBox.h"

namespace widgets_test {
namespace {

using Item = TPDAUIEngineElementListBox::ListBoxItem;

constexpr int kComboWidth = 200;
constexpr int kComboHeight = 20;
// The list's rows: "A" is 10 pixels high, plus 2.
constexpr int kPitch = 12;
// The list takes the combo box's Solid 1 border and its paddings of 2.
constexpr int kListFrame = 2 * 1 + 2 * 2;

// A screen that answers the command raised before the list opens, filling the list.
class FillingBox : public TPDAUIEngineElementBox {
 public:
  bool OnEvent(TPDAUIEngineCommand& command) override {
    seen.push_back(command.name.c_str());
    if (command.name.Strcmp("fill") != 0) return true;
    auto* combo = static_cast<TPDAUIEngineElementComboBox*>(command.sender);
    Item item("late", nullptr, 7);
    combo->listBox->items.Inserta(&item);
    command.result = allow ? 1 : 0;
    return true;
  }

  bool allow = false;
  std::vector<std::string> seen;
};

struct ChooserDouble {
  std::vector<TPDAUIEngineElementComboBox*> shown;
  int choice = -1;

  // The application's chooser: "ok" sets the selection and the page below receives the
  // combo box's command.
  static int Show(void* user, TPDAUIEngineElementComboBox* combo, int) {
    auto* self = static_cast<ChooserDouble*>(user);
    self->shown.push_back(combo);
    if (self->choice >= 0) {
      combo->SetSelectedIndex(self->choice);
      TPDAUIEngineCommand reply(combo, combo->onCommand);
      combo->GetPage()->OnEvent(reply);
    }
    return 1;
  }
};

class ComboBoxTest : public WidgetTest {
 protected:
  TPDAUIEngineElementComboBox* NewCombo(int rows, int top = 100, const std::string& attributes = "",
                                        TPDAUIEngineElementBox* into = nullptr) {
    auto* combo =
        LoadXml<TPDAUIEngineElementComboBox>("<combobox onCommand=\"chosen\" " + attributes + "/>", into);
    for (int i = 0; i < rows; i++) {
      Item item(("Row " + std::to_string(i)).c_str(), nullptr, i);
      combo->listBox->items.Inserta(&item);
    }
    combo->SetBounds(10, top, kComboWidth, kComboHeight);
    return combo;
  }
  TRectIG ListRect(TPDAUIEngineElementComboBox* combo) {
    TPDAUIEngineElementListBox* list = combo->listBox;
    return TRectIG(list->left, list->top, list->left + list->width, list->top + list->height);
  }
};

TEST_F(ComboBoxTest, DropsDownUnderTheBoxAndChoosesTheTappedRow) {
  auto* combo = NewCombo(3);
  combo->SetSelectedIndex(0);
  combo->OnMouseDown(5, 5, 0, 0, 0);
  TPDAUIEngineElementListBox* list = combo->listBox;
  ASSERT_TRUE(list->IsShownAsPopup());
  EXPECT_EQ(page.focus, list);
  EXPECT_EQ(ListRect(combo), TRectIG(10, 121, 210, 121 + 3 * kPitch + kListFrame));
  EXPECT_EQ(std::string(list->id.c_str()), std::string(combo->id.c_str()) + "__listbox");
  // A tap on row 2 of the list: it is selected on the press and chosen on the release.
  log.clear();
  int rowY = 1 + 2 + 2 * kPitch + kPitch / 2;
  Tap(list, 50, rowY);
  EXPECT_FALSE(list->IsShownAsPopup());
  EXPECT_EQ(page.focus, combo);
  EXPECT_EQ(log.back(), "chosen");
  EXPECT_EQ(combo->GetSelectedIndex(), 2);
  // The screen refreshes the text itself.
  EXPECT_STREQ(combo->value.c_str(), "Row 0");
  combo->SetSelectedIndex(combo->GetSelectedIndex());
  EXPECT_STREQ(combo->value.c_str(), "Row 2");
}

TEST_F(ComboBoxTest, ATallListLosesWholeRowsOrEndsAtTheScreenBottom) {
  struct Case {
    int rows, top;
    TRectIG expected;
  } cases[] = {
      {20, 180, TRectIG(10, 201, 210, 201 + 114)},                     // nine whole rows below
      {20, 250, TRectIG(10, 320 - 54 + 1, 210, 321)},                  // four rows at the bottom
      {3, 280, TRectIG(10, 320 - 42 + 1, 210, 321)},                   // three rows at the bottom
      {3, 100, TRectIG(10, 121, 210, 121 + 3 * kPitch + kListFrame)},  // room enough
  };
  for (const Case& c : cases) {
    auto* combo = NewCombo(c.rows, c.top);
    combo->ShowList();
    EXPECT_EQ(ListRect(combo), c.expected) << c.rows << " rows under " << c.top;
    page.CloseAllPopups();
  }
}

TEST_F(ComboBoxTest, WindowModeHandsTheListToTheChooserPage) {
  ChooserDouble chooser;
  chooser.choice = 1;
  engine.callbackUserData = &chooser;
  engine.CallbackShowComboBoxPage = &ChooserDouble::Show;
  auto* combo = NewCombo(3, 100, "mode=\"Window\"");
  EXPECT_EQ(combo->mode, ComboBoxModeWindow);
  combo->OnMouseDown(5, 5, 0, 0, 0);
  EXPECT_TRUE(chooser.shown.empty());
  bool handled = false;
  combo->OnMouseUp(kComboWidth, kComboHeight, 0, &handled);  // the edges count
  ASSERT_EQ(chooser.shown.size(), 1u);
  EXPECT_EQ(chooser.shown[0], combo);
  EXPECT_FALSE(combo->listBox->IsShownAsPopup());
  EXPECT_STREQ(combo->value.c_str(), "Row 1");
  EXPECT_EQ(log.back(), "chosen");
  EXPECT_EQ(page.last.sender, combo);
  combo->OnMouseDown(5, 5, 0, 0, 0);
  combo->OnMouseUp(kComboWidth + 1, 5, 0, &handled);
  EXPECT_EQ(chooser.shown.size(), 1u);
}

TEST_F(ComboBoxTest, KeysOpenCloseAndChooseSilently) {
  auto* combo = NewCombo(3);
  // Escape with the list closed goes on to the page, which cancels.
  log.clear();
  Key(combo, 27);
  EXPECT_EQ(log, (Log{"cancel"}));
  Key(combo, 13);
  ASSERT_TRUE(combo->listBox->IsShownAsPopup());
  log.clear();
  bool down = false, suppress = false, up = false;
  combo->OnKeyDown(27, &down, &suppress);
  EXPECT_TRUE(down);
  EXPECT_TRUE(combo->pressed);
  combo->OnKeyUp(27, &up, 0);
  EXPECT_TRUE(up);
  EXPECT_FALSE(combo->listBox->IsShownAsPopup());
  EXPECT_EQ(page.focus, combo);
  EXPECT_TRUE(log.empty());
  combo->OnKeyDown(35, &down, &suppress);  // End
  EXPECT_STREQ(combo->value.c_str(), "Row 2");
  EXPECT_TRUE(suppress);
  combo->OnKeyDown(36, &down, &suppress);  // Home
  EXPECT_STREQ(combo->value.c_str(), "Row 0");
  EXPECT_EQ(combo->GetSelectedIndex(), 0);
  EXPECT_TRUE(log.empty());
}

TEST_F(ComboBoxTest, TheCommandBeforeTheListCanFillItOrKeepItClosed) {
  auto* screen = new FillingBox();
  page.AddChild(screen, nullptr, nullptr);
  auto* combo = NewCombo(0, 100, "beforeShowListCommand=\"fill\"", screen);
  combo->OnMouseDown(5, 5, 0, 0, 0);
  EXPECT_FALSE(combo->listBox->IsShownAsPopup());
  EXPECT_TRUE(combo->pressed);
  screen->allow = true;
  combo->OnMouseDown(5, 5, 0, 0, 0);
  EXPECT_TRUE(combo->listBox->IsShownAsPopup());
  EXPECT_EQ(combo->listBox->items.count, 2);
  EXPECT_EQ(screen->seen, (std::vector<std::string>{"fill", "fill"}));
  // While it is open, a second press asks nothing.
  combo->OnMouseDown(5, 5, 0, 0, 0);
  EXPECT_EQ(screen->seen.size(), 2u);
  // Other events of the list stop at the combo box.
  TPDAUIEngineCommand other(combo->listBox, "somethingElse");
  EXPECT_TRUE(combo->OnEvent(other));
  EXPECT_EQ(screen->seen.size(), 2u);
}

TEST_F(ComboBoxTest, SelectionIndexOutsideTheListChangesNothing) {
  auto* combo = NewCombo(2);
  combo->SetSelectedIndex(1);
  for (int index : {2, 99, -2}) {
    combo->SetSelectedIndex(index);
    EXPECT_EQ(combo->GetSelectedIndex(), 1) << index;
    EXPECT_STREQ(combo->value.c_str(), "Row 1");
  }
  combo->SetSelectedIndex(-1);
  EXPECT_STREQ(combo->value.c_str(), "");
}

TEST_F(ComboBoxTest, AnAbsentListFontSizeIsScaledAgain) {
  engine.skin.scale = 2.0f;
  auto* absent = NewCombo(0, 100, "fontSize=\"10\"");
  EXPECT_EQ(absent->font.size, 20);
  EXPECT_EQ(absent->listBox->font.size, 40);
  auto* given = NewCombo(0, 100, "fontSize=\"10\" fontListBoxSize=\"9\"");
  EXPECT_EQ(given->listBox->font.size, 18);
  engine.skin.scale = 1.0f;
}

TEST_F(ComboBoxTest, PaintsTheTextBesideTheArrowAndHidesTheEntryImage) {
  auto arrow = SolidImage(12, 8, TColorIG::FromRGB(255, 0, 0));
  auto entry = SolidImage(10, 10, TColorIG::FromRGB(0, 0, 255));
  engine.skin.commonComboBoxDown = ImageName(arrow.get()).c_str();
  auto* combo = NewCombo(2, 0, "showImage=\"true\"");
  combo->listBox->items[0].image = entry.get();
  combo->SetSelectedIndex(0);
  ASSERT_EQ(combo->arrowImage, arrow.get());
  Canvas canvas(240, 40);
  engine.drawn.clear();
  PaintAt(combo, canvas.dc);
  ASSERT_EQ(engine.drawn.size(), 1u);
  EXPECT_EQ(LastText().text, "Row 0");
  EXPECT_EQ(LastText().flags, 0x40024);
  EXPECT_EQ(LastText().rect, TRectIG(10 + 3, 3, 210 - 3 - 12 - 2, 17));
  EXPECT_EQ(canvas.At(210 - 12 - 4 + 1, 10), TColorIG::FromRGB(255, 0, 0));
  EXPECT_NE(canvas.At(15, 10), TColorIG::FromRGB(0, 0, 255));
  // Shown, the entry image comes before the text.
  combo->hideImageInSelectedItem = false;
  Canvas shown(240, 40);
  engine.drawn.clear();
  PaintAt(combo, shown.dc);
  EXPECT_EQ(shown.At(15, 10), TColorIG::FromRGB(0, 0, 255));
  EXPECT_GT(LastText().rect.left, 13 + 10);
}

TEST_F(ComboBoxTest, CopiesAndTheCompiledRecordKeepTheListSettings) {
  auto* combo =
      NewCombo(2, 100,
               "value=\"Lugo\" selectedindex=\"1\" showImage=\"false\" hideImageInSelectedItem=\"false\" "
               "beforeShowListCommand=\"fill\" minimumItemWidth=\"33\" fontListBoxSize=\"15\" "
               "mode=\"Window\"");
  auto* copy = RoundTrip<TPDAUIEngineElementComboBox>(combo);
  ASSERT_NE(copy, nullptr);
  EXPECT_STREQ(copy->value.c_str(), "Lugo");
  EXPECT_EQ(copy->listBox->selectedIndex, 1);
  EXPECT_FALSE(copy->listBox->showImage);
  EXPECT_FALSE(copy->hideImageInSelectedItem);
  EXPECT_STREQ(copy->beforeShowListCommand.c_str(), "fill");
  EXPECT_EQ(copy->listBox->minimumItemWidth, 33);
  EXPECT_EQ(copy->listBox->font.size, 15);
  EXPECT_EQ(copy->mode, ComboBoxModeWindow);
  // A copy takes the list's look and the mode, not the text or the rows.
  auto* plain = NewCombo(0);
  plain->CopyFrom(combo);
  EXPECT_STREQ(plain->value.c_str(), "");
  EXPECT_STREQ(plain->beforeShowListCommand.c_str(), "");
  EXPECT_EQ(plain->mode, ComboBoxModeWindow);
  EXPECT_EQ(plain->listBox->minimumItemWidth, 33);
  EXPECT_EQ(plain->listBox->items.count, 0);
  // The list box is found through the combo box, and leaves with it.
  EXPECT_EQ(page.FindByNumericId(combo->listBox->numericId), combo->listBox);
  combo->DetachFromPage();
  EXPECT_EQ(combo->listBox->items.count, 0);
}

}  // namespace
}  // namespace widgets_test
