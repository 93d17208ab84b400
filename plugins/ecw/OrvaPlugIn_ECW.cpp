// Identity, set-up, open and close of ECW rasters.
#include <memory>

#include "platform/ncsecw/NCSEcw.h"
#include "plugins/ecw/DecoderLookup.h"
#include "plugins/ecw/OrvaPlugIn.h"
#include "plugins/ecw/RasterHandle.h"
#include "plugins/ecw/TextSink.h"

using ecwplugin::RasterHandle;

namespace {

// Sent as one text to the raster's settings sink at the end of a successful open.
constexpr const char* kCacheSettings =
    "cache_it=1\r\ncache_dx=128\r\ncache_dy=128\r\ncache_quality=0.25\r\nbarritas=0\r\ncutsburder=1\r\n"
    "cache_multithread=1\r\n";

}  // namespace

extern "C" {

int32_t OrvaPlugIn_Version(void) {
  return 4;
}

int32_t OrvaPlugIn_VersionPriv(void) {
  return 1;
}

const char* OrvaPlugIn_VersionStr(void) {
  return "OrvaPlugIn_ECW";
}

const char* OrvaPlugIn_GetTipoArchivos(void) {
  return "1|ECW Images|ECW|2|ECW Maps|ECW|";
}

int32_t OrvaPlugIn_Init(void) {
  using SetConfig = NCSError (*)(int32_t, int32_t);
  // The setting is optional: when the decoder is not loaded or lacks the function, nothing is
  // changed and the result is still 1.
  void* function = ecwplugin::FindLoadedFunction(ecwplugin::kDecoderModule, "NCSecwSetConfig");
  if (function) reinterpret_cast<SetConfig>(function)(NCSCFG_BACKGROUND_DECODING, 0);
  return 1;
}

int32_t OrvaPlugIn_Abre_Raster(const char* path, OrvaPlugInRaster* raster, OrvaPlugInTextSink* errors) {
  auto handle = std::make_unique<RasterHandle>();
  // Cleared before the decoder can fail, so a failed open leaves the record marked closed and
  // OrvaPlugIn_Cierra_Raster does nothing with it.
  raster->handle = nullptr;
  if (NCScbmOpenFileView(path, &handle->view, nullptr) != NCS_SUCCESS) {
    ecwplugin::SendText(errors, "Error in NCScbmOpenFileView");
    return 0;
  }
  NCSFileViewFileInfo* info = nullptr;
  if (NCScbmGetViewFileInfo(handle->view, &info) != NCS_SUCCESS) {
    // RasterHandle does not close its view when destroyed; the unique_ptr frees only the
    // structure.
    NCScbmCloseFileViewEx(handle->view, true);
    return 0;
  }
  handle->bands = info->bands;
  handle->width = static_cast<int32_t>(info->width);
  // Kept negative as the engine's record wants it: 600 rows become -600, and OrvaPlugIn_Abre_Zona
  // negates it again before clipping.
  handle->negativeHeight = -static_cast<int32_t>(info->height);
  for (uint32_t band = 0; band < info->bands; ++band) handle->bandList.push_back(band);

  raster->width = handle->width;
  raster->height = handle->negativeHeight;
  raster->flag = 0;
  raster->bitsPerPixel = handle->bands * 8;
  // Ownership passes to the engine's record here; OrvaPlugIn_Cierra_Raster takes it back to delete
  // it.
  raster->handle = handle.release();
  ecwplugin::SendText(raster->settingsSink, kCacheSettings);
  return 1;
}

void OrvaPlugIn_Cierra_Raster(OrvaPlugInRaster* raster) {
  auto* handle = static_cast<RasterHandle*>(raster->handle);
  if (!handle) return;
  NCScbmCloseFileViewEx(handle->view, true);
  delete handle;
  // Makes a second close of the same record return early.
  raster->handle = nullptr;
}

}  // extern "C"
