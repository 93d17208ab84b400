/*
 * Answers three kernel requests from a small locked state: a reboot only adds to a count, while
 * the boot mode and the card identification are copied to the caller's buffer. Tests use the
 * setters to change what later requests see.
 */
#include "platform/devices/SimulatedKernel.h"

#include <cstring>

#include "platform/win32/System.h"

namespace platform::devices {

SimulatedKernel::SimulatedKernel() {
  // A 2 GB card: manufacturer, OEM "SD", product "LM02G", revision 1.0, serial, date; the rest zero.
  const uint8_t cid[16] = {0x03, 'S',  'D',  'L',  'M',  '0',  '2',  'G',
                           0x10, 0x12, 0x34, 0x56, 0x78, 0x00, 0xA6, 0x01};
  // Fills 16 of the 40 bytes; the member's initialiser has already zeroed the other 24.
  std::memcpy(sdCardId_.data(), cid, sizeof cid);
}

BOOL SimulatedKernel::IoControl(DWORD code, const void*, DWORD, void* out, DWORD outSize, DWORD* returned) {
  std::lock_guard<std::mutex> lock(lock_);
  switch (code) {
    case IOCTL_HAL_REBOOT:
      ++reboots_;
      return TRUE;
    case kBootMode:
      if (!out || outSize < 4) break;
      std::memcpy(out, &bootMode_, 4);
      *returned = 4;
      return TRUE;
    case kSdCardId:
      // A missing card is reported before the buffer is checked, with the same error as an unknown
      // code.
      if (!sdCard_) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
      }
      if (!out || outSize < kSdCardIdSize) break;
      std::memcpy(out, sdCardId_.data(), kSdCardIdSize);
      *returned = kSdCardIdSize;
      return TRUE;
    default:
      SetLastError(ERROR_NOT_SUPPORTED);
      return FALSE;
  }
  // Reached through the breaks above, when the buffer is null or too small.
  SetLastError(ERROR_INSUFFICIENT_BUFFER);
  return FALSE;
}

int SimulatedKernel::Reboots() const {
  std::lock_guard<std::mutex> lock(lock_);
  return reboots_;
}

void SimulatedKernel::SetBootMode(uint32_t mode) {
  std::lock_guard<std::mutex> lock(lock_);
  bootMode_ = mode;
}

void SimulatedKernel::SetSdCard(bool present) {
  std::lock_guard<std::mutex> lock(lock_);
  sdCard_ = present;
}

}  // namespace platform::devices
