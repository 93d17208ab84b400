// Showing the double buffer on a window's device context through the platform's
// bitmap-to-device call. Internal to the engine library.
#pragma once

#include "platform/engine/DibIG.h"
#include "platform/win32/Win32Types.h"

namespace engine_present {

// Copies the area of the 32-bit top-down bitmap to the same place on the device context;
// false when the platform refuses it.
bool PresentToDC(HDC dc, const TDibIG& bitmap, const TRectIG& area);

}  // namespace engine_present
