/*
 * Drives the barometer exports against a simulated driver whose answers can be scripted for one
 * request or left to its model. A calibration first takes a sample with request 1 and goes on to
 * request 2 only when that sample holds a measurement, so the tests check the return value
 * together with the requests logged. The fixture opens the device before each test.
 */
#include "Px210Fixture.h"

namespace px210_test {
namespace {

class Barometer : public Px210Test {
 protected:
  void SetUp() override { ASSERT_EQ(Int("barOpenDevice"), 1); }
  platform::devices::BarometerDriver& driver() { return devices.barometer(); }
};

std::vector<uint8_t> Sample(int32_t altitude, float pressure) {
  // Three 4-byte fields, 12 bytes in all: a leading 1, the altitude, then the pressure as a float.
  return Concat({Bytes(1), Bytes(static_cast<uint32_t>(altitude)), FloatBytes(pressure)});
}

TEST_F(Barometer, CalibrationNeedsAMeasurement) {
  struct Case {
    const char* what;
    std::vector<uint8_t> sample;  // empty: the sample request fails
    bool calibrationFails;
    // 2 means no measurement: the request failed, or altitude and pressure are both 0. One zero
    // alone still counts as a measurement, and the calibration request then decides between 1 and
    // 0.
    int32_t result;
  } cases[] = {
      {"no measurement yet", Sample(0, 0.0f), false, 2},   {"sample request failed", {}, false, 2},
      {"zero altitude", Sample(0, 1013.0f), false, 1},     {"zero pressure", Sample(150, 0.0f), false, 1},
      {"calibration refused", Sample(5, 990.0f), true, 0},
  };
  for (const auto& c : cases) {
    driver().ClearLog();
    if (c.sample.empty())
      driver().FailRequest(1, 1);
    else
      driver().Answer(1, c.sample, 1);
    if (c.calibrationFails) driver().FailRequest(2, 1);
    EXPECT_EQ(Call<int32_t>("barCalibrate", int32_t{-42}), c.result) << c.what;
    auto calibrations = driver().RequestsWith(2);
    ASSERT_EQ(calibrations.size(), c.result == 2 ? 0u : 1u) << c.what;
    if (c.result != 2) {
      EXPECT_EQ(calibrations[0].outputSent, Bytes(static_cast<uint32_t>(-42))) << c.what;
      EXPECT_TRUE(calibrations[0].input.empty());
    }
  }
  // Against the model: the reference becomes the reported altitude.
  EXPECT_EQ(Call<int32_t>("barCalibrate", int32_t{300}), 1);
  EXPECT_EQ(Int("barGetAltitude"), 300);
}

TEST_F(Barometer, HeightRangeIsStoredOnlyOnSuccess) {
  // Marker values, so a store on failure would show.
  int32_t low = 11, high = 22;
  driver().FailRequest(5, 1);
  EXPECT_EQ(Call<int32_t>("barGetHeightRange", &low, &high), 0);
  EXPECT_EQ(low, 11);
  EXPECT_EQ(high, 22);
  EXPECT_EQ(Call<int32_t>("barGetHeightRange", &low, &high), 1);
  EXPECT_EQ(low, -700);
  EXPECT_EQ(high, 9000);
  auto log = driver().RequestsWith(5);
  EXPECT_EQ(log.back().outputSize, 8u);
}

TEST_F(Barometer, ReadsThePressureAtTheDevicesAltitude) {
  driver().SetConditions(1000.0, 1013.25);
  EXPECT_NEAR(Call<float>("barGetPressure"), 898.7f, 0.1f);
  EXPECT_NEAR(Int("barGetAltitude"), 1000, 1);
  ASSERT_EQ(Int("tempOpenDevice"), 1);
  devices.temperature().SetTenthsCelsius(-55);
  EXPECT_EQ(Int("tempGetValue"), -55);
}

}  // namespace
}  // namespace px210_test
