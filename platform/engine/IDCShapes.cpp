// Pens, brushes and shapes of the drawing context. Everything ends in FillSpan or a pen
// plot, which clip to the surface and the selected clip rectangle.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/IDC.h"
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

}  // namespace

void IDC::FillSpan(int y, int x0, int x1, TColorIG color, int opacity) {
  TDibIG* surface = Target();
  TRectIG clip = ClipBounds();
  if (!surface || y < clip.top || y >= clip.bottom) return;
  x0 = std::max(x0, clip.left);
  x1 = std::min(x1, clip.right);
  if (x0 >= x1 || opacity <= 0) return;
  uint32_t* row = reinterpret_cast<uint32_t*>(surface->Row(y));
  uint32_t word = SurfaceWord(color);
  if (opacity >= 255) {
    std::fill(row + x0, row + x1, word);
  } else {
    for (int x = x0; x < x1; ++x) row[x] = BlendWord(word, row[x], static_cast<uint32_t>(opacity));
  }
}

void IDC::FillRect(TRectIG rect, TColorIG color, int opacity) {
  TRectIG r = rect.Intersect(ClipBounds());
  for (int y = r.top; y < r.bottom; ++y) FillSpan(y, r.left, r.right, color, opacity);
}

void IDC::SetPixel(int x, int y, TColorIG color, int opacity) {
  FillSpan(y, x, x + 1, color, std::min(opacity, 255));
}

void IDC::PlotPen(int x, int y) {
  int w = penWidth_;
  int x0 = x - (w - 1) / 2, y0 = y - (w - 1) / 2;
  for (int yy = y0; yy < y0 + w; ++yy) FillSpan(yy, x0, x0 + w, penColor_, 255);
}

// With a hatch selected, outlines keep every other pixel, in the hatch colour.
void IDC::PlotPenDot(int x, int y, int& dotCounter) {
  if (!hatch_) {
    PlotPen(x, y);
    return;
  }
  if (dotCounter++ % 2 == 0) FillSpan(y, x, x + 1, hatchColor_, 255);
}

// Pen squares of every point from (xa, ya) to (xb, yb), both included, on one row or
// column: one filled rectangle instead of a square per point.
void IDC::PlotPenRun(int xa, int ya, int xb, int yb) {
  int w = penWidth_, o = (w - 1) / 2;
  FillRect(TRectIG(std::min(xa, xb) - o, std::min(ya, yb) - o, std::max(xa, xb) - o + w,
                   std::max(ya, yb) - o + w),
           penColor_, 255);
}

