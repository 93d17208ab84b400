// The main menu on the real skin pages: paging of a level as tiles with the next-page
// tile, the breadcrumb title, the mode header, plain-list submenus, tiles' check marks,
// and the whole flow of taps and keys down the levels, through commands and their replies
// and back up.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MenuPagesFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/World.h"
#include "platform/win32/Input.h"

namespace app_test {
namespace {

using Labels = std::vector<std::string>;

// The labels from one number to the other, both included: Items(6, 7) gives "Item 6" and "Item 7".
// They match the names AddItems gives when no other name is passed.
Labels Items(int from, int to) {
  Labels labels;
  for (int i = from; i <= to; i++) labels.push_back("Item " + std::to_string(i));
  return labels;
}
// Joins two lists, so that a page can be written as Items(1, 5) + kMore. The first list is taken
// by value and is the one extended, which leaves the caller's own unchanged.
Labels operator+(Labels a, const Labels& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// The next-page tile as Tiles() reports it, in a list so that it can be joined to the items of a
// page.
const Labels kMore = {"More"};

class PageMenu : public MenuPagesTest {
 protected:
  // Empties the first list, so that the numbers of tiles and pages come from a test's own items
  // alone.
  PageMenu() { List(0).Vacia(); }

  // The skin's menu page with another table for the tiles, in the test's copy of the skin.
  void UseTable(int columns, int rows) {
    // Reads the page from the source tree and writes to the copy. Reading the copy would find the
    // 3 by 2 table only the first time, and the second call of a test would fail. It has to run
    // before ShowMenu, which loads the page.
    const std::string file = temp / "skins/default/pageMenu.xml";
    std::ifstream in(std::string(LUMTRA_SOURCE_DIR) + "/skins/default/pageMenu.xml");
    std::stringstream text;
    text << in.rdbuf();
    std::string page = text.str();
    const std::string from = "layoutColumns=\"3\" layoutRows=\"2\"";
    const size_t at = page.find(from);
    ASSERT_NE(at, std::string::npos);
    page.replace(
        at, from.size(),
        "layoutColumns=\"" + std::to_string(columns) + "\" layoutRows=\"" + std::to_string(rows) + "\"");
    // The stream is a temporary and closes at the end of the statement, so the file is complete
    // before a page is loaded from it.
    std::ofstream(file) << page;
  }
  // The time after Close lets the page finish going away. The pointer is then cleared, since it
  // must not be used for a closed page.
  void CloseMenu() {
    menu->Close(0);
    RunFor(100);
    menu = nullptr;
  }
  // The look is told by the name of the tile's style class.
  bool MainLook(TPDAUIEngineElement* tile) { return tile->class_.Strcmp("menuTileMain") == 0; }
};

// The last page has no next-page tile: there is nothing more. Back (Escape or the cancel
// button, which a later page of the first level shows) steps to the page before.
TEST_F(PageMenu, ALevelPagesByFiveWithTheNextPageTileAndBackStepsAPage) {
  // Six tiles to a page. Six items fill it without a next-page tile; a seventh makes that tile
  // necessary, which costs a place on the first page: 5 + More, then 2. With 24 items the four
  // pages carry five each, so items 21 to 24 are not reached.
  struct Case {
    int items;
    std::vector<Labels> pages;
  } cases[] = {
      {6, {Items(1, 6)}},
      {7, {Items(1, 5) + kMore, Items(6, 7)}},
      {10, {Items(1, 5) + kMore, Items(6, 10)}},
      {11, {Items(1, 5) + kMore, Items(6, 10) + kMore, Items(11, 11)}},
      // Four pages at most: the items after the fourth page's are out of reach.
      {24, {Items(1, 5) + kMore, Items(6, 10) + kMore, Items(11, 15) + kMore, Items(16, 20)}},
  };
  // Walks forward through all pages by the More tile, then back by Escape, and compares the tiles
  // at each stop.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.items);
    List(0).Vacia();
    AddItems(List(0), c.items, 9001);
    ShowMenu();
    EXPECT_EQ(menu->tilesPerPage, 6);
    EXPECT_EQ(menu->pageCount, static_cast<int>(c.pages.size()));
    for (const Labels& page : c.pages) {
      EXPECT_EQ(Tiles(), page);
      EXPECT_TRUE(MainLook(menu->boxMenuItems->children[0]) == (&page == &c.pages[0]))
          << "only the menu's first item has the main tile's look";
      // The page is a reference into the case's own vector, so comparing its address with that of
      // the first one tells whether this is the first page.
      EXPECT_EQ(menu->btnCancel->visible, &page != &c.pages[0]) << "a way back by pointer";
      if (&page != &c.pages.back()) Tap(Tile("More"));
    }
    // Starts from the last page and checks the one before it, down to the first. The Escape that
    // leaves the menu comes after the loop, because it closes the page and there are no tiles to
    // compare.
    for (size_t i = c.pages.size() - 1; i > 0; i--) {
      Key(VK_ESCAPE);
      EXPECT_EQ(Tiles(), c.pages[i - 1]) << "back a page";
      EXPECT_FALSE(menu->closed);
    }
    Key(VK_ESCAPE);
    EXPECT_TRUE(menu->closed) << "back from the first page leaves the menu";
    menu = nullptr;
  }
}

// Back up from a level shows the page of the tile one entered it from.
TEST_F(PageMenu, BackUpALevelShowsThePageOfTheTileOneCameFrom) {
  // With the group there are eight entries: Items 1 to 5 and More on the first page, Items 6 and 7
  // and the group on the second. Going back to the first page by default would therefore show.
  AddItems(List(0), 7, 9001);
  TItemComanda* group = List(0).Anyade_Comanda(cmdToolsMenu, 0, "Group");
  AddItems(group->subItems, 2, 9100, "Inner");
  ShowMenu();
  Tap(Tile("More"));
  Tap(Tile("Group"));
  EXPECT_EQ(Tiles(), (Labels{"Inner 1", "Inner 2"}));
  Key(VK_ESCAPE);
  EXPECT_EQ(Tiles(), (Labels{"Item 6", "Item 7", "Group"}));
  // Pages are counted from 0, so this is the second.
  EXPECT_EQ(menu->currentPage, 1);
  // A command whose page never answered leaves its item behind: still the group's page.
  Tap(Tile("Group"));
  // Leaves the inner item on the list of opened items by hand. Going back must still find the page
  // by the group's tile, although the group is no longer the last item on the list.
  menu->openedItems.Inserta(&group->subItems[0], -1);
  Key(VK_ESCAPE);
  EXPECT_EQ(Tiles(), (Labels{"Item 6", "Item 7", "Group"}));
}

// Hidden commands and separators take no place in the count; hidden markers show no tile.
// Labels lose their "&" marks and show ">" as a blank.
TEST_F(PageMenu, HiddenItemsAreNotCountedAndMarkedItemsShowNoTile) {
  // Of the eight items, Item 2 is hidden by its command state and is not counted, Item 4 is marked
  // and is. Seven counted items need two pages. The first takes Items 1, 3, 4, 5 and 6, but shows
  // four of them and More.
  AddItems(List(0), 8, 9001);
  engine_test::OverrideCommandState(9002, 0, false, true);
  // Marked before the separator is added, while index 3 is still Item 4.
  List(0)[3].hideMarker = "hidden";
  List(0).Anyade_Comanda(cmdSeparator, 0, "-", nullptr, 2);
  // The outer blanks and the "&" go, and the ">" becomes a blank between the two already there,
  // which makes three in a row.
  List(0)[0].Nombre = " &Item > 1 ";
  ShowMenu();
  EXPECT_EQ(menu->pageCount, 2) << "seven visible items";
  EXPECT_EQ(Tiles(), (Labels{"Item   1", "Item 3", "Item 5", "Item 6", "More"}));
  Tap(Tile("More"));
  EXPECT_EQ(Tiles(), (Labels{"Item 7", "Item 8"}));
}

// The table's cells are the tiles of a page: 3 by 3 gives nine, so nine items fit on one page,
// while ten give 8 + More and a second page with two.
TEST_F(PageMenu, TheTableOfTheSkinSetsTheTilesOfAPage) {
  struct Case {
    int columns, rows, items, tilesPerPage, pageCount;
    Labels firstPage;
  } cases[] = {
      {3, 3, 10, 9, 2, Items(1, 8) + kMore},
      {3, 3, 9, 9, 1, Items(1, 9)},
      // A single cell cannot hold an item and the next-page tile: it pages by six.
      {1, 1, 7, 6, 2, Items(1, 5) + kMore},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.columns) + "x" + std::to_string(c.rows));
    // Written anew for each case before the menu is shown, as the page reads its table when it
    // loads.
    UseTable(c.columns, c.rows);
    List(0).Vacia();
    AddItems(List(0), c.items, 9001);
    ShowMenu();
    EXPECT_EQ(menu->tilesPerPage, c.tilesPerPage);
    EXPECT_EQ(menu->pageCount, c.pageCount);
    EXPECT_EQ(Tiles(), c.firstPage);
    // Going on a page and back must build the same first page again.
    if (c.pageCount > 1) {
      Tap(Tile("More"));
      Key(VK_ESCAPE);
      EXPECT_EQ(Tiles(), c.firstPage);
    }
    CloseMenu();
  }
}

