// The serial port the updater talks to the GPS chip through: raw 8N1 without flow
// control, DTR and RTS on, reads bounded by the port's time-outs. The port's own time-outs
// and state are saved at open and put back at close.
#pragma once

#include <cstdint>

#include "devicelibs/PR47UpdateAPI/Framing.h"
#include "platform/win32/Serial.h"

namespace pr47 {

class SerialPortChannel : public ByteChannel {
 public:
  // A reply may be slow to start while the loader works the flash.
  static constexpr COMMTIMEOUTS kReadTimeouts = {2000, 4, 2000, 0, 0};

  ~SerialPortChannel() override = default;

  bool Open(const char* name, uint32_t baud);
  bool SetBaud(uint32_t baud);
  void Close();
  bool IsOpen() const { return handle_ != INVALID_HANDLE_VALUE; }
  HANDLE Handle() const { return handle_; }

  bool Read(uint8_t* data, uint32_t count, uint32_t* moved) override;
  bool Write(const uint8_t* data, uint32_t count, uint32_t* moved) override;

  // Tests shorten the waits; the write time-outs are always left as the port had them.
  void SetReadTimeouts(DWORD interval, DWORD multiplier, DWORD constant);

 private:
  HANDLE handle_ = INVALID_HANDLE_VALUE;
  DCB state_{};
  DCB savedState_{};
  COMMTIMEOUTS savedTimeouts_{};
  COMMTIMEOUTS readTimeouts_ = kReadTimeouts;
};

}  // namespace pr47
