/*
 * Builds a map-calibration text from the position data of an ECW file and hands it to the engine.
 * The export opens the file just to read its info, lets CalibrationText format it, sends the
 * result to the output sink and closes the view again. It returns 1 on success and 0 on failure.
 */
#include "plugins/ecw/Calibration.h"

#include "plugins/ecw/OrvaPlugIn.h"
#include "plugins/ecw/TextSink.h"

namespace ecwplugin {

namespace {

DString Coordinate(double value) {
  DString text;
  text.SetDecimals(8);
  text << value;
  return text;
}

}  // namespace

DString CalibrationText(const char* path, const NCSFileViewFileInfo& info) {
  int width = static_cast<int>(info.width);
  int height = static_cast<int>(info.height);
  DString x0 = Coordinate(info.originX);
  DString y0 = Coordinate(info.originY);
  // The far corner is a full width from the origin, not width minus one, to match the pixel
  // positions in P1 and P2: width 1000, increment 0.5 and origin 200 give x1 = 700.
  DString x1 = Coordinate(width * info.cellIncrementX + info.originX);
  DString y1 = Coordinate(height * info.cellIncrementY + info.originY);

  DString text;
  text << "Orvane MAP File\r\n"
       << "<Header>\r\n"
       << "Version=2\r\n"
       << "Projection=99," << info.projection << "\r\n"
       << "Coordinates=-1\r\n"
       << "Datum=" << info.datum << "\r\n"
       << "</Header>\r\n"
       << "<Map>\r\n"
       << "Bitmap=" << path << "\r\n"
       << "BitmapWidth=" << width << "\r\n"
       << "BitmapHeight=" << height << "\r\n"
       << "BitsPerPixel=0\r\n"
       << "</Map>\r\n"
       << "<Calibration>\r\n"
       << "P0=0,0,A," << x0 << "," << y0 << "\r\n"
       << "P1=" << width << ",0,A," << x1 << "," << y0 << "\r\n"
       << "P2=0," << height << ",A," << x0 << "," << y1 << "\r\n"
       << "</Calibration>\r\n";
  return text;
}

}  // namespace ecwplugin

extern "C" int32_t OrvaPlugIn_Lee_Calibracion(const char* path, OrvaPlugInTextSink* output,
                                              OrvaPlugInTextSink* errors) {
  NCSFileView* view = nullptr;
  if (NCScbmOpenFileView(path, &view, nullptr) != NCS_SUCCESS) {
    ecwplugin::SendText(errors, "Error in NCScbmOpenFileView");
    return 0;
  }
  NCSFileViewFileInfo* info = nullptr;
  if (NCScbmGetViewFileInfo(view, &info) != NCS_SUCCESS) {
    // The view is open by now, so this exit has to close it too; no message is sent here.
    NCScbmCloseFileViewEx(view, true);
    return 0;
  }
  // A growing string: long paths and datum or projection texts would not fit a fixed buffer.
  DString text = ecwplugin::CalibrationText(path, *info);
  ecwplugin::SendText(output, text.c_str());
  NCScbmCloseFileViewEx(view, true);
  return 1;
}
