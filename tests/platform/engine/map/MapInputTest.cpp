// Map input, headless on the manual clock: drags, double taps, the wheel, screen points,
// the focus on objects, the map cursor's taps and the context-menu request.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/MapTest.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/map/MapControl.h"
#include "platform/engine/map/MapStyle.h"
#include "tests/platform/engine/map/MapTestSupport.h"

using namespace maptest;

namespace {

const TRectIG kRect(0, 0, 240, 320);

// Feeds pointer events straight to the viewer and checks where coordinates end up on the screen.
// Paint has to come before any conversion between points and coordinates, because the viewer
// answers none until it has painted once.
class MapInput : public MapFixture {
 protected:
  void Paint(int scale = 1) {
    // The picture itself is thrown away; the tests need the view that the viewer remembers from
    // painting, with its rectangle and scale.
    Frame f(240 * scale, 320 * scale, scale, TRectIG(0, 0, 240 * scale, 320 * scale));
    f.Paint(*viewer);
  }
  TPuntoCoord At(int x, int y) {
    TPuntoCoord c;
    EXPECT_TRUE(viewer->ScreenPointToCoord(TPointIG(x, y), c));
    return c;
  }
  // Where a coordinate is drawn now, by the map's own projection.
  void Where(const TPuntoCoord& c, double& x, double& y) {
    // The projection is asked for at the current tick, so it reflects drags and zooms made since
    // the last paint. The function returns nothing because the ASSERT macros need a void function.
    engine_map::MapProjection p;
    ASSERT_TRUE(viewer->Vista().Current(Motor(), GetTickCountAdv(), p));
    ASSERT_TRUE(p.ToScreen(c, x, y));
  }
  void ExpectUnder(const TPuntoCoord& c, int x, int y, const char* what) {
    double sx, sy;
    Where(c, sx, sy);
    // A pixel stands for its centre, so pixel 97 is compared with 97.5.
    EXPECT_NEAR(sx, x + 0.5, 0.01) << what;
    EXPECT_NEAR(sy, y + 0.5, 0.01) << what;
  }
  static int selections;
};

int MapInput::selections = 0;

}  // namespace

TEST_F(MapInput, ADragMovesTheMapByItsPixelsAndStopsFollowingTheCar) {
  for (int scale : {1, 2}) {
    // The drag in the previous round turned following off, so the view is reset for each scale.
    Map().autoCenter = true;
    Map().northUp = true;
    Map().mode3D = 0;
    Paint(scale);
    TPuntoCoord under = At(60, 200), car = engine_test::DriveNow(engine).pos;
    viewer->MouseDown(100, 150, 1, 0.0);
    viewer->MouseMove(101, 151, 1, 0.0);  // within the press's reach: no drag yet
    EXPECT_TRUE(Map().autoCenter);
    viewer->MouseMove(120, 140, 1, 0.0);
    viewer->MouseMove(137, 122, 1, 0.0);
    viewer->MouseUp(137, 122, 1);
    EXPECT_FALSE(Map().autoCenter);
    // The shift is measured from the press at (100, 150) to the release at (137, 122), including
    // the small first move that did not count as a drag. The coordinate under (60, 200) must end
    // under (97, 172).
    ExpectUnder(under, 60 + 37, 200 - 28, "dragged by (37, -28)");
    // The drive goes on; the map stays.
    TPuntoCoord centre = Map().centre;
    // Shows that the centre is really held: the car travels more than 50 m meanwhile.
    clock->Advance(20000);
    EXPECT_EQ(Motor().MapCentre(GetTickCountAdv()), centre);
    EXPECT_GT(engine_test::DriveNow(engine).pos.Distancia(car), 50.0);
  }
}

