// What every family with a cached driver shares: open once, start once, stop and close,
// failures of the open and of the start request.
#include <functional>

#include "Px210Fixture.h"

namespace px210_test {
namespace {

// A request as a family's open or close is expected to send it. Parameters travel in the output
// buffer: GPS sends code 3 with a word of 1 to start and 0 to stop.
struct Request {
  DWORD code;
  std::vector<uint8_t> outputSent;  // empty: a plain command
};

// One family of exports sharing a cached driver handle. The tests loop over the table, and since
// each row names a different driver, the logs and handle counts of one family don't disturb
// another's.
struct Family {
  const char* open;
  const char* close;
  const char16_t* driver;
  // A vector rather than a single request, so that an empty one says that the open sends nothing
  // to the driver, as for the backlight.
  std::vector<Request> start;  // empty or one request
  std::vector<Request> stop;
  const char* getterName;
  // An export that answers 0 without a handle will do; it needn't read anything.
  std::function<double(Px210Library&)> getter;  // needs the cached handle
};

template <class R>
std::function<double(Px210Library&)> Getter(const char* name) {
  // Captures the pointer, not the text, so the name must outlive the function; the table passes
  // string literals. A double holds every 32-bit integer exactly, which lets signed and unsigned
  // getters share one type.
  return [name](Px210Library& l) { return static_cast<double>(l.Call<R>(name)); };
}

const Family kFamilies[] = {
    {"blOpenDevice", "blCloseDevice", u"BAK1:", {}, {}, "blGetLevel", Getter<uint32_t>("blGetLevel")},
    {"litOpenDevice",
     "litCloseDevice",
     u"LIT1:",
     {{5, {}}},
     {{6, {}}},
     "litGetLevel",
     Getter<uint32_t>("litGetLevel")},
    {"barOpenDevice",
     "barCloseDevice",
     u"BAR1:",
     {{100, {}}},
     {{101, {}}},
     "barGetAltitude",
     Getter<int32_t>("barGetAltitude")},
    {"tempOpenDevice",
     "tempCloseDevice",
     u"TMP1:",
     {{100, {}}},
     {{101, {}}},
     "tempGetValue",
     Getter<int32_t>("tempGetValue")},
    {"pwrOpenDevice",
     "pwrCloseDevice",
     u"BVL1:",
     {{100, {}}},
     {{101, {}}},
     "pwrGetStatus",
     Getter<int32_t>("pwrGetStatus")},
    {"buzzOpenDevice",
     "buzzCloseDevice",
     u"BUZ1:",
     {},
     {},
     "buzzIsMessageMute",
     Getter<uint32_t>("buzzIsMessageMute")},
    {"gpsOpenDevice",
     "gpsCloseDevice",
     u"GPS1:",
     {{3, Bytes(1)}},
     {{3, Bytes(0)}},
     "GPSHotStart",
     Getter<int32_t>("GPSHotStart")},
    {"compOpenDevice",
     "compCloseDevice",
     u"COM7:",
     {{0x1B205C, {}}},
     {{0x1B2060, {}}},
     "compGetDirection",
     Getter<uint32_t>("compGetDirection")},
    {"usbOpenDevice", "usbCloseDevice", u"UFN1:", {}, {}, "usbGetStatus", Getter<uint32_t>("usbGetStatus")},
    {"antOpenDevice",
     "antCloseDevice",
     u"ANT1:",
     {},
     {},
     "antSetCircumference",
     [](Px210Library& l) {
       // A setter takes the getter's place here: it reports 0 when there is no handle, which is
       // what the test of unopened families looks for.
       return static_cast<double>(l.Call<int32_t>("antSetCircumference", uint32_t{2000}));
     }},
};

class DriverAccess : public Px210Test {
 protected:
  // The result of Find is dereferenced, so a row has to name a driver the simulated devices know.
  platform::devices::SimulatedDriver& Driver(const Family& f) { return *devices.Find(f.driver); }

