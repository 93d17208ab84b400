// The cached driver handles and the request shapes every export uses. Setters hand their
// value over in the OUTPUT buffer, as the device's drivers expect; getters receive a
// zeroed answer buffer, so a failed request reads 0.
#pragma once

#include "platform/win32/Win32Types.h"

namespace px210 {

enum class Driver {
  Backlight,
  LightSensor,
  Barometer,
  Temperature,
  Battery,
  Buzzer,
  Gps,
  Compass,
  UsbFunction,
  Ant
};

// A start or stop request: a plain command, or one word in the output buffer.
struct Command {
  DWORD code;
  bool hasWord;
  uint32_t word;
};

HANDLE& CachedHandle(Driver driver);
const char16_t* DriverName(Driver driver);
// Opens a driver for reading and writing, not shared, as an existing device.
HANDLE OpenDriver(const char16_t* name);

// The open export: 1 at once when already open. A failed start request closes the driver
// again, so that the next open starts it.
int32_t OpenFamily(Driver driver, const Command* start = nullptr);
// Sends the start request to a freshly opened driver, keeping the handle only on success.
int32_t StartFamily(Driver driver, const Command& start);
// The close export: the stop request (its result ignored), then the result of closing.
int32_t CloseFamily(Driver driver, const Command* stop = nullptr);

BOOL Request(Driver driver, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize,
             DWORD* returned = nullptr);
BOOL SendCommand(Driver driver, DWORD code);
BOOL SendWord(Driver driver, DWORD code, uint32_t word);
uint32_t ReadWord(Driver driver, DWORD code);

// Opens a driver for one request and closes it again; FALSE when it cannot be opened.
BOOL RequestOnce(const char16_t* name, DWORD code, void* out, DWORD outSize, DWORD* returned = nullptr);

// One line to the system's debug output, formatted as printf does.
void DebugPrint(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace px210
