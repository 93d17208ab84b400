// The anti-aliased shapes of the drawing context: wide polylines (WideLines.cpp) and
// filled polygons. Both work out a coverage (0 to 255) for each pixel they touch and blend
// their colour by it.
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
#include "platform/engine/WideLines.h"

using engine_pixels::BlendWord;

namespace engine_aa {

struct PointD {
  double x, y;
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
using engine_aa::PointD;

struct IDC::AAScratch {
  engine_aa::WideLineStroker lines;
  Accumulator polygon;
};

namespace {

TStrokeRecorder* g_strokeRecorder = nullptr;

constexpr int kPenNull = 5;
constexpr int kBrushNull = 1;

inline uint32_t SurfaceWord(TColorIG c) {
  return c.B() | (uint32_t(c.G()) << 8) | (uint32_t(c.R()) << 16) | 0xFF000000u;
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
  Scratch().lines.Stroke(*surface, clip, points, widths, width, count, SurfaceWord(penColor_));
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
      if (a > 0) BlendWord(d + i, word, static_cast<uint32_t>(a));
    }
  }
}
