/*
 * Turns a requested pixel rectangle into an output size and fills the engine's bitmap with decoded
 * lines. ClipZone settles bounds and size, DescribeBitmap writes size and depth into the bitmap,
 * and once its rows are allocated ReadZoneLines fills them from the top. Three bands are packed
 * into 16 bits per pixel; other counts keep eight bits per band.
 */
#include "plugins/ecw/ZoneReader.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace ecwplugin {

namespace {

// Static because the engine keeps the palette pointer in its bitmap after the call.
constexpr std::array<uint32_t, 256> MakeGreyPalette() {
  std::array<uint32_t, 256> palette{};
  for (uint32_t i = 0; i < palette.size(); ++i) palette[i] = i * 0x010101;
  return palette;
}
constexpr std::array<uint32_t, 256> kGreyPalette = MakeGreyPalette();

bool ClipAxis(int32_t size, int32_t first, int32_t& last, int32_t wanted, int32_t& out) {
  if (first >= size) return false;
  // Size 1000, first 900, last 1099 and wanted 100 give 100 * 99 / 199 + 1, cut to 50. As last >
  // size > first, the divisor is above zero.
  if (last > size)
    wanted = static_cast<int32_t>(wanted * (double(size) - 1 - first) / (double(last) - first) + 1.0);
  if (last >= size) last = size - 1;
  // The output never has more pixels than the source range. A reversed range gives a span of zero
  // or less and is refused below.
  int64_t span = int64_t(last) - first + 1;
  out = static_cast<int32_t>(std::min<int64_t>(span, wanted));
  return out > 0;
}

uint16_t Rgb565(uint8_t blue, uint8_t green, uint8_t red) {
  // Red 255, green 128 and blue 8 give 0xF800 | 0x0400 | 0x0001 = 0xFC01.
  return static_cast<uint16_t>(((red & 0xF8) << 8) | ((green >> 2) << 5) | (blue >> 3));
}

NCSEcwReadStatus ReadRgb565Lines(NCSFileView* view, const Zone& zone, OrvaPlugInBitmap& bitmap) {
  // The stride must cover two bytes per pixel, so half as much again holds a line of three-byte
  // BGR pixels: 200 gives 300.
  std::vector<uint8_t> line(size_t(bitmap.stride) * 3 / 2);
  uint8_t* row = bitmap.rows;
  for (int32_t y = 0; y < zone.outHeight; ++y, row += bitmap.stride) {
    NCSEcwReadStatus status = NCScbmReadViewLineBGR(view, line.data());
    if (status != NCSECW_READ_OK) return status;
    for (int32_t x = 0; x < zone.outWidth; ++x) {
      uint16_t pixel = Rgb565(line[3 * x], line[3 * x + 1], line[3 * x + 2]);
      std::memcpy(row + 2 * x, &pixel, sizeof pixel);
    }
  }
  return NCSECW_READ_OK;
}

// One band goes straight into the row; more are read one line per band and interleaved.
NCSEcwReadStatus ReadBandLines(NCSFileView* view, int32_t bands, const Zone& zone, OrvaPlugInBitmap& bitmap) {
  std::vector<uint8_t> lines(bands > 1 ? size_t(bands) * zone.outWidth : 0);
  std::vector<uint8_t*> bandLines(bands);
  uint8_t* row = bitmap.rows;
  for (int32_t y = 0; y < zone.outHeight; ++y, row += bitmap.stride) {
    // Set anew for each line, since with one band the pointer has to follow row.
    for (int32_t b = 0; b < bands; ++b) bandLines[b] = bands > 1 ? &lines[size_t(b) * zone.outWidth] : row;
    NCSEcwReadStatus status = NCScbmReadViewLineBIL(view, bandLines.data());
    if (status != NCSECW_READ_OK) return status;
    if (bands == 1) continue;
    for (int32_t x = 0; x < zone.outWidth; ++x)
      for (int32_t b = 0; b < bands; ++b) row[size_t(x) * bands + b] = bandLines[b][x];
  }
  return NCSECW_READ_OK;
}

}  // namespace

bool ClipZone(int32_t fileWidth, int32_t fileHeight, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
              int32_t wantedWidth, int32_t wantedHeight, Zone& zone) {
  // x1 and y1 are clipped in place, so after a false result the zone may be half clipped.
  zone = {x0, x1, y0, y1, 0, 0};
  return ClipAxis(fileWidth, x0, zone.x1, wantedWidth, zone.outWidth) &&
         ClipAxis(fileHeight, y0, zone.y1, wantedHeight, zone.outHeight);
}

void DescribeBitmap(OrvaPlugInBitmap& bitmap, int32_t bands, const Zone& zone) {
  bitmap.width = zone.outWidth;
  bitmap.height = -zone.outHeight;
  bitmap.bitsPerPixel = bands == 1 ? 8 : bands == 3 ? 16 : bands * 8;
  if (bands != 1) return;
  bitmap.paletteCount = static_cast<int32_t>(kGreyPalette.size());
  bitmap.palette = kGreyPalette.data();
}

NCSEcwReadStatus ReadZoneLines(NCSFileView* view, int32_t bands, const Zone& zone, OrvaPlugInBitmap& bitmap) {
  return bands == 3 ? ReadRgb565Lines(view, zone, bitmap) : ReadBandLines(view, bands, zone, bitmap);
}

}  // namespace ecwplugin
