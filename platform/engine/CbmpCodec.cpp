// The compiled bitmap form ".cbmp": a bitmap as held in memory, packed. Layout, all
// numbers little-endian:
//   0  "CBMP"
//   4  u8  version (1)
//   5  u8  bits per pixel (8, 16, 24 or 32)
//   6  u8  flags: 1 the 32-bit alpha bytes count, 2 an alpha plane follows the pixels,
//                 4 premultiplied colours
//   7  u8  0
//   8  i32 width
//   12 i32 height (negative: rows top-down)
//   16 u32 packed size
//   20 u32 unpacked size: the padded pixel rows in stored order, then the alpha plane
//   24 zlib stream of those bytes
#include <zlib.h>

#include <cstring>

#include "platform/engine/ByteCoding.h"
#include "platform/engine/ImageCodecs.h"

namespace engine_codecs {

using namespace engine_bytes;

namespace {

constexpr size_t kHeader = 24;
constexpr uint8_t kAlpha32 = 1, kAlphaPlane = 2, kPremultiplied = 4;

bool ParseHeader(const uint8_t* data, size_t size, ImageHeader& header, uint8_t& flags) {
  if (!IsCbmp(data, size) || size < kHeader || data[4] != 1) return false;
  header.bitsPerPixel = data[5];
  flags = data[6];
  header.width = static_cast<int32_t>(Le32(data + 8));
  header.height = static_cast<int32_t>(Le32(data + 12));
  int bpp = header.bitsPerPixel;
  if (bpp != 8 && bpp != 16 && bpp != 24 && bpp != 32) return false;
  if (header.height == INT32_MIN || header.width <= 0 || header.height == 0) return false;
  return SizeAcceptable(header.width, header.height < 0 ? -int64_t(header.height) : header.height);
}

}  // namespace

bool IsCbmp(const uint8_t* data, size_t size) {
  return size >= 4 && std::memcmp(data, "CBMP", 4) == 0;
}

bool PeekCbmp(const uint8_t* data, size_t size, ImageHeader& header) {
  uint8_t flags;
  return ParseHeader(data, size, header, flags);
}

bool DecodeCbmp(const uint8_t* data, size_t size, TDibIG& out, std::string& error) {
  ImageHeader header;
  uint8_t flags = 0;
  if (!ParseHeader(data, size, header, flags)) {
    error = IsCbmp(data, size) ? "Damaged CBMP file: bad header" : "Not a CBMP file";
    return false;
  }
  bool plane = (flags & kAlphaPlane) && header.bitsPerPixel != 24 && header.bitsPerPixel != 32;
  bool alpha = (flags & kAlpha32) || plane;
  int64_t absHeight = header.height < 0 ? -int64_t(header.height) : header.height;
  int64_t stride = ((int64_t(header.width) * header.bitsPerPixel + 31) / 32) * 4;
  size_t pixelBytes = static_cast<size_t>(stride * absHeight);
  size_t planeBytes = plane ? pixelBytes / (header.bitsPerPixel / 8) : 0;
  uint32_t packed = Le32(data + 16), unpacked = Le32(data + 20);
  // zlib packs at most about 1032 to 1: a smaller packed size cannot hold the pixels.
  if (packed > size - kHeader || unpacked != pixelBytes + planeBytes ||
      uint64_t(packed) * 1032 + 64 < unpacked) {
    error = "Damaged CBMP file: sizes do not match";
    return false;
  }
  TDibIG image;
  if (!image.Crea(header.width, header.height, header.bitsPerPixel, 0, nullptr, alpha)) {
    error = "Damaged CBMP file: bad size";
    return false;
  }
  TGetTDibBits bits(&image);
  if (!InflateExactly(data + kHeader, packed, false,
                      {{bits.GetBits(), pixelBytes}, {bits.GetBitsAlpha(), planeBytes}})) {
    error = "Damaged CBMP file: pixel data cannot be unpacked";
    return false;
  }
  if (flags & kPremultiplied) image.Set_PreMultiplied(true);
  out.Swap(image);
  return true;
}

bool EncodeCbmp(const TDibIG& source, std::vector<uint8_t>& out, std::string& error) {
  if (source.IsEmpty()) {
    error = "Empty bitmap";
    return false;
  }
  TDibIG& image = const_cast<TDibIG&>(source);
  TGetTDibBits bits(&image);
  size_t pixelBytes = static_cast<size_t>(image.BitsSize());
  size_t planeBytes = image.HasAlphaPlane() ? pixelBytes / (image.BitsPerPixel() / 8) : 0;
  std::vector<uint8_t> raw(pixelBytes + planeBytes);
  std::memcpy(raw.data(), bits.GetBits(), pixelBytes);
  if (planeBytes) std::memcpy(raw.data() + pixelBytes, bits.GetBitsAlpha(), planeBytes);
  uLongf packed = compressBound(static_cast<uLong>(raw.size()));
  out.assign(kHeader + packed, 0);
  if (compress2(out.data() + kHeader, &packed, raw.data(), static_cast<uLong>(raw.size()),
                Z_BEST_COMPRESSION) != Z_OK) {
    error = "Cannot pack the bitmap";
    return false;
  }
  out.resize(kHeader + packed);
  std::memcpy(out.data(), "CBMP", 4);
  out[4] = 1;
  out[5] = static_cast<uint8_t>(image.BitsPerPixel());
  out[6] =
      static_cast<uint8_t>((image.BitsPerPixel() == 32 && image.Tiene_Alphas() ? kAlpha32 : 0) |
                           (planeBytes ? kAlphaPlane : 0) | (image.Is_PreMultiplied() ? kPremultiplied : 0));
  PutLe32(out.data() + 8, static_cast<uint32_t>(image.Width()));
  PutLe32(out.data() + 12, static_cast<uint32_t>(image.Height()));
  PutLe32(out.data() + 16, static_cast<uint32_t>(packed));
  PutLe32(out.data() + 20, static_cast<uint32_t>(raw.size()));
  return true;
}

}  // namespace engine_codecs
