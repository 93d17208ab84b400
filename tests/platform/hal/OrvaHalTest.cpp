// The hardware abstraction library as its callers see it: loaded by name, called by export
// name, reaching the simulated device through the device library. The library is loaded
// once per process and keeps its device, so every test sets the device state it reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/DString.h"
#include "platform/hal/OrvaHAL.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Module.h"
#include "platform/win32/System.h"
#include "platform/win32/Win32.h"
#include "support/TempDir.h"

namespace {

// Calls the library's export of that name with its declared signature.
#define Call(function, ...) CallNamed(#function, static_cast<decltype(&function)>(nullptr), ##__VA_ARGS__)

// For the window procedure of the sleep test.
HMODULE g_library = nullptr;
// What the window procedure answers when asked about sleeping: 0 refuses, 1 agrees. It is global,
// as are the library and the message, because a lambda used as a window procedure cannot capture
// anything.
int g_sleepAnswer = 0;
UINT g_sleepMessage = 0;

// Gives each test an empty device folder, a headless display, no recorded power requests and a
// plugged-in cable. Tests reach the library through Call, which looks the export up by name. The
// device inside the library outlives the fixture, so a value that a test changes there and that is
// not set again here is still in force for the next test.
class OrvaHalTest : public ::testing::Test {
 protected:
  OrvaHalTest() {
    platform::SetDeviceRoot(device.path());
    // The folders have to be known before LoadLibraryW, which is given a bare file name.
    platform::SetLibraryFolders({ORVAHAL_DIR, PX210API_DIR, PR47UPDATEAPI_DIR});
    platform::UseHeadlessDisplay();
    platform::ClearPowerStateRequests();
    module = LoadLibraryW(u"OrvaHAL.dll");
    EXPECT_NE(module, nullptr);
    g_library = module;
    // Goes through the library like any other call, so it can only come after the module is
    // loaded. It undoes the unplugging some tests end with.
    Call(HALTest_SetUSBCable, 1);
  }
  // The device root is reset before the folder goes away, since members are destroyed after this
  // body has run. The library itself is not freed.
  ~OrvaHalTest() override {
    platform::ResetDisplay();
    platform::SetLibraryFolders({});
    platform::SetDeviceRoot("");
  }

  // The null pointer only carries the signature; the code called is what GetProcAddress finds.
  // Parameter and argument types are deduced separately, so a plain 0 may be passed where the
  // export declares another integer type and is converted in the call. A missing export is
  // recorded as a failure and gives a zero value, so the test runs on instead of jumping to null.
  template <class R, class... P, class... A>
  R CallNamed(const char* name, R (*)(P...), A... args) {
    FARPROC entry = module ? GetProcAddress(module, name) : nullptr;
    if (!entry) {
      ADD_FAILURE() << "no export " << name;
      if constexpr (!std::is_void_v<R>)
        return R();
      else
        return;
    }
    return platform::FunctionCast<R (*)(P...)>(entry)(args...);
  }

