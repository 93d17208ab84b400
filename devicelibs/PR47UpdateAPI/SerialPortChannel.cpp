/*
 * Opens a serial port for raw traffic, moves bytes over it, and puts the earlier settings back
 * when it closes. Open keeps three things for later: the handle, the line state in force and the
 * saved originals. SetBaud changes the rate within that state and Close writes the originals back.
 * Read time-outs may be chosen before or after opening, because Open applies the stored values and
 * SetReadTimeouts also updates a port that is already open.
 */
#include "devicelibs/PR47UpdateAPI/SerialPortChannel.h"

#include <string>

#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"

namespace pr47 {

bool SerialPortChannel::Open(const char* name, uint32_t baud) {
  const std::u16string wide = platform::ToUtf16(name);
  HANDLE port = CreateFileW(wide.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (port == INVALID_HANDLE_VALUE) return false;
  DCB saved{};
  COMMTIMEOUTS savedTimeouts{};
  GetCommTimeouts(port, &savedTimeouts);
  GetCommState(port, &saved);

  // Starting from the port's own state keeps the fields that are not set below as the driver had
  // them.
  DCB state = saved;
  state.BaudRate = baud;
  state.ByteSize = 8;
  state.Parity = NOPARITY;
  state.StopBits = ONESTOPBIT;
  state.fOutX = 0;
  state.fInX = 0;
  state.fOutxCtsFlow = 0;
  state.fOutxDsrFlow = 0;
  state.fDtrControl = DTR_CONTROL_ENABLE;
  state.fRtsControl = RTS_CONTROL_ENABLE;
  COMMTIMEOUTS timeouts = savedTimeouts;
  timeouts.ReadIntervalTimeout = readTimeouts_.ReadIntervalTimeout;
  timeouts.ReadTotalTimeoutMultiplier = readTimeouts_.ReadTotalTimeoutMultiplier;
  timeouts.ReadTotalTimeoutConstant = readTimeouts_.ReadTotalTimeoutConstant;
  if (!SetCommState(port, &state)) {
    CloseHandle(port);
    return false;
  }
  SetCommTimeouts(port, &timeouts);
  // Drops bytes still queued from earlier traffic, which the first read would otherwise return as
  // a reply.
  if (!PurgeComm(port, PURGE_TXABORT | PURGE_RXABORT | PURGE_TXCLEAR | PURGE_RXCLEAR)) {
    SetCommState(port, &saved);
    CloseHandle(port);
    return false;
  }
  // A port still held from an earlier failed session stays held until this one opens.
  if (IsOpen()) CloseHandle(handle_);
  // The members change only after the checks above have passed, so a failed Open leaves an earlier
  // session's handle and saved settings in place.
  handle_ = port;
  state_ = state;
  savedState_ = saved;
  savedTimeouts_ = savedTimeouts;
  return true;
}

bool SerialPortChannel::SetBaud(uint32_t baud) {
  if (state_.BaudRate == baud) return true;
  Sleep(1);
  DCB state = state_;
  state.BaudRate = baud;
  if (!SetCommState(handle_, &state)) return false;
  // Kept only once the driver has accepted the rate; otherwise the comparison at the top would
  // skip a needed retry.
  state_ = state;
  return true;
}

void SerialPortChannel::Close() {
  if (!IsOpen()) return;
  // Both restores need a live handle, so they come before CloseHandle.
  SetCommTimeouts(handle_, &savedTimeouts_);
  SetCommState(handle_, &savedState_);
  CloseHandle(handle_);
  handle_ = INVALID_HANDLE_VALUE;
  state_ = DCB{};
}

// A time-out is not an error: the call returns true with fewer bytes in `moved`, so callers must
// compare that with `count`. With the default time-outs a 100-byte read waits at most 4 * 100 +
// 2000 = 2400 ms.
bool SerialPortChannel::Read(uint8_t* data, uint32_t count, uint32_t* moved) {
  DWORD n = 0;
  bool ok = ReadFile(handle_, data, count, &n, nullptr);
  *moved = n;
  return ok;
}

bool SerialPortChannel::Write(const uint8_t* data, uint32_t count, uint32_t* moved) {
  DWORD n = 0;
  bool ok = WriteFile(handle_, data, count, &n, nullptr);
  *moved = n;
  return ok;
}

void SerialPortChannel::SetReadTimeouts(DWORD interval, DWORD multiplier, DWORD constant) {
  readTimeouts_.ReadIntervalTimeout = interval;
  readTimeouts_.ReadTotalTimeoutMultiplier = multiplier;
  readTimeouts_.ReadTotalTimeoutConstant = constant;
  if (IsOpen()) {
    COMMTIMEOUTS timeouts{};
    // Fetched first so that the write time-outs go back unchanged.
    GetCommTimeouts(handle_, &timeouts);
    timeouts.ReadIntervalTimeout = interval;
    timeouts.ReadTotalTimeoutMultiplier = multiplier;
    timeouts.ReadTotalTimeoutConstant = constant;
    SetCommTimeouts(handle_, &timeouts);
  }
}

}  // namespace pr47
