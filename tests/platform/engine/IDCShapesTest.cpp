// Pens, brushes and shapes, pixel by pixel on a small black surface.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "platform/engine/IDC.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

namespace {

// Checks pens, brushes and basic shapes by comparing sets of painted pixels on a 16 by 16 black
// surface. A test sets pen, brush and clip on a Canvas, draws, and then compares Painted() with a
// set built by Box or by hand, or reads single colours through At. The later tests run one table
// of outlines through different pens, clips and hatches, and derive the expected pixels from a
// simpler drawing with UnderPen and Inside. Painted() records positions and not colours, so colour
// has to be checked separately.
constexpr int kSize = 16;
const TColorIG kRed = TColorIG::FromRGB(255, 0, 0);
const TColorIG kBlue = TColorIG::FromRGB(0, 0, 255);

using Points = std::set<std::pair<int, int>>;

struct Canvas {
  IDCdir dc;
  Canvas() { dc.BeginPaintDib(TRectIG(0, 0, kSize, kSize), nullptr, -1, -1); }
  Pixel At(int x, int y) { return SurfacePixel(*dc.Surface(), x, y); }
  // Every pixel that is not black.
  Points Painted() {
    // Anything painted pure black counts as unpainted, so the tests that use this draw in red or
    // blue.
    Points points;
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (!(At(x, y) == Pixel{0, 0, 0})) points.insert({x, y});
    return points;
  }
};

// Right and bottom are excluded, as in a filled rectangle: Box(2, 3, 6, 5) holds 4 x 2 pixels.
Points Box(int l, int t, int r, int b) {
  Points points;
  for (int y = t; y < b; ++y)
    for (int x = l; x < r; ++x) points.insert({x, y});
  return points;
}

}  // namespace

TEST(IDCShapes, FilledRectangleExcludesRightAndBottomAndHonoursTheClip) {
  Canvas c;
  c.dc.SetBrush(kRed, 0);
  c.dc.Rectangle(TRectIG(2, 3, 6, 5));
  EXPECT_EQ(c.Painted(), Box(2, 3, 6, 5));
  EXPECT_EQ(ToText(c.At(2, 3)), "(255,0,0)");

  Canvas clipped;
  clipped.dc.SetBrush(kRed, 0);
  clipped.dc.SelectClipRect(TRectIG(4, 0, 9, 4));
  EXPECT_EQ(clipped.dc.GetClipRect(), TRectIG(4, 0, 9, 4));
  // The rectangle is larger than both the clip and the surface, so what remains is the clip
  // itself.
  clipped.dc.Rectangle(-5, -5, 40, 40);
  EXPECT_EQ(clipped.Painted(), Box(4, 0, 9, 4));
  clipped.dc.Fin_SelectClipRgn();
  EXPECT_TRUE(clipped.dc.GetClipRect().IsNull());
}

// A translucent fill over differing pixels gives each channel round(s * a + d * (255 - a)) / 255,
// for every opacity, on a row long enough for the vector path.
TEST(IDCShapes, TranslucentFillRoundsEveryChannelAtEveryOpacity) {
  constexpr int kWide = 40;
  const TColorIG veil = TColorIG::FromRGB(200, 17, 96);
  // Adding 127 before the division rounds to the nearest value: 200 over 0 at opacity 6 is 1200 /
  // 255 = 4.7 and gives 5.
  auto blend = [](int s, int d, int a) { return (s * a + d * (255 - a) + 127) / 255; };
  // Steps of 3 still include both ends, 0 and 255.
  for (int a = 0; a <= 255; a += 3) {
    IDCdir dc;
    dc.BeginPaintDib(TRectIG(0, 0, kWide, 1), nullptr, -1, -1);
    // The three channels run differently along the row, so a swapped channel or a shifted pixel
    // shows up. Opacity 255 stores the colours as they are.
    for (int x = 0; x < kWide; ++x)
      dc.SetPixel(x, 0, TColorIG::FromRGB(x * 6, 255 - x * 5, (x * 37) % 256), 255);
    dc.SetBrush(veil, 0);
    dc.RectangleA(TRectIG(0, 0, kWide, 1), a);
    for (int x = 0; x < kWide; ++x) {
      Pixel p = SurfacePixel(*dc.Surface(), x, 0);
      Pixel want{blend(200, x * 6, a), blend(17, 255 - x * 5, a), blend(96, (x * 37) % 256, a)};
      ASSERT_EQ(ToText(p), ToText(want)) << "opacity " << a << " x " << x;
    }
  }
}

