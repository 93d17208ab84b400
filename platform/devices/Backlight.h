// "BAK1:" backlight driver and "LIT1:" light sensor. The backlight keeps its 72-byte
// settings record (eighteen words; the timeout in seconds at word 0, the level in percent
// at word 5, the automatic-level flag at word 8) and the system idle time; the light
// sensor reads the ambient light and switches the backlight's automatic level.
#pragma once

#include <array>
#include <memory>

#include "platform/devices/SimulatedDriver.h"

namespace platform::devices {

class BacklightDriver : public SimulatedDriver {
 public:
  static constexpr int kWords = 18;
  static constexpr int kTimeoutWord = 0;
  static constexpr int kLevelWord = 5;
  static constexpr int kAutoLevelWord = 8;

  BacklightDriver();

  std::array<uint32_t, kWords> Settings() const;
  void SetWord(int index, uint32_t value);
  // Milliseconds since the last reset of the idle time, on the shared clock.
  uint32_t IdleMs() const;

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  std::array<uint32_t, kWords> settings_{};
  uint32_t lastActivityMs_;
};

class LightSensorDriver : public SimulatedDriver {
 public:
  explicit LightSensorDriver(std::shared_ptr<BacklightDriver> backlight);

  // Ambient light in lux.
  void SetAmbient(uint32_t lux);

 protected:
  bool Handle(DWORD code, const uint8_t* in, DWORD inSize, uint8_t* out, DWORD outSize,
              DWORD* returned) override;

 private:
  std::shared_ptr<BacklightDriver> backlight_;
  uint32_t lux_ = 350;
};

}  // namespace platform::devices
