// Backlight settings record, the backlight wake event and the light sensor.
#include <cstring>

#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"
#include "platform/win32/Kernel.h"

using px210::Driver;

namespace {

constexpr int kWords = 18;
constexpr DWORD kRecordSize = kWords * 4;
constexpr int kTimeoutWord = 0;
constexpr int kLevelWord = 5;
constexpr int kAutoLevelWord = 8;

uint32_t g_settings[kWords];
HANDLE g_changeEvent = INVALID_HANDLE_VALUE;

// A failed read leaves the record as it was last read successfully.
void ReadSettings() {
  // The request writes straight into g_settings, so a copy is needed to undo a partly filled
  // record.
  uint32_t lastGood[kWords];
  std::memcpy(lastGood, g_settings, kRecordSize);
  if (!px210::Request(Driver::Backlight, 1, nullptr, 0, g_settings, kRecordSize))
    std::memcpy(g_settings, lastGood, kRecordSize);
}

// The driver takes the whole 72-byte record, so it is read first to keep the other 17 words as
// they are. When that read fails, the words sent are the last ones read or set here.
int32_t WriteSettingsWord(int index, uint32_t value) {
  ReadSettings();
  g_settings[index] = value;
  // The record goes to the driver through the output buffer, with the input buffer left empty.
  return px210::Request(Driver::Backlight, 2, nullptr, 0, g_settings, kRecordSize);
}

}  // namespace

int32_t blOpenDevice(void) {
  HANDLE& handle = px210::CachedHandle(Driver::Backlight);
  if (handle != INVALID_HANDLE_VALUE) return 1;
  handle = px210::OpenDriver(px210::DriverName(Driver::Backlight));
  if (g_changeEvent == INVALID_HANDLE_VALUE) {
    // An auto-reset event, so one SetEvent releases one waiter. The name is shared: if another
    // process has created the event already, this opens the same one.
    HANDLE event = CreateEventW(nullptr, FALSE, FALSE, u"BackLightChangeEvent");
    // CreateEventW reports failure as null, while the rest of the file tests for
    // INVALID_HANDLE_VALUE.
    g_changeEvent = event ? event : INVALID_HANDLE_VALUE;
  }
  return handle != INVALID_HANDLE_VALUE && g_changeEvent != INVALID_HANDLE_VALUE;
}

int32_t blCloseDevice(void) {
  CloseHandle(g_changeEvent);
  g_changeEvent = INVALID_HANDLE_VALUE;
  return px210::CloseFamily(Driver::Backlight);
}

// Needs blOpenDevice first, which creates the event. The 1 returned means the event exists; the
// result of SetEvent is not looked at.
int32_t blLighten(void) {
  if (g_changeEvent == INVALID_HANDLE_VALUE) return 0;
  SetEvent(g_changeEvent);
  return 1;
}

uint32_t blGetTimeout(void) {
  ReadSettings();
  return g_settings[kTimeoutWord];
}

int32_t blSetTimeout(uint32_t timeout) {
  return WriteSettingsWord(kTimeoutWord, timeout);
}

uint32_t blGetLevel(void) {
  ReadSettings();
  return g_settings[kLevelWord];
}

int32_t blSetLevel(uint32_t level) {
  return WriteSettingsWord(kLevelWord, level);
}

int32_t blIsAutoLevel(void) {
  ReadSettings();
  return g_settings[kAutoLevelWord] != 0;
}

// Goes to the light sensor's driver, not the settings record, through a handle opened for this one
// request. It therefore does not depend on blOpenDevice.
int32_t blEnAutoLevel(int32_t on) {
  return px210::RequestOnce(u"LIT1:", on ? 3 : 4, nullptr, 0);
}

// If the driver refuses command 5, OpenFamily closes the handle again and returns 0.
int32_t litOpenDevice(void) {
  const px210::Command start{5, false, 0};
  return px210::OpenFamily(Driver::LightSensor, &start);
}

int32_t litCloseDevice(void) {
  const px210::Command stop{6, false, 0};
  return px210::CloseFamily(Driver::LightSensor, &stop);
}

uint32_t litGetLevel(void) {
  return px210::ReadWord(Driver::LightSensor, 2);
}