TEST(IDCShapes, RectangleWithOpacityBlends) {
  const std::pair<int, std::string> cases[] = {{0, "(0,0,0)"}, {128, "(128,0,0)"}, {255, "(255,0,0)"}};
  for (const auto& [opacity, want] : cases) {
    Canvas c;
    c.dc.SetBrush(kRed, 0);
    c.dc.RectangleA(TRectIG(0, 0, 2, 2), opacity);
    EXPECT_EQ(ToText(c.At(1, 1)), want) << opacity;
  }
  Canvas veil;
  // All three bytes of this colour and the next are equal, so the byte order of the raw value
  // plays no part.
  veil.dc.SetBrush(TColorIG(0xFFFFFF), 0);
  veil.dc.Rectangle(TRectIG(0, 0, 4, 4));
  veil.dc.SetBrush(TColorIG(0x0A0A0A), 0);
  veil.dc.RectangleA(TRectIG(0, 0, 4, 4), 127);
  // 10 x 127 + 255 x 128 = 33910, / 255 = 132.98
  EXPECT_EQ(ToText(veil.At(0, 0)), "(133,133,133)");
}

TEST(IDCShapes, OutlineTakesAllFourGivenEdges) {
  Canvas c;
  c.dc.SetPen(kBlue, 1, 0);
  c.dc.Rectangle_Vacio(TRectIG(2, 2, 5, 4));
  // Unlike a filled rectangle, the outline includes the right and bottom edges: columns 2 to 5 and
  // rows 2 to 4, less the two pixels inside.
  Points want = Box(2, 2, 6, 5);
  for (const auto& p : Box(3, 3, 5, 4)) want.erase(p);
  EXPECT_EQ(c.Painted(), want);
}

TEST(IDCShapes, LinesStopBeforeTheirEndPoint) {
  struct LineCase {
    int x1, y1, x2, y2;
    Points want;
  };
  // The end point is left out in whichever direction the line runs, so a line from a point to
  // itself paints nothing.
  const LineCase cases[] = {
      {1, 2, 5, 2, {{1, 2}, {2, 2}, {3, 2}, {4, 2}}},
      {3, 6, 3, 3, {{3, 6}, {3, 5}, {3, 4}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}}},
      {4, 4, 4, 4, {}},
      {14, 1, 18, 1, {{14, 1}, {15, 1}}},  // cut at the surface's edge
  };
  for (const LineCase& lc : cases) {
    Canvas c;
    c.dc.SetPen(kRed, 1, 0);
    c.dc.Line(lc.x1, lc.y1, lc.x2, lc.y2);
    EXPECT_EQ(c.Painted(), lc.want) << lc.x1 << "," << lc.y1 << " to " << lc.x2 << "," << lc.y2;
  }
}

TEST(IDCShapes, WidePensAndNullPensAndBrushes) {
  Canvas wide;
  wide.dc.SetPen(kRed, 2, 0);
  wide.dc.Line(2, 2, 4, 2);
  // The pen square of an even width hangs to the right and down: positions (2, 2) and (3, 2) with
  // a 2 x 2 square cover columns 2 to 4 and rows 2 to 3.
  EXPECT_EQ(wide.Painted(), Box(2, 2, 5, 4));

  Canvas none;
  // Pen style 5 and brush style 1 paint nothing, whatever their colour.
  none.dc.SetPen(kRed, 1, 5);
  none.dc.SetBrush(kRed, 1);
  none.dc.Line(0, 0, 5, 5);
  none.dc.Rectangle(TRectIG(0, 0, 5, 5));
  none.dc.Rectangle_Vacio(TRectIG(0, 0, 5, 5));
  EXPECT_TRUE(none.Painted().empty());
}

