// USB function: connection status and enable through "UFN1:", and the current client
// (serial or mass storage) through the USB function controller's bus.
#include <cstring>

#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"
#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/System.h"

using px210::Driver;

namespace {

constexpr char16_t kControllerClass[] = u"E2BDC372-598F-4619-BC50-54B3F7848D35";
constexpr char16_t kSerialClient[] = u"Serial_Class";
constexpr char16_t kMassStorageClient[] = u"Mass_Storage_Class";
constexpr DWORD kGetCurrentClient = 0x22000C;
constexpr DWORD kChangeCurrentClient = 0x220010;
constexpr DWORD kChangeDefaultClient = 0x220018;
constexpr DWORD kClientInfoSize = 756;
constexpr DWORD kClientNameSize = 256;
constexpr DWORD kCycleWaitMs = 1000;

// Finds the first device of the controller class and opens the bus it names. Each failure gives
// INVALID_HANDLE_VALUE, as CreateFileW itself does, so one comparison covers them all. The caller
// owns the handle and must close it.
HANDLE OpenBus() {
  GUID controller{};
  int fields = platform::ScanGuid(kControllerClass, &controller);
  if (fields == 0 || fields == -1) return INVALID_HANDLE_VALUE;
  DEVMGR_DEVICE_INFORMATION info{};
  // The structure's size must be filled in before the search, which uses it to check the layout it
  // is given.
  info.dwSize = sizeof info;
  HANDLE search = FindFirstDevice(DeviceSearchByGuid, &controller, &info);
  if (search == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
  HANDLE bus = CreateFileW(info.szBusName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  FindClose(search);
  return bus;
}

bool IsMassStorage(const uint8_t* name, DWORD size) {
  // Comparing the terminating zero too makes the match exact: 18 characters and the zero are 38
  // bytes, and a longer name that merely begins the same way differs in the last two.
  const DWORD nameBytes = sizeof kMassStorageClient;  // with its terminating zero
  return size >= nameBytes && std::memcmp(name, kMassStorageClient, nameBytes) == 0;
}

bool FunctionActive() {
  // All three low bits are needed: a status of 15 counts as active, 5 does not.
  return (usbGetStatus() & 7) == 7;
}

}  // namespace

int32_t usbOpenDevice(void) {
  return px210::OpenFamily(Driver::UsbFunction);
}

int32_t usbCloseDevice(void) {
  return px210::CloseFamily(Driver::UsbFunction);
}

uint32_t usbGetStatus(void) {
  return px210::ReadWord(Driver::UsbFunction, 3);
}

int32_t usbEnableFunction(void) {
  return px210::SendWord(Driver::UsbFunction, 4, 1);
}

int32_t usbDisableFunction(void) {
  return px210::SendWord(Driver::UsbFunction, 4, 0);
}

int32_t usbGetMSObject(uint32_t* object) {
  return px210::Request(Driver::UsbFunction, 9, nullptr, 0, object, 4);
}

int32_t usbSetMSObject(uint32_t* object) {
  return px210::Request(Driver::UsbFunction, 10, nullptr, 0, object, 4);
}

int32_t usbGetFunctionMode(void) {
  HANDLE bus = OpenBus();
  if (bus == INVALID_HANDLE_VALUE)
    px210::DebugPrint("invalid usb handle, error = %d\r\n", static_cast<int>(GetLastError()));
  uint8_t info[kClientInfoSize] = {};
  DWORD returned = 0;
  BOOL ok = DeviceIoControl(bus, kGetCurrentClient, nullptr, 0, info, sizeof info, &returned, nullptr);
  // The name is looked for only in the first 256 of the 756 bytes, and only after a complete
  // answer, since a short one could leave zeros that would pass for another client.
  int32_t serial = ok && returned == kClientInfoSize && !IsMassStorage(info, kClientNameSize);
  CloseHandle(bus);
  return serial;
}

void usbSetFunctionMode(int32_t mode) {
  // Read before anything is switched off, so that a function that was inactive stays inactive
  // after the change.
  bool active = FunctionActive();
  if (active) {
    usbDisableFunction();
    Sleep(kCycleWaitMs);
  }
  uint8_t client[kClientNameSize] = {};
  const char16_t* name = mode ? kSerialClient : kMassStorageClient;
  // The length plus one copies the terminating zero as well: 13 units, or 26 bytes, for the serial
  // name. The rest of the 256-byte buffer stays zero.
  std::memcpy(client, name, (std::char_traits<char16_t>::length(name) + 1) * sizeof(char16_t));
  HANDLE bus = OpenBus();
  DWORD returned = 0;
  DeviceIoControl(bus, kChangeCurrentClient, client, sizeof client, nullptr, 0, &returned, nullptr);
  // The same name is sent twice, first for the client in use now and then for the default one.
  DeviceIoControl(bus, kChangeDefaultClient, client, sizeof client, nullptr, 0, &returned, nullptr);
  if (active) {
    // The second pause separates the client change from enabling the function again, as the first
    // separates disabling it from the change.
    Sleep(kCycleWaitMs);
    usbEnableFunction();
  }
  CloseHandle(bus);
}