  void ExpectRequests(const Family& f, const std::vector<Request>& expected) {
    // Compares the whole log since the last ClearLog, in order. The length check comes first
    // because a failed ASSERT leaves this helper, which keeps the indexing below within the log.
    auto log = Driver(f).Requests();
    ASSERT_EQ(log.size(), expected.size()) << f.open;
    for (size_t i = 0; i < expected.size(); ++i) {
      EXPECT_EQ(log[i].code, expected[i].code) << f.open;
      EXPECT_TRUE(log[i].input.empty()) << f.open;
      EXPECT_EQ(log[i].outputSize, expected[i].outputSent.size()) << f.open;
      EXPECT_EQ(log[i].outputSent, expected[i].outputSent) << f.open;
    }
  }
};

TEST_F(DriverAccess, OpeningTwiceOpensAndStartsOnce) {
  for (const auto& f : kFamilies) {
    EXPECT_EQ(Int(f.open), 1) << f.open;
    EXPECT_EQ(Int(f.open), 1) << f.open;
    auto opens = Driver(f).Opens();
    // The second open returns 1 from the cached handle: one entry in the open log, one handle and
    // one start request.
    ASSERT_EQ(opens.size(), 1u) << f.open;
    EXPECT_EQ(opens[0].access, GENERIC_READ | GENERIC_WRITE);
    EXPECT_EQ(opens[0].share, 0u);
    EXPECT_EQ(opens[0].creation, static_cast<DWORD>(OPEN_EXISTING));
    EXPECT_EQ(Driver(f).OpenHandles(), 1) << f.open;
    ExpectRequests(f, f.start);
  }
}

TEST_F(DriverAccess, CloseStopsAndClosesAndASecondCloseFails) {
  for (const auto& f : kFamilies) {
    Int(f.open);
    // Drops the start request from the log, so what remains after closing is the stop request
    // alone.
    Driver(f).ClearLog();
    EXPECT_EQ(Int(f.close), 1) << f.close;
    EXPECT_EQ(Driver(f).OpenHandles(), 0) << f.close;
    ExpectRequests(f, f.stop);
    EXPECT_EQ(Int(f.close), 0) << f.close;
    ExpectRequests(f, f.stop);  // the second stop went to the invalid handle
  }
}

TEST_F(DriverAccess, RequestsBeforeOpeningGoNowhereAndReadZero) {
  for (const auto& f : kFamilies) {
    // Closing without an open gives 0, and neither this nor the getter opens the driver as a side
    // effect.
    EXPECT_EQ(Int(f.close), 0) << f.close;
    EXPECT_EQ(f.getter(*lib), 0.0) << f.getterName;
    EXPECT_TRUE(Driver(f).Requests().empty()) << f.getterName;
    EXPECT_TRUE(Driver(f).Opens().empty()) << f.getterName;
  }
}

TEST_F(DriverAccess, AFailedOpenLeavesTheFamilyClosed) {
  for (const auto& f : kFamilies) {
    Driver(f).FailOpen(1);
    EXPECT_EQ(Int(f.open), 0) << f.open;
    EXPECT_TRUE(Driver(f).Requests().empty()) << f.open;
    EXPECT_EQ(Int(f.open), 1) << f.open;
    // The failed attempt is logged as well, hence two opens, but the start request was sent only
    // after the second.
    EXPECT_EQ(Driver(f).Opens().size(), 2u) << f.open;
    ExpectRequests(f, f.start);
  }
}

// A start that fails must not leave a handle behind that the next open takes for started.
TEST_F(DriverAccess, AFailedStartClosesTheDriverSoTheNextOpenStartsIt) {
  for (const auto& f : kFamilies) {
    // Families without a start request have nothing that can fail here.
    if (f.start.empty()) continue;
    Driver(f).FailRequest(f.start[0].code, 1);
    EXPECT_EQ(Int(f.open), 0) << f.open;
    EXPECT_EQ(Driver(f).OpenHandles(), 0) << f.open;
    EXPECT_EQ(Int(f.open), 1) << f.open;
    EXPECT_EQ(Driver(f).Opens().size(), 2u) << f.open;
    // The failed start is in the log too, followed by the one from the retry; a single entry would
    // mean that the second open reused the old handle.
    ExpectRequests(f, {f.start[0], f.start[0]});
    EXPECT_EQ(Driver(f).OpenHandles(), 1) << f.open;
  }
}

TEST(Exports, TheBuiltLibraryExportsEveryFunctionByName) {
  const char* const names[] = {
      "blOpenDevice",
      "blCloseDevice",
      "blLighten",
      "blGetTimeout",
      "blSetTimeout",
      "blGetLevel",
      "blSetLevel",
      "blIsAutoLevel",
      "blEnAutoLevel",
      "litOpenDevice",
      "litCloseDevice",
      "litGetLevel",
      "barOpenDevice",
      "barCloseDevice",
      "barGetAltitude",
      "barGetPressure",
      "barCalibrate",
      "barGetHeightRange",
      "tempOpenDevice",
      "tempCloseDevice",
      "tempGetValue",
      "pwrOpenDevice",
      "pwrCloseDevice",
      "pwrGetStatus",
      "pwrGetLevel",
      "buzzOpenDevice",
      "buzzCloseDevice",
      "buzzSound",
      "buzzGetMessageVolume",
      "buzzSetMessageVolume",
      "buzzIsMessageMute",
      "buzzMessageMute",
      "gpsOpenDevice",
      "gpsCloseDevice",
      "GetGPSData",
      "GPSColdStart",
      "GPSHotStart",
      "GPSWarmStart",
      "GPSDisStaticNav",
      "GPSEnStaticNav",
      "GPSDisDGPS",
      "GPSEnDGPS",
      "compOpenDevice",
      "compCloseDevice",
      "compGetDirection",
      "compResetSlope",
      "compCalibrateOK",
      "compGetCalibrateStatus",
      "compResetCalibration",
      "compGetGSensorData",
      "compStartStepCount",
      "compStopStepCount",
      "compResetStepCount",
      "compGetStepStatus",
      "usbOpenDevice",
      "usbCloseDevice",
      "usbGetStatus",
      "usbEnableFunction",
      "usbDisableFunction",
      "usbGetMSObject",
      "usbSetMSObject",
      "usbGetFunctionMode",
      "usbSetFunctionMode",
      "antOpenDevice",
      "antCloseDevice",
      "antConnectClient",
      "antScanClient",
      "antGetScanID",
      "antSetClientID",
      "antDisConnectClient",
      "antGetClientValue",
      "antSetCircumference",
      "PX210Reboot",
      "PX210PowerDown",
      "GetPX210IdleTime",
      "ResetPX210IdleTime",
      "EnPowerOffAlarm",
      "IsPowerOffAlarm",
      "EnableButton",
      "EnableMenuButton",
      "EnablePowerButton",
      "SetLEDState",
      "GetLEDState",
      "GetBootMode",
      "GetSDCID",
  };
  // RTLD_NOW resolves the library's undefined functions at load time, so a missing dependency
  // fails here with dlerror's text rather than at a later call.
  void* library = dlopen(PX210API_PATH, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(library, nullptr) << dlerror();
  for (const char* name : names) EXPECT_NE(dlsym(library, name), nullptr) << name;
  // A name added to or dropped from the list must change this count too.
  EXPECT_EQ(std::size(names), 85u);
  // Helpers stay inside.
  EXPECT_EQ(dlsym(library, "_ZN6px21012CachedHandleENS_6DriverE"), nullptr);
  dlclose(library);
}

}  // namespace
}  // namespace px210_test
