// The GPS-module firmware updater's one export, looked up by name by the hardware
// abstraction library.
#pragma once

#include "platform/win32/Win32Types.h"

extern "C" {

// Reflashes the GPS chip from the "01028-*.s" image in the flash-disk folder, logging
// to "SirfFlashUpdateLog.txt" there; 1 when programmed and verified, else 0. Blocks.
__attribute__((visibility("default"))) BOOL PR47Update();
}
