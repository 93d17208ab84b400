// Bitmap resource files: any bytes are refused with a reason or give a bitmap whose pixels
// can be blitted in full.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32/Gdi.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string error;
  HBITMAP bitmap = platform::LoadBitmapFromMemory(data, size, &error);
  if (!bitmap) {
    if (error.empty()) std::abort();
    return 0;
  }
  BITMAP info{};
  GetObjectW(bitmap, sizeof(info), &info);
  HDC source = CreateCompatibleDC(nullptr);
  HDC target = CreateCompatibleDC(nullptr);
  HBITMAP canvas = CreateCompatibleBitmap(nullptr, 16, 16);
  SelectObject(source, bitmap);
  SelectObject(target, canvas);
  StretchBlt(target, 0, 0, 16, 16, source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
  DeleteDC(source);
  DeleteDC(target);
  DeleteObject(canvas);
  DeleteObject(bitmap);
  return 0;
}
