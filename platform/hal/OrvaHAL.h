// The hardware abstraction library: the device's hardware behind functions looked up by
// name. Device functions forward to the device hardware library ("PX210API.dll"), loaded
// by name on first use; firmware updates to "PR47UpdateAPI.dll". On Linux the hardware
// under them is the simulated device set, installed once per process when the library is
// first used, as the device stands when the USB-connection program runs: on USB power with
// the cable in.
//
// Getters answer the value read, 0 when the device library or its driver cannot answer;
// actions answer 1 done, 0 failed. Sensors this device does not have answer kHalNoValue
// with ERROR_NOT_SUPPORTED.
#pragma once

#include <stdint.h>

#include "platform/win32/Win32Types.h"

class DString;

#define ORVAHAL_EXPORT extern "C" __attribute__((visibility("default")))

constexpr int32_t kHalNoValue = INT32_MIN;

// Library
// 1 when the device library is loaded and its drivers are open.
ORVAHAL_EXPORT int32_t HAL_INIT(void);
ORVAHAL_EXPORT int32_t HAL_CLOSE(void);
// Sets the string to the library's version text.
ORVAHAL_EXPORT void HAL_OrvaHAL_Version(DString* version);
// Windows CE version of the system, major in the high word.
ORVAHAL_EXPORT uint32_t HAL_GetOSVersion(void);
// Reflashes the GPS module; 1 when programmed and verified.
ORVAHAL_EXPORT int32_t HAL_UpdateFW(void);

// Display and backlight
ORVAHAL_EXPORT int32_t HAL_Video_PowerOn(void);
ORVAHAL_EXPORT int32_t HAL_Video_PowerOff(void);
// 1 while the display is on.
ORVAHAL_EXPORT int32_t HAL_Get_Video_Power(void);
// 1 when the display was off and is on now, 0 when it was on already or cannot be switched.
ORVAHAL_EXPORT int32_t HAL_Video_PowerOnIfOff(void);
ORVAHAL_EXPORT uint32_t HAL_GetBrightness(void);
ORVAHAL_EXPORT int32_t HAL_SetBrightness(uint32_t level);
ORVAHAL_EXPORT int32_t HAL_GetAutoBrightness(void);
ORVAHAL_EXPORT int32_t HAL_SetAutoBrightness(int32_t on);
ORVAHAL_EXPORT uint32_t HAL_GetBacklightTimeout(void);
ORVAHAL_EXPORT int32_t HAL_SetBacklightTimeout(uint32_t timeout);
// Non-zero wakes the backlight; the hardware cannot be told to switch it off (0, not
// supported).
ORVAHAL_EXPORT int32_t HAL_SetBacklight(int32_t on);
ORVAHAL_EXPORT uint32_t HAL_GetLightLevel(void);

// Sound: message volume 1 to 3.
ORVAHAL_EXPORT int32_t HAL_GetVolume(void);
ORVAHAL_EXPORT int32_t HAL_SetVolume(int32_t volume);
ORVAHAL_EXPORT int32_t HAL_BuzzerSound(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth);

// Storage card identification, 40 bytes.
ORVAHAL_EXPORT int32_t HAL_GetSDCID(uint8_t* identification40);

// Sleep. The registered window is sent `message` before the system suspends, and answers
// with HAL_SleepNotifyRespond (0 keeps the system awake); no answer lets it sleep.
ORVAHAL_EXPORT int32_t HAL_SleepNotifyRegister(HWND window, UINT message);
ORVAHAL_EXPORT int32_t HAL_SleepNotifyRespond(int32_t allowSleep);
// Suspends the system unless the registered window objects; 1 when suspended.
ORVAHAL_EXPORT int32_t HAL_SetSysSleep(void);

