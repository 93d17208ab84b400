// USB function and ANT wireless sensors.
#include <cstring>

#include "platform/hal/DeviceLibrary.h"
#include "platform/hal/HalState.h"
#include "platform/hal/OrvaHAL.h"

using orvahal::Device;
using orvahal::Forward;

namespace {

constexpr uint32_t kUsbHostConfigured = 2;

enum AntChannel { kHeartRate = 0, kCadence = 1, kWheel = 2 };

// A failed read gives 0, the same as a sensor reporting zero. The four bytes are copied with
// memcpy because the buffer need not be aligned for a 32-bit read.
uint32_t ReadSensor(int32_t channel) {
  uint8_t value[4] = {};
  if (!Forward(Device().antGetClientValue, channel, value)) return 0;
  uint32_t word;
  std::memcpy(&word, value, sizeof word);
  return word;
}

}  // namespace

uint32_t HAL_GetUSBStatus(void) {
  return Forward(Device().usbGetStatus);
}

int32_t HAL_GetUSBCablePC(void) {
  return (HAL_GetUSBStatus() & kUsbHostConfigured) ? 1 : 0;
}

int32_t HAL_GetUSBMode(void) {
  return Forward(Device().usbGetFunctionMode);
}

// Success is judged by reading the mode back, not by the set call. Any nonzero mode counts as 1,
// so asking for 3 succeeds when the device then reports 1.
int32_t HAL_SetUSBMode(int32_t mode) {
  const orvahal::DeviceLibrary& px = Device();
  if (!px.loaded) return 0;
  px.usbSetFunctionMode(mode);
  return px.usbGetFunctionMode() == (mode ? 1 : 0) ? 1 : 0;
}

int32_t HAL_DisableUSBFunction(void) {
  return Forward(Device().usbDisableFunction) ? 1 : 0;
}

int32_t HAL_IsANTPlus(void) {
  return Forward(Device().antOpenDevice) ? 1 : 0;
}

int32_t HAL_ConnectWirelessClient(int32_t channel) {
  return Forward(Device().antConnectClient, channel);
}

int32_t HAL_DisconnectWirelessClient(int32_t channel) {
  return Forward(Device().antDisConnectClient, channel) ? 1 : 0;
}

// The circumference is remembered only once the device accepts it, since HAL_GetSpeed multiplies
// by the stored value.
int32_t HAL_SetWheel(uint32_t circumference) {
  if (!Forward(Device().antSetCircumference, circumference)) return 0;
  orvahal::State().wheelMm = circumference;
  return 1;
}

uint32_t HAL_GetHRM(void) {
  return ReadSensor(kHeartRate);
}

uint32_t HAL_GetCadence(void) {
  return ReadSensor(kCadence);
}

// Turns wheel revolutions into metres per hour: 100 per minute at 2000 mm gives 100 * 2000 * 60 /
// 1000 = 12000. The 64-bit operand keeps the product from overflowing before the division.
uint32_t HAL_GetSpeed(void) {
  uint64_t revolutionsPerMinute = ReadSensor(kWheel);
  return static_cast<uint32_t>(revolutionsPerMinute * orvahal::State().wheelMm * 60 / 1000);
}