// Settings has six options and Deeper, seven in all, so it takes two pages and its title gets a
// counter. Deeper fits on one page and has none, only the path of the levels.
TEST_F(PageMenu, TheBreadcrumbJoinsTheLevelsAndCountsThePages) {
  List(0).Anyade_Comanda(9001, 0, "Item 1");
  TItemComanda* settings = List(0).Anyade_Comanda(cmdSettingsGroup, 0, "Set&tings");
  AddItems(settings->subItems, 6, 9100, "Option");
  TItemComanda* deeper = settings->subItems.Anyade_Comanda(9200, 0, "Deeper");
  AddItems(deeper->subItems, 2, 9300, "Leaf");
  ShowMenu();
  EXPECT_EQ(std::string(menu->lblTitle->label.c_str()), "") << "the whole menu's own title is not shown";
  EXPECT_FALSE(menu->boxCaption->visible);
  Tap(Tile("Settings"));
  EXPECT_EQ(std::string(menu->lblTitle->label.c_str()), "Settings 1/2 ");
  EXPECT_TRUE(MainLook(menu->boxMenuItems->children[0]) == false) << "the main look is the first level's";
  Tap(Tile("More"));
  EXPECT_EQ(std::string(menu->lblTitle->label.c_str()), "Settings 2/2 ");
  Tap(Tile("Deeper"));
  EXPECT_EQ(std::string(menu->lblTitle->label.c_str()), "Settings > Deeper");
  // Below the first level the caption with the path takes the place of the header with the mode
  // buttons, and the ways back are shown.
  EXPECT_TRUE(menu->boxCaption->visible);
  EXPECT_FALSE(menu->boxHeader->visible);
  EXPECT_TRUE(menu->btnCancel->visible);
  EXPECT_TRUE(menu->btnMap->visible);
  SaveScreen("pageMenu-submenu");
}

