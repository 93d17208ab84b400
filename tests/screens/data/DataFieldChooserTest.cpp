// The field chooser's rewrite of one slot and the tool-bar buttons selector's list.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/CommandFile.h"
#include "platform/engine/EngineTest.h"
#include "screens/data/DataFieldFixture.h"

namespace app_test {
namespace {

// Opens the field chooser and the tool-bar buttons selector by command number, acts on them
// through events and taps, and compares what they leave in the engine. The chooser rewrites the
// layout text in force: a slot reference, entry * 256 + slot with slots counted from one, says
// where, and a reference of 0 leaves it to the current field to find the place. The selector edits
// its own list of command ids and hands it over on "ok". The list it reads and writes follows from
// onRoadMode and routingMode, so the tests set the modes they depend on before opening it.
class FieldChooserTest : public DataFieldTest {
 protected:
  // The chooser for that slot, the field chosen and "ok"; the close result.
  int Choose(int slotReference, int current, int chosen) {
    auto* chooser = OpenByCommand<TPagePolivalentDataSelectorField>(2464, slotReference, current);
    // -1 differs from both close results in the table, 0 and 1, so a chooser that failed to open
    // or to close cannot pass for either.
    if (chooser == nullptr) return -1;
    // The event is sent directly, so the button's state has to be set by hand first. With all
    // fields listed, a choice outside the common ones has a row as well.
    chooser->btnShowHideAll->pressed = true;
    SendEvent(chooser, "showHideall");
    const int row = RowOf(chooser->lstItems, FieldName(chosen).c_str());
    EXPECT_GE(row, 0) << chosen;
    // The check above records a failure but does not stop the run: a field without a row leaves
    // index -1 here.
    chooser->lstItems->selectedIndex = row;
    SendEvent(chooser, "ok");
    // Read before Tick(), because a closed screen is freed when the engine runs again.
    const int result = chooser->closed ? chooser->result : -1;
    Tick();
    return result;
  }
};

// In the first row 2 * 256 + 6 = 518 means entry 2, sixth place. B_2 holds four fields, so the
// fifth place is padded with -1 and 41 becomes the sixth. In the third row 257 means entry 1,
// first place; entry 0 is not the target, yet it gains its ":" because the whole layout is written
// out again.
TEST_F(FieldChooserTest, WritesTheChoiceIntoTheSlotGivenOrTheFirstPlaceOfTheField) {
  const struct {
    const char* before;
    int slot;
    int current;
    int chosen;
    const char* after;
    // 1 when the choice was written; 0 goes with a layout that must come back exactly as it was.
    int result;
  } cases[] = {
      {"Map_1:21;A_1:21;B_2:1,2,3,4", 2 * 256 + 6, 0, 41, "Map_1:21;A_1:21;B_2:1,2,3,4,-1,41", 1},
      {"Map_1:21;A_1:30;B_2:21", 0, 21, 41, "Map_1:41;A_1:30;B_2:21", 1},  // the first place only
      {"21;A_1:30", 1 * 256 + 1, 30, 98, ":21;A_1:98", 1},                 // every entry gets its ":"
      {"Map_1:21;A_1:30", 5 * 256 + 1, 30, 98, "Map_1:21;A_1:30", 0},      // no such entry
      {"Map_1:21;A_1:30", 0, 47, 98, "Map_1:21;A_1:30", 0},                // the field stands nowhere
      {"Map_1:21;A_1:30", 1 * 256, 30, 98, "Map_1:21;A_1:30", 0},          // slot 0 replaces nothing
  };
  for (const auto& c : cases) {
    // Each row starts from its own layout, so a failing row does not disturb the next.
    SetLayout(c.before);
    EXPECT_EQ(Choose(c.slot, c.current, c.chosen), c.result) << c.before;
    EXPECT_EQ(Layout(), c.after) << c.before;
  }
}

// Twelve entries are built, the headerless "21" and P1 to P11. The choice changes entry 0, and the
// two beyond the tenth, P10 and P11, must still be there after the rewrite.
TEST_F(FieldChooserTest, KeepsTheEntriesPastTheTenthUnchanged) {
  std::string layout = "21";
  for (int i = 1; i < 12; i++) layout += ";P" + std::to_string(i) + ":" + std::to_string(i);
  SetLayout(layout);
  EXPECT_EQ(Choose(0, 21, 41), 1);
  // The headerless entry comes back with a ":" in front, as in the table above.
  std::string expected = ":41";
  for (int i = 1; i < 10; i++) expected += ";P" + std::to_string(i) + ":" + std::to_string(i);
  EXPECT_EQ(Layout(), expected + ";P10:10;P11:11");
}

TEST_F(FieldChooserTest, OpensOnAllFieldsWhenTheFieldIsNoCommonOne) {
  SetLayout("Map_1:21;A_1:21");
  // 256 + 1 is the first place of A_1. Field 21 is a common one, so the short list is enough to
  // show it selected.
  auto* common = OpenByCommand<TPagePolivalentDataSelectorField>(2464, 256 + 1, 21);
  ASSERT_NE(common, nullptr);
  EXPECT_FALSE(common->btnShowHideAll->pressed);
  // Copied now, since the page is gone by the time the longer list is compared with it.
  const int commonCount = common->lstItems->items.count;
  EXPECT_EQ(common->lstItems->items[common->lstItems->selectedIndex].data, 21);
  SendEvent(common, "cancel");
  Tick();

  auto* all = OpenByCommand<TPagePolivalentDataSelectorField>(2464, 256 + 1, 364);
  ASSERT_NE(all, nullptr);
  EXPECT_TRUE(all->btnShowHideAll->pressed);
  // Only the relation of the two counts is checked, so adding fields to either list does not break
  // the test as long as the full one stays longer.
  EXPECT_GT(all->lstItems->items.count, commonCount);
  EXPECT_EQ(all->lstItems->items[all->lstItems->selectedIndex].data, 364);
}

class ToolbarSelectorTest : public DataFieldTest {
 protected:
  std::vector<int> ListIds(TVectorComandas& list) {
    std::vector<int> ids;
    for (int i = 0; i < list.Count(); i++) ids.push_back(list[i].id);
    return ids;
  }
  // Emptied first, because Anyade_Comanda adds to what is there.
  void SetToolBar(TVectorComandas& list, const std::vector<int>& ids) {
    list.Vacia();
    for (int id : ids) list.Anyade_Comanda(id);
  }
  // The list in force with onRoadMode 0 and routingMode 0. It is the engine's own list, so a
  // reading after "ok" sees what the selector stored.
  TVectorComandas& OffRoad() { return app->engine.commandLists[4]; }
  TVectorComandas& Routing() { return app->engine.commandLists[5]; }
};

// 12 has no row but keeps a place in the selection, so a move can pass it without any visible
// change: the first "moveUp" turns 193, 12, 269 into 193, 269, 12, and only the second takes 269
// above 193. A tick appends at the end, and unticking 193 closes the gap without touching 12.
TEST_F(ToolbarSelectorTest, KeepsAForeignCommandInPlaceThroughMovesAndAppendsTicks) {
  Config().onRoadMode = 0;
  Config().routingMode = 0;
  SetToolBar(OffRoad(), {193, 12, 269});  // 12 is not offered
  auto* selector = OpenByCommand<TPageToolbarButtonsSelector>(508);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(Rows(selector->boxElements).size(), TPageToolbarButtonsSelector::OfferedCommands().size());
  // The ticked commands head the rows in selection order, with 12 left out between them.
  EXPECT_EQ(Rows(selector->boxElements)[0], "[x] " + std::string(NomComanda(cmdShowDataFields).c_str()));
  EXPECT_EQ(Rows(selector->boxElements)[1], "[x] " + std::string(NomComanda(cmd3DView).c_str()));

  RowEvent(selector, selector->boxElements, 269, "moveUp");
  EXPECT_EQ(selector->selection, (std::vector<int>{193, 269, 12}));
  RowEvent(selector, selector->boxElements, 269, "moveUp");
  EXPECT_EQ(selector->selection, (std::vector<int>{269, 193, 12}));
  RowEvent(selector, selector->boxElements, 269, "moveUp");  // already first: only marks
  EXPECT_EQ(selector->selection, (std::vector<int>{269, 193, 12}));
  TapRowCheck(selector->boxElements, 550);
  EXPECT_EQ(selector->selection, (std::vector<int>{269, 193, 12, 550}));
  TapRowCheck(selector->boxElements, 193);
  EXPECT_EQ(selector->selection, (std::vector<int>{269, 12, 550}));
  Tap(selector->btnOk);
  Tick();
  EXPECT_EQ(ListIds(OffRoad()), (std::vector<int>{269, 12, 550}));
}

// Each row shows the picture the tool bar would show: the command's own, else its cell of
// the command strip.
TEST_F(ToolbarSelectorTest, EachRowShowsTheCommandsPictureBesideItsName) {
  SetToolBar(OffRoad(), {193});
  Config().onRoadMode = 0;
  Config().routingMode = 0;
  auto* selector = OpenByCommand<TPageToolbarButtonsSelector>(508);
  ASSERT_NE(selector, nullptr);
  // Counted because a row without any picture also passes the comparison below, with null on both
  // sides.
  int pictures = 0;
  for (int i = 0; i < selector->boxElements->children.count; i++) {
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(selector->boxElements->children.slots[i]);
    ASSERT_NE(row, nullptr);
    TPDAUIEngineElement* picture = row->FindElementById("imgElement", false);
    ASSERT_NE(picture, nullptr) << row->userValue;
    // The picture's name is built from the command id, "commonCommand193" for row 193.
    DString own("commonCommand");
    own << static_cast<int>(row->userValue);
    TDibIG* expected = selector->resources.GetImage(own, false, false);
    // A cell of -1 means the strip has nothing for this command; then the row is expected to have
    // no picture.
    const int cell = IDiconComanda(static_cast<int>(row->userValue), false, false);
    if (expected == nullptr && cell != -1)
      expected = selector->resources.GetImageCell("toolbar_orva_lm", cell, 16, 16, false);
    EXPECT_EQ(picture->image, expected) << row->userValue;
    pictures += picture->image != nullptr;
  }
  EXPECT_GE(pictures, 3) << "the data fields, 3D view and screenshot have pictures of their own";
}

TEST_F(ToolbarSelectorTest, StoresIntoTheListInForceAtOkForTheNextRun) {
  Config().onRoadMode = 0;
  Config().routingMode = 0;
  SetToolBar(OffRoad(), {193});
  SetToolBar(Routing(), {550});
  auto* selector = OpenByCommand<TPageToolbarButtonsSelector>(508);
  ASSERT_NE(selector, nullptr);
  // Points into the list that "ok" is about to replace; it is read again afterwards to show that
  // the old item outlives the replacement.
  TItemComanda* shown = &Routing()[0];
  RowEvent(selector, selector->boxElements, 269, "fieldChecked");
  // The mode changes while the selector is open. It was filled from the off-road list, 193, and
  // gained 269, but "ok" looks up the list again and replaces the routing one, so the off-road
  // list keeps 193 alone.
  Config().routingMode = 3;
  engine_test::ClearRecorded();
  SendEvent(selector, "ok");
  Tick();
  EXPECT_EQ(ListIds(Routing()), (std::vector<int>{193, 269}));
  EXPECT_EQ(ListIds(OffRoad()), (std::vector<int>{193}));
  // Menus built from the list before keep their items: they are retired, not freed.
  EXPECT_EQ(shown->id, 550);

  // A fresh reading of the command lists finds the stored list.
  TCommandFile stored;
  DString error;
  ASSERT_TRUE(stored.Load(TCommandFile::UserCopyPath().c_str(), error)) << error.c_str();
  // The size has to hold before the two entries are indexed.
  ASSERT_EQ(stored.List(5).size(), 2u);
  EXPECT_EQ(stored.List(5)[0].id, 193);
  EXPECT_EQ(stored.List(5)[1].id, 269);
  // Storing one list must leave the others in the file; list 0 stands for them here.
  EXPECT_EQ(stored.List(0).size(), TCommandFile::Current().List(0).size());
}

TEST_F(ToolbarSelectorTest, CancelAsksAfterAChangeAndResetLeavesTheRows) {
  Config().onRoadMode = 1;
  // With onRoadMode 1 the list in force is number 3.
  SetToolBar(app->engine.commandLists[3], {193, 269});
  auto* selector = OpenByCommand<TPageToolbarButtonsSelector>(508);
  ASSERT_NE(selector, nullptr);
  // The order stays the same, but the attempt marks the page as modified, and that is what makes
  // "cancel" ask.
  RowEvent(selector, selector->boxElements, 269, "moveDown");  // already last
  EXPECT_TRUE(selector->modified);
  SendEvent(selector, "cancel");
  auto* box = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(std::string(box->text.c_str()), Text("{E318}"));
  Tap(box->btnNo);
  Tick();
  // "No" returns to the same selector with its selection kept.
  ASSERT_EQ(Top(), selector);
  SendEvent(selector, "reset");
  Tick();
  EXPECT_EQ(selector->selection, (std::vector<int>{193, 269}));
}

}  // namespace
}  // namespace app_test
