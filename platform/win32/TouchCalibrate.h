// The touch-screen calibration entry that the program looks up by name in the system
// library. A desktop pointer needs no calibration: the call is recorded and answers as
// set (TRUE unless a test says otherwise).
#pragma once

#include "platform/win32/Win32Types.h"

extern "C" BOOL TouchCalibrate();

namespace platform {

int TouchCalibrateCount();
void SetTouchCalibrateAnswer(BOOL answer);

}  // namespace platform
