// The kernel's device-specific requests on the simulated device: reboot, boot mode and the
// SD card's identification. Installed as the platform's KernelIoControl handler.
#pragma once

#include <array>
#include <mutex>

#include "platform/win32/Win32Types.h"

namespace platform::devices {

class SimulatedKernel {
 public:
  static constexpr DWORD kBootMode = 0x01010FA4;
  static constexpr DWORD kSdCardId = 0x01010FB0;
  static constexpr DWORD kSdCardIdSize = 40;

  SimulatedKernel();

  BOOL IoControl(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned);

  int Reboots() const;
  void SetBootMode(uint32_t mode);
  // Without a card the identification request fails.
  void SetSdCard(bool present);

 private:
  mutable std::mutex lock_;
  int reboots_ = 0;
  uint32_t bootMode_ = 0;
  bool sdCard_ = true;
  std::array<uint8_t, kSdCardIdSize> sdCardId_{};
};

}  // namespace platform::devices
