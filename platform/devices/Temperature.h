// "TMP1:" temperature sensor: the air temperature in tenths of a degree Celsius.
#pragma once

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class TemperatureDriver : public SimulatedDriver {
 public:
  TemperatureDriver() : SimulatedDriver(u"TMP1:") {}

  void SetTenthsCelsius(int32_t value);

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  int32_t tenths_ = 215;
};

}  // namespace platform::devices
