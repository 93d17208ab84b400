// "COM7:" compass, tilt sensor and step counter, reached with serial-class control codes.
// A restarted calibration takes five seconds (status word 0 reads 2 meanwhile, 1 after);
// the step counter counts 100 steps a minute while counting, on the shared clock.
#pragma once

#include <array>

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class CompassDriver : public SimulatedDriver {
 public:
  static constexpr uint32_t kCalibrationMs = 5000;

  CompassDriver() : SimulatedDriver(u"COM7:") {}

  void SetHeading(uint32_t degrees);
  void SetAcceleration(int32_t x, int32_t y, int32_t z);
  bool Counting() const;
  uint32_t Steps() const;
  uint32_t TiltResets() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  uint32_t StepsNow() const;
  bool Calibrated() const;

  uint32_t heading_ = 45;
  std::array<int32_t, 3> acceleration_{0, 0, 1000};  // milli-g, lying flat
  bool calibrating_ = false;
  uint32_t calibrationStartMs_ = 0;
  bool counting_ = false;
  uint32_t countedSteps_ = 0;
  uint32_t countingSinceMs_ = 0;
  uint32_t tiltResets_ = 0;
};

}  // namespace platform::devices