// A command found in the menu makes its submenu the first level, here the three tools. 4242
// belongs to no item, so the whole menu shows, this time under its own title.
TEST_F(PageMenu, ARootCommandShowsItsSubmenuOrElseTheWholeMenu) {
  TItemComanda* tools = List(0).Anyade_Comanda(cmdToolsMenu, 0, "Tools");
  AddItems(tools->subItems, 3, 9100, "Tool");
  AddItems(List(0), 2, 9001);
  ShowMenu(3001);
  EXPECT_EQ(Tiles(), (Labels{"Tool 1", "Tool 2", "Tool 3"}));
  EXPECT_EQ(std::string(menu->lblTitle->label.c_str()), "Tools") << "its own title shows";
  EXPECT_FALSE(menu->boxHeader->visible);
  EXPECT_FALSE(menu->btnMap->visible);
  EXPECT_EQ(menu->boxButtons->pack, AlignEnd);
  // The main look belongs to the first tile of the whole menu, not to that of a submenu opened by
  // itself.
  EXPECT_FALSE(MainLook(menu->boxMenuItems->children[0]));
  CloseMenu();

  ShowMenu(4242);
  EXPECT_EQ(Tiles(), (Labels{"Tools", "Item 1", "Item 2"}));
  EXPECT_EQ(std::string(menu->lblTitle->label.c_str()), "Main menu");
}

