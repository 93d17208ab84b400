// The map page's load, refresh, strip, tool bar, slides, notices, photo panel and speed
// lock on the real skin pages.
#include "app/GadgetPolivalentDataItem.h"
#include "app/GadgetVisor2D.h"
#include "app/PageMapFixture.h"
#include "uiengine/elements/AutoHideBox.h"

namespace app_test {
namespace {

// Layout and mode are set before ShowMap because the strip and the tool bar are built while the
// page loads.
TEST_F(PageMapTest, LoadPlacesTheGadgetsHidesThePanelsAndBuildsStripAndToolBar) {
  SetLayout("Map_1:21,300,86;Drive_4:21,300,86,98");
  Config().onRoadMode = 1;
  ShowMap();
  EXPECT_FALSE(map->ctmContextMenu->visible);
  EXPECT_FALSE(map->boxMainFotoView->visible);
  ASSERT_NE(map->mapView, nullptr);
  EXPECT_EQ(map->mapView->parent, map->boxGadgetVisor2D);
  EXPECT_EQ(map->mapView->onContextMenuCommand.Strcmp("showGadgetVisor2DContextMenu"), 0);
  EXPECT_EQ(map->boxNextManuobre->children.count, 1);
  ASSERT_EQ(map->boxNavigationNextDistanceGadget->children.count, 1);
  auto* distance =
      dynamic_cast<TGadgetPolivalentDataItem*>(map->boxNavigationNextDistanceGadget->children[0]);
  ASSERT_NE(distance, nullptr);
  EXPECT_EQ(distance->fieldId, 300);
  EXPECT_EQ(distance->border[StateNormal].width, 0);
  // The tool bar holds list 3 (on road), icons from the command images.
  ASSERT_GT(app->engine.commandLists[3].Count(), 0);
  EXPECT_EQ(ToolBarItems(), app->engine.commandLists[3].Count());
  EXPECT_EQ(map->timerInterval, TPageMap::kRefreshMs);
  EXPECT_TRUE(map->timerRunning);
  EXPECT_TRUE(map->IsAnimating());
  EXPECT_EQ(map->btnNavigationMenu->image, map->resources.GetImage("pageMainButtonMenuIconOn", false, false));
  ASSERT_NE(Strip(), nullptr);
  // The first entry has three fields and the second four, so the count tells which one was used.
  EXPECT_EQ(Strip()->children.count, 3);
  fields.Set(21, 47.0, "47");
  fields.Set(300, 350.0, "350", 0);
  RunFor(TPageMap::kRefreshMs);
  SaveScreen("pageMap-240x320");
}

// On road it is list 3 whatever the routing mode; off road it is list 4, or list 5 in routing mode
// 3.
TEST_F(PageMapTest, TheToolBarListFollowsTheModes) {
  struct Case {
    int onRoad, routing, list;
  } cases[] = {{1, 0, 3}, {1, 3, 3}, {0, 0, 4}, {0, 3, 5}};
  ShowMap();
  for (const Case& c : cases) {
    Config().onRoadMode = c.onRoad;
    Config().routingMode = c.routing;
    // Compares addresses, as two lists could well have the same number of commands and pass the
    // count below.
    EXPECT_EQ(&map->ToolBarCommands(), &app->engine.commandLists[c.list]) << c.onRoad << " " << c.routing;
    Raise("loadToolbarButtons");
    // Laid out before the items are counted, so that the count is taken from a tool bar in its
    // final state.
    map->Relayout();
    EXPECT_EQ(ToolBarItems(), app->engine.commandLists[c.list].Count());
    EXPECT_TRUE(map->btnChangeViewButtons->visible);
  }
}

}  // namespace
}  // namespace app_test

namespace app_test {
namespace {

class PageMapLargeTest : public PageMapTest {
 protected:
  PageMapLargeTest() : PageMapTest({480, 800, 192}) {}
};

// The scaled screen: the strip, the panels and the tool bar all in place, nothing cut.
TEST_F(PageMapLargeTest, TheScaledScreenKeepsItsLayout) {
  SetLayout("Map_1:21,300,86");
  ShowMap();
  fields.Set(21, 47.0, "47");
  fields.Set(300, 350.0, "350", 0);
  // The extra 100 ms carry the run past the tick at which the timer fires, so the new field values
  // are on the page.
  RunFor(TPageMap::kRefreshMs + 100);
  EXPECT_EQ(ToolBarItems(), app->engine.commandLists[3].Count());
  const TRectIG strip = Strip()->GetScreenRect();
  // More than 400 of the 480 pixels: the strip has to span nearly the whole width.
  EXPECT_GT(strip.Width(), 400);
  const TRectIG bar = map->tlbMainToolBar->GetScreenRect();
  EXPECT_LE(bar.bottom, 800);
  // The map must keep over half of the 800 pixels beside the scaled panels.
  EXPECT_GT(map->mapView->GetScreenRect().Height(), 400);
  SaveScreen("pageMap-480x800");
}

}  // namespace
}  // namespace app_test