TEST(IDCShapes, HatchBrushMakesTheOutlineDotted) {
  Canvas c;
  c.dc.SetBrush(kRed, 0);
  c.dc.SetPen(kRed, 1, 0);
  c.dc.SetHatchBrush(kBlue, 2);
  // A rectangle of no height collapses to one row, with both ends included. The hatch paints every
  // second pixel of it, in its own colour and not the pen's.
  c.dc.Rectangle_Vacio(TRectIG(0, 0, 6, 0));
  EXPECT_EQ(c.Painted(), (Points{{0, 0}, {2, 0}, {4, 0}, {6, 0}}));
  EXPECT_EQ(ToText(c.At(2, 0)), "(0,0,255)");
  c.dc.SetPen(kRed, 1, 0);  // a new pen ends the hatch
  c.dc.Rectangle_Vacio(TRectIG(0, 2, 3, 2));
  // Pixel 1 would be a gap in the dotted pattern, so red here shows that the line is solid again.
  EXPECT_EQ(ToText(c.At(1, 2)), "(255,0,0)");
}

TEST(IDCShapes, CirclesAreSymmetricAndDiscsFilled) {
  Canvas ring;
  ring.dc.SetPen(kRed, 1, 0);
  ring.dc.Circle(7, 7, 3);
  Points painted = ring.Painted();
  for (const auto& [x, y] : painted) {
    // Mirrors each pixel across both axes through (7, 7), where x becomes 14 - x, and across the
    // diagonal by swapping the offsets.
    EXPECT_TRUE(painted.count({14 - x, y}) && painted.count({x, 14 - y}) &&
                painted.count({7 + (y - 7), 7 + (x - 7)}));
    int d2 = (x - 7) * (x - 7) + (y - 7) * (y - 7);
    // The squared radius is 9. The range from 5 to 13 allows distances of about 2.2 to 3.6, as the
    // pixels can only approximate the curve.
    EXPECT_TRUE(d2 >= 5 && d2 <= 13) << x << "," << y;
  }
  EXPECT_TRUE(painted.count({10, 7}) && painted.count({7, 4}));
  EXPECT_FALSE(painted.count({7, 7}));

  Canvas disc;
  disc.dc.SetBrush(kRed, 0);
  disc.dc.CircleSolid(7, 7, 2);
  Points want;
  for (int y = 5; y <= 9; ++y)
    for (int x = 5; x <= 9; ++x)
      if ((x - 7) * (x - 7) + (y - 7) * (y - 7) <= 4) want.insert({x, y});
  EXPECT_EQ(disc.Painted(), want);
}

TEST(IDCShapes, RoundedRectangleCutsItsCornersAndClosesItsOutline) {
  Canvas filled;
  filled.dc.SetBrush(kRed, 0);
  filled.dc.SetPen(kRed, 1, 0);
  filled.dc.Rectangle_Arrodonit(TRectIG(1, 1, 11, 9), 3);
  Points area = filled.Painted();
  EXPECT_FALSE(area.count({1, 1}));
  EXPECT_FALSE(area.count({10, 8}));
  // With a radius of 3 the straight sides begin at (4, 1) and (1, 4), the first pixels past the
  // corner.
  EXPECT_TRUE(area.count({4, 1}) && area.count({1, 4}) && area.count({6, 5}));
  EXPECT_FALSE(area.count({11, 5}));

  Canvas outline;
  outline.dc.SetPen(kRed, 1, 0);
  outline.dc.Rectangle_Arrodonit_Vacio(TRectIG(1, 1, 11, 9), 3);
  Points ring = outline.Painted();
  EXPECT_FALSE(ring.count({6, 5}));
  // Every outline pixel of the filled shape is in the ring, and the ring stays inside it.
  for (const auto& p : ring) EXPECT_TRUE(area.count(p)) << p.first << "," << p.second;
  for (const auto& [x, y] : area) {
    // A pixel is on the edge when one of its four direct neighbours is unpainted. Diagonal
    // neighbours do not count.
    bool edge = !area.count({x - 1, y}) || !area.count({x + 1, y}) || !area.count({x, y - 1}) ||
                !area.count({x, y + 1});
    if (edge) {
      EXPECT_TRUE(ring.count({x, y})) << x << "," << y;
    }
  }
}

