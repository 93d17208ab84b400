// The profile graph frames: their data, zoom steps, the car's mark along the drive, and
// the cases that must not divide by zero.
#include <cmath>

#include "PainterTestSupport.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/painters/FrameGraficasInferior.h"

using namespace painter_test;

namespace {

// Checks the two profile frames, one over the track being driven and one over the route, against
// the simulated drive. The fixture binds both to the demo world, and a test moves the manual clock
// before it expects the car on the graph. Prepare comes before the part shown is read or painted,
// Paint leaves the graph's area behind, and MarkColumn uses both to compute the pixel that must
// have this colour. The last tests turn to tiny tracks, empty rectangles and background colours.
const uint32_t kMarker = TColorIG::FromRGB(0xE5, 0x39, 0x35).Value();

class ProfileGraph : public WorldFixture {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    track.trackActual = true;
    track.Inicializa(&engine.Mundo());
    route.Inicializa(&engine.Mundo());
  }
  // The far end of the town from the demo loop: where a route to it leaves the loop.
  TPuntoCoord FarFromTheLoop() {
    const world::World& w = Motor().world();
    TPuntoCoord best;
    // Starting below zero lets the first node win even with a gap of 0. With nearest gaps of 0,
    // 350 and 120 the second node is returned; on a tie the earlier one stays.
    double bestGap = -1;
    for (const world::Node& n : w.nodes) {
      double gap = 1e9;
      for (const world::RouteVertex& v : w.demoRoute.v) gap = std::min(gap, n.coord.Distancia(v.coord));
      if (gap > bestGap) {
        bestGap = gap;
        best = n.coord;
      }
    }
    return best;
  }
  // Paints a frame as the graph control does and answers where its mark is.
  int MarkColumn(TFrameGraficasInferior& frame, int s) {
    Surface surface(240 * s, s == 1 ? 320 : 800, 0xFFFFFF);
    frame.Prepare();
    frame.Paint(surface.dc, TRectIG(0, 100 * s, 240 * s, 200 * s), true, float(s));
    const TDibIG& picture = surface.Finish();
    TRectIG area = frame.AreaGrafica();
    // Scales the distance range to the area's width: with an area 200 wide starting at 20 and 2000
    // to 6000 shown, a car at 3000 gives 20 + 0.25 * 200 = 70. The height below is measured up
    // from the bottom, because rows count downwards.
    double x =
        area.left + (frame.Posicion() - frame.Desde()) / (frame.Hasta() - frame.Desde()) * area.Width();
    double alt = Motor().drive().At(GetTickCountAdv()).pos.alt;
    double y = area.bottom - (alt - frame.AltMin()) / (frame.AltMax() - frame.AltMin()) * area.Height();
    return At(picture, int(x), int(y)) == kMarker ? int(x) : -1;
  }

  TFrameGraficasInferior_Track track;
  TFrameGraficasInferior_Ruta route;
};

TEST_F(ProfileGraph, TheTrackAndTheRouteHaveDataWhileThereIsOne) {
  Advance(6000);
  EXPECT_TRUE(track.HasData());
  EXPECT_TRUE(route.HayRuta());
  EXPECT_TRUE(route.HasData());
  EXPECT_TRUE(track.Has_Current_Position());
  EXPECT_TRUE(route.Has_Current_Position());

  TFrameGraficasInferior_Track stored;  // a track element shown as a document
  stored.elemento = Motor().world().demoTrack;
  stored.Inicializa(&engine.Mundo());
  EXPECT_TRUE(stored.HasData());
  EXPECT_FALSE(stored.Has_Current_Position());
  TBaliza waypoint("not a track", TPuntoCoord());
  stored.elemento = &waypoint;
  Advance(1);
  EXPECT_FALSE(stored.HasData());
  TFrameGraficasInferior_Track unbound;
  EXPECT_FALSE(unbound.HasData());
  EXPECT_FALSE(unbound.HayRuta());

  Motor().StopNavigation();
  Advance(1);
  EXPECT_FALSE(route.HayRuta());
  EXPECT_FALSE(route.HasData());
  EXPECT_TRUE(track.HasData());
}

