// Start-up, version and the library-wide functions.
#include <initializer_list>

#include "base/DString.h"
#include "platform/hal/DeviceLibrary.h"
#include "platform/hal/OrvaHAL.h"

using orvahal::Device;
using orvahal::Forward;

namespace {

const char kVersion[] = "DUNELLE_9";
// The system this library runs on: Windows CE 5.0.
constexpr uint32_t kOsVersion = 0x00050000;

using OpenOrClose = int32_t (*)();

}  // namespace

// Answers 1 when every driver in the list opened, 0 otherwise or when the device library is not
// loaded. The GPS and ANT drivers are left out of the list: GpsReady in Sensors.cpp opens the GPS
// when it is asked for.
int32_t HAL_INIT(void) {
  const orvahal::DeviceLibrary& px = Device();
  if (!px.loaded) return 0;
  bool ready = true;
  // open() stands to the left of &&, so the drivers after a failed one are still opened; with the
  // operands swapped, the first failure would skip them.
  for (OpenOrClose open : {px.blOpenDevice, px.litOpenDevice, px.barOpenDevice, px.tempOpenDevice,
                           px.pwrOpenDevice, px.buzzOpenDevice, px.compOpenDevice, px.usbOpenDevice})
    ready = open() != 0 && ready;
  return ready ? 1 : 0;
}

int32_t HAL_CLOSE(void) {
  const orvahal::DeviceLibrary& px = Device();
  if (!px.loaded) return 0;
  // Takes in the GPS and ANT drivers, which HAL_INIT does not open. Results are ignored, so a
  // driver that fails to close does not change the answer.
  for (OpenOrClose close :
       {px.blCloseDevice, px.litCloseDevice, px.barCloseDevice, px.tempCloseDevice, px.pwrCloseDevice,
        px.buzzCloseDevice, px.gpsCloseDevice, px.compCloseDevice, px.usbCloseDevice, px.antCloseDevice})
    close();
  return 1;
}

void HAL_OrvaHAL_Version(DString* version) {
  if (version) *version = kVersion;
}

uint32_t HAL_GetOSVersion(void) {
  return kOsVersion;
}

int32_t HAL_UpdateFW(void) {
  Device();
  using Update = BOOL (*)();
  // Looked up once per process; a failed lookup is kept as well, so later calls go on answering 0.
  static const auto update =
      reinterpret_cast<Update>(orvahal::DeviceExport(u"PR47UpdateAPI.dll", "PR47Update"));
  if (!update) return 0;
  return update() ? 1 : 0;
}

int32_t HAL_GetSDCID(uint8_t* identification40) {
  if (!identification40) return 0;
  return Forward(Device().GetSDCID, identification40) ? 1 : 0;
}
