// The device hardware library: plain C functions over the device's stream drivers, the
// kernel, the power manager and two registry values. Results are 1/0 or the driver
// request's own result; getters answer the value read, 0 when the request fails. The
// caller calls one function at a time: nothing here takes a lock.
#pragma once

#include <stdint.h>

#ifdef __cplusplus
// C linkage keeps the exported names unmangled, so C code and lookups by name can find them. A C
// compiler does not accept the linkage specifier, so there the macro expands to nothing.
#define PX210API_EXTERN extern "C"
#else
#define PX210API_EXTERN
#endif
// Default visibility keeps a function exported even when the library is built with symbols hidden
// by default.
#define PX210API_EXPORT PX210API_EXTERN __attribute__((visibility("default")))

// Backlight and light sensor
PX210API_EXPORT int32_t blOpenDevice(void);
PX210API_EXPORT int32_t blCloseDevice(void);
PX210API_EXPORT int32_t blLighten(void);
PX210API_EXPORT uint32_t blGetTimeout(void);
PX210API_EXPORT int32_t blSetTimeout(uint32_t timeout);
PX210API_EXPORT uint32_t blGetLevel(void);
PX210API_EXPORT int32_t blSetLevel(uint32_t level);
PX210API_EXPORT int32_t blIsAutoLevel(void);
PX210API_EXPORT int32_t blEnAutoLevel(int32_t on);
PX210API_EXPORT int32_t litOpenDevice(void);
PX210API_EXPORT int32_t litCloseDevice(void);
PX210API_EXPORT uint32_t litGetLevel(void);

// Barometer and temperature
PX210API_EXPORT int32_t barOpenDevice(void);
PX210API_EXPORT int32_t barCloseDevice(void);
PX210API_EXPORT int32_t barGetAltitude(void);
PX210API_EXPORT float barGetPressure(void);
PX210API_EXPORT int32_t barCalibrate(int32_t reference);
PX210API_EXPORT int32_t barGetHeightRange(int32_t* first, int32_t* second);
PX210API_EXPORT int32_t tempOpenDevice(void);
PX210API_EXPORT int32_t tempCloseDevice(void);
PX210API_EXPORT int32_t tempGetValue(void);

// Battery
PX210API_EXPORT int32_t pwrOpenDevice(void);
PX210API_EXPORT int32_t pwrCloseDevice(void);
PX210API_EXPORT int32_t pwrGetStatus(void);
PX210API_EXPORT int32_t pwrGetLevel(void);

// Buzzer
PX210API_EXPORT int32_t buzzOpenDevice(void);
PX210API_EXPORT int32_t buzzCloseDevice(void);
PX210API_EXPORT int32_t buzzSound(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth);
PX210API_EXPORT int32_t buzzGetMessageVolume(void);
PX210API_EXPORT int32_t buzzSetMessageVolume(int32_t volume);
PX210API_EXPORT uint32_t buzzIsMessageMute(void);
PX210API_EXPORT int32_t buzzMessageMute(uint32_t mute);

// GPS receiver. The data record is 424 bytes.
PX210API_EXPORT int32_t gpsOpenDevice(void);
// Sends the power word 0 before closing; the value returned tells only how the close went.
PX210API_EXPORT int32_t gpsCloseDevice(void);
// The caller must supply all 424 writable bytes even for a driver that answers just two floats,
// since both forms of the request are given the full size. In that older form the first 16 bytes
// are rewritten as two doubles.
PX210API_EXPORT int32_t GetGPSData(void* record);
PX210API_EXPORT int32_t GPSColdStart(void);
PX210API_EXPORT int32_t GPSHotStart(void);
PX210API_EXPORT int32_t GPSWarmStart(void);
PX210API_EXPORT int32_t GPSDisStaticNav(void);
PX210API_EXPORT int32_t GPSEnStaticNav(void);
PX210API_EXPORT int32_t GPSDisDGPS(void);
PX210API_EXPORT int32_t GPSEnDGPS(void);

