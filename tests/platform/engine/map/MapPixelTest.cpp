// The map's picture, pixel by pixel, at 240x320 (scale 1) and 480x800 (scale 2), each map
// rectangle inside a guard border: where a road lands, where the arrow points, how heading
// up, night colours, quick quality and the 3-D views change the picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/engine/TickCount.h"
#include "platform/engine/map/MapStyle.h"
#include "tests/platform/engine/map/MapTestSupport.h"

using namespace maptest;

namespace {

// A bitmap and the map rectangle inside it. The bitmap is 10 pixels larger on each side, 260x340
// around a 240x320 map, which leaves a border where stray drawing shows up.
struct Screen {
  const char* name;
  int width, height, scale;
  TRectIG rect;
};

const Screen kScreens[] = {
    {"240x320", 260, 340, 1, TRectIG(10, 10, 250, 330)},
    {"480x800", 500, 820, 2, TRectIG(10, 10, 490, 810)},
};

const engine_map::MapColours& Day() {
  return engine_map::ColoursFor(false);
}

// Straight-line distance between two colours, from 0 for equal ones to about 441 between black and
// white.
double Distance(const Rgb& a, const Rgb& b) {
  return std::sqrt(double((a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b)));
}

// A colour of the arrow: its fill, its outline or a blend of the two at its edges.
bool Arrowish(const Rgb& p, const engine_map::MapColours& c) {
  Rgb fill = RgbOf(c.arrow), line = RgbOf(c.arrowOutline);
  // Tries eleven blends from the outline (0) to the fill (10). The tolerance of 24 takes in shades
  // that fall between two steps.
  for (int i = 0; i <= 10; ++i) {
    Rgb m{line.r + (fill.r - line.r) * i / 10, line.g + (fill.g - line.g) * i / 10,
          line.b + (fill.b - line.b) * i / 10};
    if (Distance(p, m) < 24) return true;
  }
  return false;
}

class MapPixels : public MapFixture {
 protected:
  // A north-south road that the demo route does not take, and a point halfway along it.
  const world::Road& QuietNorthSouthRoad(TPuntoCoord& middle) {
    const world::World& w = Motor().world();
    // Roads on the demo route are left out, because the route is drawn there in its own colour and
    // would hide the road's fill.
    std::set<int> routeRoads;
    for (const world::RouteVertex& v : w.demoRoute.v) routeRoads.insert(v.road);
    for (size_t i = 0; i < w.roads.size(); ++i) {
      const world::Road& r = w.roads[i];
      if (routeRoads.count(int(i)) || r.nodes.size() != 2 || r.highway != "tertiary") continue;
      const TPuntoCoord& a = w.nodes[size_t(r.nodes[0])].coord;
      const TPuntoCoord& b = w.nodes[size_t(r.nodes[1])].coord;
      // Equal longitudes at both ends make the road exactly vertical when north is up, so one
      // column holds its centre line.
      if (a.lon != b.lon) continue;
      middle = a.Interpola(b, 0.5);
      return r;
    }
    // Records a failure and still returns a road, since ASSERT macros cannot be used in a function
    // that returns a value.
    ADD_FAILURE() << "no quiet north-south road";
    return w.roads[0];
  }
  // The car parked on a straight stretch of the demo route heading east or west, with at
  // least `ahead` metres of it before the next turn.
  void ParkOnStraightStretch(double ahead) {
    const world::Route& route = Motor().world().demoRoute;
    for (size_t i = 0; i + 1 < route.v.size(); ++i) {
      double heading = route.v[i].coord.Rumbo(route.v[i + 1].coord);
      double length = route.v[i + 1].dist - route.v[i].dist;
      // The car is put 20 m past the start of the stretch, and the 40 m extra leaves room behind
      // and ahead: for 200 m the stretch is over 240 m and more than 220 m remain. A sine above
      // 0.999 means within about 2.6 degrees of due east or west.
      if (length > ahead + 40 && std::fabs(std::sin(heading * M_PI / 180)) > 0.999) {
        engine_test::PlaceDrive(engine, route.v[i].dist + 20, true);
        return;
      }
    }
    ADD_FAILURE() << "no straight stretch";
  }
  void SetOwnPosition(const Screen& s) {
    // Both points share the middle column: the first is at half the height, the own position at
    // three quarters. On the small screen they are (130, 170) and (130, 250).
    TPointIG first(s.rect.left + s.rect.Width() / 2, s.rect.top + s.rect.Height() / 2);
    TPointIG own(first.x, s.rect.top + s.rect.Height() * 3 / 4);
    engine.SetPixelPosMobile(first, own);
  }
  // True when each pixel outside f.rect still has the guard colour. It reads the frame's rectangle
  // at the time of the call, so a test can narrow it first.
  bool GuardKept(Frame& f) {
    for (int y = 0; y < f.Height(); ++y)
      for (int x = 0; x < f.Width(); ++x)
        if (!f.rect.Contains(x, y) && f.At(x, y) != RgbOf(kGuard)) return false;
    return true;
  }
};

}  // namespace

