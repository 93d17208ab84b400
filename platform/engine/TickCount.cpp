/*
 * Hands on the platform's millisecond tick count unchanged, as a 32-bit value that wraps.
 */
#include "platform/engine/TickCount.h"

#include "platform/win32/Kernel.h"

uint32_t GetTickCountAdv() {
  return GetTickCount();
}
