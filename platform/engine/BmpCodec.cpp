// Windows bitmap files: 1, 4 and 8 bits with a palette (read as 24 bits), 16 bits (5-5-5,
// or bit fields such as 5-6-5, 5-5-5 and 4-4-4-4), 24 bits and 32 bits; 16- and 32-bit
// bit fields with an alpha mask give alpha. Compressed files are refused. The row order of
// the file (the sign of its height) is kept.
#include <cstring>

#include "platform/engine/ByteCoding.h"
#include "platform/engine/ImageCodecs.h"
#include "platform/engine/PixelFormats.h"

namespace engine_codecs {

namespace {

using engine_bytes::Le16;
using engine_bytes::Le32;
using engine_pixels::Rgba;

// Appends the low byte first, as the file format wants: 40 goes out as 28 00 00 00 in hex.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}

constexpr uint32_t kBiRgb = 0, kBiBitfields = 3;

// Header values as read from the file. The height keeps its sign, and the masks stay 0 unless the
// file holds bit fields; DecodeBmp then fills in the usual ones for 16 and 32 bits.
struct BmpInfo {
  uint32_t dataOffset = 0;
  uint32_t headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;
  uint16_t bpp = 0;
  uint32_t compression = 0;
  uint32_t colorsUsed = 0;
  uint32_t masks[4] = {0, 0, 0, 0};  // red, green, blue, alpha
};

// Reads and checks the header alone, so PeekBmp and DecodeBmp refuse the same headers. The first
// test guarantees 54 bytes, which covers each fixed field read below and keeps size - 14 from
// wrapping. Whether the pixels and palette fit is left to DecodeBmp.
bool ParseInfo(const uint8_t* data, size_t size, BmpInfo& info, std::string& error) {
  if (size < 14 + 40 || data[0] != 'B' || data[1] != 'M') {
    error = "Not a BMP file";
    return false;
  }
  info.dataOffset = Le32(data + 10);
  info.headerSize = Le32(data + 14);
  if (info.headerSize < 40 || info.headerSize > size - 14) {
    error = "Damaged BMP file: unsupported header";
    return false;
  }
  const uint8_t* h = data + 14;
  info.width = static_cast<int32_t>(Le32(h + 4));
  info.height = static_cast<int32_t>(Le32(h + 8));
  info.bpp = Le16(h + 14);
  info.compression = Le32(h + 16);
  info.colorsUsed = Le32(h + 32);
  if (info.compression == kBiBitfields) {
    // Masks follow a 40-byte header, or sit inside a larger one.
    size_t at = 14 + 40;
    // Only a header of 56 bytes or more has room for the fourth (alpha) mask: 40 + 4 * 4 = 56.
    // With a shorter one, alpha stays 0 and the picture is opaque.
    size_t count = info.headerSize >= 56 ? 4 : 3;
    if (at + 4 * count > size) {
      error = "Damaged BMP file: missing bit fields";
      return false;
    }
    for (size_t i = 0; i < count; ++i) info.masks[i] = Le32(data + at + 4 * i);
    if (info.headerSize < 56) info.masks[3] = 0;
  } else if (info.compression != kBiRgb) {
    error = "Compressed BMP files are not supported";
    return false;
  }
  // INT32_MIN is refused because it has no positive counterpart; DecodeBmp relies on this when it
  // negates the height as a plain int.
  if (info.width <= 0 || info.height == 0 || info.height == INT32_MIN ||
      !SizeAcceptable(info.width, info.height < 0 ? -int64_t(info.height) : info.height)) {
    error = "Damaged BMP file: bad size";
    return false;
  }
  if (info.bpp != 1 && info.bpp != 4 && info.bpp != 8 && info.bpp != 16 && info.bpp != 24 && info.bpp != 32) {
    error = "Damaged BMP file: bad depth";
    return false;
  }
  return true;
}

// Value of a masked field scaled to 0...255.
uint8_t Field(uint32_t pixel, uint32_t mask) {
  // An absent mask must leave here, or the search for its lowest set bit would never end.
  if (!mask) return 0;
  int shift = 0;
  while (!((mask >> shift) & 1)) ++shift;
  uint32_t max = mask >> shift;
  // Adding max / 2 rounds to the nearest value. With the 5-bit mask 0x7C00, max is 31, and a field
  // of 16 gives (16 * 255 + 15) / 31 = 132. The product is taken in 64 bits since a wide mask
  // would overflow 32.
  return static_cast<uint8_t>((uint64_t((pixel & mask) >> shift) * 255 + max / 2) / max);
}

}  // namespace

bool IsBmp(const uint8_t* data, size_t size) {
  return size >= 2 && data[0] == 'B' && data[1] == 'M';
}

bool PeekBmp(const uint8_t* data, size_t size, ImageHeader& header) {
  BmpInfo info;
  std::string error;
  if (!ParseInfo(data, size, info, error)) return false;
  header.width = info.width;
  header.height = info.height;
  // Palette depths are reported as 24, the depth DecodeBmp gives them.
  header.bitsPerPixel = info.bpp < 16 ? 24 : info.bpp;
  return true;
}

// Builds the picture in a local image and swaps it into out at the end, so a refused file leaves
// out as it was.
bool DecodeBmp(const uint8_t* data, size_t size, TDibIG& out, std::string& error) {
  BmpInfo info;
  if (!ParseInfo(data, size, info, error)) return false;
  int absHeight = info.height < 0 ? -info.height : info.height;
  // Rows are padded to whole 32-bit words: 3 pixels of 24 bits are 72 bits, (72 + 31) / 32 = 3
  // words, 12 bytes.
  size_t stride = ((static_cast<size_t>(info.width) * info.bpp + 31) / 32) * 4;
  // The offset is tested first, so that the subtraction cannot wrap.
  if (info.dataOffset > size || stride * absHeight > size - info.dataOffset) {
    error = "Damaged BMP file: pixel data cut short";
    return false;
  }
  // A colour count of 0 means the full palette of the depth, such as 16 entries for 4 bits.
  uint32_t paletteCount = info.bpp <= 8 ? (info.colorsUsed ? info.colorsUsed : (1u << info.bpp)) : 0;
  // The palette follows the header, and also the three masks when these stand behind a short
  // header: 14 + 40 + 12 = 66.
  size_t paletteAt =
      14 + info.headerSize + (info.compression == kBiBitfields && info.headerSize < 56 ? 12 : 0);
  // The palette must end before the pixels start. As the pixel offset is already known to lie
  // within the data, this also keeps the palette reads inside it.
  if (paletteCount > 256 || paletteAt + 4 * size_t(paletteCount) > info.dataOffset) {
    error = "Damaged BMP file: bad palette";
    return false;
  }
  bool masked = info.compression == kBiBitfields;
  // Uncompressed 16-bit files are 5-5-5, uncompressed 32-bit files 8-8-8 with an unused top byte,
  // hence no alpha mask.
  if (!masked && info.bpp == 16) {
    info.masks[0] = 0x7C00, info.masks[1] = 0x03E0, info.masks[2] = 0x001F;
  } else if (!masked && info.bpp == 32) {
    info.masks[0] = 0xFF0000, info.masks[1] = 0xFF00, info.masks[2] = 0xFF, info.masks[3] = 0;
  }
  bool alpha = info.bpp >= 16 && info.bpp != 24 && info.masks[3] != 0;
  // 5-6-5 is the one 16-bit layout whose rows are copied unchanged; others go through Field pixel
  // by pixel.
  bool native565 = info.bpp == 16 && !alpha && info.masks[0] == 0xF800 && info.masks[1] == 0x07E0 &&
                   info.masks[2] == 0x001F;
  int depth = info.bpp <= 8 || info.bpp == 24 ? 24 : (info.bpp == 16 ? 16 : 32);
  // Other 16-bit layouts widen to 24 bits, or to 32 to keep their alpha.
  if (info.bpp == 16 && !native565) depth = alpha ? 32 : 24;
  TDibIG image;
  if (!image.Crea(info.width, info.height, depth, 0, nullptr, alpha)) {
    error = "Damaged BMP file: bad size";
    return false;
  }
  const uint8_t* palette = data + paletteAt;
  for (int line = 0; line < absHeight; ++line) {
    const uint8_t* src = data + info.dataOffset + stride * line;
    // Rows are kept in the file's order: stored line i is the image's stored line i.
    int y = info.height < 0 ? line : absHeight - 1 - line;
    uint8_t* dst = image.Row(y);
    if (info.bpp == 24 || native565) {
      // Copies only the pixels, not the padding at the row's end.
      std::memcpy(dst, src, static_cast<size_t>(info.width) * (info.bpp / 8));
      continue;
    }
    for (int x = 0; x < info.width; ++x) {
      Rgba c{0, 0, 0, 255};
      if (info.bpp <= 8) {
        int bit = x * info.bpp;
        // The leftmost pixel sits in the highest bits. With 4 bits and x = 3, bit is 12, so byte 1
        // is shifted by 8 - 4 - 4 = 0 and its low half is the index.
        uint32_t index = (src[bit / 8] >> (8 - info.bpp - bit % 8)) & ((1u << info.bpp) - 1);
        // A short palette may be exceeded by the pixels; such indices take the first colour
        // instead of reading past the palette.
        if (index >= paletteCount) index = 0;
        const uint8_t* entry = palette + 4 * index;
        // Palette entries are stored blue, green, red, with a fourth byte that is not used.
        c = Rgba{entry[2], entry[1], entry[0], 255};
      } else {
        uint32_t pixel = info.bpp == 16 ? Le16(src + 2 * x) : Le32(src + 4 * x);
        c = Rgba{Field(pixel, info.masks[0]), Field(pixel, info.masks[1]), Field(pixel, info.masks[2]),
                 static_cast<uint8_t>(alpha ? Field(pixel, info.masks[3]) : 255)};
      }
      engine_pixels::WritePixel(depth, dst, nullptr, x, c);
    }
  }
  out.Swap(image);
  return true;
}

// Works on an unpremultiplied copy, because the file has no mark for premultiplied colours.
bool EncodeBmp(const TDibIG& source, std::vector<uint8_t>& out, std::string& error) {
  TDibIG image = Unpremultiplied(source);
  if (image.IsEmpty()) {
    error = "Empty bitmap";
    return false;
  }
  // An alpha plane has no place in a 16- or 8-bit file: such bitmaps go out as 32 bits.
  if (image.HasAlphaPlane()) image.ConvertDIB(32);
  int bpp = image.BitsPerPixel();
  bool alpha = bpp == 32 && image.Tiene_Alphas();
  // Alpha needs the 108-byte header, which has a place for the alpha mask; the 40-byte one serves
  // the rest.
  uint32_t headerSize = alpha ? 108 : 40;
  uint32_t extra = bpp == 16 ? 12 : (bpp == 8 ? 256 * 4 : 0);
  // The pixel offset must match the bytes written below: 54 for 24 bits, 66 for 16 bits (three
  // masks), 1078 for 8 bits (256 palette entries) and 122 with alpha.
  uint32_t offset = 14 + headerSize + extra;
  uint32_t imageSize = static_cast<uint32_t>(image.BitsSize());
  out.clear();
  out.push_back('B');
  out.push_back('M');
  Put32(out, offset + imageSize);
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, headerSize);
  Put32(out, static_cast<uint32_t>(image.Width()));
  Put32(out, static_cast<uint32_t>(image.Height()));
  Put16(out, 1);
  Put16(out, static_cast<uint16_t>(bpp));
  Put32(out, bpp == 16 || alpha ? kBiBitfields : kBiRgb);
  Put32(out, imageSize);
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, bpp == 8 ? 256 : 0);
  Put32(out, 0);
  if (alpha) {
    for (uint32_t mask : {0x00FF0000u, 0x0000FF00u, 0x000000FFu, 0xFF000000u}) Put32(out, mask);
    Put32(out, 0x73524742);  // 'sRGB'
    // Fills the header up to its declared size: 40 + 16 for the masks + 4 + 48 = 108.
    out.insert(out.end(), 48, 0);
  }
  if (bpp == 16) {
    for (uint32_t mask : {0xF800u, 0x07E0u, 0x001Fu}) Put32(out, mask);
  }
  if (bpp == 8) {
    // A grey palette: entry i has red, green and blue all equal to i.
    for (uint32_t i = 0; i < 256; ++i) Put32(out, i | (i << 8) | (i << 16));
  }
  TGetTDibBits bits(&image);
  const uint8_t* pixels = static_cast<const uint8_t*>(bits.GetBits());
  out.insert(out.end(), pixels, pixels + imageSize);
  return true;
}

}  // namespace engine_codecs
