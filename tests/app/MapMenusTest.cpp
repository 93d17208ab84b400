// The map page's menus as the program shows them: the long-press menu stays on the screen
// wherever the map is pressed and every command in it has its icon; the tool bar's
// overflow pop-up has a background, and the bar's second slide shows its buttons apart.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/PageMap.h"
#include "app/StartupFixture.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"
#include "uiengine/widgets/ToolBar.h"

namespace app_test {
namespace {

// Plays pen presses into the running program at set times and measures the menus and buttons that
// result. Each test prepares a fresh program with Start, queues presses and checks on the manual
// clock, and then StartAndQuitAfter runs them in time order. The checks write into locals of the
// test through references, and the expectations read them after the program has quit. Every press
// needs a later check with enough time between for the program to react.
bool Inside(const TRectIG& inner, const TRectIG& outer) {
  return inner.left >= outer.left && inner.top >= outer.top && inner.right <= outer.right &&
         inner.bottom <= outer.bottom;
}
// The comparisons are strict, so buttons that share an edge, such as 0-40 and 40-80, count as
// apart.
bool Overlap(const TRectIG& a, const TRectIG& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}
std::string Text(const TRectIG& r) {
  return std::to_string(r.left) + "," + std::to_string(r.top) + "-" + std::to_string(r.right) + "," +
         std::to_string(r.bottom);
}

class MapMenus : public StartupTest {
 protected:
  TPageMap* Map() { return dynamic_cast<TPageMap*>(Root()->mapPage); }
  // Only prepares the run: settings and display are in place before the program starts, and the
  // closing of the camera screen is queued ahead of the tests' own actions, the first of which
  // comes at 3000.
  void Start(const platform::DisplayConfig& screen) {
    Restart();
    engine_test::WriteSettingsText(engine_test::kFirstRunDoneSettings);
    display = &platform::UseHeadlessDisplay(screen);
    actions->At(1500, [&] { ui().GetTopPage()->Close(0); });  // the first-run chain's camera screen
  }
  static std::string Size(const platform::DisplayConfig& screen) {
    return std::to_string(screen.width) + "x" + std::to_string(screen.height);
  }
  // A long press at the point. While the pen is down the main loop polls and the manual
  // clock stands still, so the press is played here: down, the time passes, the engine's
  // timer sees the pen held, up.
  void HoldAt(uint32_t at, int x, int y) {
    // The coordinates are captured by value because HoldAt returns long before the action runs.
    actions->At(at, [this, x, y] {
      platform::input::MouseMove(x, y);
      platform::input::MouseButton(x, y, 0, true);
      // The press must be handled before the clock moves, or the program would not see the pen go
      // down ahead of the long-press time.
      Pump();
      clock->Advance(static_cast<uint32_t>(ui().longPressTime) + 100);
      // Handles what fell due during the advance while the pen is still down. The release below is
      // left in the queue for the main loop.
      Pump();
      platform::input::MouseButton(x, y, 0, false);
    });
  }
  static void Pump() {
    MSG message;
    // PM_REMOVE takes each message off the queue, and PeekMessageW does not wait, so the loop ends
    // as soon as the queue is empty.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      TranslateMessage(&message);
      DispatchMessageW(&message);
    }
  }
  void TapAt(uint32_t at, std::function<TPDAUIEngineElement*()> find) {
    // The element is looked up when the tap is due, not when it is queued, because the program has
    // not started yet at that point.
    actions->At(at, [find] {
      TPDAUIEngineElement* element = find();
      // A failed assertion leaves only this action: no tap is sent, and the program runs on to its
      // later actions.
      ASSERT_NE(element, nullptr);
      TRectIG r = element->GetScreenRect();
      // The centre of the element, so one spanning 200 to 240 is pressed at 220.
      const int x = (r.left + r.right) / 2, y = (r.top + r.bottom) / 2;
      platform::input::MouseMove(x, y);
      platform::input::MouseButton(x, y, 0, true);
      platform::input::MouseButton(x, y, 0, false);
    });
  }
  TPDAUIEngineElement* MoreButton() {
    auto* bar = dynamic_cast<TPDAUIEngineElementToolBar*>(Map()->FindElementById("tlbMainToolBar", false));
    // Null stands for a missing bar as well as a bar without the button; TapAt and the pop-up
    // check both assert on it.
    return bar != nullptr ? bar->moreButton : nullptr;
  }
  TPDAUIEngineElement* SlideButton() { return Map()->FindElementById("btnChangeViewButtons", false); }
  // The menu shown as a pop-up and its visible items: on the screen, each item inside it.
  std::vector<std::string> MenuFaults(TPDAUIEngineElementMenu* menu, const platform::DisplayConfig& screen) {
    std::vector<std::string> faults;
    const TRectIG whole(0, 0, screen.width, screen.height);
    const TRectIG rect = menu->GetScreenRect();
    if (!Inside(rect, whole)) faults.push_back("the menu " + Text(rect) + " leaves the screen");
    for (int i = 0; i < menu->children.count; i++) {
      TPDAUIEngineElement* item = menu->children[i];
      // Hidden items take no part in the shown menu, so their rectangles are not judged.
      if (!item->visible) continue;
      const TRectIG r = item->GetScreenRect();
      if (!Inside(r, rect))
        faults.push_back(std::string(item->label.c_str()) + " " + Text(r) + " outside the menu");
    }
    return faults;
  }
};

TEST_F(MapMenus, TheLongPressMenuStaysOnTheScreenAndEveryCommandHasItsIcon) {
  const platform::DisplayConfig screens[] = {{240, 320, 96}, {480, 800, 192}};
  for (const platform::DisplayConfig& screen : screens) {
    // Near the map's bottom right corner and near its top left.
    const std::pair<int, int> points[] = {{screen.width * 3 / 4, screen.height * 2 / 3},
                                          {screen.width / 3, screen.height / 4}};
    // At 240x320 the two points are 180,213 and 80,80; at 480x800 they are 360,533 and 160,200.
    for (const auto& point : points) {
      const int x = point.first, y = point.second;
      SCOPED_TRACE(Size(screen) + " at " + std::to_string(x) + "," + std::to_string(y));
      Start(screen);
      // Replaced only when the check reaches MenuFaults, so a menu that never opened cannot pass
      // as one without faults.
      std::vector<std::string> faults = {"no menu"};
      std::vector<std::string> withoutIcon;
      HoldAt(3000, x, y);
      // A structured binding cannot be captured before C++20.
      const int pointX = x;
      actions->At(4500, [&] {
        ui().Invalidate(1);
        auto* menu = dynamic_cast<TPDAUIEngineElementMenu*>(Map()->FindElementById("ctmContextMenu", false));
        ASSERT_NE(menu, nullptr);
        ASSERT_TRUE(menu->IsShownAsPopup());
        faults = MenuFaults(menu, screen);
        for (int i = 0; i < menu->children.count; i++) {
          auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(menu->children[i]);
          // Children that are not menu items fail the cast and are passed over, as are hidden
          // items.
          if (item != nullptr && item->visible && item->image == nullptr)
            withoutIcon.push_back(item->label.c_str());
        }
        // The x coordinate alone tells the two pictures of a screen size apart, since the points
        // differ in x.
        SaveScreen("map-menu-" + Size(screen) + "-" + std::to_string(pointX));
      });
      StartAndQuitAfter(5000);
      EXPECT_EQ(faults, std::vector<std::string>{});
      EXPECT_EQ(withoutIcon, std::vector<std::string>{});
    }
  }
}

TEST_F(MapMenus, TheToolBarsPopUpHasABackgroundAndItsSecondSlideShowsItsButtonsApart) {
  const platform::DisplayConfig screens[] = {{240, 320, 96}, {480, 800, 192}};
  for (const platform::DisplayConfig& screen : screens) {
    SCOPED_TRACE(Size(screen));
    Start(screen);
    std::vector<std::string> faults = {"not looked at"};
    bool background = false;
    std::vector<std::string> crowded = {"not looked at"};
    TapAt(3000, [this] { return MoreButton(); });
    actions->At(3500, [&] {
      ui().Invalidate(1);
      // The cast gives null both for a missing button and for one that is not a menu item, so one
      // assertion covers both before the submenu is asked for.
      TPDAUIEngineElementMenuItem* more = dynamic_cast<TPDAUIEngineElementMenuItem*>(MoreButton());
      ASSERT_NE(more, nullptr);
      TPDAUIEngineElementMenu* overflow = more->GetSubmenu();
      ASSERT_NE(overflow, nullptr);
      ASSERT_TRUE(overflow->IsShownAsPopup());
      background = overflow->background[StateNormal].kind != BackgroundNone;
      faults = MenuFaults(overflow, screen);
      SaveScreen("map-overflow-" + Size(screen));
      // The pop-up is closed before the tap at 4000, which is meant for the slide button under it
      // on the page.
      Map()->CloseAllPopups();
    });
    TapAt(4000, [this] { return SlideButton(); });
    // A full second after the tap, so that the second slide is in place when its buttons are
    // measured.
    actions->At(5000, [&] {
      ui().Invalidate(1);
      // The placeholder goes once the check really runs; from here on entries are only appended,
      // and an empty list means no button was found crowded.
      crowded.clear();
      // These two buttons lie outside the loop over the slide's children, so they are compared for
      // overlap but not held to the slider's rectangle.
      std::vector<TPDAUIEngineElement*> buttons = {Map()->FindElementById("btnNavigationMenu", false),
                                                   SlideButton()};
      auto* more = dynamic_cast<TPDAUIEngineElementBox*>(Map()->FindElementById("boxMoreButtons", false));
      ASSERT_NE(more, nullptr);
      const TRectIG slider = Map()->FindElementById("sliderBoxButtons", false)->GetScreenRect();
      for (int i = 0; i < more->children.count; i++) {
        TPDAUIEngineElement* button = more->children[i];
        // A button still on its way in, or wider than the slide, reaches past the slider's
        // rectangle and is named. Visibility is considered only in the overlap test below.
        if (!Inside(button->GetScreenRect(), slider))
          crowded.push_back(std::string(button->id.c_str()) + " outside");
        buttons.push_back(button);
      }
      for (size_t i = 0; i < buttons.size(); i++)
        for (size_t j = i + 1; j < buttons.size(); j++)
          if (buttons[i]->visible && buttons[j]->visible &&
              Overlap(buttons[i]->GetScreenRect(), buttons[j]->GetScreenRect()))
            crowded.push_back(std::string(buttons[i]->id.c_str()) + " on " + buttons[j]->id.c_str());
      SaveScreen("map-second-slide-" + Size(screen));
    });
    StartAndQuitAfter(5500);
    EXPECT_TRUE(background);
    EXPECT_EQ(faults, std::vector<std::string>{});
    EXPECT_EQ(crowded, std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace app_test
