#include <optional>

#include "Px210Fixture.h"

namespace px210_test {
namespace {

constexpr char16_t kKey[] = u"Drivers\\BuiltIn\\PWRVOL";

class Battery : public Px210Test {
 protected:
  void CreateKey() {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegCloseKey(key);
  }
  void StoreMaxBatVol(uint32_t millivolts) {
    HKEY key;
    ASSERT_EQ(RegCreateKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, nullptr, 0, 0, nullptr, &key, nullptr),
              ERROR_SUCCESS);
    RegSetValueExW(key, u"MaxBatVol", 0, REG_DWORD, reinterpret_cast<const BYTE*>(&millivolts), 4);
    RegCloseKey(key);
  }
  std::optional<uint32_t> StoredMaxBatVol() {
    HKEY key;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kKey, 0, 0, &key) != ERROR_SUCCESS) return std::nullopt;
    uint32_t value = 0;
    DWORD size = 4;
    LONG result =
        RegQueryValueExW(key, u"MaxBatVol", nullptr, nullptr, reinterpret_cast<BYTE*>(&value), &size);
    RegCloseKey(key);
    return result == ERROR_SUCCESS ? std::optional<uint32_t>(value) : std::nullopt;
  }

  void Open() {
    ASSERT_EQ(Int("pwrOpenDevice"), 1);
    devices.battery().ClearLog();
  }
  void ReportStatus(uint8_t status) {
    devices.battery().Answer(2, {0, 0, 0, 0, status, 0, 0, 0}, 1);
    ASSERT_EQ(Int("pwrGetStatus"), status);
  }
  // The driver reports a status, then measures the voltage; answers the level.
  int32_t Reading(uint8_t status, float volts, uint8_t driverLevel = 50) {
    ReportStatus(status);
    devices.battery().Answer(1, Concat({FloatBytes(volts), {driverLevel, 0, 0, 0}}), 1);
    return Int("pwrGetLevel");
  }
  // A measurement that, with a full voltage of 4.2 V, lands mid-way in table step i.
  static float AtIndex(int i) { return static_cast<float>(3.3 + (i + 0.5) * 0.003 - 0.05); }
};

TEST_F(Battery, TheLevelTableRisesThroughItsAnchors) {
  StoreMaxBatVol(4200);
  Open();
  const std::pair<int, int> anchors[] = {{0, 0},    {33, 5},   {66, 10},  {100, 16}, {133, 27},  {166, 54},
                                         {200, 70}, {233, 86}, {266, 96}, {283, 99}, {284, 100}, {299, 100}};
  std::vector<int32_t> levels;
  for (int i = 0; i < 300; ++i) levels.push_back(Reading(0, AtIndex(i)));
  for (const auto& [index, level] : anchors) EXPECT_EQ(levels[index], level) << index;
  for (int i = 1; i < 300; ++i) EXPECT_GE(levels[i], levels[i - 1]) << i;
  EXPECT_EQ(Reading(0, 3.0f), 0);
  EXPECT_EQ(Reading(0, 4.3f), 100);
  auto measurements = devices.battery().RequestsWith(1);
  EXPECT_EQ(measurements.back().outputSize, 8u);
  EXPECT_TRUE(measurements.back().input.empty());
}

TEST_F(Battery, StatusDecidesBetweenTableAndDriverLevel) {
  StoreMaxBatVol(4200);
  Open();
  struct Case {
    uint8_t status;
    float volts;
    uint8_t driverLevel;
    int32_t level;
  } cases[] = {
      {1, 4.3f, 50, 99},          // a charging battery never shows 100
      {1, AtIndex(272), 50, 96},  // 97 shows as 96
      {1, AtIndex(268), 50, 96},  // 96 stays
      {2, 4.1f, 37, 37},          // charge complete: the driver's own level
      {5, 3.5f, 61, 61},          // any other status: the driver's level
      {0, AtIndex(200), 50, 70},
  };
  for (const auto& c : cases) EXPECT_EQ(Reading(c.status, c.volts, c.driverLevel), c.level) << int(c.status);
  EXPECT_EQ(StoredMaxBatVol(), 4200u);
}

TEST_F(Battery, WithoutALearnedVoltageEveryLevelIsFullUntilTheChargerIsRemoved) {
  Open();
  EXPECT_EQ(debugLines, std::vector<std::string>{"ReadMaxBatVolFromReg,0"});
  for (int i : {10, 100, 200}) EXPECT_EQ(Reading(0, AtIndex(i)), 100) << i;
  EXPECT_EQ(Reading(1, AtIndex(100)), 99);
  EXPECT_EQ(Reading(2, 4.1f, 100), 100);
  EXPECT_EQ(Reading(0, 4.15f), 100);  // learned: 4.2 V is full
  EXPECT_EQ(Reading(0, AtIndex(200)), 70);
  EXPECT_FALSE(StoredMaxBatVol());  // the key is never created
}

