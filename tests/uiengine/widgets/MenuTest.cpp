// Menus and menu items: attributes and compiled records, pop-up placement kept on the
// screen, the window mode, item presses (sound on the press, command on the release,
// repeats on the manual clock), submenus placed beside their item and cut to the page,
// keys, the looks of each state, the overflow arrow and the faded image of a disabled
// item, which must leave the shared image alone.
#include <gtest/gtest.h>

#include "WidgetFixture.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"

namespace widgets_test {
namespace {

// TColorIG holds red in its lowest byte, while attribute text writes red first, so kRed is
// 0x0000FF here and "#FF0000" in XML.
const TColorIG kRed(0x0000FF);
const TColorIG kGreen(0x00FF00);
const TColorIG kBlue(0xFF0000);

class MenuTest : public WidgetTest {
 protected:
  // Page and skin share one size, 240 by 320, and the placement cases are computed from it: a menu
  // 100 wide asked for at x 200 must end at 240.
  MenuTest() {
    page.SetBounds(0, 0, 240, 320);
    engine.skin.width = 240;
    engine.skin.height = 320;
    // The callback is a lambda without captures, so the fixture reaches it through this pointer,
    // handed back as user.
    engine.callbackUserData = this;
    engine.CallbackShowMenuPage = [](void* user, TPDAUIEngineElementMenu* menu, int x, int y) {
      auto* self = static_cast<MenuTest*>(user);
      self->menuPages.push_back(menu);
      self->log.push_back("menu page " + std::to_string(x) + "," + std::to_string(y));
      return 1;
    };
  }

  // A menu of three entries, 100 wide and 20 high each.
  TPDAUIEngineElementMenu* NewMenu(const std::string& attributes = "") {
    // The extra attributes go inside the opening tag, after the defaults. Only the first entry
    // sets a minimum width, and the menu takes its width of 100 from it. The "hidden" command
    // lasts until Show passes another one.
    auto* menu = LoadXml<TPDAUIEngineElementMenu>(
        "<menu visible=\"false\" onHideCommand=\"hidden\" " + attributes +
        "><menuitem id=\"a\" label=\"Alpha\" onCommand=\"doA\" minimumWidth=\"100\" minimumHeight=\"20\"/>"
        "<menuitem id=\"b\" label=\"Beta\" onCommand=\"doB\" minimumHeight=\"20\"/>"
        "<menuitem id=\"c\" label=\"Gamma\" onCommand=\"doC\" minimumHeight=\"20\"/></menu>");
    return menu;
  }
  // A child of another class gives null. The index must be one that exists, as it isn't checked
  // here.
  TPDAUIEngineElementMenuItem* Item(TPDAUIEngineElementBox* box, int index) {
    return dynamic_cast<TPDAUIEngineElementMenuItem*>(box->children[index]);
  }
  // Sends the release alone, without a press before it. The point is relative to the element, and
  // the default of 1,1 lies inside it.
  void Release(TPDAUIEngineElement* element, int x = 1, int y = 1) {
    bool handled = false;
    element->OnMouseUp(x, y, 0, &handled);
  }
  // Turns position and size into edges, so that a failed comparison shows the whole rectangle at
  // once.
  static TRectIG Rect(const TPDAUIEngineElement* e) {
    return TRectIG(e->left, e->top, e->left + e->width, e->top + e->height);
  }
  // Advances the manual clock in steps of 10 ms, so a timer of 50 ms can come due several times
  // during one hold. A time that isn't a multiple of 10 is rounded up: 25 gives 30.
  void Hold(uint32_t ms) {
    for (uint32_t t = 0; t < ms; t += 10) engine.Tick(10);
  }