TEST_F(MapInput, DoubleTapAndWheelKeepTheCoordinateUnderThePoint) {
  // Starts at step 5. The double tap goes in to 4, the wheel's 120 goes out to 5 and its -240 goes
  // in by two to 3.
  Still(Motor().world().centre, 5);
  Paint();
  TPuntoCoord under = At(50, 90);
  viewer->MouseDblClick(50, 90);
  EXPECT_EQ(Map().zoomStep, 4);
  ExpectUnder(under, 50, 90, "double tap");
  under = At(200, 40);
  TPointIG point(200, 40);
  engine.ZoomWheel(120, point);  // turned towards the user: out
  EXPECT_EQ(Map().zoomStep, 5);
  ExpectUnder(under, 200, 40, "wheel out");
  engine.ZoomWheel(-240, point);  // two notches in
  EXPECT_EQ(Map().zoomStep, 3);
  ExpectUnder(under, 200, 40, "wheel in");
  // At the nearest step a double tap changes nothing.
  Map().zoomStep = 0;
  // The centre is compared too, since a refused zoom must not shift the map towards the tapped
  // point.
  TPuntoCoord centre = Map().centre;
  viewer->MouseDblClick(10, 10);
  EXPECT_EQ(Map().zoomStep, 0);
  EXPECT_EQ(Map().centre, centre);
}

TEST_F(MapInput, ZoomingWhileFollowingKeepsTheCarOnItsPoint) {
  Paint();
  world::DriveState car = engine_test::DriveNow(engine);
  // The tap and the wheel point are both far from the middle. While the map follows the car,
  // zooming must work around the car and leave those points out of account.
  viewer->MouseDblClick(30, 30);
  TPointIG point(200, 300);
  engine.ZoomWheel(120, point);
  EXPECT_TRUE(Map().autoCenter);
  ExpectUnder(car.pos, 120, 160, "the car at the view's centre");
}

TEST_F(MapInput, ScreenPointsAgreeWithTheProjectionWithinAPixel) {
  TPuntoCoord c;
  EXPECT_FALSE(viewer->ScreenPointToCoord(TPointIG(5, 5), c));  // nothing painted yet
  Still(Motor().world().centre, 4);
  Paint();
  // North up in 2-D: 4 m a pixel from the view's centre.
  for (TPointIG p : {TPointIG(0, 0), TPointIG(239, 319), TPointIG(17, 250)}) {
    ASSERT_TRUE(viewer->ScreenPointToCoord(p, c));
    // Step 4 shows 4 m a pixel and the view's centre lies at (120.5, 160.5). Pixel (0, 0) is
    // therefore 480 m west and 640 m north of it; the tolerance of 4 m is one pixel.
    double east = (p.x + 0.5 - 120.5) * 4.0, north = (160.5 - (p.y + 0.5)) * 4.0;
    const TPuntoCoord& o = Map().centre;
    // A degree of longitude shrinks with the cosine of the latitude, which a degree of latitude
    // does not.
    EXPECT_NEAR((c.lon - o.lon) * kMetrosPorGrado * std::cos(o.lat * M_PI / 180), east, 4.0);
    EXPECT_NEAR((c.lat - o.lat) * kMetrosPorGrado, north, 4.0);
  }
  // Every view: back to the same pixel.
  for (int mode : {0, 1, 2})
    for (bool northUp : {true, false}) {
      Map().mode3D = mode;
      Map().northUp = northUp;
      for (TPointIG p : {TPointIG(30, 300), TPointIG(200, 180), TPointIG(120, 100)}) {
        // In 3-D some of these points may lie above the horizon, where there is no coordinate to
        // convert back.
        if (!viewer->ScreenPointToCoord(p, c)) continue;
        double x, y;
        Where(c, x, y);
        EXPECT_LT(std::hypot(x - (p.x + 0.5), y - (p.y + 0.5)), 1.0) << mode << " " << northUp;
      }
    }
  // Above a 3-D horizon there is no ground.
  Map().mode3D = 2;
  EXPECT_FALSE(viewer->ScreenPointToCoord(TPointIG(120, 2), c));
}

