// Pens, brushes and shapes of the drawing context. A drawing call finds its surface and
// clip once (a Canvas) and ends in filled spans of it. Solid pen outlines become runs of
// pen positions, each filled as one rectangle instead of one pen square per pixel: the pen
// is opaque, so painting a pixel twice leaves what painting it once does.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/IDC.h"
#include "platform/engine/IDCCorners.h"
#include "platform/engine/PixelFormats.h"

using namespace engine_pixels;

namespace {

constexpr int kPenNull = 5;
constexpr int kBrushNull = 1;

inline uint32_t SurfaceWord(TColorIG c) {
  return c.B() | (uint32_t(c.G()) << 8) | (uint32_t(c.R()) << 16) | 0xFF000000u;
}

inline uint32_t BlendWord(uint32_t s, uint32_t d, uint32_t a) {
  auto ch = [&](int shift) {
    return Div255(((s >> shift) & 0xFF) * a + ((d >> shift) & 0xFF) * (255 - a)) << shift;
  };
  return ch(0) | ch(8) | ch(16) | 0xFF000000u;
}

// BlendWord with red and blue in one word: the same rounding, two channels per multiply.
inline uint32_t BlendWordPacked(uint32_t s, uint32_t d, uint32_t a) {
  uint32_t rb = (s & 0x00FF00FFu) * a + (d & 0x00FF00FFu) * (255 - a) + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  uint32_t g = ((s >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * (255 - a);
  return rb | (Div255(g) << 8) | 0xFF000000u;
}

// BlendWord of one colour over a run of pixels. The colour's share is worked out once; each
// 64-bit step blends two pixels as four 16-bit lanes (blue and red, then green and alpha),
// which keeps dimming layers over whole screens cheap without vector intrinsics.
void BlendSpan(uint32_t* row, int n, uint32_t s, uint32_t a) {
  constexpr uint64_t kLanes = 0x00FF00FF00FF00FFull;
  constexpr uint64_t kRound = 0x0080008000800080ull;
  const uint64_t keep = 255 - a;
  const uint64_t pair = (uint64_t(s) << 32) | s;
  const uint64_t lowShare = (pair & kLanes) * a + kRound;
  const uint64_t highShare = ((pair >> 8) & kLanes) * a + kRound;
  auto blend = [&](uint64_t d) {
    uint64_t lo = (d & kLanes) * keep + lowShare;
    uint64_t hi = ((d >> 8) & kLanes) * keep + highShare;
    lo = ((lo + ((lo >> 8) & kLanes)) >> 8) & kLanes;
    hi = ((hi + ((hi >> 8) & kLanes)) >> 8) & 0x000000FF000000FFull;
    return lo | (hi << 8) | 0xFF000000FF000000ull;
  };
  int i = 0;
  for (; i + 2 <= n; i += 2) {
    uint64_t d;
    std::memcpy(&d, row + i, sizeof d);
    d = blend(d);
    std::memcpy(row + i, &d, sizeof d);
  }
  if (i < n) row[i] = static_cast<uint32_t>(blend(row[i]));
}

// Half-width of a disc of radius r at vertical distance dy from its centre.
int DiscHalf(int r, int dy) {
  return static_cast<int>(std::floor(std::sqrt(double(r) * r - double(dy) * dy) + 1e-9));
}

// A rounded rectangle's pixels [left, right] x [top, bottom]: each row runs from
// left + Inset(y) to right - Inset(y), the corners cut by circles of radius rr centred rr
// inside each corner.
struct RoundShape {
  int left, top, right, bottom, rr;
  RoundShape(const TRectIG& rect, int radius)
      : left(rect.left),
        top(rect.top),
        right(rect.right - 1),
        bottom(rect.bottom - 1),
        rr(std::max(0, std::min({radius, (rect.Width() - 1) / 2, (rect.Height() - 1) / 2}))) {}
  int Inset(int y) const {
    int dy = y < top + rr ? top + rr - y : (y > bottom - rr ? y - (bottom - rr) : 0);
    return dy == 0 ? 0 : rr - DiscHalf(rr, dy);
  }
  // The last pixel of the left outline run on a row between the top and bottom rows: the
  // shape's pixels that a neighbouring row does not cover, and at least the row's end.
  int LeftRunEnd(int y) const {
    int in = Inset(y);
    return std::max(left + in, left + std::max({in, Inset(y - 1), Inset(y + 1)}) - 1);
  }
};

// The midpoint circle's first octant, from (radius, 0) on while x >= y.
struct CircleOctant {
  int x, y = 0, err;
  explicit CircleOctant(int radius) : x(radius), err(1 - radius) {}
  bool Done() const { return x < y; }
  // Moves to the next point; answers whether x changed.
  bool Step() {
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
      return false;
    }
    --x;
    err += 2 * (y - x) + 1;
    return true;
  }
};

}  // namespace

IDCCornerCoverage::IDCCornerCoverage(int radius, int band) : radius_(radius), band_(band) {
  alpha_.resize(static_cast<size_t>(radius) * radius);
  for (int cy = 0; cy < radius; ++cy)
    for (int cx = 0; cx < radius; ++cx) alpha_[static_cast<size_t>(cy) * radius + cx] = Coverage(cx, cy);
  for (int cy = 0; cy < radius; ++cy) {
    Row row{radius, radius, radius, radius};
    int cx = 0;
    while (cx < radius && At(cx, cy) == 0) ++cx;
    row.first = cx;
    while (cx < radius && At(cx, cy) > 0 && At(cx, cy) < 255) ++cx;
    row.full = cx;
    while (cx < radius && At(cx, cy) == 255) ++cx;
    row.fullEnd = cx;
    while (cx < radius && At(cx, cy) > 0) ++cx;
    row.end = cx;
    rows_.push_back(row);
  }
}

uint8_t IDCCornerCoverage::Coverage(int cx, int cy) const {
  const double r = radius_, inner = std::max(0, radius_ - band_);
  int hits = 0;
  for (int sy = 0; sy < kSamples; ++sy)
    for (int sx = 0; sx < kSamples; ++sx) {
      double x = cx + (sx + 0.5) / kSamples, y = cy + (sy + 0.5) / kSamples;
      bool inShape = x >= r || y >= r || (x - r) * (x - r) + (y - r) * (y - r) <= r * r;
      bool inHole = band_ > 0 && x >= band_ && y >= band_ &&
                    (x >= r || y >= r || (x - r) * (x - r) + (y - r) * (y - r) <= inner * inner);
      if (inShape && !inHole) ++hits;
    }
  return static_cast<uint8_t>((hits * 255 + kSamples * kSamples / 2) / (kSamples * kSamples));
}

struct IDC::Canvas {
  // Narrower opaque rectangles are filled row by row; a call to memcpy would cost more.
  static constexpr int kCopiedRowWidth = 16;

