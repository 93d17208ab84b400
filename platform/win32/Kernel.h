// Kernel objects behind HANDLEs (files, stream devices, serial ports, events, processes),
// the thread's last error, tick count and Sleep on the shared clock, and the debug output.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/win32/Win32Types.h"

namespace platform {

class KernelObject {
 public:
  virtual ~KernelObject() = default;
  // Blocks until signalled or the time passes; true when signalled. Objects that are
  // never signalled (files, devices) answer false at once.
  virtual bool Wait(DWORD /*timeoutMs*/) { return false; }
};

// Registers an object and returns its new handle (never null or INVALID_HANDLE_VALUE).
HANDLE AddHandle(std::shared_ptr<KernelObject> object);
// The object behind a handle, or null for a closed or foreign handle.
std::shared_ptr<KernelObject> FindHandle(HANDLE handle);
template <class T>
std::shared_ptr<T> FindHandleAs(HANDLE handle) {
  return std::dynamic_pointer_cast<T>(FindHandle(handle));
}
size_t OpenHandleCount();

// Where OutputDebugStringW lines go (UTF-8, without the trailing newline). By default they
// are written to stderr when LUMTRA_DEBUG_OUTPUT is set in the environment.
using DebugSink = std::function<void(const std::string& line)>;
void SetDebugSink(DebugSink sink);

}  // namespace platform

BOOL CloseHandle(HANDLE handle);
DWORD GetTickCount();
void Sleep(DWORD ms);
void OutputDebugStringW(LPCWSTR text);

#define WAIT_OBJECT_0 0x00000000u
#define WAIT_TIMEOUT 0x00000102u
#define WAIT_FAILED 0xFFFFFFFFu
#define EVENT_ALL_ACCESS 0x001F0003u

// Named events are shared: creating an existing name opens it (GetLastError then says
// ERROR_ALREADY_EXISTS). Under a manual clock an unsignalled wait advances the clock by
// its timeout and times out at once.
HANDLE CreateEventW(LPSECURITY_ATTRIBUTES attributes, BOOL manualReset, BOOL initialState, LPCWSTR name);
HANDLE OpenEventW(DWORD access, BOOL inherit, LPCWSTR name);
BOOL SetEvent(HANDLE event);
BOOL ResetEvent(HANDLE event);
BOOL PulseEvent(HANDLE event);
DWORD WaitForSingleObject(HANDLE handle, DWORD timeoutMs);
