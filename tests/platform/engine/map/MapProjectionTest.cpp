// The map's projection: screen points and coordinates both ways, the turn of heading up
// and the 3-D views' shrink and horizon.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/engine/map/MapProjection.h"
#include "platform/engine/map/ScaleBar.h"

using engine_map::MapProjection;

namespace {

const TPuntoCoord kCentre(45.03, 6.06);

// The view is 240 x 320 with the anchor at (120, 240), three quarters of the way down. That leaves
// 240 pixels above the centre for what lies ahead.
MapProjection Make(double rotation, int mode3D, double metresPerPixel = 2.0) {
  MapProjection::Params p;
  p.centre = kCentre;
  p.anchor = TPointIG(120, 240);
  p.metresPerPixel = metresPerPixel;
  p.rotation = rotation;
  p.mode3D = mode3D;
  p.rect = TRectIG(0, 0, 240, 320);
  return MapProjection(p);
}

}  // namespace

TEST(MapProjection, FlatNorthUpIsEastRightNorthUpAtTheZoomsScale) {
  MapProjection m = Make(0, 0, 2.0);
  double x, y, k;
  ASSERT_TRUE(m.ToScreen(kCentre, x, y, &k));
  // The anchor is pixel (120, 240), and a coordinate lands on the middle of a pixel, hence the
  // added half.
  EXPECT_DOUBLE_EQ(x, 120.5);
  EXPECT_DOUBLE_EQ(y, 240.5);
  EXPECT_DOUBLE_EQ(k, 1.0);
  // 100 m east and 60 m north.
  TPuntoCoord p(kCentre.lat + 60 / kMetrosPorGrado,
                kCentre.lon + 100 / (kMetrosPorGrado * std::cos(kCentre.lat * M_PI / 180)));
  ASSERT_TRUE(m.ToScreen(p, x, y));
  // At 2 m per pixel 100 m is 50 pixels to the right, and 60 m is 30 pixels up, where y is
  // smaller.
  EXPECT_NEAR(x, 120.5 + 50, 1e-6);
  EXPECT_NEAR(y, 240.5 - 30, 1e-6);
}

TEST(MapProjection, ScreenPointsAndCoordinatesRoundTripInEveryView) {
  for (double rotation : {0.0, 37.0, 200.0})
    for (int mode : {0, 1, 2}) {
      MapProjection m = Make(rotation, mode);
      for (int y : {20, 120, 240, 319})
        for (int x : {0, 77, 239}) {
          TPuntoCoord c;
          // A refused point is accepted only when its row lies above the horizon; a refusal below
          // it fails the test.
          if (!m.ToCoord(x + 0.5, y + 0.5, c)) {
            EXPECT_LT(y, m.HorizonY()) << mode;
            continue;
          }
          double sx, sy;
          // The coordinate came from a point on the screen, so projecting it back must succeed and
          // give the same place.
          ASSERT_TRUE(m.ToScreen(c, sx, sy));
          EXPECT_NEAR(sx, x + 0.5, 1e-6) << rotation << " " << mode;
          EXPECT_NEAR(sy, y + 0.5, 1e-6) << rotation << " " << mode;
        }
    }
}

TEST(MapProjection, HeadingUpTurnsTheHeadingStraightUp) {
  MapProjection m = Make(63.0, 0);
  // 150 m along the heading is 75 pixels at 2 m per pixel, so the point belongs straight above the
  // anchor.
  TPuntoCoord ahead = kCentre.Desplaza(63.0, 150.0);
  double x, y;
  ASSERT_TRUE(m.ToScreen(ahead, x, y));
  EXPECT_NEAR(x, 120.5, 0.05);
  EXPECT_NEAR(y, 240.5 - 75, 0.05);
}

TEST(MapProjection, ThreeDKeepsTheAnchorAndShrinksTheDistance) {
  for (int mode : {1, 2}) {
    MapProjection m = Make(0, mode);
    double x, y, k;
    ASSERT_TRUE(m.ToScreen(kCentre, x, y, &k));
    EXPECT_DOUBLE_EQ(x, 120.5);
    EXPECT_DOUBLE_EQ(y, 240.5);
    EXPECT_DOUBLE_EQ(k, 1.0);
    // The first point lies 60 m behind the anchor, on the near side, where the factor may exceed
    // the anchor's 1.0; 1.5 is its upper limit. From there each farther point must have a strictly
    // smaller factor.
    double last = 1.5;
    for (double metres : {-60.0, 100.0, 300.0, 900.0}) {
      ASSERT_TRUE(m.ToScreen(kCentre.Desplaza(0, metres), x, y, &k));
      EXPECT_LT(k, last) << mode << " " << metres;
      last = k;
    }
    // y grows downwards, so a greater FarY means that the far edge stays below the horizon.
    EXPECT_GT(m.FarY(), m.HorizonY());
  }
  // Mode 2 shows its horizon inside the view, mode 1 above it.
  EXPECT_GT(Make(0, 2).HorizonY(), 0.0);
  EXPECT_LT(Make(0, 1).HorizonY(), 0.0);
}

TEST(MapScaleBar, TheLongestRoundDistanceThatFits) {
  struct Case {
    double metresPerPixel;
    int room;
    double metres;
    int pixels;
    const char* text;
  };
  // At 2 m per pixel 200 m takes exactly 100 pixels and still fits a room of 100, while a room of
  // 99 falls back to 100 m. 10 km at 128 m per pixel is 78.125 pixels, kept as 78. Seven pixels at
  // 0.125 m cover under a metre, so there is no bar.
  const Case cases[] = {
      {2.0, 100, 200, 100, "200 m"},  {2.0, 99, 100, 50, "100 m"},     {0.25, 60, 10, 40, "10 m"},
      {16.0, 150, 2000, 125, "2 km"}, {128.0, 80, 10000, 78, "10 km"}, {0.125, 7, 0, 0, nullptr},
      {1.0, 0, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    engine_map::ScaleBar bar;
    bool ok = engine_map::ChooseScaleBar(c.metresPerPixel, c.room, bar);
    // A null text marks a case where no bar fits, and the bar is then not looked at.
    EXPECT_EQ(ok, c.text != nullptr) << c.metresPerPixel << " " << c.room;
    if (!ok) continue;
    EXPECT_EQ(bar.metres, c.metres);
    EXPECT_EQ(bar.pixels, c.pixels);
    EXPECT_EQ(bar.text, c.text);
  }
}
