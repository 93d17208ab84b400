// "BVL1:" battery driver. The charge follows the shared clock: it falls by 8 % an hour on
// battery and rises by 50 % an hour on the charger until the charge is complete. The
// measured voltage follows the charge (higher while charging). The driver also keeps the
// LED state word.
#pragma once

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class BatteryDriver : public SimulatedDriver {
 public:
  static constexpr uint8_t kDischarging = 0;
  static constexpr uint8_t kCharging = 1;
  static constexpr uint8_t kChargeComplete = 2;

  BatteryDriver();

  void SetCharger(bool connected);
  void SetPercent(double percent);
  double Percent() const;
  uint8_t Status() const;
  float Voltage() const;
  uint32_t Led() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  void Update() const;
  uint8_t StatusNow() const;
  float VoltageNow() const;

  mutable double percent_ = 85.0;
  mutable uint32_t lastMs_;
  mutable bool complete_ = false;
  bool charger_ = false;
  uint32_t led_ = 0;
};

}  // namespace platform::devices
