// Menus built from command vectors on the skin's gallery page, checked on the element
// states: separators, labels, icons (with images of the test's own), states, submenus and
// the recent files, refreshed in place; and the engine's main menu painted at both sizes.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "app/CommandFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/WorldTest.h"
#include "uiengine/elements/Separator.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace app_test {
namespace {

// The skin's page of every element kind, holding the menu the tests build into.
class GalleryPage : public TLumtraScreen {
 public:
  // The name given to the base is that of the skin page, so the tests run on the real gallery page
  // with its theme colours, fonts and pictures and not on a menu made by hand.
  explicit GalleryPage(TLumtraApp* owner) : TLumtraScreen(owner, "TPageGallery") {}
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadScreenPage(uiEngine, parentElement);
  }
};

// A plain colour image of the test's own, in the test's copy of the skin.
void WriteImage(const char* name, int width, int height, TColorIG (*colour)(int x)) {
  TDibIGformat image;
  // A failed assert returns from this helper alone, and the fixture's setup carries on with the
  // next picture. The failure is a fatal one raised while the fixture is constructed, so gtest
  // then skips the test body.
  ASSERT_TRUE(image.Crea(width, height, 32));
  // The colour function is given x alone, so each column has one colour from top to bottom and a
  // test may sample a cell at any height.
  for (int y = 0; y < height; y++)
    for (int x = 0; x < width; x++) image.PutPixel(x, y, colour(x));
  DString error;
  ASSERT_TRUE(image.Guarda((std::string("\\skins\\default\\") + name + ".png").c_str(), error))
      << error.c_str();
}

TColorIG Red(int) {
  return TColorIG::FromRGB(200, 0, 0);
}
// The strip: each 16-pixel cell its own shade.
TColorIG ByCell(int x) {
  // The integer division gives the cell and the factor its red: x = 120 is in cell 7 and gives
  // 140. From cell 13 on the product passes 255 and wraps, 260 becoming 4, but the sixteen reds
  // still all differ.
  return TColorIG::FromRGB(uint8_t(x / 16 * 20), 100, 0);
}

class MenuBuilder : public CommandTest {
 protected:
  // Init runs in the constructor's body because it needs the app and the ui that the base has set
  // up by then. Both constructors share it, so the picture tests at another screen size start from
  // the same skin and the same emptied menu.
  MenuBuilder() : CommandTest(CountingSetup({240, 320, 96})) { Init(); }
  explicit MenuBuilder(platform::DisplayConfig screen) : CommandTest(CountingSetup(screen)) { Init(); }

  void Init() {
    // The names decide what the icon test can see: "commonCommand272" gets both its variants,
    // while "myIcon" gets none, so its pressed image has to stay null.
    for (const char* name :
         {"commonCommand272", "commonCommand272Pressed", "commonCommand272Disabled", "myIcon",
          "commonCheckBoxSmall", "commonCommand269", "commonCommand269Pressed", "commonCommand269Pressed2"})
      WriteImage(name, 16, 16, Red);
    // Sixteen cells of 16 by 16 pixels side by side, 256 pixels wide.
    WriteImage("toolbar_orva_lm", 16 * 16, 16, ByCell);
    // The skin has a picture for every command of the lists; a command of the strip without
    // one is made here by taking its picture away.
    std::filesystem::remove(temp / "skins/default/commonCommand274.png");
    gallery = new GalleryPage(app.get());
    ui().ShowPage(gallery, nullptr);
    // The cast is unchecked: the skin page must hold a menu with this id.
    menu = static_cast<TPDAUIEngineElementMenu*>(gallery->FindElementById("mnuGallery", true));
    // The skin's own entries go, so that a child's index in the tests is simply its place in the
    // list that was built.
    menu->RemoveAllChildren();
  }
  // The overrides are set through free functions and not through this fixture, so they are cleared
  // here to keep one test's command states out of the next.
  ~MenuBuilder() override { engine_test::ClearCommandStateOverrides(); }

