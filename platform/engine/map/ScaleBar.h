// The map scale bar's distance: the longest round distance (1, 2 or 5 times a power of ten
// metres) whose bar fits the room the scale control gives, at the metres a pixel at the
// car's point (the anchor, where a 3-D view keeps its 2-D scale).
#pragma once

#include <string>

namespace engine_map {

struct ScaleBar {
  double metres = 0.0;
  int pixels = 0;
  std::string text;  // "200 m", "1 km", "20 km"
};

// False when not even a metre fits in `room` pixels.
bool ChooseScaleBar(double metresPerPixel, int room, ScaleBar& bar);

}  // namespace engine_map