  TDibIG* surface = nullptr;
  TRectIG clip;  // within the surface; empty when nothing can be drawn

  explicit operator bool() const { return surface && !clip.IsEmpty(); }

  void FillSpan(int y, int x0, int x1, uint32_t word, int opacity) const {
    if (y < clip.top || y >= clip.bottom) return;
    x0 = std::max(x0, clip.left);
    x1 = std::min(x1, clip.right);
    if (x0 < x1 && opacity > 0)
      FillClipped(reinterpret_cast<uint32_t*>(surface->Row(y)), x0, x1, word, opacity);
  }

  void FillRect(const TRectIG& rect, uint32_t word, int opacity) const {
    TRectIG r = rect.Intersect(clip);
    if (r.IsEmpty() || opacity <= 0) return;
    uint32_t* first = reinterpret_cast<uint32_t*>(surface->Row(r.top));
    FillClipped(first, r.left, r.right, word, opacity);
    if (opacity < 255 || r.Width() < kCopiedRowWidth) {
      for (int y = r.top + 1; y < r.bottom; ++y)
        FillClipped(reinterpret_cast<uint32_t*>(surface->Row(y)), r.left, r.right, word, opacity);
      return;
    }
    // Copying the first row is twice as fast as filling: memcpy uses the widest stores.
    size_t bytes = static_cast<size_t>(r.Width()) * 4;
    for (int y = r.top + 1; y < r.bottom; ++y)
      std::memcpy(reinterpret_cast<uint32_t*>(surface->Row(y)) + r.left, first + r.left, bytes);
  }

