#include "platform/devices/Temperature.h"

namespace platform::devices {

void TemperatureDriver::SetTenthsCelsius(int32_t value) {
  std::lock_guard<std::mutex> lock(lock_);
  tenths_ = value;
}

bool TemperatureDriver::Running() const {
  std::lock_guard<std::mutex> lock(lock_);
  return running_;
}

bool TemperatureDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize,
                               DWORD* returned) {
  switch (code) {
    case 3:
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, static_cast<uint32_t>(tenths_));
      *returned = 4;
      return true;
    case 100:
    case 101:
      running_ = code == 100;
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
