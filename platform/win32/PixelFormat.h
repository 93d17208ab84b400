// Pixel rows of device-independent bitmaps (16, 24 and 32 bits, BI_RGB or BI_BITFIELDS)
// and of the screen, read and written as 0x00RRGGBB, and the nearest-neighbour stretch
// copy that every blit of the layer goes through.
#pragma once

#include <cstdint>
#include <string>

#include "platform/win32/GdiTypes.h"

namespace platform {

struct PixelLayout {
  int bitsPerPixel = 32;
  uint32_t redMask = 0x00FF0000;
  uint32_t greenMask = 0x0000FF00;
  uint32_t blueMask = 0x000000FF;
};

// Pixels of one bitmap: rows of `stride` bytes, the first row at the bottom when bottomUp.
struct BitmapView {
  uint8_t* bits = nullptr;
  int width = 0;
  int height = 0;
  int stride = 0;
  bool bottomUp = false;
  PixelLayout layout;

  // Row y counted from the top.
  uint8_t* Row(int y) const { return bits + static_cast<ptrdiff_t>(bottomUp ? height - 1 - y : y) * stride; }
};

// Bytes per row, padded to 4 bytes as DIB rows are.
int DibStride(int width, int bitsPerPixel);

// Checks a bitmap header (with its masks for BI_BITFIELDS) and fills a view without bits.
// Answers false, with a reason, for anything but 16, 24 or 32 bits, RGB or bit fields,
// positive width, non-zero height and a size that fits in memory.
bool DescribeDib(const BITMAPINFO* info, BitmapView* view, std::string* error);

void ReadPixels(const BitmapView& view, int x, int y, int count, uint32_t* out);
void WritePixels(const BitmapView& view, int x, int y, int count, const uint32_t* in);

// Copies source rectangle (sx, sy, sw, sh) (top-down coordinates of the source) into the
// destination rectangle (dx, dy, dw, dh), stretching by nearest neighbour (the centre of
// each destination pixel picks its source pixel). A negative width or height mirrors.
// Only destination pixels inside `clip` and the destination, whose source pixel lies in
// the source, are written.
void StretchCopy(const BitmapView& source, int sx, int sy, int sw, int sh, const BitmapView& destination,
                 int dx, int dy, int dw, int dh, const RECT& clip);

// Fills a destination rectangle (already clipped) with one colour.
void FillPixels(const BitmapView& destination, const RECT& area, uint32_t rgb);

}  // namespace platform