 private:
  // Inlined: narrow shapes (outline sides, pen squares) call it once a row, and a call
  // between the library's own functions goes through the procedure linkage table.
  __attribute__((always_inline)) static void FillClipped(uint32_t* row, int x0, int x1, uint32_t word,
                                                         int opacity) {
    if (opacity >= 255) {
      FillWords(row + x0, x1 - x0, word);
    } else {
      BlendSpan(row + x0, x1 - x0, word, static_cast<uint32_t>(opacity));
    }
  }
};

IDC::Canvas IDC::PaintCanvas() {
  Canvas canvas;
  canvas.surface = Target();
  canvas.clip = ClipBounds();
  return canvas;
}

void IDC::SetPixel(int x, int y, TColorIG color, int opacity) {
  PaintCanvas().FillSpan(y, x, x + 1, SurfaceWord(color), std::min(opacity, 255));
}

void IDC::PlotPen(const Canvas& canvas, int x, int y) {
  int w = penWidth_;
  int x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
  canvas.FillRect(TRectIG(x0, y0, x0 + w, y0 + w), SurfaceWord(penColor_), 255);
}

// With a hatch selected, outlines keep every other pixel, in the hatch colour.
void IDC::PlotPenDot(const Canvas& canvas, int x, int y, int& dotCounter) {
  if (!hatch_) {
    PlotPen(canvas, x, y);
    return;
  }
  if (dotCounter++ % 2 == 0) canvas.FillSpan(y, x, x + 1, SurfaceWord(hatchColor_), 255);
}

// Pen squares of every point from (xa, ya) to (xb, yb), both included, on one row or
// column (or a block of them): one filled rectangle instead of a square per point.
void IDC::PlotPenRun(const Canvas& canvas, int xa, int ya, int xb, int yb) {
  int w = penWidth_, o = (w - 1) / 2;
  canvas.FillRect(
      TRectIG(std::min(xa, xb) - o, std::min(ya, yb) - o, std::max(xa, xb) - o + w, std::max(ya, yb) - o + w),
      SurfaceWord(penColor_), 255);
}

void IDC::Line(int x1, int y1, int x2, int y2) {
  Canvas canvas = PaintCanvas();
  if (penStyle_ == kPenNull || !canvas || (x1 == x2 && y1 == y2)) return;
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  if (!hatch_ && (y1 == y2 || x1 == x2)) {
    // The end point is not drawn.
    PlotPenRun(canvas, x1, y1, y1 == y2 ? x2 - sx : x2, x1 == x2 ? y2 - sy : y2);
    return;
  }
  int w = penWidth_, o = (w - 1) / 2;
  TRectIG reach(std::min(x1, x2) - o, std::min(y1, y2) - o, std::max(x1, x2) - o + w,
                std::max(y1, y2) - o + w);
  const TRectIG& clip = canvas.clip;
  if (reach.right <= clip.left || reach.left >= clip.right || reach.bottom <= clip.top ||
      reach.top >= clip.bottom)
    return;
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int err = dx + dy, dots = 0;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    PlotPenDot(canvas, x, y, dots);
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y += sy;
    }
  }
}

void IDC::Rectangle(const TRectIG& rect) {
  if (brushStyle_ != kBrushNull) PaintCanvas().FillRect(rect, SurfaceWord(brushColor_), 255);
}

void IDC::Rectangle(int left, int top, int right, int bottom) {
  Rectangle(TRectIG(left, top, right, bottom));
}

void IDC::RectangleA(const TRectIG& rect, int opacity) {
  if (brushStyle_ != kBrushNull)
    PaintCanvas().FillRect(rect, SurfaceWord(brushColor_), std::clamp(opacity, 0, 255));
}

void IDC::Rectangle_Vacio(const TRectIG& r) {
  Rectangle_Vacio(r.left, r.top, r.right, r.bottom);
}

