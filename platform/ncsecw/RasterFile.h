// Reader of the raster format this build decodes in place of ECW. All integers are
// little-endian, doubles are IEEE 754 binary64 stored little-endian.
//
//   offset     size  field
//   0          4     magic "LRST"
//   4          2     version, 1
//   6          2     band count, 1 to 4
//   8          4     width in pixels, 1 to 2^31 - 1
//   12         4     height in pixels, 1 to 2^31 - 1
//   16         8     cell increment x (map units per pixel)
//   24         8     cell increment y
//   32         8     origin x (map position of the top-left corner)
//   40         8     origin y
//   48         2     datum length D
//   50         D     datum text, no terminator, no zero bytes
//   50 + D     2     projection length P
//   52 + D     P     projection text, likewise
//   52 + D + P       pixels: height rows top-down, each width pixels of one byte per band
//                    (band 0 first); bytes after the last row are ignored
//
// A file shorter than its pixels, or with any other field out of range, is refused.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace ncsecw {

// What a raster says of itself.
struct RasterDescription {
  uint16_t bands = 1;
  uint32_t width = 0;
  uint32_t height = 0;
  double cellIncrementX = 1;
  double cellIncrementY = -1;
  double originX = 0;
  double originY = 0;
  std::string datum;
  std::string projection;
};

struct RasterHeader : RasterDescription {
  uint64_t pixelOffset = 0;
};

constexpr char kRasterMagic[4] = {'L', 'R', 'S', 'T'};
constexpr uint16_t kRasterVersion = 1;
constexpr uint16_t kMaxBands = 4;
constexpr size_t kFixedHeaderSize = 48;
constexpr size_t kMaxHeaderSize = kFixedHeaderSize + 2 + 0xFFFF + 2 + 0xFFFF;

// Parses the header at the start of data; false when it is malformed or incomplete.
bool ParseRasterHeader(const uint8_t* data, size_t size, RasterHeader& header);

class RasterFile {
 public:
  enum class OpenResult { Ok, NotFound, Unreadable, Invalid };

  RasterFile() = default;
  ~RasterFile();
  RasterFile(const RasterFile&) = delete;
  RasterFile& operator=(const RasterFile&) = delete;

  OpenResult Open(const std::string& hostPath);
  const RasterHeader& header() const { return header_; }

  // Reads count pixels of row y from column x (all bands of each pixel); the caller keeps
  // the span inside the raster.
  bool ReadPixels(uint32_t y, uint32_t x, uint32_t count, uint8_t* out) const;

 private:
  int fd_ = -1;
  RasterHeader header_;
};

}  // namespace ncsecw
