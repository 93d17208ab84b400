/*
 * Checks the GPS and compass exports of the hardware library against simulated drivers. Both SetUp
 * methods open their device through the library, and the base fixture's destructor closes it
 * again, so the test bodies can go straight to the data exports. A test scripts driver failures or
 * answers, or moves the manual clock, then compares the export's result, the caller's buffers and
 * the driver's request log.
 */
#include "Px210Fixture.h"

namespace px210_test {
namespace {

class GpsData : public Px210Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(Int("gpsOpenDevice"), 1);
    // The 0xCC fill makes bytes that the library leaves alone recognisable; the check on the tail
    // of the record depends on it.
    record.assign(424, 0xCC);
    devices.gps().ClearLog();
  }
  std::vector<uint8_t> record;
};

TEST_F(GpsData, AFullRecordIsTakenAsTheDriverWroteIt) {
  clock->Advance(platform::devices::GpsReceiverDriver::kFixDelayMs);
  EXPECT_EQ(Call<int32_t>("GetGPSData", static_cast<void*>(record.data())), 1);
  auto log = devices.gps().Requests();
  ASSERT_EQ(log.size(), 1u);
  EXPECT_EQ(log[0].code, 6u);
  EXPECT_EQ(log[0].outputSize, 424u);
  EXPECT_EQ(record, log[0].output);
  double latitude;
  std::memcpy(&latitude, record.data(), 8);
  EXPECT_DOUBLE_EQ(latitude, 41.3874);
}

// Request 1 answers with two 4-byte floats, so the library has to turn bytes 0 to 7 into two
// doubles filling bytes 0 to 15.
TEST_F(GpsData, AnOlderDriverGetsRequestOneAndItsFloatsAreWidened) {
  struct Case {
    const char* what;
    bool dataFails;
    DWORD dataBytes;  // when the data request answers short
    bool olderFails;
    int32_t result;
  } cases[] = {
      {"data request fails", true, 0, false, 1},
      {"data request answers short", false, 100, false, 1},
      {"both fail", true, 0, true, 0},
  };
  for (const auto& c : cases) {
    record.assign(424, 0xCC);
    auto& gps = devices.gps();
    gps.ClearLog();
    if (c.dataFails)
      gps.FailRequest(6, 1);
    else
      gps.Answer(6, std::vector<uint8_t>(c.dataBytes, 0xCC), 1);
    if (c.olderFails)
      gps.FailRequest(1, 1);
    else
      gps.Answer(1, Concat({FloatBytes(41.5f), FloatBytes(-3.25f)}), 1);

    float first, second;
    std::memcpy(&first, record.data(), 4);  // what a failed request leaves there
    std::memcpy(&second, record.data() + 4, 4);
    // When both requests fail the bytes are widened all the same: the fill 0xCCCCCCCC read as a
    // float is -107374176, and that value is expected as a double although the result is 0.
    if (!c.olderFails) first = 41.5f, second = -3.25f;

    EXPECT_EQ(Call<int32_t>("GetGPSData", static_cast<void*>(record.data())), c.result) << c.what;
    auto log = gps.Requests();
    ASSERT_EQ(log.size(), 2u) << c.what;
    EXPECT_EQ(log[1].code, 1u);
    EXPECT_EQ(log[1].outputSize, 424u);
    double a, b;
    std::memcpy(&a, record.data(), 8);
    std::memcpy(&b, record.data() + 8, 8);
    EXPECT_EQ(a, static_cast<double>(first)) << c.what;
    EXPECT_EQ(b, static_cast<double>(second)) << c.what;
    // The two doubles take 16 bytes, so the other 424 - 16 = 408 must still hold the fill.
    EXPECT_EQ(std::vector<uint8_t>(record.begin() + 16, record.end()), std::vector<uint8_t>(408, 0xCC))
        << c.what;
  }
}

TEST_F(GpsData, PowerFollowsOpenAndClose) {
  EXPECT_TRUE(devices.gps().Powered());
  EXPECT_EQ(Int("GPSWarmStart"), 1);
  EXPECT_EQ(devices.gps().LastStart(), 3u);
  EXPECT_EQ(Int("GPSDisStaticNav"), 1);
  EXPECT_FALSE(devices.gps().StaticNavigation());
  EXPECT_EQ(Int("gpsCloseDevice"), 1);
  EXPECT_FALSE(devices.gps().Powered());
}

class Compass : public Px210Test {
 protected:
  void SetUp() override { ASSERT_EQ(Int("compOpenDevice"), 1); }
};

// The status keeps the low three bits of the second word and gains the top bit when the first word
// is 1: 0x0D & 7 = 5 gives 0x80000005, while a first word of 0 with 0xFFFFFFFF gives a plain 7.
TEST_F(Compass, CalibrationStatusWords) {
  struct Case {
    uint32_t word0, word1;
    int32_t ok;
    uint32_t status;
  } cases[] = {
      {1, 0x0D, 1, 0x80000005u},
      {1, 3, 1, 0x80000003u},
      {2, 3, 0, 3},  // calibrating
      {0, 0xFFFFFFFF, 0, 7},
  };
  for (const auto& c : cases) {
    // Two scripted answers, because the two exports below send one request apiece.
    devices.compass().Answer(0x1B2034, Concat({Bytes(c.word0), Bytes(c.word1)}), 2);
    EXPECT_EQ(Int("compCalibrateOK"), c.ok) << c.word0;
    EXPECT_EQ(Word("compGetCalibrateStatus"), c.status) << c.word0;
  }
  // The model: a restarted calibration takes a while.
  EXPECT_EQ(Int("compResetCalibration"), 1);
  EXPECT_EQ(Int("compCalibrateOK"), 0);
  clock->Advance(platform::devices::CompassDriver::kCalibrationMs);
  EXPECT_EQ(Int("compCalibrateOK"), 1);
}

TEST_F(Compass, SensorWordsAreStoredOnlyOnSuccess) {
  int32_t x = 1, y = 2, z = 3;
  devices.compass().FailRequest(0x1B2054, 1);
  EXPECT_EQ(Call<int32_t>("compGetGSensorData", &x, &y, &z), 0);
  EXPECT_EQ((std::vector<int32_t>{x, y, z}), (std::vector<int32_t>{1, 2, 3}));
  devices.compass().SetAcceleration(-20, 35, 990);
  EXPECT_EQ(Call<int32_t>("compGetGSensorData", &x, &y, &z), 1);
  EXPECT_EQ((std::vector<int32_t>{x, y, z}), (std::vector<int32_t>{-20, 35, 990}));

  uint32_t steps = 7, state = 8;
  devices.compass().FailRequest(0x1B2074, 1);
  EXPECT_EQ(Call<int32_t>("compGetStepStatus", &steps, &state), 0);
  EXPECT_EQ(steps, 7u);
  EXPECT_EQ(state, 8u);
  EXPECT_EQ(Int("compStartStepCount"), 1);
  // 30000 ms on the manual clock produce the 50 steps checked below, or 600 ms a step.
  clock->Advance(30000);
  EXPECT_EQ(Call<int32_t>("compGetStepStatus", &steps, &state), 1);
  EXPECT_EQ(steps, 50u);
  EXPECT_EQ(state, 1u);
  auto log = devices.compass().RequestsWith(0x1B2074);
  EXPECT_EQ(log.back().outputSize, 8u);
}

}  // namespace
}  // namespace px210_test
