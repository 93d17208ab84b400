/*
 * Draws a small antialiased polyline in a given colour and hands out one shared bitmap per colour.
 * Each pixel's opacity comes from sampling its distance to the line's segments. The cache keeps
 * ownership, so callers must not delete what they get.
 */
#include "platform/engine/ElementIcons.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <mutex>

#include "platform/engine/DibIG.h"

namespace {

constexpr int kSize = 32;
constexpr int kSubsamples = 4;
constexpr double kHalfWidth = 2.6;

// The line: across the icon, up and down once, as a track looks on the map.
constexpr double kLine[][2] = {{4, 24}, {11, 12}, {18, 20}, {27, 7}};

double DistanceToSegment(double x, double y, const double* a, const double* b) {
  double dx = b[0] - a[0], dy = b[1] - a[1];
  // t is the nearest position along the segment, clamped to its ends, which rounds the line's
  // tips. The division needs a and b to differ, as neighbouring points of kLine do.
  double t = std::clamp(((x - a[0]) * dx + (y - a[1]) * dy) / (dx * dx + dy * dy), 0.0, 1.0);
  double px = a[0] + t * dx - x, py = a[1] + t * dy - y;
  return std::sqrt(px * px + py * py);
}

bool OnLine(double x, double y) {
  for (size_t i = 0; i + 1 < std::size(kLine); ++i)
    if (DistanceToSegment(x, y, kLine[i], kLine[i + 1]) <= kHalfWidth) return true;
  return false;
}

// Share of the pixel's subsamples on the line, as an opacity.
int Coverage(int x, int y) {
  int hits = 0;
  for (int sy = 0; sy < kSubsamples; ++sy)
    for (int sx = 0; sx < kSubsamples; ++sx)
      hits += OnLine(x + (sx + 0.5) / kSubsamples, y + (sy + 0.5) / kSubsamples);
  // All 16 hits give 255; 8 hits give 8 * 255 / 16 = 127.
  return hits * 255 / (kSubsamples * kSubsamples);
}

std::unique_ptr<TDibIG> DrawLineIcon(int32_t color) {
  auto icon = std::make_unique<TDibIG>();
  icon->Crea(kSize, -kSize, 32, 0, nullptr, true);
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x)
      icon->PutPixel(x, y, TColorIG(static_cast<uint32_t>(color)), Coverage(x, y));
  return icon;
}

}  // namespace

TDibIG* IconoDeLinea(int32_t color) {
  static std::mutex lock;
  static std::map<int32_t, std::unique_ptr<TDibIG>> icons;
  // Held while drawing as well, so two threads asking for a new colour cannot both draw it.
  std::lock_guard<std::mutex> guard(lock);
  // A new colour gets a null entry here, filled just below. Later insertions do not move the
  // bitmap, so pointers already handed out stay valid.
  std::unique_ptr<TDibIG>& icon = icons[color];
  if (!icon) icon = DrawLineIcon(color);
  return icon.get();
}
