// The viewer's map commands as a table: the map's state before, the command, the state
// after, the command's state (tick, visible, enabled) and the repaint it asks for.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/engine/TickCount.h"
#include "tests/platform/engine/map/MapTestSupport.h"

using namespace maptest;

namespace {

// Tests that drive the viewer through numeric command ids and then check three things that must
// stay in step: the map state, the engine's settings and the repaint requests the fixture records.
// The class adds nothing to MapFixture, so each test works on the fixture's viewer, map and manual
// clock.
class MapCommands : public MapFixture {};

// One row of the table. The rows run in order on the same map, so `before` has to set each field
// the row depends on; the other fields keep what the previous row left.
struct Case {
  const char* what;
  int id;
  std::function<void(world::MapState&)> before;
  bool result;
  std::function<bool(const world::MapState&)> after;
  int tick;
  bool enabled;
};

}  // namespace

TEST_F(MapCommands, EachCommandChangesTheMapAndItsState) {
  const TPuntoCoord nowhere(45.0, 6.0);
  // Zoom steps count upwards from the nearest: 0 is the closest view and kZoomSteps - 1 the
  // farthest, so zooming in from 3 gives 2. The enabled flag is that of the state after the
  // command: going from 1 to 0 succeeds, yet leaves zoom in disabled.
  const Case cases[] = {
      {"zoom in", 101, [](world::MapState& m) { m.zoomStep = 3; }, true,
       [](const world::MapState& m) { return m.zoomStep == 2; }, 0, true},
      {"zoom in to the nearest", 101, [](world::MapState& m) { m.zoomStep = 1; }, true,
       [](const world::MapState& m) { return m.zoomStep == 0; }, 0, false},
      {"zoom in at the nearest", 101, [](world::MapState& m) { m.zoomStep = 0; }, false,
       [](const world::MapState& m) { return m.zoomStep == 0; }, 0, false},
      {"zoom out", 102, [](world::MapState& m) { m.zoomStep = 3; }, true,
       [](const world::MapState& m) { return m.zoomStep == 4; }, 0, true},
      {"zoom out at the farthest", 102, [](world::MapState& m) { m.zoomStep = world::kZoomSteps - 1; }, false,
       [](const world::MapState& m) { return m.zoomStep == world::kZoomSteps - 1; }, 0, false},
      {"north up", 105, [](world::MapState& m) { m.northUp = false; }, true,
       [](const world::MapState& m) { return m.northUp; }, 1, true},
      {"heading up", 142, [](world::MapState& m) { m.northUp = true; }, true,
       [](const world::MapState& m) { return !m.northUp; }, 1, true},
      {"cursor on", 130, [](world::MapState& m) { m.cursorOn = false; }, true,
       [](const world::MapState& m) { return m.cursorOn && !m.autoCenter; }, 1, true},
      {"cursor off", 130,
       [this](world::MapState& m) {
         // A focus is set as well, because turning the cursor off has to drop it along with the
         // cursor.
         m.cursorOn = true;
         m.focus = Motor().world().pois.front().element;
       },
       true, [](const world::MapState& m) { return !m.cursorOn && !m.focus; }, 0, true},
      {"3-D 1", 269, [](world::MapState& m) { m.mode3D = 0; }, true,
       [](const world::MapState& m) { return m.mode3D == 1; }, 1, true},
      {"3-D 2", 269, [](world::MapState& m) { m.mode3D = 1; }, true,
       [](const world::MapState& m) { return m.mode3D == 2; }, 2, true},
      {"2-D", 269, [](world::MapState& m) { m.mode3D = 2; }, true,
       [](const world::MapState& m) { return m.mode3D == 0; }, 0, true},
      {"centring off", 2512, [](world::MapState& m) { m.autoCenter = true; }, true,
       [](const world::MapState& m) { return !m.autoCenter; }, 0, true},
      {"centring on", 2512, [&](world::MapState& m) { m.autoCenter = false, m.centre = nowhere; }, true,
       [](const world::MapState& m) { return m.autoCenter; }, 1, true},
      {"back to the car", 2462, [&](world::MapState& m) { m.autoCenter = false, m.centre = nowhere; }, true,
       [](const world::MapState& m) { return m.autoCenter; }, 0, true},
  };
  for (const Case& c : cases) {
    c.before(Map());
    // Fired gives a running count over the whole table, so each row compares the count after its
    // command with this one.
    int repaints = Fired("Invalidate");
    EXPECT_EQ(viewer->ExecuteCommand(c.id, nullptr, 0, nullptr, -1), c.result) << c.what;
    EXPECT_TRUE(c.after(Map())) << c.what;
    int32_t ignored = -1, tick = -1;
    // The outputs start at values no row expects: tick at -1, visible false and enabled the
    // opposite of the expected flag. A GetCommandState that returned true without filling them in
    // would fail here.
    bool visible = false, enabled = !c.enabled;
    EXPECT_TRUE(viewer->GetCommandState(c.id, ignored, tick, visible, enabled, nullptr)) << c.what;
    EXPECT_EQ(tick, c.tick) << c.what;
    EXPECT_TRUE(visible) << c.what;
    EXPECT_EQ(enabled, c.enabled) << c.what;
    // A refused command must not ask for a repaint, since it has changed nothing.
    EXPECT_EQ(Fired("Invalidate") - repaints, c.result ? 1 : 0) << c.what;
  }
}

