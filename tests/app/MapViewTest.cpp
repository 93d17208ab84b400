// The map view on the test page, headless with synthetic presses, drags, wheel turns and
// double taps on the manual clock: where it tells the engine the car is drawn, what the
// viewer receives of the pen (screen coordinates, the engine's button codes), the context
// menu, the double-tap setting, the wheel about its point, dropped files and the paint.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>

#include "app/ControlsFixture.h"
#include "app/GadgetVisor2D.h"
#include "platform/engine/MapTest.h"
#include "platform/engine/map/MapView.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Input.h"

namespace app_test {
namespace {

// The parent of the view in some tests: counts the double taps that reach it.
class DoubleTapBox : public TPDAUIEngineElementBox {
 public:
  void OnDoubleClick(int, int, double) override { doubleTaps++; }
  int doubleTaps = 0;
};

class MapViewTest : public ControlsTest {
 protected:
  explicit MapViewTest(platform::DisplayConfig config = {240, 320, 96}) : ControlsTest(config) {
    FixturePage("pageMapControls.xml");
    ShowPage("pageMapControls");
    view = new TGadgetVisor2D(app.get());
    view->onCommand = "mapPressed";
    view->onContextMenuCommand = "mapContextMenu";
    Find<TPDAUIEngineElementBox>("boxMap")->AddChild(view, nullptr, nullptr);
    screen->Relayout();
    Paint();
  }