TEST_F(MapPixels, ANorthSouthRoadLandsOnItsColumns) {
  TPuntoCoord middle;
  const world::Road& road = QuietNorthSouthRoad(middle);
  engine_map::RoadClass cls = engine_map::ClassOfHighway(road.highway);
  for (const Screen& s : kScreens) {
    // The map centred 150 m west and 40 m south of the road's middle.
    TPuntoCoord centre = middle.Desplaza(270, 150).Desplaza(180, 40);
    Still(centre, 3);
    Frame f(s.width, s.height, s.scale, s.rect);
    f.Paint(*viewer, true);
    double mpp = world::kZoomMetresPerPixel[3] / s.scale;
    double anchorX = s.rect.left + s.rect.Width() / 2 + 0.5, anchorY = s.rect.top + s.rect.Height() / 2 + 0.5;
    // Turns the difference in longitude into metres and then pixels. The road lies 150 m east of
    // the map's centre, so the result is right of the anchor.
    double x =
        anchorX + (middle.lon - centre.lon) * kMetrosPorGrado * std::cos(centre.lat * M_PI / 180) / mpp;
    int y = int(anchorY - (middle.lat - centre.lat) * kMetrosPorGrado / mpp);
    // The last bit is set to make the width odd, so 6 becomes 7 and the road has a middle pixel.
    int w = int(std::lround(engine_map::RoadWidth(cls, 2.0) * s.scale)) | 1;
    Rgb fill = RgbOf(Day().roads[cls].fill), land = RgbOf(Day().land);
    int filled = 0;
    for (int px = s.rect.left; px < s.rect.right; ++px) {
      double off = std::fabs(px + 0.5 - x);
      // Only pixels at least one inside the edge must have the pure fill, since edges may be
      // blended. For a width of 7 that is up to 2.5 pixels from the centre line.
      if (off <= w / 2.0 - 1) {
        EXPECT_EQ(f.At(px, y), fill) << s.name << " column " << px << " centre " << x;
        ++filled;
      }
      // Skips the outline and its blended edge, so for a width of 7 at scale 1 plain land is
      // expected from 6.5 pixels on. The limit of 40 keeps the check near this road.
      if (off >= w / 2.0 + 2 * s.scale + 1 && off < 40) {
        EXPECT_EQ(f.At(px, y), land) << s.name << " column " << px;
      }
    }
    // Guards against a loop that checked next to nothing, as it would if the road fell outside the
    // rectangle.
    EXPECT_GE(filled, w - 2) << s.name;
  }
}

TEST_F(MapPixels, TheArrowsTipSitsOnTheOwnPositionPoint) {
  for (const Screen& s : kScreens) {
    SetOwnPosition(s);
    struct View {
      bool northUp;
      int mode3D;
    };
    for (View v : {View{false, 0}, View{true, 0}, View{false, 1}, View{false, 2}}) {
      Map().northUp = v.northUp;
      Map().mode3D = v.mode3D;
      Frame f(s.width, s.height, s.scale, s.rect);
      f.Paint(*viewer, true);
      // North up in 2-D puts the car on the view's middle row, else on the own position.
      int tx = s.rect.left + s.rect.Width() / 2;
      int ty = v.northUp ? s.rect.top + s.rect.Height() / 2 : s.rect.top + s.rect.Height() * 3 / 4;
      std::string what = std::string(s.name) + (v.northUp ? " north up" : " heading up") + " 3-D " +
                         std::to_string(v.mode3D);
      EXPECT_TRUE(Arrowish(f.At(tx, ty), Day())) << what;
      // Only with heading up does the arrow point straight up, so that its body lies below the tip
      // and nothing of it above. With north up it turns with the car and these two pixels say
      // nothing.
      if (!v.northUp) {
        EXPECT_EQ(f.At(tx, ty + 8 * s.scale), RgbOf(Day().arrow)) << what;
        EXPECT_FALSE(Arrowish(f.At(tx, ty - 3 * s.scale), Day())) << what;
      }
    }
  }
}

