// The program's resources: strings compiled in, bitmaps and icon in a folder beside the
// program (generated at build time).
#pragma once

#include "platform/win32/Win32Types.h"

namespace tethra {

enum ResourceId : UINT {
  kStringTitle = 1,
  kStringClassName = 2,
  kIconProgram = 101,
  kBitmapChargeComplete = 103,
  kBitmapCharging = 106,
  kBitmapLogo = 108,
};

constexpr char kResourceFolderName[] = "TethraResources";

// Gives the module its string table.
void RegisterStringResources(HINSTANCE instance);

}  // namespace tethra
