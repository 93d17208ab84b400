// "KEY1:" hardware buttons: whether the buttons, the menu button and the power button act.
#pragma once

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class KeysDriver : public SimulatedDriver {
 public:
  KeysDriver() : SimulatedDriver(u"KEY1:") {}

  bool ButtonsEnabled() const;
  bool MenuButtonEnabled() const;
  bool PowerButtonEnabled() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  bool enabled_[3] = {true, true, true};
};

}  // namespace platform::devices