void IDC::Rectangle_Vacio(int left, int top, int right, int bottom) {
  Canvas canvas = PaintCanvas();
  if (penStyle_ == kPenNull || !canvas) return;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (!hatch_) {
    PlotPenRun(canvas, left, top, right, top);
    if (bottom > top) PlotPenRun(canvas, right, top + 1, right, bottom);
    if (bottom > top && right > left) PlotPenRun(canvas, left, bottom, right - 1, bottom);
    if (right > left && bottom > top + 1) PlotPenRun(canvas, left, top + 1, left, bottom - 1);
    return;
  }
  int dots = 0;
  for (int x = left; x <= right; ++x) PlotPenDot(canvas, x, top, dots);
  for (int y = top + 1; y <= bottom; ++y) PlotPenDot(canvas, right, y, dots);
  if (bottom > top)
    for (int x = right - 1; x >= left; --x) PlotPenDot(canvas, x, bottom, dots);
  if (right > left)
    for (int y = bottom - 1; y > top; --y) PlotPenDot(canvas, left, y, dots);
}

void IDC::RoundRect(const TRectIG& rect, int radius, bool fill) {
  Canvas canvas = PaintCanvas();
  if (rect.IsEmpty() || !canvas) return;
  if (fill && brushStyle_ != kBrushNull) SmoothRound(canvas, rect, radius, 0, SurfaceWord(brushColor_));
  if (penStyle_ == kPenNull) return;
  if (hatch_) {
    DottedRoundOutline(canvas, rect, radius);
  } else {
    SmoothRound(canvas, rect, radius, std::max(1, penWidth_), SurfaceWord(penColor_));
  }
}

// A rounded rectangle inside `rect` (right and bottom excluded), anti-aliased at its
// corners: filled when band is 0, else an outline band that many pixels wide. The straight
// edges lie on whole pixels and are filled as runs; only the corner squares blend.
void IDC::SmoothRound(const Canvas& canvas, const TRectIG& rect, int radius, int band, uint32_t word) {
  const int L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
  const int rr = std::max(0, std::min({radius, rect.Width() / 2, rect.Height() / 2}));
  // Rows away from the corners: whole runs, the sides merged into two blocks.
  const int midTop = T + std::max(rr, band), midBottom = B - std::max(rr, band);
  if (band == 0 || 2 * band >= rect.Width()) {
    canvas.FillRect(TRectIG(L, T + rr, R, B - rr), word, 255);
  } else {
    for (int y = T + rr; y < midTop && y < B - rr; ++y) canvas.FillSpan(y, L, R, word, 255);
    for (int y = std::max(midBottom, midTop); y < B - rr; ++y) canvas.FillSpan(y, L, R, word, 255);
    if (midTop < midBottom) {
      canvas.FillRect(TRectIG(L, midTop, L + band, midBottom), word, 255);
      canvas.FillRect(TRectIG(R - band, midTop, R, midBottom), word, 255);
    }
  }
  if (rr == 0) return;
  if (!corners_ || !corners_->Fits(rr, band)) corners_ = std::make_unique<IDCCornerCoverage>(rr, band);
  const IDCCornerCoverage& corner = *corners_;
  const TRectIG& clip = canvas.clip;
  const bool unclipped = L >= clip.left && R <= clip.right;
  for (int cy = 0; cy < rr; ++cy) {
    const IDCCornerCoverage::Row& span = corner.RowAt(cy);
    const bool edge = band == 0 || cy < band;
    for (int y : {T + cy, B - 1 - cy}) {
      if (y < clip.top || y >= clip.bottom) continue;
      if (!unclipped) {
        CornerRowClipped(canvas, corner, cy, y, L, R, word, edge);
        continue;
      }
      // The left corner's pixels and their mirror images in the right corner, then the
      // top or bottom edge between the corners.
      uint32_t* row = reinterpret_cast<uint32_t*>(canvas.surface->Row(y));
      for (int cx = span.first; cx < span.end; ++cx) {
        if (cx == span.full) cx = span.fullEnd;
        if (cx >= span.end) break;
        uint32_t a = corner.At(cx, cy);
        row[L + cx] = BlendWordPacked(word, row[L + cx], a);
        row[R - 1 - cx] = BlendWordPacked(word, row[R - 1 - cx], a);
      }
      FillWords(row + L + span.full, span.fullEnd - span.full, word);
      FillWords(row + R - span.fullEnd, span.fullEnd - span.full, word);
      if (edge) FillWords(row + L + rr, R - L - 2 * rr, word);
    }
  }
}