TEST_F(PageMenu, TheHeaderFollowsTheModeAndTheRoutableMaps) {
  // Each list gets its own ids and labels, so the first tile tells which list the menu was built
  // from.
  for (int i : {0, 1, 2}) AddItems(List(i), 2, 9001 + 10 * i, ("List" + std::to_string(i)).c_str());
  // On road takes list 0; off road takes list 1, or list 2 in routing mode 3. Whether the maps are
  // routable does not change the list, only the header.
  struct Case {
    int onRoad, routingMode;
    bool routable;
    const char* firstTile;
  } cases[] = {
      {1, 0, true, "List0 1"}, {1, 0, false, "List0 1"}, {0, 1, true, "List1 1"}, {0, 3, false, "List2 1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.firstTile + std::string(c.routable ? " routable" : ""));
    Config().onRoadMode = c.onRoad;
    Config().routingMode = c.routingMode;
    engine_test::SetRoutableMap(app->engine, c.routable);
    ShowMenu();
    EXPECT_EQ(Tiles()[0], c.firstTile);
    EXPECT_TRUE(menu->boxHeader->visible);
    EXPECT_FALSE(menu->boxCaption->visible);
    EXPECT_FALSE(menu->btnCancel->visible);
    EXPECT_EQ(menu->boxHeaderBackgroundOn->enabled, c.routable);
    // Without a routable map the on-road button cannot be used, even while it is pressed as the
    // current mode. The off-road button stays usable in any case.
    EXPECT_EQ(menu->btnOnRoad->enabled, c.routable);
    EXPECT_TRUE(menu->btnOffRoad->enabled);
    EXPECT_EQ(menu->btnOnRoad->pressed, c.onRoad != 0);
    EXPECT_EQ(menu->btnOffRoad->pressed, c.onRoad == 0);
    // The skin holds the halves in a row of their own: they keep their sides in both modes.
    auto* row = dynamic_cast<TPDAUIEngineElementBox*>(menu->boxHeaderBackgroundOff->parent);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->children.count, 3);
    EXPECT_EQ(row->children[0], menu->boxHeaderBackgroundOff);
    EXPECT_EQ(row->children[2], menu->boxHeaderBackgroundOn);
    SaveScreen(std::string("pageMenu-header-") + (c.onRoad != 0 ? "on" : "off"));
    CloseMenu();
  }
}

// A tap on the button of the mode already set runs no command.
TEST_F(PageMenu, TheModeButtonsSwitchOnlyToTheOtherMode) {
  AddItems(List(0), 2, 9001);
  AddItems(List(1), 2, 9011);
  // Answered with 0, yet the menu is loaded again after each switch: the mode buttons do not make
  // the reload depend on the answer.
  Handler().answers[276] = 0;
  ShowMenu();
  Tap(menu->btnOnRoad);
  EXPECT_FALSE(Ran(276)) << "already on road";
  Tap(menu->btnOffRoad);
  EXPECT_EQ(Handler().ran, std::vector<int>{276});
  // The whole half reacts, its name as well as its picture.
  Config().onRoadMode = 1;
  auto* offHalf = dynamic_cast<TPDAUIEngineElementBox*>(menu->boxHeaderBackgroundOff);
  ASSERT_NE(offHalf, nullptr);
  // Taps another child of the half and not the button. The mode was set back to on road just
  // above, so that this is again a switch to the other mode.
  Tap(offHalf->children[1]);
  EXPECT_EQ(Handler().ran, (std::vector<int>{276, 276}));
  EXPECT_EQ(menu->reloads, 2) << "the menu is built again from the mode's list";
}

