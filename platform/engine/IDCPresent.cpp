/*
 * Describes the bitmap to GDI in a header built afresh for each call, then sends the area in one
 * unscaled transfer, keeping no state between calls.
 */
#include "platform/engine/IDCPresent.h"

#include "platform/win32/Gdi.h"

namespace engine_present {

bool PresentToDC(HDC dc, const TDibIG& bitmap, const TRectIG& area) {
  if (!dc || bitmap.IsEmpty() || bitmap.BitsPerPixel() != 32) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = bitmap.Width();
  // GDI reads a negative height as top-down rows, so the sign has to survive here, while the scan
  // line count below takes the absolute height.
  info.bmiHeader.biHeight = bitmap.Height();
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  // Top-down source rows: the scan lines run from the bitmap's top.
  int lines = bitmap.AbsHeight();
  // The cast only satisfies the bits accessor, which is given a non-const pointer; GDI just reads
  // the pixels.
  TDibIG& bits = const_cast<TDibIG&>(bitmap);
  // The result is the number of scan lines set, so zero becomes false.
  return SetDIBitsToDevice(dc, area.left, area.top, area.Width(), area.Height(), area.left, area.top, 0,
                           lines, TGetTDibBits(&bits).GetBits(), &info, DIB_RGB_COLORS) != 0;
}

}  // namespace engine_present
