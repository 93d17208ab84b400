// Small helpers for talking to simulated drivers the way the device's code does.
#pragma once

#include <cstring>
#include <vector>

#include "platform/win32/Files.h"

namespace testing_support {

inline HANDLE OpenDevice(const char16_t* name) {
  return CreateFileW(name, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
}

struct IoResult {
  BOOL ok;
  DWORD returned;
  std::vector<uint8_t> out;
};

// One request with the given input and an output buffer holding `out` (its size is the
// output size).
inline IoResult Io(HANDLE device, DWORD code, std::vector<uint8_t> in, std::vector<uint8_t> out) {
  IoResult result{FALSE, 0xFFFF, std::move(out)};
  result.ok = DeviceIoControl(device, code, in.empty() ? nullptr : in.data(), static_cast<DWORD>(in.size()),
                              result.out.empty() ? nullptr : result.out.data(),
                              static_cast<DWORD>(result.out.size()), &result.returned, nullptr);
  return result;
}

inline std::vector<uint8_t> Word(uint32_t v) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &v, 4);
  return bytes;
}

inline uint32_t WordAt(const std::vector<uint8_t>& bytes, size_t offset) {
  uint32_t v = 0;
  std::memcpy(&v, bytes.data() + offset, 4);
  return v;
}

template <class T>
T ValueAt(const std::vector<uint8_t>& bytes, size_t offset) {
  T v{};
  std::memcpy(&v, bytes.data() + offset, sizeof v);
  return v;
}

}  // namespace testing_support
