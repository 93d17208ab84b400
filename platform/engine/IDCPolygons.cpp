// The anti-aliased shapes of the drawing context: wide polylines and filled polygons. Both
// work out a coverage (0 to 255) for each pixel they touch and blend their colour by it.
//
// A wide polyline is the union of capsules, one per segment: the points whose distance to
// the segment is at most half the width there. A pixel's coverage is how far its centre
// lies inside, clamped to one pixel (r + 0.5 - distance). The segments gather in a mask
// that keeps the larger coverage, so joins and overlaps blend once; the mask is cleared
// as it is painted, so it is all zero between calls.
//
// A polygon's coverage is the exact part of each pixel's area that it covers: every edge
// adds, row by row, the signed area between itself and each cell's right side into an
// accumulation row whose running sum is the pixel's coverage (the method of outline font
// rasterisers). The polygon is clipped to the clip rectangle first, so every cell lies
// inside the surface.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/IDC.h"
#include "platform/engine/PixelFormats.h"
#include "platform/engine/StrokeRecorder.h"

using engine_pixels::Div255;

namespace engine_aa {

struct PointD {
  double x, y;
};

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

// The accumulation rows of a polygon: one cell per pixel of its box and one more on the
// right, where areas right of the last pixel land.
struct Accumulator {
  int left = 0, top = 0, width = 0, height = 0;
  std::vector<float> cells;

  float* Row(int y) { return cells.data() + size_t(y - top) * size_t(width + 2); }

  // The part of an edge within one row, from x0 to x1, `cover` high (signed by direction).
  void AddRowPiece(int y, double x0, double x1, double cover) {
    float* row = Row(y);
    if (x0 > x1) std::swap(x0, x1);
    int first = static_cast<int>(std::floor(x0));
    if (x1 - x0 < 1e-9 || static_cast<int>(std::floor(x1)) == first) {
      double m = (x0 + x1) / 2 - first;
      Add(row, first, cover * (1 - m));
      Add(row, first + 1, cover * m);
      return;
    }
    double slope = cover / (x1 - x0);
    for (int j = first; j < x1; ++j) {
      double xs = std::max(x0, double(j)), xe = std::min(x1, double(j + 1));
      double part = slope * (xe - xs);
      double m = (xs + xe) / 2 - j;
      Add(row, j, part * (1 - m));
      Add(row, j + 1, part * m);
    }
  }

  void AddEdge(PointD a, PointD b) {
    if (a.y == b.y) return;
    double sign = 1.0;
    if (a.y > b.y) {
      std::swap(a, b);
      sign = -1.0;
    }
    double dxdy = (b.x - a.x) / (b.y - a.y);
    int from = std::max(top, static_cast<int>(std::floor(a.y)));
    int to = std::min(top + height, static_cast<int>(std::ceil(b.y)));
    for (int y = from; y < to; ++y) {
      double y0 = std::max(double(y), a.y), y1 = std::min(double(y + 1), b.y);
      if (y1 <= y0) continue;
      AddRowPiece(y, a.x + (y0 - a.y) * dxdy, a.x + (y1 - a.y) * dxdy, sign * (y1 - y0));
    }
  }

 private:
  void Add(float* row, int x, double v) {
    int i = std::clamp(x - left, 0, width + 1);
    row[i] += static_cast<float>(v);
  }
};

}  // namespace engine_aa

using engine_aa::Accumulator;
using engine_aa::CoverageMask;
using engine_aa::PointD;

struct IDC::AAScratch {
  CoverageMask mask;
  Accumulator polygon;
};

namespace {

TStrokeRecorder* g_strokeRecorder = nullptr;

constexpr int kPenNull = 5;
constexpr int kBrushNull = 1;

inline uint32_t SurfaceWord(TColorIG c) {
  return c.B() | (uint32_t(c.G()) << 8) | (uint32_t(c.R()) << 16) | 0xFF000000u;
}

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

// Sutherland-Hodgman against one side: keeps the points with inside(p) true.
template <class Inside, class Cross>
void ClipSide(std::vector<PointD>& poly, std::vector<PointD>& out, Inside inside, Cross cross) {
  out.clear();
  for (size_t i = 0; i < poly.size(); ++i) {
    const PointD& a = poly[i];
    const PointD& b = poly[(i + 1) % poly.size()];
    bool ina = inside(a), inb = inside(b);
    if (ina) out.push_back(a);
    if (ina != inb) out.push_back(cross(a, b));
  }
  poly.swap(out);
}

void ClipToRect(std::vector<PointD>& poly, const TRectIG& r) {
  std::vector<PointD> scratch;
  auto atX = [](double x) {
    return [x](const PointD& a, const PointD& b) {
      return PointD{x, a.y + (x - a.x) * (b.y - a.y) / (b.x - a.x)};
    };
  };
  auto atY = [](double y) {
    return [y](const PointD& a, const PointD& b) {
      return PointD{a.x + (y - a.y) * (b.x - a.x) / (b.y - a.y), y};
    };
  };
  double l = r.left, t = r.top, rr = r.right, b = r.bottom;
  ClipSide(
      poly, scratch, [l](const PointD& p) { return p.x >= l; }, atX(l));
  ClipSide(
      poly, scratch, [rr](const PointD& p) { return p.x <= rr; }, atX(rr));
  ClipSide(
      poly, scratch, [t](const PointD& p) { return p.y >= t; }, atY(t));
  ClipSide(
      poly, scratch, [b](const PointD& p) { return p.y <= b; }, atY(b));
}

}  // namespace