  std::vector<TPDAUIEngineElementMenu*> menuPages;
};

TEST_F(MenuTest, ReadsItsAttributesAndKeepsThemInTheCompiledRecords) {
  TDibIG* pressedImage = SolidImage(8, 8, kRed).release();
  // Takes ownership back, so the image lives until the test ends and both menus can be compared
  // with the raw pointer.
  std::unique_ptr<TDibIG> owned(pressedImage);
  std::string pressedName = ImageName(pressedImage);
  auto* menu = LoadXml<TPDAUIEngineElementMenu>(
      "<menu onHideCommand=\"gone\" showImages=\"false\" mode=\"Window\"><menuitem label=\"x\" "
      "checked=\"false\" "
      "showcheck=\"false\" showImage=\"false\" showLabel=\"false\" imagePressed=\"" +
      pressedName +
      "\" imageDisabled=\"d.png\" raiseMultipleCommandsWhenPressed=\"true\" imageScale=\"1.25\"/></menu>");
  // The same checks run on the parsed menu and on the one read back from its compiled record, so a
  // field lost in the record fails in the second pass.
  auto* copy = RoundTrip<TPDAUIEngineElementMenu>(menu);
  for (TPDAUIEngineElementMenu* m : {menu, copy}) {
    ASSERT_NE(m, nullptr);
    EXPECT_STREQ(m->onHideCommand.c_str(), "gone");
    EXPECT_FALSE(m->showImages);
    EXPECT_EQ(m->mode, MenuModeWindow);
    TPDAUIEngineElementMenuItem* item = Item(m, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->checked, 0);
    EXPECT_FALSE(item->showcheck);
    EXPECT_FALSE(item->showImage);
    EXPECT_FALSE(item->showLabel);
    // Comparing pointers shows that both items refer to the one shared image rather than to a
    // duplicate.
    EXPECT_EQ(item->imagePressed, pressedImage);
    // No image is found under this name, yet the name itself must survive the round trip.
    EXPECT_STREQ(item->imageDisabledName.c_str(), "d.png");
    EXPECT_EQ(item->imageDisabled, nullptr);
    EXPECT_TRUE(item->raiseMultipleCommandsWhenPressed);
    EXPECT_FLOAT_EQ(item->imageScale, 1.25f);
    EXPECT_FALSE(item->inToolBar);
  }

  // Constructor defaults: items are checked unless they say otherwise.
  TPDAUIEngineElementMenu* plain = NewMenu();
  TPDAUIEngineElementMenuItem* item = Item(plain, 0);
  EXPECT_EQ(item->checked, 1);
  EXPECT_TRUE(item->showcheck && item->showImage && item->showLabel);
  EXPECT_EQ(item->align, AlignAuto);
  EXPECT_EQ(item->pack, AlignCenter);
  EXPECT_EQ(item->timerInterval, 50);
  EXPECT_STREQ(item->onCommandSound.c_str(), "soundClick");
  EXPECT_EQ(item->foreground[StateDisabled], TColoresIG::F_LtGray);
  EXPECT_EQ(plain->mode, MenuModePopup);
  EXPECT_TRUE(plain->showImages);
  EXPECT_EQ(plain->padding.bottom, 2);
  EXPECT_EQ(plain->border[StateNormal].style, BorderSolid);
  EXPECT_EQ(plain->background[StateNormal].kind, BackgroundColor);

  // The item's own image factor depends on the skin scale at loading: 1.25 is kept at scale 1 but
  // becomes 0 at scale 2. The scale must be set before the load and put back after it.
  engine.skin.scale = 2.0f;
  auto* large = LoadXml<TPDAUIEngineElementMenuItem>("<menuitem imageScale=\"1.25\"/>");
  EXPECT_EQ(large->imageScale, 0.0f);
  engine.skin.scale = 1.0f;
  // The item learns from its parent that it sits in a bar; the same element inside a menu had the
  // flag false above.
  auto* inBar = LoadXml<TPDAUIEngineElementToolBar>("<toolbar><menuitem/></toolbar>");
  EXPECT_TRUE(Item(inBar, 0)->inToolBar);
}

TEST_F(MenuTest, ShowKeepsThePopupOnTheScreen) {
  // The menu is 100 by 62 on a screen of 240 by 320. Asked for at x 200 it would end at 300, so
  // left becomes 240 - 100 = 140; at y 300 it would end at 362, so top becomes 320 - 62 = 258.
  struct Case {
    int x, y;
    int left, top;
  } cases[] = {
      {10, 20, 10, 20},    // fits where asked
      {200, 20, 140, 20},  // moved left to end at the screen's right edge
      {10, 300, 10, 258},  // moved up to end at the bottom
      {-30, -5, 0, 0},     // never before the screen's origin
  };
  for (const Case& c : cases) {
    log.clear();
    TPDAUIEngineElementMenu* menu = NewMenu();
    int w = menu->GetPreferredWidth(320);
    // The height is asked for the width just found, the same pair that Show must arrive at by
    // itself.
    int h = menu->GetPreferredHeight(w);
    ASSERT_EQ(w, 100);  // the widest entry
    ASSERT_EQ(h, 62);   // three entries and the bottom padding
    menu->Show(c.x, c.y, "closed");
    EXPECT_EQ(menu->left, c.left) << c.x;
    EXPECT_EQ(menu->top, c.top) << c.y;
    EXPECT_EQ(menu->width, w);
    EXPECT_EQ(menu->height, h);
    EXPECT_TRUE(menu->IsShownAsPopup());
    // The third argument of Show replaces the "hidden" command from the XML, and closing then
    // raises the new one exactly once.
    EXPECT_STREQ(menu->onHideCommand.c_str(), "closed");
    page.ClosePopup(menu);
    EXPECT_EQ(log, Log{"closed"});
  }
}

TEST_F(MenuTest, WindowModeHandsTheMenuToTheApplication) {
  TPDAUIEngineElementMenu* menu = NewMenu("mode=\"Window\"");
  menu->Show(7, 9, "menuEnd");
  // In window mode the position is passed on as asked and the menu never enters the page's
  // pop-ups. The hide command is still stored, ready for whoever shows the menu.
  EXPECT_EQ(log, Log{"menu page 7,9"});
  EXPECT_EQ(menuPages, std::vector<TPDAUIEngineElementMenu*>{menu});
  EXPECT_STREQ(menu->onHideCommand.c_str(), "menuEnd");
  EXPECT_FALSE(menu->IsShownAsPopup());
  // With a mode that is neither pop-up nor window, Show does nothing at all: the old hide command
  // stays and the log keeps its single entry.
  menu->mode = 7;
  menu->Show(0, 0, "other");
  EXPECT_STREQ(menu->onHideCommand.c_str(), "menuEnd");
  EXPECT_EQ(log.size(), 1u);
}

TEST_F(MenuTest, PressSoundsAndReleaseRaisesSilentlyClosingThePopups) {
  TPDAUIEngineElementMenu* menu = NewMenu();
  menu->Show(0, 0, "hidden");
  TPDAUIEngineElementMenuItem* item = Item(menu, 1);
  item->OnMouseDown(2, 2, 0, 0, 0);
  EXPECT_TRUE(item->pressed);
  // The sound comes with the press, before it is known whether the release will raise the command.
  EXPECT_EQ(log, Log{"sound soundClick"});
  Release(item, 2, 2);
  EXPECT_FALSE(item->pressed);
  // The order matters: the pop-ups close first and report "hidden", and the item's command
  // follows, so it runs with no menu left open.
  EXPECT_EQ(log, (Log{"sound soundClick", "hidden", "doB"}));
  EXPECT_EQ(page.popups.count, 0);

  // The far edges count as inside: a release at exactly width,height still raises, one pixel
  // further or at -1 does not. The menu is already closed here, so "hidden" no longer appears.
  struct Case {
    int x, y;
    bool raises;
  } releases[] = {
      {0, 0, true}, {item->width, item->height, true}, {item->width + 1, 0, false}, {0, -1, false}};
  for (const Case& c : releases) {
    log.clear();
    item->OnMouseDown(1, 1, 0, 0, 0);
    Release(item, c.x, c.y);
    // The press has always logged its sound by now, so back() has an entry to read even when the
    // release raises nothing.
    EXPECT_EQ(log.back() == "doB", c.raises) << c.x << "," << c.y;
    EXPECT_FALSE(item->pressed);
  }

  log.clear();
  // A disabled item ignores the whole tap: no sound, no command and no pressed state left behind.
  item->enabled = false;
  Tap(item);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(item->pressed);
}

TEST_F(MenuTest, RepeatingItemRaisesEveryPeriodWhileHeldAndOnceWithSoundOnATap) {
  TPDAUIEngineElementMenu* menu = NewMenu();
  TPDAUIEngineElementMenuItem* item = Item(menu, 0);
  // Set on the loaded item, before the press, since the press is what starts the repeat timer.
  item->raiseMultipleCommandsWhenPressed = true;
  item->OnMouseDown(1, 1, 0, 0, 0);
  EXPECT_TRUE(item->timerRunning);
  EXPECT_TRUE(log.empty()) << "a repeating press plays no sound";
  Hold(300);
  // Thirty ticks of 10 ms at the default interval of 50 give five commands, all raised without a
  // sound.
  EXPECT_EQ(log, (Log{"doA", "doA", "doA", "doA", "doA"}));
  log.clear();
  // The release is far outside the item and after repeats, so it adds no command. It must still
  // stop the timer and clear repeatFired, or the next tap would start from the state of this hold.
  Release(item, 500, 500);
  EXPECT_TRUE(log.empty());
  EXPECT_FALSE(item->timerRunning);
  EXPECT_FALSE(item->repeatFired);

  item->OnMouseDown(1, 1, 0, 0, 0);
  // Shorter than the 50 ms interval, so no repeat has fired and the release counts as an ordinary
  // tap. The sound skipped at the press is played now, just before the command.
  Hold(30);
  Release(item);
  EXPECT_EQ(log, (Log{"sound soundClick", "doA"}));
}

TEST_F(MenuTest, SubmenuOpensBesideItsItemWithTheMenusAboveIt) {
  TPDAUIEngineElementMenu* menu = NewMenu();
  TPDAUIEngineElementMenuItem* parentItem = Item(menu, 1);
  // Loading with the item as parent makes this menu the item's submenu.
  auto* submenu = LoadXml<TPDAUIEngineElementMenu>(
      "<menu><menuitem label=\"Sub\" onCommand=\"doSub\" minimumWidth=\"60\" minimumHeight=\"20\"/></menu>",
      parentItem);
  menu->Show(10, 40, "hidden");
  Tap(parentItem);
  // The parent menu must stay open below the submenu, in this order. Closing it when the item is
  // tapped would take away the place the submenu hangs on.
  ASSERT_EQ(page.popups.count, 2);
  EXPECT_EQ(page.popups[0], menu);
  EXPECT_EQ(page.popups[1], submenu);
  // The menu is at 10,40, so the second entry spans x 10..110 and y 60..80, and the submenu starts
  // at 108,62.
  TRectIG item = parentItem->GetScreenRect();
  EXPECT_EQ(submenu->left, item.right - 2);
  EXPECT_EQ(submenu->top, item.top + 2);
  EXPECT_EQ(submenu->layout, LayoutVerticalScroll);
  EXPECT_FALSE(submenu->isFocusable) << "an entry to choose takes the focus";
  EXPECT_EQ(page.focus, submenu->children[0]);
  EXPECT_TRUE(parentItem->IsSubmenuOpen());
  // An item with a submenu opens it instead of raising its own command.
  EXPECT_TRUE(std::find(log.begin(), log.end(), "doB") == log.end());

  log.clear();
  Tap(submenu->children[0]);
  // Choosing in the submenu closes both levels before the command is raised. Just one "hidden"
  // appears, from the outer menu, as the submenu has no hide command.
  EXPECT_EQ(log, (Log{"sound soundClick", "hidden", "doSub"}));
  EXPECT_EQ(page.popups.count, 0);
}

TEST_F(MenuTest, SubmenuIsMovedIntoThePageAndCutNearItsTop) {
  // The outer menus all fit where they are asked for (130 + 100 = 230, 258 + 62 = 320), so Show
  // doesn't move them and the item's position follows directly from menuX and menuY.
  struct Case {
    int menuX, menuY;
    // The submenu comes out 98 by 62. In the second case it would start at 230 - 2 = 228, so it
    // moves to 239 - 98 = 141. In the third its top of 280 moves to 319 - 62 = 257, then its
    // bottom is cut to 320 - 22 = 298. In the last the top is 22 and the bottom 84, which become
    // 30 and 84 - 22 = 62.
    TRectIG expected;
  } cases[] = {
      // Right of the item (which spans x 0..100 and y menuY + 20..40), overlapping it by 2.
      {0, 60, TRectIG(98, 82, 196, 144)},
      // Too far right: moved left to end one pixel inside the page.
      {130, 60, TRectIG(141, 82, 239, 144)},
      // Too low: moved up to end one pixel inside, then kept 22 px from the bottom.
      {0, 258, TRectIG(98, 257, 196, 298)},
      // Above the 30 px line: the top is cut to 30 and the bottom shrinks by the old top.
      {0, 0, TRectIG(98, 30, 196, 62)},
  };
  for (const Case& c : cases) {
    // Drops the menus of the previous case, so that its pop-ups take no part in this one.
    page.CloseAllPopups();
    TPDAUIEngineElementMenu* menu = NewMenu();
    TPDAUIEngineElementMenuItem* parentItem = Item(menu, 1);
    auto* submenu = LoadXml<TPDAUIEngineElementMenu>(
        "<menu><menuitem label=\"1\" minimumWidth=\"100\" minimumHeight=\"20\"/><menuitem label=\"2\" "
        "minimumHeight=\"20\"/><menuitem label=\"3\" minimumHeight=\"20\"/></menu>",
        parentItem);
    menu->Show(c.menuX, c.menuY, "");
    Tap(parentItem);
    EXPECT_EQ(Rect(submenu), c.expected) << c.menuX << "," << c.menuY;
  }
}

TEST_F(MenuTest, KeysMoveBetweenEntriesWithoutWrappingAndEscapeClosesThePopup) {
  TPDAUIEngineElementMenu* menu = NewMenu();
  menu->Show(0, 0, "hidden");
  TPDAUIEngineElementMenuItem* first = Item(menu, 0);
  EXPECT_EQ(page.focus, first);
  // The keys are virtual key codes: 38 and 40 are up and down, 9 is Tab, 37 and 39 are left and
  // right. Up on the first entry and down on the last leave the focus where it is.
  struct Step {
    int key;
    const char* focus;
  } steps[] = {{38, "a"}, {40, "b"}, {40, "c"}, {40, "c"}, {38, "b"}, {9, "b"}, {37, "b"}, {39, "b"}};
  for (const Step& s : steps) {
    bool down = false, suppress = false;
    // The focus is read anew in every step, because the key before may have moved it to another
    // entry.
    page.focus->OnKeyDown(s.key, &down, &suppress);
    // Keys that move nothing, such as Tab, still count as handled, so they can't carry the focus
    // out of the menu.
    EXPECT_TRUE(down) << s.key;
    EXPECT_STREQ(page.focus->id.c_str(), s.focus) << s.key;
  }
  log.clear();
  bool down = false, up = false;
  Key(page.focus, 13, &down, &up);
  EXPECT_TRUE(down && up);
  // Enter chooses like a tap but without the click sound; closing again comes before the command.
  EXPECT_EQ(log, (Log{"hidden", "doB"}));

  // Enter closed the menu, so it has to be shown again before Escape can be tried.
  menu->Show(0, 0, "hidden");
  log.clear();
  Key(page.focus, 27, &down, &up);
  EXPECT_TRUE(down && up);
  EXPECT_EQ(log, Log{"hidden"});
  EXPECT_FALSE(menu->IsShownAsPopup());

  // The menu itself keeps the arrows, and closes on Escape.
  menu->Show(0, 0, "hidden");
  for (int key : {9, 37, 38, 39, 40}) {
    bool handled = false, suppress = false;
    menu->OnKeyDown(key, &handled, &suppress);
    EXPECT_TRUE(handled) << key;
  }
  log.clear();
  bool handled = false;
  // Here the release of Escape alone closes the menu; no key-down for it was sent.
  menu->OnKeyUp(27, &handled, 0);
  EXPECT_TRUE(handled);
  EXPECT_EQ(log, Log{"hidden"});
}

TEST_F(MenuTest, ItemLooksFollowTheirState) {
  auto* item = LoadXml<TPDAUIEngineElementMenuItem>(
      "<menuitem label=\"x\" backgroundPressed=\"#0000FF\" backgroundFocus=\"#00FF00\" "
      "backgroundHover=\"#FFFF00\" backgroundDisabled=\"#808080\" checked=\"false\"/>");
  item->SetBounds(0, 0, 40, 20);
  struct Case {
    const char* name;
    // Precedence shows in the combined rows: disabled wins over checked, and focus changes nothing
    // inside a tool bar. A checked item uses the pressed background.
    bool enabled, pressed, checked, focused, hover, inToolBar;
    // These values have red lowest, so "#FFFF00" for hover appears as 0x00FFFF.
    uint32_t color;
  } cases[] = {
      {"normal", true, false, false, false, false, false, 0xFFFFFF},
      {"pressed", true, true, false, false, false, false, 0xFF0000},
      {"checked", true, false, true, false, false, false, 0xFF0000},
      {"focused", true, false, false, true, false, false, 0x00FF00},
      {"hover", true, false, false, false, true, false, 0x00FFFF},
      {"focused in a bar", true, false, false, true, false, true, 0xFFFFFF},
      {"disabled and checked", false, false, true, false, false, false, 0x808080},
  };
  for (const Case& c : cases) {
    // All the states are written for every case, including the false ones, so nothing carries over
    // from the row before.
    item->enabled = c.enabled;
    item->pressed = c.pressed;
    item->checked = c.checked;
    item->hover = c.hover;
    item->inToolBar = c.inToolBar;
    page.SetFocus(c.focused ? item : nullptr, true);
    Canvas canvas(40, 20);
    item->Paint(canvas.dc, 0, 0);
    // The bottom right corner is clear of the label and shows the bare background. The mask drops
    // the highest byte, which isn't part of the colour.
    EXPECT_EQ(canvas.At(39, 19).Value() & 0xFFFFFF, c.color) << c.name;
  }
}

TEST_F(MenuTest, CheckMarkNeedsTheSkinImageAndGivesWayToTheItemImage) {
  std::unique_ptr<TDibIG> check = SolidImage(6, 6, kGreen);
  std::unique_ptr<TDibIG> icon = SolidImage(10, 10, kBlue);
  engine.skin.commonCheck = ImageName(check.get()).c_str();
  std::string iconName = ImageName(icon.get());
  // Items are checked by default, so the first row needs no attribute. In the last row the hidden
  // image leaves its place to the check mark again.
  struct Case {
    std::string attributes;
    bool checkDrawn, iconDrawn;
  } cases[] = {
      {"", true, false},
      {"checked=\"false\"", false, false},
      {"showcheck=\"false\"", false, false},
      {"image=\"" + iconName + "\"", false, true},
      {"image=\"" + iconName + "\" showImage=\"false\"", true, false},
  };
  for (const Case& c : cases) {
    auto* item = LoadXml<TPDAUIEngineElementMenuItem>("<menuitem label=\"x\" " + c.attributes + "/>");
    // The item holds the check image even in the rows that don't draw it; painting decides from
    // the current attributes.
    ASSERT_EQ(item->checkImage, check.get());
    item->SetBounds(0, 0, 60, 20);
    Canvas canvas(60, 20);
    item->Paint(canvas.dc, 0, 0);
    int green = 0, blue = 0;
    // Pixels are counted over the full height, so the result doesn't depend on where the marks are
    // placed.
    for (int y = 0; y < 20; y++) green += canvas.CountInRow(y, kGreen), blue += canvas.CountInRow(y, kBlue);
    EXPECT_EQ(green > 0, c.checkDrawn) << c.attributes;
    EXPECT_EQ(blue > 0, c.iconDrawn) << c.attributes;
  }
  // Without the skin's image there is no check mark.
  engine.skin.commonCheck = "";
  EXPECT_EQ(LoadXml<TPDAUIEngineElementMenuItem>("<menuitem/>")->checkImage, nullptr);
}

TEST_F(MenuTest, DisabledItemFadesAPrivateCopyAndLeavesTheSharedImageAlone) {
  std::unique_ptr<TDibIG> icon = SolidImage(10, 10, kRed);
  std::string name = ImageName(icon.get());
  auto* first =
      LoadXml<TPDAUIEngineElementMenuItem>("<menuitem image=\"" + name + "\" showLabel=\"false\"/>");
  auto* second =
      LoadXml<TPDAUIEngineElementMenuItem>("<menuitem image=\"" + name + "\" showLabel=\"false\"/>");
  ASSERT_EQ(first->image, icon.get());
  first->enabled = false;
  first->SetBounds(0, 0, 20, 20);
  second->SetBounds(0, 0, 20, 20);
  Canvas faded(20, 20);
  first->Paint(faded.dc, 0, 0);
  // Painting twice would reveal a fade applied to the shared pixels, or one that builds up from
  // paint to paint.
  first->Paint(faded.dc, 0, 0);
  EXPECT_EQ(icon->BitsPerPixel(), 32);
  EXPECT_EQ(icon->GetPixel(5, 5), kRed);
  // Half the red over the disabled background (white).
  TColorIG blended = faded.At(10, 10);
  // Red over white keeps the red channel at 255, so the fade shows in green: half of 0 plus half
  // of 255 is about 127. The tolerances allow for rounding in the blend.
  EXPECT_NEAR(static_cast<int>(blended.Value() & 0xFF), 255, 2);
  EXPECT_NEAR(static_cast<int>((blended.Value() >> 8) & 0xFF), 127, 4);
  Canvas plain(20, 20);
  // The second item, enabled and painted after the fade, must still show full red from the same
  // image.
  second->Paint(plain.dc, 0, 0);
  EXPECT_EQ(plain.At(10, 10), kRed);
}

TEST_F(MenuTest, OverflowArrowPointsByWhereTheBarIsDrawn) {
  auto* item = LoadXml<TPDAUIEngineElementMenuItem>(
      "<menuitem label=\"AAA\" checked=\"false\" foreground=\"#FF0000\" padding=\"0\"/>");
  item->SetBounds(0, 0, 20, 20);
  // Three letters don't fit into 20 pixels, so the item asks for just one letter's width plus 4.
  EXPECT_EQ(item->GetPreferredWidth(20), kCharWidth + 4);
  // The arrow's box spans x 1..9 and y 2..6 of the item.
  struct Case {
    // At x 201 the arrow points left. At x 0 the height decides, and the limit lies between 49 and
    // 50: up from 50, down below it.
    int x, y;
    bool tipLeft, tipUp, tipDown;
  } cases[] = {{201, 0, true, false, false}, {0, 50, false, true, false}, {0, 49, false, false, true}};
  for (const Case& c : cases) {
    Canvas canvas(260, 90);
    item->Paint(canvas.dc, c.x, c.y);
    // Samples are relative to the point where the item was painted, so one set of offsets serves
    // all cases.
    auto red = [&](int dx, int dy) { return canvas.At(c.x + dx, c.y + dy) == kRed; };
    // A tip is recognised by its corners. Pointing left, the middle of the left edge is red and
    // the corner above it isn't; pointing up, the wide base fills the bottom corner, and pointing
    // down the top one.
    EXPECT_EQ(red(1, 4) && !red(1, 2), c.tipLeft) << c.x << "," << c.y;
    EXPECT_EQ(red(1, 6) && !red(1, 2), c.tipUp) << c.x << "," << c.y;
    EXPECT_EQ(red(1, 2) && !red(1, 6), c.tipDown) << c.x << "," << c.y;
  }
}

TEST_F(MenuTest, PreferredSizesCountLabelImageAndSubmenuArrow) {
  std::unique_ptr<TDibIG> icon = SolidImage(12, 16, kRed);
  std::string name = ImageName(icon.get());
  struct Case {
    // Four letters take 24 by 10, plus 8 in width. A hidden image adds no width but still sets the
    // height to 16, a submenu adds 8 for its arrow, and padding counts on both sides: 12 + 4. A
    // hidden label gives up its width but keeps its height of 10.
    std::string xml;
    int width, height;
  } cases[] = {
      {"<menuitem label=\"abcd\" padding=\"0\"/>", 24 + 8, 10},
      {"<menuitem label=\"abcd\" padding=\"0\" paddingInner=\"3\" image=\"" + name + "\"/>", 24 + 12 + 3 + 8,
       16},
      {"<menuitem label=\"abcd\" padding=\"0\" showImage=\"false\" image=\"" + name + "\"/>", 24 + 8, 16},
      {"<menuitem label=\"abcd\" padding=\"0\"><menu/></menuitem>", 24 + 8 + 8, 10},
      {"<menuitem padding=\"2\" image=\"" + name + "\"/>", 12 + 4, 16 + 4},
      {"<menuitem padding=\"2\" imageScale=\"inf\" image=\"" + name + "\"/>", 12 + 4, 16 + 4},  // unusable
      {"<menuitem label=\"abcd\" showLabel=\"false\" padding=\"0\"/>", 0, 10},
  };
  for (const Case& c : cases) {
    auto* item = LoadXml<TPDAUIEngineElementMenuItem>(c.xml);
    // A limit of 0 doesn't shorten the label, so the full natural size comes back.
    EXPECT_EQ(item->GetPreferredWidth(0), c.width) << c.xml;
    EXPECT_EQ(item->GetPreferredHeight(0), c.height) << c.xml;
  }
}

}  // namespace
}  // namespace widgets_test
