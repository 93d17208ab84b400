// The anti-aliased shapes: wide polylines and filled polygons, white on a black surface,
// where a pixel's grey level is its coverage.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine/IDC.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

namespace {

// Draws wide lines and filled polygons in white on a black 40 by 30 surface and checks the result
// against plain geometry. A test makes one or more Canvas objects, draws through the dc member,
// then reads single pixels or the summed area back from the surface. The constructor opens the
// paint and selects a white pen and brush, so a clip or a null pen has to be set after it and
// before the drawing call. Areas are compared with a tolerance, while pixels wholly inside or
// outside a shape are compared exactly.
constexpr int kWidth = 40, kHeight = 30;
const TColorIG kWhite = TColorIG::FromRGB(255, 255, 255);

struct Canvas {
  IDCdir dc;
  Canvas() {
    dc.BeginPaintDib(TRectIG(0, 0, kWidth, kHeight), nullptr, -1, -1);
    dc.SetPen(kWhite, 1, 0);
    dc.SetBrush(kWhite, 0);
  }
  // White on black gives three equal channels, so green alone is the coverage from 0 to 255.
  int Cover(int x, int y) { return SurfacePixel(*dc.Surface(), x, y).g; }
  // The covered area in pixels.
  double Area() {
    double sum = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) sum += Cover(x, y) / 255.0;
    return sum;
  }
  std::vector<int> Pixels() {
    std::vector<int> all;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x) all.push_back(Cover(x, y));
    return all;
  }
  bool PaintedOutside(const TRectIG& r) {
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (!r.Contains(x, y) && Cover(x, y) != 0) return true;
    return false;
  }
};

constexpr double kPi = 3.14159265358979323846;

}  // namespace

TEST(IDCPolylineWide, OddWidthAlongARowCoversWholeRowsWithRoundEnds) {
  Canvas c;
  TPointIG line[] = {{8, 12}, {30, 12}};
  c.dc.PolylineWide(line, 2, 5.0f);
  // Whole-number points of a wide line lie at pixel centres: row 12 has its centre at 12.5, and
  // 2.5 either way spans 10 to 15, exactly rows 10 to 14.
  for (int x = 8; x <= 30; ++x) {
    for (int y = 10; y <= 14; ++y) EXPECT_EQ(c.Cover(x, y), 255) << x << "," << y;
    EXPECT_EQ(c.Cover(x, 9), 0) << x;
    EXPECT_EQ(c.Cover(x, 15), 0) << x;
  }
  // The round ends reach half the width beyond the end points, with soft corners.
  EXPECT_EQ(c.Cover(6, 12), 255);
  // The left end is centred at 8.5 and reaches back to 6.0, so column 5 stays black.
  EXPECT_EQ(c.Cover(5, 12), 0);
  EXPECT_EQ(c.Cover(32, 12), 255);
  EXPECT_GT(c.Cover(6, 10), 0);
  EXPECT_LT(c.Cover(6, 10), 255);
  EXPECT_NEAR(c.Area(), 22 * 5 + kPi * 2.5 * 2.5, 2.0);
}

TEST(IDCPolylineWide, ADiagonalLineHasSoftEdgesAndTheAreaOfItsCapsule) {
  Canvas c;
  TPointFIG line[] = {{6.0f, 5.0f}, {30.0f, 23.0f}};
  c.dc.PolylineWide(line, 2, 4.0f);
  int partial = 0;
  for (int v : c.Pixels()) partial += v > 0 && v < 255;
  EXPECT_GT(partial, 20);
  // The segment is 24 by 18, so 30 long: 30 x 4 plus a disc of radius 2 is about 132.6, allowed to
  // differ by 3 percent.
  EXPECT_NEAR(c.Area(), 30.0 * 4 + kPi * 4, 0.03 * (30.0 * 4 + kPi * 4));
}

TEST(IDCPolylineWide, OverlapsAndJoinsArePaintedOnce) {
  // Back and forth over one segment, and a sharp join: without a single coverage per pixel
  // the soft edges would be blended twice.
  Canvas once, twice;
  TPointFIG there[] = {{5.3f, 7.1f}, {33.7f, 19.4f}};
  TPointFIG back[] = {{5.3f, 7.1f}, {33.7f, 19.4f}, {5.3f, 7.1f}};
  once.dc.SetPen(TColorIG::FromRGB(255, 255, 255), 1, 0);
  once.dc.PolylineWide(there, 2, 5.0f);
  twice.dc.PolylineWide(back, 3, 5.0f);
  EXPECT_EQ(once.Pixels(), twice.Pixels());
}

TEST(IDCPolylineWide, WidthsPerPointNarrowTheLineAlongItsSegments) {
  Canvas c;
  TPointFIG line[] = {{4.5f, 15.5f}, {36.5f, 15.5f}};
  float widths[] = {2.0f, 12.0f};
  c.dc.PolylineWide(line, widths, 2);
  auto columnHeight = [&](int x) {
    int n = 0;
    for (int y = 0; y < kHeight; ++y) n += c.Cover(x, y) == 255;
    return n;
  };
  // The width grows from 2 to 12 over 32 columns: roughly 2.5 at column 6, 4.5 at 12, 7 at 20, 9.5
  // at 28 and 11 at 34. Counting just the full pixels gives a little less.
  EXPECT_LE(columnHeight(6), 3);
  EXPECT_GE(columnHeight(34), 9);
  EXPECT_LT(columnHeight(12), columnHeight(20));
  EXPECT_LT(columnHeight(20), columnHeight(28));
}

