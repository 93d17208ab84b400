// Battery status and level. The level comes from the measured voltage scaled by the
// learned voltage of a full battery, which is kept in the registry across restarts.
#include <array>
#include <cstring>

#include "devicelibs/PX210API/DriverTable.h"
#include "devicelibs/PX210API/PX210API.h"
#include "platform/win32/Registry.h"

using px210::Driver;

namespace {

// The last index, 299, stands for 3.3 + 299 * 0.003 = 4.197 V, just under kTop.
constexpr int kTableSize = 300;
constexpr double kTableBase = 3.3;
constexpr double kTop = 4.2;
constexpr double kHighestRatio = 1.009;
constexpr double kMeasurementOffset = 0.05;
constexpr char16_t kVoltageKey[] = u"Drivers\\BuiltIn\\PWRVOL";
constexpr char16_t kVoltageValue[] = u"MaxBatVol";

// Any other status makes Level return the driver's own figure.
enum Status { kDischarging = 0, kCharging = 1, kComplete = 2 };

// Level in percent for 3.3 V plus i steps of 3 mV: straight lines between these anchors.
struct Anchor {
  int index;
  int level;
};
constexpr Anchor kAnchors[] = {{0, 0},    {33, 5},   {66, 10},  {100, 16},  {133, 27}, {166, 54},
                               {200, 70}, {233, 86}, {266, 96}, {284, 100}, {299, 100}};

// Fills each stretch between two anchors with integer interpolation, rounding down. Index 116 lies
// between {100, 16} and {133, 27}: 16 + 11 * 16 / 33 = 21. Neighbouring stretches share an anchor
// and give it the same level. The last anchor must stay at kTableSize - 1 or the tail of the table
// would be zero.
constexpr std::array<uint8_t, kTableSize> MakeLevelTable() {
  std::array<uint8_t, kTableSize> table{};
  for (size_t a = 1; a < std::size(kAnchors); ++a) {
    const Anchor from = kAnchors[a - 1], to = kAnchors[a];
    for (int i = from.index; i <= to.index; ++i)
      table[i] = static_cast<uint8_t>(from.level +
                                      (to.level - from.level) * (i - from.index) / (to.index - from.index));
  }
  return table;
}
constexpr std::array<uint8_t, kTableSize> kLevelTable = MakeLevelTable();

// Carried from one pwrGetLevel call to the next. Only pwrGetStatus updates currentStatus, so
// callers must call it for the level to follow a change between charging and discharging.
struct BatteryState {
  // In volts; zero means that no full voltage is known yet.
  float fullVoltage = 0.0f;
  // Scales a measured voltage so that the learned full voltage lands on kTop, within the limit of
  // kHighestRatio.
  float ratio = 0.0f;
  int32_t lastLevel = 0;
  int32_t previousStatus = 0;
  int32_t currentStatus = 0;
  // Set when charging ends before it is complete: one higher reading may then raise fullVoltage.
  bool riseAllowed = false;
  bool takeFullNow = false;
  // The level shown when charging was broken off; zero while no such limit applies.
  int32_t rememberedLevel = 0;
};

BatteryState g_battery;

// The registry holds millivolts: 4150 becomes 4.15 V. If the key or the value is missing,
// fullVoltage keeps what it had.
void ReadFullVoltage() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kVoltageKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  DWORD millivolts = 0, size = sizeof millivolts, type = 0;
  if (RegQueryValueExW(key, kVoltageValue, nullptr, &type, reinterpret_cast<BYTE*>(&millivolts), &size) ==
      ERROR_SUCCESS)
    g_battery.fullVoltage = static_cast<float>(millivolts * 0.001);
  RegCloseKey(key);
}

// The key is never created: without it the learned voltage lives in memory only.
void WriteFullVoltage() {
  HKEY key;
  if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kVoltageKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
  auto millivolts = static_cast<DWORD>(g_battery.fullVoltage * 1000);
  RegSetValueExW(key, kVoltageValue, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&millivolts),
                 sizeof millivolts);
  RegCloseKey(key);
}

// Sets the flags that Learn and Level act on. An unchanged status, or a change not listed here,
// leaves them alone.
void FollowTransition(int32_t previous, int32_t current) {
  if (previous == kComplete && current == kDischarging) {
    g_battery.takeFullNow = true;
  } else if (previous == kCharging && current == kDischarging) {
    g_battery.riseAllowed = true;
    g_battery.rememberedLevel = g_battery.lastLevel;
  } else if (previous == kDischarging && current == kCharging) {
    g_battery.riseAllowed = false;
    g_battery.rememberedLevel = 0;
  }
}

