/*
 * Serves a compass, a G-sensor and a step counter from values held in memory. Steps and
 * calibration need no timer, as both are worked out from GetTickCount when they are asked for.
 * Starting, stopping and clearing the counter only move a start time and a banked total.
 */
#include "platform/devices/Compass.h"

#include "platform/win32/Kernel.h"

namespace platform::devices {

namespace {
constexpr uint32_t kMsPerStep = 600;
}

void CompassDriver::SetHeading(uint32_t degrees) {
  std::lock_guard<std::mutex> lock(lock_);
  // Headings wrap into 0 to 359, so 725 is kept as 5.
  heading_ = degrees % 360;
}

void CompassDriver::SetAcceleration(int32_t x, int32_t y, int32_t z) {
  std::lock_guard<std::mutex> lock(lock_);
  acceleration_ = {x, y, z};
}

bool CompassDriver::Counting() const {
  std::lock_guard<std::mutex> lock(lock_);
  return counting_;
}

uint32_t CompassDriver::Steps() const {
  std::lock_guard<std::mutex> lock(lock_);
  return StepsNow();
}

uint32_t CompassDriver::TiltResets() const {
  std::lock_guard<std::mutex> lock(lock_);
  return tiltResets_;
}

// Banked steps plus whole 600 ms intervals since the start: 10 banked and 3100 ms give 15. Takes
// no lock itself, as Steps calls it with lock_ held.
uint32_t CompassDriver::StepsNow() const {
  return countedSteps_ + (counting_ ? (GetTickCount() - countingSinceMs_) / kMsPerStep : 0);
}

bool CompassDriver::Calibrated() const {
  return !calibrating_ || GetTickCount() - calibrationStartMs_ >= kCalibrationMs;
}

bool CompassDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize, DWORD* returned) {
  if (StartOrStop(code, 0x1B205C, 0x1B2060)) return true;
  switch (code) {
    case 0x1B2004:  // heading
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, heading_);
      *returned = 4;
      return true;
    case 0x1B2030:
      ++tiltResets_;
      return true;
    case 0x1B2034:  // calibration status: 1 calibrated, 2 calibrating; detail 3 = all axes
      if (!Needs(out, outSize, 8)) return false;
      PutU32(out, Calibrated() ? 1 : 2);
      PutU32(out + 4, Calibrated() ? 3 : 0);
      *returned = 8;
      return true;
    case 0x1B2038:
      calibrating_ = true;
      calibrationStartMs_ = GetTickCount();
      return true;
    case 0x1B2054:  // G-sensor sample
      if (!Needs(out, outSize, 12)) return false;
      for (int i = 0; i < 3; ++i) PutU32(out + 4 * i, static_cast<uint32_t>(acceleration_[i]));
      *returned = 12;
      return true;
    case 0x1B2064:
      // A second start must not move the start time, or the steps since the first would be lost.
      if (!counting_) countingSinceMs_ = GetTickCount();
      counting_ = true;
      return true;
    case 0x1B2068:
      // Banked while counting_ is still true; if it were cleared first, StepsNow would leave out
      // the running interval.
      countedSteps_ = StepsNow();
      counting_ = false;
      return true;
    case 0x1B206C:
      countedSteps_ = 0;
      // Moved along with the total, or the steps already elapsed would reappear. The counter keeps
      // running if it was running.
      countingSinceMs_ = GetTickCount();
      return true;
    case 0x1B2074:  // step count and whether counting
      if (!Needs(out, outSize, 8)) return false;
      PutU32(out, StepsNow());
      PutU32(out + 4, counting_ ? 1 : 0);
      *returned = 8;
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
