// A stand-in hardware abstraction library, built once per variant: the variant's version
// text (FAKE_HAL_VERSION), what its HAL_INIT answers (FAKE_HAL_INIT) and, through a linker
// version script, which entry points it exports. Every call is logged by name; the values
// the program reads can be set through the FakeHal_ controls.
#include <mutex>
#include <string>

#include "base/DString.h"
#include "platform/hal/OrvaHAL.h"

// C linkage keeps the names unmangled, so they can be looked up by their plain text, and default
// visibility exports them even from a build that hides symbols.
#define FAKE_HAL_CONTROL extern "C" __attribute__((visibility("default")))

namespace {

// Guards the call log, which the entry points extend and the controls copy or clear.
std::mutex g_lock;
std::string g_calls;
// Start values of a connected, charging device: status 3 has bits 0 and 1 set, and level 50 is
// below the 100 at which the tests expect the complete screen. FakeHal_Reset repeats both values,
// so they must be changed together.
uint32_t g_usbStatus = 3;
int32_t g_batteryLevel = 50;

// The blank after each name ends it, so two calls read "HAL_OrvaHAL_Version HAL_INIT " and tests
// can compare the whole log as one string.
void Called(const std::string& call) {
  std::lock_guard<std::mutex> lock(g_lock);
  g_calls += call + " ";
}

}  // namespace

// The calls since the last clear, each name followed by a blank.
FAKE_HAL_CONTROL const char* FakeHal_Calls() {
  // Static, so the returned pointer outlives the call and the lock. The next call overwrites the
  // text, so a caller that wants to compare two states must copy the first.
  static std::string copy;
  std::lock_guard<std::mutex> lock(g_lock);
  copy = g_calls;
  return copy.c_str();
}

// The globals live as long as the library stays loaded, so a new use has to put back the log and
// both values to start from a known state.
FAKE_HAL_CONTROL void FakeHal_Reset() {
  std::lock_guard<std::mutex> lock(g_lock);
  g_calls.clear();
  g_usbStatus = 3;
  g_batteryLevel = 50;
}

FAKE_HAL_CONTROL void FakeHal_SetUSBStatus(uint32_t status) {
  g_usbStatus = status;
}

FAKE_HAL_CONTROL void FakeHal_SetBatteryLevel(int32_t level) {
  g_batteryLevel = level;
}

// What the program calls.
int32_t HAL_INIT(void) {
  // Logged before the answer, so a failing start is visible in the log too.
  Called("HAL_INIT");
  return FAKE_HAL_INIT;
}

void HAL_OrvaHAL_Version(DString* version) {
  Called("HAL_OrvaHAL_Version");
  *version = FAKE_HAL_VERSION;
}

int32_t HAL_SetUSBMode(int32_t mode) {
  // The mode is part of the logged text, as in "HAL_SetUSBMode(0) ", so tests can check the value
  // and not just the call.
  Called("HAL_SetUSBMode(" + std::to_string(mode) + ")");
  return 1;
}

uint32_t HAL_GetUSBStatus(void) {
  Called("HAL_GetUSBStatus");
  return g_usbStatus;
}

int32_t HAL_GetBatteryLevel(void) {
  Called("HAL_GetBatteryLevel");
  return g_batteryLevel;
}

int32_t HAL_PowerShutdown(void) {
  // Nothing is switched off; the log entry is the only trace, and tests count it.
  Called("HAL_PowerShutdown");
  return 1;
}

