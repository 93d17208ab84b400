// "BAR1:" barometer. Once started it measures the air pressure at the device's altitude,
// which drifts slowly with the weather over the shared clock, and reports the altitude
// that pressure gives, corrected by the last calibration. Before the start request every
// sample reads zero, as a barometer without a measurement does.
#pragma once

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class BarometerDriver : public SimulatedDriver {
 public:
  BarometerDriver();

  // The device's true altitude in metres and the sea-level pressure in hPa.
  void SetConditions(double altitudeM, double seaLevelHpa);
  // Pressure and reported altitude as the next sample would give them.
  float PressureHpa() const;
  int32_t AltitudeM() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  float Pressure() const;
  int32_t Altitude() const;

  double altitudeM_ = 120.0;
  double seaLevelHpa_ = 1013.25;
  int32_t correctionM_ = 0;
  uint32_t samples_ = 0;
  uint32_t startMs_;
};

}  // namespace platform::devices
