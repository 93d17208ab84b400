// A session with the GPS chip: at 38400 Bd the boot ROM takes the boot stage, the chip
// says what it is, its clock is set up for the module's crystal, both sides move to the
// working rate and the flash loader is uploaded; its requests then do the flash work.
#pragma once

#include <cstdint>

#include "devicelibs/PR47UpdateAPI/ChipMessages.h"
#include "devicelibs/PR47UpdateAPI/Framing.h"
#include "devicelibs/PR47UpdateAPI/SerialPortChannel.h"

namespace pr47 {

enum SessionResult : int {
  kSessionOk = 0,
  kSessionAlreadyOpen = 100,
  kSessionNotOpen = 101,
  kSessionPortFailed = 102,
  kSessionUploadFailed = 103,
  kSessionExchangeFailed = 104,
  kSessionUnsupportedChip = 105,
  kSessionUnknownParameter = 21,
};

constexpr uint32_t kBootBaud = 38400;

class ChipSession {
 public:
  ChipSession() : link_(&port_), messages_(link_) {}
  ChipSession(const ChipSession&) = delete;
  ChipSession& operator=(const ChipSession&) = delete;

  int StartSession(const char* portName, uint32_t workingRate);
  int EndSession();
  // Presets the crystal frequency (parameter 0) or the further word (parameter 1).
  int Preset(int parameter, uint32_t value);

  ChipMessages& Messages() { return messages_; }
  SerialPortChannel& Port() { return port_; }
  bool IsOpen() const { return open_; }
  uint8_t ChipKind() const { return kind_; }
  uint8_t ChipVariant() const { return variant_; }
  uint32_t CrystalFrequency() const { return crystal_; }

 private:
  int SetUpClock();
  int SetUpVariant1Chip(uint32_t (*crystalFor)(uint16_t), uint8_t request);
  int SetUpZeroChip();

  SerialPortChannel port_;
  FrameLink link_;
  ChipMessages messages_;
  bool open_ = false;
  uint8_t kind_ = 0;
  uint8_t variant_ = 0;
  // Found once, then trusted for every later session while the library stays loaded.
  uint32_t crystal_ = 0;
  uint32_t presetWord_ = 0;
};

}  // namespace pr47
