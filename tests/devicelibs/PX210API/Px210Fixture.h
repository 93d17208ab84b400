// A fresh copy of the hardware library per test, loaded by path and called by export
// name, over a freshly installed simulated device, a manual clock, a private device root
// (and so registry) and a captured debug output.
#pragma once

#include <dlfcn.h>
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/devices/SimulatedDevices.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Registry.h"
#include "platform/win32/System.h"
#include "support/TempDir.h"

namespace px210_test {

class Px210Library {
 public:
  // Copies the library into the folder first: a copy loads as a new library, with its
  // handle table and records as at load.
  explicit Px210Library(const std::string& folder) {
    std::string copy = folder + "/libPX210API.so";
    std::filesystem::copy_file(PX210API_PATH, copy, std::filesystem::copy_options::overwrite_existing);
    handle_ = dlopen(copy.c_str(), RTLD_NOW | RTLD_LOCAL);
    EXPECT_NE(handle_, nullptr) << dlerror();
  }
  ~Px210Library() {
    if (handle_) dlclose(handle_);
  }
  Px210Library(const Px210Library&) = delete;
  Px210Library& operator=(const Px210Library&) = delete;

  void* Find(const char* name) const { return handle_ ? dlsym(handle_, name) : nullptr; }

  // Calls an export; the argument types must be the export's own.
  template <class R, class... A>
  R Call(const char* name, A... args) const {
    void* f = Find(name);
    if (!f) {
      ADD_FAILURE() << "no export " << name;
      return R();
    }
    return reinterpret_cast<R (*)(A...)>(f)(args...);
  }

 private:
  void* handle_ = nullptr;
};

class Px210Test : public ::testing::Test {
 protected:
  Px210Test() {
    platform::SetDeviceRoot(dir.path());
    platform::SetDebugSink([this](const std::string& line) { debugLines.push_back(line); });
    platform::ClearKernelIoCalls();
    platform::ClearPowerStateRequests();
  }
  ~Px210Test() override {
    // As a caller would: the library closes nothing when it unloads, and the wake event
    // is shared by name.
    for (const char* close :
         {"blCloseDevice", "litCloseDevice", "barCloseDevice", "tempCloseDevice", "pwrCloseDevice",
          "buzzCloseDevice", "gpsCloseDevice", "compCloseDevice", "usbCloseDevice", "antCloseDevice"})
      lib->Call<int32_t>(close);
    lib.reset();
    platform::devices::UninstallSimulatedDevices();
    platform::SetRegistryFlushObserver(nullptr);
    platform::SetPowerStateHandler(nullptr);
    platform::SetDebugSink(nullptr);
    platform::SetDeviceRoot("");
  }

  template <class R, class... A>
  R Call(const char* name, A... args) {
    return lib->Call<R>(name, args...);
  }
  int32_t Int(const char* name) { return Call<int32_t>(name); }
  uint32_t Word(const char* name) { return Call<uint32_t>(name); }

  // Loads a new copy, as a restart of the device would.
  void Reload() {
    lib.reset();
    lib = std::make_unique<Px210Library>(libDir.path());
  }

  testing_support::TempDir dir;
  testing_support::TempDir libDir;
  platform::ScopedManualClock clock{10000};
  platform::devices::SimulatedDeviceSet& devices = platform::devices::InstallSimulatedDevices();
  std::unique_ptr<Px210Library> lib = std::make_unique<Px210Library>(libDir.path());
  std::vector<std::string> debugLines;
};

inline std::vector<uint8_t> Bytes(uint32_t word) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &word, 4);
  return bytes;
}

inline std::vector<uint8_t> Zeros(size_t n) {
  return std::vector<uint8_t>(n, 0);
}

inline std::vector<uint8_t> Concat(std::initializer_list<std::vector<uint8_t>> parts) {
  std::vector<uint8_t> all;
  for (const auto& p : parts) all.insert(all.end(), p.begin(), p.end());
  return all;
}

inline std::vector<uint8_t> FloatBytes(float v) {
  std::vector<uint8_t> bytes(4);
  std::memcpy(bytes.data(), &v, 4);
  return bytes;
}

}  // namespace px210_test
