// What the plug-in keeps for one open raster, in the engine's raster record.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/ncsecw/NCSEcw.h"

namespace ecwplugin {

struct RasterHandle {
  NCSFileView* view = nullptr;
  int32_t bands = 0;
  int32_t width = 0;
  int32_t negativeHeight = 0;
  std::vector<uint32_t> bandList;  // 0 .. bands - 1: zones read every band
};

}  // namespace ecwplugin
