/*
 * Loads the hardware library at run time and decides whether the program may use it. kEntryPoints
 * fixes the place of each function, Bind fills entries_ in that same order, and the typed
 * accessors in the header read it back through place constants, so the table, the constants and
 * kMissingOrder have to change together. Bind then checks version, completeness and initialisation
 * in turn and stops at the first failure with a text for the user.
 */
#include "Tethra/HalBinding.h"

#include <string_view>

namespace tethra {

namespace {

struct EntryPoint {
  const char16_t* name;
  // Added to the missing list when absent; the device's list spells entry 21 without its
  // second "l".
  const char* missingLabel;
};

// In lookup order; optional entry points have no label.
constexpr EntryPoint kEntryPoints[kHalEntryCount] = {
    {u"HAL_INIT", "HAL_INIT "},
    {u"HAL_CLOSE", "HAL_CLOSE "},
    {u"HAL_OrvaHAL_Version", "HAL_OrvaHAL_Version "},
    {u"HAL_Video_PowerOn", "HAL_Video_PowerOn "},
    {u"HAL_Video_PowerOff", "HAL_Video_PowerOff "},
    {u"HAL_Get_Video_Power", "HAL_Get_Video_Power "},
    {u"HAL_Video_PowerOnIfOff", "HAL_Video_PowerOnIfOff "},
    {u"HAL_GetBrightness", "HAL_GetBrightness "},
    {u"HAL_SetBrightness", "HAL_SetBrightness "},
    {u"HAL_GetAutoBrightness", "HAL_GetAutoBrightness "},
    {u"HAL_SetAutoBrightness", "HAL_SetAutoBrightness "},
    {u"HAL_GetBacklightTimeout", nullptr},
    {u"HAL_SetBacklightTimeout", nullptr},
    {u"HAL_GetVolume", "HAL_GetVolume "},
    {u"HAL_SetVolume", "HAL_SetVolume "},
    {u"HAL_BuzzerSound", "HAL_BuzzerSound "},
    {u"HAL_GetSDCID", nullptr},
    {u"HAL_SleepNotifyRegister", "HAL_SleepNotifyRegister "},
    {u"HAL_SleepNotifyRespond", "HAL_SleepNotifyRespond "},
    {u"HAL_SetSysSleep", "HAL_SetSysSleep "},
    {u"HAL_SetBacklight", "HAL_SetBackight "},
    {u"HAL_GetPressure", "HAL_GetPressure "},
    {u"HAL_GetInternalTemperature", "HAL_GetInternalTemperature "},
    {u"HAL_GetExternalTemperature", "HAL_GetExternalTemperature "},
    {u"HAL_GetBatteryTemperature", "HAL_GetBatteryTemperature "},
    {u"HAL_GetTemperature", "HAL_GetTemperature "},
    {u"HAL_GetBatteryType", "HAL_GetBatteryType "},
    {u"HAL_SetBatteryPack", "HAL_SetBatteryPack "},
    {u"HAL_GetBatteryStatus", "HAL_GetBatteryStatus "},
    {u"HAL_GetBatteryLevel", "HAL_GetBatteryLevel "},
    {u"HAL_GetCompass", "HAL_GetCompass "},
    {u"HAL_CompassStartCalibration", "HAL_CompassStartCalibration "},
    {u"HAL_CompassStopCalibration", "HAL_CompassStopCalibration "},
    {u"HAL_GetAccelerations", nullptr},
    {u"HAL_GetLightLevel", "HAL_GetLightLevel "},
    {u"HAL_CheckGPSType", "HAL_CheckGPSType "},
    {u"HAL_GetStaticNavigation", "HAL_GetStaticNavigation "},
    {u"HAL_SetStaticNavigation", "HAL_SetStaticNavigation "},
    {u"HAL_GetUSBStatus", "HAL_GetUSBStatus "},
    {u"HAL_GetUSBCablePC", "HAL_GetUSBCablePC "},
    {u"HAL_GetUSBMode", "HAL_GetUSBMode "},
    {u"HAL_SetUSBMode", "HAL_SetUSBMode "},
    {u"HAL_DisableUSBFunction", "HAL_DisableUSBFunction "},
    {u"HAL_IsANTPlus", nullptr},
    {u"HAL_ConnectWirelessClient", "HAL_ConnectWirelessClient "},
    {u"HAL_DisconnectWirelessClient", "HAL_DisconnectWirelessClient "},
    {u"HAL_SetWheel", "HAL_SetWheel "},
    {u"HAL_GetHRM", "HAL_GetHRM "},
    {u"HAL_GetCadence", "HAL_GetCadence "},
    {u"HAL_GetSpeed", "HAL_GetSpeed "},
    {u"HAL_GetRadarProximity", nullptr},
    {u"HAL_PowerShutdown", "HAL_PowerShutdown "},
    {u"HAL_PowerReboot", "HAL_PowerReboot "},
    {u"HAL_GetOSVersion", "HAL_GetOSVersion "},
    {u"HAL_UpdateFW", nullptr},
};

// The order of the missing list, by 1-based place in the lookup order.
constexpr int kMissingOrder[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 14, 15, 16, 18, 19,
                                 20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 39, 40,
                                 41, 42, 45, 46, 47, 48, 49, 50, 43, 52, 35, 36, 37, 38, 53, 54};

// The string view on one side makes == compare characters instead of pointers, and lets the
// comparison run at compile time.
constexpr bool Named(size_t index, std::u16string_view name) {
  return kEntryPoints[index].name == name;
}
// A row inserted or moved above one of these entries would make an accessor cast a different
// function to its type, so the build stops here instead. For example, kGetUSBStatus is 38 and has
// to meet the 39th row.
static_assert(Named(HalBinding::kInit, u"HAL_INIT") && Named(HalBinding::kVersion, u"HAL_OrvaHAL_Version") &&
                  Named(HalBinding::kGetBatteryLevel, u"HAL_GetBatteryLevel") &&
                  Named(HalBinding::kGetUSBStatus, u"HAL_GetUSBStatus") &&
                  Named(HalBinding::kSetUSBMode, u"HAL_SetUSBMode") &&
                  Named(HalBinding::kPowerShutdown, u"HAL_PowerShutdown"),
              "the called entry points sit at their places in the lookup order");

const char kLoadError[] =
    "Error loading OrvaHAL.dll (possible causes: OrvaHAL.dll doesn't exist or missing functions in OS DLL)";
const char kNoVersion[] = "OLD - NO VERSION";
const char kAcceptedVersion[] = "BRISOLA_3DOPENGL";

}  // namespace

const char16_t* HalBinding::EntryName(size_t index) {
  return index < kHalEntryCount ? kEntryPoints[index].name : nullptr;
}

void HalBinding::Clear() {
  module_ = nullptr;
  for (FARPROC& entry : entries_) entry = nullptr;
}

int HalBinding::Bind(DString& error) {
  // Emptying the table first means that a failed load leaves no pointers from an earlier Bind
  // behind.
  Clear();
  module_ = LoadLibraryW(u"OrvaHAL.dll");
  if (!module_) {
    error = kLoadError;
    return 0;
  }
  // A name that is not found leaves null in its slot. That is no error yet, because the version
  // decides whether completeness matters.
  for (size_t i = 0; i < kHalEntryCount; ++i) entries_[i] = GetProcAddressW(module_, kEntryPoints[i].name);

  DString expected("DUNELLE");
  expected << "_" << 9;
  DString version;
  // The version function is one of the looked-up entries and may be null itself. The text used in
  // that case equals neither accepted version, so such a library ends in the version error below.
  if (auto reportVersion = Version())
    reportVersion(&version);
  else
    version = kNoVersion;
  // This test comes before the other checks and skips them, which is why users of the accessors
  // test each pointer for null before calling it.
  if (version.Strcmp(kAcceptedVersion) == 0) return 1;
  if (version.Strcmp(expected.c_str()) != 0) {
    error.Dsprintf("Error: OrvaHAL version (%s) is not the expected version (%s)", version.c_str(),
                   expected.c_str());
    return 0;
  }

  DString missing;
  for (int place : kMissingOrder) {
    // Places count from 1 and the arrays from 0, hence the subtraction: place 21 reads
    // entries_[20]. The order list leaves out places 12, 13, 17, 34, 44, 51 and 55, the ones with
    // a null label, so a null label is never appended.
    if (!entries_[place - 1]) missing << kEntryPoints[place - 1].missingLabel;
  }
  if (missing[0] != 0) {
    error.Dsprintf("Error: missing functions in OrvaHAL: %s", missing.c_str());
    return 0;
  }
  // The first call fetches the pointer and the second runs it. The pointer cannot be null here,
  // since HAL_INIT is place 1 of the missing list and its absence has already returned.
  if (Init()() == 0) {
    error = "Error initializing OrvaHAL modules";
    return 0;
  }
  return 1;
}

}  // namespace tethra
