// The GPS-module firmware update: finds the S-record image in the flash-disk folder,
// converts it, puts the GPS driver into its update state, programs the chip's flash
// through a chip session and checks its CRC, logging every step.
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "devicelibs/PR47UpdateAPI/ChipSession.h"
#include "devicelibs/PR47UpdateAPI/SRecordImage.h"
#include "devicelibs/PR47UpdateAPI/UpdateLog.h"
#include "platform/win32/Win32Types.h"

namespace pr47 {

constexpr uint32_t kWorkingBaud = 115200;
constexpr uint32_t kImageChunk = 4096;
// "GPS1:" request that enters (1) and leaves (0) the driver's update state.
constexpr DWORD kGpsUpdateStateRequest = 4;
// "COM6:" request that frees "COM5:" for the chip.
constexpr DWORD kReleaseCom5Request = 0x86660000u;

class FirmwareUpdate {
 public:
  FirmwareUpdate() = default;
  FirmwareUpdate(const FirmwareUpdate&) = delete;
  FirmwareUpdate& operator=(const FirmwareUpdate&) = delete;

  // One run: 1 when the chip was programmed and its CRC matched, else 0. After a failure
  // past the image search the session, image and driver are left as they are: the user
  // is told to switch the device off.
  int Run();

  ChipSession& Session() { return session_; }

 private:
  enum class Ending { kFirmware, kPowerOff };

  bool FindImageAndCreateLog();
  bool EnterUpdateState();
  bool PrepareImage();
  const char* ChoosePort();
  bool EraseFlash(uint32_t flashSize);
  bool ProgramFlash(uint16_t* crc);
  void CleanUp();
  int End(Ending ending);
  double Now() const;

  ChipSession session_;
  UpdateLog log_;
  ImageFile image_;
  HANDLE gps_ = INVALID_HANDLE_VALUE;
  std::u16string folder_;
  std::u16string imagePath_;
  std::u16string binPath_;
  uint32_t imageSize_ = 0;
  std::array<uint8_t, kImageChunk> chunk_{};
};

}  // namespace pr47
