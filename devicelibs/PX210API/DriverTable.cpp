/*
 * Keeps one cached handle for each device driver and sends the control requests through it. A
 * Driver value picks both the device name and the slot in the handle table. OpenFamily fills the
 * slot, the request functions use whatever it holds without opening anything, and CloseFamily
 * empties it, so a family must be opened before its requests can work. RequestOnce stands apart:
 * it opens and closes a handle of its own. The table has no lock.
 */
#include "devicelibs/PX210API/DriverTable.h"

#include <cstdarg>
#include <cstdio>

#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"

namespace px210 {

namespace {

constexpr int kDrivers = 10;

// Indexed by the value of Driver, so the order must match that enumeration.
const char16_t* const kNames[kDrivers] = {u"BAK1:", u"LIT1:", u"BAR1:", u"TMP1:", u"BVL1:",
                                          u"BUZ1:", u"GPS1:", u"COM7:", u"UFN1:", u"ANT1:"};

// A static array would start as zeros, which the checks against INVALID_HANDLE_VALUE would take
// for open handles.
struct HandleTable {
  HANDLE handles[kDrivers];
  HandleTable() {
    for (auto& handle : handles) handle = INVALID_HANDLE_VALUE;
  }
};

HandleTable g_table;

int IndexOf(Driver driver) {
  return static_cast<int>(driver);
}

// The word travels in the output buffer although it is meant for the driver. It is copied first
// because that buffer must be writable.
BOOL Send(HANDLE handle, const Command& command) {
  uint32_t word = command.word;
  DWORD returned = 0;
  return command.hasWord ? DeviceIoControl(handle, command.code, nullptr, 0, &word, 4, &returned, nullptr)
                         : DeviceIoControl(handle, command.code, nullptr, 0, nullptr, 0, &returned, nullptr);
}

}  // namespace

// Returns a reference so that callers can store a newly opened handle in the table.
HANDLE& CachedHandle(Driver driver) {
  return g_table.handles[IndexOf(driver)];
}

const char16_t* DriverName(Driver driver) {
  return kNames[IndexOf(driver)];
}

HANDLE OpenDriver(const char16_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

// When the driver is already open this returns 1 without sending the start command again.
int32_t OpenFamily(Driver driver, const Command* start) {
  HANDLE& handle = CachedHandle(driver);
  if (handle != INVALID_HANDLE_VALUE) return 1;
  handle = OpenDriver(DriverName(driver));
  if (handle == INVALID_HANDLE_VALUE) return 0;
  return start ? StartFamily(driver, *start) : 1;
}

int32_t StartFamily(Driver driver, const Command& start) {
  HANDLE& handle = CachedHandle(driver);
  if (Send(handle, start)) return 1;
  CloseHandle(handle);
  // Emptying the slot lets the next open try again instead of taking the closed handle for an open
  // one.
  handle = INVALID_HANDLE_VALUE;
  return 0;
}

// The result of the stop command is ignored and the handle is closed either way; the return value
// speaks of the closing alone.
int32_t CloseFamily(Driver driver, const Command* stop) {
  HANDLE& handle = CachedHandle(driver);
  if (stop) Send(handle, *stop);
  BOOL closed = CloseHandle(handle);
  handle = INVALID_HANDLE_VALUE;
  return closed ? 1 : 0;
}

BOOL Request(Driver driver, DWORD code, void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned) {
  // DeviceIoControl needs a place for the byte count in a call that is not overlapped, even when
  // the caller does not want it.
  DWORD done = 0;
  BOOL ok = DeviceIoControl(CachedHandle(driver), code, in, inSize, out, outSize, &done, nullptr);
  if (returned) *returned = done;
  return ok;
}

BOOL SendCommand(Driver driver, DWORD code) {
  return Send(CachedHandle(driver), Command{code, false, 0});
}

BOOL SendWord(Driver driver, DWORD code, uint32_t word) {
  return Send(CachedHandle(driver), Command{code, true, word});
}

// Returns 0 when the request fails without writing, so callers cannot tell that from a real zero.
uint32_t ReadWord(Driver driver, DWORD code) {
  uint32_t word = 0;
  Request(driver, code, nullptr, 0, &word, 4);
  return word;
}

BOOL RequestOnce(const char16_t* name, DWORD code, void* out, DWORD outSize, DWORD* returned) {
  HANDLE handle = OpenDriver(name);
  if (handle == INVALID_HANDLE_VALUE) return FALSE;
  DWORD done = 0;
  BOOL ok = DeviceIoControl(handle, code, nullptr, 0, out, outSize, &done, nullptr);
  if (returned) *returned = done;
  CloseHandle(handle);
  return ok;
}

void DebugPrint(const char* format, ...) {
  char line[256];
  va_list args;
  va_start(args, format);
  // Longer text is cut to 255 characters and still terminated, so it fits `wide`, which has as
  // many elements.
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  // The lines are ASCII: widen them in place of a conversion.
  char16_t wide[sizeof line];
  size_t i = 0;
  // The cast stops a char above 127 from being sign-extended into a wrong 16-bit value.
  for (; line[i]; ++i) wide[i] = static_cast<unsigned char>(line[i]);
  wide[i] = 0;
  OutputDebugStringW(wide);
}

}  // namespace px210