TEST_F(ProfileGraph, ZoomStepsHalveTheDistanceShownDownToTwoHundredMetres) {
  Advance(6000);
  // Halving 8000 gives 4000, 2000, 1000, 500 and 250 at level 5; one more step would show 125,
  // under the limit of 200.
  const double length = Motor().world().demoRoute.Length();  // 8000 m: steps 0 to 5
  for (TFrameGraficasInferior* frame :
       {static_cast<TFrameGraficasInferior*>(&track), static_cast<TFrameGraficasInferior*>(&route)}) {
    frame->ZoomOut();  // already at the whole length
    struct Step {
      int level;
      bool in, out;
    } steps[] = {{0, true, false}, {1, true, true},  {2, true, true}, {3, true, true},
                 {4, true, true},  {5, false, true}, {5, false, true}};
    // The last row repeats level 5 because the ZoomIn before it must change nothing. The car is
    // still near the start here, so a wide window centred on it would begin below 0.
    for (const Step& step : steps) {
      frame->Prepare();
      EXPECT_EQ(frame->NivelZoom(), step.level);
      EXPECT_EQ(frame->CanZoomDins(), step.in) << step.level;
      EXPECT_EQ(frame->CanZoomFora(), step.out) << step.level;
      EXPECT_NEAR(frame->Hasta() - frame->Desde(), length / std::pow(2.0, step.level), 1e-6);
      EXPECT_GE(frame->Desde(), 0.0);
      EXPECT_LE(frame->Hasta(), length + 1e-6);
      frame->ZoomIn();
    }
    for (int i = 0; i < 7; ++i) frame->ZoomOut();
    EXPECT_EQ(frame->NivelZoom(), 0);
    EXPECT_FALSE(frame->CanZoomFora());
  }
}

TEST_F(ProfileGraph, TheMarkFollowsTheDriveAtBothScales) {
  Advance(6000);
  for (int s : {1, 2}) {
    // Columns of the two scales cannot be compared, so the count starts again. Starting at -1 also
    // catches a missing mark, since MarkColumn then answers -1, which is not greater.
    int last = -1;
    for (int minute = 0; minute < 5; ++minute) {
      Advance(40000);
      world::DriveState car = Motor().drive().At(GetTickCountAdv());
      ASSERT_TRUE(route.Has_Current_Position());
      EXPECT_DOUBLE_EQ(route.Posicion(), car.dist);
      EXPECT_NEAR(track.Posicion(), car.dist, 1.0);
      int x = MarkColumn(route, s);
      EXPECT_GT(x, last) << "scale " << s << " minute " << minute;
      last = x;
      EXPECT_NE(MarkColumn(track, s), -1);
    }
    // Zoomed in, the part shown is centred on the car.
    route.ZoomIn();
    route.ZoomIn();
    // MarkColumn has to run before the next line, as it calls Prepare for the new zoom. Level 2 of
    // 8000 m shows 2000 m, so the car can be in the middle only while it is 1000 m or more from
    // both ends.
    EXPECT_NE(MarkColumn(route, s), -1);
    EXPECT_NEAR((route.Desde() + route.Hasta()) / 2, route.Posicion(), 1e-6);
    route.ZoomOut();
    route.ZoomOut();
  }
}

TEST_F(ProfileGraph, OffTheRouteTheTrackLosesTheCarAndTheNewRouteHasIt) {
  Advance(6000);
  ASSERT_TRUE(Motor().RouteTo(FarFromTheLoop(), GetTickCountAdv()));
  bool lost = false;
  for (int second = 0; second < 600 && !lost; second += 2) {
    Advance(2000);
    lost = !track.Has_Current_Position();
  }
  EXPECT_TRUE(lost);
  EXPECT_TRUE(route.Has_Current_Position());
  EXPECT_NE(MarkColumn(route, 1), -1);
  EXPECT_EQ(MarkColumn(track, 1), -1);
}