// Compass, G-sensor and step counter
PX210API_EXPORT int32_t compOpenDevice(void);
PX210API_EXPORT int32_t compCloseDevice(void);
PX210API_EXPORT uint32_t compGetDirection(void);
PX210API_EXPORT int32_t compResetSlope(void);
PX210API_EXPORT int32_t compCalibrateOK(void);
PX210API_EXPORT uint32_t compGetCalibrateStatus(void);
PX210API_EXPORT int32_t compResetCalibration(void);
PX210API_EXPORT int32_t compGetGSensorData(int32_t* x, int32_t* y, int32_t* z);
PX210API_EXPORT int32_t compStartStepCount(void);
PX210API_EXPORT int32_t compStopStepCount(void);
PX210API_EXPORT int32_t compResetStepCount(void);
PX210API_EXPORT int32_t compGetStepStatus(uint32_t* first, uint32_t* second);

// USB function
PX210API_EXPORT int32_t usbOpenDevice(void);
PX210API_EXPORT int32_t usbCloseDevice(void);
// The answer is a set of bits, not a yes or no: usbSetFunctionMode counts the function as active
// only when the lowest three are all set. A failed request looks the same as no bits set.
PX210API_EXPORT uint32_t usbGetStatus(void);
PX210API_EXPORT int32_t usbEnableFunction(void);
PX210API_EXPORT int32_t usbDisableFunction(void);
PX210API_EXPORT int32_t usbGetMSObject(uint32_t* object);
// Takes a pointer although it sets a value, because the caller's own word is handed to the driver
// as the output buffer; it must be four writable bytes.
PX210API_EXPORT int32_t usbSetMSObject(uint32_t* object);
// Returns 1 for any current client other than mass storage. 0 means mass storage or a failed
// query, so it does not prove that mass storage is selected.
PX210API_EXPORT int32_t usbGetFunctionMode(void);
// Nonzero selects the serial client and 0 mass storage, the same values usbGetFunctionMode
// reports. The call blocks for at least two seconds when the function is active, because it is
// switched off and on around the change.
PX210API_EXPORT void usbSetFunctionMode(int32_t mode);

// ANT wireless sensors. The channel is the argument's low byte.
PX210API_EXPORT int32_t antOpenDevice(void);
PX210API_EXPORT int32_t antCloseDevice(void);
PX210API_EXPORT int32_t antConnectClient(int32_t channel);
PX210API_EXPORT int32_t antScanClient(int32_t channel);
PX210API_EXPORT int32_t antGetScanID(int32_t channel, uint8_t* identity34);
PX210API_EXPORT void antSetClientID(int32_t channel, const uint8_t* identity4);
PX210API_EXPORT int32_t antDisConnectClient(int32_t channel);
PX210API_EXPORT int32_t antGetClientValue(int32_t channel, uint8_t* value4);
PX210API_EXPORT int32_t antSetCircumference(uint32_t circumference);

// System functions
PX210API_EXPORT int32_t PX210Reboot(void);
// Returns the power manager's error code, so 0 means success here, the reverse of the 1/0 results
// elsewhere.
PX210API_EXPORT uint32_t PX210PowerDown(void);
PX210API_EXPORT uint32_t GetPX210IdleTime(void);
PX210API_EXPORT int32_t ResetPX210IdleTime(void);
PX210API_EXPORT void EnPowerOffAlarm(uint32_t flag);
// Returns the stored word as it is, not reduced to 0 or 1; a missing key or value reads 0.
PX210API_EXPORT uint32_t IsPowerOffAlarm(void);
PX210API_EXPORT int32_t EnableButton(uint32_t flag);
PX210API_EXPORT int32_t EnableMenuButton(uint32_t flag);
PX210API_EXPORT int32_t EnablePowerButton(uint32_t flag);
PX210API_EXPORT int32_t SetLEDState(uint32_t state);
PX210API_EXPORT uint32_t GetLEDState(void);
// A failed kernel request also reads 0, so the caller cannot tell it from a mode of 0.
PX210API_EXPORT uint32_t GetBootMode(void);
// The buffer must have room for 40 bytes; its length is not passed, so nothing here can check it.
PX210API_EXPORT int32_t GetSDCID(uint8_t* identification40);
