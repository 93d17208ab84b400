// The binding of the hardware abstraction library "OrvaHAL.dll": its 55 entry points looked
// up by name into a table, its version and completeness checked, and its modules started.
// The library is never unloaded.
#pragma once

#include <cstddef>

#include "base/DString.h"
#include "platform/hal/OrvaHAL.h"
#include "platform/win32/Module.h"

namespace tethra {

constexpr size_t kHalEntryCount = 55;

class HalBinding {
 public:
  // Clears the table, loads the library and checks it: 1 bound, 0 not bound with the reason
  // in `error`. A library reporting "BRISOLA_3DOPENGL" is bound as it is: entries it lacks
  // stay null, and it is not initialised.
  int Bind(DString& error);

  HMODULE module() const { return module_; }
  // Looked-up entry point by its place in the lookup order (0-based); null when missing.
  FARPROC Entry(size_t index) const { return index < kHalEntryCount ? entries_[index] : nullptr; }
  static const char16_t* EntryName(size_t index);

  // The entry points the program calls; null when not bound.
  decltype(&HAL_INIT) Init() const { return As<decltype(&HAL_INIT)>(kInit); }
  decltype(&HAL_OrvaHAL_Version) Version() const { return As<decltype(&HAL_OrvaHAL_Version)>(kVersion); }
  decltype(&HAL_SetUSBMode) SetUSBMode() const { return As<decltype(&HAL_SetUSBMode)>(kSetUSBMode); }
  decltype(&HAL_GetUSBStatus) GetUSBStatus() const { return As<decltype(&HAL_GetUSBStatus)>(kGetUSBStatus); }
  decltype(&HAL_GetBatteryLevel) GetBatteryLevel() const {
    return As<decltype(&HAL_GetBatteryLevel)>(kGetBatteryLevel);
  }
  decltype(&HAL_PowerShutdown) PowerShutdown() const {
    return As<decltype(&HAL_PowerShutdown)>(kPowerShutdown);
  }

  // Places in the lookup order.
  static constexpr size_t kInit = 0;
  static constexpr size_t kVersion = 2;
  static constexpr size_t kGetBatteryLevel = 29;
  static constexpr size_t kGetUSBStatus = 38;
  static constexpr size_t kSetUSBMode = 41;
  static constexpr size_t kPowerShutdown = 51;

 private:
  template <class Function>
  Function As(size_t index) const {
    return platform::FunctionCast<Function>(entries_[index]);
  }
  void Clear();

  HMODULE module_ = nullptr;
  FARPROC entries_[kHalEntryCount] = {};
};

}  // namespace tethra
