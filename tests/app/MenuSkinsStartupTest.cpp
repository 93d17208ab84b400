// The skin packages' menus as the running program reaches them: the skin manager switches
// to the icon-menu package and then to the plain-list package, the map's menu button opens
// that package's menu, and a tapped group, tile or row runs through the command handler
// with the menu left open.
#include <gtest/gtest.h>

#include <string>

#include "app/StartupFixture.h"
#include "platform/engine/Comandas.h"
#include "screens/data/PageMenuSkinManager.h"
#include "screens/dialogs/PageMenuRaw.h"
#include "screens/dialogs/PageMenuTovaro.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/ListBox.h"

namespace app_test {
namespace {

// Ids that the code compares with the id held by a menu's tile or row. A group carries one just as
// a command does, although tapping it brings up further items.
constexpr int kSkinManager = 147;
constexpr int kSettingsGroup = 561;
constexpr int kNightColours = 129;

// Tests queue their steps on a time line with the helpers below, then let the program run.
// Positions and pages are looked up inside each step, because they exist only once the program has
// got that far.
class MenuSkins : public StartupTest {
 protected:
  explicit MenuSkins(platform::DisplayConfig screen) : StartupTest(screen) {}

  // The tap lands on the middle by whole-number division: left 10 and right 21 give x 15. The
  // pointer moves there first, then the same button goes down and up at the same point.
  void TapAt(const TRectIG& rect) {
    const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
    platform::input::MouseMove(x, y);
    platform::input::MouseButton(x, y, 0, true);
    platform::input::MouseButton(x, y, 0, false);
  }
  // An index of -1, which both row searches return for "not found", fails here. The assertion
  // leaves this helper alone, so the step that called it goes on.
  void TapRow(TPDAUIEngineElementListBox* list, int index) {
    ASSERT_GE(index, 0);
    // Scrolling comes before any measuring, because the scroll position is part of the row's place
    // on screen.
    list->ScrollToItem(index);
    ui().Invalidate(1);
    const TRectIG screen = list->GetScreenRect();
    const int v = list->GetVisiblePosition(index);
    // The row is counted by its visible position, not its index. With the list at 40, top padding
    // 2, item margin 3, row height 30, inner padding 1, visible position 4 and scroll position 50,
    // the top is 40 + 2 + 3 + 4 * 31 - 50 = 119.
    const int top = screen.top + list->padding.top + list->itemMargin.top +
                    v * (list->itemHeight + list->padding.inner) - list->scrollBar.position;
    TapAt(TRectIG(screen.left, top, screen.right, top + list->itemHeight));
  }
  // The first row with exactly this label wins. -1 means none, and TapRow turns that into a test
  // failure.
  static int RowOf(TPDAUIEngineElementListBox* list, const char* label) {
    for (int i = 0; i < list->items.count; i++)
      if (list->items[i].label.Strcmp(label) == 0) return i;
    return -1;
  }
  // The cast is unchecked, so the list must hold menu items as its row data. Rows without data are
  // skipped.
  static int RowOfCommand(TPDAUIEngineElementListBox* list, int id) {
    for (int i = 0; i < list->items.count; i++) {
      auto* item = reinterpret_cast<TItemComanda*>(list->items[i].data);
      if (item != nullptr && item->id == id) return i;
    }
    return -1;
  }
  // The tile counterpart of RowOfCommand: here the item hangs on the child's userValue. Callers
  // must check for null before they ask for the tile's rectangle.
  static TPDAUIEngineElement* ChildOfCommand(TPDAUIEngineElementBox* box, int id) {
    for (int i = 0; i < box->children.count; i++) {
      auto* item = reinterpret_cast<TItemComanda*>(box->children[i]->userValue);
      if (item != nullptr && item->id == id) return box->children[i];
    }
    return nullptr;
  }
  // At `at`: the skin manager opens; a tap on the package's row loads it; Escape closes the
  // manager and the map's menu button is tapped.
  void SwitchSkinAndOpenTheMenu(uint32_t at, const char* title) {
    // The four steps fall at `at`, +300, +800 and +1300. A caller passing 1500 therefore has the
    // menu button tapped at 2800 and can look at the menu from 3300 on.
    actions->At(at, [this] { app->ExecuteCommand(kSkinManager, nullptr, -1); });
    // The title is captured as a pointer and read when the step runs, so it must outlive this
    // call, as a string literal does.
    actions->At(at + 300, [this, title] {
      auto* manager = dynamic_cast<TPageMenuSkinManager*>(ui().GetTopPage());
      ASSERT_NE(manager, nullptr);
      TapRow(manager->lstItems, RowOf(manager->lstItems, title));
    });
    actions->At(at + 800, [this] {
      platform::input::Key(VK_ESCAPE, true);
      platform::input::Key(VK_ESCAPE, false);
    });
    actions->At(at + 1300, [this] {
      // The button is searched for after the package has been loaded, so its rectangle is the one
      // in force with the new skin.
      TPDAUIEngineElement* button = Root()->mapPage->FindElementById("btnMenu", false);
      ASSERT_NE(button, nullptr);
      TapAt(button->GetScreenRect());
    });
  }
  // How often the viewer carried the command out.
  static int Executed(int id) {
    int n = 0;
    // rfind with position 0 tests for a prefix. The space after the id keeps 129 from also
    // counting a call that starts with "1290".
    for (const engine_test::RecordedCall& call : engine_test::Recorded(engine_test::CallKind::Execute))
      n += call.name == "ExecuteCommand" && call.arguments.rfind(std::to_string(id) + " ", 0) == 0;
    return n;
  }
  // Part of the screenshot names, such as "240x320", so that the runs at different sizes do not
  // overwrite each other's pictures.
  std::string Size() { return std::to_string(display->Width()) + "x" + std::to_string(display->Height()); }
};

class MenuSkinsAtEachSize : public MenuSkins, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  // GetParam is static in googletest, so it may be used here although the parameter interface is a
  // later base than MenuSkins.
  MenuSkinsAtEachSize() : MenuSkins(GetParam()) {}
};

// The steps share these locals by reference, which holds because the program runs inside
// StartAndQuitAfter, before they go out of scope. A failed ASSERT ends just its own step, so the
// flags show at the end which steps got through.
TEST_P(MenuSkinsAtEachSize, EachPackageOpensItsMenuFromTheMapAndRunsTappedCommands) {
  FakeStartupScreens();
  int nightBefore = -1;
  bool tovaroShown = false, tovaroStayed = false, rawShown = false, rawStayed = false, backToMap = false;
  SwitchSkinAndOpenTheMenu(1500, "Customer edition");
  actions->At(3300, [&] {
    EXPECT_STREQ(ui().skin.name.c_str(), "tovaro_240.cskin");
    auto* menu = dynamic_cast<TPageMenuTovaro*>(ui().GetTopPage());
    ASSERT_NE(menu, nullptr) << "the icon menu";
    tovaroShown = true;
    EXPECT_STREQ(menu->closeCommand.name.c_str(), "refresh");
    TPDAUIEngineElement* settings = ChildOfCommand(menu->boxButtons, kSettingsGroup);
    ASSERT_NE(settings, nullptr);
    ui().Invalidate(1);
    TapAt(settings->GetScreenRect());
  });
  // The tapped group changes the tiles within the same page: the group was found in boxButtons,
  // its commands are found in boxMenuItems.
  actions->At(3800, [&] {
    auto* menu = dynamic_cast<TPageMenuTovaro*>(ui().GetTopPage());
    ASSERT_NE(menu, nullptr);
    TPDAUIEngineElement* night = ChildOfCommand(menu->boxMenuItems, kNightColours);
    ASSERT_NE(night, nullptr) << "the group's tiles";
    SaveScreen("tovaro-settings-" + Size());
    // The count is taken right before the tap, so a later difference comes from this tap and not
    // from earlier calls.
    nightBefore = Executed(kNightColours);
    TapAt(night->GetScreenRect());
  });
  actions->At(4500, [&] {
    // The cast proves that the icon menu is still on top after the command, and the count below
    // proves that the command ran.
    auto* menu = dynamic_cast<TPageMenuTovaro*>(ui().GetTopPage());
    ASSERT_NE(menu, nullptr) << "the menu stays open";
    tovaroStayed = Executed(kNightColours) != nightBefore;
    SaveScreen("tovaro-after-command-" + Size());
    // The menu is left through its own event, so that the second round begins at 5000 without it.
    TPDAUIEngineCommand toMap(nullptr, "returnToMap");
    menu->OnEvent(toMap);
  });
  // This round's steps fall at 5000, 5300, 5800 and 6300, half a second before the plain menu is
  // inspected.
  SwitchSkinAndOpenTheMenu(5000, "Plain list");
  actions->At(6800, [&] {
    EXPECT_STREQ(ui().skin.name.c_str(), "android_240.cskin");
    auto* menu = dynamic_cast<TPageMenuRaw*>(ui().GetTopPage());
    ASSERT_NE(menu, nullptr) << "the plain menu";
    rawShown = true;
    SaveScreen("raw-top-" + Size());
    // The group is a row here, and tapping it opens another page of the same class instead of
    // refilling this one.
    TapRow(menu->lstItems, RowOfCommand(menu->lstItems, kSettingsGroup));
  });
  actions->At(7500, [&] {
    auto* settings = dynamic_cast<TPageMenuRaw*>(ui().GetTopPage());
    ASSERT_NE(settings, nullptr);
    // Both levels are TPageMenuRaw, so the cast alone cannot tell them apart. A parent item marks
    // the page as the submenu.
    ASSERT_NE(settings->parentItem, nullptr) << "the submenu's page";
    // The count by now includes the call from the icon menu, which is why the later step compares
    // with this number and not with a fixed one.
    nightBefore = Executed(kNightColours);
    TapRow(settings->lstItems, RowOfCommand(settings->lstItems, kNightColours));
  });
  actions->At(8200, [&] {
    auto* settings = dynamic_cast<TPageMenuRaw*>(ui().GetTopPage());
    ASSERT_NE(settings, nullptr) << "the menu stays open";
    rawStayed = Executed(kNightColours) != nightBefore;
    SaveScreen("raw-settings-" + Size());
    TPDAUIEngineCommand toMap(nullptr, "returnToMap");
    settings->OnEvent(toMap);
  });
  actions->At(8700, [&] { backToMap = ui().GetTopPage() == app->mainPage; });
  // Nothing queued above has run before this call. The quit at 9000 leaves room for the last step
  // at 8700.
  StartAndQuitAfter(9000);
  EXPECT_TRUE(tovaroShown);
  EXPECT_TRUE(tovaroStayed) << "the tile ran its command";
  EXPECT_TRUE(rawShown);
  EXPECT_TRUE(rawStayed) << "the row ran its command";
  EXPECT_TRUE(backToMap);
  EXPECT_TRUE(MessageBoxTexts().empty()) << "no page or image missing";
}

INSTANTIATE_TEST_SUITE_P(Screens, MenuSkinsAtEachSize,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