  void Build(TVectorComandas& commands, bool insertFirst = false, TPDAUIEngineElementMenu* into = nullptr) {
    // The values 7, 8 and data are the caller's own; they come back as userValue1 to userValue3 of
    // the top-level items, and the event name as their onCommand.
    app->BuildMenu(into != nullptr ? into : menu, &commands, 0, "menuItemClicked", 7, 8, data, insertFirst);
  }
  TPDAUIEngineElementMenuItem* Item(int i, TPDAUIEngineElementMenu* in = nullptr) {
    // The index counts separators and hidden children too. For a separator the cast gives null, so
    // a test must know that an item stands at that place before it reads through the result.
    return dynamic_cast<TPDAUIEngineElementMenuItem*>((in != nullptr ? in : menu)->children[i]);
  }
  // The children as "-" (separator) or the item's command, hidden ones in brackets.
  std::string Shape(TPDAUIEngineElementMenu* in = nullptr) {
    // A visible 272, a visible separator and a hidden 9001 read "272 - (9001)". Each item needs
    // its commandItem here, so this can't be used on the recent files' submenu, whose items have
    // none.
    std::string shape;
    TPDAUIEngineElementMenu* m = in != nullptr ? in : menu;
    for (int i = 0; i < m->children.count; i++) {
      TPDAUIEngineElement* child = m->children[i];
      auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(child);
      std::string word = item == nullptr ? "-" : std::to_string(item->commandItem->id);
      shape += (shape.empty() ? "" : " ") + (child->visible ? word : "(" + word + ")");
    }
    return shape;
  }
  bool Refresh(TPDAUIEngineElementMenu* in = nullptr) {
    // Starts as false, so a true result means that this very refresh reported a change.
    bool changed = false;
    app->RefreshMenu(in != nullptr ? in : menu, &changed);
    return changed;
  }

  GalleryPage* gallery = nullptr;
  TPDAUIEngineElementMenu* menu = nullptr;
  // The built items keep pointers to the entries of their list, so the list is a member and lasts
  // through the whole test body.
  TVectorComandas commands;
  // A caller's pointer above 32 bits where the platform has them.
  const intptr_t data = static_cast<intptr_t>(INTPTR_MAX / 3);
};

// Id 10 is the separator. The list is separator, 272, two separators, 273, separator: of the pair
// the second is hidden, and so is the last, which has nothing after it. Hidden ones remain
// children, so the indexes don't shift.
TEST_F(MenuBuilder, DoubledAndTrailingSeparatorsHideTheLeadingOneStays) {
  for (int id : {10, 272, 10, 10, 273, 10}) commands.Anyade_Comanda(id);
  Build(commands);
  EXPECT_EQ(Shape(), "- 272 - (-) 273 (-)");
}

TEST_F(MenuBuilder, SeparatorsAroundAnInvisibleItemCollapse) {
  // The values after the id are the tick, whether the command is visible and whether it is
  // enabled. 9001 is thus hidden but enabled, and the separators on its two sides count as
  // neighbours.
  engine_test::OverrideCommandState(9001, 0, false, true);
  for (int id : {272, 10, 9001, 10, 273}) commands.Anyade_Comanda(id);
  Build(commands);
  EXPECT_EQ(Shape(), "272 - (9001) (-) 273");
  auto* separator = menu->children[1];
  EXPECT_EQ(separator->foreground[StateNormal], menu->foreground[StateNormal]);
}

