/*
 * Simulates a backlight, as a block of settings words plus an idle timer, and a light sensor that
 * can switch one of those words. Requests and the public methods work on the same state, so a
 * value set with SetWord shows up in the next settings read. The light sensor shares ownership of
 * the backlight, which thus lives at least as long as the sensor.
 */
#include "platform/devices/Backlight.h"

#include <cstring>

#include "platform/win32/Kernel.h"

namespace platform::devices {

BacklightDriver::BacklightDriver() : SimulatedDriver(u"BAK1:"), lastActivityMs_(GetTickCount()) {
  settings_[kTimeoutWord] = 30;
  settings_[kLevelWord] = 60;
}

std::array<uint32_t, BacklightDriver::kWords> BacklightDriver::Settings() const {
  std::lock_guard<std::mutex> lock(lock_);
  return settings_;
}

void BacklightDriver::SetWord(int index, uint32_t value) {
  std::lock_guard<std::mutex> lock(lock_);
  settings_.at(static_cast<size_t>(index)) = value;
}

uint32_t BacklightDriver::IdleMs() const {
  std::lock_guard<std::mutex> lock(lock_);
  // Unsigned subtraction stays right when the tick count wraps: 5 minus 0xFFFFFFFB gives 10 ms.
  return GetTickCount() - lastActivityMs_;
}

bool BacklightDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize,
                             DWORD* returned) {
  const DWORD recordSize = kWords * 4;
  switch (code) {
    case 1:  // read the settings record
      if (!Needs(out, outSize, recordSize)) return false;
      std::memcpy(out, settings_.data(), recordSize);
      *returned = recordSize;
      return true;
    case 2:  // write it, whole, from the output buffer
      if (!Needs(out, outSize, recordSize)) return false;
      // All 18 words are replaced, so a client that wants to change one must read the record first
      // and send the others back.
      std::memcpy(settings_.data(), out, recordSize);
      return true;
    case 7:  // idle time
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, GetTickCount() - lastActivityMs_);
      *returned = 4;
      return true;
    case 8:  // reset the idle time
      lastActivityMs_ = GetTickCount();
      return true;
    default:
      return Unsupported();
  }
}

LightSensorDriver::LightSensorDriver(std::shared_ptr<BacklightDriver> backlight)
    : SimulatedDriver(u"LIT1:"), backlight_(std::move(backlight)) {}

void LightSensorDriver::SetAmbient(uint32_t lux) {
  std::lock_guard<std::mutex> lock(lock_);
  lux_ = lux;
}

bool LightSensorDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize,
                               DWORD* returned) {
  // Start and stop are tried first; the ambient reading below doesn't depend on them.
  if (StartOrStop(code, 5, 6)) return true;
  switch (code) {
    case 2:
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, lux_);
      *returned = 4;
      return true;
    case 3:
    case 4:
      // Code 3 sets the flag and code 4 clears it; the level word is untouched. Going through
      // SetWord makes the change under the backlight's lock.
      backlight_->SetWord(BacklightDriver::kAutoLevelWord, code == 3 ? 1 : 0);
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
