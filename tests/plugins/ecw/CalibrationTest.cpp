/*
 * Checks the calibration text the plug-in sends for a raster. Each successful case encodes an
 * image with a chosen cell size, origin, datum and projection, writes it to the fixture's
 * temporary folder, and compares the entire text received with one built by Expected. Failing
 * cases must return 0 and send no text. The inherited fixture resets the decoder's instrumentation
 * before a test and checks afterwards that no view stayed open.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ncsecw/Instrumentation.h"
#include "platform/ncsecw/NCSEcw.h"
#include "platform/ncsecw/RasterWriter.h"
#include "tests/plugins/ecw/PlugInHost.h"

namespace {

using Log = std::vector<std::string>;

class CalibrationTest : public ecwtest::PlugInTest {
 protected:
  ncsecw::RasterImage Image(uint32_t width, uint32_t height, double cellX, double cellY, double originX,
                            double originY) {
    ncsecw::RasterImage image = ncsecw::MakeRaster(1, width, height, [](auto...) { return 0; });
    image.cellIncrementX = cellX;
    image.cellIncrementY = cellY;
    image.originX = originX;
    image.originY = originY;
    return image;
  }

  // Returns the first text in the sink, which keeps what earlier calls sent. A test that calls
  // this more than once must clear output.texts in between, or the count check fails and the old
  // text comes back.
  std::string Calibrate(const std::string& path) {
    EXPECT_EQ(plugIn.calibration(path.c_str(), &output, &errors), 1);
    EXPECT_EQ(output.texts.size(), 1u);
    return output.texts.empty() ? std::string() : output.texts[0];
  }

  // The size argument is a run of complete lines with their own line ends, while projection and
  // datum go in as bare values, unescaped.
  static std::string Expected(const std::string& path, const std::string& projection,
                              const std::string& datum, const std::string& size, const std::string& points) {
    return "Orvane MAP File\r\n<Header>\r\nVersion=2\r\nProjection=99," + projection +
           "\r\nCoordinates=-1\r\nDatum=" + datum + "\r\n</Header>\r\n<Map>\r\nBitmap=" + path + "\r\n" +
           size + "BitsPerPixel=0\r\n</Map>\r\n<Calibration>\r\n" + points + "</Calibration>\r\n";
  }

  ecwtest::RecordingSink output;
};

// The corners lie on the outer edges, so P1 is at column 100, not 99: x = 10 + 100 × 2 = 210. For
// P2, y = 50 + 80 × -2 = -110.
TEST_F(CalibrationTest, ThreeCornersTieTheImageToTheMap) {
  ncsecw::RasterImage image = Image(100, 80, 2, -2, 10, 50);
  image.datum = "WGS 84";
  image.projection = "UTM \"30\",N";
  std::string path = Write(image, "sheet.ecw");
  ncsecw::ClearCallLog();
  EXPECT_EQ(Calibrate(path),
            Expected(path, "UTM \"30\",N", "WGS 84", "BitmapWidth=100\r\nBitmapHeight=80\r\n",
                     "P0=0,0,A,10.00000000,50.00000000\r\n"
                     "P1=100,0,A,210.00000000,50.00000000\r\n"
                     "P2=0,80,A,10.00000000,-110.00000000\r\n"));
  EXPECT_EQ(ncsecw::CallLog(), (Log{"OpenFileView(" + path + ")", "GetViewFileInfo", "CloseFileViewEx(1)"}));
  EXPECT_TRUE(errors.texts.empty());
}

// Values are rounded, not cut: in the first case P2 has y = 0.000000004 - 2 × 0.5 = -0.999999996,
// printed as -1.00000000. At 1e15 a double still resolves steps of 0.125, so adding 4 × 0.5 shows
// exactly.
TEST_F(CalibrationTest, CoordinatesHaveEightDecimals) {
  struct Case {
    ncsecw::RasterImage image;
    const char* points;
  } cases[] = {
      {Image(3, 2, 0.25, -0.5, -3.5, 0.000000004),
       "P0=0,0,A,-3.50000000,0.00000000\r\nP1=3,0,A,-2.75000000,0.00000000\r\nP2=0,2,A,-3.50000000,-1."
       "00000000\r\n"},
      {Image(4, 2, 0.5, 1e-9, 1e15, 431234.123456789),
       "P0=0,0,A,1000000000000000.00000000,431234.12345679\r\n"
       "P1=4,0,A,1000000000000002.00000000,431234.12345679\r\n"
       "P2=0,2,A,1000000000000000.00000000,431234.12345679\r\n"},
      {Image(2147483, 1, 1, 1, 0, 0),
       "P0=0,0,A,0.00000000,0.00000000\r\nP1=2147483,0,A,2147483.00000000,0.00000000\r\n"
       "P2=0,1,A,0.00000000,1.00000000\r\n"},
  };
  for (const Case& c : cases) {
    std::string path = Write(c.image);
    output.texts.clear();
    std::string size = "BitmapWidth=" + std::to_string(c.image.width) +
                       "\r\nBitmapHeight=" + std::to_string(c.image.height) + "\r\n";
    EXPECT_EQ(Calibrate(path), Expected(path, "", "", size, c.points));
  }
}

// Six folder names of 200 characters plus a slash give 1206 characters before the temporary folder
// and file name are counted.
TEST_F(CalibrationTest, LongPathsAndTextsAreWhole) {
  std::string folders;
  for (char c : {'a', 'b', 'c', 'd', 'e', 'f'}) folders += std::string(200, c) + "/";
  ncsecw::RasterImage image = Image(5, 6, 1, -1, 0, 6);
  image.datum = std::string(3000, 'D');
  image.projection = std::string(65535, 'P');
  std::string path = Write(image, folders + "sheet.ecw");
  ASSERT_GT(path.size(), 1024u);
  std::string text = Calibrate(path);
  EXPECT_EQ(text, Expected(path, image.projection, image.datum, "BitmapWidth=5\r\nBitmapHeight=6\r\n",
                           "P0=0,0,A,0.00000000,6.00000000\r\nP1=5,0,A,5.00000000,6.00000000\r\n"
                           "P2=0,6,A,0.00000000,0.00000000\r\n"));
}

// A refused open names its error, whereas missing view information fails silently. Either way the
// file must leave the decoder's cache.
TEST_F(CalibrationTest, FailuresProduceNoText) {
  std::string path = Write(Image(2, 2, 1, 1, 0, 0));
  struct Case {
    const char* name;
    std::string path;
    ncsecw::Faults faults;
    Log errorTexts;
  } cases[] = {
      {"missing file", dir / "absent.ecw", {}, {"Error in NCScbmOpenFileView"}},
      {"open refused", path, {NCS_FILE_INVALID}, {"Error in NCScbmOpenFileView"}},
      {"no information", path, {NCS_SUCCESS, NCS_INFO_UNAVAILABLE}, {}},
  };
  for (const Case& c : cases) {
    ncsecw::SetFaults(c.faults);
    errors.texts.clear();
    EXPECT_EQ(plugIn.calibration(c.path.c_str(), &output, &errors), 0) << c.name;
    EXPECT_EQ(errors.texts, c.errorTexts) << c.name;
    EXPECT_EQ(ncsecw::CachedFileCount(), 0) << c.name;
  }
  // The loop does not clear the output, so this covers all the cases.
  EXPECT_TRUE(output.texts.empty());
  EXPECT_EQ(ncsecw::CallLog().back(), "CloseFileViewEx(1)") << "the view without information is closed";
}

}  // namespace