TEST_F(MapPixels, HeadingUpTurnsTheRoadAlongTheHeadingUpright) {
  ParkOnStraightStretch(200);
  for (const Screen& s : kScreens) {
    Map().zoomStep = 3;
    Rgb route = RgbOf(Day().route.fill);
    int ax = s.rect.left + s.rect.Width() / 2, ay = s.rect.top + s.rect.Height() / 2;
    Map().northUp = false;
    Frame up(s.width, s.height, s.scale, s.rect);
    up.Paint(*viewer, true);
    Map().northUp = true;
    Frame north(s.width, s.height, s.scale, s.rect);
    north.Paint(*viewer, true);
    // Looks along the column above the car. The road runs east or west, so heading up lays the
    // route along this column, while with north up the column leaves the road at once. The
    // distances start at 30 to clear the arrow.
    for (int d = 30; d <= 80; d += 10) {
      EXPECT_EQ(up.At(ax, ay - d * s.scale), route) << s.name << " " << d;
      EXPECT_NE(north.At(ax, ay - d * s.scale), route) << s.name << " " << d;
    }
  }
}

TEST_F(MapPixels, NightColoursDifferFromDayOnRoads) {
  TPuntoCoord middle;
  const world::Road& road = QuietNorthSouthRoad(middle);
  engine_map::RoadClass cls = engine_map::ClassOfHighway(road.highway);
  for (const Screen& s : kScreens) {
    Still(middle, 3);
    int x = s.rect.left + s.rect.Width() / 2, y = s.rect.top + s.rect.Height() / 2;
    // Set for each screen, because the previous round left the night colours on.
    engine.config.nightColours = false;
    Frame day(s.width, s.height, s.scale, s.rect);
    day.Paint(*viewer, true);
    engine.config.nightColours = true;
    Frame night(s.width, s.height, s.scale, s.rect);
    night.Paint(*viewer, true);
    EXPECT_EQ(day.At(x, y), RgbOf(Day().roads[cls].fill)) << s.name;
    EXPECT_EQ(night.At(x, y), RgbOf(engine_map::ColoursFor(true).roads[cls].fill)) << s.name;
    // A plain inequality would accept colours that look alike; 60 asks for a difference that can
    // be seen.
    EXPECT_GT(Distance(day.At(x, y), night.At(x, y)), 60) << s.name;
  }
}

TEST_F(MapPixels, QuickQualityLeavesOutTheNamesAndNothingElse) {
  for (const Screen& s : kScreens) {
    SetOwnPosition(s);
    for (int mode : {0, 2}) {
      Map().zoomStep = 2;
      Map().mode3D = mode;
      Frame full(s.width, s.height, s.scale, s.rect);
      full.Paint(*viewer, false);
      // The boxes are copied before the second painting, because a quick one leaves the renderer's
      // list empty.
      std::vector<TRectIG> names = viewer->Vista().Renderer().LabelBoxes();
      Frame quick(s.width, s.height, s.scale, s.rect);
      quick.Paint(*viewer, true);
      EXPECT_TRUE(viewer->Vista().Renderer().LabelBoxes().empty());
      ASSERT_FALSE(names.empty()) << s.name;
      int differing = 0;
      for (int y = 0; y < s.height; ++y)
        for (int x = 0; x < s.width; ++x) {
          if (full.At(x, y) == quick.At(x, y)) continue;
          ++differing;
          // A pixel may differ only inside the box of some name; one elsewhere means quick quality
          // dropped or moved something more.
          bool inName =
              std::any_of(names.begin(), names.end(), [&](const TRectIG& r) { return r.Contains(x, y); });
          ASSERT_TRUE(inName) << s.name << " " << x << "," << y;
        }
      // At least one pixel must differ, otherwise the names were never drawn and the comparison
      // proves nothing.
      EXPECT_GT(differing, 0) << s.name;
    }
  }
}

