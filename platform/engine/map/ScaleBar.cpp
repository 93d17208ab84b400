/*
 * Tries round distances upwards, keeps the last whose bar fits, and writes it in metres or
 * kilometres.
 */
#include "platform/engine/map/ScaleBar.h"

#include <cmath>
#include <cstdio>

namespace engine_map {

bool ChooseScaleBar(double metresPerPixel, int room, ScaleBar& bar) {
  if (!(metresPerPixel > 0) || room <= 0) return false;
  bool found = false;
  for (double decade = 1.0; decade <= 1e7; decade *= 10) {
    for (double step : {1.0, 2.0, 5.0}) {
      double metres = step * decade;
      int pixels = static_cast<int>(std::lround(metres / metresPerPixel));
      // Ends this decade only; later ones stop at their first step. At 2 m a pixel and room 120,
      // 200 m (100 pixels) is kept.
      if (pixels > room) break;
      bar.metres = metres;
      bar.pixels = pixels;
      found = true;
    }
  }
  if (!found) return false;
  char text[32];
  if (bar.metres < 1000)
    std::snprintf(text, sizeof text, "%d m", static_cast<int>(bar.metres));
  else
    std::snprintf(text, sizeof text, "%d km", static_cast<int>(bar.metres / 1000));
  bar.text = text;
  return true;
}

}  // namespace engine_map