TEST(IDCPolylineWide, OnePointIsADiscAndNothingLeavesTheClipOrANullPen) {
  Canvas disc;
  TPointIG centre{20, 15};
  disc.dc.PolylineWide(&centre, 1, 9.0f);
  EXPECT_EQ(disc.Cover(20, 15), 255);
  EXPECT_EQ(disc.Cover(24, 15), 255);
  EXPECT_EQ(disc.Cover(26, 15), 0);
  EXPECT_NEAR(disc.Area(), kPi * 4.5 * 4.5, 1.5);

  Canvas clipped;
  TRectIG clip(10, 8, 25, 20);
  clipped.dc.SelectClipRect(clip);
  // The line starts and ends outside the surface, but its join at (20, 14) lies within the clip
  // and must still be solid.
  TPointIG line[] = {{-10, -5}, {20, 14}, {60, 40}};
  clipped.dc.PolylineWide(line, 3, 7.0f);
  EXPECT_FALSE(clipped.PaintedOutside(clip));
  EXPECT_EQ(clipped.Cover(20, 14), 255);

  Canvas none;
  none.dc.SetPen(kWhite, 1, 5);
  none.dc.PolylineWide(line, 3, 7.0f);
  EXPECT_EQ(none.Area(), 0.0);
}

TEST(IDCPolygonSolid, APolygonAlongPixelEdgesCoversWholePixels) {
  Canvas c;
  // Whole-number polygon points are pixel corners, not centres as for wide lines, so this box
  // fills 8 x 4 pixels without soft edges.
  TPointIG box[] = {{2, 3}, {10, 3}, {10, 7}, {2, 7}};
  c.dc.PolygonSolid(box, 4);
  TRectIG r(2, 3, 10, 7);
  EXPECT_FALSE(c.PaintedOutside(r));
  for (int y = 3; y < 7; ++y)
    for (int x = 2; x < 10; ++x) EXPECT_EQ(c.Cover(x, y), 255);
}

TEST(IDCPolygonSolid, EdgesThroughPixelsCoverTheirShare) {
  struct Case {
    const char* name;
    std::vector<TPointFIG> points;
    double area;
  };
  // An area of 0.0 asks the loop to work the triangle's area out from its points. The concave
  // shape is its 28 x 18 box less a notch of 8 x 12, which gives 408.
  const Case cases[] = {
      {"half pixels at the sides", {{2.5f, 3}, {6.5f, 3}, {6.5f, 5}, {2.5f, 5}}, 8.0},
      {"triangle", {{3.2f, 2.7f}, {35.1f, 9.4f}, {12.6f, 27.3f}}, 0.0},
      {"concave",
       {{2, 2}, {30, 2}, {30, 20}, {20, 20}, {20, 8}, {12, 8}, {12, 20}, {2, 20}},
       28 * 18 - 8 * 12},
  };
  for (const Case& k : cases) {
    Canvas c;
    c.dc.PolygonSolid(k.points.data(), int(k.points.size()));
    double area = k.area;
    if (area == 0.0) {
      const auto& p = k.points;
      // Half the cross product of two sides, about 360.9 here. Its sign depends on the winding,
      // hence the fabs.
      area = std::fabs((p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[2].x - p[0].x) * (p[1].y - p[0].y)) / 2;
    }
    EXPECT_NEAR(c.Area(), area, 0.005 * area + 0.05) << k.name;
  }
  Canvas half;
  TPointFIG box[] = {{2.5f, 3}, {6.5f, 3}, {6.5f, 5}, {2.5f, 5}};
  half.dc.PolygonSolid(box, 4);
  // Half of 255 is 127.5, so either rounding is accepted.
  EXPECT_NEAR(half.Cover(2, 3), 128, 1);
  EXPECT_EQ(half.Cover(3, 3), 255);
  EXPECT_NEAR(half.Cover(6, 4), 128, 1);
  EXPECT_EQ(half.Cover(7, 4), 0);
}

TEST(IDCPolygonSolid, AreasWoundTwiceArePaintedOnceAndTheClipHolds) {
  // A five-pointed star drawn in one stroke winds its centre twice.
  Canvas star;
  std::vector<TPointFIG> points;
  for (int i = 0; i < 5; ++i) {
    // Steps of 144 degrees visit every second corner of a pentagon. An even-odd fill would leave
    // the centre black.
    double a = -kPi / 2 + i * 4 * kPi / 5;
    points.push_back(TPointFIG(float(20 + 13 * std::cos(a)), float(15 + 13 * std::sin(a))));
  }
  star.dc.PolygonSolid(points.data(), 5);
  EXPECT_EQ(star.Cover(20, 15), 255);

  Canvas clipped;
  TRectIG clip(5, 4, 30, 22);
  clipped.dc.SelectClipRect(clip);
  TPointFIG big[] = {{-20, -10}, {60, -10}, {60, 50}, {-20, 50}};
  clipped.dc.PolygonSolid(big, 4);
  EXPECT_FALSE(clipped.PaintedOutside(clip));
  EXPECT_DOUBLE_EQ(clipped.Area(), 25.0 * 18);

  Canvas none;
  none.dc.SetBrush(kWhite, 1);
  none.dc.PolygonSolid(big, 4);
  none.dc.SetBrush(kWhite, 0);
  // The brush is back to a painting one, so the empty result comes from two points enclosing no
  // area.
  none.dc.PolygonSolid(big, 2);
  EXPECT_EQ(none.Area(), 0.0);
}