// Here the level is one list without pages, so all eight options are present at once. The marked
// Option 3 is among them, although as a tile it would not show.
TEST_F(PageMenu, WithTheSettingDeeperLevelsAreAPlainListShowingMarkedItemsToo) {
  Config().menuSubmenusAsList = 1;
  TItemComanda* settings = List(0).Anyade_Comanda(cmdSettingsGroup, 0, "Settings");
  AddItems(settings->subItems, 8, 9100, "Option");
  settings->subItems[2].hideMarker = "hidden";
  AddItems(List(0), 2, 9001);
  ShowMenu();
  EXPECT_TRUE(menu->boxMenuItems->visible) << "the first level keeps its tiles";
  Tap(Tile("Settings"));
  EXPECT_FALSE(menu->boxMenuItems->visible);
  EXPECT_TRUE(menu->boxSubMenuItems->visible);
  // Counted first, since the next check reaches into the list by index.
  ASSERT_EQ(menu->boxSubMenuItems->children.count, 8);
  EXPECT_EQ(std::string(Find(menu->boxSubMenuItems->children[2], "lblLabel")->label.c_str()), "Option 3");
  EXPECT_EQ(std::string(menu->lblTitle->label.c_str()), "Settings") << "a list has no page counter";
  SaveScreen("pageMenu-list");
  // The ids run on from 9100, so 9104 is Option 5. An answer of 1 makes it a command that was
  // carried out, after which the menu stays on the same list.
  Handler().answers[9104] = 1;
  Tap(Tile("Option 5"));
  EXPECT_TRUE(Ran(9104));
  EXPECT_TRUE(menu->boxSubMenuItems->visible) << "the list shows again";
}