TEST_F(MenuBuilder, ItemsCarryTheirLabelCommandCallerValuesAndTheMenusLook) {
  // Turning the check marks off reaches the item's showcheck, yet the tick itself is still taken
  // from the engine: below, checked is 1 with showcheck false.
  menu->showChecks = false;
  menu->font.size = 17;
  menu->foreground[StateHover] = TColorIG(0x123456);
  menu->background[StatePressed].kind = BackgroundColor;
  menu->background[StatePressed].color = TColorIG(0x00FF00);
  // Two border states get widths of their own to tell them apart: the focus border is copied to
  // the items, the disabled one is not.
  menu->border[StateDisabled].width = 4;
  menu->border[StateFocus].width = 3;
  engine_test::OverrideCommandState(272, 1, true, false);
  commands.Anyade_Comanda(cmdSearchAddress);
  commands.Anyade_Comanda(cmdVolumeUp);
  commands.Anyade_Comanda(9002, 0, "{E223}");
  Build(commands);
  TPDAUIEngineElementMenuItem* search = Item(0);
  EXPECT_STREQ(search->label.c_str(), "Search address") << "translated, without its \"&\"";
  EXPECT_STREQ(Item(2)->label.c_str(), "Points of interest");
  EXPECT_STREQ(search->onCommand.c_str(), "menuItemClicked");
  // The very entry of the list, not a copy: the pointers are compared.
  EXPECT_EQ(search->commandItem, commands.Item(0));
  EXPECT_EQ(search->userValue1, 7);
  EXPECT_EQ(search->userValue2, 8);
  // On a 64-bit platform the value is 0x2AAAAAAAAAAAAAAA, so a trip through a 32-bit integer on
  // the way to the item would cut it and show here.
  EXPECT_EQ(search->userValue3, data);
  EXPECT_FLOAT_EQ(search->imageScale, 1.0f);
  EXPECT_FALSE(search->showcheck);
  EXPECT_EQ(search->checked, 1) << "the engine's tick";
  EXPECT_FALSE(search->enabled);
  EXPECT_FALSE(search->raiseMultipleCommandsWhenPressed);
  EXPECT_TRUE(Item(1)->raiseMultipleCommandsWhenPressed) << "volume up repeats";
  EXPECT_EQ(search->font.size, 17);
  EXPECT_EQ(search->foreground[StateHover], TColorIG(0x123456));
  EXPECT_EQ(search->background[StatePressed].color, TColorIG(0x00FF00));
  // Of the backgrounds the test set only the pressed one. An item is expected to have none of its
  // own in the normal and disabled states.
  EXPECT_EQ(search->background[StateNormal].kind, BackgroundNone);
  EXPECT_EQ(search->background[StateDisabled].kind, BackgroundNone);
  EXPECT_EQ(search->border[StateFocus].width, 3);
  EXPECT_NE(search->border[StateDisabled].width, 4) << "the disabled border stays the item's";
}

TEST_F(MenuBuilder, IconsComeFromTheirNameTheStripOrTheCheckBoxAndNotForAAA) {
  TPDAUIEngineResourceCache& images = gallery->resources;
  commands.Anyade_Comanda(cmdSearchAddress);                     // "commonCommand272" with its variants
  commands.Anyade_Comanda(cmdShowHistory)->iconName = "myIcon";  // an own icon
  commands.Anyade_Comanda(cmdShowMyDestinations);                // the strip's cell 7
  commands.Anyade_Comanda(cmdCheck);                             // the check box
  // The same command as the first entry, which does get its picture, so the name "AAA" alone
  // accounts for the missing icon.
  commands.Anyade_Comanda(cmdSearchAddress, 0, "AAA");           // the overflow button: none
  commands.Anyade_Comanda(9003);                                 // nothing at all
  Build(commands);
  EXPECT_EQ(Item(0)->image, images.GetImage("commonCommand272", false, false));
  // Two null pointers would also compare equal, so the comparison above proves nothing until the
  // image is known to exist. The disabled image and the check box get the same second check.
  EXPECT_NE(Item(0)->image, nullptr);
  EXPECT_EQ(Item(0)->imagePressed, images.GetImage("commonCommand272Pressed", false, false));
  EXPECT_EQ(Item(0)->imageDisabled, images.GetImage("commonCommand272Disabled", false, false));
  EXPECT_NE(Item(0)->imageDisabled, nullptr);
  EXPECT_EQ(Item(1)->image, images.GetImage("myIcon", false, false));
  EXPECT_EQ(Item(1)->imagePressed, nullptr) << "no \"myIconPressed\"";
  ASSERT_NE(Item(2)->image, nullptr);
  // Pixel 8 of the item's image is the middle of a cell cut out of the strip, red 140. Had the
  // item been given the whole strip, x = 8 would lie in cell 0 and its red would be 0.
  EXPECT_EQ(Item(2)->image->GetPixel(8, 8).R(), 7 * 20) << "cell 7";
  EXPECT_EQ(Item(3)->image, images.GetImage("commonCheckBoxSmall", false, false));
  EXPECT_NE(Item(3)->image, nullptr);
  EXPECT_EQ(Item(4)->image, nullptr);
  EXPECT_EQ(Item(5)->image, nullptr);
}

