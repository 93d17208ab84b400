// Battery, sleep, shutdown and reboot.
#include "platform/hal/DeviceLibrary.h"
#include "platform/hal/HalState.h"
#include "platform/hal/OrvaHAL.h"
#include "platform/win32/Messages.h"
#include "platform/win32/System.h"
#include "platform/win32/Window.h"

using orvahal::Device;
using orvahal::Forward;

int32_t HAL_GetBatteryType(void) {
  return orvahal::State().batteryType;
}

int32_t HAL_SetBatteryPack(int32_t type) {
  if (type < kHalBatteryLithiumIon || type > kHalBatteryNiMH) return 0;
  orvahal::State().batteryType = type;
  return 1;
}

int32_t HAL_GetBatteryStatus(void) {
  return Forward(Device().pwrGetStatus);
}

int32_t HAL_GetBatteryLevel(void) {
  // The level is computed for the status of the latest status request.
  Forward(Device().pwrGetStatus);
  return Forward(Device().pwrGetLevel);
}

// A null window is accepted and ends the registration, since HAL_SetSysSleep then has nobody to
// ask; a handle that is not a window leaves the earlier registration in place.
int32_t HAL_SleepNotifyRegister(HWND window, UINT message) {
  if (window && !IsWindow(window)) return 0;
  orvahal::State().sleepWindow = window;
  orvahal::State().sleepMessage = message;
  return 1;
}

// Counts only while HAL_SetSysSleep is waiting in its message; at other times the answer is
// refused and nothing is stored.
int32_t HAL_SleepNotifyRespond(int32_t allowSleep) {
  if (!orvahal::State().askingSleep) return 0;
  orvahal::State().sleepAnswer = allowSleep ? 1 : 0;
  return 1;
}

int32_t HAL_SetSysSleep(void) {
  orvahal::HalState& state = orvahal::State();
  HWND window = state.sleepWindow;
  if (window && IsWindow(window)) {
    // Cleared before the question opens, so an answer to an earlier request cannot decide this
    // one.
    state.sleepAnswer = -1;
    state.askingSleep = true;
    // SendMessageW returns once the window has handled the message, so an answer given in its
    // handler arrives while askingSleep is still set.
    SendMessageW(window, state.sleepMessage, 0, 0);
    state.askingSleep = false;
    // Only an explicit 0 stops the suspend; -1, no answer, lets it go ahead.
    if (state.sleepAnswer == 0) return 0;
  }
  return SetSystemPowerState(nullptr, POWER_STATE_SUSPEND, POWER_FORCE) == ERROR_SUCCESS ? 1 : 0;
}

int32_t HAL_PowerShutdown(void) {
  auto powerDown = Device().PX210PowerDown;
  return powerDown && powerDown() == ERROR_SUCCESS ? 1 : 0;
}

int32_t HAL_PowerReboot(void) {
  return Forward(Device().PX210Reboot) ? 1 : 0;
}