// Sensors
ORVAHAL_EXPORT float HAL_GetPressure(void);
ORVAHAL_EXPORT int32_t HAL_GetInternalTemperature(void);
ORVAHAL_EXPORT int32_t HAL_GetExternalTemperature(void);
ORVAHAL_EXPORT int32_t HAL_GetBatteryTemperature(void);
// The best temperature the device has: the internal sensor's.
ORVAHAL_EXPORT int32_t HAL_GetTemperature(void);
ORVAHAL_EXPORT uint32_t HAL_GetCompass(void);
// Restarts the compass calibration; stopping answers whether the compass is calibrated.
ORVAHAL_EXPORT int32_t HAL_CompassStartCalibration(void);
ORVAHAL_EXPORT int32_t HAL_CompassStopCalibration(void);
ORVAHAL_EXPORT int32_t HAL_GetAccelerations(int32_t* x, int32_t* y, int32_t* z);
ORVAHAL_EXPORT int32_t HAL_GetRadarProximity(void);

// Battery
enum HalBatteryType { kHalBatteryLithiumIon = 0, kHalBatteryAlkaline = 1, kHalBatteryNiMH = 2 };
ORVAHAL_EXPORT int32_t HAL_GetBatteryType(void);
ORVAHAL_EXPORT int32_t HAL_SetBatteryPack(int32_t type);
// 0 discharging, 1 charging, 2 charge complete.
ORVAHAL_EXPORT int32_t HAL_GetBatteryStatus(void);
// Percent.
ORVAHAL_EXPORT int32_t HAL_GetBatteryLevel(void);

// GPS receiver: 1 for the built-in receiver, 0 when it does not answer.
ORVAHAL_EXPORT int32_t HAL_CheckGPSType(void);
ORVAHAL_EXPORT int32_t HAL_GetStaticNavigation(void);
ORVAHAL_EXPORT int32_t HAL_SetStaticNavigation(int32_t on);

// USB. The status word's bit 0 says the cable is attached, bit 1 that a host configured
// the device, bit 2 that the function is enabled. Mode 0 is mass storage, 1 serial.
ORVAHAL_EXPORT uint32_t HAL_GetUSBStatus(void);
ORVAHAL_EXPORT int32_t HAL_GetUSBCablePC(void);
ORVAHAL_EXPORT int32_t HAL_GetUSBMode(void);
// 1 when the function reads back in the mode asked for.
ORVAHAL_EXPORT int32_t HAL_SetUSBMode(int32_t mode);
ORVAHAL_EXPORT int32_t HAL_DisableUSBFunction(void);

// ANT wireless sensors: heart rate on channel 0, cadence on 1, wheel speed on 2.
ORVAHAL_EXPORT int32_t HAL_IsANTPlus(void);
ORVAHAL_EXPORT int32_t HAL_ConnectWirelessClient(int32_t channel);
ORVAHAL_EXPORT int32_t HAL_DisconnectWirelessClient(int32_t channel);
// Wheel circumference in millimetres.
ORVAHAL_EXPORT int32_t HAL_SetWheel(uint32_t circumference);
// Beats a minute.
ORVAHAL_EXPORT uint32_t HAL_GetHRM(void);
// Revolutions a minute.
ORVAHAL_EXPORT uint32_t HAL_GetCadence(void);
// Metres an hour from the wheel's revolutions and circumference.
ORVAHAL_EXPORT uint32_t HAL_GetSpeed(void);

// Power
ORVAHAL_EXPORT int32_t HAL_PowerShutdown(void);
ORVAHAL_EXPORT int32_t HAL_PowerReboot(void);

// Test controls of the simulated device.
// Plugs or pulls the USB cable: the USB function sees it and the battery charges from it.
ORVAHAL_EXPORT void HALTest_SetUSBCable(int32_t connected);
ORVAHAL_EXPORT void HALTest_SetBatteryPercent(int32_t percent);
// Requests to switch the device off that reached the power manager.
ORVAHAL_EXPORT int32_t HALTest_ShutdownCount(void);
