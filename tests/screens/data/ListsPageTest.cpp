// The lists page on the real skin page: rows built from the listed fields, what a tap does
// under each list flag, the page's own context menu with its separators, and what a
// command from it leaves behind.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/WorldTest.h"
#include "screens/data/DataFixture.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace app_test {
namespace {

// Tests here read the page straight after OnEvent or after a few ticks. An answer shows up in two
// places: in the page's closed and result members, and in the recorded lines that Ends() returns.
class ListsPage : public DataTest {
 protected:
  // Runs after a test that stopped at a failed ASSERT too, so the command state forced in the
  // separator test cannot reach the next one.
  ~ListsPage() override { engine_test::ClearCommandStateOverrides(); }

  // The menu's children as "label", "-" for a separator, "(hidden)" after one not shown.
  static std::vector<std::string> MenuRows(TPDAUIEngineElementMenu* menu) {
    std::vector<std::string> rows;
    for (int i = 0; i < menu->children.count; ++i) {
      TPDAUIEngineElement* child = menu->children[i];
      // The type is checked before the label, so a separator yields "-" whatever its label holds.
      // A hidden one becomes "- (hidden)".
      std::string text = dynamic_cast<TPDAUIEngineElementSeparator*>(child) ? "-" : child->label.c_str();
      if (!child->visible) text += " (hidden)";
      rows.push_back(text);
    }
    return rows;
  }
  // The page may be closed on return; the UI engine deletes it at the next tick.
  void Click(TPageListas* lists, TItemComanda& command) {
    // Item and event live on the stack and are gone when Click returns, so the page has to finish
    // with them inside OnEvent. The item points at the caller's command, which must outlive the
    // call.
    TPDAUIEngineElementMenuItem item;
    item.commandItem = &command;
    TPDAUIEngineCommand clicked(&item, "menuItemClicked");
    lists->OnEvent(clicked);
  }
};

TEST_F(ListsPage, RowsShowTheFirstFieldAndJoinTheOthers) {
  TPageListas* lists = OpenLists(fixture, 0, 0);
  EXPECT_STREQ(lists->lblTitle->label.c_str(), "Fixture");
  auto* list = lists->lstItems;
  const int track = RowOf(list, "Ridge walk");
  // RowOf gives -1 for a label that is not listed. Stopping here keeps that value from being used
  // as an index below.
  ASSERT_GE(track, 0);
  EXPECT_STREQ(list->items[track].description.c_str(), "1.4 km, 2 points")
      << "the second, then \", \" and the third";
  EXPECT_EQ(list->items[track].indent, 0);
  EXPECT_FALSE(list->items[track].showCheckBox);
  // The row carries the element's address as untyped data. Comparing addresses proves it is this
  // element and not another of the same name.
  EXPECT_EQ(reinterpret_cast<TElementoGPS*>(list->items[track].data), ridge);
  EXPECT_EQ(list->selectedIndex, 0) << "the first row, with the focus";
  EXPECT_EQ(lists->focus, list);

  TPageListas* attachments = OpenLists(mill, 0, 0);
  ASSERT_EQ(attachments->lstItems->items.count, 2) << "without a listing record everything the element holds";
  EXPECT_STREQ(attachments->lstItems->items[0].label.c_str(), "mill.png");
  EXPECT_EQ(attachments->lstItems->items[0].description.Length(), 0) << "one field: no description";
}

// The bitmap a line gives is the tree's; the lists take the strip's cell of its kind.
TEST_F(ListsPage, RowIconsComeFromTheStripNeverFromTheBitmap) {
  ridge->color = 0x0000FF;
  int32_t index = -1;
  DString path;
  // The element must really offer a bitmap, otherwise the row could not be seen to prefer the
  // strip. The same call fills index, which picks the expected cell.
  ASSERT_NE(ridge->GetIcon(index, path), nullptr);
  TPageListas* lists = OpenLists(fixture, 0, 0);
  const auto& row = lists->lstItems->items[RowOf(lists->lstItems, "Ridge walk")];
  // Images are compared by address, so asking again for the same cell has to give the same image.
  // Two nulls would also be equal, hence the next check.
  EXPECT_EQ(row.image, lists->resources.GetImageCell("toolbar_orva_lm2", index, 32, 32, false));
  EXPECT_NE(row.image, nullptr);
}

TEST_F(ListsPage, ATapOpensTheMenuAnswersOrDoesNothingByTheListFlags) {
  // Flags 0 opens the menu and leaves the page open, 1 to 3 close it with an answer, and 5 does
  // neither.
  const struct {
    int flags;
    bool menu;
    bool answers;
  } cases[] = {{0, true, false}, {1, false, true}, {2, false, true}, {3, false, true}, {5, false, false}};
  for (const auto& c : cases) {
    // Ends() is compared as a whole list, so an answer left from the previous pass would fail this
    // one.
    engine_test::ClearRecorded();
    TPageListas* lists = OpenLists(fixture, 0, c.flags);
    lists->lstItems->selectedIndex = RowOf(lists->lstItems, "MILL LANE");
    TPDAUIEngineCommand tap(lists->lstItems, "listBoxElementSelected");
    lists->OnEvent(tap);
    // Menu and page members are read before any tick, while a page that has just closed still
    // exists.
    EXPECT_EQ(MenuShown(lists, lists->ctmContextMenu), c.menu) << c.flags;
    EXPECT_EQ(lists->closed, c.answers) << c.flags;
    if (c.answers) {
      EXPECT_EQ(lists->result, 1);
      // Opened here rather than for a request: the stand-in notes that nobody waits.
      EXPECT_EQ(Ends(), (std::vector<std::string>{"EndLists element 1 element ignored"})) << c.flags;
    } else {
      EXPECT_TRUE(Ends().empty()) << c.flags;
      if (c.menu) {
        EXPECT_EQ(viewer->datos.selectedElement, mill);
      }
      // A page that did not answer is still open. It is closed by hand so that the next pass does
      // not open its list on top of it.
      lists->Close(0);
    }
    Tick();
    Tick();
  }
}

TEST_F(ListsPage, OtherListFlagsKeepCancelAsTheSkinSetsIt) {
  for (int flags : {3, 5}) {
    // Created by hand rather than with OpenLists, because the button has to be hidden before the
    // Fill call under test.
    auto* lists = dynamic_cast<TPageListas*>(app->CreateScreen("TPageListas", {fixture, 0, flags}));
    ASSERT_NE(lists, nullptr);
    ui().ShowPage(lists, nullptr);
    lists->btnCancel->visible = false;  // as a skin may hide it
    lists->Fill();
    // Fill shows the button again for flags 3 and leaves it hidden for 5.
    EXPECT_EQ(lists->btnCancel->visible, flags <= 3) << flags;
    lists->Close(0);
    Tick();
    Tick();
  }
}

// Without a valid row the parent's menu opens; a folder offers no command, so no menu.
TEST_F(ListsPage, WithoutARowTheParentsMenuOpensAndAnEmptyMenuStaysShut) {
  // Flag 1 answers when a row is selected, as the flags table above shows, so the missing row
  // alone makes the difference here.
  TPageListas* lists = OpenLists(fixture, 0, 1);
  lists->lstItems->selectedIndex = -1;
  TPDAUIEngineCommand tap(lists->lstItems, "listBoxElementSelected");
  lists->OnEvent(tap);
  EXPECT_FALSE(lists->closed) << "no row, no answer";
  EXPECT_FALSE(MenuShown(lists, lists->ctmContextMenu));
  EXPECT_EQ(lists->ctmContextMenu->children.count, 0);
  EXPECT_EQ(viewer->datos.selectedElement, fixture);
}

TEST_F(ListsPage, SeparatorsCollapseAndKeepTheirMargins) {
  TPageListas* lists = OpenLists(fixture, 0, 0);
  // With this override "Track graph" is put in the menu but not shown, which lets the cases place
  // a hidden item between separators.
  engine_test::OverrideCommandState(cmdShowTrackGraph, 0, false, true);
  // Id 10 makes a separator. One stays hidden when no visible item lies between it and the last
  // shown separator, or when no visible item follows. In the second case the second 10 has just
  // the hidden "Track graph" before it, so it is hidden; a leading one is shown.
  const struct {
    std::vector<int32_t> ids;
    std::vector<std::string> rows;
  } cases[] = {
      {{10, 157, 10, 10, 151, 10}, {"-", "Zoom to it", "-", "- (hidden)", "Properties", "- (hidden)"}},
      {{157, 10, 755, 10, 151}, {"Zoom to it", "-", "Track graph (hidden)", "- (hidden)", "Properties"}},
      {{157, 10, 755}, {"Zoom to it", "- (hidden)", "Track graph (hidden)"}},
  };
  for (const auto& c : cases) {
    TVectorComandas commands;
    for (int32_t id : c.ids) commands.Anyade_Comanda(id);
    lists->ctmContextMenu->RemoveAllChildren();
    BuildListMenu(*app, *lists->ctmContextMenu, commands, 0, "menuItemClicked");
    // The cases have 6, 5 and 3 ids, so the size in the message tells which one failed.
    EXPECT_EQ(MenuRows(lists->ctmContextMenu), c.rows) << c.ids.size();
  }
  // The menu still holds the last case, 157, 10, 755, so child 1 is its separator. It is hidden,
  // but its margins are set all the same.
  auto* separator = dynamic_cast<TPDAUIEngineElementSeparator*>(lists->ctmContextMenu->children[1]);
  ASSERT_NE(separator, nullptr);
  const float scale = CurrentLayoutScale();
  // The cast drops the fraction: at a scale of 1.25, 22 becomes 27.5 and then 27, while 8 becomes
  // 10.
  EXPECT_EQ(separator->margin.left, static_cast<int>(22 * scale));
  EXPECT_EQ(separator->margin.right, static_cast<int>(8 * scale));
  EXPECT_EQ(separator->foreground[StateNormal], lists->ctmContextMenu->foreground[StateNormal]);
}

TEST_F(ListsPage, ItemsTakeTheCleanedNameTheStripIconAndTheEngineState) {
  TPageListas* lists = OpenLists(fixture, 0, 0);
  viewer->datos.selectedElement = mill;
  // A menu item keeps the address of its entry in this vector, so the vector must neither grow nor
  // go away while the menu is in use.
  TVectorComandas commands;
  commands.Anyade_Comanda(cmdShownOnMap);
  commands.Anyade_Comanda(cmdProperties);
  BuildListMenu(*app, *lists->ctmContextMenu, commands, 0, "menuItemClicked");
  auto* active = dynamic_cast<TPDAUIEngineElementMenuItem*>(lists->ctmContextMenu->children[0]);
  ASSERT_NE(active, nullptr);
  EXPECT_TRUE(active->checked) << "the active waypoint shows its command ticked";
  EXPECT_EQ(active->commandItem, &commands[0]);
  EXPECT_STREQ(active->onCommand.c_str(), "menuItemClicked");
  // An ampersand marks the access key in a Windows menu text and must not reach the label. The
  // search gives -1 when there is none.
  EXPECT_EQ(active->label.strchr('&'), -1);
  // A command without an icon yields cell -1, and its item then has no image.
  const int32_t cell = IDiconComanda(cmdProperties, false, false);
  auto* properties = lists->ctmContextMenu->children[1];
  if (cell != -1)
    EXPECT_EQ(properties->image, lists->resources.GetImageCell("toolbar_orva_lm", cell, 16, 16, false));
  else
    EXPECT_EQ(properties->image, nullptr);
}

// A command that ends in the map closes the list with the empty answer; any other one
// leaves it open over what the data set holds now.
TEST_F(ListsPage, ACommandThatClosesMenusAnswersAndAnyOtherRefills) {
  engine_test::PlaceDrive(app->engine, 100.0, false);
  TPageListas* lists = OpenLists(fixture, 0, 0);
  const int before = lists->lstItems->items.count;
  // The command item carries just an id, so the waypoint to delete is taken from the viewer's
  // selection.
  viewer->datos.selectedElement = locked;
  TItemComanda remove;
  remove.id = cmdDeleteWaypoint;
  Click(lists, remove);
  Tick();
  Tick();
  EXPECT_FALSE(lists->closed);
  // One row fewer on the same page object shows that the page filled itself again without being
  // reopened.
  EXPECT_EQ(lists->lstItems->items.count, before - 1);
  EXPECT_EQ(RowOf(lists->lstItems, "Locked"), -1);
  EXPECT_TRUE(Ends().empty());

  // The former selection has just been deleted, so a new one is needed before the next command.
  viewer->datos.selectedElement = mill;
  TItemComanda go;
  go.id = cmdGoToIt;
  // The second half rests on this command being one that closes menus.
  ASSERT_TRUE(ComandaCierraMenu(go.id));
  Click(lists, go);
  EXPECT_TRUE(lists->closed);
  EXPECT_EQ(lists->result, 1);
  Tick();
  Tick();
  // Only the root is left on the stack. The answer differs from that of a tapped row: 0 and null
  // in place of 1 and an element.
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(Ends(), (std::vector<std::string>{"EndLists element 0 null ignored"}));
}

TEST_F(ListsPage, ATapOnARowOpensItsMenuAndAnItemRuns) {
  TPageListas* lists = OpenLists(fixture, 0, 0);
  const int row = RowOf(lists->lstItems, "Ridge walk");
  TapRow(lists->lstItems, row);
  ASSERT_TRUE(MenuShown(lists, lists->ctmContextMenu));
  EXPECT_EQ(viewer->datos.selectedElement, ridge);
  // Found by label, since its place depends on which commands the menu offers.
  TPDAUIEngineElement* graph = nullptr;
  for (int i = 0; i < lists->ctmContextMenu->children.count; ++i)
    if (lists->ctmContextMenu->children[i]->label.Strcmp("Track graph") == 0)
      graph = lists->ctmContextMenu->children[i];
  ASSERT_NE(graph, nullptr);
  SaveScreen("lists-menu");
  Tap(graph);
  Tick();
  Tick();
  ASSERT_FALSE(fakes.made.empty());
  EXPECT_EQ(fakes.Last()->className, "TPageTrackGraph");
}

// The same page at the large screen size: its rows take the layout scale and the row's
// menu opens where it was tapped.
class ListsPageLarge : public DataTest {
 protected:
  // The screen size goes to the base constructor, so it holds for a whole fixture and a second
  // size needs its own class.
  ListsPageLarge() : DataTest({480, 800, 192}) {}
};

TEST_F(ListsPageLarge, ATapOpensTheRowsMenuWhereItWasTapped) {
  TPageListas* lists = OpenLists(fixture, 0, 0);
  SaveScreen("lists-480x800");
  const int row = RowOf(lists->lstItems, "Ridge walk");
  TRectIG at = RowOnScreen(lists->lstItems, row);
  TapRow(lists->lstItems, row);
  ASSERT_TRUE(MenuShown(lists, lists->ctmContextMenu));
  TRectIG menu = lists->ctmContextMenu->GetScreenRect();
  // Together the two checks ask for a vertical overlap. With a row from 200 to 248, a menu from
  // 240 to 500 passes and one from 300 to 560 does not.
  EXPECT_GE(menu.bottom, at.top) << "kept on the screen near the row";
  EXPECT_LE(menu.top, at.bottom);
  SaveScreen("lists-menu-480x800");
}

}  // namespace
}  // namespace app_test