TEST(IDCShapes, SetPixelBlendsByOpacity) {
  Canvas c;
  c.dc.SetPixel(3, 3, TColorIG::FromRGB(200, 100, 50), 255);
  // Over black, 128 of 255 scales the colour to 100.4, 50.2 and 25.1, rounded to 100, 50 and 25.
  c.dc.SetPixel(4, 3, TColorIG::FromRGB(200, 100, 50), 128);
  c.dc.SetPixel(-1, 3, kRed, 255);
  c.dc.SetPixel(3, 99, kRed, 255);
  EXPECT_EQ(ToText(c.At(3, 3)), "(200,100,50)");
  EXPECT_EQ(ToText(c.At(4, 3)), "(100,50,25)");
  // The two calls outside the surface must be dropped and must not wrap round to another row or
  // column, so just two pixels are painted.
  EXPECT_EQ(c.Painted().size(), 2u);
}

TEST(IDCShapes, ArrowHasItsHeadAtTheEndPoint) {
  Canvas c;
  c.dc.SetBrush(kRed, 0);
  c.dc.SetPen(kRed, 1, 0);
  c.dc.Flecha(TPointIG(8, 14), TPointIG(8, 2), 4, 8, true, 0, -1, 0.25f);
  Points painted = c.Painted();
  EXPECT_TRUE(painted.count({8, 2}) && painted.count({8, 13}));
  // Four rows behind the tip the head spans at least columns 5 to 11. At row 11 those same columns
  // must be empty.
  EXPECT_TRUE(painted.count({5, 6}) && painted.count({11, 6}));     // the head is wide
  EXPECT_FALSE(painted.count({5, 11}) || painted.count({11, 11}));  // the shaft is narrow
}

TEST(IDCShapes, NothingIsDrawnOutsideAPaint) {
  IDCdir dc;
  // There is no BeginPaintDib here, so no surface exists and the drawing calls must return without
  // effect.
  dc.SetBrush(kRed, 0);
  dc.Rectangle(TRectIG(0, 0, 4, 4));
  dc.SetPixel(0, 0, kRed, 255);
  EXPECT_EQ(dc.Surface(), nullptr);
  TRectIG client;
  // Without a paint, the client rectangle is taken from these two fields.
  dc.scaleX = 240;
  dc.scaleY = 320;
  dc.GetClientRect(client);
  EXPECT_EQ(client, TRectIG(0, 0, 240, 320));
}

namespace {

// Every pixel of `points` with the pen square of a pen `width` wide laid on it.
Points UnderPen(const Points& points, int width) {
  Points covered;
  // The square starts (width - 1) / 2 to the left and above: width 3 covers -1 to 1, width 4
  // covers -1 to 2. Sharing a set merges the overlaps.
  int o = (width - 1) / 2;
  for (const auto& [x, y] : points)
    for (int dy = 0; dy < width; ++dy)
      for (int dx = 0; dx < width; ++dx) covered.insert({x - o + dx, y - o + dy});
  return covered;
}

// Cuts a set of points by plain arithmetic, which gives the clipping tests a reference that does
// not depend on the dc's own clip.
Points Inside(const Points& points, const TRectIG& rect) {
  Points inside;
  for (const auto& p : points)
    if (rect.Contains(p.first, p.second)) inside.insert(p);
  return inside;
}

// The name is more than a label. IsRounded looks at its first word and the hatch test compares it
// whole, so renaming an entry can change which checks run on it.
struct Outline {
  const char* name;
  void (*draw)(IDC& dc);
};

// Besides ordinary shapes the table holds the limits: a radius larger than half the width, a
// single pixel, a radius of 0, and circles of radius 1 and 0.
const Outline kOutlines[] = {
    {"rounded 10 x 8, radius 3", [](IDC& dc) { dc.Rectangle_Arrodonit_Vacio(TRectIG(2, 3, 12, 11), 3); }},
    {"rounded 12 x 12, radius 6", [](IDC& dc) { dc.Rectangle_Arrodonit_Vacio(TRectIG(2, 2, 14, 14), 6); }},
    {"rounded 2 x 9, radius 4", [](IDC& dc) { dc.Rectangle_Arrodonit_Vacio(TRectIG(6, 3, 8, 12), 4); }},
    {"rounded 1 x 1", [](IDC& dc) { dc.Rectangle_Arrodonit_Vacio(TRectIG(7, 7, 8, 8), 2); }},
    {"rounded, radius 0", [](IDC& dc) { dc.Rectangle_Arrodonit_Vacio(TRectIG(3, 4, 11, 9), 0); }},
    {"rounded, through the filling form", [](IDC& dc) { dc.Rectangle_Arrodonit(TRectIG(3, 2, 13, 13), 4); }},
    {"circle radius 5", [](IDC& dc) { dc.Circle(7, 7, 5); }},
    {"circle radius 1", [](IDC& dc) { dc.Circle(7, 7, 1); }},
    {"circle radius 0", [](IDC& dc) { dc.Circle(7, 7, 0); }},
};

// The blue brush matters just for the entry that also fills; there the result holds the inside as
// well as the outline. A null clip means that none is selected.
Points Draw(const Outline& outline, int penWidth, const TRectIG& clip = TRectIG()) {
  Canvas c;
  c.dc.SetPen(kRed, penWidth, 0);
  c.dc.SetBrush(kBlue, 0);
  if (!clip.IsNull()) c.dc.SelectClipRect(clip);
  outline.draw(c.dc);
  return c.Painted();
}

bool IsRounded(const Outline& outline) {
  return std::string(outline.name).rfind("rounded", 0) == 0;
}

}  // namespace