TEST_F(Battery, AStoredVoltageAboveTheTopIsTakenAsTheTop) {
  StoreMaxBatVol(4500);
  Open();
  EXPECT_EQ(debugLines, std::vector<std::string>{"ReadMaxBatVolFromReg,4200"});
  EXPECT_EQ(Reading(0, AtIndex(200)), 70);
}

TEST_F(Battery, TheLearnedFullVoltageSurvivesARestart) {
  CreateKey();
  Open();
  EXPECT_EQ(Reading(1, 3.9f), 99);
  EXPECT_EQ(Reading(2, 4.1f, 100), 100);
  EXPECT_EQ(Reading(0, 4.12f), 100);  // charger removed after a complete charge: 4.17 V is full
  EXPECT_EQ(StoredMaxBatVol(), 4170u);
  EXPECT_EQ(Reading(0, 3.85f), 74);

  EXPECT_EQ(Int("pwrCloseDevice"), 1);
  platform::ReloadRegistry();  // what a restart reads back from the file
  Reload();
  debugLines.clear();
  Open();
  EXPECT_EQ(debugLines, std::vector<std::string>{"ReadMaxBatVolFromReg,4170"});
  EXPECT_EQ(Reading(0, 3.85f), 74);
}

// A failed measurement would read 0 V; taking 0.05 V as full would wreck every later level.
TEST_F(Battery, AFailedMeasurementLearnsNothingAndKeepsThePendingLearning) {
  StoreMaxBatVol(4100);
  Open();
  Reading(1, 4.0f);
  Reading(2, 4.1f, 100);
  ReportStatus(0);
  devices.battery().FailRequest(1, 1);
  EXPECT_EQ(Int("pwrGetLevel"), 0);
  EXPECT_EQ(StoredMaxBatVol(), 4100u);
  EXPECT_EQ(Reading(0, 4.1f), 100);  // the complete charge is still learned, from this reading
  EXPECT_EQ(StoredMaxBatVol(), 4150u);

  Reading(1, 4.0f);
  ReportStatus(0);
  devices.battery().FailRequest(1, 1);
  EXPECT_EQ(Int("pwrGetLevel"), 0);
  EXPECT_EQ(StoredMaxBatVol(), 4150u);
  Reading(0, 4.13f);  // the rise after an incomplete charge is still allowed
  EXPECT_EQ(StoredMaxBatVol(), 4180u);
}

TEST_F(Battery, AfterAnIncompleteChargeAHigherMeasurementRaisesTheFullVoltageOnce) {
  StoreMaxBatVol(4000);
  Open();
  Reading(1, 3.9f);
  Reading(0, 3.9f);  // 3.95 V: not higher, nothing learned yet
  EXPECT_EQ(StoredMaxBatVol(), 4000u);
  Reading(0, 3.98f);
  EXPECT_EQ(StoredMaxBatVol(), 4030u);
  Reading(0, 4.1f);
  EXPECT_EQ(StoredMaxBatVol(), 4030u);
}

TEST_F(Battery, AfterACompleteChargeTheNextMeasurementIsFullEvenWhenLower) {
  StoreMaxBatVol(4200);
  Open();
  Reading(2, 4.1f);
  Reading(0, 4.0f);
  EXPECT_EQ(StoredMaxBatVol(), 4050u);
}

TEST_F(Battery, RemovingTheChargerAboveEightyCapsTheLevelUntilChargingAgain) {
  StoreMaxBatVol(4200);
  Open();
  struct Step {
    uint8_t status;
    int index;
    int32_t level;
  } steps[] = {
      {1, 247, 90},                // charging at 90
      {0, 260, 90},                // removed: 94 is shown as 90
      {0, 240, 88},                // lower levels show as they are
      {1, 260, 94},                // charging again: no cap
      {0, 280, 94},                // removed at 94
      {1, 221, 80}, {0, 260, 94},  // removed at 80: no cap
  };
  for (const auto& s : steps) EXPECT_EQ(Reading(s.status, AtIndex(s.index)), s.level) << s.index;
}

TEST_F(Battery, OpeningReadsTheRegistryEvenWhenTheDriverDoesNotOpen) {
  StoreMaxBatVol(3950);
  devices.battery().FailOpen(1);
  EXPECT_EQ(Int("pwrOpenDevice"), 0);
  EXPECT_EQ(debugLines, std::vector<std::string>{"ReadMaxBatVolFromReg,3950"});
  EXPECT_EQ(platform::OpenRegistryKeyCount(), 0u);
}

}  // namespace
}  // namespace px210_test
