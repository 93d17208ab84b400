// Every plain export against its driver: which driver, which request, the buffers in both
// directions, the result, whether the handle stays cached, and the result when the
// request fails.
#include <functional>

#include "Px210Fixture.h"

namespace px210_test {
namespace {

using Caller = std::function<double(Px210Library&)>;

// Wraps an export with fixed arguments. They are captured by value, so a row can be built first
// and called later, and the result is widened to double, which holds each 32-bit integer exactly
// and a float too.
template <class R, class... A>
Caller Export(const char* name, A... args) {
  return [=](Px210Library& l) { return static_cast<double>(l.Call<R>(name, args...)); };
}

// One export and what a single call to it must do. The tests read a row in two ways: with the
// request answered, expecting result, and with the request failing, expecting resultOnFailure. The
// request fields are the same in both, because the driver logs a request that it then refuses.
struct Row {
  const char* name;
  Caller call;
  const char16_t* driver;
  const char* open;  // the family's open export; null for a driver opened for the one call
  DWORD code;
  // Bytes handed over as the request's input; empty where parameters go in the output buffer
  // instead, as for the GPS and buzzer rows.
  std::vector<uint8_t> input;
  DWORD outputSize;
  // What the output buffer held when the request was made. Zeros(4) for litGetLevel means that the
  // library hands over a cleared buffer, while for buzzMessageMute the same place holds its
  // argument 7.
  std::vector<uint8_t> outputSent;
  std::vector<uint8_t> answer;  // the driver's scripted answer; empty: the driver's model answers
  double result;
  double resultOnFailure;
};

// The leading 77 differs from the altitude and pressure of the rows, so a result taken from the
// wrong word would not match.
std::vector<uint8_t> Sample(int32_t altitude, float pressure) {
  return Concat({Bytes(77), Bytes(static_cast<uint32_t>(altitude)), FloatBytes(pressure)});
}

// Shared by the WithBuffer rows and large enough for their longest answer, 34 bytes. Namespace
// scope keeps it alive for callers that run after Rows has returned.
uint8_t g_buffer[64];
const uint8_t kIdentity[4] = {0x41, 0x42, 0x43, 0x44};

// Exports whose caller hands a buffer: the buffer is cleared first, so the bytes sent are known.
template <class... A>
Caller WithBuffer(const char* name, A... args) {
  // Clearing happens at call time, not when the row is built: an earlier antGetScanID leaves its
  // answer in the buffer, and the antGetClientValue row expects zeros as the bytes sent.
  return [=](Px210Library& l) {
    std::memset(g_buffer, 0, sizeof g_buffer);
    return static_cast<double>(l.Call<int32_t>(name, args..., g_buffer));
  };
}

Caller WithWord(const char* name, uint32_t word) {
  return [=](Px210Library& l) {
    // A fresh copy for each call, since the driver's answer overwrites it: usbGetMSObject sends
    // 0x99 and gets 5 back, and a second call must send 0x99 again.
    uint32_t w = word;
    return static_cast<double>(l.Call<int32_t>(name, &w));
  };
}

// The table is built anew for each test. Rows with an open export leave their driver open for the
// rows after them, which is why the tests compare handle counts before and after a call instead of
// expecting fixed ones. For example, SetLEDState opens BVL1 for itself while the handle from
// pwrOpenDevice is still there.
std::vector<Row> Rows() {
  std::vector<uint8_t> pattern34(34);
  for (size_t i = 0; i < pattern34.size(); ++i) pattern34[i] = static_cast<uint8_t>(i + 1);
  // Some rows pin down a conversion. buzzSound takes 1, 2, 3, 4 and sends 1, 2, 4, 3, its last two
  // arguments swapped. Volume 2 is written as level byte 3, and a level byte of 4 is read back as
  // volume 2. compGetCalibrateStatus makes 0x80000005 of the words 1 and 0x0D: 4 and 1 remain of
  // 0x0D, 8 does not, and the top bit is set. antConnectClient sends 0x103 as the byte 3, and
  // antScanClient turns an answer of 5 into 1.
  return {
      {"litGetLevel",
       Export<uint32_t>("litGetLevel"),
       u"LIT1:",
       "litOpenDevice",
       2,
       {},
       4,
       Zeros(4),
       Bytes(420),
       420,
       0},
      {"barGetAltitude",
       Export<int32_t>("barGetAltitude"),
       u"BAR1:",
       "barOpenDevice",
       1,
       {},
       12,
       Zeros(12),
       Sample(-12, 1001.5f),
       -12,
       0},
      {"barGetPressure",
       Export<float>("barGetPressure"),
       u"BAR1:",
       "barOpenDevice",
       1,
       {},
       12,
       Zeros(12),
       Sample(-12, 1001.5f),
       1001.5,
       0},
      {"tempGetValue",
       Export<int32_t>("tempGetValue"),
       u"TMP1:",
       "tempOpenDevice",
       3,
       {},
       4,
       Zeros(4),
       Bytes(static_cast<uint32_t>(-35)),
       -35,
       0},
      {"pwrGetStatus",
       Export<int32_t>("pwrGetStatus"),
       u"BVL1:",
       "pwrOpenDevice",
       2,
       {},
       8,
       Zeros(8),
       {0, 0, 0, 0, 2, 0, 0, 0},
       2,
       0},
      {"buzzSound",
       Export<int32_t>("buzzSound", 1u, 2u, 3u, 4u),
       u"BUZ1:",
       "buzzOpenDevice",
       3,
       {},
       16,
       Concat({Bytes(1), Bytes(2), Bytes(4), Bytes(3)}),
       {},
       1,
       0},
      // A failed read is hardware level 0, which is volume 1.
      {"buzzGetMessageVolume",
       Export<int32_t>("buzzGetMessageVolume"),
       u"BUZ1:",
       "buzzOpenDevice",
       1,
       {},
       2,
       Zeros(2),
       {1, 4},
       2,
       1},
      {"buzzSetMessageVolume",
       Export<int32_t>("buzzSetMessageVolume", 2),
       u"BUZ1:",
       "buzzOpenDevice",
       2,
       {},
       2,
       {1, 3},
       {},
       1,
       0},
      {"buzzIsMessageMute",
       Export<uint32_t>("buzzIsMessageMute"),
       u"BUZ1:",
       "buzzOpenDevice",
       4,
       {},
       4,
       Zeros(4),
       Bytes(1),
       1,
       0},
      {"buzzMessageMute",
       Export<int32_t>("buzzMessageMute", 7u),
       u"BUZ1:",
       "buzzOpenDevice",
       5,
       {},
       4,
       Bytes(7),
       {},
       1,
       0},
      {"GPSColdStart",
       Export<int32_t>("GPSColdStart"),
       u"GPS1:",
       "gpsOpenDevice",
       2,
       {},
       4,
       Bytes(1),
       {},
       1,
       0},
      {"GPSHotStart",
       Export<int32_t>("GPSHotStart"),
       u"GPS1:",
       "gpsOpenDevice",
       2,
       {},
       4,
       Bytes(2),
       {},
       1,
       0},
      {"GPSWarmStart",
       Export<int32_t>("GPSWarmStart"),
       u"GPS1:",
       "gpsOpenDevice",
       2,
       {},
       4,
       Bytes(3),
       {},
       1,
       0},
      {"GPSDisStaticNav",
       Export<int32_t>("GPSDisStaticNav"),
       u"GPS1:",
       "gpsOpenDevice",
       2,
       {},
       4,
       Bytes(4),
       {},
       1,
       0},
      {"GPSEnStaticNav",
       Export<int32_t>("GPSEnStaticNav"),
       u"GPS1:",
       "gpsOpenDevice",
       2,
       {},
       4,
       Bytes(5),
       {},
       1,
       0},
      {"GPSDisDGPS", Export<int32_t>("GPSDisDGPS"), u"GPS1:", "gpsOpenDevice", 2, {}, 4, Bytes(7), {}, 1, 0},
      {"GPSEnDGPS", Export<int32_t>("GPSEnDGPS"), u"GPS1:", "gpsOpenDevice", 2, {}, 4, Bytes(8), {}, 1, 0},
      {"compGetDirection",
       Export<uint32_t>("compGetDirection"),
       u"COM7:",
       "compOpenDevice",
       0x1B2004,
       {},
       4,
       Zeros(4),
       Bytes(271),
       271,
       0},
      {"compResetSlope",
       Export<int32_t>("compResetSlope"),
       u"COM7:",
       "compOpenDevice",
       0x1B2030,
       {},
       0,
       {},
       {},
       1,
       0},
      {"compCalibrateOK",
       Export<int32_t>("compCalibrateOK"),
       u"COM7:",
       "compOpenDevice",
       0x1B2034,
       {},
       8,
       Zeros(8),
       Concat({Bytes(1), Bytes(0)}),
       1,
       0},
      {"compGetCalibrateStatus",
       Export<uint32_t>("compGetCalibrateStatus"),
       u"COM7:",
       "compOpenDevice",
       0x1B2034,
       {},
       8,
       Zeros(8),
       Concat({Bytes(1), Bytes(0x0D)}),
       0x80000005u,
       0},
      {"compResetCalibration",
       Export<int32_t>("compResetCalibration"),
       u"COM7:",
       "compOpenDevice",
       0x1B2038,
       {},
       4,
       Zeros(4),
       {},
       1,
       0},
      {"compStartStepCount",
       Export<int32_t>("compStartStepCount"),
       u"COM7:",
       "compOpenDevice",
       0x1B2064,
       {},
       0,
       {},
       {},
       1,
       0},
      {"compStopStepCount",
       Export<int32_t>("compStopStepCount"),
       u"COM7:",
       "compOpenDevice",
       0x1B2068,
       {},
       0,
       {},
       {},
       1,
       0},
      {"compResetStepCount",
       Export<int32_t>("compResetStepCount"),
       u"COM7:",
       "compOpenDevice",
       0x1B206C,
       {},
       0,
       {},
       {},
       1,
       0},
      {"usbGetStatus",
       Export<uint32_t>("usbGetStatus"),
       u"UFN1:",
       "usbOpenDevice",
       3,
       {},
       4,
       Zeros(4),
       Bytes(7),
       7,
       0},
      {"usbEnableFunction",
       Export<int32_t>("usbEnableFunction"),
       u"UFN1:",
       "usbOpenDevice",
       4,
       {},
       4,
       Bytes(1),
       {},
       1,
       0},
      {"usbDisableFunction",
       Export<int32_t>("usbDisableFunction"),
       u"UFN1:",
       "usbOpenDevice",
       4,
       {},
       4,
       Bytes(0),
       {},
       1,
       0},
      {"usbGetMSObject",
       WithWord("usbGetMSObject", 0x99),
       u"UFN1:",
       "usbOpenDevice",
       9,
       {},
       4,
       Bytes(0x99),
       Bytes(5),
       1,
       0},
      {"usbSetMSObject",
       WithWord("usbSetMSObject", 0x1234),
       u"UFN1:",
       "usbOpenDevice",
       10,
       {},
       4,
       Bytes(0x1234),
       {},
       1,
       0},
      {"antConnectClient",
       Export<int32_t>("antConnectClient", 0x103),
       u"ANT1:",
       "antOpenDevice",
       20,
       {3},
       1,
       {0},
       {1},
       1,
       0},
      {"antScanClient",
       Export<int32_t>("antScanClient", 2),
       u"ANT1:",
       "antOpenDevice",
       21,
       {2},
       1,
       {0},
       {5},
       1,
       0},
      {"antGetScanID",
       WithBuffer("antGetScanID", 1),
       u"ANT1:",
       "antOpenDevice",
       22,
       {1},
       34,
       Zeros(34),
       pattern34,
       1,
       0},
      {"antSetClientID",
       [](Px210Library& l) {
         // The export returns nothing, so both result columns are 0 and the row checks the request
         // alone: the number 2 followed by the four identity bytes.
         l.Call<void>("antSetClientID", int32_t{2}, kIdentity);
         return 0.0;
       },
       u"ANT1:",
       "antOpenDevice",
       23,
       {2, 0x41, 0x42, 0x43, 0x44},
       0,
       {},
       {},
       0,
       0},
      {"antDisConnectClient",
       Export<int32_t>("antDisConnectClient", 0x200),
       u"ANT1:",
       "antOpenDevice",
       24,
       {0},
       0,
       {},
       {},
       1,
       0},
      {"antGetClientValue",
       WithBuffer("antGetClientValue", 0),
       u"ANT1:",
       "antOpenDevice",
       25,
       {0},
       4,
       Zeros(4),
       Bytes(72),
       1,
       0},
      {"antSetCircumference",
       Export<int32_t>("antSetCircumference", 2096u),
       u"ANT1:",
       "antOpenDevice",
       26,
       Bytes(2096),
       0,
       {},
       {},
       1,
       0},
      {"GetPX210IdleTime",
       Export<uint32_t>("GetPX210IdleTime"),
       u"BAK1:",
       nullptr,
       7,
       {},
       4,
       Zeros(4),
       Bytes(1500),
       1500,
       0},
      {"ResetPX210IdleTime",
       Export<int32_t>("ResetPX210IdleTime"),
       u"BAK1:",
       nullptr,
       8,
       {},
       0,
       {},
       {},
       1,
       0},
      {"EnableButton", Export<int32_t>("EnableButton", 0u), u"KEY1:", nullptr, 1, {}, 4, Bytes(0), {}, 1, 0},
      {"EnableMenuButton",
       Export<int32_t>("EnableMenuButton", 1u),
       u"KEY1:",
       nullptr,
       2,
       {},
       4,
       Bytes(1),
       {},
       1,
       0},
      {"EnablePowerButton",
       Export<int32_t>("EnablePowerButton", 0u),
       u"KEY1:",
       nullptr,
       3,
       {},
       4,
       Bytes(0),
       {},
       1,
       0},
      {"SetLEDState", Export<int32_t>("SetLEDState", 2u), u"BVL1:", nullptr, 22, {}, 4, Bytes(2), {}, 1, 0},
      {"GetLEDState",
       Export<uint32_t>("GetLEDState"),
       u"BVL1:",
       nullptr,
       23,
       {},
       4,
       Zeros(4),
       Bytes(3),
       3,
       0},
  };
}

class ExportRequests : public Px210Test {
 protected:
  // Call it after a ClearLog and one export call. The length assertion guards log[0]; when it
  // fails it ends this helper, not the calling test.
  void ExpectOneRequest(const Row& row, const platform::devices::SimulatedDriver& driver) {
    auto log = driver.Requests();
    ASSERT_EQ(log.size(), 1u) << row.name;
    EXPECT_EQ(log[0].code, row.code) << row.name;
    EXPECT_EQ(log[0].input, row.input) << row.name;
    EXPECT_EQ(log[0].outputSize, row.outputSize) << row.name;
    EXPECT_EQ(log[0].outputSent, row.outputSent) << row.name;
  }
};

TEST_F(ExportRequests, EachExportSendsItsRequestAndAnswersItsResult) {
  for (const Row& row : Rows()) {
    auto& driver = *devices.Find(row.driver);
    // Later rows of a family find the driver open already, and the open export answers 1 again
    // without sending anything.
    if (row.open) {
      ASSERT_EQ(Int(row.open), 1) << row.name;
    }
    // Must follow the open: it removes the open and start entries, so the log and the count of
    // opens cover the one call.
    driver.ClearLog();
    int handles = driver.OpenHandles();
    // Scripted for one request. Rows without an answer leave it to the driver's model, which has
    // to accept the request for the expected result.
    if (!row.answer.empty()) driver.Answer(row.code, row.answer, 1);
    // Exact comparison works for these doubles: the one fractional value, 1001.5, has an exact
    // float representation.
    EXPECT_EQ(row.call(*lib), row.result) << row.name;
    ExpectOneRequest(row, driver);
    // A cached driver stays open; a per-call one is opened for the call and closed again.
    EXPECT_EQ(driver.Opens().size(), row.open ? 0u : 1u) << row.name;
    EXPECT_EQ(driver.OpenHandles(), handles) << row.name;
  }
}

// No export reports success for a request that failed, whatever happened around it.
TEST_F(ExportRequests, AFailedRequestIsReportedAsAFailure) {
  for (const Row& row : Rows()) {
    auto& driver = *devices.Find(row.driver);
    if (row.open) {
      ASSERT_EQ(Int(row.open), 1) << row.name;
    }
    driver.ClearLog();
    int handles = driver.OpenHandles();
    // Fails one request with this code. An export that tried again would succeed the second time,
    // and the count of one in ExpectOneRequest would catch it.
    driver.FailRequest(row.code, 1);
    EXPECT_EQ(row.call(*lib), row.resultOnFailure) << row.name;
    ExpectOneRequest(row, driver);
    // A failed request must neither close a cached handle nor leave a per-call one open.
    EXPECT_EQ(driver.OpenHandles(), handles) << row.name;
  }
}

TEST_F(ExportRequests, APerCallDriverThatDoesNotOpenGetsNoRequest) {
  for (const Row& row : Rows()) {
    // For a cached driver a failed open shows in its open export, not in the row's call.
    if (row.open) continue;
    auto& driver = *devices.Find(row.driver);
    driver.ClearLog();
    driver.FailOpen(1);
    EXPECT_EQ(row.call(*lib), row.resultOnFailure) << row.name;
    EXPECT_TRUE(driver.Requests().empty()) << row.name;
  }
}

TEST_F(ExportRequests, CallerBuffersReceiveTheAnswer) {
  Int("usbOpenDevice");
  Int("antOpenDevice");
  // The row tests check return values and requests; here the caller's memory is checked as well.
  // The scripted word lands in object, is sent back by usbSetMSObject and ends up in the driver's
  // model.
  devices.usbFunction().Answer(9, Bytes(0xABCD), 1);
  uint32_t object = 0;
  EXPECT_EQ(Call<int32_t>("usbGetMSObject", &object), 1);
  EXPECT_EQ(object, 0xABCDu);
  EXPECT_EQ(Call<int32_t>("usbSetMSObject", &object), 1);
  EXPECT_EQ(devices.usbFunction().MassStorageObject(), 0xABCDu);

  uint8_t value[4] = {};
  EXPECT_EQ(Call<int32_t>("antConnectClient", int32_t{0}), 1);
  // Unscripted: the 72 comes from the driver's model, after client 0 has been connected.
  EXPECT_EQ(Call<int32_t>("antGetClientValue", int32_t{0}, value), 1);
  EXPECT_EQ(value[0], 72);
  // 34 bytes is the output size that the antGetScanID row expects, so the answer fits the array.
  uint8_t identity[34] = {};
  EXPECT_EQ(Call<int32_t>("antScanClient", int32_t{1}), 1);
  EXPECT_EQ(Call<int32_t>("antGetScanID", int32_t{1}, identity), 1);
  EXPECT_EQ(identity[4], 122);
  EXPECT_EQ(Call<int32_t>("antScanClient", int32_t{5}), 0);  // nothing answers there
}

}  // namespace
}  // namespace px210_test
