/*
 * Answers the kernel, power and device-search calls from one process-wide state: two replaceable
 * handlers, two bounded logs and a list of registered devices, all behind a single mutex. A kernel
 * or power call copies its handler under the lock and runs it after the lock is released, so a
 * handler may call back into these functions. A device search lives behind a handle and keeps its
 * class and its position in the list between FindFirstDevice and FindNextDevice.
 */
#include "platform/win32/System.h"

#include <algorithm>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>

#include "platform/win32/Files.h"
#include "platform/win32/Kernel.h"

namespace platform {

namespace {

struct SystemState {
  std::mutex lock;
  KernelIoHandler kernelHandler;
  std::deque<KernelIoCall> kernelCalls;
  PowerStateHandler powerHandler;
  std::deque<PowerStateRequest> powerRequests;
  std::vector<DeviceManagerEntry> devices;
};

SystemState& State() {
  static SystemState state;
  return state;
}

// The caller holds the state's lock. Once the log is full, each new entry pushes out the oldest:
// the 4097th removes the first.
template <class T>
void Record(std::deque<T>& log, T entry) {
  log.push_back(std::move(entry));
  if (log.size() > kRecordLimit) log.pop_front();
}

std::vector<uint8_t> BytesOf(const void* data, DWORD size) {
  if (!data) return {};
  auto p = static_cast<const uint8_t*>(data);
  return std::vector<uint8_t>(p, p + size);
}

bool SameGuid(const GUID& a, const GUID& b) {
  return a.Data1 == b.Data1 && a.Data2 == b.Data2 && a.Data3 == b.Data3 &&
         std::memcmp(a.Data4, b.Data4, sizeof a.Data4) == 0;
}

// Cuts a name that is too long and ends it with a zero. szLegacyName holds 6 units, so "UFN1:"
// just fits with its 5 and the terminator.
template <size_t N>
void CopyName(WCHAR (&to)[N], const std::u16string& from) {
  size_t n = std::min(from.size(), N - 1);
  std::copy(from.begin(), from.begin() + static_cast<std::ptrdiff_t>(n), to);
  to[n] = 0;
}

class DeviceSearch : public FindObject {
 public:
  explicit DeviceSearch(const GUID& deviceClass) : class_(deviceClass) {}

  // Fills the record with the next device of the class; false when there is none left.
  bool Next(DEVMGR_DEVICE_INFORMATION* info) {
    SystemState& s = State();
    std::lock_guard<std::mutex> lock(s.lock);
    for (; next_ < s.devices.size(); ++next_) {
      const DeviceManagerEntry& entry = s.devices[next_];
      bool match = std::any_of(entry.classes.begin(), entry.classes.end(),
                               [&](const GUID& g) { return SameGuid(g, class_); });
      if (!match) continue;
      // The position moves past the match before returning, so the next call resumes behind it. A
      // device registered meanwhile goes to the end of the list and can still be found.
      Fill(entry, next_++, info);
      return true;
    }
    return false;
  }

 private:
  static void Fill(const DeviceManagerEntry& entry, size_t index, DEVMGR_DEVICE_INFORMATION* info) {
    // Resetting the record would also clear the size the caller set, and FindNextDevice refuses a
    // record without it, so it is carried across the reset.
    DWORD size = info->dwSize;
    *info = DEVMGR_DEVICE_INFORMATION{};
    info->dwSize = size;
    // The device manager's own handle for the device; not a handle that CreateFileW made.
    info->hDevice = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(0x7000 + 4 * index));
    CopyName(info->szLegacyName, entry.legacyName);
    CopyName(info->szDeviceName, entry.deviceName);
    CopyName(info->szBusName, entry.busName);
  }

  GUID class_;
  size_t next_ = 0;
};

bool IsHexDigit(char16_t c, uint32_t* value) {
  if (c >= u'0' && c <= u'9')
    *value = c - u'0';
  else if (c >= u'a' && c <= u'f')
    *value = c - u'a' + 10;
  else if (c >= u'A' && c <= u'F')
    *value = c - u'A' + 10;
  else
    return false;
  return true;
}

bool IsSpace(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r');
}

}  // namespace

void SetKernelIoHandler(KernelIoHandler handler) {
  std::lock_guard<std::mutex> lock(State().lock);
  State().kernelHandler = std::move(handler);
}

std::vector<KernelIoCall> KernelIoCalls() {
  std::lock_guard<std::mutex> lock(State().lock);
  return {State().kernelCalls.begin(), State().kernelCalls.end()};
}

void ClearKernelIoCalls() {
  std::lock_guard<std::mutex> lock(State().lock);
  State().kernelCalls.clear();
}

void SetPowerStateHandler(PowerStateHandler handler) {
  std::lock_guard<std::mutex> lock(State().lock);
  State().powerHandler = std::move(handler);
}

std::vector<PowerStateRequest> PowerStateRequests() {
  std::lock_guard<std::mutex> lock(State().lock);
  return {State().powerRequests.begin(), State().powerRequests.end()};
}

void ClearPowerStateRequests() {
  std::lock_guard<std::mutex> lock(State().lock);
  State().powerRequests.clear();
}