// Check marks: the tick as a mark, or as the checked icon where the skin has one; the
// view-mode command's icon follows the map's view mode.
TEST_F(PageMenu, TilesShowTheirTicks) {
  List(0).Anyade_Comanda(9001, 0, "Plain");
  List(0).Anyade_Comanda(9002, 0, "Box ticked");
  List(0).Anyade_Comanda(9003, 0, "Box unticked");
  List(0).Anyade_Comanda(cmdChangeNightDay, 0, "Night");
  List(0).Anyade_Comanda(9004, 1, "Inverted");
  List(0).Anyade_Comanda(cmd3DView, 0, "View");
  // The arguments after the id are the tick, visible and enabled. The last one, where given, makes
  // an unticked command show its empty box, as 9003 does; a ticked one shows the tick with it or
  // without it.
  engine_test::OverrideCommandState(9001, 1, true, true);
  engine_test::OverrideCommandState(9002, 1, true, true, true);
  engine_test::OverrideCommandState(9003, 0, true, true, true);
  engine_test::OverrideCommandState(129, 1, true, true, true);
  // The item was added with 1 where the others have 0, which turns the tick round: state 0 shows
  // as ticked. It is also the one tile that is disabled.
  engine_test::OverrideCommandState(9004, 0, true, false, true);
  engine_test::OverrideCommandState(269, 0, true, true);
  // The view mode becomes the ending of the icon's name: 2 gives "Checked2", though the command
  // itself has no tick.
  engine_test::WorldOf(app->engine).map().mode3D = 2;
  ShowMenu();
  struct Case {
    const char* label;
    bool check, uncheck;
    const char* image;
  } cases[] = {
      {"Plain", true, false, "pageMenuIcon9001"},        {"Box ticked", true, false, "pageMenuIcon9002"},
      {"Box unticked", false, true, "pageMenuIcon9003"}, {"Night", false, false, "pageMenuIcon129Checked"},
      {"Inverted", true, false, "pageMenuIcon9004"},     {"View", false, false, "pageMenuIcon269Checked2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    TPDAUIEngineElement* tile = Tile(c.label);
    ASSERT_NE(tile, nullptr);
    EXPECT_EQ(Find(tile, "imgImageCheck")->visible, c.check);
    EXPECT_EQ(Find(tile, "imgImageUncheck")->visible, c.uncheck);
    EXPECT_EQ(std::string(Find(tile, "imgImage")->imageName.c_str()), c.image);
  }
  // The name alone would be right even if the skin had no such picture, so this makes sure that it
  // was loaded.
  EXPECT_NE(Find(Tile("Night"), "imgImage")->image, nullptr);
  EXPECT_FALSE(Tile("Inverted")->enabled);
  SaveScreen("pageMenu-ticks");
}

// The event is named in the skin, so any element could raise it. With a sender that is no tile, or
// none at all, the menu runs nothing, opens nothing and stays.
TEST_F(PageMenu, AnElementOfTheSkinRaisingTheItemsEventIsNoChoice) {
  AddItems(List(0), 3, 9001);
  ShowMenu();
  Raise(menu, "menuItemClicked", menu->btnMap);
  Raise(menu, "menuItemClicked", nullptr);
  EXPECT_TRUE(Handler().ran.empty());
  EXPECT_EQ(menu->openedItems.count, 0);
  EXPECT_FALSE(menu->closed);
}

// The flow on a device of keys: the menu focuses the tile it shows again.
class MenuOnKeys : public MenuPagesTest {
 protected:
  // Three submenus for three behaviours: Settings with commands that keep or close the menu, Map
  // things with its return to the map, and Reloads with commands that change the menu itself.
  MenuOnKeys() : MenuPagesTest({240, 320, 96}, true) {
    List(0).Vacia();
    settings = List(0).Anyade_Comanda(cmdSettingsGroup, 0, "Settings");
    settings->subItems.Anyade_Comanda(9101, 0, "Other");
    settings->subItems.Anyade_Comanda(cmdShowHome, 0, "Closing");
    TItemComanda* deeper = settings->subItems.Anyade_Comanda(9200, 0, "Deeper");
    deeper->subItems.Anyade_Comanda(9201, 0, "Leaf");
    TItemComanda* map = List(0).Anyade_Comanda(cmdRoutePlanningMenu, 0, "Map things");
    map->subItems.Anyade_Comanda(9301, 0, "Thing");
    TItemComanda* reloads = List(0).Anyade_Comanda(9500, 0, "Reloads");
    reloads->subItems.Anyade_Comanda(cmdChangeNightDay, 0, "Night");
    reloads->subItems.Anyade_Comanda(cmdSetModeOnRoad, 0, "Mode");
    reloads->subItems.Anyade_Comanda(cmdResetAll, 0, "Language");
    // This and the next item share one command and differ only in the parameter text, which
    // decides whether the menu is loaded again.
    reloads->subItems.Anyade_Comanda(cmdMenusAsLists, 0, "Windows", "Windows|WindowsMenus_Rtng");
    reloads->subItems.Anyade_Comanda(cmdMenusAsLists, 0, "Other windows", "Other");
    // The answer for each command id: 1 for a command that gave a result, 0 for one that did not.
    // 2462 and 506 belong to no item here; leaving Map things and the quit button run them.
    Handler().answers = {{9101, 1}, {185, 1}, {9201, 1}, {9301, 1}, {2462, 1},
                         {506, 0},  {129, 1}, {276, 1},  {595, 1},  {566, 1}};
  }
  TPDAUIEngineElement* Focused() { return menu->focus; }
  // Gives an empty text when nothing has the focus or the focused element has no label, so a lost
  // focus fails the comparison and does not crash the test.
  std::string FocusedLabel() {
    TPDAUIEngineElement* label = Focused() != nullptr ? Find(Focused(), "lblLabel") : nullptr;
    return label != nullptr ? label->label.c_str() : "";
  }
  TItemComanda* settings = nullptr;
};

// Goes down by Enter, runs a command by Space and comes back up. The path of opened items and the
// focus are checked on the way, as each step back depends on both.
TEST_F(MenuOnKeys, DownTheLevelsThroughACommandAndBackUp) {
  ShowMenu();
  EXPECT_EQ(FocusedLabel(), "Settings") << "the first tile";
  Key(VK_RETURN);
  EXPECT_EQ(Tiles(), (Labels{"Other", "Closing", "Deeper"}));
  EXPECT_EQ(FocusedLabel(), "Other");
  Key(VK_SPACE);
  EXPECT_EQ(Handler().ran, std::vector<int>{9101});
  EXPECT_EQ(Handler().texts, std::vector<std::string>{"\"\""}) << "the item's parameter text, empty";
  EXPECT_FALSE(menu->closed) << "a command that leaves menus open";
  EXPECT_EQ(FocusedLabel(), "Other") << "the level shows again with the tile focused";
  EXPECT_TRUE(menu->commandRan);
  // What is left is Settings, the item that opened the current level.
  EXPECT_EQ(menu->openedItems.count, 1) << "the command's item was taken off again";

  Tap(Tile("Deeper"));
  Tap(Tile("Leaf"));
  EXPECT_EQ(FocusedLabel(), "Leaf");
  Key(VK_ESCAPE);
  EXPECT_EQ(FocusedLabel(), "Deeper") << "back one level, the tile one came from focused";
  Raise(menu, "cancel");
  EXPECT_EQ(FocusedLabel(), "Settings");
  // Only the first level is left, so the next cancel has nowhere to go but out.
  EXPECT_EQ(menu->levels.count, 1);
  EXPECT_FALSE(menu->closed);
  Raise(menu, "cancel");
  EXPECT_TRUE(menu->closed);
  EXPECT_EQ(menu->result, 0);
  // Commands did run, but not from the map's submenu, so leaving does not call for the return to
  // the map.
  EXPECT_FALSE(Ran(2462));
}

TEST_F(MenuOnKeys, ACommandThatClosesMenusClosesIt) {
  ShowMenu();
  Tap(Tile("Settings"));
  Tap(Tile("Closing"));
  EXPECT_EQ(Handler().ran, std::vector<int>{185});
  EXPECT_TRUE(menu->closed);
  // Result 1 tells the caller that a command closed the menu; backing out gives 0.
  EXPECT_EQ(menu->result, 1);
}

// An answer of 0 counts as nothing done: the item is taken off the path, no command is noted as
// run, and even the command that closes menus leaves this one open.
TEST_F(MenuOnKeys, AnAnswerWithoutResultOnlyTakesTheItemOff) {
  Handler().answers[9101] = 0;
  ShowMenu();
  Tap(Tile("Settings"));
  Tap(Tile("Other"));
  EXPECT_EQ(menu->openedItems.count, 1);
  EXPECT_FALSE(menu->commandRan);
  Handler().answers[185] = 0;
  Tap(Tile("Closing"));
  EXPECT_FALSE(menu->closed);
}

TEST_F(MenuOnKeys, CommandsThatChangeTheMenuLoadThePageAgain) {
  // The cases run one after another on the same open menu. Language has to be the last, as it
  // closes the menu and leaves no tiles to tap.
  struct Case {
    const char* label;
    bool reloads, closes;
  } cases[] = {{"Night", true, false},
               {"Mode", true, false},
               {"Windows", true, false},
               {"Other windows", false, false},
               {"Language", true, true}};
  ShowMenu();
  Tap(Tile("Reloads"));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.label);
    // The count goes on over the cases, so each one looks only at its own difference.
    const int before = menu->reloads;
    Tap(Tile(c.label));
    EXPECT_EQ(menu->reloads - before, c.reloads ? 1 : 0);
    EXPECT_EQ(menu->closed, c.closes);
    if (c.closes) continue;
    EXPECT_EQ(menu->levels.count, 2) << "the open levels stay";
    EXPECT_EQ(Tiles().size(), 5u);
    // After a reload the tiles are new elements, so the focus has to be found again by the item
    // and cannot simply be kept.
    EXPECT_EQ(FocusedLabel(), c.label);
  }
  RunFor(100);
  ShowMenu();
  Tap(Tile("Reloads"));
  // The same tile as in the first case, now without a result, on a new page whose count starts at
  // 0.
  Handler().answers[129] = 0;
  Tap(Tile("Night"));
  EXPECT_EQ(menu->reloads, 0) << "no result, no reload";
}