// Circle outlines are drawn as runs of pen positions: a wide pen must cover exactly what
// its square laid on each pixel of the one-pixel outline covers (the fill stays where it
// was). Rounded rectangles are bands of the pen's width instead (below).
TEST(IDCShapes, WidePensCoverThePenSquareOfEachOutlinePixel) {
  for (const Outline& outline : kOutlines)
    for (int width : {2, 3, 4}) {
      if (IsRounded(outline)) continue;
      Canvas thin, wide;
      for (Canvas* c : {&thin, &wide}) {
        c->dc.SetPen(kRed, c == &thin ? 1 : width, 0);
        // Brush style 1 keeps any filling out, so both sets hold outline pixels alone.
        c->dc.SetBrush(kBlue, 1);
        outline.draw(c->dc);
      }
      EXPECT_EQ(wide.Painted(), Inside(UnderPen(thin.Painted(), width), TRectIG(0, 0, kSize, kSize)))
          << outline.name << ", pen " << width;
    }
}

TEST(IDCShapes, ClippedShapesAreTheUnclippedOnesCut) {
  // A column strip, a row band, a clip that starts left of and above the surface, and one that
  // runs past its right and bottom edges.
  const TRectIG clips[] = {TRectIG(5, 0, 10, 16), TRectIG(0, 6, 16, 9), TRectIG(-4, -4, 8, 8),
                           TRectIG(9, 9, 40, 40)};
  for (const Outline& outline : kOutlines)
    for (int width : {1, 2, 3})
      for (const TRectIG& clip : clips)
        EXPECT_EQ(Draw(outline, width, clip), Inside(Draw(outline, width), clip))
            << outline.name << ", pen " << width << ", clip " << clip.left << "," << clip.top;
  Canvas disc, cut;
  for (Canvas* c : {&disc, &cut}) {
    c->dc.SetBrush(kRed, 0);
    if (c == &cut) c->dc.SelectClipRect(TRectIG(0, 5, 16, 8));
    c->dc.CircleSolid(7, 7, 6);
  }
  EXPECT_EQ(cut.Painted(), Inside(disc.Painted(), TRectIG(0, 5, 16, 8)));
}

TEST(IDCShapes, HatchedOutlinesDotTheSolidOutline) {
  for (const Outline& outline : kOutlines) {
    // Draw fills this form as well, so its pixels would not be an outline to compare the dots
    // with.
    if (outline.name == std::string("rounded, through the filling form")) continue;
    Canvas c;
    c.dc.SetPen(kRed, 3, 0);
    c.dc.SetHatchBrush(kBlue, 2);
    outline.draw(c.dc);
    // The hatched outline is set up with a pen 3 wide but compared with the one-pixel outline: the
    // dots do not grow with the pen.
    Points dots = c.Painted(), solid = Draw(outline, 1);
    for (const auto& [x, y] : dots) {
      EXPECT_TRUE(solid.count({x, y})) << outline.name << " at " << x << "," << y;
      EXPECT_EQ(ToText(c.At(x, y)), "(0,0,255)") << outline.name;
    }
    // A solid rounded outline also blends the pixels at its corners' edges, which a
    // dotted one leaves out.
    if (IsRounded(outline)) continue;
    // Every second pixel makes about half the outline, and the 2 allows for odd lengths: 16 solid
    // pixels need at least 7 dots.
    EXPECT_GE(dots.size() * 2 + 2, solid.size()) << outline.name;
    // The smallest circles have so few pixels that dots may cover all of them.
    if (solid.size() > 4) {
      EXPECT_LT(dots.size(), solid.size()) << outline.name;
    }
  }
}

