// Shared pieces of the painter tests: a drawing surface with a block font (every
// character a solid cell, so text lands where the test computes it), pixel readers, and
// the demo world on the manual clock.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/IDC.h"
#include "platform/engine/world/WorldTestSupport.h"
#include "platform/win32/Clock.h"

namespace painter_test {

// The block font: a character is round(0.6 x size) wide, a line size + size / 4 tall; a
// drawn character fills its cell but a pixel on each side and the line's top and bottom
// eighth. Sizes of 0 (no font selected) are taken as 12.
struct BlockFont {
  static int Pixels(int size) { return size > 0 ? size : 12; }
  static int Cell(int size) { return int(std::lround(0.6 * Pixels(size))); }
  static int Line(int size) { return Pixels(size) + Pixels(size) / 4; }
  static int Chars(const char* text) {
    int n = 0;
    for (const char* p = text; *p; ++p) n += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
    return n;
  }
  static TSizeIG Measure(void*, const char* text, int size, int) {
    return TSizeIG(Chars(text) * Cell(size), Line(size));
  }
  static bool Draw(void*, IDC& dc, const char* text, TRectIG& rect, uint32_t flags, TColorIG color,
                   const TColorIG*, int size, int) {
    TSizeIG extent = Measure(nullptr, text, size, 0);
    if (flags & 0x400) {
      rect.right = rect.left + extent.cx;
      rect.bottom = rect.top + extent.cy;
      return true;
    }
    int x = rect.left, y = rect.top;
    if (flags & 0x1) x += (rect.Width() - extent.cx) / 2;
    if (flags & 0x2) x = rect.right - extent.cx;
    if (flags & 0x4) y += (rect.Height() - extent.cy) / 2;
    int band = extent.cy / 8;
    dc.SetBrush(color, 0);
    for (int i = 0; i < Chars(text); ++i) {
      int left = x + i * Cell(size);
      dc.Rectangle(left + 1, y + band, left + Cell(size) - 1, y + extent.cy - band);
    }
    return true;
  }
  static void Install(IDC& dc) {
    TFontFunctionCallbacks callbacks;
    callbacks.draw = &Draw;
    callbacks.measure = &Measure;
    dc.SetFontFunctionCallbacks(callbacks);
  }
};

// A surface of the screen's size, painted between the constructor and Finish.
class Surface {
 public:
  Surface(int width, int height, TColorIG ground = TColorIG::FromRGB(0xF0, 0xF0, 0xF0)) : ground_(ground) {
    BlockFont::Install(dc);
    dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, 0, 0);
    dc.SetBrush(ground, 0);
    dc.Rectangle(0, 0, width, height);
  }
  TDibIG& Finish() {
    if (dc.IsPainting()) dc.EndPaintDib(&picture);
    return picture;
  }
  TColorIG Ground() const { return ground_; }

  IDCdir dc;
  TDibIG picture;

 private:
  TColorIG ground_;
};

inline uint32_t At(const TDibIG& picture, int x, int y) {
  return picture.GetPixel(x, y).Value() & 0xFFFFFF;
}

// Pixels in the rectangle that differ from the colour.
inline int CountOther(const TDibIG& picture, const TRectIG& r, uint32_t colour) {
  int n = 0;
  for (int y = std::max(0, r.top); y < std::min(picture.AbsHeight(), r.bottom); ++y)
    for (int x = std::max(0, r.left); x < std::min(picture.Width(), r.right); ++x)
      n += At(picture, x, y) != colour;
  return n;
}

// The smallest rectangle holding every pixel that differs from the colour.
inline TRectIG InkBounds(const TDibIG& picture, uint32_t colour) {
  TRectIG ink(1 << 20, 1 << 20, -1, -1);
  for (int y = 0; y < picture.AbsHeight(); ++y)
    for (int x = 0; x < picture.Width(); ++x)
      if (At(picture, x, y) != colour) {
        ink.left = std::min(ink.left, x);
        ink.top = std::min(ink.top, y);
        ink.right = std::max(ink.right, x + 1);
        ink.bottom = std::max(ink.bottom, y + 1);
      }
  return ink.right < 0 ? TRectIG() : ink;
}

// Opaque pixels of a picture (any depth, alpha or not); `key` pixels count as clear.
inline int OpaqueCount(const TDibIG& picture, uint32_t key = 0xFFFFFFFFu) {
  int n = 0;
  for (int y = 0; y < picture.AbsHeight(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      int opacity = 255;
      uint32_t c = picture.GetPixel(x, y, &opacity).Value() & 0xFFFFFF;
      n += opacity > 0 && c != key;
    }
  return n;
}

// The demo world inside a facade, started at tick 1000 on the manual clock at 10:00.
class WorldFixture : public ::testing::Test {
 protected:
  void SetUp() override { worldtest::StartDemo(engine.Mundo().motor, 1000); }
  world::WorldEngine& Motor() { return engine.Mundo().motor; }
  void Advance(uint32_t ms) { clock->Advance(ms); }

  platform::ScopedManualClock clock{1000};
  TOrvaneEngineInterface engine;
};

}  // namespace painter_test
