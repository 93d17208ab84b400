// Bitmaps with known pixels and an independent model of the drawing rules, for the
// pixel-exact tests of the drawing context.
#pragma once

#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"

namespace engine_test {

struct Pixel {
  int r = 0, g = 0, b = 0, a = 255;  // a: opacity
  bool operator==(const Pixel& o) const { return r == o.r && g == o.g && b == o.b; }
};

inline std::string ToText(const Pixel& p) {
  return "(" + std::to_string(p.r) + "," + std::to_string(p.g) + "," + std::to_string(p.b) + ")";
}

// round(x / 255) written plainly, to check the library's fast division.
inline int Round255(double x) {
  return static_cast<int>(std::floor(x / 255.0 + 0.5));
}

inline Pixel SurfacePixel(const TDibIG& surface, int x, int y) {
  const uint8_t* p = surface.Row(y) + 4 * x;
  return Pixel{p[2], p[1], p[0], 255};
}

// A pattern whose every pixel differs from its neighbours, so a wrong source pixel shows.
inline Pixel Pattern(int x, int y) {
  return Pixel{(x * 37 + y * 11) & 0xFF, (x * 5 + y * 71) & 0xFF, (x * 13 + y * 29 + 7) & 0xFF, 255};
}

// Fills a bitmap of any depth with the pattern; alpha (when it has any) from alphaAt.
template <class AlphaFn>
void FillPattern(TDibIG& dib, AlphaFn alphaAt) {
  for (int y = 0; y < dib.AbsHeight(); ++y)
    for (int x = 0; x < dib.Width(); ++x) {
      Pixel p = Pattern(x, y);
      dib.PutPixel(x, y, TColorIG::FromRGB(p.r, p.g, p.b), alphaAt(x, y));
    }
}

// The source pixel a destination column or row samples: the centre of the destination
// pixel mapped into the source rectangle.
inline int SourceIndex(int d, int dStart, int dSize, int sStart, int sSize) {
  return sStart + static_cast<int>(((2 * int64_t(d - dStart) + 1) * sSize) / (2 * int64_t(dSize)));
}

}  // namespace engine_test
