/*
 * Drives the ECW view calls from file to pixels: a small raster is encoded into a temporary
 * directory, opened as a view, given bands, a region and an output size, and then read line by
 * line. A read succeeds only after a region was accepted, and each read moves on to the next line.
 * Since Sample computes pixel values from position, the tests can work out what a read must
 * return. Views opened through Open collect in views_, which TearDown closes before it expects a
 * count of zero open views, so a test that closes its own views must clear that list first.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "platform/ncsecw/Instrumentation.h"
#include "platform/ncsecw/NCSEcw.h"
#include "platform/ncsecw/RasterWriter.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/System.h"
#include "support/TempDir.h"

namespace {

using ncsecw::RasterImage;

// Sample value that names its position: column, row and band can be read back from it.
int Sample(uint32_t x, uint32_t y, uint16_t band) {
  // The mask keeps one byte: column 5, row 2, band 3 gives 35 + 62 + 192 = 289, stored as 33. Four
  // bands at one pixel differ, since they lie 64 apart; a fifth would wrap round to the value of
  // band 0.
  return (x * 7 + y * 31 + band * 64) & 0xFF;
}

class FileViewTest : public ::testing::Test {
 protected:
  void SetUp() override { ncsecw::ResetInstrumentation(); }
  void TearDown() override {
    // Passing true also lets go of the cached file, so that no file stays cached for the next test
    // on behalf of these views.
    for (NCSFileView* view : views_) NCScbmCloseFileViewEx(view, true);
    EXPECT_EQ(ncsecw::OpenViewCount(), 0);
  }

  // Tests that need two files at once must pass different names, or both rasters would go to the
  // same path.
  std::string Write(const RasterImage& image, const std::string& name = "image.ecw") {
    std::string path = dir_ / name;
    EXPECT_TRUE(ncsecw::WriteRaster(path, image));
    return path;
  }

  // A failed open is reported but does not stop the test, so the result can be null. Only a view
  // that was really opened is queued for TearDown.
  NCSFileView* Open(const std::string& path) {
    NCSFileView* view = nullptr;
    EXPECT_EQ(NCScbmOpenFileView(path.c_str(), &view, nullptr), NCS_SUCCESS);
    if (view) views_.push_back(view);
    return view;
  }

  // Both corners belong to the region: 0 to 99 spans 100 columns. The band count comes from the
  // list, so an empty list reaches the call as a count of 0.
  NCSError SetView(NCSFileView* view, std::vector<uint32_t> bands, int x0, int y0, int x1, int y1, int w,
                   int h) {
    return NCScbmSetFileView(view, static_cast<uint32_t>(bands.size()), bands.data(), x0, y0, x1, y1, w, h);
  }

  // Reads the next line into one buffer per band, in the order of the list given to SetView. The
  // call receives bare pointers without sizes, so bands and width must match the view last set, or
  // it would write outside these buffers.
  std::vector<std::vector<uint8_t>> ReadBil(NCSFileView* view, size_t bands, size_t width) {
    std::vector<std::vector<uint8_t>> lines(bands, std::vector<uint8_t>(width));
    std::vector<uint8_t*> pointers;
    for (auto& line : lines) pointers.push_back(line.data());
    EXPECT_EQ(NCScbmReadViewLineBIL(view, pointers.data()), NCSECW_READ_OK);
    return lines;
  }

  testing_support::TempDir dir_;
  std::vector<NCSFileView*> views_;
};

TEST_F(FileViewTest, InfoRoundTripsEveryHeaderField) {
  RasterImage image = ncsecw::MakeRaster(3, 40, 30, Sample);
  // These four numbers have exact binary forms, so the comparisons below can ask for equality
  // without a tolerance. The negative ones show that the sign survives.
  image.cellIncrementX = 2.5;
  image.cellIncrementY = -0.125;
  image.originX = 431000.75;
  image.originY = -4582000.5;
  image.datum = "ETRS89";
  image.projection = "UTM 31N";
  NCSFileView* view = Open(Write(image));
  NCSFileViewFileInfo* info = nullptr;
  ASSERT_EQ(NCScbmGetViewFileInfo(view, &info), NCS_SUCCESS);
  EXPECT_EQ(info->width, 40u);
  EXPECT_EQ(info->height, 30u);
  EXPECT_EQ(info->bands, 3);
  EXPECT_EQ(info->cellIncrementX, 2.5);
  EXPECT_EQ(info->cellIncrementY, -0.125);
  EXPECT_EQ(info->originX, 431000.75);
  EXPECT_EQ(info->originY, -4582000.5);
  EXPECT_STREQ(info->datum, "ETRS89");
  EXPECT_STREQ(info->projection, "UTM 31N");
}

// A plug-in reading zone after zone for hours: the call log keeps its latest entries only.
TEST_F(FileViewTest, TheCallLogStaysFlatOverManyZoneReads) {
  // Each zone makes five calls, one to set the view and four to read, so the loop makes a million
  // in all.
  NCSFileView* view = Open(Write(ncsecw::MakeRaster(1, 8, 8, Sample)));
  constexpr int kZones = 200000;
  size_t sizeAfterAThousand = 0;
  for (int zone = 0; zone < kZones; ++zone) {
    ASSERT_EQ(SetView(view, {0}, 0, 0, 7, 7, 4, 4), NCS_SUCCESS);
    for (int line = 0; line < 4; ++line) ReadBil(view, 1, 4);
    // By this point about 5000 calls were made. Equal sizes here and at the end mean that the log
    // had already reached its limit and then stopped growing.
    if (zone == 1000) sizeAfterAThousand = ncsecw::CallLog().size();
  }
  std::vector<std::string> log = ncsecw::CallLog();
  EXPECT_EQ(log.size(), platform::kRecordLimit);
  EXPECT_EQ(log.size(), sizeAfterAThousand);
  // Lines count from 0, so the last read of a four-line zone is number 3. Finding it at the back
  // shows that old entries are dropped, not new ones.
  EXPECT_EQ(log.back(), "ReadViewLineBIL(3)");
}

TEST_F(FileViewTest, DevicePathsOpenBelowTheDeviceRoot) {
  platform::SetDeviceRoot(dir_.path());
  dir_.Write("Maps/Sheet.ecw", ncsecw::EncodeRaster(ncsecw::MakeRaster(1, 2, 2, Sample)));
  // The request differs from the stored name in letter case and uses backslashes, so opening it
  // needs both a lookup that ignores case and a translation of separators.
  EXPECT_NE(Open("\\maps\\SHEET.ECW"), nullptr);
}

TEST_F(FileViewTest, MalformedFilesAreRefused) {
  std::string good = ncsecw::EncodeRaster(ncsecw::MakeRaster(2, 3, 2, Sample));
  // Three columns, two rows and two bands make 12 bytes at the end of the file. The last case
  // inserts its zero byte just before them, so the pixel data stays complete and only the text is
  // at fault.
  const size_t pixels = 3 * 2 * 2;
  // Each case damages one property of a valid file. For the width, setting the top byte of a
  // little-endian 3 to 0x80 gives 0x80000003, just beyond the signed range.
  struct Case {
    const char* name;
    std::function<void(std::string&)> damage;
  } cases[] = {
      {"magic", [](std::string& f) { f[0] = 'X'; }},
      {"version", [](std::string& f) { f[4] = 2; }},
      {"no bands", [](std::string& f) { f[6] = 0; }},
      {"five bands", [](std::string& f) { f[6] = 5; }},
      {"zero width", [](std::string& f) { std::memset(&f[8], 0, 4); }},
      {"width over 2^31-1", [](std::string& f) { f[11] = char(0x80); }},
      {"one pixel short", [](std::string& f) { f.pop_back(); }},
      {"header cut", [](std::string& f) { f.resize(30); }},
      {"datum longer than file", [](std::string& f) { f[48] = char(0xFF), f[49] = char(0xFF); }},
      {"zero byte in text", [=](std::string& f) { f.insert(f.size() - pixels, 1, '\0'), f[50] = 1; }},
  };
  for (const Case& c : cases) {
    // Every case starts from a fresh copy, so damage never adds up from one case to the next.
    std::string bytes = good;
    c.damage(bytes);
    std::string path = dir_.Write("bad.ecw", bytes);
    // A pointer that is neither null nor valid shows that a refused open overwrites the output
    // with null and does not merely leave it alone.
    NCSFileView* view = reinterpret_cast<NCSFileView*>(1);
    EXPECT_EQ(NCScbmOpenFileView(path.c_str(), &view, nullptr), NCS_FILE_INVALID) << c.name;
    EXPECT_EQ(view, nullptr) << c.name;
  }
  NCSFileView* view = nullptr;
  EXPECT_EQ(NCScbmOpenFileView((dir_ / "absent.ecw").c_str(), &view, nullptr), NCS_FILE_NOT_FOUND);
  // A directory exists but cannot be read as a file, so it gets a different error from a missing
  // path.
  EXPECT_EQ(NCScbmOpenFileView(dir_.path().c_str(), &view, nullptr), NCS_FILE_OPEN_FAILED);
}

TEST_F(FileViewTest, SetFileViewChecksBandsRegionAndSize) {
  NCSFileView* view = Open(Write(ncsecw::MakeRaster(3, 100, 50, Sample)));
  // The refusals sit at the limits of a 100 by 50 file with 3 bands: band 3, column 100 and row 50
  // are each one too far. Reduction is allowed, enlargement is not: columns 0 to 9 are 10 wide and
  // cannot fill 11.
  struct Case {
    std::vector<uint32_t> bands;
    int x0, y0, x1, y1, w, h;
    NCSError expected;
  } cases[] = {
      {{0, 1, 2}, 0, 0, 99, 49, 100, 50, NCS_SUCCESS},
      {{2}, 10, 10, 19, 19, 3, 1, NCS_SUCCESS},
      {{0, 1, 2, 0}, 0, 0, 99, 49, 10, 10, NCS_INVALID_BAND_LIST},
      {{3}, 0, 0, 99, 49, 10, 10, NCS_INVALID_BAND_LIST},
      {{}, 0, 0, 99, 49, 10, 10, NCS_INVALID_BAND_LIST},
      {{0}, -1, 0, 99, 49, 10, 10, NCS_REGION_OUTSIDE_FILE},
      {{0}, 0, 0, 100, 49, 10, 10, NCS_REGION_OUTSIDE_FILE},
      {{0}, 0, 0, 99, 50, 10, 10, NCS_REGION_OUTSIDE_FILE},
      {{0}, 20, 0, 19, 49, 10, 10, NCS_REGION_OUTSIDE_FILE},
      {{0}, 0, 0, 99, 49, 0, 10, NCS_ZERO_SIZE},
      {{0}, 0, 0, 99, 49, 10, -1, NCS_ZERO_SIZE},
      {{0}, 0, 0, 9, 49, 11, 10, NCS_SUPERSAMPLE_NOT_AVAILABLE},
      {{0}, 0, 0, 99, 9, 10, 11, NCS_SUPERSAMPLE_NOT_AVAILABLE},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SetView(view, c.bands, c.x0, c.y0, c.x1, c.y1, c.w, c.h), c.expected)
        << c.x0 << "," << c.y0 << "," << c.x1 << "," << c.y1 << " " << c.w << "x" << c.h;
}

TEST_F(FileViewTest, FullSizeBilLinesHoldTheFilesSamples) {
  NCSFileView* view = Open(Write(ncsecw::MakeRaster(4, 20, 10, Sample)));
  // Asking for band 3 before band 0 shows that the output follows the order of the list, not that
  // of the file. Five columns into five and three rows into three means no reduction.
  ASSERT_EQ(SetView(view, {3, 0}, 5, 2, 9, 4, 5, 3), NCS_SUCCESS);
  for (uint32_t y = 2; y <= 4; ++y) {
    auto lines = ReadBil(view, 2, 5);
    for (uint32_t i = 0; i < 5; ++i) {
      EXPECT_EQ(lines[0][i], Sample(5 + i, y, 3));
      EXPECT_EQ(lines[1][i], Sample(5 + i, y, 0));
    }
  }
  // Both bands may share one buffer here, because only the result of the call matters.
  uint8_t line[5];
  uint8_t* lines[2] = {line, line};
  EXPECT_EQ(NCScbmReadViewLineBIL(view, lines), NCSECW_READ_FAILED) << "past the last line";
}

TEST_F(FileViewTest, ReductionSamplesTheCentreOfEachOutputPixel) {
  NCSFileView* view = Open(Write(ncsecw::MakeRaster(1, 8, 6, Sample)));
  // 8 columns into 4 take columns 1, 3, 5, 7; 6 rows into 2 take rows 1 and 4.
  ASSERT_EQ(SetView(view, {0}, 0, 0, 7, 5, 4, 2), NCS_SUCCESS);
  // The expected positions fit (2i + 1) * size / (2 * output), rounded down: for rows, 6 / 4 gives
  // 1 and 18 / 4 gives 4.
  for (uint32_t y : {1u, 4u}) {
    auto line = ReadBil(view, 1, 4)[0];
    EXPECT_EQ(line, (std::vector<uint8_t>{uint8_t(Sample(1, y, 0)), uint8_t(Sample(3, y, 0)),
                                          uint8_t(Sample(5, y, 0)), uint8_t(Sample(7, y, 0))}));
  }
}

TEST_F(FileViewTest, BgrLinesPutBlueFirstAndGreyFromOneBand) {
  // Pixel 0 holds 0x10, 0x11, 0x12 in bands 0 to 2 and pixel 1 holds 0xA0, 0xA1, 0xA2, so each
  // output byte tells its pixel and band. With bands listed as red, green, blue, each triple comes
  // out reversed.
  RasterImage colour = ncsecw::MakeRaster(
      3, 2, 1, [](uint32_t x, uint32_t, uint16_t band) { return x == 0 ? 0x10 + band : 0xA0 + band; });
  NCSFileView* view = Open(Write(colour, "colour.ecw"));
  ASSERT_EQ(SetView(view, {0, 1, 2}, 0, 0, 1, 0, 2, 1), NCS_SUCCESS);
  uint8_t line[6];
  ASSERT_EQ(NCScbmReadViewLineBGR(view, line), NCSECW_READ_OK);
  EXPECT_EQ(std::vector<uint8_t>(line, line + 6), (std::vector<uint8_t>{0x12, 0x11, 0x10, 0xA2, 0xA1, 0xA0}));

  // A single band is repeated in all three bytes of the pixel, so only the first three bytes of
  // the line are compared.
  NCSFileView* grey = Open(Write(ncsecw::MakeRaster(1, 1, 1, [](auto...) { return 0x5A; }), "grey.ecw"));
  ASSERT_EQ(SetView(grey, {0}, 0, 0, 0, 0, 1, 1), NCS_SUCCESS);
  ASSERT_EQ(NCScbmReadViewLineBGR(grey, line), NCSECW_READ_OK);
  EXPECT_EQ(std::vector<uint8_t>(line, line + 3), (std::vector<uint8_t>{0x5A, 0x5A, 0x5A}));
}

TEST_F(FileViewTest, ReadingWithoutAViewFails) {
  NCSFileView* view = Open(Write(ncsecw::MakeRaster(1, 4, 4, Sample)));
  // Four pixels of three bytes each.
  uint8_t line[12];
  EXPECT_EQ(NCScbmReadViewLineBGR(view, line), NCSECW_READ_FAILED);
  EXPECT_EQ(SetView(view, {0}, 0, 0, 3, 3, 0, 4), NCS_ZERO_SIZE);
  EXPECT_EQ(NCScbmReadViewLineBGR(view, line), NCSECW_READ_FAILED) << "a refused view leaves none set";
}

TEST_F(FileViewTest, InjectedFaultsFailTheirCallAndAreLogged) {
  std::string path = Write(ncsecw::MakeRaster(1, 4, 4, Sample));
  NCSFileView* view = nullptr;
  ncsecw::Faults faults;
  faults.openError = NCS_FILE_OPEN_FAILED;
  ncsecw::SetFaults(faults);
  // Called directly because Open expects success. The failed call yields no view to close.
  EXPECT_EQ(NCScbmOpenFileView(path.c_str(), &view, nullptr), NCS_FILE_OPEN_FAILED);

  // Clearing the faults first removes the open error, which would otherwise make the next Open
  // fail too.
  faults = {};
  faults.infoError = NCS_INFO_UNAVAILABLE;
  faults.setViewError = NCS_SUPERSAMPLE_NOT_AVAILABLE;
  faults.failReadAtLine = 1;
  faults.readFailure = NCSECW_READ_CANCELLED;
  ncsecw::SetFaults(faults);
  view = Open(path);
  NCSFileViewFileInfo* info = nullptr;
  EXPECT_EQ(NCScbmGetViewFileInfo(view, &info), NCS_INFO_UNAVAILABLE);
  // This region and size are valid and are accepted below once the fault is gone, so the error can
  // come only from the injection.
  EXPECT_EQ(SetView(view, {0}, 0, 0, 3, 3, 4, 4), NCS_SUPERSAMPLE_NOT_AVAILABLE);

  faults.setViewError = NCS_SUCCESS;
  ncsecw::SetFaults(faults);
  ASSERT_EQ(SetView(view, {0}, 0, 0, 3, 3, 4, 4), NCS_SUCCESS);
  uint8_t line[4];
  uint8_t* lines[1] = {line};
  EXPECT_EQ(NCScbmReadViewLineBIL(view, lines), NCSECW_READ_OK);
  EXPECT_EQ(NCScbmReadViewLineBIL(view, lines), NCSECW_READ_CANCELLED);
  EXPECT_EQ(NCScbmReadViewLineBIL(view, lines), NCSECW_READ_OK);

  // Failed calls are logged like successful ones. A view entry lists band count, bands, corners
  // and output size, so 1:0 means one band, number 0.
  EXPECT_EQ(
      ncsecw::CallLog(),
      (std::vector<std::string>{"OpenFileView(" + path + ")", "OpenFileView(" + path + ")", "GetViewFileInfo",
                                "SetFileView(1:0;0,0,3,3;4x4)", "SetFileView(1:0;0,0,3,3;4x4)",
                                "ReadViewLineBIL(0)", "ReadViewLineBIL(1)", "ReadViewLineBIL(2)"}));
}

TEST_F(FileViewTest, ClosingFreesTheCachedFileOnlyWhenAsked) {
  std::string path = Write(ncsecw::MakeRaster(1, 4, 4, Sample));
  NCSFileView* first = Open(path);
  NCSFileView* second = Open(path);
  // This test closes its views itself; left in the list, they would be closed again by TearDown.
  views_.clear();
  EXPECT_EQ(ncsecw::CachedFileCount(), 1);
  EXPECT_EQ(NCScbmCloseFileViewEx(first, true), NCS_SUCCESS);
  EXPECT_EQ(ncsecw::CachedFileCount(), 1) << "still used by the second view";
  EXPECT_EQ(NCScbmCloseFileViewEx(second, false), NCS_SUCCESS);
  EXPECT_EQ(ncsecw::CachedFileCount(), 1) << "kept for later opens";
  // The file is still cached from the close with false, and the close with true below is what
  // finally drops it.
  NCSFileView* third = Open(path);
  views_.clear();
  EXPECT_EQ(NCScbmCloseFileViewEx(third, true), NCS_SUCCESS);
  EXPECT_EQ(ncsecw::CachedFileCount(), 0);
  EXPECT_EQ(NCScbmCloseFileViewEx(third, true), NCS_INVALID_PARAMETER) << "closed twice";
}

TEST_F(FileViewTest, ConfigurationKeepsKnownItemsOnly) {
  // Starting from -1 shows that the call really stores a value.
  int32_t value = -1;
  ASSERT_EQ(NCSecwGetConfig(NCSCFG_BACKGROUND_DECODING, &value), NCS_SUCCESS);
  EXPECT_EQ(value, 1);
  EXPECT_EQ(NCSecwSetConfig(NCSCFG_BACKGROUND_DECODING, 0), NCS_SUCCESS);
  ASSERT_EQ(NCSecwGetConfig(NCSCFG_BACKGROUND_DECODING, &value), NCS_SUCCESS);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(NCSecwSetConfig(99, 0), NCS_INVALID_PARAMETER);
}

}  // namespace
