/*
 * Turns bitmap headers into views and moves pixels between layouts by way of 0x00RRGGBB.
 * DescribeDib checks a header and fills a view, whose bits the caller still has to set. ReadPixels
 * and WritePixels convert one run of a row and check no bounds, so their callers clip first.
 * StretchCopy normalises and clips its rectangles, then hands equal widths without a horizontal
 * mirror to CopyUnscaled and maps the columns of other copies through a table. Both paths pick
 * source rows with SourceIndex and leave destination pixels alone where the source has none.
 */
#include "platform/win32/PixelFormat.h"

#include <algorithm>
#include <cstring>
#include <vector>

namespace platform {

namespace {

// At 4 bytes a pixel this limit is 2^30 bytes, so the stride and the size of an accepted bitmap
// still fit in an int.
constexpr int64_t kMaxPixels = int64_t{1} << 28;

// Counts the bits up to the highest one set: 0x1F gives 5. Testing bits < 32 first keeps the shift
// below the width of the type, where it would be undefined.
int Width(uint32_t max) {
  int bits = 0;
  while (bits < 32 && (max >> bits)) ++bits;
  return bits;
}

// A colour channel of a bit-field layout, worked out once per row rather than per pixel.
struct Channel {
  uint32_t mask;
  int shift;
  uint32_t max;
  int bits;
};

// For 0x03E0 this gives shift 5, max 0x1F and 5 bits. A zero mask has to leave early, because the
// search for its lowest set bit would not end.
Channel ChannelOf(uint32_t mask) {
  Channel c{mask, 0, 0, 0};
  if (!mask) return c;
  while (!((mask >> c.shift) & 1)) ++c.shift;
  c.max = mask >> c.shift;
  c.bits = Width(c.max);
  return c;
}

// A run of ones plus one shares no bit with the run: 0x03E0 shifts down to 0x1F, and 0x1F & 0x20
// is 0. A mask with a gap such as 5 fails, since 5 & 6 is 4. Zero is refused before the loop,
// which needs a set bit to stop.
bool IsContiguous(uint32_t mask) {
  if (!mask) return false;
  uint32_t shifted = mask;
  while (!(shifted & 1)) shifted >>= 1;
  return (shifted & (shifted + 1)) == 0;
}

// In this layout a stored pixel already is 0x00RRGGBB apart from its top byte, so rows can be
// copied without taking channels apart.
bool IsDefault32(const PixelLayout& layout) {
  return layout.bitsPerPixel == 32 && layout.redMask == 0x00FF0000 && layout.greenMask == 0x0000FF00 &&
         layout.blueMask == 0x000000FF;
}

// Narrow channels widen by repeating their bits (5-bit 31 becomes 255, 16 becomes 132)
// and narrow by dropping the low bits, as the device's display driver does.
uint32_t Expand(uint32_t value, const Channel& c) {
  uint32_t v = (value & c.mask) >> c.shift;
  int bits = c.bits;
  if (bits >= 8) return v >> (bits - 8);
  uint32_t result = 0;
  // Each round places another copy of the value below the previous one, and the last is cut to
  // fit. For 6-bit 33, 33 << 2 gives 132 and 33 >> 4 gives 2, together 134. The loop advances by
  // the channel's width, so that must not be 0; DescribeDib refuses empty masks.
  for (int filled = 0; filled < 8; filled += bits) {
    result |= filled + bits <= 8 ? v << (8 - filled - bits) : v >> (filled + bits - 8);
  }
  return result & 0xFF;
}

// For channels of up to 8 bits this undoes Expand: 5-bit 16 was widened to 132, and 132 >> 3 is 16
// again. Wider channels get zeros in their extra low bits.
uint32_t Reduce(uint32_t value8, const Channel& c) {
  int bits = c.bits;
  uint32_t v = bits >= 8 ? value8 << (bits - 8) : value8 >> (8 - bits);
  return v << c.shift;
}

}  // namespace

// Five pixels of 24 bits are 120 bits; (120 + 31) / 32 is 4 words, so 16 bytes. The product is
// taken in 64 bits so that a wide row can't overflow it.
int DibStride(int width, int bitsPerPixel) {
  return static_cast<int>(((static_cast<int64_t>(width) * bitsPerPixel + 31) / 32) * 4);
}

// The view is written after the last check, so a refused header leaves it as it was. The error
// pointer may be null. With BI_BITFIELDS the caller must supply 12 readable bytes of masks after
// the 40-byte header.
bool DescribeDib(const BITMAPINFO* info, BitmapView* view, std::string* error) {
  auto fail = [&](const char* why) {
    if (error) *error = why;
    return false;
  };
  if (!info) return fail("no bitmap header");
  const BITMAPINFOHEADER& h = info->bmiHeader;
  if (h.biSize < sizeof(BITMAPINFOHEADER)) return fail("bitmap header too small");
  // The height INT32_MIN has no positive counterpart in an int, which is what the view stores.
  if (h.biWidth <= 0 || h.biHeight == 0 || h.biHeight == INT32_MIN) return fail("bad bitmap size");
  int64_t height = h.biHeight < 0 ? -static_cast<int64_t>(h.biHeight) : h.biHeight;
  if (h.biWidth * height > kMaxPixels) return fail("bitmap too large");
  if (h.biBitCount != 16 && h.biBitCount != 24 && h.biBitCount != 32)
    return fail("unsupported bits per pixel");
  PixelLayout layout;
  layout.bitsPerPixel = h.biBitCount;
  if (h.biCompression == BI_BITFIELDS) {
    if (h.biBitCount == 24) return fail("bit fields need 16 or 32 bits");
    // Right after the 40-byte header, which is also where the larger headers keep them.
    const auto* masks = reinterpret_cast<const uint8_t*>(info) + sizeof(BITMAPINFOHEADER);
    uint32_t m[3];
    std::memcpy(m, masks, sizeof(m));
    for (uint32_t mask : m) {
      // A 16-bit pixel has no bits above 0xFFFF for a mask to select.
      if (!IsContiguous(mask) || (h.biBitCount == 16 && mask > 0xFFFF)) return fail("bad colour masks");
    }
    layout.redMask = m[0];
    layout.greenMask = m[1];
    layout.blueMask = m[2];
  } else if (h.biCompression == BI_RGB) {
    // Without masks, 16 bits means 5-5-5 with the top bit unused. The other depths keep the
    // defaults of PixelLayout.
    if (h.biBitCount == 16) {
      layout.redMask = 0x7C00;
      layout.greenMask = 0x03E0;
      layout.blueMask = 0x001F;
    }
  } else {
    return fail("compressed bitmaps are not supported");
  }
  view->width = h.biWidth;
  view->height = static_cast<int>(height);
  // A positive height means the rows are stored from the bottom up, a negative one from the top
  // down.
  view->bottomUp = h.biHeight > 0;
  view->stride = DibStride(h.biWidth, h.biBitCount);
  view->layout = layout;
  return true;
}

// Fills out with count pixels from column x of row y, top byte zero. The run must lie inside the
// bitmap.
void ReadPixels(const BitmapView& view, int x, int y, int count, uint32_t* out) {
  const uint8_t* row = view.Row(y);
  switch (view.layout.bitsPerPixel) {
    case 24: {
      const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 3;
      for (int i = 0; i < count; ++i, p += 3)
        out[i] = p[0] | (p[1] << 8) | (static_cast<uint32_t>(p[2]) << 16);
      return;
    }
    case 32:
      if (IsDefault32(view.layout)) {
        const uint8_t* p = row + static_cast<ptrdiff_t>(x) * 4;
        std::memcpy(out, p, static_cast<size_t>(count) * 4);
        for (int i = 0; i < count; ++i) out[i] &= 0x00FFFFFF;
        return;
      }
      break;
    default:
      break;
  }
  // The general path for 16 bits and for 32 bits with other masks. Pixels are fetched with memcpy,
  // which asks no alignment of the row.
  Channel r = ChannelOf(view.layout.redMask), g = ChannelOf(view.layout.greenMask),
          b = ChannelOf(view.layout.blueMask);
  for (int i = 0; i < count; ++i) {
    uint32_t v;
    if (view.layout.bitsPerPixel == 16) {
      uint16_t w;
      std::memcpy(&w, row + static_cast<ptrdiff_t>(x + i) * 2, 2);
      v = w;
    } else {
      std::memcpy(&v, row + static_cast<ptrdiff_t>(x + i) * 4, 4);
    }
    out[i] = (Expand(v, r) << 16) | (Expand(v, g) << 8) | Expand(v, b);
  }
}

// The counterpart of ReadPixels: the top byte of the input is ignored, and bits of a pixel outside
// its three channels are stored as zero.
void WritePixels(const BitmapView& view, int x, int y, int count, const uint32_t* in) {
  uint8_t* row = view.Row(y);
  if (view.layout.bitsPerPixel == 24) {
    uint8_t* p = row + static_cast<ptrdiff_t>(x) * 3;
    for (int i = 0; i < count; ++i, p += 3) {
      p[0] = static_cast<uint8_t>(in[i]);
      p[1] = static_cast<uint8_t>(in[i] >> 8);
      p[2] = static_cast<uint8_t>(in[i] >> 16);
    }
    return;
  }
  if (IsDefault32(view.layout)) {
    uint32_t* p = reinterpret_cast<uint32_t*>(row) + x;
    for (int i = 0; i < count; ++i) p[i] = in[i] & 0x00FFFFFF;
    return;
  }
  Channel r = ChannelOf(view.layout.redMask), g = ChannelOf(view.layout.greenMask),
          b = ChannelOf(view.layout.blueMask);
  for (int i = 0; i < count; ++i) {
    uint32_t v = Reduce((in[i] >> 16) & 0xFF, r) | Reduce((in[i] >> 8) & 0xFF, g) | Reduce(in[i] & 0xFF, b);
    if (view.layout.bitsPerPixel == 16) {
      uint16_t w = static_cast<uint16_t>(v);
      std::memcpy(row + static_cast<ptrdiff_t>(x + i) * 2, &w, 2);
    } else {
      std::memcpy(row + static_cast<ptrdiff_t>(x + i) * 4, &v, 4);
    }
  }
}

namespace {

// Normalises a signed extent to a start and a positive length, noting a mirror.
void Normalise(int& start, int& length, bool& mirror) {
  // Start 10 with length -4 becomes start 6 with length 4. The flag is toggled rather than set, so
  // that mirroring both source and destination cancels out.
  if (length < 0) {
    start += length;
    length = -length;
    mirror = !mirror;
  }
}

// Source coordinate for destination offset i of n, over a source span of m from s.
int SourceIndex(int i, int n, int s, int m, bool mirror) {
  // Takes the centre of the destination pixel, u + 1/2, scales it by m / n and rounds down.
  // Shrinking 4 pixels to 2 picks 1 and 3; widening 2 to 4 picks 0, 0, 1, 1. With n equal to m it
  // gives u itself, which is what lets CopyUnscaled treat a row as one run.
  int u = mirror ? n - 1 - i : i;
  return s + static_cast<int>((static_cast<int64_t>(2 * u + 1) * m) / (2 * static_cast<int64_t>(n)));
}

}  // namespace

namespace {

// Pixels copied with the screen's unused top byte cleared, eight at a time: every frame is
// presented through here, so the wider registers are used where the processor has them.
__attribute__((target_clones("avx2", "default"))) void CopyClearingTopByte(const uint32_t* from, uint32_t* to,
                                                                           int count) {
  using Octet = uint32_t __attribute__((vector_size(32)));
  const Octet mask = {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF,
                      0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF};
  int i = 0;
  for (; i + 8 <= count; i += 8) {
    Octet o;
    // The run may start at any pixel, so memcpy loads and stores the vector without assuming its
    // 32-byte alignment.
    std::memcpy(&o, from + i, sizeof o);
    o &= mask;
    std::memcpy(to + i, &o, sizeof o);
  }
  for (; i < count; ++i) to[i] = from[i] & 0x00FFFFFF;
}

// One row's run copied unscaled; between two default 32-bit surfaces (the back buffer and
// the screen) in one pass. A copy within one bitmap may overlap and goes through the
// scratch row.
void CopyRun(const BitmapView& source, int sx, int sy, const BitmapView& destination, int dx, int dy,
             int count, uint32_t* scratch) {
  // This test has to stay the exact opposite of the one that sizes the scratch row in
  // CopyUnscaled: where it holds, scratch has no room.
  if (source.bits != destination.bits && IsDefault32(source.layout) && IsDefault32(destination.layout)) {
    CopyClearingTopByte(reinterpret_cast<const uint32_t*>(source.Row(sy)) + sx,
                        reinterpret_cast<uint32_t*>(destination.Row(dy)) + dx, count);
    return;
  }
  ReadPixels(source, sx, sy, count, scratch);
  WritePixels(destination, dx, dy, count, scratch);
}

// The unscaled, unmirrored copy: the source columns follow the destination's one to one,
// so each row is one run.
void CopyUnscaled(const BitmapView& source, int sx, int sy, int sh, const BitmapView& destination, int dx,
                  int dy, int dh, bool mirrorY, int left, int right, int top, int bottom) {
  // Destination columns whose source column lies inside the source.
  left = std::max(left, dx - sx);
  // Column x reads source column sx + x - dx, which must lie in 0 to width - 1. With sx -3 and dx
  // 10 the first usable column is 13, and columns 10 to 12 keep their pixels.
  right = std::min(right, dx - sx + source.width);
  if (left >= right) return;
  // Only a copy that converts or may overlap needs the scratch row.
  std::vector<uint32_t> scratch;
  if (source.bits == destination.bits || !IsDefault32(source.layout) || !IsDefault32(destination.layout))
    scratch.resize(static_cast<size_t>(right - left));
  for (int y = top; y < bottom; ++y) {
    // Heights may still differ or be mirrored here, so the row is looked up each time.
    int r = SourceIndex(y - dy, dh, sy, sh, mirrorY);
    if (r < 0 || r >= source.height) continue;
    CopyRun(source, sx + (left - dx), r, destination, left, y, right - left, scratch.data());
  }
}

}  // namespace

void StretchCopy(const BitmapView& source, int sx, int sy, int sw, int sh, const BitmapView& destination,
                 int dx, int dy, int dw, int dh, const RECT& clip) {
  bool mirrorX = false, mirrorY = false;
  Normalise(sx, sw, mirrorX);
  Normalise(dx, dw, mirrorX);
  Normalise(sy, sh, mirrorY);
  Normalise(dy, dh, mirrorY);
  // Empty rectangles leave before SourceIndex would divide by a zero extent.
  if (sw == 0 || sh == 0 || dw == 0 || dh == 0) return;
  int left = std::max({dx, static_cast<int>(clip.left), 0});
  int right = std::min({dx + dw, static_cast<int>(clip.right), destination.width});
  int top = std::max({dy, static_cast<int>(clip.top), 0});
  int bottom = std::min({dy + dh, static_cast<int>(clip.bottom), destination.height});
  if (left >= right || top >= bottom) return;
  if (sw == dw && !mirrorX)
    return CopyUnscaled(source, sx, sy, sh, destination, dx, dy, dh, mirrorY, left, right, top, bottom);

  // Per destination column: its source column, or -1 outside the source.
  std::vector<int> columns(static_cast<size_t>(right - left));
  // The range of source columns in use, so that a row is read once, no wider than needed and
  // within the source. The starting values are an empty range, and maxColumn stays -1 if no column
  // hits the source.
  int minColumn = source.width, maxColumn = -1;
  for (int x = left; x < right; ++x) {
    int c = SourceIndex(x - dx, dw, sx, sw, mirrorX);
    columns[static_cast<size_t>(x - left)] = (c >= 0 && c < source.width) ? c : -1;
    if (c >= 0 && c < source.width) {
      minColumn = std::min(minColumn, c);
      maxColumn = std::max(maxColumn, c);
    }
  }
  if (maxColumn < 0) return;
  std::vector<uint32_t> sourceRow(static_cast<size_t>(maxColumn - minColumn + 1));
  std::vector<uint32_t> out(static_cast<size_t>(right - left));
  int loaded = -1;
  for (int y = top; y < bottom; ++y) {
    int r = SourceIndex(y - dy, dh, sy, sh, mirrorY);
    if (r < 0 || r >= source.height) continue;
    // When enlarging, neighbouring destination rows often share a source row: 2 rows stretched to
    // 6 are read twice, not six times.
    if (r != loaded) {
      ReadPixels(source, minColumn, r, maxColumn - minColumn + 1, sourceRow.data());
      loaded = r;
    }
    int x = left;
    // Splits the row into runs of columns that have a source, writing each run on its own and
    // skipping the gaps.
    while (x < right) {
      while (x < right && columns[static_cast<size_t>(x - left)] < 0) ++x;
      int start = x;
      for (; x < right && columns[static_cast<size_t>(x - left)] >= 0; ++x) {
        out[static_cast<size_t>(x - start)] =
            sourceRow[static_cast<size_t>(columns[static_cast<size_t>(x - left)] - minColumn)];
      }
      if (x > start) WritePixels(destination, start, y, x - start, out.data());
    }
  }
}

void FillPixels(const BitmapView& destination, const RECT& area, uint32_t rgb) {
  // A negative width would turn into a huge size_t when the row is allocated. An empty height
  // needs no test, as the loop then doesn't run.
  if (area.left >= area.right) return;
  std::vector<uint32_t> row(static_cast<size_t>(area.right - area.left), rgb & 0x00FFFFFF);
  for (LONG y = area.top; y < area.bottom; ++y) {
    WritePixels(destination, area.left, y, area.right - area.left, row.data());
  }
}

}  // namespace platform
