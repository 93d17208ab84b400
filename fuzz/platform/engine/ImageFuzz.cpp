// Image file readers (PNG, JPEG, BMP, CBMP) and the header peek over arbitrary bytes; a
// bitmap that was read is drawn and written again.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/DibIGformat.h"
#include "platform/engine/IDC.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TDibIGformat image;
  DString error;
  if (!image.ReadFromMemory(data, size, error)) return 0;
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 16, 16), nullptr, -1, -1);
  dc.StretchDIBits_Transparent(TRectIG(-3, -3, 19, 12), TRectIG(0, 0, image.Width(), image.AbsHeight()),
                               &image, TColorIG(0xFF00FF));
  std::vector<uint8_t> out;
  image.WriteToMemory(TImageFormatIG::Cbmp, out, error);
  return 0;
}
