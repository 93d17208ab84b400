// The data-field page editor and the template chooser: ticks within the template's slots,
// removals, moves, pages added and removed, and what "ok" and "cancel" store.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "screens/data/DataFieldFixture.h"

namespace app_test {
namespace {

// Drives the page editor and its template chooser on layouts given as text and compares the stored
// text after "ok" or "cancel". The editor keeps one header and one comma-separated id list per
// listed entry, in headers and ids; ticks, moves and page changes alter those, and the layout in
// force is rewritten on "ok". Tests therefore look at editor->ids for a step in between and at
// Layout() for the outcome. Dialogs open over the editor, so a Tick() is needed after an answer
// before the editor is on top again.
class DataFieldEditorTest : public DataFieldTest {
 protected:
  // The box raised for an answer, as the top page.
  TPageMessageBox* Box() { return dynamic_cast<TPageMessageBox*>(Top()); }
  // The editor's rows ticked, in order.
  std::vector<int> Ticked(TPagePolivalentDataSelector* editor) {
    // Follows the order of the rows, so the result shows the order of the ticked fields as well as
    // which they are.
    std::vector<int> ids;
    for (int i = 0; i < editor->boxElements->children.count; i++) {
      auto* row = dynamic_cast<TPDAUIEngineElementBox*>(editor->boxElements->children.slots[i]);
      auto* check = dynamic_cast<TPDAUIEngineElementCheckBox*>(row->FindElementById("chkElement", false));
      if (check->checked) ids.push_back(static_cast<int>(check->userValue));
    }
    return ids;
  }
};

// Labels drop the "_4" that picks the template, and a header in braces is shown translated.
// Drive_4 has four fields, so rows 0 to 3 are ticked in stored order and row 4 is the first
// unticked one.
TEST_F(DataFieldEditorTest, ListsTheEntriesAndShowsTheOneAskedForWithItsFieldsFirst) {
  SetLayout("21,30;Drive_4:21,300,86,98;{H166}_2:41");
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  ASSERT_EQ(editor->cbbPanels->listBox->items.count, 3);
  EXPECT_STREQ(editor->cbbPanels->listBox->items[1].label.c_str(), "Drive");
  EXPECT_EQ(std::string(editor->cbbPanels->listBox->items[2].label.c_str()), Text("{H166}"));
  EXPECT_EQ(editor->cbbPanels->listBox->selectedIndex, 1);
  EXPECT_EQ(Ticked(editor), (std::vector<int>{21, 300, 86, 98}));
  EXPECT_EQ(Rows(editor->boxElements)[0], "[x] " + FieldName(21));
  EXPECT_EQ(Rows(editor->boxElements)[4].substr(0, 4), "[ ] ");
  // Template 4 marks its third and fourth places as large.
  for (int i = 0; i < 4; i++) {
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(editor->boxElements->children.slots[i]);
    EXPECT_EQ(row->FindElementById("imgImportant", false)->visible, i == 2 || i == 3) << i;
  }
  // Entry 1 cannot be removed, while entry 2, selected next, can.
  EXPECT_TRUE(editor->btnRemovePage->enabled == false);
  // The index is set directly, so the event that a choice in the combo box would raise is sent by
  // hand.
  editor->cbbPanels->listBox->selectedIndex = 2;
  SendEvent(editor, "panelChanged");
  EXPECT_TRUE(editor->btnRemovePage->enabled);
}

// Field 21 stands twice in 21,30,21,98, and one tap leaves 30,98. Ticking 41 appends it, giving
// 30,98,41.
TEST_F(DataFieldEditorTest, TicksAndUnticksByTapsAndStoresOnOk) {
  SetLayout("Map_1:21;Drive_1:21,30,21,98");
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  // Unticking takes out every place of the field.
  TapRowCheck(editor->boxElements, 21);
  EXPECT_EQ(editor->ids[1], "30,98");
  TapRowCheck(editor->boxElements, 41);
  EXPECT_EQ(editor->ids[1], "30,98,41");
  // The rows agree with the ids: the newly ticked field comes after the other ticked ones.
  EXPECT_EQ(Ticked(editor), (std::vector<int>{30, 98, 41}));
  Tap(editor->btnOk);
  Tick();
  EXPECT_EQ(Layout(), "Map_1:21;Drive_1:30,98,41");
}

// Template 3 holds five fields and all five are taken. The sixth tick leaves the ids alone and
// raises a message, yet the page counts as modified.
TEST_F(DataFieldEditorTest, ATickPastTheTemplatesSlotsIsRefusedWithTheSlotCount) {
  SetLayout("Map_1:21;Five_3:21,300,86,98,41");
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  RowEvent(editor, editor->boxElements, 47, "fieldChecked");
  EXPECT_EQ(editor->ids[1], "21,300,86,98,41");
  EXPECT_TRUE(editor->modified);
  ASSERT_NE(Box(), nullptr);
  // The message names the slot count where the translated text has a "3", so the expected text is
  // made by putting 5 there. This relies on the text having no other "3".
  std::string expected = Text("{R160}");
  for (char& c : expected)
    if (c == '3') c = '5';
  EXPECT_EQ(std::string(Box()->text.c_str()), expected);
}

// Seven fields are set and the eighth is accepted, so an entry without "_" is given eight slots.
TEST_F(DataFieldEditorTest, AHeaderWithoutTemplateTakesEightFields) {
  SetLayout("21,300,86,98,41,47,363");
  TPagePolivalentDataSelector* editor = OpenEditor(0);
  RowEvent(editor, editor->boxElements, 379, "fieldChecked");
  EXPECT_EQ(editor->ids[0], "21,300,86,98,41,47,363,379");
  SendEvent(editor, "ok");
  EXPECT_EQ(Layout(), ":21,300,86,98,41,47,363,379");  // a headerless entry is stored with ":"
}

TEST_F(DataFieldEditorTest, MovesTickedRowsAndTakesTheFocusAwayFromUntickedOnes) {
  SetLayout("Map_1:21;Drive_1:21,30,98");
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  // The button is looked up in the row that holds the check box of field 30, since every row has a
  // button of the same id.
  Tap(dynamic_cast<TPDAUIEngineElementBox*>(CheckOf(editor->boxElements, 30)->parent)
          ->FindElementById("btnMoveDown", false));
  EXPECT_EQ(editor->ids[1], "21,98,30");
  RowEvent(editor, editor->boxElements, 21, "moveUp");  // the first goes nowhere
  EXPECT_EQ(editor->ids[1], "21,98,30");
  EXPECT_TRUE(editor->modified);
  // Left and right on a ticked row's check box move it.
  editor->SetFocus(CheckOf(editor->boxElements, 98), false);
  // 21,98,30 becomes 98,21,30. The focus has to stay on the check box of 98, so that a second key
  // press would act on the same field.
  Key(VK_LEFT);
  EXPECT_EQ(editor->ids[1], "98,21,30");
  EXPECT_EQ(editor->focus, CheckOf(editor->boxElements, 98));
  // On an unticked row they leave the rows.
  editor->SetFocus(CheckOf(editor->boxElements, 41), false);
  Key(VK_RIGHT);
  EXPECT_EQ(editor->focus, editor->btnOk);
  // Focused again because the key before took the focus to the "ok" button.
  editor->SetFocus(CheckOf(editor->boxElements, 41), false);
  Key(VK_LEFT);
  EXPECT_EQ(editor->focus, editor->cbbPanels);
  EXPECT_EQ(editor->ids[1], "98,21,30");
}

// The characters with a meaning in the layout text, ":", ";", "," and "_", as well as "=", become
// blanks, and the ends are trimmed. So "  a:b;c,d=e_f " is stored as "a b c d e f", and only the
// "_3" added for the template separates anything.
TEST_F(DataFieldEditorTest, AddsANamedPageWithTheChosenTemplate) {
  SetLayout("Map_1:21;Drive_1:21");
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  // Set before the tap, so that the answer is ready when the name is asked for.
  inputBoxText = "  a:b;c,d=e_f ";
  Tap(editor->btnAddPage);
  Tick();
  EXPECT_EQ(fakes.Last()->className, "TPageInputBox");
  auto* chooser = dynamic_cast<TPagePolivalentDataSelectorTemplate*>(Top());
  ASSERT_NE(chooser, nullptr);
  EXPECT_FALSE(chooser->btnOk->enabled);  // nothing chosen yet
  ASSERT_EQ(chooser->lstItems->items.count, 4);
  EXPECT_EQ(std::string(chooser->lstItems->items[2].label.c_str()), Text("{H410}") + " 3");
  EXPECT_NE(chooser->lstItems->items[2].image, nullptr);
  // Rows count from zero and templates from one: row 2 gives "_3".
  TapRow(chooser->lstItems, 2);
  EXPECT_TRUE(chooser->btnOk->enabled);
  Tap(chooser->btnOk);
  Tick();
  ASSERT_EQ(Top(), editor);
  EXPECT_EQ(editor->headers.back(), "a b c d e f_3");
  // A new page is not empty but starts with field 86.
  EXPECT_EQ(editor->ids.back(), "86");
  EXPECT_EQ(editor->cbbPanels->listBox->selectedIndex, 2);
  SendEvent(editor, "ok");
  EXPECT_EQ(Layout(), "Map_1:21;Drive_1:21;a b c d e f_3:86");
}

// The template is still asked for after a blank name; it is on confirming the template that no
// page is added.
TEST_F(DataFieldEditorTest, ABlankNameAddsNoPage) {
  SetLayout("Map_1:21;Drive_1:21");
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  inputBoxText = " \t ";
  Tap(editor->btnAddPage);
  Tick();
  auto* chooser = dynamic_cast<TPagePolivalentDataSelectorTemplate*>(Top());
  ASSERT_NE(chooser, nullptr);
  TapRow(chooser->lstItems, 0);
  Tap(chooser->btnOk);
  Tick();
  EXPECT_EQ(editor->ids.size(), 2u);
}

TEST_F(DataFieldEditorTest, RemovesAPageAfterAskingAndSelectsTheNewLast) {
  SetLayout("Map_1:21;A_1:21;B_1:30;C_1:98");
  TPagePolivalentDataSelector* editor = OpenEditor(3);
  Tap(editor->btnRemovePage);
  Tick();
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(std::string(Box()->text.c_str()), Text("{H247}"));
  Tap(Box()->btnYes);
  Tick();
  ASSERT_EQ(Top(), editor);
  // Compared whole, to show that the entries before the removed one keep their order.
  EXPECT_EQ(editor->headers, (std::vector<std::string>{"Map_1", "A_1", "B_1"}));
  EXPECT_EQ(editor->cbbPanels->listBox->selectedIndex, 2);
  SendEvent(editor, "ok");
  EXPECT_EQ(Layout(), "Map_1:21;A_1:21;B_1:30");
}

TEST_F(DataFieldEditorTest, CancelAsksOnlyAfterAChange) {
  SetLayout("Map_1:21;A_1:21");
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  SendEvent(editor, "cancel");
  // Without a change the page closes at once, so this is read before Tick() frees it.
  EXPECT_TRUE(editor->closed);
  Tick();

  editor = OpenEditor(1);
  RowEvent(editor, editor->boxElements, 21, "moveDown");  // the last goes nowhere, yet it counts
  SendEvent(editor, "cancel");
  ASSERT_NE(Box(), nullptr);
  EXPECT_EQ(std::string(Box()->text.c_str()), Text("{E318}"));
  Tap(Box()->btnNo);
  Tick();
  ASSERT_EQ(Top(), editor);
  // Answering "No" did not clear the change, so a second "cancel" asks again; "Yes" then drops it
  // and the layout stays as set.
  SendEvent(editor, "cancel");
  Tap(Box()->btnYes);
  Tick();
  EXPECT_FALSE(IsScreen(Top(), "TPagePolivalentDataSelector"));
  EXPECT_EQ(Layout(), "Map_1:21;A_1:21");
}

// The editor lists ten of the twelve entries, Map_1 and P1 to P9. P10 and P11 are carried along
// unseen and must be written back on "ok", ahead of the page added meanwhile.
TEST_F(DataFieldEditorTest, EntriesPastTheListedOnesSurviveOk) {
  std::string layout = "Map_1:21";
  for (int i = 1; i < 12; i++) layout += ";P" + std::to_string(i) + "_1:" + std::to_string(i);
  SetLayout(layout);
  TPagePolivalentDataSelector* editor = OpenEditor(1);
  EXPECT_EQ(editor->ids.size(), 10u);
  // Field 1 is the only one of P1_1; an entry left without fields is stored with 86, as the
  // expected text shows.
  RowEvent(editor, editor->boxElements, 1, "fieldUnchecked");
  inputBoxText = "New";
  SendEvent(editor, "addPage");
  Tick();
  TapRow(dynamic_cast<TPagePolivalentDataSelectorTemplate*>(Top())->lstItems, 0);
  SendEvent(Top(), "ok");
  Tick();
  SendEvent(editor, "ok");
  std::string expected = "Map_1:21;P1_1:86";
  for (int i = 2; i < 12; i++) expected += ";P" + std::to_string(i) + "_1:" + std::to_string(i);
  EXPECT_EQ(Layout(), expected + ";New_1:86");
}

}  // namespace
}  // namespace app_test