TEST_F(MapPixels, NothingIsDrawnOutsideTheRectangle) {
  Vector<TStringNomFitx> none(1, 1);
  for (const Screen& s : kScreens) {
    SetOwnPosition(s);
    struct View {
      bool northUp;
      int mode3D, zoom;
      bool night, cursor;
    };
    // The views mix both orientations, the three modes, near and far zooms, night colours and the
    // cursor, and are painted in full quality so that names near the edges are included.
    for (View v :
         {View{true, 0, 3, false, false}, View{false, 0, 0, true, true}, View{false, 1, 5, false, false},
          View{false, 2, 2, true, false}, View{true, 0, 9, false, true}}) {
      Map().northUp = v.northUp;
      Map().mode3D = v.mode3D;
      Map().zoomStep = v.zoom;
      Map().cursorOn = v.cursor;
      engine.config.nightColours = v.night;
      Frame f(s.width, s.height, s.scale, s.rect);
      f.Paint(*viewer, false);
      EXPECT_TRUE(GuardKept(f)) << s.name << " zoom " << v.zoom << " 3-D " << v.mode3D;
    }
  }
  // A clip narrower than the rectangle holds too.
  Frame f(260, 340, 1, TRectIG(10, 10, 250, 330));
  // The clip is set before painting, so the viewer has to combine it with its own rectangle
  // instead of replacing it.
  f.dc.SelectClipRect(TRectIG(40, 30, 200, 300));
  f.Paint(*viewer, false);
  // Narrows the area GuardKept leaves out to the clip, so the strip between clip and map rectangle
  // must be untouched as well.
  f.rect = TRectIG(40, 30, 200, 300);
  EXPECT_TRUE(GuardKept(f));
  // Painting must also hand back the clip it was given.
  EXPECT_EQ(f.dc.GetClipRect(), TRectIG(40, 30, 200, 300));
}

TEST_F(MapPixels, ThreeDKeepsTheCarOnItsPointAndNarrowsTheFarRoad) {
  // The straight stretch has to be longer than 500 m, the farthest distance measured below.
  ParkOnStraightStretch(600);
  for (const Screen& s : kScreens) {
    SetOwnPosition(s);
    Map().northUp = false;
    Map().zoomStep = 3;
    for (int mode : {1, 2}) {
      Map().mode3D = mode;
      Frame f(s.width, s.height, s.scale, s.rect);
      f.Paint(*viewer, true);
      int ax = s.rect.left + s.rect.Width() / 2, ay = s.rect.top + s.rect.Height() * 3 / 4;
      EXPECT_TRUE(Arrowish(f.At(ax, ay), Day())) << s.name << " " << mode;
      engine_map::MapProjection p;
      ASSERT_TRUE(viewer->Vista().Current(Motor(), GetTickCountAdv(), p));
      world::DriveState car = engine_test::DriveNow(engine);
      // The screen row of a point the given number of metres straight ahead of the car. With
      // heading up these rows run upwards from the car's own.
      auto rowAt = [&](double metres) {
        double x, y;
        EXPECT_TRUE(p.ToScreen(car.pos.Desplaza(car.heading, metres), x, y));
        return int(y);
      };
      // Counts the pixels with the route's fill in one row, which is the road's width there
      // because the route runs up the screen.
      auto widthAt = [&](int y) {
        int n = 0;
        for (int px = s.rect.left; px < s.rect.right; ++px) n += f.At(px, y) == RgbOf(Day().route.fill);
        return n;
      };
      // Far: the farthest of these that the view shows well inside.
      double far = 500;
      while (rowAt(far) < s.rect.top + s.rect.Height() / 8) far -= 25;
      // The far distance has been shortened in steps of 25 m until its row lies at least an eighth
      // of the height below the top. The near row is 30 m ahead of the car.
      int nearWidth = widthAt(rowAt(30)), farWidth = widthAt(rowAt(far));
      // Needed before the comparison: a row that missed the route would have width 0 and count as
      // narrower.
      EXPECT_GT(farWidth, 0) << s.name << " " << mode;
      EXPECT_LT(farWidth, nearWidth) << s.name << " " << mode;
    }
  }
}