  TVisor_OrvanePocket& Viewer() { return *app->engine.viewer; }
  world::MapState& Map() { return Viewer().Mapa(); }
  engine_map::MapView& Vista() { return Viewer().Vista(); }
  TPointIG Middle() {
    TRectIG r = view->screenRect;
    return TPointIG((r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  TPuntoCoord CoordAt(const TPointIG& point) {
    TPuntoCoord at;
    EXPECT_TRUE(Viewer().ScreenPointToCoord(point, at));
    return at;
  }
  // Metres between two coordinates (small distances).
  static double Metres(const TPuntoCoord& a, const TPuntoCoord& b) {
    double dy = (a.lat - b.lat) * 111320.0;
    double dx = (a.lon - b.lon) * 111320.0 * std::cos(a.lat * 3.14159265358979 / 180.0);
    return std::sqrt(dx * dx + dy * dy);
  }
  void Down(const TPointIG& p) {
    platform::input::MouseMove(p.x, p.y);
    platform::input::MouseButton(p.x, p.y, 0, true);
    Pump();
  }
  void Up(const TPointIG& p) {
    platform::input::MouseButton(p.x, p.y, 0, false);
    Pump();
  }
  int Count(const char* event) {
    int n = 0;
    for (const std::string& e : screen->events) n += e == event;
    return n;
  }

  TGadgetVisor2D* view = nullptr;
};

// "x;y" reads as no position; four numbers are portrait x and y, then landscape x and y, in
// percent of the view, divided as integers.
TEST(MapViewPoints, TheSkinEntryGivesTheCarsPoints) {
  const TRectIG rect(10, 40, 250, 340);
  const struct {
    const char* entry;
    bool landscape;
    TPointIG own;
  } cases[] = {
      {"50;50", false, {0, 0}},
      {"40;70;50;60", false, {106, 250}},
      {"40;70;50;60", true, {130, 220}},
      {"", false, {0, 0}},
      {"33;33;33;33", false, {89, 139}},
      {"1;2;3;4;5", false, {0, 0}},
      {"-3;0;0;0", false, {3, 40}} /* -7.2 truncated towards zero */,
      {"0;100;0;0", false, {10, 340}},
  };
  for (const auto& c : cases) {
    TPointIG first, own;
    TGadgetVisor2D::OwnPositionPoints(rect, c.entry, c.landscape, first, own);
    EXPECT_EQ(own, c.own) << c.entry << (c.landscape ? " landscape" : "");
    EXPECT_EQ(first, TPointIG(c.own.x, 190)) << "the middle row at the car's column";
  }
}

TEST_F(MapViewTest, LayoutTellsTheEngineWhereTheCarIsForEachView) {
  TRectIG rect = view->screenRect;
  EXPECT_EQ(rect, view->GetScreenRect());
  EXPECT_GT(rect.top, 0) << "the view lies below the status row";
  auto own = [&](int px, int py) {
    return TPointIG(rect.left + px * rect.Width() / 100, rect.top + py * rect.Height() / 100);
  };
  // The skin's entries: 2-D "50;80;50;75", 3-D "50;85;50;80", full screen "50;75;50;70",
  // 3-D full screen "50;82;50;78".
  const struct {
    bool threeD, mapOnly, landscape;
    TPointIG expected;
  } views[] = {
      {false, false, false, own(50, 80)}, {true, false, false, own(50, 85)},
      {false, true, false, own(50, 75)},  {true, true, false, own(50, 82)},
      {false, false, true, own(50, 75)},  {true, true, true, own(50, 78)},
  };
  for (const auto& v : views) {
    engine_test::OverrideCommandState(269, v.threeD ? 1 : 0, true, true);
    view->mapOnly = v.mapOnly;
    ui().skin.landscape = v.landscape;
    view->SetBounds(view->left, view->top, view->width, view->height);
    EXPECT_EQ(Vista().Anchor(rect, false), v.expected) << v.threeD << v.mapOnly << v.landscape;
    EXPECT_EQ(Vista().Anchor(rect, true), TPointIG(v.expected.x, rect.top + rect.Height() / 2));
  }
  ui().skin.landscape = false;
  engine_test::ClearCommandStateOverrides();

  // Two numbers: the car at (0, 0), off the view, which the engine takes as its middle.
  ui().skin.carMapPosition = "50;50";
  view->mapOnly = false;
  view->SetBounds(view->left, view->top, view->width, view->height);
  EXPECT_EQ(Vista().Anchor(rect, false), Middle());
  EXPECT_EQ(Vista().Anchor(rect, true), Middle());

  // A view without width calls nothing: the engine keeps the last points.
  TPointIG middle = Middle();
  ui().skin.carMapPosition = "10;10;10;10";
  view->SetBounds(view->left, view->top, 0, view->height);
  EXPECT_EQ(view->screenRect.Width(), 0);
  EXPECT_EQ(Vista().Anchor(rect, false), middle);
}

// The viewer gets every press, drag and release in screen coordinates with the engine's
// button codes (the UI engine's plus one: 1 primary, 2 secondary).
TEST_F(MapViewTest, PressDragAndReleaseReachTheViewerInScreenCoordinates) {
  TPointIG p = Middle();
  Down(p);
  EXPECT_EQ(Map().pointerX, p.x);
  EXPECT_EQ(Map().pointerY, p.y);
  EXPECT_TRUE(Vista().press.down);
  EXPECT_EQ(Vista().press.x, p.x);
  EXPECT_EQ(Vista().press.y, p.y);
  EXPECT_EQ(Count("mapPressed"), 1) << "a primary press raises the view's command";
  EXPECT_TRUE(Map().Following());
  platform::input::MouseMove(p.x + S(30), p.y + S(20));
  Pump();
  EXPECT_TRUE(Vista().press.dragging);
  EXPECT_FALSE(Map().Following()) << "a drag pans the map";
  Up(TPointIG(p.x + S(30), p.y + S(20)));
  EXPECT_FALSE(Vista().press.down);
  EXPECT_EQ(Map().pointerX, p.x + S(30));

  // The release reports the drag for the primary button only, and once.
  int x = p.x - view->screenRect.left, y = p.y - view->screenRect.top;
  bool moved = false;
  view->OnMouseDown(x, y, 0, 0, 0);
  view->OnMouseMove(x + 9, y, 0, &moved, 0, 0);
  EXPECT_TRUE(moved) << "the move is handled";
  moved = false;
  view->OnMouseUp(x + 9, y, 0, &moved);
  EXPECT_TRUE(moved);
  view->OnMouseUp(x + 9, y, 0, &moved);
  EXPECT_FALSE(moved);
  view->OnMouseDown(x, y, 1, 0, 0);
  view->OnMouseMove(x + 9, y, 1, &moved, 0, 0);
  view->OnMouseUp(x + 9, y, 1, &moved);
  EXPECT_FALSE(moved) << "not for the secondary button";
}

TEST_F(MapViewTest, TheSecondaryButtonReachesTheViewerAsCode2) {
  TPointIG p = Middle();
  int events = static_cast<int>(screen->events.size());
  view->OnMouseDown(p.x - view->screenRect.left, p.y - view->screenRect.top, 1, 0, 0);
  EXPECT_FALSE(Vista().press.down) << "no primary press";
  EXPECT_TRUE(Map().contextMenuPending) << "the engine's answer to a secondary press";
  EXPECT_EQ(Map().pointerX, p.x);
  EXPECT_EQ(static_cast<int>(screen->events.size()), events) << "only the primary raises the command";
}

TEST_F(MapViewTest, ALongPressRaisesTheContextCommandAtThePressedPoint) {
  bool pressedWhileRaised = false;
  screen->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("mapContextMenu") == 0) pressedWhileRaised = view->pressed;
  };
  TPointIG p(Middle().x - S(20), Middle().y + S(10));
  Down(p);
  RunFor(ui().longPressTime + 100);
  Up(p);
  EXPECT_EQ(Count("mapContextMenu"), 1);
  EXPECT_TRUE(pressedWhileRaised);
  EXPECT_FALSE(view->pressed);
  EXPECT_EQ(Map().pointerX, p.x);
  EXPECT_EQ(Map().pointerY, p.y);
}

// While the engine asks for the context menu, the next primary press opens it instead of
// pressing the map.
TEST_F(MapViewTest, APressWithTheContextMenuPendingActsAsALongPress) {
  engine_test::SetContextMenuPending(app->engine, true);
  TPointIG p(Middle().x + S(15), Middle().y - S(25));
  Down(p);
  Up(p);
  EXPECT_EQ(Count("mapContextMenu"), 1);
  EXPECT_EQ(Count("mapPressed"), 0);
  EXPECT_FALSE(Vista().press.down);
  EXPECT_FALSE(Map().contextMenuPending);
  EXPECT_EQ(Map().pointerX, p.x);
  EXPECT_EQ(Map().pointerY, p.y);

  // A long press at the screen's origin keeps the pointer and the pending request.
  engine_test::SetContextMenuPending(app->engine, true);
  bool handled = false;
  EXPECT_TRUE(view->OnLongPress(-view->screenRect.left, -view->screenRect.top, &handled));
  EXPECT_TRUE(handled);
  EXPECT_TRUE(Map().contextMenuPending);
  EXPECT_EQ(Map().pointerX, p.x);
  EXPECT_EQ(Count("mapContextMenu"), 2);
}

TEST_F(MapViewTest, ADoubleTapZoomsInOnlyWithTheSetting) {
  auto* box = new DoubleTapBox();
  Find<TPDAUIEngineElementBox>("boxMap")->RemoveChild(view);
  Find<TPDAUIEngineElementBox>("boxMap")->AddChild(box, nullptr, nullptr);
  view = new TGadgetVisor2D(app.get());
  box->flex = 1;
  box->layout = LayoutStack;
  box->AddChild(view, nullptr, nullptr);
  screen->Relayout();
  Paint();
  TPointIG p = Middle();
  for (bool enabled : {true, false}) {
    RunFor(500);  // the last press (or the engine's start) is no longer within a double tap
    app->engine.config.mapDoubleClickEnabled = enabled;
    int step = Map().zoomStep;
    Down(p);
    Up(p);
    Down(p);
    Up(p);
    EXPECT_EQ(Map().zoomStep, enabled ? step - 1 : step) << enabled;
    EXPECT_EQ(box->doubleTaps, 0) << "a double tap never passes to the parent";
  }
}

// The wheel zooms about its point; a view lower on the page compares the point with its own
// screen rectangle (a point below the view zooms about the view's middle row).
TEST_F(MapViewTest, TheWheelZoomsAboutItsPointOnAViewLowerOnThePage) {
  Map().autoCenter = false;  // the map stays where it is, so the point under the wheel shows
  TRectIG rect = view->screenRect;
  ASSERT_GT(rect.top, 0);
  TPointIG nearBottom(rect.left + rect.Width() / 3, rect.bottom - S(6));
  ASSERT_GT(nearBottom.y, view->height) << "beyond the view's own height, as the wheel's point may be";
  double metresPerPixel = Map().MetresPerPixel();
  TPuntoCoord under = CoordAt(nearBottom);
  view->OnMouseWheel(nearBottom.x - rect.left, nearBottom.y - rect.top, 120);
  Paint();
  EXPECT_NE(Map().MetresPerPixel(), metresPerPixel) << "a step of zoom";
  EXPECT_LT(Metres(CoordAt(nearBottom), under), 2 * Map().MetresPerPixel() / Scale())
      << "the coordinate under the wheel stays";
  EXPECT_TRUE(view->pointerMoved);

  TPointIG below(rect.left + rect.Width() / 3, rect.bottom + S(10));
  TPointIG middleRow(below.x, rect.top + rect.Height() / 2);
  TPuntoCoord atMiddle = CoordAt(middleRow);
  view->OnMouseWheel(below.x - rect.left, below.y - rect.top, 120);
  Paint();
  EXPECT_LT(Metres(CoordAt(middleRow), atMiddle), 2 * Map().MetresPerPixel() / Scale());
}

TEST_F(MapViewTest, DroppedFilesOpenInTheEngine) {
  std::string gpx = "\\My Documents\\walk.gpx";
  std::ofstream(platform::HostPath(gpx)) << "<?xml version=\"1.0\"?>\n"
                                            "<gpx version=\"1.1\" creator=\"test\" "
                                            "xmlns=\"http://www.topografix.com/GPX/1/1\">"
                                            "<wpt lat=\"51.5\" lon=\"-0.1\"><name>Gate</name></wpt></gpx>\n";
  engine_test::ClearRecorded();
  Vector<DString> files(1, 1);
  DString name(gpx.c_str());
  files.Inserta(&name);
  view->OnDropFiles(files, 10, 10);
  std::vector<engine_test::RecordedCall> calls = engine_test::Recorded(engine_test::CallKind::Call);
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls.back().name, "Abre_Archivos");
  EXPECT_TRUE(calls.back().result) << calls.back().arguments;
  DString current;
  EXPECT_TRUE(app->engine.CurrentFileName(current));
}

TEST_F(MapViewTest, APaintDrawsTheMapAndClearsTheQuickFlag) {
  ui().quickRepaint = true;
  Paint();
  EXPECT_FALSE(ui().quickRepaint);
  EXPECT_EQ(ui().dc.scale, static_cast<int>(Scale()));
  TRectIG rect = view->screenRect;
  int differ = 0;
  uint32_t ground = 0xDDE3E6;  // the page's
  for (int y = rect.top; y < rect.bottom; y += 3)
    for (int x = rect.left; x < rect.right; x += 3) differ += Pixel(x, y) != ground;
  EXPECT_GT(differ, 100) << "the viewer drew the map";
}

}  // namespace
}  // namespace app_test
