// Stylus, wheel and resize input: routing to the element under the pen, the page, the
// captured element; double clicks; locked input; the right button; automatic scale.
#include <gtest/gtest.h>

#include "FakeApplication.h"
#include "TestEngine.h"
#include "platform/win32/Clock.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/VScrollBar.h"

namespace uiengine_test {
namespace {

// Time stands on a manual clock, so waits and double clicks depend only on what a test asks for.
// The tests send raw input to the engine and then read the logs that the page and the button keep.
class EngineInput : public ::testing::Test {
 protected:
  // The button covers x from 20 to 70 and y from 30 to 70 on the page, so a press at (25, 35) is
  // inside it and one at (200, 300) is not.
  EngineInput() : engine(*clock), root(&engine, "main") {
    app.Install(engine);
    engine.ShowPage(&root, nullptr);
    button = root.Add("button", 20, 30, 50, 40);
    engine.Tick(1000);
  }
  // The engine's stack points at pages it did not create, root among them. Closing them here
  // happens before the members are destroyed, while those pages still exist.
  ~EngineInput() override {
    while (engine.pages.count > 0) engine.ClosePage(engine.GetTopPage(), false);
  }

  platform::ScopedManualClock clock;
  // The order of the members matters: the engine is built on the clock and root on the engine, and
  // they are destroyed the other way round.
  TestEngine engine;
  FakeApplication app;
  LoggingPage root;
  LoggingElement* button;
};

TEST_F(EngineInput, TapReachesTheElementInItsOwnCoordinates) {
  engine.OnMouseDown(25, 35, 0, 0, 0);
  // The press makes the button the page's capture element, and the release clears it again.
  EXPECT_EQ(root.captureElement, button);
  engine.OnMouseMove(30, 36, 0, 0, 0);
  engine.OnMouseUp(31, 37, 0);
  // Each position has the button's corner (20, 30) taken off: 25,35 becomes 5,5, then 30,36
  // becomes 10,6 and 31,37 becomes 11,7.
  EXPECT_EQ(button->log, (EventLog{"down 5,5,0", "move 10,6,0", "up 11,7,0"}));
  EXPECT_EQ(root.captureElement, nullptr);
  EXPECT_FALSE(root.dispatching);
  EXPECT_FALSE(engine.stylusDown);
}

// The night colours arrive between a press and its release: the page is rebuilt after the
// release, so that the tap still reaches what was pressed.
TEST_F(EngineInput, APageWaitsForTheReleaseToBeRebuilt) {
  engine.OnMouseDown(25, 35, 0, 0, 0);
  // A skin scale that differs from the one the page was loaded with is what makes the next Paint
  // rebuild it.
  engine.skin.scale = root.loadedScale + 1.0f;
  engine.Paint();
  EXPECT_EQ(root.reloads, 0);
  // Taken just before the release, which must ask for exactly one repaint. Without that request
  // the put-off rebuild would have no Paint to happen in.
  const int invalidations = engine.invalidations[0];
  engine.OnMouseUp(25, 35, 0);
  EXPECT_EQ(button->log, (EventLog{"down 5,5,0", "up 5,5,0"}));
  EXPECT_EQ(engine.invalidations[0], invalidations + 1);
  engine.Paint();
  EXPECT_EQ(root.reloads, 1);
}

TEST_F(EngineInput, TapOnNothingGoesToThePage) {
  engine.OnMouseDown(200, 300, 0, 0, 0);
  engine.OnMouseUp(200, 300, 0);
  // The page gets the positions unchanged. The "load" at the front comes from ShowPage in the
  // fixture's constructor.
  EXPECT_EQ(root.events, (EventLog{"load", "page down 200,300,0", "page up 200,300,0"}));
}

TEST_F(EngineInput, SecondPressWithin249MillisecondsIsADoubleClick) {
  struct Case {
    uint32_t gap;
    bool doubleClick;
  } cases[] = {{249, true}, {250, false}, {10, true}};
  for (const Case& c : cases) {
    root.events.clear();
    // Keeps the last press of one case from pairing with the first press of the next, which would
    // show a double click that the gap did not cause.
    engine.Tick(1000);
    engine.OnMouseDown(200, 300, 0, 0, 0);
    engine.OnMouseUp(200, 300, 0);
    // The clock moves only here between the two presses, so the gap is exact: 249 ms still counts
    // as a double click and 250 ms no longer does.
    clock->Advance(c.gap);
    engine.OnMouseDown(200, 300, 0, 0, 0);
    engine.OnMouseUp(200, 300, 0);
    bool seen =
        std::find(root.events.begin(), root.events.end(), "page doubleclick 200,300") != root.events.end();
    EXPECT_EQ(seen, c.doubleClick) << c.gap;
  }
}

// A kinetic bar that logs what the engine routes to it and drags once it sees a move.
class LoggingBar : public TPDAUIEngineElementVScrollBar {
 public:
  // The base class is not called, so the bar does no scrolling of its own. The pressed and
  // dragging flags, which the engine's routing looks at, are set by hand in these three methods.
  void OnMouseDown(int x, int y, int, int, int) override {
    log.push_back("bar down " + std::to_string(x) + "," + std::to_string(y));
    pressed = true;
  }
  void OnMouseMove(int x, int y, int, bool* handled, int, int) override {
    log.push_back("bar move " + std::to_string(x) + "," + std::to_string(y));
    dragging = true;
    *handled = true;
  }
  bool OnMouseUp(int x, int y, int, bool*) override {
    log.push_back("bar up " + std::to_string(x) + "," + std::to_string(y));
    pressed = dragging = false;
    return true;
  }
  EventLog log;
};

// A scrolling list at (0, 100) on the root page, 240 x 200, with a logging bar it owns.
LoggingBar* MakeScrollingList(TPDAUIEngineElementBox& list, LoggingPage& page) {
  // The list is not added through the page, so its links are set by hand. An element whose parent
  // is then set to the list has its position counted from the list's corner.
  list.engine = page.engine;
  list.page = &page;
  list.parent = &page;
  list.SetBounds(0, 100, 240, 200);
  list.layout = LayoutVerticalScroll;
  auto* bar = new LoggingBar();
  list.scrollBar = bar;
  bar->parent = &list;
  return bar;
}

// The item's corner on the page is (10, 100 + 20) = (10, 120), so the press at (50, 130) is 40,10
// to it. After the drag its release reads 40,-100119, which is -99999 - 120: a place far above it.
TEST_F(EngineInput, DragOnAButtonInAKineticListScrollsTheList) {
  TPDAUIEngineElementBox list;
  LoggingBar* bar = MakeScrollingList(list, root);
  bar->left = 230;
  bar->effectiveMode = ScrollModeIscroll;
  LoggingElement* item = root.Add("item", 10, 20, 200, 30);
  item->parent = &list;
  item->pressOnDown = true;
  // The item leaves the move unhandled, and the bar of the list around it gets to see it.
  item->handleMove = false;

  engine.OnMouseDown(50, 130, 0, 0, 0);
  engine.OnMouseMove(50, 100, 0, 0, 0);
  engine.OnMouseUp(50, 90, 0);
  // Positions are counted from the bar's corner at (230, 100): 50 - 230 = -180 across, and 30, 0
  // and -10 down for 130, 100 and 90. The bar hears of the press although the pen is outside it.
  EXPECT_EQ(bar->log, (EventLog{"bar down -180,30", "bar move -180,0", "bar up -180,-10"}));
  // The release after the content moved lands outside the item and raises nothing.
  EXPECT_EQ(item->log.back(), "up 40,-100119,0");

  item->log.clear();
  bar->log.clear();
  // Puts a second between the two presses so that the next one is not a double click.
  engine.Tick(1000);
  engine.OnMouseDown(50, 130, 0, 0, 0);
  engine.OnMouseUp(50, 130, 0);
  // Without a move the bar never starts dragging, so the release reaches the item at its true
  // place and the tap works as usual.
  EXPECT_EQ(item->log, (EventLog{"down 40,10,0", "up 40,10,0"}));
  EXPECT_EQ(bar->log, (EventLog{"bar down -180,30", "bar up -180,30"}));
}

TEST_F(EngineInput, ListThatIsScrollingOffersNoContextMenu) {
  TPDAUIEngineElementBox list;
  LoggingBar* bar = MakeScrollingList(list, root);
  list.onContextMenuCommand = "listMenu";
  LoggingElement* item = root.Add("item", 10, 20, 200, 30);
  // The menu command is on the list and not on the item, so the press on the item has to find it
  // through the parent.
  item->parent = &list;
  for (bool dragging : {true, false}) {
    engine.Tick(1000);
    engine.OnMouseDown(50, 130, 0, 0, 0);
    // Set after the press, because LoggingBar takes up dragging only on a move.
    bar->dragging = dragging;
    // The pen is held for 300 ms, long enough for the press animation to show when nothing stops
    // it, as the pass with dragging false proves.
    engine.Tick(300);
    EXPECT_EQ(engine.pressAnimationShown, !dragging);
    engine.OnMouseUp(50, 130, 0);
  }
}

TEST_F(EngineInput, ListBoxThatIsScrollingOffersNoContextMenu) {
  TPDAUIEngineElementListBox list;
  list.engine = &engine;
  list.page = &root;
  list.parent = &root;
  list.left = 0;
  list.top = 100;
  list.width = 240;
  list.height = 200;
  list.onContextMenuCommand = "listMenu";
  LoggingElement* row = root.Add("row", 10, 20, 200, 30);
  row->parent = &list;
  for (bool dragging : {true, false}) {
    engine.Tick(1000);
    engine.OnMouseDown(50, 130, 0, 0, 0);
    // A list box has its scroll bar as a member and not behind a pointer, so the real bar is used
    // and its flag is set directly.
    list.scrollBar.dragging = dragging;
    engine.Tick(300);
    EXPECT_EQ(engine.pressAnimationShown, !dragging);
    engine.OnMouseUp(50, 130, 0);
  }
  list.scrollBar.dragging = false;
}

TEST_F(EngineInput, NoContextMenuAnimationWhileContextMenusAreSwitchedOff) {
  button->onContextMenuCommand = "buttonMenu";
  // The pass with menus switched on shows that the same press and wait do bring the animation, so
  // its absence in the other pass comes from the switch.
  for (bool enabled : {false, true}) {
    engine.contextMenusEnabled = enabled;
    engine.Tick(1000);
    engine.OnMouseDown(25, 35, 0, 0, 0);
    engine.Tick(300);
    EXPECT_EQ(engine.pressAnimationShown, enabled);
    engine.OnMouseUp(25, 35, 0);
  }
}

TEST_F(EngineInput, LockedInputOnlyReportsTheRelease) {
  engine.inputLocked = true;
  engine.OnMouseDown(25, 35, 0, 0, 0);
  engine.OnMouseMove(26, 36, 0, 0, 0);
  engine.OnMouseUp(25, 35, 0);
  engine.OnMouseWheel(25, 35, 120);
  EXPECT_TRUE(button->log.empty());
  // Of the four inputs only the release leaves a trace, a command to the application; the button
  // sees none of them.
  ASSERT_EQ(app.commands.size(), 1u);
  EXPECT_EQ(app.commands[0].number, 548);
}

// Three cases of a right press and release: a release the button leaves unhandled is followed at
// once by a long press at the same place, one that it handles is not, and with
// rightButtonReleaseEnabled off the button does not even get the release.
TEST_F(EngineInput, UnhandledRightReleaseOpensTheContextMenuAtOnce) {
  button->handleUp = false;
  engine.OnMouseDown(25, 35, 1, 0, 0);
  engine.OnMouseUp(26, 36, 1);
  EXPECT_EQ(button->log, (EventLog{"down 5,5,1", "up 6,6,1", "longpress 6,6,0"}));
  button->log.clear();
  button->handleUp = true;
  engine.OnMouseDown(25, 35, 1, 0, 0);
  engine.OnMouseUp(26, 36, 1);
  EXPECT_EQ(button->log, (EventLog{"down 5,5,1", "up 6,6,1"}));
  button->log.clear();
  engine.rightButtonReleaseEnabled = false;
  engine.OnMouseDown(25, 35, 1, 0, 0);
  engine.OnMouseUp(26, 36, 1);
  EXPECT_EQ(button->log, EventLog{"down 5,5,1"});
}

TEST_F(EngineInput, WheelGoesNegatedToTheFocusOrThePage) {
  engine.OnMouseWheel(50, 60, 120);
  root.focus = button;
  engine.OnMouseWheel(50, 60, -120);
  root.focus = nullptr;
  // Being still the last event, this also shows that the second turn did not reach the page once
  // the button had the focus.
  EXPECT_EQ(root.events.back(), "page wheel 50,60,-120");
  // The focused element gets the wheel in its own coordinates, 50 - 20 and 60 - 30, with -120
  // turned into 120.
  EXPECT_EQ(button->log, EventLog{"wheel 30,30,120"});
}

// With no page to route to, the press is still noted with its place and the release still clears
// it, and none of the calls may rely on a top page.
TEST_F(EngineInput, InputWithAnEmptyStackOnlyRecordsTheStylus) {
  engine.ClosePage(&root, false);
  engine.OnMouseDown(10, 20, 0, 0, 0);
  EXPECT_TRUE(engine.stylusDown);
  EXPECT_EQ(engine.pressX, 10);
  engine.OnMouseMove(12, 22, 0, 0, 0);
  engine.OnMouseUp(12, 22, 0);
  engine.OnMouseWheel(1, 1, 1);
  EXPECT_FALSE(engine.stylusDown);
  engine.ShowPage(&root, nullptr);
}

TEST_F(EngineInput, AutomaticScaleFollowsTheScreen) {
  struct Case {
    bool byResolution;
    float ppi;
    int width;
    int height;
    float scale;
  } cases[] = {
      {true, 96, 240, 320, 1.0f},   {true, 96, 480, 640, 2.0f},   {true, 96, 800, 1280, 2.5f},
      {false, 192, 240, 240, 1.0f}, {false, 192, 480, 640, 2.0f}, {false, 48, 480, 640, 1.0f},
  };
  for (const Case& c : cases) {
    engine.skin.autoScaleRes = c.byResolution;
    engine.skin.autoScalePPI = !c.byResolution;
    engine.skin.ppi = c.ppi;
    engine.OnResize(0, 0, c.width, c.height);
    EXPECT_FLOAT_EQ(engine.skin.scale, c.scale) << c.width << "x" << c.height << " ppi " << c.ppi;
  }
  engine.skinCompilingMode = true;
  engine.OnResize(0, 0, 240, 320);
  EXPECT_FLOAT_EQ(engine.skin.scale, 1.0f);
}

TEST_F(EngineInput, ResizeTellsFullScreenPagesAndSavesTheGeometry) {
  LoggingPage dialog(&engine, "dialog");
  dialog.fullScreen = false;
  engine.ShowPage(&dialog, nullptr);
  // The forced height replaces the one passed in, so 240 becomes 300 in the skin and in the saved
  // geometry. With a width of 320 the screen still counts as landscape.
  engine.forcedWindowHeight = 300;
  engine.OnResize(4, 5, 320, 240);
  EXPECT_EQ(engine.skin.width, 320);
  EXPECT_EQ(engine.skin.height, 300);
  EXPECT_TRUE(engine.skin.landscape);
  EXPECT_EQ(root.width, 320);
  EXPECT_EQ(root.events.back(), "pageSizeChanged");
  // The dialog is not full screen and so hears nothing of the resize, though it lies on top of
  // root, which does.
  EXPECT_EQ(dialog.events, EventLog{"load"});
  EXPECT_EQ(app.geometry, "1,4,5,320,300");
  // A resize to nothing is ignored as a whole: the left edge stays at 4 and does not become 9.
  engine.OnResize(9, 9, 0, 0);
  EXPECT_EQ(engine.skin.windowLeft, 4);
  // The dialog is a local and goes before the fixture's destructor runs, so it must leave the
  // stack here or the engine would keep a pointer to a dead page.
  engine.ClosePage(&dialog, false);
}

}  // namespace
}  // namespace uiengine_test
