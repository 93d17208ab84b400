// Reading a zone of an open raster for the engine.
#include "base/DString.h"
#include "platform/ncsecw/NCSEcw.h"
#include "plugins/ecw/OrvaPlugIn.h"
#include "plugins/ecw/RasterHandle.h"
#include "plugins/ecw/TextSink.h"
#include "plugins/ecw/ZoneReader.h"

using namespace ecwplugin;

namespace {

constexpr const char* kSizeError = "ECW error: Supersample or Zero Size.";

// Raised where the device's writes would have faulted into the catch-all: a bitmap the
// engine did not allocate, or allocated with rows too short for the zone.
struct BitmapFault {};

void AllocateBitmap(OrvaPlugInBitmap& bitmap) {
  if (!bitmap.allocate) throw BitmapFault();
  bitmap.allocate(&bitmap);
  int64_t rowBytes = int64_t(bitmap.width) * (bitmap.bitsPerPixel / 8);
  if (!bitmap.rows || bitmap.stride < rowBytes) throw BitmapFault();
}

void SendViewError(OrvaPlugInTextSink* errors, NCSError error) {
  DString text;
  text = "Could not open view ";
  text << " Error = " << static_cast<int>(error);
  SendText(errors, text.c_str());
}

int32_t ReadZone(RasterHandle& handle, const Zone& zone, OrvaPlugInBitmap& bitmap,
                 OrvaPlugInTextSink* errors) {
  NCSError error = NCScbmSetFileView(handle.view, static_cast<uint32_t>(handle.bands), handle.bandList.data(),
                                     zone.x0, zone.y0, zone.x1, zone.y1, zone.outWidth, zone.outHeight);
  if (error == NCS_SUPERSAMPLE_NOT_AVAILABLE || error == NCS_ZERO_SIZE) {
    SendText(errors, kSizeError);
    return 0;
  }
  if (error != NCS_SUCCESS) {
    SendViewError(errors, error);
    return 0;
  }
  DescribeBitmap(bitmap, handle.bands, zone);
  AllocateBitmap(bitmap);
  if (ReadZoneLines(handle.view, handle.bands, zone, bitmap) != NCSECW_READ_OK) {
    SendText(errors, "Error reading ECW bits");
    return 0;
  }
  return 1;
}

}  // namespace

extern "C" int32_t OrvaPlugIn_Abre_Zona(OrvaPlugInRaster* raster, int32_t x0, int32_t x1, int32_t y0,
                                        int32_t y1, int32_t* wantedWidth, int32_t* wantedHeight,
                                        OrvaPlugInBitmap* bitmap, OrvaPlugInTextSink* errors) {
  auto* handle = static_cast<RasterHandle*>(raster->handle);
  if (!handle || !handle->view) return 0;
  try {
    Zone zone;
    // An empty zone is refused here: the clip would divide by zero or ask the decoder for
    // a size of zero or less.
    if (!ClipZone(handle->width, -handle->negativeHeight, x0, x1, y0, y1, *wantedWidth, *wantedHeight,
                  zone)) {
      SendText(errors, kSizeError);
      return 0;
    }
    return ReadZone(*handle, zone, *bitmap, errors);
  } catch (...) {
    SendText(errors, "Undef Error in ECW OrvaPlugIn_Abre_Zona");
    return 0;
  }
}