TEST_F(ProfileGraph, BeforeAFixThereIsNoPlaceOnTheGraph) {
  EXPECT_TRUE(track.HasData());
  EXPECT_FALSE(track.Has_Current_Position());
  Advance(6000);
  EXPECT_TRUE(track.Has_Current_Position());
}

TEST_F(ProfileGraph, OnePointFlatGroundAndEmptyRectanglesDrawWithoutFault) {
  TTrackRutaBase one(teTrack, "one"), flat(teTrack, "flat");
  one.Anyade(TPuntoCoord(52.0, 4.0, 120.0f));
  // A step of 0.001 degrees of latitude is about 111 m, so this track is some 222 m long and half
  // of it is under 200 m; the single point has no length.
  for (int i = 0; i < 3; ++i) flat.Anyade(TPuntoCoord(52.0 + i * 0.001, 4.0, 80.0f));
  for (TTrackRutaBase* t : {&one, &flat}) {
    TFrameGraficasInferior_Track frame;
    frame.elemento = t;
    frame.Inicializa(&engine.Mundo());
    EXPECT_TRUE(frame.HasData());
    EXPECT_FALSE(frame.CanZoomDins());
    frame.Prepare();
    // The bounds lie strictly above and below the one height there is, so scaling a height by
    // their difference does not divide by zero.
    EXPECT_GT(frame.AltMax(), t->puntos[0].coord.alt);
    EXPECT_LT(frame.AltMin(), t->puntos[0].coord.alt);
    Surface surface(240, 320, 0xFFFFFF);
    frame.Paint(surface.dc, TRectIG(0, 0, 240, 100), true, 1.0f);
    TRectIG area = frame.AreaGrafica();
    frame.Paint(surface.dc, TRectIG(0, 150, 0, 250), true, 1.0f);  // no width
    EXPECT_TRUE(frame.AreaGrafica().IsEmpty());
    frame.Paint(surface.dc, TRectIG(0, 260, 240, 260), true, 1.0f);  // no height
    frame.Paint(surface.dc, TRectIG(0, 270, 6, 275), true, 1.0f);    // too small for scales
    const TDibIG& picture = surface.Finish();
    // The line runs level across the graph.
    auto lineRow = [&](int x) {  // the row nearest the line's colour
      int best = -1, bestGap = 40;
      for (int y = area.top; y < area.bottom; ++y) {
        TColorIG c(At(picture, x, y)), g = frame.colorGrafica;
        int gap = std::abs(c.R() - g.R()) + std::abs(c.G() - g.G()) + std::abs(c.B() - g.B());
        if (gap < bestGap) bestGap = gap, best = y;
      }
      return best;
    };
    EXPECT_NE(lineRow(area.left + 3), -1);
    EXPECT_EQ(lineRow(area.left + 3), lineRow(area.right - 3));
    // The first band holds the rectangles without width and without height; the other two lie to
    // the right of and below the 6 by 5 one.
    EXPECT_EQ(CountOther(picture, TRectIG(0, 100, 240, 270), 0xFFFFFF), 0);
    EXPECT_EQ(CountOther(picture, TRectIG(6, 270, 240, 320), 0xFFFFFF), 0);
    EXPECT_EQ(CountOther(picture, TRectIG(0, 275, 6, 320), 0xFFFFFF), 0);
  }
}

TEST_F(ProfileGraph, AFrameKeepsItsOwnColoursUnlessTheyAreSet) {
  Advance(6000);
  Surface surface(240, 320);
  track.Prepare();
  track.Paint(surface.dc, TRectIG(0, 0, 240, 100), true, 1.0f);
  // The new colour must show at the next Paint without another Prepare. The surface's ground is
  // 0xF0F0F0, so the white read below was painted by the frame.
  track.colorFondo = 0x123456;
  track.Paint(surface.dc, TRectIG(0, 120, 240, 220), true, 1.0f);
  const TDibIG& picture = surface.Finish();
  EXPECT_EQ(At(picture, 239, 0), TColorIG::FromRGB(0xFF, 0xFF, 0xFF).Value());
  EXPECT_EQ(At(picture, 239, 120), 0x123456u);
}

}  // namespace
