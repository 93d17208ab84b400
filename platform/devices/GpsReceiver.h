// "GPS1:" GPS receiver driver. Powered on, it has a fix five seconds later and then reports
// its position in the 424-byte data record (request 6) or, for older callers, as two
// floats (request 1). Record layout beyond the two leading doubles (latitude, longitude):
// altitude in metres (double, byte 16), speed in km/h (double, 24), course in degrees
// (double, 32), satellites in use (32-bit, 40), fix kind 0/2/3 (32-bit, 44); the rest zero.
#pragma once

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class GpsReceiverDriver : public SimulatedDriver {
 public:
  static constexpr DWORD kRecordSize = 424;
  static constexpr uint32_t kFixDelayMs = 5000;

  GpsReceiverDriver() : SimulatedDriver(u"GPS1:") {}

  void SetPosition(double latitude, double longitude, double altitudeM);
  bool Powered() const;
  // The last start command (1 cold, 2 hot, 3 warm; 0 none since power-on).
  uint32_t LastStart() const;
  bool StaticNavigation() const;
  bool Dgps() const;
  // The firmware-update state byte (request 4).
  uint8_t UpdateState() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  bool HasFix() const;
  bool Command(uint32_t command);
  bool NotPowered() const;

  double latitude_ = 41.3874;
  double longitude_ = 2.1686;
  double altitudeM_ = 12.0;
  bool powered_ = false;
  uint32_t poweredAtMs_ = 0;
  uint32_t lastStart_ = 0;
  bool staticNavigation_ = true;
  bool dgps_ = false;
  uint8_t updateState_ = 0;
};

}  // namespace platform::devices