TEST_F(MenuOnKeys, AReloadKeepsTheOpenLevels) {
  ShowMenu();
  Tap(Tile("Settings"));
  Tap(Tile("Deeper"));
  menu->Reload();
  // The first level, Settings and Deeper: the reload opens them again and does not fall back to
  // the top.
  EXPECT_EQ(menu->levels.count, 3);
  EXPECT_EQ(Tiles(), Labels{"Leaf"});
}

// Both ways out run 2462, but only once a command has run in the submenu. They differ in where
// they end: cancel goes up one level, while returnToMap closes the menu.
TEST_F(MenuOnKeys, LeavingTheMapSubmenuAfterACommandReturnsToTheMap) {
  for (const char* leave : {"cancel", "returnToMap"}) {
    SCOPED_TRACE(leave);
    // The handler keeps its record over both rounds, and the first check needs it empty.
    Handler().ran.clear();
    ShowMenu();
    Tap(Tile("Map things"));
    Raise(menu, leave);
    EXPECT_FALSE(Ran(2462)) << "no command ran yet";
    // Without a command run, returnToMap has closed the menu already, so a new one is needed;
    // after cancel the same one goes on at its first level.
    if (menu->closed) {
      RunFor(100);
      ShowMenu();
    }
    Tap(Tile("Map things"));
    Tap(Tile("Thing"));
    Raise(menu, leave);
    EXPECT_TRUE(Ran(2462));
    const bool closed = menu->closed;
    EXPECT_EQ(closed, std::string(leave) == "returnToMap");
    if (!closed) Raise(menu, "cancel");
    EXPECT_TRUE(menu->closed);
    EXPECT_EQ(menu->result, 0);
    RunFor(100);
  }
}

