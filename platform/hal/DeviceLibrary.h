// The device hardware library's exports that this library forwards to, looked up by name
// as the device's loader does, and the forwarding call.
#pragma once

#include <type_traits>

#include "devicelibs/PX210API/PX210API.h"
#include "platform/win32/Win32Types.h"

namespace orvahal {

// clang-format off
#define ORVAHAL_PX210_EXPORTS(X)                                                                           \
  X(blOpenDevice) X(blCloseDevice) X(blLighten) X(blGetTimeout) X(blSetTimeout) X(blGetLevel)              \
  X(blSetLevel) X(blIsAutoLevel) X(blEnAutoLevel)                                                          \
  X(litOpenDevice) X(litCloseDevice) X(litGetLevel)                                                        \
  X(barOpenDevice) X(barCloseDevice) X(barGetPressure)                                                     \
  X(tempOpenDevice) X(tempCloseDevice) X(tempGetValue)                                                     \
  X(pwrOpenDevice) X(pwrCloseDevice) X(pwrGetStatus) X(pwrGetLevel)                                        \
  X(buzzOpenDevice) X(buzzCloseDevice) X(buzzSound) X(buzzGetMessageVolume) X(buzzSetMessageVolume)        \
  X(gpsOpenDevice) X(gpsCloseDevice) X(GPSEnStaticNav) X(GPSDisStaticNav)                                  \
  X(compOpenDevice) X(compCloseDevice) X(compGetDirection) X(compResetCalibration) X(compCalibrateOK)      \
  X(compGetGSensorData)                                                                                    \
  X(usbOpenDevice) X(usbCloseDevice) X(usbGetStatus) X(usbDisableFunction) X(usbGetFunctionMode)           \
  X(usbSetFunctionMode)                                                                                    \
  X(antOpenDevice) X(antCloseDevice) X(antConnectClient) X(antDisConnectClient) X(antGetClientValue)       \
  X(antSetCircumference)                                                                                   \
  X(PX210Reboot) X(PX210PowerDown) X(GetSDCID)
// clang-format on

struct DeviceLibrary {
  // Set when the library and every export below were found.
  bool loaded = false;
#define ORVAHAL_MEMBER(name) decltype(&::name) name = nullptr;
  ORVAHAL_PX210_EXPORTS(ORVAHAL_MEMBER)
#undef ORVAHAL_MEMBER
};

// "PX210API.dll", loaded on first use over the board's drivers and kept for the life of
// the process.
const DeviceLibrary& Device();

// Calls a device export; a missing one answers 0 (ERROR_PROC_NOT_FOUND).
template <class R, class... P, class... A>
R Forward(R (*function)(P...), A... args) {
  if (!function) {
    SetLastError(ERROR_PROC_NOT_FOUND);
    if constexpr (!std::is_void_v<R>)
      return R();
    else
      return;
  }
  return function(args...);
}

// An export of another library of the device, looked up once; null when missing.
void* DeviceExport(const char16_t* library, const char* name);

}  // namespace orvahal
