/* The GPS-module firmware updater's one export, looked up by name by the hardware
   abstraction library. Plain C, for callers in either language. */
#ifndef PR47UPDATEAPI_H
#define PR47UPDATEAPI_H

#ifdef __cplusplus
#include "platform/win32/Win32Types.h"
extern "C" {
#else
#include <stdint.h>
typedef int32_t BOOL; /* as the Windows types give it */
#endif

/* Reflashes the GPS chip from the "01028-*.s" image in the flash-disk folder, logging to
   "SirfFlashUpdateLog.txt" there; 1 when programmed and verified, else 0. Blocks. */
__attribute__((visibility("default"))) BOOL PR47Update(void);

#ifdef __cplusplus
}
#endif

#endif