TEST_F(MapInput, FocusOnAPointOfInterestSelectsItAndTellsTheProgramOnce) {
  selections = 0;
  engine.SetCallbackObjetoSelecc([](void*) { ++selections; }, nullptr);
  const world::Poi& poi = Motor().world().pois.front();
  Still(poi.element->coord, 2);
  Paint();
  engine_test::ClearRecorded();
  // The tap is a pixel or two off the view's centre, where the object stands; a hit need not be
  // exact.
  viewer->SetFocus_Objeto_Coords(TPointIG(121, 162), false);
  EXPECT_EQ(viewer->datos.selectedElement, poi.element);
  EXPECT_EQ(Map().focus, poi.element);
  EXPECT_EQ(selections, 1);
  EXPECT_EQ(Fired("ObjetoSelecc"), 1);
  TValCampo value;
  EXPECT_TRUE(engine.Retorna_Val_Campo_Global(kCampoCursor, value, true, true));
  EXPECT_EQ(value.element, poi.element);

  // Empty land east of the point: the selection goes, and the program hears once.
  engine_map::MapProjection p;
  // Moves the map east in steps of 20 m until nothing is found at its centre, so the test needs no
  // fixed place that is known to be empty.
  for (double east = 60; east <= 600; east += 20) {
    Still(poi.element->coord.Desplaza(90, east), 2);
    Paint();
    ASSERT_TRUE(viewer->Vista().Current(Motor(), GetTickCountAdv(), p));
    if (!engine_map::ObjectAt(*viewer, p, 1, TPointIG(120, 160))) break;
  }
  // Makes sure the search ended on empty land and did not merely run out of steps.
  ASSERT_EQ(engine_map::ObjectAt(*viewer, p, 1, TPointIG(120, 160)), nullptr);
  viewer->SetFocus_Objeto_Coords(TPointIG(120, 160), false);
  EXPECT_EQ(viewer->datos.selectedElement, nullptr);
  EXPECT_EQ(Map().focus, nullptr);
  EXPECT_EQ(selections, 2);
  // Nothing was selected before this tap and nothing is after it, so the program must not be told
  // again.
  viewer->SetFocus_Objeto_Coords(TPointIG(120, 160), false);
  EXPECT_EQ(selections, 2);
  EXPECT_FALSE(engine.Retorna_Val_Campo_Global(kCampoCursor, value, true, true));
}

TEST_F(MapInput, WithTheCursorOnATapMovesItAndFocusesWhatIsThere) {
  const world::Camera& camera = Motor().world().cameras.front();
  // Puts the camera 100 m east of the map's centre, so the tap falls away from the middle of the
  // view.
  Still(camera.coord.Desplaza(270, 100), 2);
  Paint();
  ASSERT_TRUE(Run(130));
  ASSERT_TRUE(Map().cursorOn);
  double x, y;
  Where(camera.coord, x, y);
  viewer->MouseDown(int(x), int(y), 1, 0.0);
  viewer->MouseUp(int(x), int(y), 1);
  EXPECT_LT(Map().cursor.Distancia(camera.coord), 1.0);
  EXPECT_EQ(Map().focus, camera.element);
  EXPECT_EQ(viewer->datos.selectedElement, camera.element);
}

TEST_F(MapInput, ASecondaryPressAsksForTheContextMenu) {
  Paint();
  // The second button leaves a request in the map state, together with the pointer's position, and
  // must not start a drag.
  viewer->MouseDown(33, 44, 2, 0.0);
  EXPECT_TRUE(Map().contextMenuPending);
  EXPECT_EQ(Map().pointerX, 33);
  EXPECT_EQ(Map().pointerY, 44);
  viewer->MouseUp(33, 44, 2);
  EXPECT_TRUE(Map().autoCenter);  // no drag
  engine_test::SetContextMenuPending(engine, false);
  EXPECT_FALSE(Map().contextMenuPending);
  // With the setting off a secondary press leaves no request, while one made directly through
  // SetContextMenuPending still counts.
  engine.config.rightButtonContextMenu = false;
  viewer->MouseDown(33, 44, 2, 0.0);
  EXPECT_FALSE(Map().contextMenuPending);
  engine_test::SetContextMenuPending(engine, true);
  EXPECT_TRUE(Map().contextMenuPending);
}