  testing_support::TempDir device;
  // Time stands still unless the code under test waits, which lets a test demand an exact number
  // of ticks.
  platform::ScopedManualClock clock{50000};
  HMODULE module = nullptr;
};

TEST_F(OrvaHalTest, ExportsEveryEntryPointByName) {
  const char* names[] = {"HAL_INIT",
                         "HAL_CLOSE",
                         "HAL_OrvaHAL_Version",
                         "HAL_Video_PowerOn",
                         "HAL_Video_PowerOff",
                         "HAL_Get_Video_Power",
                         "HAL_Video_PowerOnIfOff",
                         "HAL_GetBrightness",
                         "HAL_SetBrightness",
                         "HAL_GetAutoBrightness",
                         "HAL_SetAutoBrightness",
                         "HAL_GetBacklightTimeout",
                         "HAL_SetBacklightTimeout",
                         "HAL_GetVolume",
                         "HAL_SetVolume",
                         "HAL_BuzzerSound",
                         "HAL_GetSDCID",
                         "HAL_SleepNotifyRegister",
                         "HAL_SleepNotifyRespond",
                         "HAL_SetSysSleep",
                         "HAL_SetBacklight",
                         "HAL_GetPressure",
                         "HAL_GetInternalTemperature",
                         "HAL_GetExternalTemperature",
                         "HAL_GetBatteryTemperature",
                         "HAL_GetTemperature",
                         "HAL_GetBatteryType",
                         "HAL_SetBatteryPack",
                         "HAL_GetBatteryStatus",
                         "HAL_GetBatteryLevel",
                         "HAL_GetCompass",
                         "HAL_CompassStartCalibration",
                         "HAL_CompassStopCalibration",
                         "HAL_GetAccelerations",
                         "HAL_GetLightLevel",
                         "HAL_CheckGPSType",
                         "HAL_GetStaticNavigation",
                         "HAL_SetStaticNavigation",
                         "HAL_GetUSBStatus",
                         "HAL_GetUSBCablePC",
                         "HAL_GetUSBMode",
                         "HAL_SetUSBMode",
                         "HAL_DisableUSBFunction",
                         "HAL_IsANTPlus",
                         "HAL_ConnectWirelessClient",
                         "HAL_DisconnectWirelessClient",
                         "HAL_SetWheel",
                         "HAL_GetHRM",
                         "HAL_GetCadence",
                         "HAL_GetSpeed",
                         "HAL_GetRadarProximity",
                         "HAL_PowerShutdown",
                         "HAL_PowerReboot",
                         "HAL_GetOSVersion",
                         "HAL_UpdateFW"};
  // Guards the list itself: a name dropped by accident would otherwise pass unnoticed.
  ASSERT_EQ(std::size(names), 55u);
  for (const char* name : names) EXPECT_NE(GetProcAddress(module, name), nullptr) << name;
}

TEST_F(OrvaHalTest, VersionIsWrittenIntoTheCallersString) {
  // The string is grown and refilled by the library and freed here: one string
  // implementation and one heap on both sides.
  DString version("an older and longer version text than the library's");
  // Called once on a string that is longer than the version and once on an empty one, so both
  // replacing and growing are covered.
  Call(HAL_OrvaHAL_Version, &version);
  EXPECT_STREQ(version.c_str(), "DUNELLE_9");
  DString empty;
  Call(HAL_OrvaHAL_Version, &empty);
  EXPECT_STREQ(empty.c_str(), "DUNELLE_9");
  EXPECT_EQ(Call(HAL_GetOSVersion), 0x00050000u);
}

TEST_F(OrvaHalTest, UsbStatusFollowsTheCable) {
  ASSERT_EQ(Call(HAL_INIT), 1);
  // Attached, configured by the host, function enabled.
  EXPECT_EQ(Call(HAL_GetUSBStatus), 7u);
  EXPECT_EQ(Call(HAL_GetUSBCablePC), 1);
  Call(HALTest_SetUSBCable, 0);
  // Without the cable the status falls from 7 to 4: attached and configured are gone, while the
  // function stays enabled.
  EXPECT_EQ(Call(HAL_GetUSBStatus), 4u);
  EXPECT_EQ(Call(HAL_GetUSBCablePC), 0);
  Call(HALTest_SetUSBCable, 1);
  EXPECT_EQ(Call(HAL_GetUSBStatus), 7u);
}

// The status depends on both the cable and the charge: 2 when plugged in and full, 1 when plugged
// in at 60 percent, 0 once unplugged. The level while charging is checked only to lie between 1
// and 99.
TEST_F(OrvaHalTest, BatteryLevelAndStatusComeFromTheDevice) {
  ASSERT_EQ(Call(HAL_INIT), 1);
  Call(HALTest_SetBatteryPercent, 100);
  EXPECT_EQ(Call(HAL_GetBatteryStatus), 2);
  EXPECT_EQ(Call(HAL_GetBatteryLevel), 100);

  Call(HALTest_SetBatteryPercent, 60);
  EXPECT_EQ(Call(HAL_GetBatteryStatus), 1);
  int charging = Call(HAL_GetBatteryLevel);
  EXPECT_GT(charging, 0);
  EXPECT_LT(charging, 100);  // a charging battery never reads full

  Call(HALTest_SetUSBCable, 0);
  EXPECT_EQ(Call(HAL_GetBatteryStatus), 0);
}

TEST_F(OrvaHalTest, ShutdownReachesThePowerManager) {
  ASSERT_EQ(Call(HAL_INIT), 1);
  // The device counts on through the whole process, so only the difference can be checked. The
  // power manager's requests were cleared by the fixture, so there the total must be exactly 1.
  int before = Call(HALTest_ShutdownCount);
  EXPECT_EQ(Call(HAL_PowerShutdown), 1);
  EXPECT_EQ(Call(HALTest_ShutdownCount), before + 1);
  std::vector<platform::PowerStateRequest> requests = platform::PowerStateRequests();
  ASSERT_EQ(requests.size(), 1u);
  EXPECT_EQ(requests[0].state, static_cast<DWORD>(POWER_STATE_OFF));
  EXPECT_EQ(requests[0].options, static_cast<DWORD>(POWER_FORCE));
}

TEST_F(OrvaHalTest, UsbModeSwitchesTheFunctionClientCyclingAConnectedFunction) {
  ASSERT_EQ(Call(HAL_INIT), 1);
  // Switches away and back, so the device is left in mode 0. The cable is in, so both changes go
  // through the full cycle, two waits of 1000 ticks each.
  for (int mode : {1, 0}) {
    uint32_t before = GetTickCount();
    EXPECT_EQ(Call(HAL_SetUSBMode, mode), 1) << mode;
    EXPECT_EQ(Call(HAL_GetUSBMode), mode);
    EXPECT_EQ(GetTickCount() - before, 2000u) << "disabled, switched and enabled again a second apart";
  }
}

TEST_F(OrvaHalTest, VideoPowerUsesTheDisplayEscape) {
  EXPECT_EQ(Call(HAL_Video_PowerOff), 1);
  EXPECT_EQ(Call(HAL_Get_Video_Power), 0);
  EXPECT_EQ(platform::CurrentDisplay().PowerState(), static_cast<ULONG>(VideoPowerOff));
  // The result tells whether anything was switched: 1 from the dark display, 0 on the next call
  // when it is already on. HAL_Video_PowerOn answers 1 even then.
  EXPECT_EQ(Call(HAL_Video_PowerOnIfOff), 1);
  EXPECT_EQ(Call(HAL_Get_Video_Power), 1);
  EXPECT_EQ(Call(HAL_Video_PowerOnIfOff), 0);
  EXPECT_EQ(Call(HAL_Video_PowerOn), 1);
}

TEST_F(OrvaHalTest, BacklightSettingsGoToTheBacklightDriver) {
  ASSERT_EQ(Call(HAL_INIT), 1);
  EXPECT_EQ(Call(HAL_SetBrightness, 7u), 1);
  EXPECT_EQ(Call(HAL_GetBrightness), 7u);
  EXPECT_EQ(Call(HAL_SetBacklightTimeout, 30u), 1);
  EXPECT_EQ(Call(HAL_GetBacklightTimeout), 30u);
  // Read once more after the timeout was set, to show that one setting does not overwrite the
  // other.
  EXPECT_EQ(Call(HAL_GetBrightness), 7u);
  EXPECT_EQ(Call(HAL_SetBacklight, 1), 1);
  EXPECT_EQ(Call(HAL_SetBacklight, 0), 0);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

TEST_F(OrvaHalTest, SensorsTheDeviceLacksAnswerNoValue) {
  EXPECT_EQ(Call(HAL_GetExternalTemperature), kHalNoValue);
  EXPECT_EQ(Call(HAL_GetBatteryTemperature), kHalNoValue);
  EXPECT_EQ(Call(HAL_GetRadarProximity), kHalNoValue);
  // The error code belongs to the last call made, here the radar; the two before it are judged by
  // their return value alone.
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NOT_SUPPORTED));
}

