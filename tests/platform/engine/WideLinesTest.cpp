// The wide-line stroker against its reference: the stroker it replaced, which worked out
// the pixels of every row one at a time through a coverage mask. Both stroke the same lines
// onto the same patterned surface and every pixel must come out the same: lines at every
// slope and width, fractional ends, clipped at each side, zero-length and one-point lines,
// sharp turns, varying widths, and some thousands of random polylines. The same file is
// also built with a copy of the stroker made without SSE2 (see CMakeLists.txt), whose plain
// path must match too.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "platform/engine/PixelFormats.h"
#include "platform/engine/WideLines.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

namespace {

// The wide-line stroker as it was before it worked on rows in batches, kept word for word
// as the reference that the stroker must match pixel for pixel.
namespace reference {

using engine_pixels::Div255;

// The coverage mask of the wide polylines, the size of the surface.
struct CoverageMask {
  int width = 0, height = 0;
  std::vector<uint8_t> cover;
  std::vector<int> from, to;  // columns touched on each row; from >= to when none

  void Fit(int w, int h) {
    if (w == width && h == height) return;
    width = w;
    height = h;
    cover.assign(size_t(w) * size_t(h), 0);
    from.assign(size_t(h), w);
    to.assign(size_t(h), 0);
  }
  uint8_t* Row(int y) { return cover.data() + size_t(y) * size_t(width); }
};

inline void BlendPixel(uint32_t* d, uint32_t word, uint32_t a) {
  if (a >= 255) {
    *d = word;
    return;
  }
  uint32_t p = *d, k = 255 - a;
  *d = Div255((word & 0xFF) * a + (p & 0xFF) * k) |
       (Div255(((word >> 8) & 0xFF) * a + ((p >> 8) & 0xFF) * k) << 8) |
       (Div255(((word >> 16) & 0xFF) * a + ((p >> 16) & 0xFF) * k) << 16) | 0xFF000000u;
}

// One segment of a wide polyline, with its half widths at both ends.
struct Capsule {
  double ax, ay, bx, by, ra, rb;
  double dx, dy, len2, len, ux, uy, invLen2, dr;
  double invUx, invUy;  // 0 where the direction has no such part

  Capsule(const TPointFIG& a, const TPointFIG& b, double wa, double wb)
      : ax(a.x), ay(a.y), bx(b.x), by(b.y), ra(wa / 2), rb(wb / 2) {
    dx = bx - ax;
    dy = by - ay;
    len2 = dx * dx + dy * dy;
    len = std::sqrt(len2);
    ux = len > 0 ? dx / len : 1.0;
    uy = len > 0 ? dy / len : 0.0;
    invLen2 = len2 > 0 ? 1.0 / len2 : 0.0;
    dr = rb - ra;
    invUx = std::fabs(ux) > 1e-12 ? 1.0 / ux : 0.0;
    invUy = std::fabs(uy) > 1e-12 ? 1.0 / uy : 0.0;
  }

  // The x values on the line y = yc within distance reach of the segment, which form one
  // interval since the capsule is convex. False when the line misses it.
  bool Span(double yc, double reach, double& x0, double& x1) const {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    auto disc = [&](double cx, double h) {
      if (std::fabs(h) > reach) return;
      double half = std::sqrt(reach * reach - h * h);
      lo = std::min(lo, cx - half);
      hi = std::max(hi, cx + half);
    };
    double qy = yc - ay;
    disc(ax, qy);
    disc(bx, yc - by);
    if (len > 0) {
      // Between the end caps: 0 <= along <= len and |across| <= reach, each a bound on x.
      double sLo = -HUGE_VAL, sHi = HUGE_VAL;
      bool inside =
          Bound(invUx, uy * qy, 0.0, len, sLo, sHi) && Bound(-invUy, ux * qy, -reach, reach, sLo, sHi);
      if (inside && sLo <= sHi) {
        lo = std::min(lo, sLo);
        hi = std::max(hi, sHi);
      }
    }
    x0 = lo;
    x1 = hi;
    return lo <= hi;
  }