TEST_F(MenuBuilder, SubmenusLookLikeTheMenuWithAThinBorder) {
  // Unlike the padding and the colours set below, this width must not be copied. 6 is far enough
  // from the expected 1 to tell a copied border from the submenu's own.
  menu->border[StateNormal].width = 6;
  menu->padding.left = 3;
  menu->padding.top = 4;
  menu->foreground[StateNormal] = TColorIG(0x101010);
  TItemComanda* tools = commands.Anyade_Comanda(cmdToolsMenu);
  tools->subItems.Anyade_Comanda(cmdShowDataFields);
  tools->subItems.Anyade_Comanda(cmdSeparator);
  Build(commands);
  TPDAUIEngineElementMenu* submenu = Item(0)->GetSubmenu();
  ASSERT_NE(submenu, nullptr);
  EXPECT_EQ(submenu->border[StateNormal].width, 1);
  EXPECT_EQ(submenu->padding.left, 3);
  EXPECT_EQ(submenu->padding.top, 4);
  EXPECT_EQ(submenu->foreground[StateNormal], TColorIG(0x101010));
  // The rule for trailing separators holds inside a submenu as well: the one after 193 has nothing
  // to part and is hidden.
  EXPECT_EQ(Shape(submenu), "193 (-)");
  EXPECT_EQ(Item(0, submenu)->userValue1, 0) << "submenu items get no caller values";
  EXPECT_EQ(Item(0, submenu)->userValue3, 0);
  // The event name does go down to the submenu's items, although the caller's values don't, so a
  // handler of this event must cope with zeros there.
  EXPECT_STREQ(Item(0, submenu)->onCommand.c_str(), "menuItemClicked");
}

TEST_F(MenuBuilder, TheDebugSubmenuHasItsOwnGreys) {
  TItemComanda* debug = commands.Anyade_Comanda(9004, 0, "Debug");
  debug->subItems.Anyade_Comanda(cmdShowUIEngineStatus);
  Build(commands);
  TPDAUIEngineElementMenu* submenu = Item(0)->GetSubmenu();
  ASSERT_NE(submenu, nullptr);
  const uint32_t greys[] = {125, 255, 100, 50, 150};  // normal, pressed, disabled, focus, hover
  // The greys are indexed by the state's number, so the array has to keep the order of the states
  // and have one entry for each. Multiplying by 0x010101 puts the grey in all three channels: 125
  // gives 0x7D7D7D.
  for (int state = 0; state < kVisualStateCount; state++) {
    EXPECT_EQ(submenu->background[state].kind, BackgroundColor) << state;
    EXPECT_EQ(submenu->background[state].color, TColorIG(greys[state] * 0x010101)) << state;
  }
  EXPECT_EQ(submenu->foreground[StateHover], TColorIG(0xFFFFFF));
  EXPECT_EQ(submenu->foreground[StateDisabled], TColorIG(200 * 0x010101));
  EXPECT_EQ(submenu->border[StateNormal].style, BorderSolid);
  EXPECT_EQ(submenu->border[StateNormal].width, 1);
  EXPECT_EQ(submenu->border[StateNormal].color, TColorIG(0));
  // The item takes its colours from the submenu it sits in, here the white of the pressed state,
  // and not from the outer menu.
  EXPECT_EQ(Item(0, submenu)->background[StatePressed].color, TColorIG(255 * 0x010101));
}

TEST_F(MenuBuilder, RowMenusHaveSquareItems) {
  // In a horizontal menu the height limits serve for both directions: 40 and 48 become the item's
  // least and greatest width as well as its heights.
  menu->layout = LayoutHorizontal;
  menu->minimumHeight = 40;
  menu->maximumHeight = 48;
  commands.Anyade_Comanda(cmdSearchAddress);
  Build(commands);
  EXPECT_EQ(Item(0)->minimumWidth, 40);
  EXPECT_EQ(Item(0)->minimumHeight, 40);
  EXPECT_EQ(Item(0)->maximumWidth, 48);
  EXPECT_EQ(Item(0)->maximumHeight, 48);
}

TEST_F(MenuBuilder, InsertFirstPutsEachEntryBeforeTheOnesBuiltBefore) {
  commands.Anyade_Comanda(9005);
  Build(commands);
  // Shape reads the ids through the items' pointers into this second list, so it must still be
  // there when the shape is checked.
  TVectorComandas more;
  for (int id : {272, 273, 274}) more.Anyade_Comanda(id);
  // Each entry goes to the very front in turn: 272 gives "272 9005", 273 gives "273 272 9005", and
  // 274 ends before them all. The new entries therefore stand in reverse order.
  Build(more, true);
  EXPECT_EQ(Shape(), "274 273 272 9005");
}

