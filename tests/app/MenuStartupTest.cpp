// The menus as the program reaches them: started headless, a tap on the map's menu button
// opens the main menu at both orientations; and with each small skin package in force the
// map opens that package's own menu, the package loading cleanly.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/AppFixture.h"
#include "app/PageMenu.h"
#include "app/StartupFixture.h"
#include "platform/win32/MessageBox.h"

namespace app_test {
namespace {

constexpr uint32_t kTileFace = 0x009688;  // the command icons' face

// The right and bottom edges are excluded, so a rectangle from 10 to 12 across and 0 to 3 down
// looks at 6 pixels. Pixels must match exactly, so blended edge pixels do not count.
int CountColour(platform::HeadlessDisplay& display, const TRectIG& rect, uint32_t rgb) {
  int n = 0;
  for (int y = rect.top; y < rect.bottom; y++)
    for (int x = rect.left; x < rect.right; x++) n += display.Pixel(x, y) == rgb;
  return n;
}

class MenuFromStartup : public StartupTest {
 protected:
  // googletest builds a fixture without arguments, so the default size serves the tests that use
  // this class directly. Derived fixtures pass other sizes.
  explicit MenuFromStartup(platform::DisplayConfig screen = {240, 320, 96}) : StartupTest(screen) {}

  // The body shared by the three screen sizes. The steps hold pngName and the local flag by
  // reference, which works because the whole run takes place inside this function.
  void TapTheMapsMenuButton(const std::string& pngName) {
    FakeStartupScreens();
    // Set at the end of the step, so it stays false if the step is never reached or one of its
    // assertions fails.
    bool tapped = false;
    actions->At(1500, [&] {
      TLumtraScreen* map = Root()->mapPage;
      ASSERT_NE(map, nullptr);
      TPDAUIEngineElement* button = map->FindElementById("btnMenu", false);
      ASSERT_NE(button, nullptr);
      TRectIG rect = button->GetScreenRect();
      const int x = (rect.left + rect.right) / 2, y = (rect.top + rect.bottom) / 2;
      platform::input::MouseMove(x, y);
      platform::input::MouseButton(x, y, 0, true);
      platform::input::MouseButton(x, y, 0, false);
      tapped = true;
    });
    // One second after the tap, so the page has time to open before it is looked for.
    actions->At(2500, [&] {
      auto* menu = dynamic_cast<TPageMenu*>(ui().GetTopPage());
      ASSERT_NE(menu, nullptr) << "the main menu is on top";
      EXPECT_EQ(std::string(menu->closeCommand.name.c_str()), "refresh");
      // Guards the access to the first child below.
      ASSERT_GT(menu->boxMenuItems->children.count, 0);
      TPDAUIEngineElement* first = menu->boxMenuItems->children[0];
      EXPECT_EQ(first->class_.Strcmp("menuTileMain"), 0);
      auto* icon = dynamic_cast<TPDAUIEngineElementBox*>(first)->FindElementById("imgImage", false);
      ASSERT_NE(icon, nullptr);
      EXPECT_EQ(std::string(icon->imageName.c_str()), "pageMenuIcon272") << "list 0 starts with 272";
      // Asks for a repaint before the icon's pixels are counted.
      ui().Invalidate(1);
      TRectIG rect = icon->GetScreenRect();
      // More than a third of the icon's area must have the face colour, the rest being left for
      // the drawing on it. A 48 by 48 icon has 2304 pixels and needs more than 768.
      EXPECT_GT(CountColour(*display, rect, kTileFace), rect.Width() * rect.Height() / 3)
          << "the icon is painted";
      SaveScreen(pngName);
    });
    StartAndQuitAfter(3000);
    EXPECT_TRUE(tapped);
  }
};

TEST_F(MenuFromStartup, TheMapsMenuButtonOpensTheMainMenu) {
  TapTheMapsMenuButton("menu-240x320");
}

// The device's menu key opens it through command 12; Escape closes it again.
TEST_F(MenuFromStartup, TheMenuKeyOpensItAndEscapeClosesIt) {
  FakeStartupScreens();
  bool opened = false, closed = false;
  actions->At(1500, [&] {
    platform::input::Key(VK_F4, true);
    platform::input::Key(VK_F4, false);
  });
  actions->At(2000, [&] {
    // The menu is looked for before Escape goes out in the same step; afterwards it could already
    // be closing.
    opened = dynamic_cast<TPageMenu*>(ui().GetTopPage()) != nullptr;
    platform::input::Key(VK_ESCAPE, true);
    platform::input::Key(VK_ESCAPE, false);
  });
  // The main page would also be on top if the menu had never opened, so this result means
  // something only together with `opened`.
  actions->At(2500, [&] { closed = ui().GetTopPage() == app->mainPage; });
  StartAndQuitAfter(3000);
  EXPECT_TRUE(opened);
  EXPECT_TRUE(closed);
}

// Wider than high, so the same steps run against the landscape layout.
class MenuFromStartupInLandscape : public MenuFromStartup {
 protected:
  MenuFromStartupInLandscape() : MenuFromStartup({320, 240, 96}) {}
};

TEST_F(MenuFromStartupInLandscape, TheMapsMenuButtonOpensTheMainMenu) {
  TapTheMapsMenuButton("menu-320x240");
}

class MenuFromStartupOnALargeScreen : public MenuFromStartup {
 protected:
  MenuFromStartupOnALargeScreen() : MenuFromStartup({480, 800, 192}) {}
};

TEST_F(MenuFromStartupOnALargeScreen, TheMapsMenuButtonOpensTheMainMenu) {
  TapTheMapsMenuButton("menu-480x800");
}

// The packages as the build installs them beside the default skin.
class SkinPackages : public AppTest {
 protected:
  // The packages must be in place before a test loads them. copy_file throws if the target folder
  // is missing or the file is already there, so a broken setup stops the test at once.
  SkinPackages() {
    namespace fs = std::filesystem;
    for (const char* package : {"android_240.cskin", "tovaro_240.cskin"})
      fs::copy_file(std::string(LUMTRA_BINARY_DIR) + "/symbols/skins/" + package,
                    temp / (std::string("skins/") + package));
    fakes.Register(app->screens, "TPageRadars", 0);
    // The program fills the lists as the engine starts.
    app->engine.ReloadMenus();
  }
};

// Unlike the tests above, this one sends the map its "showMenu" event directly. The second case
// loads its package over the first, so changing from one package to another is covered too.
TEST_F(SkinPackages, EachLoadsAndTheMapAsksForItsMenu) {
  struct Case {
    const char* skin;
    const char* menu;
  } cases[] = {{"android_240", "TPageMenuRaw"}, {"tovaro_240", "TPageMenuTovaro"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.skin);
    // The name goes in without its extension: "android_240" is loaded and then reported as
    // "android_240.cskin".
    DString name = c.skin;
    DString error;
    ASSERT_TRUE(ui().LoadSkin(name, "day", "", "", error)) << error.c_str();
    EXPECT_EQ(std::string(ui().skin.name.c_str()), std::string(c.skin) + ".cskin");
    EXPECT_EQ(std::string(ui().skin.defaultSkinName.c_str()), "default");
    EXPECT_EQ(ui().skin.version, 440);

    TLumtraScreen* map = app->CreateScreen("TPageMap", {});
    ASSERT_NE(map, nullptr);
    // Time must pass after each page is shown and after each event, so that opening has finished
    // before the top page is read.
    ui().ShowPage(map, nullptr);
    RunFor(500);
    TPDAUIEngineCommand showMenu(nullptr, "showMenu");
    map->OnEvent(showMenu);
    RunFor(500);
    auto* shown = dynamic_cast<TLumtraScreen*>(ui().GetTopPage());
    ASSERT_NE(shown, nullptr);
    EXPECT_TRUE(IsScreen(shown, c.menu)) << "the package's own menu";
    EXPECT_STREQ(shown->closeCommand.name.c_str(), "refresh");

    // The pages come from the default skin.
    TLumtraScreen* menu = app->CreateScreen("TPageMenu", {-1});
    // The default skin's menu is opened on top of the package's own, which shows that a page the
    // package leaves to the default skin still loads and fills.
    ui().ShowPage(menu, nullptr);
    RunFor(500);
    EXPECT_GT(static_cast<TPageMenu*>(menu)->boxMenuItems->children.count, 0);
    EXPECT_TRUE(platform::MessageBoxLog().empty()) << "no page or image missing";
    // The pages close from the top down, in the reverse of their opening order, and the time after
    // that lets the stack empty before the next case.
    menu->Close(0);
    shown->Close(0);
    map->Close(0);
    RunFor(200);
  }
}

}  // namespace
}  // namespace app_test
