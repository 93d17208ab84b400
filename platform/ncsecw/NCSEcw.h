// The ECW decoding library's file-view interface as the raster plug-in calls it. This build
// decodes a small raster format of our own (see RasterFile.h), not ECW files.
#pragma once

#include <stdbool.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

typedef enum {
  NCS_SUCCESS = 0,
  NCS_INVALID_PARAMETER = 1,
  NCS_FILE_NOT_FOUND = 2,
  NCS_FILE_OPEN_FAILED = 3,
  NCS_FILE_INVALID = 4,
  NCS_FILE_IO_ERROR = 5,
  NCS_REGION_OUTSIDE_FILE = 6,
  NCS_INVALID_BAND_LIST = 7,
  NCS_INFO_UNAVAILABLE = 8,
  NCS_SUPERSAMPLE_NOT_AVAILABLE = 56,
  NCS_ZERO_SIZE = 57,
} NCSError;

typedef enum {
  NCSECW_READ_OK = 0,
  NCSECW_READ_FAILED = 1,
  NCSECW_READ_CANCELLED = 2,
} NCSEcwReadStatus;

typedef enum {
  // Whether views may be decoded in the background and refreshed through their callback.
  // Every view of this build decodes synchronously, so the value is only kept.
  NCSCFG_BACKGROUND_DECODING = 2,
} NCSEcwConfigType;

typedef struct NCSFileView NCSFileView;
typedef NCSEcwReadStatus (*NCSRefreshCallback)(NCSFileView* view);

// Owned by the view; valid until the view is closed.
typedef struct {
  uint32_t width;
  uint32_t height;
  uint16_t bands;
  double cellIncrementX;
  double cellIncrementY;
  double originX;
  double originY;
  const char* datum;
  const char* projection;
} NCSFileViewFileInfo;

// The path is a device or host path. Refresh callbacks are accepted and never called.
NCSError NCScbmOpenFileView(const char* path, NCSFileView** view, NCSRefreshCallback refresh);
NCSError NCScbmGetViewFileInfo(NCSFileView* view, NCSFileViewFileInfo** info);

// Selects bands and the inclusive pixel region (x0, y0)-(x1, y1), read as outWidth x outHeight
// lines. Reading is reduce-only: an output larger than the region is refused.
NCSError NCScbmSetFileView(NCSFileView* view, uint32_t bandCount, const uint32_t* bandList, int32_t x0,
                           int32_t y0, int32_t x1, int32_t y1, int32_t outWidth, int32_t outHeight);

// Reads the next output line: 3 bytes per pixel (blue, green, red) from the first three view
// bands (fewer bands repeat the last one), or one line of outWidth bytes per view band.
NCSEcwReadStatus NCScbmReadViewLineBGR(NCSFileView* view, uint8_t* line);
NCSEcwReadStatus NCScbmReadViewLineBIL(NCSFileView* view, uint8_t** bandLines);

NCSError NCScbmCloseFileViewEx(NCSFileView* view, bool freeCachedFile);

NCSError NCSecwSetConfig(int32_t item, int32_t value);  // items of NCSEcwConfigType
NCSError NCSecwGetConfig(int32_t item, int32_t* value);

#ifdef __cplusplus
}
#endif