TEST_F(MenuBuilder, RecentFilesFillTheirSubmenuOnRefresh) {
  // Added oldest first: the list puts the newest in front, so "track.gpx", added last, becomes
  // number 1.
  for (const char* file : {"\\My Documents\\walk.gpx", "\\My Documents\\ride.gpx", "\\SD\\track.gpx"})
    Config().recent.AddRecent(file);
  commands.Anyade_Comanda(cmdRecentFiles);
  Build(commands);
  TPDAUIEngineElementMenu* recent = Item(0)->GetSubmenu();
  ASSERT_NE(recent, nullptr);
  EXPECT_EQ(recent->children.count, 0) << "filled by the refresh";
  Refresh();
  ASSERT_EQ(recent->children.count, 3);
  const char* expected[] = {"1 track.gpx", "2 ride.gpx", "3 walk.gpx"};
  // The label counts from 1 and drops the folder, while the event name counts from 0: "1
  // track.gpx" raises "openRecentFile0". These items stand for no entry of a command list, hence
  // the null commandItem.
  for (int i = 0; i < 3; i++) {
    TPDAUIEngineElementMenuItem* file = Item(i, recent);
    EXPECT_STREQ(file->label.c_str(), expected[i]);
    EXPECT_STREQ(file->onCommand.c_str(), ("openRecentFile" + std::to_string(i)).c_str());
    EXPECT_EQ(file->commandItem, nullptr);
    EXPECT_EQ(file->foreground[StateNormal], recent->foreground[StateNormal]);
  }
  Config().recent.Clear();
  Config().recent.AddRecent("\\My Documents\\new.gpx");
  Refresh();
  ASSERT_EQ(recent->children.count, 1) << "emptied and filled again";
  // The item is fetched again, since the refresh emptied the submenu and the earlier pointers may
  // no longer be good.
  EXPECT_STREQ(Item(0, recent)->label.c_str(), "1 new.gpx");
}

TEST_F(MenuBuilder, TheViewModeItemsPressedIconFollowsThe3DMode) {
  commands.Anyade_Comanda(cmd3DView);
  Build(commands);
  TPDAUIEngineElementMenuItem* view = Item(0);
  TPDAUIEngineResourceCache& images = gallery->resources;
  world::MapState& map = engine_test::WorldOf(app->engine).map();
  const struct {
    int mode;
    const char* pressed;
  } cases[] = {
      {1, "commonCommand269Pressed"}, {2, "commonCommand269Pressed2"}, {0, "commonCommand269Pressed2"}};
  // The menu is built once and refreshed for each mode, so the same item has to change its picture
  // in place. Mode 0 comes last, after 2, and shares its pressed picture; mode 1 has the other.
  // Both the name and the loaded image are checked, as a new name alone would leave the old
  // picture on the screen.
  for (const auto& c : cases) {
    map.mode3D = c.mode;
    Refresh();
    EXPECT_STREQ(view->imagePressedName.c_str(), c.pressed) << "mode " << c.mode;
    EXPECT_EQ(view->imagePressed, images.GetImage(c.pressed, false, false));
  }
}

TEST_F(MenuBuilder, RefreshTakesTheEnginesStatesInvertsWhereAskedAndReportsVisibility) {
  commands.Anyade_Comanda(9006);
  commands.Anyade_Comanda(9007, 1);  // inverted
  TItemComanda* tools = commands.Anyade_Comanda(cmdToolsMenu);
  tools->subItems.Anyade_Comanda(9008, 0, nullptr, "general");
  engine_test::OverrideCommandState(9006, 1, true, true);
  engine_test::OverrideCommandState(9007, 1, true, true);
  Build(commands);
  EXPECT_EQ(Item(1)->checked, 1) << "the build takes the tick as it is";
  // This refresh turns the inverted item's tick from 1 to 0 and still returns false: the flag
  // stands for changed visibility, not for ticks.
  EXPECT_FALSE(Refresh());
  EXPECT_EQ(Item(0)->checked, 1);
  EXPECT_EQ(Item(1)->checked, 0);
  // The engine's tick goes to 0, so the inverted item must now show 1.
  engine_test::OverrideCommandState(9007, 0, true, true);
  Refresh();
  EXPECT_EQ(Item(1)->checked, 1);

  engine_test::OverrideCommandState(9008, 0, false, false);
  // The hidden command sits one level down, so the refresh has to walk into submenus and bring the
  // change back up to the outer call.
  EXPECT_TRUE(Refresh()) << "a submenu item went";
  TPDAUIEngineElementMenuItem* general = Item(0, Item(2)->GetSubmenu());
  EXPECT_FALSE(general->visible);
  EXPECT_FALSE(general->enabled);
  EXPECT_FALSE(Refresh()) << "nothing changed since";
}

