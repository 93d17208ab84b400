// "ANT1:" ANT wireless sensors, one per channel (0 to 7). Arguments come in the input
// buffer. By default a heart-rate belt answers on channel 0 and a cadence sensor on
// channel 1. The scan identity record holds the four identity bytes, the ANT device type
// and a zero-padded ASCII name.
#pragma once

#include <array>
#include <string>

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class AntDriver : public SimulatedDriver {
 public:
  static constexpr int kChannels = 8;
  static constexpr DWORD kScanIdSize = 34;

  struct Sensor {
    bool present = false;
    std::array<uint8_t, 4> identity{};
    uint8_t deviceType = 0;
    std::string name;
    uint32_t value = 0;  // beats or revolutions a minute
  };
  struct Channel {
    Sensor sensor;
    bool connected = false;
    bool scanned = false;
    std::array<uint8_t, 4> clientId{};
  };

  AntDriver();

  void SetSensor(int channel, Sensor sensor);
  Channel ChannelState(int channel) const;
  uint32_t Circumference() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  // The channel named by the input's first byte; null (with the error set) when out of range.
  Channel* ChannelFor(const uint8_t* in, DWORD inSize);

  std::array<Channel, kChannels> channels_;
  uint32_t circumferenceMm_ = 2096;
};

}  // namespace platform::devices
