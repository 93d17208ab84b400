// Binding the hardware library: complete, incomplete, of another version or failing to
// start, against stand-in libraries that export chosen entry points, and the real one.
#include <string>

#include "Tethra/HalBinding.h"
#include "TethraFixture.h"

namespace tethra_test {
namespace {

using tethra::HalBinding;

class BindingTest : public TethraFixture {
 protected:
  int Bind() {
    // A marker text, so that a test can tell whether Bind wrote to the error: success must leave
    // it as it was.
    error = "untouched";
    return binding.Bind(error);
  }

  HalBinding binding;
  DString error;
};

TEST_F(BindingTest, CompleteLibraryIsBoundCheckedAndStartedOnce) {
  FakeHal hal = UseFakeHal("complete");
  EXPECT_EQ(Bind(), 1);
  EXPECT_STREQ(error.c_str(), "untouched");
  // The log proves the order as well as the count: the version is asked first, and HAL_INIT
  // follows once the library is accepted.
  EXPECT_EQ(hal.Calls(), "HAL_OrvaHAL_Version HAL_INIT ");
  // Every slot of the table must be filled here, the optional ones included, since this variant
  // leaves nothing out.
  for (size_t i = 0; i < tethra::kHalEntryCount; ++i)
    EXPECT_NE(binding.Entry(i), nullptr) << platform::ToUtf8(HalBinding::EntryName(i));
}

TEST_F(BindingTest, RealLibraryBinds) {
  UseRealHal();
  EXPECT_EQ(Bind(), 1) << error.c_str();
}

TEST_F(BindingTest, OptionalEntryPointsMayBeMissing) {
  UseFakeHal("no_optional");
  EXPECT_EQ(Bind(), 1) << error.c_str();
  // The numbers are positions in the binding's entry table, so a change in the order of that table
  // has to be carried over here.
  for (size_t i : {11, 12, 16, 33, 43, 50, 54}) EXPECT_EQ(binding.Entry(i), nullptr) << i;
}

TEST_F(BindingTest, ARebindStartsFromAnEmptyTable) {
  UseFakeHal("complete");
  ASSERT_EQ(Bind(), 1);
  // The same binding object is used for both libraries. An entry kept from the first would show up
  // as a non-null slot that the second library can't fill.
  UseFakeHal("no_optional");
  ASSERT_EQ(Bind(), 1);
  EXPECT_EQ(binding.Entry(54), nullptr);  // HAL_UpdateFW of the first library is gone
}

// One library that Bind must turn down, with the exact error text and the calls that show how far
// the binding got before it gave up.
struct Refusal {
  const char* variant;
  const char* error;
  const char* calls;  // what the library saw
};

class BindingRefusalTest : public BindingTest, public ::testing::WithParamInterface<Refusal> {};

TEST_P(BindingRefusalTest, GivesTheErrorTextAndStartsNothing) {
  FakeHal hal = UseFakeHal(GetParam().variant);
  EXPECT_EQ(Bind(), 0);
  EXPECT_STREQ(error.c_str(), GetParam().error);
  // Only the variant whose HAL_INIT fails gets as far as that call. A library without a version
  // entry sees no call, so its expected log is empty.
  EXPECT_EQ(hal.Calls(), GetParam().calls);
}

// Texts are compared exactly: missing names come in a fixed order, each followed by a blank, the
// last one too. The version is asked even when entries are missing, and its comparison respects
// case, so "dunelle_9" is refused. The variant also becomes the test's name, so it must be unique
// and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Libraries, BindingRefusalTest,
    ::testing::Values(
        Refusal{"no_backlight", "Error: missing functions in OrvaHAL: HAL_SetBackight ",
                "HAL_OrvaHAL_Version "},
        Refusal{"no_shutdown_light",
                "Error: missing functions in OrvaHAL: HAL_PowerShutdown HAL_GetLightLevel ",
                "HAL_OrvaHAL_Version "},
        Refusal{"version_only",
                "Error: missing functions in OrvaHAL: "
                "HAL_INIT HAL_CLOSE HAL_Video_PowerOn HAL_Video_PowerOff HAL_Get_Video_Power "
                "HAL_Video_PowerOnIfOff HAL_GetBrightness HAL_SetBrightness HAL_GetAutoBrightness "
                "HAL_SetAutoBrightness HAL_GetVolume HAL_SetVolume HAL_BuzzerSound HAL_SleepNotifyRegister "
                "HAL_SleepNotifyRespond HAL_SetSysSleep HAL_SetBackight HAL_GetPressure "
                "HAL_GetInternalTemperature HAL_GetExternalTemperature HAL_GetBatteryTemperature "
                "HAL_GetTemperature HAL_GetBatteryType HAL_SetBatteryPack HAL_GetBatteryStatus "
                "HAL_GetBatteryLevel HAL_GetCompass HAL_CompassStartCalibration HAL_CompassStopCalibration "
                "HAL_GetUSBStatus HAL_GetUSBCablePC HAL_GetUSBMode HAL_SetUSBMode "
                "HAL_ConnectWirelessClient HAL_DisconnectWirelessClient HAL_SetWheel HAL_GetHRM "
                "HAL_GetCadence HAL_GetSpeed HAL_DisableUSBFunction HAL_PowerShutdown HAL_GetLightLevel "
                "HAL_CheckGPSType HAL_GetStaticNavigation HAL_SetStaticNavigation HAL_PowerReboot "
                "HAL_GetOSVersion ",
                "HAL_OrvaHAL_Version "},
        Refusal{"no_version",
                "Error: OrvaHAL version (OLD - NO VERSION) is not the expected version (DUNELLE_9)", ""},
        Refusal{"wrong_version", "Error: OrvaHAL version (DUNELLE_8) is not the expected version (DUNELLE_9)",
                "HAL_OrvaHAL_Version "},
        Refusal{"lower_case_version",
                "Error: OrvaHAL version (dunelle_9) is not the expected version (DUNELLE_9)",
                "HAL_OrvaHAL_Version "},
        Refusal{"init_fails", "Error initializing OrvaHAL modules", "HAL_OrvaHAL_Version HAL_INIT "}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.variant); });