void IDC::CornerRowClipped(const Canvas& canvas, const IDCCornerCoverage& corner, int cy, int y, int L, int R,
                           uint32_t word, bool edge) {
  const IDCCornerCoverage::Row& span = corner.RowAt(cy);
  uint32_t* row = reinterpret_cast<uint32_t*>(canvas.surface->Row(y));
  auto blend = [&](int x, uint32_t a) {
    if (x >= canvas.clip.left && x < canvas.clip.right) row[x] = BlendWordPacked(word, row[x], a);
  };
  for (int cx = span.first; cx < span.full; ++cx) {
    blend(L + cx, corner.At(cx, cy));
    blend(R - 1 - cx, corner.At(cx, cy));
  }
  for (int cx = span.fullEnd; cx < span.end; ++cx) {
    blend(L + cx, corner.At(cx, cy));
    blend(R - 1 - cx, corner.At(cx, cy));
  }
  canvas.FillSpan(y, L + span.full, L + span.fullEnd, word, 255);
  canvas.FillSpan(y, R - span.fullEnd, R - span.full, word, 255);
  if (edge) canvas.FillSpan(y, L + corner.Radius(), R - corner.Radius(), word, 255);
}

// A hatched outline counts its dots along the runs, left and right end of a row taking
// turns, so it stays pixel by pixel.
void IDC::DottedRoundOutline(const Canvas& canvas, const TRectIG& rect, int radius) {
  RoundShape shape(rect, radius);
  int l = shape.left, r = shape.right;
  int dots = 0;
  for (int y = shape.top; y <= shape.bottom; ++y) {
    int in = shape.Inset(y);
    if (y == shape.top || y == shape.bottom) {
      for (int x = l + in; x <= r - in; ++x) PlotPenDot(canvas, x, y, dots);
      continue;
    }
    for (int x = l + in, end = shape.LeftRunEnd(y); x <= end; ++x) {
      PlotPenDot(canvas, x, y, dots);
      PlotPenDot(canvas, r - (x - l), y, dots);
    }
  }
}

void IDC::Rectangle_Arrodonit(const TRectIG& rect, int radius) {
  RoundRect(rect, radius, true);
}

void IDC::Rectangle_Arrodonit_Vacio(const TRectIG& rect, int radius) {
  RoundRect(rect, radius, false);
}

// The eight mirrored runs of one stretch of the circle where x stays while y goes from y0
// to y1: rows cy +- x get horizontal runs, columns cx +- x vertical ones.
void IDC::CircleRuns(const Canvas& canvas, int cx, int cy, int x, int y0, int y1) {
  for (int sy : {-1, 1}) {
    PlotPenRun(canvas, cx - y1, cy + sy * x, cx - y0, cy + sy * x);
    PlotPenRun(canvas, cx + y0, cy + sy * x, cx + y1, cy + sy * x);
  }
  for (int sx : {-1, 1}) {
    PlotPenRun(canvas, cx + sx * x, cy - y1, cx + sx * x, cy - y0);
    PlotPenRun(canvas, cx + sx * x, cy + y0, cx + sx * x, cy + y1);
  }
}

void IDC::Circle(int cx, int cy, int radius) {
  Canvas canvas = PaintCanvas();
  if (penStyle_ == kPenNull || radius < 0 || !canvas) return;
  if (hatch_) {
    int dots = 0;
    for (CircleOctant o(radius); !o.Done(); o.Step()) {
      const int pts[8][2] = {{o.x, o.y},   {o.y, o.x},   {-o.y, o.x}, {-o.x, o.y},
                             {-o.x, -o.y}, {-o.y, -o.x}, {o.y, -o.x}, {o.x, -o.y}};
      for (const auto& p : pts) PlotPenDot(canvas, cx + p[0], cy + p[1], dots);
    }
    return;
  }
  CircleOctant o(radius);
  while (!o.Done()) {
    int x = o.x, first = o.y, last;
    do {
      last = o.y;
    } while (!o.Step() && !o.Done());
    CircleRuns(canvas, cx, cy, x, first, last);
  }
}

