// Reboot and power-off, idle time, the power-off alarm flag, button enables, LED state,
// boot mode and the SD card's identification. The drivers here are opened for one call.
#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"
#include "platform/win32/Registry.h"
#include "platform/win32/System.h"

namespace {

constexpr DWORD kBootMode = 0x01010FA4;
constexpr DWORD kSdCardId = 0x01010FB0;
constexpr DWORD kSdCardIdSize = 40;
constexpr char16_t kAlarmKey[] = u"ControlPanel\\Alarm";
constexpr char16_t kAlarmValue[] = u"PowerOffAlarm";

uint32_t ReadWordOnce(const char16_t* driver, DWORD code) {
  // Starts at 0 because RequestOnce may fail before any driver sees the buffer, and its result is
  // not passed on.
  uint32_t word = 0;
  px210::RequestOnce(driver, code, &word, sizeof word);
  return word;
}

int32_t SendWordOnce(const char16_t* driver, DWORD code, uint32_t word) {
  // The driver is given this function's own copy of the word, so anything it writes back is
  // dropped and the caller's variable stays unchanged.
  return px210::RequestOnce(driver, code, &word, sizeof word);
}

}  // namespace

int32_t PX210Reboot(void) {
  // Registry changes may still be held in memory, so the root keys are flushed before the reboot
  // request; flushing after it would come too late to keep them.
  RegFlushKey(HKEY_LOCAL_MACHINE);
  RegFlushKey(HKEY_CLASSES_ROOT);
  RegFlushKey(HKEY_CURRENT_USER);
  RegFlushKey(HKEY_USERS);
  return KernelIoControl(IOCTL_HAL_REBOOT, nullptr, 0, nullptr, 0, nullptr);
}

uint32_t PX210PowerDown(void) {
  // With no state name given, the power manager picks the state from the POWER_STATE_OFF flag.
  return SetSystemPowerState(nullptr, POWER_STATE_OFF, POWER_FORCE);
}

uint32_t GetPX210IdleTime(void) {
  return ReadWordOnce(u"BAK1:", 7);
}

int32_t ResetPX210IdleTime(void) {
  return px210::RequestOnce(u"BAK1:", 8, nullptr, 0);
}

void EnPowerOffAlarm(uint32_t flag) {
  HKEY key;
  // Opens the key but never creates it: if it is absent, the flag is silently not stored and
  // IsPowerOffAlarm goes on answering 0.
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kAlarmKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  RegSetValueExW(key, kAlarmValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&flag), sizeof flag);
  RegCloseKey(key);
}

uint32_t IsPowerOffAlarm(void) {
  HKEY key;
  if (RegOpenKeyExW(HKEY_CURRENT_USER, kAlarmKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return 0;
  DWORD flag = 0, size = sizeof flag, type = 0;
  // The size goes in as the buffer's capacity of four bytes, so a longer stored value makes the
  // query fail. The flag is then set back to 0, as a failed query need not leave it untouched.
  if (RegQueryValueExW(key, kAlarmValue, nullptr, &type, reinterpret_cast<BYTE*>(&flag), &size) !=
      ERROR_SUCCESS)
    flag = 0;
  RegCloseKey(key);
  return flag;
}

int32_t EnableButton(uint32_t flag) {
  return SendWordOnce(u"KEY1:", 1, flag);
}

int32_t EnableMenuButton(uint32_t flag) {
  return SendWordOnce(u"KEY1:", 2, flag);
}

int32_t EnablePowerButton(uint32_t flag) {
  return SendWordOnce(u"KEY1:", 3, flag);
}

int32_t SetLEDState(uint32_t state) {
  // Request 22 writes the state and 23, in GetLEDState, reads it; both open the driver anew, so no
  // open call is needed first.
  return SendWordOnce(u"BVL1:", 22, state);
}

uint32_t GetLEDState(void) {
  return ReadWordOnce(u"BVL1:", 23);
}

uint32_t GetBootMode(void) {
  uint32_t mode = 0;
  DWORD returned = 0;
  return KernelIoControl(kBootMode, nullptr, 0, &mode, sizeof mode, &returned) ? mode : 0;
}

int32_t GetSDCID(uint8_t* identification40) {
  DWORD returned = 0;
  return KernelIoControl(kSdCardId, nullptr, 0, identification40, kSdCardIdSize, &returned);
}
