/*
 * Turns a set altitude and sea-level pressure into a simulated air pressure, then turns that
 * pressure back into the altitude reported to clients. The way back assumes standard sea-level
 * pressure, so weather shows up as an altitude error until a calibration corrects it. The public
 * getters take lock_ and call the private Pressure and Altitude, which don't lock, because a
 * std::mutex can't be taken twice by one thread.
 */
#include "platform/devices/Barometer.h"

#include <cmath>

#include "platform/win32/Kernel.h"

namespace platform::devices {

namespace {

// International standard atmosphere.
double PressureAt(double altitudeM, double seaLevelHpa) {
  // At 120 m and 1013.25 hPa this gives about 998.9 hPa. The altitude must stay below 44330 m, or
  // pow gets a negative base and returns NaN.
  return seaLevelHpa * std::pow(1.0 - altitudeM / 44330.0, 5.255);
}

double AltitudeAt(double pressureHpa, double seaLevelHpa) {
  return 44330.0 * (1.0 - std::pow(pressureHpa / seaLevelHpa, 1.0 / 5.255));
}

constexpr double kStandardSeaLevelHpa = 1013.25;
constexpr int32_t kLowestM = -700;
constexpr int32_t kHighestM = 9000;

}  // namespace

BarometerDriver::BarometerDriver() : SimulatedDriver(u"BAR1:"), startMs_(GetTickCount()) {}

void BarometerDriver::SetConditions(double altitudeM, double seaLevelHpa) {
  std::lock_guard<std::mutex> lock(lock_);
  altitudeM_ = altitudeM;
  seaLevelHpa_ = seaLevelHpa;
}

float BarometerDriver::PressureHpa() const {
  std::lock_guard<std::mutex> lock(lock_);
  return Pressure();
}

int32_t BarometerDriver::AltitudeM() const {
  std::lock_guard<std::mutex> lock(lock_);
  return Altitude();
}

float BarometerDriver::Pressure() const {
  // Weather: ±1.5 hPa over a six-hour swing.
  double hours = (GetTickCount() - startMs_) / 3600000.0;
  // The swing starts at 0, peaks at +1.5 hPa after 1.5 hours and is back at 0 after 3.
  double weather = 1.5 * std::sin(hours * 2.0 * M_PI / 6.0);
  return static_cast<float>(PressureAt(altitudeM_, seaLevelHpa_ + weather));
}

int32_t BarometerDriver::Altitude() const {
  // With 1003.25 hPa at sea level, a device at 0 m reads about 84 m before correction.
  return static_cast<int32_t>(std::lround(AltitudeAt(Pressure(), kStandardSeaLevelHpa))) + correctionM_;
}

bool BarometerDriver::Handle(DWORD code, const uint8_t*, DWORD, uint8_t* out, DWORD outSize,
                             DWORD* returned) {
  if (StartOrStop(code, 100, 101)) return true;
  switch (code) {
    case 1:  // sample: sequence number, altitude, pressure
      if (!Needs(out, outSize, 12)) return false;
      // The sequence number advances only while running, so the first real sample is 1.
      PutU32(out, running_ ? ++samples_ : 0);
      PutU32(out + 4, static_cast<uint32_t>(running_ ? Altitude() : 0));
      PutFloat(out + 8, running_ ? Pressure() : 0.0f);
      *returned = 12;
      return true;
    case 2: {  // calibrate to a reference altitude handed in the output buffer
      if (!Needs(out, outSize, 4)) return false;
      auto reference = static_cast<int32_t>(GetU32(out));
      // Altitude() adds the correction, so the old one must go first. With a raw 125 m and a
      // reference of 120 the result is -5; without the reset, calibrating again would give 0 and
      // lose it.
      correctionM_ = 0;
      correctionM_ = reference - Altitude();
      return true;
    }
    case 5:  // height range
      if (!Needs(out, outSize, 8)) return false;
      PutU32(out, static_cast<uint32_t>(kLowestM));
      PutU32(out + 4, static_cast<uint32_t>(kHighestM));
      *returned = 8;
      return true;
    default:
      return Unsupported();
  }
}

}  // namespace platform::devices