TEST_F(MapCommands, LeavingTheCarKeepsTheMapWhereItWasAndTheCursorStandsThere) {
  clock->Advance(30000);
  // The tick is kept because MapCentre takes the time as an argument; the centre and the car must
  // be compared at the same moment.
  uint32_t tick = GetTickCountAdv();
  TPuntoCoord car = engine_test::DriveNow(engine).pos;
  // Command 130 turns following off, so the centre has to be fixed at the car's position at that
  // moment, and the cursor is put on the same spot.
  ASSERT_TRUE(Run(130));
  EXPECT_EQ(Map().cursor, car);
  EXPECT_EQ(Motor().MapCentre(tick), car);
  // The drive goes on with the clock, but a map that no longer follows must keep its centre on the
  // old position.
  clock->Advance(30000);
  EXPECT_EQ(Motor().MapCentre(GetTickCountAdv()), car);
  // Command 2462 follows the car again, so the centre is now compared with the drive's new
  // position and not with `car`.
  ASSERT_TRUE(Run(2462));
  EXPECT_EQ(Motor().MapCentre(GetTickCountAdv()), engine_test::DriveNow(engine).pos);
}

TEST_F(MapCommands, TheViewIsKeptInTheSettingsAndCommand167BringsItBack) {
  // Three changes of view, one for each setting checked below: a zoom step, heading up, and the
  // first 3-D mode.
  Run(102);
  Run(142);
  Run(269);
  EXPECT_EQ(int(engine.config.mapZoomStep), Map().zoomStep);
  EXPECT_FALSE(bool(engine.config.mapNorthUp));
  EXPECT_EQ(int(engine.config.map3DMode), 1);
  // The whole state is replaced with a default one, so the view that command 167 restores has to
  // come from the settings.
  Map() = world::MapState();
  int repaints = Fired("Invalidate");
  ASSERT_TRUE(Run(167));
  EXPECT_EQ(Map().zoomStep, int(engine.config.mapZoomStep));
  EXPECT_FALSE(Map().northUp);
  EXPECT_EQ(Map().mode3D, 1);
  EXPECT_EQ(Fired("Invalidate") - repaints, 1);
  // Settings out of range are brought within it.
  engine.config.mapZoomStep = 99;
  // A zoom step of 99 ends at the last step, kZoomSteps - 1, and a 3-D mode of -4 ends at 0.
  engine.config.map3DMode = -4;
  ASSERT_TRUE(Run(167));
  EXPECT_EQ(Map().zoomStep, world::kZoomSteps - 1);
  EXPECT_EQ(Map().mode3D, 0);
}

TEST_F(MapCommands, TheScaleBarAtEveryZoomIsARoundDistanceBetweenItsEnds) {
  DString text;
  double metres = 0;
  // At scale 2 a pixel covers half as many metres, so the frame is painted at the scale under test
  // before the bar is asked for.
  for (int scale : {1, 2}) {
    Frame f(240 * scale, 320 * scale, scale, TRectIG(0, 0, 240 * scale, 320 * scale));
    f.Paint(*viewer, true);
    for (int step = 0; step < world::kZoomSteps; ++step) {
      Map().zoomStep = step;
      for (int room : {40, 118, 230}) {
        // The end points are built anew for each call because DatosEscala shortens the bar by
        // moving `b`; `a` and the height of `b` must come back as they were.
        TPointIG a(12, 30), b(12 + room, 44);
        ASSERT_TRUE(engine.DatosEscala(a, b, text, metres)) << step << " " << room;
        double mpp = world::kZoomMetresPerPixel[step] / scale;
        // Splits the distance into a leading figure and a power of ten. For 500 m the logarithm is
        // about 2.7, so the decade is 100 and the lead 5; only 1, 2 and 5 count as round.
        double decade = std::pow(10.0, std::floor(std::log10(metres)));
        double lead = metres / decade;
        EXPECT_TRUE(lead == 1 || lead == 2 || lead == 5) << metres;
        EXPECT_EQ(a, TPointIG(12, 30));
        EXPECT_EQ(b.y, 44);
        EXPECT_EQ(b.x - a.x, int(std::lround(metres / mpp))) << step;
        EXPECT_LE(b.x, 12 + room);
        // The next round distance would not fit.
        double next = lead == 1 ? 2 * decade : lead == 2 ? 5 * decade : 10 * decade;
        // The bar must be the longest that fits. If it shows 200 m, the next round distance is 500
        // m, and that has to come out wider than the room.
        EXPECT_GT(std::lround(next / mpp), room) << step << " " << room;
        // The unit changes at 1000 m: 500 gives "500 m" and 2000 gives "2 km".
        std::string expected =
            metres < 1000 ? std::to_string(int(metres)) + " m" : std::to_string(int(metres / 1000)) + " km";
        EXPECT_STREQ(text.c_str(), expected.c_str());
      }
    }
  }
  // No room for even a metre.
  Map().zoomStep = world::kZoomSteps - 1;
  // Both ends share one x, so the bar has no width at all and the call must report failure.
  TPointIG a(10, 0), b(10, 20);
  EXPECT_FALSE(engine.DatosEscala(a, b, text, metres));
}
