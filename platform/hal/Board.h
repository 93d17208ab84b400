// The hardware under the device library: on Linux the simulated device set, installed once
// per process on first use, standing as the device does when the USB-connection program
// runs (on USB power, cable in). It also answers the power manager and counts the requests
// to switch the device off.
#pragma once

#include <atomic>

#include "platform/devices/SimulatedDevices.h"

namespace orvahal {

class Board {
 public:
  static Board& Get();

  platform::devices::SimulatedDeviceSet& devices() { return devices_; }
  int Shutdowns() const { return shutdowns_.load(); }

 private:
  Board();

  platform::devices::SimulatedDeviceSet& devices_;
  std::atomic<int> shutdowns_{0};
};

}  // namespace orvahal