TEST_F(BindingTest, MissingLibraryIsALoadError) {
  testing_support::TempDir empty;
  // The search is pointed at an empty folder, so no library from another place can be found.
  platform::SetLibraryFolders({empty.path()});
  EXPECT_EQ(Bind(), 0);
  EXPECT_STREQ(error.c_str(),
               "Error loading OrvaHAL.dll (possible causes: OrvaHAL.dll doesn't exist or missing functions "
               "in OS DLL)");
  EXPECT_EQ(binding.module(), nullptr);
}

TEST_F(BindingTest, AcceptedVersionBindsIncompleteLibraryWithoutStartingIt) {
  FakeHal hal = UseFakeHal("brisola_partial");
  // This variant's version is accepted in spite of the gaps, so Bind succeeds and leaves the
  // missing entries null. Code that uses such a binding has to check an entry before calling it.
  EXPECT_EQ(Bind(), 1);
  EXPECT_STREQ(error.c_str(), "untouched");
  EXPECT_EQ(hal.Calls(), "HAL_OrvaHAL_Version ");
  EXPECT_EQ(binding.SetUSBMode(), nullptr);
  EXPECT_EQ(binding.GetUSBStatus(), nullptr);
  EXPECT_EQ(binding.GetBatteryLevel(), nullptr);
  EXPECT_EQ(binding.PowerShutdown(), nullptr);
  // HAL_INIT was found, so its absence from the log means that Bind chose not to call it.
  EXPECT_NE(binding.Init(), nullptr);
}

}  // namespace
}  // namespace tethra_test