// A rounded outline is the band of the pen's width just inside its rectangle: the straight
// sides in the pen colour, the corners blending between pen and what lies under them,
// nothing outside the rectangle and nothing inside the band.
TEST(IDCShapes, RoundedOutlinesAreSmoothBandsInsideTheirRectangle) {
  // On grey a blend shows in two channels at once: towards red, r rises above 100 while g falls
  // below it.
  const TColorIG kGrey = TColorIG::FromRGB(100, 100, 100);
  for (int width : {1, 2, 3}) {
    SCOPED_TRACE(width);
    Canvas c;
    c.dc.SetBrush(kGrey, 0);
    c.dc.Rectangle(TRectIG(0, 0, kSize, kSize));
    c.dc.SetPen(kRed, width, 0);
    const TRectIG rect(1, 2, 15, 14);
    c.dc.Rectangle_Arrodonit_Vacio(rect, 5);
    const Pixel grey{100, 100, 100}, red{255, 0, 0};
    for (int y = 0; y < kSize; ++y)
      for (int x = 0; x < kSize; ++x)
        if (!rect.Contains(x, y)) {
          EXPECT_EQ(c.At(x, y), grey) << x << "," << y;
        }
    // Row 8 and column 8 lie clear of the corners of radius 5, so each side is plain there and can
    // be followed inwards pixel by pixel. On the right and bottom the band starts one pixel before
    // the excluded edge.
    for (int i = 0; i < width; ++i) {
      EXPECT_EQ(c.At(rect.left + i, 8), red) << "left side";
      EXPECT_EQ(c.At(rect.right - 1 - i, 8), red) << "right side";
      EXPECT_EQ(c.At(8, rect.top + i), red) << "top side";
      EXPECT_EQ(c.At(8, rect.bottom - 1 - i), red) << "bottom side";
    }
    EXPECT_EQ(c.At(rect.left + width, 8), grey) << "inside the band";
    EXPECT_EQ(c.At(8, 8), grey);
    // The corner pixel is mostly outside the curve; the pixel on the curve is a mix.
    EXPECT_EQ(c.At(rect.left, rect.top), grey);
    int blended = 0;
    for (int y = rect.top; y < rect.top + 5; ++y)
      for (int x = rect.left; x < rect.left + 5; ++x) {
        Pixel p = c.At(x, y);
        // Pixels in plain grey or plain red are outside or fully on the band; what is left must
        // lie between the two.
        if (p == grey || p == red) continue;
        EXPECT_GT(p.r, 100) << x << "," << y;
        EXPECT_LT(p.g, 100) << x << "," << y;
        ++blended;
      }
    EXPECT_GE(blended, 3) << "the corner's edge pixels blend";
  }
}

TEST(IDCShapes, FilledRoundedRectangleBlendsOnlyAtItsCorners) {
  Canvas c;
  c.dc.SetBrush(kBlue, 0);
  c.dc.SetPen(kBlue, 1, 0);
  c.dc.Rectangle_Arrodonit(TRectIG(2, 2, 14, 14), 4);
  EXPECT_EQ(c.At(2, 2), (Pixel{0, 0, 0}));
  EXPECT_EQ(c.At(8, 8), (Pixel{0, 0, 255}));
  EXPECT_EQ(c.At(2, 8), (Pixel{0, 0, 255}));
  // The corner's circle is centred on (6, 6) with radius 4. Pixel (3, 3) has corners 4.24 and 2.83
  // away from it, so the curve crosses it, while the nearest corner of (2, 2) is 4.24 away and
  // that pixel stays black.
  Pixel edge = c.At(3, 3);
  EXPECT_GT(edge.b, 0);
  EXPECT_LT(edge.b, 255);
  EXPECT_EQ(c.At(14, 8), (Pixel{0, 0, 0})) << "right edge excluded";
}
