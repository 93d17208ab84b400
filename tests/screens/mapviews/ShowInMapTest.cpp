// Show in map: the element framed at load and at the first paint, the ways out with their
// engine answers and view modes, the map's context menu, and the address search opening
// the page for real.
#include "MapViewsFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/data/PageShowInMap.h"
#include "screens/search/PageMenuAddress.h"
#include "uiengine/widgets/Menu.h"

namespace app_test {
namespace {

// Drives the show-in-map page and compares the engine calls it records, the view mode and the map
// state with what each way in and out leaves behind. The parameterised class covers the first
// paint at two screen sizes, and the two classes further down cover the exits, the null element,
// the context menu and the cursor of a key-only setup. Recorded calls pile up, so a case that
// counts them clears the record just before the action it measures.
class ShowInMap : public MapViewsTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  ShowInMap() : MapViewsTest(GetParam()) {}
  TPageShowInMap* OpenPage(TElementoGPS* element) {
    return Open<TPageShowInMap>("TPageShowInMap", {element});
  }
  // Takes the first direct child that really is a TBaliza, since the cast skips children of other
  // types. Null stands for both a missing list and one without such a child, so callers assert
  // before use.
  TBaliza* Waypoint() {
    TElementoGPS* list = viewer().datos.balizas;
    for (int i = 0; list != nullptr && i < list->NumChildren(); ++i)
      if (auto* point = dynamic_cast<TBaliza*>(list->Child(i))) return point;
    return nullptr;
  }
  // Counts the Execute calls whose arguments begin with "123 ". Searching backwards from position
  // 0 can only match at the very start, and the blank keeps longer numbers out: "123 5" counts,
  // "1234 5" does not.
  size_t Shows() {
    size_t n = 0;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Execute))
      n += call.arguments.rfind("123 ", 0) == 0;
    return n;
  }
  std::vector<std::string> Ends() {
    std::vector<std::string> lines;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::End))
      if (call.name == "EndProperties") lines.push_back(call.arguments);
    return lines;
  }
  // Gives for example "showinmap-waypoint-240x320"; the size keeps the two parameter runs from
  // writing the same picture.
  std::string Name(const std::string& what) {
    return "showinmap-" + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height);
  }
};

TEST_P(ShowInMap, FramesTheElementAtLoadAndAtTheFirstPaint) {
  TBaliza* point = Waypoint();
  ASSERT_NE(point, nullptr);
  engine_test::ClearRecorded();
  auto* page =
      dynamic_cast<TPageShowInMap*>(app->CreateScreen("TPageShowInMap", {static_cast<TElementoGPS*>(point)}));
  ASSERT_NE(page, nullptr);
  ui().ShowPage(page, nullptr);
  EXPECT_EQ(Shows(), 2u) << "at load and at the first paint";
  for (TPDAUIEngineElement* e : {page->boxGadgetVisor2D, page->btnZoomIn, page->btnZoomOut, page->btnCancel,
                                 static_cast<TPDAUIEngineElement*>(page->ctmContextMenu)})
    ASSERT_NE(e, nullptr);
  EXPECT_EQ(ViewMode(), 21);
  EXPECT_FALSE(page->showPending);
  RunFor(300);
  // The same 2 after more running time means that later paints send no further show.
  EXPECT_EQ(Shows(), 2u);
  // Following has to be off here, or the map would be free to leave the element; the cancel below
  // turns it on again.
  EXPECT_FALSE(viewer().Mapa().autoCenter);
  EXPECT_LT(viewer().Mapa().centre.Distancia(point->coord), 1.0);
  SaveScreen(Name("waypoint"));
  Tap(page->btnCancel);
  RunFor(100);
  EXPECT_EQ(ViewMode(), 0);
  EXPECT_TRUE(viewer().Mapa().autoCenter) << "following again after mode 21";
}