void SetStrokeRecorder(TStrokeRecorder* recorder) {
  g_strokeRecorder = recorder;
}

IDC::AAScratch& IDC::Scratch() {
  if (!aaScratch_) aaScratch_ = std::make_shared<AAScratch>();
  return *aaScratch_;
}

void IDC::PolylineWide(const TPointIG* points, int count, float width) {
  if (!points || count <= 0) return;
  std::vector<TPointFIG> centres(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) centres[size_t(i)] = TPointFIG(points[i].x + 0.5f, points[i].y + 0.5f);
  StrokeCapsules(centres.data(), nullptr, width, count);
}

void IDC::PolylineWide(const TPointFIG* points, int count, float width) {
  StrokeCapsules(points, nullptr, width, count);
}

void IDC::PolylineWide(const TPointFIG* points, const float* widths, int count) {
  StrokeCapsules(points, widths, 0.0f, count);
}

void IDC::StrokeCapsules(const TPointFIG* points, const float* widths, float width, int count) {
  TDibIG* surface = Target();
  TRectIG clip = ClipBounds();
  if (!points || count <= 0 || penStyle_ == kPenNull || !surface || surface->BitsPerPixel() != 32 ||
      clip.IsEmpty())
    return;
  if (g_strokeRecorder != nullptr) g_strokeRecorder->Stroke(points, widths, width, count, penColor_);
  CoverageMask& mask = Scratch().mask;
  mask.Fit(surface->Width(), surface->AbsHeight());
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
  PaintMask(mask, *surface, from, to, SurfaceWord(penColor_));
}

void IDC::PolygonSolid(const TPointIG* points, int count) {
  if (!points || count <= 0) return;
  std::vector<TPointFIG> corners(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) corners[size_t(i)] = TPointFIG(float(points[i].x), float(points[i].y));
  PolygonSolid(corners.data(), count);
}

void IDC::PolygonSolid(const TPointFIG* points, int count) {
  TDibIG* surface = Target();
  TRectIG clip = ClipBounds();
  if (!points || count < 3 || brushStyle_ == kBrushNull || !surface || surface->BitsPerPixel() != 32 ||
      clip.IsEmpty())
    return;
  std::vector<PointD> poly(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i) {
    if (!std::isfinite(points[i].x) || !std::isfinite(points[i].y)) return;
    poly[size_t(i)] = PointD{points[i].x, points[i].y};
  }
  ClipToRect(poly, clip);
  if (poly.size() < 3) return;
  double minX = HUGE_VAL, maxX = -HUGE_VAL, minY = HUGE_VAL, maxY = -HUGE_VAL;
  for (const PointD& p : poly) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  Accumulator& acc = Scratch().polygon;
  acc.left = std::max(clip.left, static_cast<int>(std::floor(minX)));
  acc.top = std::max(clip.top, static_cast<int>(std::floor(minY)));
  acc.width = std::min(clip.right, static_cast<int>(std::ceil(maxX))) - acc.left;
  acc.height = std::min(clip.bottom, static_cast<int>(std::ceil(maxY))) - acc.top;
  if (acc.width <= 0 || acc.height <= 0) return;
  acc.cells.assign(size_t(acc.width + 2) * size_t(acc.height), 0.0f);
  for (size_t i = 0; i < poly.size(); ++i) acc.AddEdge(poly[i], poly[(i + 1) % poly.size()]);
  uint32_t word = SurfaceWord(brushColor_);
  for (int y = acc.top; y < acc.top + acc.height; ++y) {
    const float* row = acc.Row(y);
    uint32_t* d = reinterpret_cast<uint32_t*>(surface->Row(y)) + acc.left;
    float sum = 0.0f;
    for (int i = 0; i < acc.width; ++i) {
      sum += row[i];
      int a = static_cast<int>(std::min(1.0f, std::fabs(sum)) * 255.0f + 0.5f);
      if (a > 0) BlendPixel(d + i, word, static_cast<uint32_t>(a));
    }
  }
}
