/*
 * Answers start, stop and reading requests from a temperature that tests set; a reading does not
 * depend on a start.
 */
#include "platform/devices/Temperature.h"

namespace platform::devices {

void TemperatureDriver::SetTenthsCelsius(int32_t value) {
  std::lock_guard<std::mutex> lock(lock_);
  tenths_ = value;
}

bool TemperatureDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize,
                               DWORD* returned) {
  if (StartOrStop(code, 100, 101)) return true;
  switch (code) {
    case 3:
      if (!Needs(out, outSize, 4)) return false;
      // The cast keeps the sign bits: -55, or -5.5 degrees, goes out as 0xFFFFFFC9.
      PutU32(out, static_cast<uint32_t>(tenths_));
      *returned = 4;
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