// After a complete charge the next voltage is taken even if it is lower than the learned one.
// After a broken-off charge it can only go up, once, and the permission lasts until it is used or
// charging starts again.
void Learn(float v) {
  if (g_battery.takeFullNow) {
    g_battery.fullVoltage = v;
    WriteFullVoltage();
    g_battery.takeFullNow = false;
  } else if (g_battery.riseAllowed && v > g_battery.fullVoltage) {
    g_battery.fullVoltage = v;
    WriteFullVoltage();
    g_battery.riseAllowed = false;
  }
}

// Any voltage at or above the scaled full voltage is 100, even where the table would give less.
// Below that, 3.751 V gives index 150 and level 40.
int32_t TableLevel(float t) {
  if (t >= g_battery.ratio * g_battery.fullVoltage) return 100;
  if (t <= kTableBase) return 0;
  int index = static_cast<int>((t - kTableBase) * 1000 / 3);
  return kLevelTable[index < kTableSize ? index : kTableSize - 1];
}

int32_t Level(float v, int32_t status, uint8_t driverLevel) {
  float t = g_battery.ratio * v;
  if (t > kTop)
    t = static_cast<float>(kTop);
  else if (t < kTableBase)
    t = static_cast<float>(kTableBase);
  if (status != kDischarging && status != kCharging) return driverLevel;
  int32_t level = TableLevel(t);
  // Keeps 100 from showing while the battery is still charging: 100 becomes 99 and 97 becomes 96.
  if (status == kCharging && level >= 97) --level;
  // After a charge broken off above 80, the level may not climb past the one shown then: with 85
  // remembered, a computed 88 is shown as 85.
  if (status == kDischarging && g_battery.rememberedLevel > 80 && level > g_battery.rememberedLevel)
    level = g_battery.rememberedLevel;
  return level;
}

}  // namespace

// Does the steps of OpenFamily itself, because the learned voltage is loaded between opening the
// driver and starting it. The voltage is loaded even when the driver cannot be opened.
int32_t pwrOpenDevice(void) {
  HANDLE& handle = px210::CachedHandle(Driver::Battery);
  if (handle != INVALID_HANDLE_VALUE) return 1;
  handle = px210::OpenDriver(px210::DriverName(Driver::Battery));
  ReadFullVoltage();
  if (g_battery.fullVoltage > kTop) g_battery.fullVoltage = static_cast<float>(kTop);
  px210::DebugPrint("ReadMaxBatVolFromReg,%d\r\n", static_cast<int>(g_battery.fullVoltage * 1000));
  if (handle == INVALID_HANDLE_VALUE) return 0;
  return px210::StartFamily(Driver::Battery, px210::Command{100, false, 0});
}

int32_t pwrCloseDevice(void) {
  const px210::Command stop{101, false, 0};
  return px210::CloseFamily(Driver::Battery, &stop);
}

// Also stores the status for the next pwrGetLevel, which does not ask the driver for it.
int32_t pwrGetStatus(void) {
  uint8_t answer[8] = {};
  px210::Request(Driver::Battery, 2, nullptr, 0, answer, sizeof answer);
  g_battery.currentStatus = answer[4];
  return answer[4];
}

int32_t pwrGetLevel(void) {
  uint8_t answer[8] = {};
  // Without a measurement there is nothing to show or learn: a zero reading would be
  // taken for a full battery of 0.05 V.
  if (!px210::Request(Driver::Battery, 1, nullptr, 0, answer, sizeof answer)) return 0;
  float measured;
  std::memcpy(&measured, answer, 4);
  auto v = static_cast<float>(static_cast<double>(measured) + kMeasurementOffset);

  int32_t current = g_battery.currentStatus;
  // The order matters: the transition sets the flags, Learn may change fullVoltage because of
  // them, and the ratio and level are then worked out from the new value.
  FollowTransition(g_battery.previousStatus, current);
  Learn(v);
  // A full voltage of 4.18 V gives a ratio of about 1.005; 4.10 V would give 1.024 and is held to
  // 1.009 below.
  g_battery.ratio = g_battery.fullVoltage == 0.0f
                        ? static_cast<float>(kHighestRatio)
                        : static_cast<float>(kTop / static_cast<double>(g_battery.fullVoltage));
  if (g_battery.ratio > kHighestRatio) g_battery.ratio = static_cast<float>(kHighestRatio);

  int32_t level = Level(v, current, answer[4]);
  // Saved last, since FollowTransition needs the values of the call before.
  g_battery.lastLevel = level;
  g_battery.previousStatus = current;
  return level;
}
