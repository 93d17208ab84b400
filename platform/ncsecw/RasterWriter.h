// Writes rasters in the format RasterFile reads; used by tests and fuzz seeds to make files.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/ncsecw/RasterFile.h"

namespace ncsecw {

struct RasterImage : RasterDescription {
  std::vector<uint8_t> pixels;  // height rows of width pixels of `bands` bytes

  uint8_t& At(uint32_t x, uint32_t y, uint16_t band) {
    return pixels[(size_t(y) * width + x) * bands + band];
  }
};

// Makes an image whose every sample is sample(x, y, band).
template <typename Sample>
RasterImage MakeRaster(uint16_t bands, uint32_t width, uint32_t height, Sample sample) {
  RasterImage image;
  image.bands = bands;
  image.width = width;
  image.height = height;
  image.pixels.resize(size_t(width) * height * bands);
  for (uint32_t y = 0; y < height; ++y)
    for (uint32_t x = 0; x < width; ++x)
      for (uint16_t b = 0; b < bands; ++b) image.At(x, y, b) = static_cast<uint8_t>(sample(x, y, b));
  return image;
}

// The file's bytes; texts longer than 65535 bytes are cut.
std::string EncodeRaster(const RasterImage& image);
bool WriteRaster(const std::string& hostPath, const RasterImage& image);

}  // namespace ncsecw