  // Raises the row's coverage of the pixels from..to (centres on the line y = yc) to the
  // capsule's: how far each centre lies inside, clamped to one pixel. Along a row the
  // projection onto the segment moves by a fixed step from pixel to pixel.
  void Cover(uint8_t* row, int from, int to, double yc) const {
    double qx = from + 0.5 - ax, qy = yc - ay;
    double along = (qx * dx + qy * dy) * invLen2, step = dx * invLen2;
    for (int x = from; x <= to; ++x, qx += 1.0, along += step) {
      double t = std::clamp(along, 0.0, 1.0);
      double ex = qx - t * dx, ey = qy - t * dy;
      double d2 = ex * ex + ey * ey;
      double r = ra + t * dr;
      double inner = r - 0.5, outer = r + 0.5;
      int a;
      if (inner > 0 && d2 <= inner * inner) {
        a = 255;
      } else if (d2 >= outer * outer) {
        continue;
      } else {
        a = static_cast<int>(std::min(1.0, outer - std::sqrt(d2)) * 255.0 + 0.5);
      }
      if (a > row[x]) row[x] = static_cast<uint8_t>(a);
    }
  }

 private:
  // Narrows [lo, hi] to the x with low <= k (x - ax) + c <= high, given 1 / k (0 when k is
  // 0: then c alone decides).
  bool Bound(double inverse, double c, double low, double high, double& lo, double& hi) const {
    if (inverse == 0.0) return c >= low && c <= high;
    double a = ax + (low - c) * inverse, b = ax + (high - c) * inverse;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return true;
  }
};

void AddCapsule(CoverageMask& mask, const TRectIG& clip, const Capsule& c) {
  double reach = std::max(c.ra, c.rb) + 0.5;
  if (std::min(c.ax, c.bx) - reach >= clip.right || std::max(c.ax, c.bx) + reach <= clip.left) return;
  // Pixel centres this close to the segment are wholly covered and need no distance.
  double solid = std::min(c.ra, c.rb) - 0.5;
  int top = std::max(clip.top, static_cast<int>(std::floor(std::min(c.ay, c.by) - reach)));
  int bottom = std::min(clip.bottom - 1, static_cast<int>(std::ceil(std::max(c.ay, c.by) + reach)));
  for (int y = top; y <= bottom; ++y) {
    double yc = y + 0.5, x0, x1;
    if (!c.Span(yc, reach, x0, x1)) continue;
    int first = std::max(clip.left, static_cast<int>(std::ceil(x0 - 0.5)));
    int last = std::min(clip.right - 1, static_cast<int>(std::floor(x1 - 0.5)));
    if (first > last) continue;
    int innerFirst = last + 1, innerLast = last;
    double s0, s1;
    if (solid > 0 && c.Span(yc, solid, s0, s1)) {
      innerFirst = std::max(first, static_cast<int>(std::ceil(s0 - 0.5)));
      innerLast = std::min(last, static_cast<int>(std::floor(s1 - 0.5)));
      if (innerFirst > innerLast) innerFirst = last + 1, innerLast = last;
    }
    uint8_t* row = mask.Row(y);
    c.Cover(row, first, std::min(last, innerFirst - 1), yc);
    if (innerFirst <= innerLast) {
      std::memset(row + innerFirst, 255, size_t(innerLast - innerFirst + 1));
      c.Cover(row, innerLast + 1, last, yc);
    }
    mask.from[size_t(y)] = std::min(mask.from[size_t(y)], first);
    mask.to[size_t(y)] = std::max(mask.to[size_t(y)], last + 1);
  }
}

// Blends the colour by the mask's coverage over the rows top to bottom and clears them.
void PaintMask(CoverageMask& mask, TDibIG& surface, int top, int bottom, uint32_t word) {
  for (int y = top; y < bottom; ++y) {
    int& from = mask.from[size_t(y)];
    int& to = mask.to[size_t(y)];
    if (from >= to) continue;
    uint8_t* cover = mask.Row(y);
    uint32_t* d = reinterpret_cast<uint32_t*>(surface.Row(y));
    for (int x = from; x < to;) {
      uint8_t a = cover[x];
      if (a == 255) {
        int end = x + 1;
        while (end < to && cover[end] == 255) ++end;
        std::fill(d + x, d + end, word);
        x = end;
        continue;
      }
      if (a != 0) BlendPixel(d + x, word, a);
      ++x;
    }
    std::memset(cover + from, 0, size_t(to - from));
    from = mask.width;
    to = 0;
  }
}

void ReferenceStroke(TDibIG& surface, const TRectIG& clip, const TPointFIG* points, const float* widths,
                     float width, int count, uint32_t word) {
  if (!points || count <= 0 || clip.IsEmpty()) return;
  static CoverageMask mask;
  mask.Fit(surface.Width(), surface.AbsHeight());
  auto widthAt = [&](int i) { return std::max(0.0, double(widths ? widths[i] : width)); };
  double top = HUGE_VAL, bottom = -HUGE_VAL;
  int segments = count == 1 ? 1 : count - 1;
  for (int i = 0; i < segments; ++i) {
    int j = std::min(i + 1, count - 1);
    Capsule c(points[i], points[j], widthAt(i), widthAt(j));
    AddCapsule(mask, clip, c);
    double reach = std::max(c.ra, c.rb) + 1;
    top = std::min(top, std::min(c.ay, c.by) - reach);
    bottom = std::max(bottom, std::max(c.ay, c.by) + reach);
  }
  if (!(top <= bottom)) return;
  int from = std::max(clip.top, static_cast<int>(std::floor(top)));
  int to = std::min(clip.bottom, static_cast<int>(std::ceil(bottom)) + 1);
  PaintMask(mask, surface, from, to, word);
}

}  // namespace reference

constexpr int kWidth = 48, kHeight = 40;

struct Line {
  std::string name;
  std::vector<TPointFIG> points;
  std::vector<float> widths;  // per point; empty: `width` throughout
  float width = 1.0f;
  TRectIG clip;  // null: the whole surface
  TColorIG colour = TColorIG::FromRGB(200, 60, 30);
};

uint32_t SurfaceWord(TColorIG c) {
  return c.B() | (uint32_t(c.G()) << 8) | (uint32_t(c.R()) << 16) | 0xFF000000u;
}

TRectIG ClipOf(const Line& line) {
  const TRectIG bounds(0, 0, kWidth, kHeight);
  return line.clip.IsNull() ? bounds : bounds.Intersect(line.clip);
}

const float* WidthsOf(const Line& line) {
  return line.widths.empty() ? nullptr : line.widths.data();
}

// The surface the strokes go onto: the pattern, so that every blend shows.
TDibIG PatternSurface() {
  TDibIG surface;
  surface.Crea(kWidth, kHeight, 32);
  FillPattern(surface, [](int, int) { return 255; });
  return surface;
}

// The first pixel where two surfaces differ; empty when none does.
std::string FirstDifference(const TDibIG& got, const TDibIG& want) {
  for (int y = 0; y < kHeight; ++y)
    for (int x = 0; x < kWidth; ++x) {
      Pixel g = SurfacePixel(got, x, y), w = SurfacePixel(want, x, y);
      if (!(g == w))
        return "(" + std::to_string(x) + "," + std::to_string(y) + ") " + ToText(g) + " instead of " +
               ToText(w);
    }
  return "";
}

// The first pixel where the stroker's line differs from the reference's. One stroker
// strokes every line, as a drawing context's does, so that what one line leaves in its
// working memory would show in the next.
std::string DifferenceFromReference(const Line& line) {
  static engine_aa::WideLineStroker stroker;
  TDibIG surface = PatternSurface(), expected = surface;
  const int count = int(line.points.size());
  const uint32_t word = SurfaceWord(line.colour);
  stroker.Stroke(surface, ClipOf(line), line.points.data(), WidthsOf(line), line.width, count, word);
  reference::ReferenceStroke(expected, ClipOf(line), line.points.data(), WidthsOf(line), line.width, count,
                             word);
  return FirstDifference(surface, expected);
}

// One segment from (x, y) in direction (dx, dy), `length` long.
Line Segment(const std::string& name, float x, float y, float dx, float dy, float length, float width) {
  float norm = std::sqrt(dx * dx + dy * dy);
  Line line;
  line.name = name;
  line.points = {{x, y}, {x + dx / norm * length, y + dy / norm * length}};
  line.width = width;
  return line;
}

std::vector<Line> SegmentTable() {
  struct Direction {
    const char* name;
    float dx, dy;
  };
  const Direction directions[] = {{"horizontal", 1, 0}, {"vertical", 0, 1},  {"diagonal", 1, 1},
                                  {"shallow", 5, 1},    {"steep", 1, 5},     {"rising", 7, -3},
                                  {"leftwards", -4, 1}, {"upwards", -1, -6}, {"nearly flat", 40, 0.3f}};
  const float widths[] = {0.0f, 0.5f, 1.0f, 1.5f, 2.0f,  2.4f,  3.0f,
                          4.0f, 4.8f, 5.0f, 7.0f, 9.25f, 11.0f, 12.0f};
  const float starts[][2] = {{12.5f, 14.5f}, {12.0f, 14.0f}, {12.3f, 13.77f}};
  const float lengths[] = {0.6f, 2.0f, 7.5f, 30.0f};
  std::vector<Line> table;
  for (const Direction& d : directions)
    for (float w : widths)
      for (const auto& s : starts)
        for (float length : lengths)
          table.push_back(Segment(std::string(d.name) + " width " + std::to_string(w) + " length " +
                                      std::to_string(length) + " from " + std::to_string(s[0]) + "," +
                                      std::to_string(s[1]),
                                  s[0], s[1], d.dx, d.dy, length, w));
  return table;
}

std::vector<Line> ShapeTable() {
  std::vector<Line> table;
  auto add = [&](const char* name, std::vector<TPointFIG> points, float width, std::vector<float> widths = {},
                 TRectIG clip = TRectIG()) {
    Line line;
    line.name = name;
    line.points = std::move(points);
    line.width = width;
    line.widths = std::move(widths);
    line.clip = clip;
    table.push_back(line);
  };
  for (float w : {1.0f, 3.5f, 8.0f, 12.0f}) {
    add("zero length", {{20.3f, 18.6f}, {20.3f, 18.6f}}, w);
    add("one point", {{20.5f, 18.5f}}, w);
    add("one point on a corner", {{21.0f, 17.0f}}, w);
    add("zero-length segment inside a polyline", {{5.5f, 5.5f}, {20.2f, 9.1f}, {20.2f, 9.1f}, {30.7f, 33.3f}},
        w);
    add("hairpin", {{4.2f, 10.1f}, {40.6f, 16.3f}, {5.9f, 22.8f}}, w);
    add("back over itself", {{6.5f, 30.5f}, {41.5f, 6.5f}, {6.5f, 30.5f}}, w);
    add("zigzag", {{3, 35}, {9.5f, 5}, {16, 35}, {22.5f, 5}, {29, 35}, {35.5f, 5}, {44, 35}}, w);
    add("square corners", {{8.5f, 8.5f}, {38.5f, 8.5f}, {38.5f, 30.5f}, {8.5f, 30.5f}, {8.5f, 8.5f}}, w);
    add("star", {{24, 2}, {33, 36}, {5, 14}, {43, 14}, {15, 36}, {24, 2}}, w);
  }
  add("widening", {{4.5f, 20.5f}, {43.5f, 20.5f}}, 0, {2.0f, 12.0f});
  add("narrowing", {{6.2f, 4.9f}, {40.1f, 35.3f}}, 0, {12.0f, 1.0f});
  add("widths along a polyline", {{3.3f, 30.1f}, {20.7f, 8.2f}, {44.4f, 25.5f}}, 0, {1.0f, 9.0f, 3.0f});
  add("a width of zero at one end", {{10, 10}, {35, 28}}, 0, {0.0f, 6.0f});
  add("a negative width", {{10, 10}, {35, 28}}, 0, {-3.0f, 6.0f});
  const TRectIG box(10, 8, 38, 30);
  for (float w : {1.5f, 4.0f, 9.0f}) {
    add("clipped at the left", {{-6.5f, 12.2f}, {24.1f, 20.6f}}, w, {}, box);
    add("clipped at the right", {{24.1f, 20.6f}, {55.3f, 13.9f}}, w, {}, box);
    add("clipped at the top", {{17.2f, -4.0f}, {25.7f, 22.4f}}, w, {}, box);
    add("clipped at the bottom", {{25.7f, 12.4f}, {19.9f, 47.0f}}, w, {}, box);
    add("clipped at every side", {{-5, -5}, {55, 45}, {60, -3}, {-8, 44}}, w, {}, box);
    add("along the clip's edge", {{10.0f, 8.0f}, {38.0f, 8.0f}, {38.0f, 30.0f}}, w, {}, box);
    add("off the surface on every side", {{-20, 20}, {24, -25}, {70, 20}, {24, 60}, {-20, 20}}, w);
    add("beyond the surface", {{-30, -30}, {-2, 60}}, w);
    add("outside the clip", {{2, 2}, {8, 39}}, w, {}, box);
    add("an empty clip", {{2, 2}, {40, 30}}, w, {}, TRectIG(20, 20, 20, 30));
    add("far away points", {{-4000.5f, 19.25f}, {5000.25f, 20.5f}}, w);
  }
  return table;
}

}  // namespace