// The menu's colours are already those of the theme: the items must not be themed again.
TEST_F(MenuBuilder, UnderANightThemeItemsKeepTheMenusColours) {
  DString skin("default"), error;
  ASSERT_TRUE(ui().LoadSkin(skin, "night", "", "", error)) << error.c_str();
  const TColorIG themedText(0xF1EFEC);  // "#ECEFF1", which the night theme makes of "#37474F"
  // Colours are written with blue in the highest byte, so 0xF1EFEC is "#ECEFF1". The pressed
  // colour below, "#37474F", is itself one that the theme replaces in text, so a second theming
  // could turn it into something else.
  menu->foreground[StateNormal] = themedText;
  menu->background[StatePressed].kind = BackgroundColor;
  menu->background[StatePressed].color = TColorIG(0x4F4737);  // "#37474F", made of "#FFFFFF"
  TItemComanda* tools = commands.Anyade_Comanda(cmdToolsMenu);
  tools->subItems.Anyade_Comanda(cmdShowDataFields);
  commands.Anyade_Comanda(cmdSeparator);
  Build(commands);
  EXPECT_EQ(Item(0)->foreground[StateNormal], themedText);
  EXPECT_EQ(Item(0)->background[StatePressed].color, TColorIG(0x4F4737));
  EXPECT_EQ(menu->children[1]->foreground[StateNormal], themedText) << "the separator";
  TPDAUIEngineElementMenu* submenu = Item(0)->GetSubmenu();
  EXPECT_EQ(submenu->foreground[StateNormal], themedText);
  EXPECT_EQ(Item(0, submenu)->foreground[StateNormal], themedText);
}

// The engine's main menu, with its tools submenu open, painted for looking at.
class MenuPictures : public MenuBuilder, public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  // GetParam is static in gtest, so it can be called here although the parameter interface is a
  // later base than MenuBuilder.
  MenuPictures() : MenuBuilder(GetParam()) {}
};

TEST_P(MenuPictures, TheMainMenuAsTheUserSeesIt) {
  // Fills the engine's command lists, the first of which is built into the menu on the next line.
  app->engine.ReloadMenus();
  app->BuildMenu(menu, &app->engine.commandLists[0], 0, "menuItemClicked", 0, 0, 0, false);
  // Done before the menu is shown, so the picture has the engine's current states and the submenus
  // that are filled by a refresh.
  Refresh();
  menu->visible = true;
  menu->Show(4, 4, "menuClosed");
  const std::string size = std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height);
  SaveScreen("menu-main-" + size);
  TPDAUIEngineElementMenuItem* tools = nullptr;
  for (int i = 0; i < menu->children.count && tools == nullptr; i++) {
    auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(menu->children[i]);
    // Separators fail the cast and are passed over; the loop ends at the first item with the tools
    // command.
    if (item != nullptr && item->commandItem->id == 3001) tools = item;
  }
  ASSERT_NE(tools, nullptr);
  Tap(tools);
  ASSERT_TRUE(tools->IsSubmenuOpen());
  SaveScreen("menu-tools-" + size);
  EXPECT_GT(menu->height, 0);
}

INSTANTIATE_TEST_SUITE_P(Sizes, MenuPictures,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}),
                         [](const ::testing::TestParamInfo<platform::DisplayConfig>& info) {
                           // Gives test names such as "240x320". gtest allows letters, digits and
                           // underscores in them, and each has to be unique.
                           return std::to_string(info.param.width) + "x" + std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace app_test