TEST_F(OrvaHalTest, WirelessSensorsAndGpsAnswerThroughTheDeviceLibrary) {
  ASSERT_EQ(Call(HAL_INIT), 1);
  EXPECT_EQ(Call(HAL_IsANTPlus), 1);
  EXPECT_EQ(Call(HAL_ConnectWirelessClient, 0), 1);
  EXPECT_EQ(Call(HAL_GetHRM), 72u);                  // the simulated belt's rate
  // A client that fails to connect must not leave an old value behind, so the speed that follows
  // reads 0.
  EXPECT_EQ(Call(HAL_ConnectWirelessClient, 2), 0);  // no wheel sensor
  EXPECT_EQ(Call(HAL_GetSpeed), 0u);
  EXPECT_EQ(Call(HAL_SetWheel, 2000u), 1);

  EXPECT_EQ(Call(HAL_CheckGPSType), 1);
  EXPECT_EQ(Call(HAL_SetStaticNavigation, 1), 1);
  EXPECT_EQ(Call(HAL_GetStaticNavigation), 1);
  EXPECT_EQ(Call(HAL_SetStaticNavigation, 0), 1);
  EXPECT_EQ(Call(HAL_GetStaticNavigation), 0);
}

// HAL_SetSysSleep sends the registered message to the window, whose procedure answers through
// HAL_SleepNotifyRespond while the question is still open. A 0 stops the sleep before any power
// request is made; a 1 leads to one suspend request.
TEST_F(OrvaHalTest, SleepAsksTheRegisteredWindowFirst) {
  g_sleepMessage = RegisterWindowMessageW(u"OrvaHalTestSleep");
  WNDCLASSW windowClass{};
  windowClass.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
    if (message == g_sleepMessage) {
      auto respond = GetProcAddress(g_library, "HAL_SleepNotifyRespond");
      platform::FunctionCast<decltype(&HAL_SleepNotifyRespond)>(respond)(g_sleepAnswer);
      return 0;
    }
    return DefWindowProcW(hwnd, message, wParam, lParam);
  };
  windowClass.lpszClassName = u"OrvaHalTestSleeper";
  ASSERT_NE(RegisterClassW(&windowClass), 0);
  HWND window =
      CreateWindowW(u"OrvaHalTestSleeper", u"", 0, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  ASSERT_EQ(Call(HAL_SleepNotifyRegister, window, g_sleepMessage), 1);

  g_sleepAnswer = 0;
  EXPECT_EQ(Call(HAL_SetSysSleep), 0);
  EXPECT_TRUE(platform::PowerStateRequests().empty());
  g_sleepAnswer = 1;
  EXPECT_EQ(Call(HAL_SetSysSleep), 1);
  ASSERT_EQ(platform::PowerStateRequests().size(), 1u);
  EXPECT_EQ(platform::PowerStateRequests()[0].state, static_cast<DWORD>(POWER_STATE_SUSPEND));
  // Nobody to answer outside the question.
  EXPECT_EQ(Call(HAL_SleepNotifyRespond, 1), 0);

  // The library stays loaded after this test, so it has to forget the window before the handle
  // becomes invalid.
  Call(HAL_SleepNotifyRegister, static_cast<HWND>(nullptr), 0u);
  DestroyWindow(window);
  UnregisterClassW(u"OrvaHalTestSleeper", nullptr);
}

// The device folder is new and empty, so there is no image to find.
TEST_F(OrvaHalTest, FirmwareUpdateWithoutAnImageFails) {
  EXPECT_EQ(Call(HAL_UpdateFW), 0);
}

}  // namespace
