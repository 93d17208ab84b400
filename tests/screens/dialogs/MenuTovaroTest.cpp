// The icon menu on the real skin page: the paged grid for levels of every size (hidden
// items among them) at the skin's six tiles and at a 3 x 3 table, the bottom bar and the
// back bar, off-road and checked icons, the replies of chosen commands, going up and the
// engine's data-changed notice.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/MenuPagesFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/dialogs/PageMenuTovaro.h"
#include "uiengine/widgets/Button.h"

namespace app_test {
namespace {

// Items count up from kFirstItem, so the largest level here, 30 items, ends at 9130 and stays
// clear of 9201 and of the deeper items from 9301.
constexpr int kGroupOne = 9001;
constexpr int kGroupTwo = 9002;
constexpr int kFirstItem = 9101;

// Counts the calls of the virtual Reload(), including those the page makes itself. A plain command
// is expected to leave the count at 0, so opening the page must not go through Reload().
class CountingTovaro : public TPageMenuTovaro {
 public:
  using TPageMenuTovaro::TPageMenuTovaro;
  void Reload() override {
    reloads++;
    TPageMenuTovaro::Reload();
  }
  int reloads = 0;
};

class MenuTovaro : public MenuPagesTest {
 protected:
  // Registers the counting page under the real page's name, so the application's factory makes it
  // and the static_cast in Show() holds. The on-road flag is cleared because Groups() fills the
  // off-road list.
  MenuTovaro() {
    app->screens.Register("TPageMenuTovaro", [](TLumtraApp* application, const TScreenArguments& arguments) {
      return new CountingTovaro(application, arguments.Int(0));
    });
    Config().onRoadMode = 0;
  }

  // The off-road list: group 1 with one item, group 2 with n items "Item 1".. (ids from
  // kFirstItem), those at the hidden indexes marked hidden.
  void Groups(int n, std::vector<int> hidden = {}) {
    // The page opens the second group by itself, so the items under test go there and group 1 only
    // has to exist. Hidden indexes count from 0 while labels count from 1: index 2 hides "Item 3".
    TVectorComandas& list = List(1);
    list.Vacia();
    list.Anyade_Comanda(kGroupOne, 0, "Group 1")->subItems.Anyade_Comanda(9201, 0, "Alone");
    TItemComanda* two = list.Anyade_Comanda(kGroupTwo, 0, "Group 2");
    AddItems(two->subItems, n, kFirstItem);
    for (int i : hidden) two->subItems[i].hideMarker = "hidden";
  }

  CountingTovaro* Show(int start = -1) {
    tovaro = static_cast<CountingTovaro*>(app->CreateScreen("TPageMenuTovaro", {start}));
    tovaro->closeCommand.name = "refresh";
    ui().ShowPage(tovaro, nullptr);
    RunFor(500);
    return tovaro;
  }

  // The grid: tile labels' numbers ("Item 3" -> "3"), "." for a filler, ">" for the next tile.
  std::string Grid() {
    std::string shown;
    TPDAUIEngineElementBox* box = tovaro->boxMenuItems;
    // Children are read in their order in the box, so the text also checks where fillers and the
    // next tile stand. A child without a label element is taken for a filler.
    for (int i = 0; i < box->children.count; i++) {
      TPDAUIEngineElement* child = box->children[i];
      TPDAUIEngineElement* label = Find(child, "lblLabel");
      std::string word = ".";
      // Tested before the label, so that any text on the next tile cannot show up as an item.
      if (child->onCommand.Strcmp("showNextPage") == 0)
        word = ">";
      else if (label != nullptr)
        word = label->label.c_str();
      if (word.rfind("Item ", 0) == 0) word = word.substr(5);
      shown += (shown.empty() ? "" : " ") + word;
    }
    return shown;
  }
  // Finds the tile by the item pointer kept in userValue; children without one are passed over.
  // The result is null for an item on another page, so a test must page to the tile before tapping
  // it.
  TPDAUIEngineElement* TileOf(int id) {
    TPDAUIEngineElementBox* box = tovaro->boxMenuItems;
    for (int i = 0; i < box->children.count; i++) {
      auto* item = reinterpret_cast<TItemComanda*>(box->children[i]->userValue);
      if (item != nullptr && item->id == id) return box->children[i];
    }
    return nullptr;
  }
  TPDAUIEngineElement* Next() {
    TPDAUIEngineElementBox* box = tovaro->boxMenuItems;
    return box->children.count > 0 ? box->children[box->children.count - 1] : nullptr;
  }
  std::string Title() { return tovaro->lblTitle->label.c_str(); }
  // Rewrites the skin's grid before the page loads.
  void GridTable(int columns, int rows) {
    const std::string path = temp / "skins/default/pageMenuTovaro.xml";
    // The skin's text is read once and kept. Each later call replaces in that copy; reading back a
    // rewritten file would no longer find the 2 x 3 attributes.
    if (skinPage.empty()) {
      std::stringstream text;
      text << std::ifstream(path).rdbuf();
      skinPage = text.str();
    }
    std::string xml = skinPage;
    const std::string from = "layoutColumns=\"2\" layoutRows=\"3\"";
    const size_t at = xml.find(from);
    // The skin must hold this exact pair of attributes; otherwise the test fails here and the file
    // is left as it was.
    ASSERT_NE(at, std::string::npos);
    xml.replace(
        at, from.size(),
        "layoutColumns=\"" + std::to_string(columns) + "\" layoutRows=\"" + std::to_string(rows) + "\"");
    std::ofstream(path, std::ios::trunc) << xml;
  }