TEST(WideLineStroker, MatchesTheReferenceOnSegmentsOfEverySlopeWidthAndLength) {
  for (const Line& line : SegmentTable()) EXPECT_EQ(DifferenceFromReference(line), "") << line.name;
}

TEST(WideLineStroker, MatchesTheReferenceOnPolylinesPointsAndClips) {
  for (const Line& line : ShapeTable()) EXPECT_EQ(DifferenceFromReference(line), "") << line.name;
}

TEST(WideLineStroker, MatchesTheReferenceOnRandomPolylines) {
  std::mt19937 random(20240603);
  auto uniform = [&](float lo, float hi) { return std::uniform_real_distribution<float>(lo, hi)(random); };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(random); };
  for (int i = 0; i < 4000; ++i) {
    Line line;
    line.name = "random line " + std::to_string(i);
    int count = 1 + int(random() % 6);
    for (int k = 0; k < count; ++k) {
      TPointFIG p(uniform(-12, kWidth + 12), uniform(-12, kHeight + 12));
      // Pixel centres and corners, where distances come out exact.
      if (chance(0.2)) p = TPointFIG(std::floor(p.x) + 0.5f, std::floor(p.y) + 0.5f);
      if (chance(0.1)) p = TPointFIG(std::floor(p.x), std::floor(p.y));
      line.points.push_back(p);
    }
    line.width = chance(0.3) ? float(1 + random() % 12) : uniform(0, 13);
    if (chance(0.3))
      for (int k = 0; k < count; ++k) line.widths.push_back(uniform(0, 13));
    if (chance(0.3)) {
      int left = int(random() % kWidth), top = int(random() % kHeight);
      line.clip = TRectIG(left, top, left + 1 + int(random() % kWidth), top + 1 + int(random() % kHeight));
    }
    line.colour = TColorIG::FromRGB(uint8_t(random()), uint8_t(random()), uint8_t(random()));
    ASSERT_EQ(DifferenceFromReference(line), "") << line.name;
  }
}

