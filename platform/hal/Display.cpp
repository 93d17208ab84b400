// Display power, backlight and ambient light.
#include "platform/hal/DeviceLibrary.h"
#include "platform/hal/OrvaHAL.h"
#include "platform/win32/Gdi.h"

using orvahal::Device;
using orvahal::Forward;

namespace {

// Sends the state to the display driver as an escape on the screen's device context. Only a
// positive result is success: zero means the escape is unsupported, a negative one that it failed.
int32_t SetVideoPower(ULONG state) {
  HDC screen = GetDC(nullptr);
  VIDEO_POWER_MANAGEMENT power{sizeof(VIDEO_POWER_MANAGEMENT), 1, state};
  int result =
      ExtEscape(screen, SETPOWERMANAGEMENT, sizeof power, reinterpret_cast<LPCSTR>(&power), 0, nullptr);
  ReleaseDC(nullptr, screen);
  return result > 0 ? 1 : 0;
}

// A query that fails counts as off, so HAL_Video_PowerOnIfOff then still tries to switch the
// display on.
bool VideoIsOn() {
  HDC screen = GetDC(nullptr);
  VIDEO_POWER_MANAGEMENT power{};
  int result =
      ExtEscape(screen, GETPOWERMANAGEMENT, 0, nullptr, sizeof power, reinterpret_cast<LPSTR>(&power));
  ReleaseDC(nullptr, screen);
  return result > 0 && power.PowerState == VideoPowerOn;
}

}  // namespace

int32_t HAL_Video_PowerOn(void) {
  return SetVideoPower(VideoPowerOn);
}

int32_t HAL_Video_PowerOff(void) {
  return SetVideoPower(VideoPowerOff);
}

int32_t HAL_Get_Video_Power(void) {
  return VideoIsOn() ? 1 : 0;
}

// Returns 1 only when this call switched the display on; 0 means either that it was already on or
// that switching failed.
int32_t HAL_Video_PowerOnIfOff(void) {
  return VideoIsOn() ? 0 : SetVideoPower(VideoPowerOn);
}

// A 0 can be a real level or a missing export; in the second case Forward sets the last error to
// ERROR_PROC_NOT_FOUND.
uint32_t HAL_GetBrightness(void) {
  return Forward(Device().blGetLevel);
}

int32_t HAL_SetBrightness(uint32_t level) {
  return Forward(Device().blSetLevel, level) ? 1 : 0;
}

int32_t HAL_GetAutoBrightness(void) {
  return Forward(Device().blIsAutoLevel);
}

int32_t HAL_SetAutoBrightness(int32_t on) {
  return Forward(Device().blEnAutoLevel, on) ? 1 : 0;
}

uint32_t HAL_GetBacklightTimeout(void) {
  return Forward(Device().blGetTimeout);
}

int32_t HAL_SetBacklightTimeout(uint32_t timeout) {
  return Forward(Device().blSetTimeout, timeout) ? 1 : 0;
}

// Can only light the backlight: a request to turn it off is refused with ERROR_NOT_SUPPORTED and
// never reaches the device.
int32_t HAL_SetBacklight(int32_t on) {
  if (!on) {
    SetLastError(ERROR_NOT_SUPPORTED);
    return 0;
  }
  return Forward(Device().blLighten) ? 1 : 0;
}

uint32_t HAL_GetLightLevel(void) {
  return Forward(Device().litGetLevel);
}