TEST_F(MenuOnKeys, RadarsQuitAndEngineChanges) {
  ShowMenu();
  Tap(menu->btnQuit);
  EXPECT_EQ(Handler().ran, std::vector<int>{506});

  // Hides the Reloads item while the menu is open. The event for changed engine data must rebuild
  // the tiles, or it would still be there.
  engine_test::OverrideCommandState(9500, 0, false, true);
  Raise(menu, "orvaEngine_datosModificados");
  EXPECT_EQ(Tiles(), (Labels{"Settings", "Map things"})) << "the level shows again as the engine now has it";

  // The end of the radars page closes the menu too, and the event is passed on to the root page.
  Raise(menu, "showPageRadarsEnd");
  EXPECT_TRUE(menu->closed);
  EXPECT_EQ(menu->result, 1);
  EXPECT_EQ(RootEvents().back(), "showPageRadarsEnd");
}

TEST_F(MenuOnKeys, TheQuitButtonHidesByTheSetting) {
  Config().hideMenuQuitButton = true;
  ShowMenu();
  EXPECT_FALSE(menu->btnQuit->visible);
  // Shown by hand, so that the event has something to undo: the setting is applied again on each
  // change of size and not only on loading.
  menu->btnQuit->visible = true;
  Raise(menu, "pageSizeChanged");
  EXPECT_FALSE(menu->btnQuit->visible);
}

// A skin for the small square screens shows its tiles without their icons.
class MenuOnASquareScreen : public MenuPagesTest {
 protected:
  MenuOnASquareScreen() : MenuPagesTest({240, 240, 96}) {
    List(0).Vacia();
    AddItems(List(0), 4, 9001);
  }
  // Puts just the fixture's skin.xml into a new skin folder of the test's own copy and loads that
  // skin. Call it once for a name in a test: copy_file throws if the target is already there. The
  // assertion leaves only this function, so a failed load shows but does not end the test.
  void LoadFixtureSkin(const char* name) {
    namespace fs = std::filesystem;
    const std::string folder = temp / (std::string("skins/") + name);
    fs::create_directories(folder);
    fs::copy_file(std::string(LUMTRA_SOURCE_DIR) + "/tests/fixtures/skins/brisola/skin.xml",
                  folder + "/skin.xml");
    DString skinName = name;
    DString error;
    ASSERT_TRUE(ui().LoadSkin(skinName, "day", "", "", error)) << error.c_str();
  }
};

// Shows the same menu under both skins, so the missing icons are due to the skin and not to the
// items. Child 1 is looked at because child 0 has the main look, which keeps its icon.
TEST_F(MenuOnASquareScreen, ABrisolaSkinShowsTilesWithoutIcons) {
  ShowMenu();
  EXPECT_TRUE(Find(menu->boxMenuItems->children[1], "imgImage")->visible) << "the default skin";
  // The menu is closed before the skin changes and opened again after it, so that its tiles are
  // built under the new skin.
  menu->Close(0);
  RunFor(100);

  LoadFixtureSkin("brisola");
  ShowMenu();
  TPDAUIEngineElement* tile = menu->boxMenuItems->children[1];
  EXPECT_FALSE(Find(tile, "imgImage")->visible);
  EXPECT_EQ(tile->background[StateNormal].kind, BackgroundImage);
  EXPECT_TRUE(Find(menu->boxMenuItems->children[0], "imgImage")->visible) << "the main tile keeps its icon";
  SaveScreen("pageMenu-brisola-240x240");
}

}  // namespace
}  // namespace app_test
