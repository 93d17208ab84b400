// Kernel and power-manager calls, and the device manager's search for devices by class.
// Each call is recorded so that tests can see what was asked, and answered by a handler
// that tests or the desktop run install (the simulated device set installs one for the
// kernel's device-specific requests).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/win32/Win32Types.h"

// Kernel I/O control codes of the hardware abstraction layer.
#define IOCTL_HAL_REBOOT 0x0101003Cu

// SetSystemPowerState states and options.
#define POWER_STATE_ON 0x00010000u
#define POWER_STATE_OFF 0x00020000u
#define POWER_STATE_SUSPEND 0x00200000u
#define POWER_STATE_RESET 0x00800000u
#define POWER_FORCE 0x00001000u

BOOL KernelIoControl(DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD returned);
// Answers an error code (ERROR_SUCCESS when the power manager accepted the state).
DWORD SetSystemPowerState(LPCWSTR stateName, DWORD state, DWORD options);

enum DeviceSearchType {
  DeviceSearchByLegacyName,
  DeviceSearchByDeviceName,
  DeviceSearchByBusName,
  DeviceSearchByGuid,
  DeviceSearchByParent
};

#define DEVKEY_LEN 6

struct DEVMGR_DEVICE_INFORMATION {
  DWORD dwSize;  // set by the caller to sizeof(DEVMGR_DEVICE_INFORMATION)
  HANDLE hDevice;
  HANDLE hParentDevice;
  WCHAR szLegacyName[DEVKEY_LEN];
  WCHAR szDeviceKey[MAX_PATH];
  WCHAR szDeviceName[MAX_PATH];
  WCHAR szBusName[MAX_PATH];
};
using PDEVMGR_DEVICE_INFORMATION = DEVMGR_DEVICE_INFORMATION*;

// Only the search by class identifier (the parameter is a const GUID*) is offered. The
// search handle is closed with FindClose.
HANDLE FindFirstDevice(DeviceSearchType searchType, LPCVOID searchParam, PDEVMGR_DEVICE_INFORMATION info);
BOOL FindNextDevice(HANDLE search, PDEVMGR_DEVICE_INFORMATION info);

namespace platform {

// The logs below keep the latest kRecordLimit entries, so a long desktop run stays small.
constexpr size_t kRecordLimit = 4096;

struct KernelIoCall {
  DWORD code;
  std::vector<uint8_t> input;
  DWORD outputSize;
  std::vector<uint8_t> output;  // the whole output buffer after the call
  DWORD returned;
  BOOL result;
};

// Answers a KernelIoControl. Without one every code is refused with ERROR_NOT_SUPPORTED.
using KernelIoHandler =
    std::function<BOOL(DWORD code, const void* in, DWORD inSize, void* out, DWORD outSize, DWORD* returned)>;
void SetKernelIoHandler(KernelIoHandler handler);
std::vector<KernelIoCall> KernelIoCalls();
void ClearKernelIoCalls();

struct PowerStateRequest {
  std::u16string stateName;
  DWORD state;
  DWORD options;
};

// Answers a SetSystemPowerState after it is recorded. Without one every state is accepted
// and nothing else happens.
using PowerStateHandler = std::function<DWORD(const PowerStateRequest& request)>;
void SetPowerStateHandler(PowerStateHandler handler);
std::vector<PowerStateRequest> PowerStateRequests();
void ClearPowerStateRequests();

// A device the device manager knows, with the classes (interfaces) it advertises.
struct DeviceManagerEntry {
  std::u16string legacyName;  // "UFN1:"
  std::u16string deviceName;
  std::u16string busName;  // what CreateFileW opens to reach the device's bus
  std::vector<GUID> classes;
};
void RegisterDeviceManagerEntry(DeviceManagerEntry entry);
void UnregisterDeviceManagerEntry(const std::u16string& legacyName);

// Reads a class identifier text with the pattern
// "%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x" as swscanf does: answers the number of
// fields stored (11 for a whole identifier), or -1 when the text ends before the first field.
int ScanGuid(const char16_t* text, GUID* guid);

}  // namespace platform
