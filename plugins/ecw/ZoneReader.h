// Reading a zone of an open raster into the engine's bitmap.
#pragma once

#include <cstdint>

#include "platform/ncsecw/NCSEcw.h"
#include "plugins/ecw/OrvaPlugIn.h"

namespace ecwplugin {

// Inclusive source bounds and the output size read from them.
struct Zone {
  int32_t x0, x1, y0, y1;
  int32_t outWidth, outHeight;
};

// Clips the requested bounds to the file, shrinking the wanted size in proportion where the
// request runs past the far edge. False when nothing of the zone lies in the file or the output
// would be empty.
bool ClipZone(int32_t fileWidth, int32_t fileHeight, int32_t x0, int32_t x1, int32_t y0, int32_t y1,
              int32_t wantedWidth, int32_t wantedHeight, Zone& zone);

// Writes the bitmap's size, depth and (for one band) the grey palette.
void DescribeBitmap(OrvaPlugInBitmap& bitmap, int32_t bands, const Zone& zone);

// Reads every output line into the allocated bitmap; the first failing read's status.
NCSEcwReadStatus ReadZoneLines(NCSFileView* view, int32_t bands, const Zone& zone, OrvaPlugInBitmap& bitmap);

}  // namespace ecwplugin
