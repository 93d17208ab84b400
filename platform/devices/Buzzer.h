// "BUZ1:" buzzer: message-sound volume (hardware levels 0 to 5), muting, and the sounds it
// was asked to play.
#pragma once

#include <array>
#include <vector>

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class BuzzerDriver : public SimulatedDriver {
 public:
  using Sound = std::array<uint32_t, 4>;

  BuzzerDriver() : SimulatedDriver(u"BUZ1:") {}

  uint8_t Level() const;
  void SetLevel(uint8_t level);
  uint32_t Mute() const;
  std::vector<Sound> Sounds() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  uint8_t level_ = 3;
  uint32_t mute_ = 0;
  std::vector<Sound> sounds_;
};

}  // namespace platform::devices
