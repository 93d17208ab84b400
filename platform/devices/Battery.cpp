/*
 * Simulates a battery whose charge is worked out on demand from the time passed since the last
 * look, with no timer. Reads of charge, status and voltage first bring the charge up to date
 * through Update, and so do the setters before they change anything. Voltage follows from the
 * charge by a curve, with a small lift while charging. The public methods take lock_; StatusNow,
 * VoltageNow and Update expect it to be held.
 */
#include "platform/devices/Battery.h"

#include <algorithm>
#include <cmath>

#include "platform/win32/Kernel.h"

namespace platform::devices {

namespace {

// Percent per hour: a full cell empties in 12.5 hours, and an empty one fills in 2.
constexpr double kDischargePerHour = 8.0;
constexpr double kChargePerHour = 50.0;
constexpr double kChargingLift = 0.08;

// Resting voltage of the cell by charge.
struct Anchor {
  double percent;
  double volts;
};
// Percents must rise strictly, as the lookup takes the first anchor at or above the charge and
// divides by the gap between neighbours.
constexpr Anchor kCurve[] = {{0, 3.25},  {5, 3.35},  {10, 3.45}, {16, 3.55}, {27, 3.65},
                             {54, 3.75}, {70, 3.85}, {86, 3.95}, {96, 4.05}, {100, 4.15}};

// Interpolates linearly between anchors: 40 % lies between 27 and 54, giving 3.65 + 0.1 * 13 / 27,
// about 3.70 V. Above the last anchor the voltage stays at its value.
double RestingVolts(double percent) {
  for (size_t i = 1; i < std::size(kCurve); ++i) {
    if (percent <= kCurve[i].percent) {
      const Anchor& a = kCurve[i - 1];
      const Anchor& b = kCurve[i];
      return a.volts + (b.volts - a.volts) * (percent - a.percent) / (b.percent - a.percent);
    }
  }
  return kCurve[std::size(kCurve) - 1].volts;
}

}  // namespace

BatteryDriver::BatteryDriver() : SimulatedDriver(u"BVL1:"), lastMs_(GetTickCount()) {}

void BatteryDriver::Update() const {
  uint32_t now = GetTickCount();
  double hours = (now - lastMs_) / 3600000.0;
  lastMs_ = now;
  if (!charger_) {
    percent_ = std::max(0.0, percent_ - kDischargePerHour * hours);
    complete_ = false;
  } else if (!complete_) {
    // Once complete, the charge stays put until the charger is removed or the percent is set.
    percent_ = std::min(100.0, percent_ + kChargePerHour * hours);
    complete_ = percent_ >= 100.0;
  }
}

uint8_t BatteryDriver::StatusNow() const {
  Update();
  if (!charger_) return kDischarging;
  return complete_ ? kChargeComplete : kCharging;
}

float BatteryDriver::VoltageNow() const {
  // StatusNow comes first because it updates percent_, which the next line reads.
  bool charging = StatusNow() == kCharging;
  // Near full, 4.15 + 0.08 would be 4.23 V, so the sum is capped at 4.2.
  return static_cast<float>(std::min(4.2, RestingVolts(percent_) + (charging ? kChargingLift : 0.0)));
}

void BatteryDriver::SetCharger(bool connected) {
  std::lock_guard<std::mutex> lock(lock_);
  // The time so far is settled under the old charger state; otherwise an hour on battery would
  // count as 50 % charged instead of 8 % used.
  Update();
  charger_ = connected;
  complete_ = connected && percent_ >= 100.0;
}

void BatteryDriver::SetPercent(double percent) {
  std::lock_guard<std::mutex> lock(lock_);
  Update();
  percent_ = std::clamp(percent, 0.0, 100.0);
  complete_ = charger_ && percent_ >= 100.0;
}

double BatteryDriver::Percent() const {
  std::lock_guard<std::mutex> lock(lock_);
  Update();
  return percent_;
}

uint8_t BatteryDriver::Status() const {
  std::lock_guard<std::mutex> lock(lock_);
  return StatusNow();
}

float BatteryDriver::Voltage() const {
  std::lock_guard<std::mutex> lock(lock_);
  return VoltageNow();
}

uint32_t BatteryDriver::Led() const {
  std::lock_guard<std::mutex> lock(lock_);
  return led_;
}

bool BatteryDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize, DWORD* returned) {
  if (StartOrStop(code, 100, 101)) return true;
  switch (code) {
    case 1:  // measurement: voltage, and the driver's own level
      if (!Needs(out, outSize, 8)) return false;
      PutFloat(out, VoltageNow());
      // percent_ is current here because VoltageNow has just updated it.
      PutU32(out + 4, static_cast<uint32_t>(std::lround(percent_)));
      *returned = 8;
      return true;
    case 2:  // charge status in byte 4
      if (!Needs(out, outSize, 8)) return false;
      PutU32(out, 0);
      PutU32(out + 4, StatusNow());
      *returned = 8;
      return true;
    case 22:
      if (!Needs(out, outSize, 4)) return false;
      // The new LED value arrives in the output buffer; code 23 reads it back.
      led_ = GetU32(out);
      return true;
    case 23:
      if (!Needs(out, outSize, 4)) return false;
      PutU32(out, led_);
      *returned = 4;
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