void IDC::Line(int x1, int y1, int x2, int y2) {
  if (penStyle_ == kPenNull || !Target() || (x1 == x2 && y1 == y2)) return;
  int sx = x1 < x2 ? 1 : -1, sy = y1 < y2 ? 1 : -1;
  if (!hatch_ && (y1 == y2 || x1 == x2)) {
    // The end point is not drawn.
    PlotPenRun(x1, y1, y1 == y2 ? x2 - sx : x2, x1 == x2 ? y2 - sy : y2);
    return;
  }
  int w = penWidth_, o = (w - 1) / 2;
  TRectIG reach(std::min(x1, x2) - o, std::min(y1, y2) - o, std::max(x1, x2) - o + w, std::max(y1, y2) - o + w);
  TRectIG clip = ClipBounds();
  if (reach.right <= clip.left || reach.left >= clip.right || reach.bottom <= clip.top || reach.top >= clip.bottom)
    return;
  int dx = std::abs(x2 - x1), dy = -std::abs(y2 - y1);
  int err = dx + dy, dots = 0;
  int x = x1, y = y1;
  while (x != x2 || y != y2) {
    PlotPenDot(x, y, dots);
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
  if (brushStyle_ != kBrushNull) FillRect(rect, brushColor_, 255);
}

void IDC::Rectangle(int left, int top, int right, int bottom) {
  Rectangle(TRectIG(left, top, right, bottom));
}

void IDC::RectangleA(const TRectIG& rect, int opacity) {
  if (brushStyle_ != kBrushNull) FillRect(rect, brushColor_, std::clamp(opacity, 0, 255));
}

void IDC::Rectangle_Vacio(const TRectIG& r) {
  Rectangle_Vacio(r.left, r.top, r.right, r.bottom);
}

void IDC::Rectangle_Vacio(int left, int top, int right, int bottom) {
  if (penStyle_ == kPenNull || !Target()) return;
  if (right < left) std::swap(left, right);
  if (bottom < top) std::swap(top, bottom);
  if (!hatch_) {
    PlotPenRun(left, top, right, top);
    if (bottom > top) PlotPenRun(right, top + 1, right, bottom);
    if (bottom > top && right > left) PlotPenRun(left, bottom, right - 1, bottom);
    if (right > left && bottom > top + 1) PlotPenRun(left, top + 1, left, bottom - 1);
    return;
  }
  int dots = 0;
  for (int x = left; x <= right; ++x) PlotPenDot(x, top, dots);
  for (int y = top + 1; y <= bottom; ++y) PlotPenDot(right, y, dots);
  if (bottom > top)
    for (int x = right - 1; x >= left; --x) PlotPenDot(x, bottom, dots);
  if (right > left)
    for (int y = bottom - 1; y > top; --y) PlotPenDot(left, y, dots);
}

// Half-width of a disc of radius r at vertical distance dy from its centre.
static int DiscHalf(int r, int dy) {
  return static_cast<int>(std::floor(std::sqrt(double(r) * r - double(dy) * dy) + 1e-9));
}

void IDC::RoundRect(const TRectIG& rect, int radius, bool fill) {
  if (rect.IsEmpty() || !Target()) return;
  int rr = std::max(0, std::min({radius, (rect.Width() - 1) / 2, (rect.Height() - 1) / 2}));
  int l = rect.left, t = rect.top, r = rect.right - 1, b = rect.bottom - 1;
  // Insets of the corner rows, from the corner circles centred rr inside each corner.
  auto inset = [&](int y) {
    int dy = y < t + rr ? t + rr - y : (y > b - rr ? y - (b - rr) : 0);
    return dy == 0 ? 0 : rr - DiscHalf(rr, dy);
  };
  if (fill && brushStyle_ != kBrushNull) {
    for (int y = t; y <= b; ++y) FillSpan(y, l + inset(y), r - inset(y) + 1, brushColor_, 255);
  }
  if (penStyle_ == kPenNull) return;
  // Outline: the shape's pixels that a neighbouring row does not cover, plus each row's ends.
  int dots = 0;
  for (int y = t; y <= b; ++y) {
    int in = inset(y);
    if (y == t || y == b) {
      for (int x = l + in; x <= r - in; ++x) PlotPenDot(x, y, dots);
      continue;
    }
    int last = l + std::max({in, inset(y - 1), inset(y + 1)}) - 1;
    for (int x = l + in; x <= std::max(l + in, last); ++x) {
      PlotPenDot(x, y, dots);
      PlotPenDot(r - (x - l), y, dots);
    }
  }
}

void IDC::Rectangle_Arrodonit(const TRectIG& rect, int radius) {
  RoundRect(rect, radius, true);
}

void IDC::Rectangle_Arrodonit_Vacio(const TRectIG& rect, int radius) {
  RoundRect(rect, radius, false);
}

void IDC::Circle(int cx, int cy, int radius) {
  if (penStyle_ == kPenNull || radius < 0 || !Target()) return;
  int x = radius, y = 0, err = 1 - radius, dots = 0;
  while (x >= y) {
    const int pts[8][2] = {{x, y}, {y, x}, {-y, x}, {-x, y}, {-x, -y}, {-y, -x}, {y, -x}, {x, -y}};
    for (const auto& p : pts) PlotPenDot(cx + p[0], cy + p[1], dots);
    ++y;
    if (err < 0) {
      err += 2 * y + 1;
    } else {
      --x;
      err += 2 * (y - x) + 1;
    }
  }
}

void IDC::CircleSolid(int cx, int cy, int radius) {
  if (brushStyle_ == kBrushNull || radius < 0) return;
  for (int dy = -radius; dy <= radius; ++dy) {
    int half = DiscHalf(radius, dy);
    FillSpan(cy + dy, cx - half, cx + half + 1, brushColor_, 255);
  }
}

void IDC::FillPolygon(const std::vector<TPointIG>& points, TColorIG color) {
  if (points.size() < 3) return;
  int top = points[0].y, bottom = points[0].y;
  for (const TPointIG& p : points) {
    top = std::min(top, p.y);
    bottom = std::max(bottom, p.y);
  }
  std::vector<double> xs;
  for (int y = top; y < bottom; ++y) {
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
      FillSpan(y, static_cast<int>(std::ceil(xs[i] - 0.5)), static_cast<int>(std::ceil(xs[i + 1] - 0.5)),
               color, 255);
    }
  }
}

void IDC::DrawPolygon(const std::vector<TPointIG>& points, bool fill, bool outline) {
  if (fill && brushStyle_ != kBrushNull) FillPolygon(points, brushColor_);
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
