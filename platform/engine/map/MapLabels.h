// The map's names: each text is drawn once, through the drawing context's text callbacks
// (the program's fonts, UTF-8 text), into a coverage mask with a halo round its glyphs,
// and kept; a frame then paints the masks upright or turned along a road, where they do
// not cover one another.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/engine/IDC.h"

namespace engine_map {

struct LabelImage {
  int width = 0, height = 0;  // 0: the text could not be drawn
  std::vector<uint8_t> text, halo;
};

class LabelCache {
 public:
  // The image of a text at a font size and style, with a halo of haloRadius pixels; null
  // when the context has no text callbacks or the text draws nothing.
  const LabelImage* Get(IDC& dc, const std::string& text, int size, int style, int haloRadius);
  void Clear() { images_.clear(); }

 private:
  bool Render(const TFontFunctionCallbacks& callbacks, const std::string& text, int size, int style,
              int haloRadius, LabelImage& image);

  std::unordered_map<std::string, LabelImage> images_;
  const void* fontsUser_ = nullptr;
  IDC scratch_;
};

// Where names go in one frame: boxes already taken are not covered again.
class LabelPlacer {
 public:
  void Reset(const TRectIG& area) {
    area_ = area;
    taken_.clear();
  }
  // Keeps a box out of the labels' way (the car's arrow, symbols).
  void Reserve(const TRectIG& box) { taken_.push_back(box); }
  // The box a label of that size covers at a centre and angle (radians, clockwise).
  static TRectIG BoxOf(double cx, double cy, double angle, int width, int height);
  // True, taking the box, when it lies inside the area and covers no taken box.
  bool Take(const TRectIG& box);
  const std::vector<TRectIG>& Taken() const { return taken_; }

 private:
  TRectIG area_;
  std::vector<TRectIG> taken_;
};

// Paints a label centred at (cx, cy), turned by angle (radians, clockwise): first the halo,
// then the glyphs. Drawn within the context's clip only.
void PaintLabel(IDC& dc, const LabelImage& image, double cx, double cy, double angle, TColorIG text,
                TColorIG halo);

}  // namespace engine_map
