#pragma once

#include "base/DString.h"
#include "platform/ncsecw/NCSEcw.h"

namespace ecwplugin {

// The engine's map-calibration text for a file: header, bitmap and three corner points.
DString CalibrationText(const char* path, const NCSFileViewFileInfo& info);

}  // namespace ecwplugin
