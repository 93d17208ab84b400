// Barometer, temperature, compass and motion, sound, and the GPS receiver.
#include "platform/hal/DeviceLibrary.h"
#include "platform/hal/HalState.h"
#include "platform/hal/OrvaHAL.h"

using orvahal::Device;
using orvahal::Forward;

namespace {

// The error code tells a caller that the sensor is absent, where the 0 of other getters can be a
// reading or a failure.
int32_t NotOnThisDevice() {
  SetLastError(ERROR_NOT_SUPPORTED);
  return kHalNoValue;
}

// Opening the receiver powers it; it stays on once asked for.
bool GpsReady() {
  // Asks the driver on each call, so the answer follows its present state and not an earlier
  // success.
  return Forward(Device().gpsOpenDevice) != 0;
}

}  // namespace

float HAL_GetPressure(void) {
  return Forward(Device().barGetPressure);
}

int32_t HAL_GetInternalTemperature(void) {
  return Forward(Device().tempGetValue);
}

int32_t HAL_GetExternalTemperature(void) {
  return NotOnThisDevice();
}

int32_t HAL_GetBatteryTemperature(void) {
  return NotOnThisDevice();
}

int32_t HAL_GetTemperature(void) {
  return HAL_GetInternalTemperature();
}

int32_t HAL_GetRadarProximity(void) {
  return NotOnThisDevice();
}

uint32_t HAL_GetCompass(void) {
  return Forward(Device().compGetDirection);
}

int32_t HAL_CompassStartCalibration(void) {
  return Forward(Device().compResetCalibration) ? 1 : 0;
}

int32_t HAL_CompassStopCalibration(void) {
  return Forward(Device().compCalibrateOK);
}

// All three pointers are needed; if one is null the driver is not called and the others stay
// unwritten.
int32_t HAL_GetAccelerations(int32_t* x, int32_t* y, int32_t* z) {
  if (!x || !y || !z) return 0;
  return Forward(Device().compGetGSensorData, x, y, z) ? 1 : 0;
}

int32_t HAL_GetVolume(void) {
  return Forward(Device().buzzGetMessageVolume);
}

int32_t HAL_SetVolume(int32_t volume) {
  return Forward(Device().buzzSetMessageVolume, volume) ? 1 : 0;
}

int32_t HAL_BuzzerSound(uint32_t first, uint32_t second, uint32_t third, uint32_t fourth) {
  return Forward(Device().buzzSound, first, second, third, fourth) ? 1 : 0;
}

int32_t HAL_CheckGPSType(void) {
  return GpsReady() ? 1 : 0;
}

// Answers the setting remembered by the last successful HAL_SetStaticNavigation, false at first;
// the receiver itself is not asked.
int32_t HAL_GetStaticNavigation(void) {
  return orvahal::State().staticNavigation ? 1 : 0;
}

int32_t HAL_SetStaticNavigation(int32_t on) {
  // The receiver has to be open before it can take the command, so a caller need not open it
  // first.
  if (!GpsReady()) return 0;
  const orvahal::DeviceLibrary& px = Device();
  if (!Forward(on ? px.GPSEnStaticNav : px.GPSDisStaticNav)) return 0;
  // Stored only after the driver took the command; a failed call leaves the remembered setting as
  // it was.
  orvahal::State().staticNavigation = on != 0;
  return 1;
}
