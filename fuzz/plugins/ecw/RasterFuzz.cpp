// Raster files as the engine hands them to the plug-in: open, read one zone, close, and read
// the calibration. Input: six little-endian int32 (x0, x1, y0, y1, wanted width, wanted
// height), then the file.
#include <sys/mman.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "plugins/ecw/OrvaPlugIn.h"

namespace {

void Ignore(OrvaPlugInTextSink*, const char*) {}

struct Bitmap : OrvaPlugInBitmap {
  std::vector<uint8_t> pixels;
};

void Allocate(OrvaPlugInBitmap* record) {
  auto* bitmap = static_cast<Bitmap*>(record);
  bitmap->stride = (bitmap->width * bitmap->bitsPerPixel + 31) / 32 * 4;
  bitmap->pixels.assign(size_t(bitmap->stride) * -bitmap->height, 0);
  bitmap->rows = bitmap->pixels.data();
}

int32_t Int32(const uint8_t* p) {
  return int32_t(uint32_t(p[0]) | p[1] << 8 | p[2] << 16 | uint32_t(p[3]) << 24);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 24) return 0;
  int fd = ::memfd_create("raster", MFD_CLOEXEC);
  if (fd < 0) return 0;
  if (::write(fd, data + 24, size - 24) == ssize_t(size - 24)) {
    std::string path = "/proc/self/fd/" + std::to_string(fd);
    OrvaPlugInTextSink sink{&Ignore};
    OrvaPlugInRaster raster{};
    if (OrvaPlugIn_Abre_Raster(path.c_str(), &raster, &sink)) {
      int32_t width = Int32(data + 16), height = Int32(data + 20);
      Bitmap bitmap{};
      bitmap.allocate = &Allocate;
      OrvaPlugIn_Abre_Zona(&raster, Int32(data), Int32(data + 4), Int32(data + 8), Int32(data + 12), &width,
                           &height, &bitmap, &sink);
      OrvaPlugIn_Cierra_Raster(&raster);
    }
    OrvaPlugIn_Lee_Calibracion(path.c_str(), &sink, &sink);
  }
  ::close(fd);
  return 0;
}