TEST(WideLineStroker, IsWhatTheDrawingContextStrokesWithItsPenAndClip) {
  for (const Line& line : ShapeTable()) {
    IDCdir dc;
    dc.BeginPaintDib(TRectIG(0, 0, kWidth, kHeight), nullptr, -1, -1);
    TDibIG& surface = *dc.Surface();
    FillPattern(surface, [](int, int) { return 255; });
    TDibIG expected = surface;
    if (!line.clip.IsNull()) dc.SelectClipRect(line.clip);
    dc.SetPen(line.colour, 1, 0);
    const int count = int(line.points.size());
    if (line.widths.empty())
      dc.PolylineWide(line.points.data(), count, line.width);
    else
      dc.PolylineWide(line.points.data(), line.widths.data(), count);
    engine_aa::WideLineStroker stroker;
    stroker.Stroke(expected, ClipOf(line), line.points.data(), WidthsOf(line), line.width, count,
                   SurfaceWord(line.colour));
    EXPECT_EQ(FirstDifference(surface, expected), "") << line.name;
  }
}

TEST(WideLineStroker, DrawsLinesToPointsBeyondTheIntRangeUpToTheClip) {
  struct Case {
    const char* name;
    TPointFIG from, to;
    int x, y, dx, dy;  // a pixel on the line, and the way to the surface's edge
  };
  const Case cases[] = {
      {"rightwards", {10.5f, 20.5f}, {3e9f, 20.5f}, 11, 20, 1, 0},
      {"leftwards", {37.5f, 12.5f}, {-3e9f, 12.5f}, 37, 12, -1, 0},
      {"downwards", {24.5f, 6.5f}, {24.5f, 5e9f}, 24, 7, 0, 1},
      {"upwards", {9.5f, 30.5f}, {9.5f, -5e9f}, 9, 30, 0, -1},
  };
  for (const Case& k : cases) {
    for (int count : {2, 3}) {  // a lone segment, and a polyline through its own end
      TDibIG surface;
      surface.Crea(kWidth, kHeight, 32);
      TPointFIG points[] = {k.from, k.to, k.to};
      engine_aa::WideLineStroker stroker;
      stroker.Stroke(surface, TRectIG(0, 0, kWidth, kHeight), points, nullptr, 5.0f, count, 0xFFFFFFFFu);
      for (int x = k.x, y = k.y; x >= 0 && x < kWidth && y >= 0 && y < kHeight; x += k.dx, y += k.dy)
        ASSERT_EQ(SurfacePixel(surface, x, y).g, 255) << k.name << " " << count << " at " << x << "," << y;
    }
  }
}
