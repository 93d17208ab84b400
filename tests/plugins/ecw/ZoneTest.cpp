/*
 * Checks how a zone of a raster is read into the engine's bitmap. A request names a file rectangle
 * and a wanted size; the plug-in clips and scales it, sets the decoder's view, has the engine
 * allocate the bitmap and then reads line by line. Tests follow that path through the call log,
 * the allocation count, the pixels and the error texts, so they can tell at which step a refused
 * request stopped. OpenImage must come before Read, and the fixture closes every raster it opened.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ncsecw/Instrumentation.h"
#include "platform/ncsecw/NCSEcw.h"
#include "platform/ncsecw/RasterWriter.h"
#include "tests/plugins/ecw/PlugInHost.h"

namespace {

using ecwtest::EngineBitmap;
using Log = std::vector<std::string>;

// Used both for zones the plug-in refuses itself and for two of the decoder's own refusals.
constexpr char kSizeError[] = "ECW error: Supersample or Zero Size.";

int Sample(uint32_t x, uint32_t y, uint16_t band) {
  return (x * 7 + y * 31 + band * 64) & 0xFF;
}

// File columns x0 to x1 and rows y0 to y1 are inclusive. The order differs from the call log,
// which prints x0,y0,x1,y1.
struct ZoneRequest {
  int x0, x1, y0, y1, width, height;
};

class ZoneTest : public ecwtest::PlugInTest {
 protected:
  // The base class checks that no view is open, so the rasters are closed first. This also covers
  // tests that an ASSERT ended early.
  void TearDown() override {
    for (OrvaPlugInRaster& raster : rasters_) plugIn.close(&raster);
    PlugInTest::TearDown();
  }

  // The reference points into a vector, and the next call may move its elements, so use only the
  // latest one. Clearing the log removes the calls made by the open.
  OrvaPlugInRaster& OpenImage(const ncsecw::RasterImage& image) {
    rasters_.push_back(Open(Write(image, "image" + std::to_string(rasters_.size()) + ".ecw")));
    ncsecw::ClearCallLog();
    return rasters_.back();
  }

  // Passes copies of the wanted size, so a plug-in that wrote the clipped size back would be
  // noticed.
  int Read(OrvaPlugInRaster& raster, ZoneRequest zone, EngineBitmap& bitmap) {
    int width = zone.width, height = zone.height;
    int result =
        plugIn.readZone(&raster, zone.x0, zone.x1, zone.y0, zone.y1, &width, &height, &bitmap, &errors);
    EXPECT_EQ(width, zone.width) << "the wanted width is not written back";
    EXPECT_EQ(height, zone.height) << "the wanted height is not written back";
    return result;
  }

  // Counts entries that begin with the name, a failed read included.
  static int CountReads(const Log& log) {
    int reads = 0;
    for (const std::string& entry : log) reads += entry.rfind("ReadViewLine", 0) == 0;
    return reads;
  }

  std::vector<OrvaPlugInRaster> rasters_;
};

// Clipping shrinks the wanted size in proportion, then the result is capped at the file pixels
// covered. For columns 500 to 1500, 300 × 499 / 1000 + 1 gives 150; for rows 0 to 160, 40 × 79 /
// 160 + 1 gives 20. An end just one past the last pixel is clipped without shrinking the size.
TEST_F(ZoneTest, ClipsAndScalesToTheFile) {
  OrvaPlugInRaster& raster = OpenImage(ncsecw::MakeRaster(3, 1000, 80, Sample));
  struct Case {
    ZoneRequest zone;
    const char* view;
    int width, height;
  } cases[] = {
      {{0, 2000, 0, 79, 500, 80}, "SetFileView(3:0,1,2;0,0,999,79;250x80)", 250, 80},  // 500 × 999 / 2000 + 1
      {{0, 1000, 0, 79, 500, 80}, "SetFileView(3:0,1,2;0,0,999,79;500x80)", 500, 80},  // at the edge: kept
      {{10, 19, 0, 79, 100, 80}, "SetFileView(3:0,1,2;10,0,19,79;10x80)", 10, 80},     // no up-sampling
      {{0, 999, 0, 79, 100, 80}, "SetFileView(3:0,1,2;0,0,999,79;100x80)", 100, 80},   // reduced
      {{0, 999, 0, 160, 1000, 40}, "SetFileView(3:0,1,2;0,0,999,79;1000x20)", 1000, 20},
      {{0, 999, 0, 80, 1000, 40}, "SetFileView(3:0,1,2;0,0,999,79;1000x40)", 1000, 40},
      {{500, 1500, 40, 120, 300, 60}, "SetFileView(3:0,1,2;500,40,999,79;150x30)", 150, 30},
      {{3, 7, 10, 12, 50, 50}, "SetFileView(3:0,1,2;3,10,7,12;5x3)", 5, 3},
  };
  for (const Case& c : cases) {
    ncsecw::ClearCallLog();
    EngineBitmap bitmap;
    EXPECT_EQ(Read(raster, c.zone, bitmap), 1) << c.view;
    Log log = ncsecw::CallLog();
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log[0], c.view);
    // One line is read for each row of the clipped bitmap.
    EXPECT_EQ(CountReads(log), c.height) << c.view;
    EXPECT_EQ(bitmap.width, c.width) << c.view;
    EXPECT_EQ(bitmap.height, -c.height) << c.view;
    EXPECT_EQ(bitmap.bitsPerPixel, 16);
    EXPECT_EQ(bitmap.allocations, 1);
  }
  EXPECT_TRUE(errors.texts.empty());
}

// Refusal comes before both the decoder call and the allocation. A zone starting at column 1000 of
// a 1000-wide file has nothing left after clipping to 999.
TEST_F(ZoneTest, EmptyZonesAreRefusedBeforeTheDecoder) {
  OrvaPlugInRaster& raster = OpenImage(ncsecw::MakeRaster(1, 1000, 80, Sample));
  ZoneRequest cases[] = {
      {1000, 1200, 0, 79, 100, 80},                            // starts right of the file
      {2000, 2000, 0, 79, 100, 80},                            // one column past the edge: x1 − x0 is 0
      {50, 40, 0, 79, 100, 80},                                // reversed
      {0, 99, 0, 79, 0, 80},                                   // nothing wanted
      {0, 99, 0, 79, 100, -5},      {0, 99, 80, 90, 100, 80},  // starts below the file
      {0, 99, 100, 100, 100, 80},
  };
  for (const ZoneRequest& zone : cases) {
    errors.texts.clear();
    EngineBitmap bitmap;
    EXPECT_EQ(Read(raster, zone, bitmap), 0) << zone.x0 << "," << zone.x1 << "," << zone.y0 << "," << zone.y1;
    EXPECT_EQ(errors.texts, Log{kSizeError});
    EXPECT_EQ(bitmap.allocations, 0);
  }
  EXPECT_TRUE(ncsecw::CallLog().empty()) << "the decoder was never asked";
}

// The first case injects nothing: a left edge of -1 passes the plug-in's own check and is refused
// by the decoder. The bitmap is allocated only once the view is set.
TEST_F(ZoneTest, DecoderRefusalsNameTheirError) {
  OrvaPlugInRaster& raster = OpenImage(ncsecw::MakeRaster(3, 100, 50, Sample));
  struct Case {
    ZoneRequest zone;
    NCSError injected;
    const char* text;
  } cases[] = {
      {{-1, 99, 0, 49, 100, 50}, NCS_SUCCESS, "Could not open view  Error = 6"},
      {{0, 99, 0, 49, 100, 50}, NCS_FILE_IO_ERROR, "Could not open view  Error = 5"},
      {{0, 99, 0, 49, 100, 50}, NCS_SUPERSAMPLE_NOT_AVAILABLE, kSizeError},
      {{0, 99, 0, 49, 100, 50}, NCS_ZERO_SIZE, kSizeError},
  };
  for (const Case& c : cases) {
    ncsecw::Faults faults;
    faults.setViewError = c.injected;
    ncsecw::SetFaults(faults);
    errors.texts.clear();
    EngineBitmap bitmap;
    EXPECT_EQ(Read(raster, c.zone, bitmap), 0) << c.text;
    EXPECT_EQ(errors.texts, Log{c.text});
    EXPECT_EQ(bitmap.allocations, 0);
  }
}

TEST_F(ZoneTest, ThreeBandsBecomeRgb565Rows) {
  struct Rgb {
    uint8_t r, g, b;
  } colours[] = {{0xFF, 0, 0}, {0, 0xFF, 0}, {0, 0, 0xFF}, {0x12, 0x34, 0x56}, {0xFF, 0xFF, 0xFF}, {7, 3, 7}};
  // Low bits are dropped, not rounded. For 0x12, 0x34, 0x56 the parts are 2, 13 and 10, and 2 <<
  // 11 | 13 << 5 | 10 is 0x11AA; 7, 3, 7 becomes 0.
  const uint16_t expected[] = {0xF800, 0x07E0, 0x001F, 0x11AA, 0xFFFF, 0x0000};
  const int n = 6;
  // Row 1 holds the colours in reverse, so a row that does not advance shows.
  ncsecw::RasterImage image = ncsecw::MakeRaster(3, n, 2, [&](uint32_t x, uint32_t y, uint16_t band) {
    const Rgb& c = colours[y == 0 ? x : n - 1 - x];
    return band == 0 ? c.r : band == 1 ? c.g : c.b;
  });
  OrvaPlugInRaster& raster = OpenImage(image);
  EngineBitmap bitmap;
  ASSERT_EQ(Read(raster, {0, n - 1, 0, 1, n, 2}, bitmap), 1);
  EXPECT_EQ(bitmap.width, n);
  EXPECT_EQ(bitmap.height, -2);
  EXPECT_EQ(bitmap.bitsPerPixel, 16);
  EXPECT_EQ(bitmap.palette, nullptr);
  for (int x = 0; x < n; ++x) {
    EXPECT_EQ(bitmap.Pixel16(x, 0), expected[x]) << x;
    EXPECT_EQ(bitmap.Pixel16(x, 1), expected[n - 1 - x]) << x;
  }
}

TEST_F(ZoneTest, OneBandIsEightBitGreyWithAPaletteThatOutlivesTheCall) {
  OrvaPlugInRaster& raster = OpenImage(ncsecw::MakeRaster(1, 10, 6, Sample));
  EngineBitmap bitmap;
  ASSERT_EQ(Read(raster, {2, 5, 1, 3, 4, 3}, bitmap), 1);
  EXPECT_EQ(bitmap.bitsPerPixel, 8);
  EXPECT_EQ(bitmap.width, 4);
  EXPECT_EQ(bitmap.height, -3);
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(bitmap.Row(y)[x], Sample(2 + x, 1 + y, 0)) << x << "," << y;

  // The second read happens before the first bitmap's palette is inspected, so a palette rebuilt
  // elsewhere or tied to one call would show.
  EngineBitmap second;
  ASSERT_EQ(Read(raster, {0, 9, 0, 5, 10, 6}, second), 1);
  ASSERT_EQ(bitmap.paletteCount, 256);
  EXPECT_EQ(second.palette, bitmap.palette) << "one palette for every bitmap";
  for (uint32_t i = 0; i < 256; ++i) ASSERT_EQ(bitmap.palette[i], i * 0x010101) << i;
}

// With two bands, seven pixels fill 14 bytes of a 16-byte row, so the test also notices rows
// written without their padding.
TEST_F(ZoneTest, TwoAndFourBandsAreInterleavedPerPixel) {
  for (uint16_t bands : {2, 4}) {
    OrvaPlugInRaster& raster = OpenImage(ncsecw::MakeRaster(bands, 7, 3, Sample));
    EngineBitmap bitmap;
    ASSERT_EQ(Read(raster, {0, 6, 0, 2, 7, 3}, bitmap), 1) << bands;
    EXPECT_EQ(bitmap.bitsPerPixel, bands * 8);
    EXPECT_EQ(bitmap.paletteCount, 0);
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 7; ++x)
        for (int b = 0; b < bands; ++b)
          ASSERT_EQ(bitmap.Row(y)[x * bands + b], Sample(x, y, b)) << bands << " bands " << x << "," << y;
  }
}

TEST_F(ZoneTest, AFailingLineEndsTheRead) {
  for (uint16_t bands = 1; bands <= 4; ++bands) {
    OrvaPlugInRaster& raster = OpenImage(ncsecw::MakeRaster(bands, 8, 5, Sample));
    // An undisturbed read of the same zone gives the rows to compare with.
    EngineBitmap whole;
    ASSERT_EQ(Read(raster, {0, 7, 0, 4, 8, 5}, whole), 1);

    ncsecw::Faults faults;
    faults.failReadAtLine = 2;
    ncsecw::SetFaults(faults);
    ncsecw::ClearCallLog();
    errors.texts.clear();
    EngineBitmap bitmap;
    EXPECT_EQ(Read(raster, {0, 7, 0, 4, 8, 5}, bitmap), 0);
    EXPECT_EQ(errors.texts, Log{"Error reading ECW bits"});
    EXPECT_EQ(CountReads(ncsecw::CallLog()), 3) << bands << " bands: no read after the failing line";
    EXPECT_EQ(std::vector<uint8_t>(bitmap.Row(0), bitmap.Row(2)),
              std::vector<uint8_t>(whole.Row(0), whole.Row(2)))
        << bands << " bands: earlier rows are kept";
    // Removes the fault, which would otherwise break the undisturbed read for the next band count.
    ncsecw::ResetInstrumentation();
  }
}

// A row of eight pixels needs 8 bytes with one band and 16 with three; ShortStride offers 7 and
// 15. Both this and missing rows must be noticed before the first line is read.
TEST_F(ZoneTest, BitmapsTheEngineCannotFillAreAnUndefinedError) {
  for (uint16_t bands : {1, 3}) {
    OrvaPlugInRaster& raster = OpenImage(ncsecw::MakeRaster(bands, 8, 4, Sample));
    for (auto allocation : {EngineBitmap::Allocation::NoRows, EngineBitmap::Allocation::ShortStride}) {
      errors.texts.clear();
      EngineBitmap bitmap(allocation);
      EXPECT_EQ(Read(raster, {0, 7, 0, 3, 8, 4}, bitmap), 0);
      EXPECT_EQ(errors.texts, Log{"Undef Error in ECW OrvaPlugIn_Abre_Zona"});
      EXPECT_EQ(CountReads(ncsecw::CallLog()), 0);
    }
  }
}

// A zeroed record has a null handle. Unlike the other refusals, this one returns 0 without an
// error text.
TEST_F(ZoneTest, RecordsWithoutHandleReadNothing) {
  OrvaPlugInRaster raster{};
  EngineBitmap bitmap;
  EXPECT_EQ(Read(raster, {0, 7, 0, 3, 8, 4}, bitmap), 0);
  EXPECT_TRUE(errors.texts.empty());
  EXPECT_TRUE(ncsecw::CallLog().empty());
}

}  // namespace
