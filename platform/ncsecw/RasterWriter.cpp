/*
 * Serialises an image into the raster layout and writes it to disk. The Put helpers append
 * little-endian fields to one growing string, so the order of the calls in EncodeRaster is the
 * file layout. WriteRaster encodes the whole image in memory, then writes it in one go.
 */
#include "platform/ncsecw/RasterWriter.h"

#include <algorithm>
#include <cstring>
#include <fstream>

#include "platform/ncsecw/RasterFile.h"

namespace ncsecw {

namespace {

void PutU16(std::string& out, uint16_t v) {
  out += static_cast<char>(v & 0xFF);
  out += static_cast<char>(v >> 8);
}

void PutU32(std::string& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void PutF64(std::string& out, double v) {
  uint64_t bits;
  std::memcpy(&bits, &v, sizeof bits);
  for (int i = 0; i < 8; ++i) out += static_cast<char>((bits >> (8 * i)) & 0xFF);
}

// Prefix and text use the same clamped count: 70000 bytes are stored as length 65535 and 65535
// bytes, so the fields after them stay findable.
void PutText(std::string& out, const std::string& text) {
  size_t length = std::min<size_t>(text.size(), 0xFFFF);
  PutU16(out, static_cast<uint16_t>(length));
  out.append(text, 0, length);
}

}  // namespace

std::string EncodeRaster(const RasterImage& image) {
  std::string out(kRasterMagic, sizeof kRasterMagic);
  PutU16(out, kRasterVersion);
  PutU16(out, image.bands);
  PutU32(out, image.width);
  PutU32(out, image.height);
  PutF64(out, image.cellIncrementX);
  PutF64(out, image.cellIncrementY);
  PutF64(out, image.originX);
  PutF64(out, image.originY);
  PutText(out, image.datum);
  PutText(out, image.projection);
  out.append(reinterpret_cast<const char*>(image.pixels.data()), image.pixels.size());
  return out;
}

bool WriteRaster(const std::string& hostPath, const RasterImage& image) {
  // When the open fails, the stream is in a failed state, the write does nothing and the result is
  // false.
  std::ofstream file(hostPath, std::ios::binary | std::ios::trunc);
  std::string bytes = EncodeRaster(image);
  file.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(file);
}

}  // namespace ncsecw