void RegisterDeviceManagerEntry(DeviceManagerEntry entry) {
  // Done before taking the lock, because the called function takes the same non-recursive mutex.
  // An entry with the same legacy name is replaced and moves to the end.
  UnregisterDeviceManagerEntry(entry.legacyName);
  std::lock_guard<std::mutex> lock(State().lock);
  State().devices.push_back(std::move(entry));
}

void UnregisterDeviceManagerEntry(const std::u16string& legacyName) {
  std::lock_guard<std::mutex> lock(State().lock);
  auto& devices = State().devices;
  devices.erase(std::remove_if(devices.begin(), devices.end(),
                               [&](const DeviceManagerEntry& e) { return e.legacyName == legacyName; }),
                devices.end());
}

// Fields already read stay written in guid when the text breaks off, so only an answer of 11 means
// a whole identifier. "12345678-ABCD" stores two fields and answers 2; text after the eleventh
// field is not looked at.
int ScanGuid(const char16_t* text, GUID* guid) {
  static const int kWidths[11] = {8, 4, 4, 2, 2, 2, 2, 2, 2, 2, 2};
  const char16_t* p = text;
  int stored = 0;
  for (int field = 0; field < 11; ++field) {
    while (IsSpace(*p)) ++p;
    // Text that ends before anything is stored gives -1, whereas text that starts with a wrong
    // character, such as "{", gives 0 below.
    if (!*p) return stored == 0 ? -1 : stored;
    uint32_t value = 0, digit;
    int digits = 0;
    // Reads at most the field's width, so a shorter field passes: "1A-" gives 1, then 1 << 4 | 10
    // = 0x1A.
    while (digits < kWidths[field] && IsHexDigit(*p, &digit)) {
      value = value << 4 | digit;
      ++p;
      ++digits;
    }
    if (digits == 0) return stored;
    if (field == 0)
      guid->Data1 = value;
    else if (field == 1)
      guid->Data2 = static_cast<uint16_t>(value);
    else if (field == 2)
      guid->Data3 = static_cast<uint16_t>(value);
    else
      guid->Data4[field - 3] = static_cast<uint8_t>(value);
    ++stored;
    // Dashes follow fields 0, 1, 2 and 4, the last being the second byte of Data4. No space is
    // skipped before a dash.
    if (field <= 2 || field == 4) {
      if (*p != u'-') return stored;
      ++p;
    }
  }
  return stored;
}

}  // namespace platform

BOOL KernelIoControl(DWORD code, LPVOID in, DWORD inSize, LPVOID out, DWORD outSize, LPDWORD returned) {
  platform::KernelIoHandler handler;
  {
    std::lock_guard<std::mutex> lock(platform::State().lock);
    handler = platform::State().kernelHandler;
  }
  platform::KernelIoCall call{code, platform::BytesOf(in, inSize), outSize, {}, 0, FALSE};
  DWORD done = 0;
  if (handler) {
    call.result = handler(code, in, inSize, out, outSize, &done);
  } else {
    SetLastError(ERROR_NOT_SUPPORTED);
  }
  if (returned) *returned = done;
  call.returned = done;
  call.output = platform::BytesOf(out, outSize);
  BOOL result = call.result;
  // Recorded after the handler has run, so a KernelIoControl made from inside the handler comes
  // earlier in the log.
  std::lock_guard<std::mutex> lock(platform::State().lock);
  platform::Record(platform::State().kernelCalls, std::move(call));
  return result;
}

DWORD SetSystemPowerState(LPCWSTR stateName, DWORD state, DWORD options) {
  platform::PowerStateRequest request{stateName ? stateName : u"", state, options};
  platform::PowerStateHandler handler;
  {
    std::lock_guard<std::mutex> lock(platform::State().lock);
    // Recorded before the handler runs, so the handler already finds this request in
    // PowerStateRequests.
    platform::Record(platform::State().powerRequests, request);
    handler = platform::State().powerHandler;
  }
  return handler ? handler(request) : static_cast<DWORD>(ERROR_SUCCESS);
}

HANDLE FindFirstDevice(DeviceSearchType searchType, LPCVOID searchParam, PDEVMGR_DEVICE_INFORMATION info) {
  if (!info || !searchParam || info->dwSize != sizeof(DEVMGR_DEVICE_INFORMATION)) {
    SetLastError(ERROR_INVALID_PARAMETER);
    return INVALID_HANDLE_VALUE;
  }
  if (searchType != DeviceSearchByGuid) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return INVALID_HANDLE_VALUE;
  }
  auto search = std::make_shared<platform::DeviceSearch>(*static_cast<const GUID*>(searchParam));
  // The first match is sought before a handle is made, so a search that finds nothing leaves no
  // handle to close.
  if (!search->Next(info)) {
    SetLastError(ERROR_NO_MORE_ITEMS);
    return INVALID_HANDLE_VALUE;
  }
  return platform::AddHandle(search);
}

BOOL FindNextDevice(HANDLE search, PDEVMGR_DEVICE_INFORMATION info) {
  auto state = platform::FindHandleAs<platform::DeviceSearch>(search);
  if (!state || !info || info->dwSize != sizeof(DEVMGR_DEVICE_INFORMATION)) {
    SetLastError(state ? ERROR_INVALID_PARAMETER : ERROR_INVALID_HANDLE);
    return FALSE;
  }
  if (state->Next(info)) return TRUE;
  SetLastError(ERROR_NO_MORE_ITEMS);
  return FALSE;
}
