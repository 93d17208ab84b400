/*
 * Exercises the plug-in's exports apart from zone reading and calibration: identification,
 * initialisation, opening and closing. Tests write small generated rasters, call the exports
 * through the fixture's function pointers, then compare the record, the texts sent to the sinks
 * and the decoder's call log. The log shows what the record cannot, such as whether a view was
 * closed after a failure.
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
using ecwtest::PlugInTest;
using Log = std::vector<std::string>;

// Keeps the low eight bits: x = 1, y = 2, band = 3 gives 7 + 62 + 192 = 261, stored as 5.
int Sample(uint32_t x, uint32_t y, uint16_t band) {
  return (x * 7 + y * 31 + band * 64) & 0xFF;
}

const char kCacheSettings[] =
    "cache_it=1\r\ncache_dx=128\r\ncache_dy=128\r\ncache_quality=0.25\r\nbarritas=0\r\ncutsburder=1\r\n"
    "cache_multithread=1\r\n";

TEST_F(PlugInTest, IdentifiesItselfAndItsFileTypes) {
  EXPECT_EQ(plugIn.version(), 4);
  EXPECT_EQ(plugIn.versionPriv(), 1);
  EXPECT_STREQ(plugIn.versionStr(), "OrvaPlugIn_ECW");
  EXPECT_STREQ(plugIn.fileTypes(), "1|ECW Images|ECW|2|ECW Maps|ECW|");
}

TEST_F(PlugInTest, InitSetsTheDecodersItemTwoToZero) {
  EXPECT_EQ(plugIn.init(), 1);
  EXPECT_EQ(ncsecw::CallLog(), Log{"SetConfig(2,0)"});
  // Starts at -1 so that a zero can only come from the decoder.
  int32_t value = -1;
  ASSERT_EQ(NCSecwGetConfig(NCSCFG_BACKGROUND_DECODING, &value), NCS_SUCCESS);
  EXPECT_EQ(value, 0);
}

TEST_F(PlugInTest, OpenFillsTheRecordForEveryBandCount) {
  for (uint16_t bands = 1; bands <= 4; ++bands) {
    std::string path = Write(ncsecw::MakeRaster(bands, 30, 20, Sample));
    OrvaPlugInRaster raster{};
    // These fields start with non-zero values to show which ones open writes: flag must become 0,
    // while the engine's own fields must survive.
    raster.flag = 0xFF;
    raster.flagWordRest[0] = 0x5A;
    raster.engineWord5 = 77;
    raster.settingsSink = &settings;
    ASSERT_EQ(plugIn.open(path.c_str(), &raster, &errors), 1);
    EXPECT_NE(raster.handle, nullptr);
    EXPECT_EQ(raster.width, 30);
    EXPECT_EQ(raster.height, -20);
    EXPECT_EQ(raster.flag, 0);
    EXPECT_EQ(raster.bitsPerPixel, bands * 8);
    EXPECT_EQ(raster.flagWordRest[0], 0x5A) << "the engine's own bytes";
    EXPECT_EQ(raster.engineWord5, 77);
    plugIn.close(&raster);
  }
  // The sink is not cleared in the loop, so it holds one copy for each of the four opens.
  EXPECT_EQ(settings.texts, std::vector<std::string>(4, kCacheSettings)) << "sent at every open";
  EXPECT_TRUE(errors.texts.empty());
}

TEST_F(PlugInTest, OpenWithoutSettingsSinkSendsNoSettings) {
  std::string path = Write(ncsecw::MakeRaster(1, 2, 2, Sample));
  OrvaPlugInRaster raster{};
  ASSERT_EQ(plugIn.open(path.c_str(), &raster, &errors), 1);
  plugIn.close(&raster);
  EXPECT_TRUE(errors.texts.empty());
}

// A failed open is not followed by a close, but a view that opened and then gave no information
// must be closed before returning.
TEST_F(PlugInTest, OpenFailuresClearTheHandle) {
  std::string path = Write(ncsecw::MakeRaster(1, 2, 2, Sample));
  int dummy;
  struct Case {
    const char* name;
    std::string path;
    ncsecw::Faults faults;
    std::vector<std::string> errorTexts;
    Log log;
  } cases[] = {
      {"missing file",
       dir / "absent.ecw",
       {},
       {"Error in NCScbmOpenFileView"},
       {"OpenFileView(" + dir / "absent.ecw" + ")"}},
      {"open refused",
       path,
       {NCS_FILE_OPEN_FAILED},
       {"Error in NCScbmOpenFileView"},
       {"OpenFileView(" + path + ")"}},
      {"no information",
       path,
       {NCS_SUCCESS, NCS_INFO_UNAVAILABLE},
       {},
       {"OpenFileView(" + path + ")", "GetViewFileInfo", "CloseFileViewEx(1)"}},
  };
  for (const Case& c : cases) {
    // The reset also clears injected faults, so it has to come before SetFaults.
    ncsecw::ResetInstrumentation();
    ncsecw::SetFaults(c.faults);
    errors.texts.clear();
    OrvaPlugInRaster raster{};
    // A non-null start value proves that the plug-in itself cleared the handle.
    raster.handle = &dummy;
    raster.settingsSink = &settings;
    EXPECT_EQ(plugIn.open(c.path.c_str(), &raster, &errors), 0) << c.name;
    EXPECT_EQ(raster.handle, nullptr) << c.name;
    EXPECT_EQ(errors.texts, c.errorTexts) << c.name;
    EXPECT_EQ(ncsecw::CallLog(), c.log) << c.name;
    EXPECT_EQ(ncsecw::CachedFileCount(), 0) << c.name;
  }
  // Settings go out only when an open succeeds; the sink gathers over all the cases.
  EXPECT_TRUE(settings.texts.empty());
}

TEST_F(PlugInTest, CloseFreesTheViewAndFileAndIsIdempotent) {
  OrvaPlugInRaster raster = Open(Write(ncsecw::MakeRaster(3, 4, 4, Sample)));
  // Drops the calls made by the open, leaving only those of the closes.
  ncsecw::ClearCallLog();
  plugIn.close(&raster);
  EXPECT_EQ(raster.handle, nullptr);
  EXPECT_EQ(ncsecw::CallLog(), Log{"CloseFileViewEx(1)"});
  EXPECT_EQ(ncsecw::CachedFileCount(), 0);
  plugIn.close(&raster);
  EXPECT_EQ(ncsecw::CallLog(), Log{"CloseFileViewEx(1)"}) << "a record without handle is left alone";
}

}  // namespace