  CountingTovaro* tovaro = nullptr;
  std::string skinPage;  // as the skin has it
};

// Up to a full table of items shows without a next tile. Beyond that the last cell becomes the
// next tile and each page takes one item fewer: 7 items on six cells make 5 and 2, with three
// fillers. A hidden item still uses its place when pages are cut, so hiding index 1 of 7 leaves
// four items and a filler on the first page.
TEST_F(MenuTovaro, PagesTilesFillersAndTheNextTileBySize) {
  struct Case {
    int columns, rows, n;
    std::vector<int> hidden;
    std::vector<std::string> pages;  // as Grid() shows them, one per "showNextPage"
  } cases[] = {
      {2, 3, 0, {}, {""}},
      {2, 3, 1, {}, {"1"}},
      {2, 3, 6, {}, {"1 2 3 4 5 6"}},
      {2, 3, 6, {2}, {"1 2 4 5 6"}},
      {2, 3, 7, {}, {"1 2 3 4 5 >", "6 7 . . . >", "1 2 3 4 5 >"}},
      {2, 3, 7, {1}, {"1 3 4 5 . >", "6 7 . . . >"}},
      {2, 3, 11, {}, {"1 2 3 4 5 >", "6 7 8 9 10 >", "11 . . . . >", "1 2 3 4 5 >"}},
      {2, 3, 16, {}, {"1 2 3 4 5 >", "6 7 8 9 10 >", "11 12 13 14 15 >", "16 . . . . >"}},
      {2,
       3,
       30,
       {20, 25},
       {"1 2 3 4 5 >", "6 7 8 9 10 >", "11 12 13 14 15 >", "16 17 18 19 20 >", "1 2 3 4 5 >"}},
      {3, 3, 6, {}, {"1 2 3 4 5 6"}},
      {3, 3, 11, {}, {"1 2 3 4 5 6 7 8 >", "9 10 11 . . . . . >"}},
      {3,
       3,
       30,
       {},
       {"1 2 3 4 5 6 7 8 >", "9 10 11 12 13 14 15 16 >", "17 18 19 20 21 22 23 24 >",
        "25 26 27 28 29 30 . . >"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("table " + std::to_string(c.columns) + "x" + std::to_string(c.rows) + ", " +
                 std::to_string(c.n) + " items");
    GridTable(c.columns, c.rows);
    Groups(c.n, c.hidden);
    Handler().answers[kGroupTwo] = 1;
    Show();
    // An empty second group opens no level, so the grid stays empty and the expected page is "".
    ASSERT_EQ(tovaro->levels.count, c.n > 0 ? 1 : 0) << "the second group opens when it has items";
    EXPECT_EQ(tovaro->tilesPerPage, c.columns * c.rows);
    for (size_t page = 0; page < c.pages.size(); page++) {
      SCOPED_TRACE("page " + std::to_string(page + 1));
      EXPECT_EQ(Grid(), c.pages[page]);
      if (page + 1 < c.pages.size()) Raise(tovaro, "showNextPage");
    }
    tovaro->Close(0);
    RunFor(100);
    // Puts the skin's own table back in the file once the page that read the other one has closed.
    GridTable(2, 3);
  }
}

TEST_F(MenuTovaro, TheTitleShowsTheDeepestLevelAndThePage) {
  Groups(11);
  // Giving item 1 children turns its tile into a submenu, and its name is a language key so that
  // the title has to translate it.
  TItemComanda& deep = List(1)[1].subItems[0];
  deep.Nombre = "{G86}";
  AddItems(deep.subItems, 2, 9301, "Deep");
  Show();
  // Eleven items at five a page make three pages; the count follows the name with a blank after
  // it.
  EXPECT_EQ(Title(), "Group 2 1/3 ");
  EXPECT_TRUE(tovaro->boxButtons->visible);
  EXPECT_FALSE(tovaro->boxBack->visible);
  Raise(tovaro, "showNextPage");
  EXPECT_EQ(Title(), "Group 2 2/3 ");
  Raise(tovaro, "showNextPage");
  // Back on the first page, which the tap below needs: the tile of item 1 exists only there.
  Raise(tovaro, "showNextPage");
  EXPECT_EQ(Title(), "Group 2 1/3 ") << "the last page wraps to the first";
  Tap(TileOf(kFirstItem));
  EXPECT_EQ(Title(), "Menu") << "the deepest title, translated, one page";
  // Below the first level the bar of groups gives way to the back bar.
  EXPECT_FALSE(tovaro->boxButtons->visible);
  EXPECT_TRUE(tovaro->boxBack->visible);
  SaveScreen("pageMenuTovaro-submenu-" + std::to_string(display->Width()));
  // The first "cancel" goes up one level, to page one of the group. The second finds no level to
  // go up to and closes the page with 0.
  Raise(tovaro, "cancel");
  EXPECT_EQ(Title(), "Group 2 1/3 ");
  EXPECT_TRUE(tovaro->boxButtons->visible);
  EXPECT_EQ(tovaro->focus, nullptr) << "a mouse clears the focus";
  Raise(tovaro, "cancel");
  EXPECT_EQ(ResultWhenClosed(tovaro, 100), 0);
}

TEST_F(MenuTovaro, TheBottomBarHoldsTheShownGroupsWithTheirSmallImages) {
  TVectorComandas& list = List(1);
  list.Vacia();
  list.Anyade_Comanda(cmdShowMyDestinations);
  // Hidden, so three commands give two buttons and the Tools group becomes the second.
  list.Anyade_Comanda(cmdBluetooth)->hideMarker = "hidden";
  list.Anyade_Comanda(cmdToolsMenu)->subItems.Anyade_Comanda(cmdShowDataFields);
  Show();
  ASSERT_EQ(tovaro->boxButtons->children.count, 2);
  auto* first = dynamic_cast<TPDAUIEngineElementButton*>(tovaro->boxButtons->children[0]);
  auto* second = dynamic_cast<TPDAUIEngineElementButton*>(tovaro->boxButtons->children[1]);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The name is built from the command's identifier, here 274, with "Small" after it; the pressed
  // image adds "Pressed".
  EXPECT_STREQ(first->imageName.c_str(), "pageMenuIcon274Small");
  EXPECT_NE(first->image, nullptr);
  EXPECT_STREQ(second->imagePressedName.c_str(), "pageMenuIcon3001SmallPressed");
  EXPECT_NE(second->imagePressed, nullptr);
  EXPECT_FALSE(first->pressed);
  EXPECT_TRUE(second->pressed) << "the second group opens";
  EXPECT_EQ(Grid(), "Data fields") << "without the keyboard marks";
}

TEST_F(MenuTovaro, ASingleGroupOpensNothingAndItsCommandKeepsTheTiles) {
  TVectorComandas& list = List(1);
  list.Vacia();
  list.Anyade_Comanda(9050, 0, "Only");
  Handler().answers[9050] = 1;
  Show();
  // Only a second group opens by itself, so with one group there is no level and no tile.
  EXPECT_EQ(tovaro->levels.count, 0);
  EXPECT_EQ(Grid(), "");
  // A group without submenu runs its command with no level open.
  Tap(tovaro->boxButtons->children[0]);
  EXPECT_TRUE(Ran(9050));
  EXPECT_EQ(Grid(), "");
  EXPECT_TRUE(Showing(tovaro));
  // A mode change with no level open.
  Config().onRoadMode = 1;
  Handler().answers[276] = 1;
  Raise(tovaro, "setModeOffRoad");
  EXPECT_TRUE(Ran(276));
  EXPECT_TRUE(Showing(tovaro));
}

// What follows a command depends on its identifier, its answer and, for 566, its parameter.
// Command 600 reloads whatever the answer but closes only on 1; 129 reloads on 1 and stays open;
// 193 closes without a reload. The ordinary 9101 does neither.
TEST_F(MenuTovaro, TheRepliesReloadCloseOrShowTheLevelAgain) {
  struct Case {
    int id;
    const char* parameter;
    int result;
    int reloads;
    bool closes;
  } cases[] = {
      {600, "", 0, 1, false},      {600, "", 1, 1, true}, {129, "", 1, 1, false},
      {129, "", 0, 0, false},      {595, "", 1, 1, true}, {566, "Windows|WindowsMenus_Rtng", 1, 1, false},
      {566, "other", 1, 0, false}, {193, "", 1, 0, true}, {9101, "", 1, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + " " + c.parameter + " result " + std::to_string(c.result));
    Groups(0);
    TVectorComandas& items = List(1)[1].subItems;
    // Puts the chosen item second, so a page that always acted on the first tile would fail.
    items.Anyade_Comanda(9100, 0, "Before");
    items.Anyade_Comanda(c.id, 0, "Chosen", c.parameter);
    Handler().answers[c.id] = c.result;
    Show();
    Tap(TileOf(c.id));
    EXPECT_TRUE(Ran(c.id));
    // Read before ResultWhenClosed() lets a closing page finish.
    EXPECT_EQ(tovaro->reloads, c.reloads);
    if (c.closes) {
      EXPECT_EQ(ResultWhenClosed(tovaro, 100), 1);
      continue;
    }
    EXPECT_TRUE(Showing(tovaro));
    // A chosen command leaves no entry behind; only items whose submenu is open are kept.
    EXPECT_EQ(tovaro->openedItems.count, 1) << "the group only";
    EXPECT_EQ(tovaro->levels.count, 1) << "the level stays open";
    // Any answer other than 0 is remembered by the page as a command that ran.
    EXPECT_EQ(tovaro->commandRan, c.result != 0);
    tovaro->Close(0);
    RunFor(100);
  }
}

// The page runs command 2462 on leaving this group only when a command inside it ran before. Both
// ways out are tried with and without one.
TEST_F(MenuTovaro, LeavingTheRoutePlanningGroupAfterACommandReturnsToTheMap) {
  for (const char* leave : {"cancel", "returnToMap"}) {
    for (bool commandFirst : {false, true}) {
      SCOPED_TRACE(std::string(leave) + (commandFirst ? " after a command" : ""));
      TVectorComandas& list = List(1);
      list.Vacia();
      list.Anyade_Comanda(9001, 0, "Group 1");
      TItemComanda* group = list.Anyade_Comanda(9002, 0, "Group 2");
      group->subItems.Anyade_Comanda(cmdRoutePlanningMenu, 0, "Planning")
          ->subItems.Anyade_Comanda(9401, 0, "Plan");
      Handler().answers[9401] = 1;
      Handler().answers[2462] = 1;
      // The handler outlives the rounds, so a 2462 left from an earlier round would pass for this
      // one.
      Handler().ran.clear();
      Show();
      // Planning's own tile, identifier 3006, opens a second level over the group.
      Tap(TileOf(3006));
      ASSERT_EQ(tovaro->levels.count, 2);
      if (commandFirst) Tap(TileOf(9401));
      Raise(tovaro, leave);
      EXPECT_EQ(Ran(2462), commandFirst);
      if (std::string(leave) == "cancel") {
        // "cancel" only goes up to the group, so the test closes the page itself; "returnToMap"
        // closes it unaided. The result is 0 either way.
        EXPECT_EQ(tovaro->levels.count, 1);
        tovaro->Close(0);
      }
      EXPECT_EQ(ResultWhenClosed(tovaro, 100), 0);
    }
  }
}

// The image name is the identifier with "Checked" for a tick and "OffRoad" off road, each used
// only where the skin has such a picture: 129 ticked off road gives
// "pageMenuIcon129CheckedOffRoad". Where no checked picture exists, the two marks show the tick
// instead. The last row has a tick without a check box and still shows the check mark, but no
// uncheck mark would appear for it.
TEST_F(MenuTovaro, OffRoadImagesAndCheckedIconsFollowTheModeAndTheTick) {
  struct Case {
    int onRoad;
    int id;
    int tick;
    bool showCheck;
    const char* image;
    bool check, uncheck;
  } cases[] = {
      {0, 274, 0, false, "pageMenuIcon274OffRoad", false, false},
      {1, 274, 0, false, "pageMenuIcon274", false, false},
      {0, 193, 0, false, "pageMenuIcon193", false, false},  // no off-road face: the plain one
      {0, 129, 1, true, "pageMenuIcon129CheckedOffRoad", false, false},
      {1, 129, 1, true, "pageMenuIcon129Checked", false, false},
      {1, 129, 0, true, "pageMenuIcon129", false, false},
      {0, 9999, 1, true, "pageMenuIcon9999", true, false},  // no checked icon: the check marks
      {0, 9999, 0, true, "pageMenuIcon9999", false, true},
      {0, 9999, 1, false, "pageMenuIcon9999", true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.id) + (c.onRoad ? " on-road" : " off-road") + " tick " +
                 std::to_string(c.tick));
    Config().onRoadMode = c.onRoad;
    engine_test::OverrideCommandState(c.id, c.tick, true, true, c.showCheck);
    TVectorComandas& list = List(c.onRoad ? 0 : 1);
    list.Vacia();
    list.Anyade_Comanda(9001, 0, "Group 1");
    list.Anyade_Comanda(9002, 0, "Group 2")->subItems.Anyade_Comanda(c.id, 0, "Tile");
    Show();
    TPDAUIEngineElement* tile = TileOf(c.id);
    ASSERT_NE(tile, nullptr);
    TPDAUIEngineElement* image = Find(tile, "imgImage");
    EXPECT_STREQ(image->imageName.c_str(), c.image);
    // The skin has no picture for 9999: the name is set all the same and the image stays null.
    EXPECT_EQ(image->image != nullptr, c.id != 9999);
    EXPECT_EQ(Find(tile, "imgImageCheck")->visible, c.check);
    EXPECT_EQ(Find(tile, "imgImageUncheck")->visible, c.uncheck);
    tovaro->Close(0);
    RunFor(100);
  }
}

// A skin whose tile template brings its own picture keeps it on road; off road the
// off-road face takes its place.
TEST_F(MenuTovaro, ATemplatesOwnPictureStaysOnRoad) {
  const std::string path = temp / "skins/default/pageMenuTovaro.xml";
  std::stringstream text;
  text << std::ifstream(path).rdbuf();
  std::string xml = text.str();
  const std::string from = "<imagebox id=\"imgImage\" class=\"menuTileImage\"/>";
  // Checked before the replacement, since a changed template would otherwise let the test run on
  // an unaltered skin.
  ASSERT_NE(xml.find(from), std::string::npos);
  xml.replace(xml.find(from), from.size(),
              "<imagebox id=\"imgImage\" class=\"menuTileImage\" image=\"commonFolder\"/>");
  std::ofstream(path, std::ios::trunc) << xml;
  for (int onRoad : {1, 0}) {
    SCOPED_TRACE(onRoad ? "on road" : "off road");
    Config().onRoadMode = onRoad;
    TVectorComandas& list = List(onRoad ? 0 : 1);
    list.Vacia();
    list.Anyade_Comanda(9001, 0, "Group 1");
    list.Anyade_Comanda(9002, 0, "Group 2")->subItems.Anyade_Comanda(cmdShowMyDestinations, 0, "Tile");
    Show();
    TPDAUIEngineElement* tile = TileOf(274);
    ASSERT_NE(tile, nullptr);
    TPDAUIEngineElement* image = Find(tile, "imgImage");
    EXPECT_STREQ(image->imageName.c_str(), onRoad ? "commonFolder" : "pageMenuIcon274OffRoad");
    // The picture must belong to the name just checked, not to the one the template named first.
    EXPECT_EQ(image->image, tovaro->resources.GetImage(image->imageName, false, false));
    tovaro->Close(0);
    RunFor(100);
  }
}

TEST_F(MenuTovaro, InvertedChecksAndTheDataChangedNoticeByEitherName) {
  for (const char* notice : {"datosModificados", "orvaEngine_datosModificados"}) {
    SCOPED_TRACE(notice);
    // One command stands behind both tiles, so a single change of its state must turn both marks
    // over, in opposite directions.
    engine_test::OverrideCommandState(9501, 0, true, true);
    TVectorComandas& list = List(1);
    list.Vacia();
    list.Anyade_Comanda(9001, 0, "Group 1");
    TItemComanda* group = list.Anyade_Comanda(9002, 0, "Group 2");
    group->subItems.Anyade_Comanda(9501, 0, "Plain");
    group->subItems.Anyade_Comanda(9501, 1, "Inverted");
    Show();
    TPDAUIEngineElementBox* box = tovaro->boxMenuItems;
    EXPECT_FALSE(Find(box->children[0], "imgImageCheck")->visible);
    EXPECT_TRUE(Find(box->children[1], "imgImageCheck")->visible);
    engine_test::OverrideCommandState(9501, 1, true, true);
    Raise(tovaro, notice);
    // Looked up again from the box, because the notice may have built new tiles.
    EXPECT_TRUE(Find(box->children[0], "imgImageCheck")->visible);
    EXPECT_FALSE(Find(box->children[1], "imgImageCheck")->visible);
    tovaro->Close(0);
    RunFor(100);
  }
}

// Tiles and the title show a level's name alike: translated, without arrows or the
// keyboard menus' "&" marks.
TEST_F(MenuTovaro, LabelsAndTitlesLoseLanguageKeysArrowsAndMarks) {
  Groups(0);
  List(1)[1].Nombre = "Route &planning";
  TItemComanda* deep = List(1)[1].subItems.Anyade_Comanda(9601, 0, "  {G86} > ");
  AddItems(deep->subItems, 2, 9301, "Deep");
  List(1)[1].subItems.Anyade_Comanda(9602, 0, "&Save files");
  Show();
  EXPECT_EQ(Grid(), "Menu Save files");
  // A level of one page shows its name alone, without "1/1".
  EXPECT_EQ(Title(), "Route planning");
  Tap(TileOf(9601));
  EXPECT_EQ(Title(), "Menu");
}

// A table without cells must not page from negative starts.
TEST_F(MenuTovaro, AGridWithoutCellsPagesBySix) {
  GridTable(0, 3);
  Groups(7);
  Show();
  // No columns times three rows gives no cells, so the page falls back to six and seven items page
  // as in the skin's own table.
  EXPECT_EQ(tovaro->tilesPerPage, 6);
  EXPECT_EQ(Grid(), "1 2 3 4 5 >");
}

// Command 595 reads the lists again while a level of the old ones shows: the reload keeps
// showing it from the kept items.
TEST_F(MenuTovaro, AReloadAfterTheListsAreReadAgainReadsNothingFreed) {
  Groups(3);
  Show();
  ASSERT_GE(tovaro->levels.count, 1);
  // Taken before the lists are read again, as the number of tiles the reload must still show.
  const int shownBefore = tovaro->boxMenuItems->children.count;
  app->engine.ReloadMenus();
  Handler().answers[595] = 1;
  // The reply is made by hand, with a local item carrying just the identifier, so that it surely
  // arrives after the lists were read again. A tap would have to go through the tiles first.
  TPDAUIEngineCommand reply(tovaro, "menuItemClickedEnd");
  TItemComanda reset;
  reset.id = 595;
  reply.data = reinterpret_cast<intptr_t>(&reset);
  reply.result = 1;
  tovaro->OnEvent(reply);
  EXPECT_EQ(tovaro->reloads, 1);
  EXPECT_EQ(tovaro->boxMenuItems->children.count, shownBefore);
  EXPECT_GT(tovaro->boxButtons->children.count, 1);
  Raise(tovaro, "cancel");
  EXPECT_EQ(ResultWhenClosed(tovaro, 100), 0);
}

TEST_F(MenuTovaro, KeysRaiseTheFocusedTilesCommand) {
  Groups(3);
  Handler().answers[kFirstItem + 1] = 1;
  Show();
  // The second tile is focused, so a key that always went to the first would run the wrong
  // command.
  tovaro->SetFocus(TileOf(kFirstItem + 1), false);
  Key(VK_RETURN);
  EXPECT_TRUE(Ran(kFirstItem + 1));
}

}  // namespace
}  // namespace app_test
