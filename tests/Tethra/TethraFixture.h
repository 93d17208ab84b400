// The USB-connection program on a headless screen of the device's size, with a manual
// clock, a fake process table, a private device root and the program's resources, bound
// to a stand-in hardware library (by variant name) or to the real one.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "Tethra/Resources.h"
#include "Tethra/TethraApp.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Module.h"
#include "platform/win32/Process.h"
#include "platform/win32/System.h"
#include "platform/win32/Utf.h"
#include "platform/win32/Win32.h"
#include "support/TempDir.h"

namespace tethra_test {

constexpr uint32_t kStartMs = 100000;

// A stand-in library's controls, looked up in the loaded variant.
struct FakeHal {
  const char* (*calls)() = nullptr;
  void (*setUsbStatus)(uint32_t) = nullptr;
  void (*setBatteryLevel)(int32_t) = nullptr;

  std::string Calls() const { return calls ? calls() : "(not loaded)"; }
};

// The real library's test controls.
struct RealHal {
  void (*setUsbCable)(int32_t) = nullptr;
  void (*setBatteryPercent)(int32_t) = nullptr;
  int32_t (*shutdownCount)() = nullptr;
  int32_t (*usbMode)() = nullptr;
};

template <class Function>
Function Export(HMODULE module, const char* name) {
  FARPROC entry = module ? GetProcAddress(module, name) : nullptr;
  EXPECT_NE(entry, nullptr) << name;
  return platform::FunctionCast<Function>(entry);
}

// One of the program's bitmaps as its .bmp file holds it (24-bit, bottom-up), read once.
inline const std::vector<unsigned char>& BitmapFile(int resource) {
  static std::map<int, std::vector<unsigned char>> files;
  auto& file = files[resource];
  if (file.empty()) {
    std::ifstream in(std::string(TETHRA_RESOURCE_DIR) + "/" + std::to_string(resource) + ".bmp",
                     std::ios::binary);
    file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  return file;
}

inline uint32_t BitmapPixel(int resource, int x, int y) {
  const std::vector<unsigned char>& file = BitmapFile(resource);
  if (file.size() < 54) return 0xFFFFFFFFu;
  auto word = [&](size_t at) {
    return file[at] | file[at + 1] << 8 | file[at + 2] << 16 | file[at + 3] << 24;
  };
  int width = word(18), height = word(22);
  size_t stride = (static_cast<size_t>(width) * 3 + 3) & ~size_t(3);
  size_t at = word(10) + static_cast<size_t>(height - 1 - y) * stride + static_cast<size_t>(x) * 3;
  return static_cast<uint32_t>(file[at + 2] << 16 | file[at + 1] << 8 | file[at]);
}

class TethraFixture : public ::testing::Test {
 protected:
  TethraFixture() {
    platform::SetDeviceRoot(device.path());
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 400, 96});
    platform::SetResourceFolder(instance, TETHRA_RESOURCE_DIR);
    tethra::RegisterStringResources(instance);
    platform::ClearEscapeLog();
    platform::ResetMessageBoxes();
    platform::ClearPowerStateRequests();
  }

  ~TethraFixture() override {
    app.reset();
    MSG msg;
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
    platform::ResetDisplay();
    platform::SetLibraryFolders({});
    platform::SetDeviceRoot("");
  }

  // Binds the program to a stand-in library from now on, its log cleared.
  FakeHal UseFakeHal(const std::string& variant) {
    platform::SetLibraryFolders({std::string(FAKE_HAL_ROOT) + "/" + variant});
    HMODULE module = LoadLibraryW(u"OrvaHAL.dll");
    EXPECT_NE(module, nullptr) << variant;
    FakeHal hal;
    hal.calls = Export<const char* (*)()>(module, "FakeHal_Calls");
    hal.setUsbStatus = Export<void (*)(uint32_t)>(module, "FakeHal_SetUSBStatus");
    hal.setBatteryLevel = Export<void (*)(int32_t)>(module, "FakeHal_SetBatteryLevel");
    if (auto reset = Export<void (*)()>(module, "FakeHal_Reset")) reset();
    return hal;
  }

  // Binds the program to the real library over the simulated device: cable in, battery
  // at 60 %.
  RealHal UseRealHal() {
    platform::SetLibraryFolders({ORVAHAL_DIR, PX210API_DIR});
    HMODULE module = LoadLibraryW(u"OrvaHAL.dll");
    EXPECT_NE(module, nullptr);
    RealHal hal;
    hal.setUsbCable = Export<void (*)(int32_t)>(module, "HALTest_SetUSBCable");
    hal.setBatteryPercent = Export<void (*)(int32_t)>(module, "HALTest_SetBatteryPercent");
    hal.shutdownCount = Export<int32_t (*)()>(module, "HALTest_ShutdownCount");
    hal.usbMode = Export<int32_t (*)()>(module, "HAL_GetUSBMode");
    if (hal.setUsbCable) hal.setUsbCable(1);
    if (hal.setBatteryPercent) hal.setBatteryPercent(60);
    return hal;
  }

  bool Start(const char16_t* commandLine) {
    app = std::make_unique<tethra::TethraApp>();
    return app->Start(instance, commandLine);
  }

  uint32_t Elapsed() const { return GetTickCount() - kStartMs; }

  // Runs the program's message loop until `ms` after the start, then handles what is due
  // at that moment. True when the loop ended; its value is in quitCode.
  bool RunUntil(uint32_t ms) {
    MSG msg;
    while (Elapsed() < ms) {
      if (!GetMessageW(&msg, nullptr, 0, 0)) return Quit(msg);
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
      if (msg.message == WM_QUIT) return Quit(msg);
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    return false;
  }

  // Whether the screen shows one of the program's bitmaps, on a grid of sample points.
  bool ShowsBitmap(int resource) {
    platform::Display& display = platform::CurrentDisplay();
    std::lock_guard<std::mutex> lock(display.Lock());
    for (int y = 5; y < 400; y += 20) {
      for (int x = 5; x < 240; x += 20) {
        if ((display.Screen().Pixel(x, y) & 0xFFFFFF) != BitmapPixel(resource, x, y)) return false;
      }
    }
    return true;
  }

  // Lays the main program's file on the storage card, as a program.
  void PlaceMainProgram() {
    std::string path = device.Write("Storage Card/Lumtra/Lumtra_Dunelle.exe", "#!/bin/sh\n");
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }

  platform::ScopedManualClock clock{kStartMs};
  platform::ScopedFakeProcessTable processes;
  testing_support::TempDir device;
  HINSTANCE instance = GetModuleHandleW(nullptr);
  std::unique_ptr<tethra::TethraApp> app;
  WPARAM quitCode = 0xFFFF;

 private:
  bool Quit(const MSG& msg) {
    quitCode = msg.wParam;
    return true;
  }
};

}  // namespace tethra_test