// What it only looks up: logged should it ever be called.
#define LOOKED_UP(Result, name, ...) \
  Result name(__VA_ARGS__) {         \
    Called(#name);                   \
    return Result();                 \
  }

// Each line becomes a function that logs its own name and returns a zero of its result type.
// HAL_CLOSE, for example, logs "HAL_CLOSE " and returns 0. Parameters are neither named nor
// logged, and pointer arguments are left unwritten. A function without parameters needs the
// explicit void, which the macro passes on as its parameter list.
LOOKED_UP(int32_t, HAL_CLOSE, void)
LOOKED_UP(uint32_t, HAL_GetOSVersion, void)
LOOKED_UP(int32_t, HAL_UpdateFW, void)
LOOKED_UP(int32_t, HAL_Video_PowerOn, void)
LOOKED_UP(int32_t, HAL_Video_PowerOff, void)
LOOKED_UP(int32_t, HAL_Get_Video_Power, void)
LOOKED_UP(int32_t, HAL_Video_PowerOnIfOff, void)
LOOKED_UP(uint32_t, HAL_GetBrightness, void)
LOOKED_UP(int32_t, HAL_SetBrightness, uint32_t)
LOOKED_UP(int32_t, HAL_GetAutoBrightness, void)
LOOKED_UP(int32_t, HAL_SetAutoBrightness, int32_t)
LOOKED_UP(uint32_t, HAL_GetBacklightTimeout, void)
LOOKED_UP(int32_t, HAL_SetBacklightTimeout, uint32_t)
LOOKED_UP(int32_t, HAL_SetBacklight, int32_t)
LOOKED_UP(uint32_t, HAL_GetLightLevel, void)
LOOKED_UP(int32_t, HAL_GetVolume, void)
LOOKED_UP(int32_t, HAL_SetVolume, int32_t)
LOOKED_UP(int32_t, HAL_BuzzerSound, uint32_t, uint32_t, uint32_t, uint32_t)
LOOKED_UP(int32_t, HAL_GetSDCID, uint8_t*)
LOOKED_UP(int32_t, HAL_SleepNotifyRegister, HWND, UINT)
LOOKED_UP(int32_t, HAL_SleepNotifyRespond, int32_t)
LOOKED_UP(int32_t, HAL_SetSysSleep, void)
LOOKED_UP(float, HAL_GetPressure, void)
LOOKED_UP(int32_t, HAL_GetInternalTemperature, void)
LOOKED_UP(int32_t, HAL_GetExternalTemperature, void)
LOOKED_UP(int32_t, HAL_GetBatteryTemperature, void)
LOOKED_UP(int32_t, HAL_GetTemperature, void)
LOOKED_UP(uint32_t, HAL_GetCompass, void)
LOOKED_UP(int32_t, HAL_CompassStartCalibration, void)
LOOKED_UP(int32_t, HAL_CompassStopCalibration, void)
LOOKED_UP(int32_t, HAL_GetAccelerations, int32_t*, int32_t*, int32_t*)
LOOKED_UP(int32_t, HAL_GetRadarProximity, void)
LOOKED_UP(int32_t, HAL_GetBatteryType, void)
LOOKED_UP(int32_t, HAL_SetBatteryPack, int32_t)
LOOKED_UP(int32_t, HAL_GetBatteryStatus, void)
LOOKED_UP(int32_t, HAL_CheckGPSType, void)
LOOKED_UP(int32_t, HAL_GetStaticNavigation, void)
LOOKED_UP(int32_t, HAL_SetStaticNavigation, int32_t)
LOOKED_UP(int32_t, HAL_GetUSBCablePC, void)
LOOKED_UP(int32_t, HAL_GetUSBMode, void)
LOOKED_UP(int32_t, HAL_DisableUSBFunction, void)
LOOKED_UP(int32_t, HAL_IsANTPlus, void)
LOOKED_UP(int32_t, HAL_ConnectWirelessClient, int32_t)
LOOKED_UP(int32_t, HAL_DisconnectWirelessClient, int32_t)
LOOKED_UP(int32_t, HAL_SetWheel, uint32_t)
LOOKED_UP(uint32_t, HAL_GetHRM, void)
LOOKED_UP(uint32_t, HAL_GetCadence, void)
LOOKED_UP(uint32_t, HAL_GetSpeed, void)
LOOKED_UP(int32_t, HAL_PowerReboot, void)