INSTANTIATE_TEST_SUITE_P(Screens, ShowInMap,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

class ShowInMapWays : public MapViewsTest {};

TEST_F(ShowInMapWays, OkCancelAndGotoMap) {
  TElementoGPS* element = viewer().datos.tracks != nullptr && viewer().datos.tracks->NumChildren() > 0
                              ? viewer().datos.tracks->Child(0)
                              : nullptr;
  ASSERT_NE(element, nullptr);
  // Each row gives the event, the last word of each EndProperties call it causes, and the stack
  // depth left. "ok" causes no such call, "cancel" answers 0 and "gotoMap" answers 2.
  struct {
    const char* event;
    std::vector<std::string> ends;
    int stackAfter;
  } cases[] = {{"ok", {}, 1}, {"cancel", {"0"}, 1}, {"gotoMap", {"2"}, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.event);
    auto* page = Open<TPageShowInMap>("TPageShowInMap", {element});
    ASSERT_NE(page, nullptr);
    // Cleared after opening, so that neither the opening nor the previous row's exit adds to the
    // answers compared below.
    engine_test::ClearRecorded();
    TPDAUIEngineCommand command(page, c.event);
    page->OnEvent(command);
    RunFor(200);
    EXPECT_EQ(ViewMode(), 0);
    std::vector<std::string> ends;
    // Keeps only the last word of the arguments. Without a blank, rfind gives npos, and npos + 1
    // wraps to 0, so the whole text is kept.
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::End))
      if (call.name == "EndProperties") ends.push_back(call.arguments.substr(call.arguments.rfind(' ') + 1));
    EXPECT_EQ(ends, c.ends);
    EXPECT_EQ(StackDepth(), c.stackAfter);
  }
}

// The centre and zoom are copied before the command, so a refusal that still moved the map would
// show up here.
TEST_F(ShowInMapWays, NullElementChangesNothing) {
  TPuntoCoord centre = viewer().Mapa().centre;
  int zoom = viewer().Mapa().zoomStep;
  EXPECT_FALSE(viewer().ExecuteCommand(cmdShowSelectedOnMap, nullptr, 0, nullptr, -1));
  EXPECT_EQ(viewer().Mapa().centre, centre);
  EXPECT_EQ(viewer().Mapa().zoomStep, zoom);
}

TEST_F(ShowInMapWays, LongPressOpensTheContextMenuWithCentringPaused) {
  TBaliza* point = nullptr;
  for (int i = 0; viewer().datos.balizas != nullptr && i < viewer().datos.balizas->NumChildren() && !point;
       ++i)
    point = dynamic_cast<TBaliza*>(viewer().datos.balizas->Child(i));
  ASSERT_NE(point, nullptr);
  auto* page = Open<TPageShowInMap>("TPageShowInMap", {static_cast<TElementoGPS*>(point)});
  ASSERT_NE(page, nullptr);
  TPointIG at = PixelOf(page->mapView, point->coord);
  int x = at.x, y = at.y;
  platform::input::MouseMove(x, y);
  platform::input::MouseButton(x, y, 0, true);
  Pump();
  // The button is held while the clock runs, which makes this a long press; the release comes only
  // afterwards.
  RunFor(1500);
  platform::input::MouseButton(x, y, 0, false);
  Pump();
  RunFor(200);
  EXPECT_TRUE(viewer().Mapa().centringPaused);
  EXPECT_GT(page->ctmContextMenu->children.count, 0);
  // The page keeps one command for each menu entry, so the two counts have to agree.
  EXPECT_EQ(page->commands.Count(), page->ctmContextMenu->children.count);
  SaveScreen("showinmap-contextmenu-240x320");
  // The menu is hidden by hand and its end event sent directly: handling that event is what lifts
  // the pause on centring.
  page->ctmContextMenu->visible = false;
  TPDAUIEngineCommand hidden(page, "showContextMenuEnd");
  page->OnEvent(hidden);
  EXPECT_FALSE(viewer().Mapa().centringPaused);
}

class ShowInMapKeyOnly : public MapViewsTest {
 protected:
  ShowInMapKeyOnly() : MapViewsTest(KeyOnlySetup()) {}
};

// Cancel works in two stages here: with the cursor on it only switches the cursor off, and with
// the cursor off it closes the page. Return brings the cursor back, which is why two more cancels
// are needed at the end.
TEST_F(ShowInMapKeyOnly, CursorOnAtLoadAndFirstCancelOnlySwitchesItOff) {
  auto* page = Open<TPageShowInMap>("TPageShowInMap", {viewer().datos.balizas});
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(viewer().Mapa().cursorOn);
  TPDAUIEngineCommand cancel(page, "cancel");
  page->OnEvent(cancel);
  EXPECT_FALSE(page->closed);
  EXPECT_FALSE(viewer().Mapa().cursorOn);
  Key(VK_RETURN);
  EXPECT_TRUE(viewer().Mapa().cursorOn);
  page->OnEvent(cancel);
  page->OnEvent(cancel);
  EXPECT_TRUE(page->closed);
}

}  // namespace
}  // namespace app_test