void IDC::CircleSolid(int cx, int cy, int radius) {
  Canvas canvas = PaintCanvas();
  if (brushStyle_ == kBrushNull || radius < 0 || !canvas) return;
  uint32_t word = SurfaceWord(brushColor_);
  int from = std::max(-radius, canvas.clip.top - cy), to = std::min(radius, canvas.clip.bottom - 1 - cy);
  for (int dy = from; dy <= to; ++dy) {
    int half = DiscHalf(radius, dy);
    canvas.FillSpan(cy + dy, cx - half, cx + half + 1, word, 255);
  }
}

void IDC::FillPolygon(const Canvas& canvas, const std::vector<TPointIG>& points, TColorIG color) {
  if (points.size() < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (const TPointIG& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  uint32_t word = SurfaceWord(color);
  std::vector<double> xs;
  for (int y = std::max(top, canvas.clip.top); y < std::min(bottom, canvas.clip.bottom); ++y) {
    double cy = y + 0.5;
    xs.clear();
    for (size_t i = 0; i < points.size(); ++i) {
      const TPointIG& a = points[i];
      const TPointIG& b = points[(i + 1) % points.size()];
      if ((a.y <= cy) == (b.y <= cy)) continue;
      xs.push_back(a.x + (cy - a.y) * double(b.x - a.x) / double(b.y - a.y));
    }
    std::sort(xs.begin(), xs.end());
    for (size_t i = 0; i + 1 < xs.size(); i += 2) {
      canvas.FillSpan(y, static_cast<int>(std::ceil(xs[i] - 0.5)),
                      static_cast<int>(std::ceil(xs[i + 1] - 0.5)), word, 255);
    }
  }
}

void IDC::DrawPolygon(const std::vector<TPointIG>& points, bool fill, bool outline) {
  if (fill && brushStyle_ != kBrushNull) FillPolygon(PaintCanvas(), points, brushColor_);
  if (!outline) return;
  for (size_t i = 0; i < points.size(); ++i) {
    const TPointIG& a = points[i];
    const TPointIG& b = points[(i + 1) % points.size()];
    Line(a.x, a.y, b.x, b.y);
  }
}

void IDC::Flecha(const TPointIG& from, const TPointIG& to, int headLength, int headWidth, bool filled,
                 int doubleHeaded, int outlineWidth, float bodyRatio) {
  double dx = to.x - from.x, dy = to.y - from.y;
  double length = std::hypot(dx, dy);
  if (length < 1e-9 || !Target()) return;
  double ux = dx / length, uy = dy / length, nx = -uy, ny = ux;
  double head = std::min<double>(std::max(headLength, 0), doubleHeaded ? length / 2 : length);
  double halfHead = std::max(headWidth, 1) / 2.0;
  double halfBody = std::max(0.5, halfHead * 2 * bodyRatio / 2);
  auto at = [](double x, double y) {
    return TPointIG(static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y)));
  };
  double bx = to.x - ux * head, by = to.y - uy * head;  // base of the head at `to`
  double sx = from.x, sy = from.y;                      // start of the shaft
  std::vector<TPointIG> outline;
  if (doubleHeaded) {
    sx = from.x + ux * head;
    sy = from.y + uy * head;
    outline.push_back(at(from.x, from.y));
    outline.push_back(at(sx - nx * halfHead, sy - ny * halfHead));
  }
  outline.push_back(at(sx - nx * halfBody, sy - ny * halfBody));
  outline.push_back(at(bx - nx * halfBody, by - ny * halfBody));
  outline.push_back(at(bx - nx * halfHead, by - ny * halfHead));
  outline.push_back(at(to.x, to.y));
  outline.push_back(at(bx + nx * halfHead, by + ny * halfHead));
  outline.push_back(at(bx + nx * halfBody, by + ny * halfBody));
  outline.push_back(at(sx + nx * halfBody, sy + ny * halfBody));
  if (doubleHeaded) outline.push_back(at(sx + nx * halfHead, sy + ny * halfHead));
  int savedWidth = penWidth_;
  if (outlineWidth >= 1) penWidth_ = outlineWidth;
  DrawPolygon(outline, filled, true);
  penWidth_ = savedWidth;
}
