// The data-field pages: templates filled in slot order, the title and step buttons, the
// page kept across openings and the fields' context menu.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "screens/data/DataFieldFixture.h"

namespace app_test {
namespace {

// Opens the data-field pages on a given layout and checks the boxes built from it, the paging and
// the context menu. The first layout entry gets no page, so page n of the slider shows entry n +
// 1, and the slot references handed to the field chooser count in entries, not pages. The page
// shown is kept in the dataFieldPage setting, which survives closing. Taps and long presses are
// followed by Tick() or RunFor(), as page changes and dialogs take effect when the engine runs.
class DataFieldPagesTest : public DataFieldTest {};

TEST_F(DataFieldPagesTest, FillsTheSlotsOfEachTemplateInTreeOrder) {
  SetLayout("Map_1:21;Cars:21;Mix_4:47,346,-1,0,21,98;Odd_7:21,86");
  TPagePolivalentData* pages = OpenPages();
  // Four entries give three pages, because Map_1 is left out.
  ASSERT_EQ(pages->boxSlider->children.count, 3);

  // "Cars" has no "_": template 1, eight slots, field 21 then seven empty ones.
  std::vector<TPDAUIEngineElementBox*> cars = Fields(pages, 0);
  ASSERT_EQ(cars.size(), 8u);
  EXPECT_EQ(cars[0]->userValue, 21);
  EXPECT_TRUE(Shown(cars[0], "lblTitle"));
  for (size_t i = 1; i < cars.size(); i++) {
    EXPECT_EQ(cars[i]->userValue, -1);
    EXPECT_FALSE(Shown(cars[i], "lblTitle"));
    EXPECT_FALSE(Shown(cars[i], "lblUnits"));
  }

  // Template 4 has four slots: id 0 is skipped and 98 is left out.
  std::vector<TPDAUIEngineElementBox*> mix = Fields(pages, 1);
  // The six ids 47,346,-1,0,21,98 meet four slots. -1 uses up a slot and leaves it empty, while 0
  // uses none, so 21 lands in the fourth and nothing is left for 98.
  ASSERT_EQ(mix.size(), 4u);
  // Field 47 is shown without title and units and on a background of its own; 346 below loses only
  // its units.
  EXPECT_EQ(mix[0]->userValue, 47);
  EXPECT_FALSE(Shown(mix[0], "lblTitle"));
  EXPECT_FALSE(Shown(mix[0], "lblUnits"));
  EXPECT_EQ(mix[0]->background[StateNormal].kind, BackgroundColor);
  EXPECT_EQ(mix[0]->background[StateNormal].color, TColorIG(0xFFFF));
  EXPECT_EQ(mix[0]->background[StateNormal].alpha, 1);
  EXPECT_EQ(mix[1]->userValue, 346);
  EXPECT_FALSE(Shown(mix[1], "lblUnits"));
  EXPECT_FALSE(Shown(mix[2], "lblTitle"));
  EXPECT_EQ(mix[3]->userValue, 21);
  EXPECT_TRUE(Shown(mix[3], "lblUnits"));
  ASSERT_NE(GadgetOf(mix[3]), nullptr);
  EXPECT_EQ(GadgetOf(mix[3])->fieldId, 21);
  // Every field box sits in a slot of the template in order.
  for (TPDAUIEngineElementBox* field : mix) EXPECT_STREQ(field->parent->class_.c_str(), "fieldContainer");

  // Another template number takes template 0's box with eight slots, of which it has five.
  EXPECT_EQ(Fields(pages, 2).size(), 5u);
}

TEST_F(DataFieldPagesTest, TitleNamesThePageAndCountsThePages) {
  SetLayout("Map_1:21");
  TPagePolivalentData* pages = OpenPages();
  // With the first entry alone there is no page, and the title still has to be formed: it reads
  // 1/0 after the default name.
  EXPECT_EQ(pages->boxSlider->children.count, 0);
  EXPECT_EQ(std::string(pages->lblTitle->label.c_str()), Text("{H166}") + " 1/0");
  EXPECT_FALSE(pages->btnNext->visible);
  EXPECT_FALSE(pages->btnPrevious->visible);
  // Over the root page the way back is the map button.
  EXPECT_TRUE(pages->btnMap->visible);
  EXPECT_FALSE(pages->btnCancel->visible);
}

TEST_F(DataFieldPagesTest, StepsWithTheButtonsAndOpensOnThePageShownLast) {
  SetLayout("Map_1:21;Drive_1:21;:30;Sky_4:379");
  TPagePolivalentData* pages = OpenPages();
  EXPECT_STREQ(pages->lblTitle->label.c_str(), "Drive 1/3");
  ASSERT_TRUE(pages->btnNext->visible);
  Tap(pages->btnNext);
  // Long enough for the slide to the next page to end before the title is read.
  RunFor(1000);
  EXPECT_EQ(std::string(pages->lblTitle->label.c_str()), Text("{H166}") + " 2/3");  // an empty header
  Tap(pages->btnNext);
  RunFor(1000);
  EXPECT_STREQ(pages->lblTitle->label.c_str(), "Sky 3/3");
  // The setting counts from zero, so the third page is stored as 2.
  EXPECT_EQ(Config().dataFieldPage.GetValor(), 2);
  Tap(pages->btnMap);
  Tick();
  EXPECT_FALSE(ui().IsOnStack(pages));

  // A new screen object is built here, so the page it opens on can only come from the setting.
  TPagePolivalentData* again = OpenPages();
  EXPECT_EQ(again->boxSlider->layoutCardIndex, 2);
  EXPECT_STREQ(again->lblTitle->label.c_str(), "Sky 3/3");
  Tap(again->btnPrevious);
  RunFor(1000);
  EXPECT_EQ(std::string(again->lblTitle->label.c_str()), Text("{H166}") + " 2/3");
  EXPECT_EQ(Config().dataFieldPage.GetValor(), 1);
}

// Two pages have the indexes 0 and 1, so a stored 6 is brought down to 1. This can happen when the
// layout has become shorter since the page was stored.
TEST_F(DataFieldPagesTest, AStoredPagePastTheLastOpensOnTheLastPage) {
  SetLayout("Map_1:21;A_1:21;B_1:30");
  Config().dataFieldPage = 6;
  TPagePolivalentData* pages = OpenPages();
  EXPECT_EQ(pages->boxSlider->layoutCardIndex, 1);
  EXPECT_STREQ(pages->lblTitle->label.c_str(), "B 2/2");
}

// The same command that opens the screen steps it while it is on top: first from page 0 to 1,
// then, with no page after that, it closes the screen instead of going round to page 0.
TEST_F(DataFieldPagesTest, CommandOverTheScreenStepsAndClosesItOnWrapping) {
  SetLayout("Map_1:21;A_1:21;B_1:30");
  TPagePolivalentData* pages = OpenPages();
  app->ExecuteCommand(cmdShowDataFields, nullptr, -1);
  RunFor(1000);
  EXPECT_EQ(pages->boxSlider->layoutCardIndex, 1);
  EXPECT_FALSE(pages->closed);
  app->ExecuteCommand(cmdShowDataFields, nullptr, -1);
  // Read before the engine runs again: a closed screen is freed by it.
  EXPECT_TRUE(pages->closed);
  EXPECT_EQ(pages->result, 0);
  Tick();
  EXPECT_FALSE(IsScreen(Top(), "TPagePolivalentData"));
}

TEST_F(DataFieldPagesTest, ValuesFollowTheDrive) {
  SetLayout("Map_1:21;Clock_4:366,21,300,98");
  TPagePolivalentData* pages = OpenPages();
  // Gives the field time to receive a first value; an empty text would make the later comparison
  // worthless.
  RunFor(400);
  TGadgetPolivalentDataItem* clockField = GadgetOf(Fields(pages, 0)[0]);
  ASSERT_NE(clockField, nullptr);
  ASSERT_NE(clockField->valueLabel, nullptr);
  // Copied into a string, because the label's text is replaced as the values change.
  const std::string before = clockField->valueLabel->label.c_str();
  EXPECT_FALSE(before.empty());
  RunFor(3000);
  EXPECT_NE(std::string(clockField->valueLabel->label.c_str()), before);
}

// A_3 has its second slot set to -1, and the press goes to the middle of that slot's box. An empty
// slot still answers a long press, or it could not be filled from here.
TEST_F(DataFieldPagesTest, ContextMenuOfAnEmptySlotOffersOnlyTheFieldChooser) {
  SetLayout("Map_1:21;A_3:21,-1");
  TPagePolivalentData* pages = OpenPages();
  std::vector<TPDAUIEngineElementBox*> fields = Fields(pages, 0);
  TRectIG empty = fields[1]->GetScreenRect();
  LongPress((empty.left + empty.right) / 2, (empty.top + empty.bottom) / 2);
  EXPECT_TRUE(MenuShown(pages, pages->ctmContextMenu));
  // Compared as a whole list, so one more command in the menu fails the test.
  EXPECT_EQ(MenuCommands(pages->ctmContextMenu), std::vector<int>{2464});
  EXPECT_STREQ(pages->ctmContextMenu->onHideCommand.c_str(), "showGadgetVisor2DContextMenuEnd");
}

TEST_F(DataFieldPagesTest, ContextMenuOfAFieldNeverOffersTheEditorOrRemoval) {
  SetLayout("Map_1:21;A_3:21,30");
  TPagePolivalentData* pages = OpenPages();
  TPDAUIEngineElementBox* field = Fields(pages, 0)[0];
  TRectIG rect = field->GetScreenRect();
  LongPress((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  ASSERT_TRUE(MenuShown(pages, pages->ctmContextMenu));
  const std::vector<int> offered = MenuCommands(pages->ctmContextMenu);
  // Shows that the menu was filled; without this the two absences below would also hold for an
  // empty menu.
  EXPECT_NE(std::find(offered.begin(), offered.end(), 2464), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), 230), offered.end());
  EXPECT_EQ(std::find(offered.begin(), offered.end(), 240), offered.end());
}

TEST_F(DataFieldPagesTest, ChoosingAFieldFromTheMenuRewritesItsSlotAndRebuildsThePage) {
  SetLayout("Map_1:21;A_1:21;B_1:21,30,98,98");
  // Opens on the second page, which is entry 2, B_1.
  Config().dataFieldPage = 1;
  TPagePolivalentData* pages = OpenPages();
  // The box is used before the choice only. The page is rebuilt afterwards, so the last check
  // fetches the boxes anew.
  TPDAUIEngineElementBox* third = Fields(pages, 1)[2];
  TRectIG rect = third->GetScreenRect();
  LongPress((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  TPDAUIEngineElementMenuItem* choose = MenuItem(pages->ctmContextMenu, 2464);
  ASSERT_NE(choose, nullptr);
  Tap(choose);
  Tick();
  auto* chooser = dynamic_cast<TPagePolivalentDataSelectorField*>(Top());
  ASSERT_NE(chooser, nullptr);
  // Entry 2, third slot: 2 * 256 + 3 = 515. Field 98 stands in the third and fourth slots, so the
  // field alone could not tell which one was pressed.
  EXPECT_EQ(chooser->slotReference, 2 * 256 + 3);
  EXPECT_EQ(chooser->currentField, 98);

  const int row = RowOf(chooser->lstItems, FieldName(41).c_str());
  ASSERT_GE(row, 0);
  // A tap needs the row on screen, and the Tick() after it lays the list out at its new position.
  chooser->lstItems->ScrollToItem(row);
  Tick();
  TapRow(chooser->lstItems, row);
  EXPECT_EQ(chooser->lstItems->selectedIndex, row);
  Tap(chooser->FindElementById("btnOk", true));
  Tick();
  // Only the third slot has changed; the second 98 is still there.
  EXPECT_EQ(Layout(), "Map_1:21;A_1:21;B_1:21,30,41,98");
  // The pages were kept under the chooser and are the same object, now showing the new field.
  ASSERT_EQ(Top(), pages);
  EXPECT_EQ(GadgetOf(Fields(pages, 1)[2])->fieldId, 41);
}

// Every empty slot carries the same id: the one pressed is the one that takes the field.
TEST_F(DataFieldPagesTest, ChoosingAFieldForAnEmptySlotFillsTheSlotPressed) {
  // Three slots hold -1 and the last is pressed. A search by field would stop at the second slot;
  // the reference 256 + 4 = 260 names the fourth.
  SetLayout("Map_1:21;A_3:21,-1,-1,-1");
  TPagePolivalentData* pages = OpenPages();
  TPDAUIEngineElementBox* fourth = Fields(pages, 0)[3];
  TRectIG rect = fourth->GetScreenRect();
  LongPress((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
  TPDAUIEngineElementMenuItem* choose = MenuItem(pages->ctmContextMenu, 2464);
  ASSERT_NE(choose, nullptr);
  Tap(choose);
  Tick();
  auto* chooser = dynamic_cast<TPagePolivalentDataSelectorField*>(Top());
  ASSERT_NE(chooser, nullptr);
  EXPECT_EQ(chooser->slotReference, 256 + 4);
  const int row = RowOf(chooser->lstItems, FieldName(41).c_str());
  ASSERT_GE(row, 0);
  chooser->lstItems->ScrollToItem(row);
  Tick();
  TapRow(chooser->lstItems, row);
  Tap(chooser->FindElementById("btnOk", true));
  Tick();
  // The empty slots before it keep their -1, which holds 41 in the fourth place.
  EXPECT_EQ(Layout(), "Map_1:21;A_3:21,-1,-1,41");
}

TEST_F(DataFieldPagesTest, EditorFromTheMenuOpensOnThePageShown) {
  SetLayout("Map_1:21;A_1:21;B_1:30");
  Config().dataFieldPage = 1;
  TPagePolivalentData* pages = OpenPages();
  // The editor is offered by the engine but taken out of the menu: run it as its item would.
  pages->contextCommands.Vacia();
  pages->contextCommands.Anyade_Comanda(cmdSelectDataFieldTemplate);
  app->BuildMenu(pages->ctmContextMenu, &pages->contextCommands, 0, "menuItemClicked", 0, 30, 0, false);
  TPDAUIEngineCommand click(pages->ctmContextMenu->children.slots[0], "menuItemClicked");
  pages->OnEvent(click);
  Tick();
  auto* editor = dynamic_cast<TPagePolivalentDataSelector*>(Top());
  ASSERT_NE(editor, nullptr);
  // Page index 1 plus the first entry that has no page gives entry 2, B_1, and the combo box
  // starts on it.
  EXPECT_EQ(editor->firstEntry, 2);
  EXPECT_EQ(editor->cbbPanels->listBox->selectedIndex, 2);
}

}  // namespace
}  // namespace app_test
