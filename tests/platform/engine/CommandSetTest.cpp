// The engine's command set: the identifiers the program's screens and command handler are
// written against keep their numbers, since command lists, skins and key files store them.
#include <gtest/gtest.h>

#include <set>
#include <type_traits>

#include "platform/engine/ComandasOrvane.h"

namespace {

// Holds the command identifiers to the numbers that stored data relies on. A table pairs each
// identifier with a number typed in by hand; one test compares the two, another looks for a number
// used twice, and two compile-time checks make sure the enumeration still behaves like a plain
// 32-bit integer. A new identifier is watched only after it gets a row here and the expected row
// count is raised with it. Identifiers without a row, such as cmd3DView, can change unnoticed by
// these tests.
struct NamedCommand {
  // Used only in failure messages, where it tells which row is wrong.
  const char* name;
  TComandasOrvane id;
  // Written as a literal and never taken from id, otherwise the comparison would always hold.
  int32_t number;
};

// The identifiers the handler, the pages and the menus name, with the numbers stored data uses.
const NamedCommand kNamedCommands[] = {
    {"cmdCancel", cmdCancel, 11},
    {"cmdShowMenu", cmdShowMenu, 12},
    {"cmdZoomIn", cmdZoomIn, 101},
    {"cmdZoomOut", cmdZoomOut, 102},
    {"cmdChangeView", cmdChangeView, 115},
    {"cmdShowSelectedOnMap", cmdShowSelectedOnMap, 123},
    {"cmdShowDataTree", cmdShowDataTree, 126},
    {"cmdToggleFullScreen", cmdToggleFullScreen, 128},
    {"cmdChangeNightDay", cmdChangeNightDay, 129},
    {"cmdFullScreenSoft", cmdFullScreenSoft, 136},
    {"cmdShowSkinManager", cmdShowSkinManager, 147},
    {"cmdZoomToIt", cmdZoomToIt, 157},
    {"cmdReloadSkinTheme", cmdReloadSkinTheme, 169},
    {"cmdCalibrateTouch", cmdCalibrateTouch, 183},
    {"cmdRotateScreen", cmdRotateScreen, 184},
    {"cmdShowHome", cmdShowHome, 185},
    {"cmdBrightnessSettings", cmdBrightnessSettings, 187},
    {"cmdShowWhereIAm", cmdShowWhereIAm, 188},
    {"cmdShowDataFields", cmdShowDataFields, 193},
    {"cmdApplyScale", cmdApplyScale, 194},
    {"cmdApplyKeyboardType", cmdApplyKeyboardType, 197},
    {"cmdShowRoadbookAlarm", cmdShowRoadbookAlarm, 198},
    {"cmdChooseLanguage", cmdChooseLanguage, 199},
    {"cmdSelectDataFieldTemplate", cmdSelectDataFieldTemplate, 230},
    {"cmdShowSatellites", cmdShowSatellites, 232},
    {"cmdRemoveDataField", cmdRemoveDataField, 240},
    {"cmdShowLists", cmdShowLists, 247},
    {"cmdGoHome", cmdGoHome, 271},
    {"cmdSearchAddress", cmdSearchAddress, 272},
    {"cmdShowHistory", cmdShowHistory, 273},
    {"cmdShowMyDestinations", cmdShowMyDestinations, 274},
    {"cmdChooseOnMap", cmdChooseOnMap, 275},
    {"cmdSetModeOnRoad", cmdSetModeOnRoad, 276},
    {"cmdManageDestinations", cmdManageDestinations, 367},
    {"cmdSaveFiles", cmdSaveFiles, 502},
    {"cmdSaveAndClose", cmdSaveAndClose, 503},
    {"cmdQuit", cmdQuit, 506},
    {"cmdSelectToolbarButtons", cmdSelectToolbarButtons, 508},
    {"cmdLoginPassword", cmdLoginPassword, 545},
    {"cmdSelectKeys", cmdSelectKeys, 546},
    {"cmdUnlock", cmdUnlock, 547},
    {"cmdLockedTap", cmdLockedTap, 548},
    {"cmdToggleDisplayOff", cmdToggleDisplayOff, 549},
    {"cmdScreenshot", cmdScreenshot, 550},
    {"cmdToggleScreenLock", cmdToggleScreenLock, 551},
    {"cmdAudioSettings", cmdAudioSettings, 562},
    {"cmdMinimize", cmdMinimize, 564},
    {"cmdShowUIEngineStatus", cmdShowUIEngineStatus, 577},
    {"cmdResetAll", cmdResetAll, 595},
    {"cmdAutonomySettings", cmdAutonomySettings, 596},
    {"cmdShowStatus", cmdShowStatus, 600},
    {"cmdResetMenus", cmdResetMenus, 612},
    {"cmdBatteryLow", cmdBatteryLow, 671},
    {"cmdPowerLost", cmdPowerLost, 672},
    {"cmdBatteryCritical", cmdBatteryCritical, 674},
    {"cmdShutdownIfAllowed", cmdShutdownIfAllowed, 675},
    {"cmdACUnplugged", cmdACUnplugged, 680},
    {"cmdRemoteData", cmdRemoteData, 682},
    {"cmdShowTrackGraph", cmdShowTrackGraph, 755},
    {"cmdRouteSimulator", cmdRouteSimulator, 807},
    {"cmdNewDestinationHere", cmdNewDestinationHere, 1101},
    {"cmdHelpAbout", cmdHelpAbout, 1504},
    {"cmdVolumeUp", cmdVolumeUp, 2434},
    {"cmdVolumeDown", cmdVolumeDown, 2435},
    {"cmdReturnToMap", cmdReturnToMap, 2462},
    {"cmdSearchPOI", cmdSearchPOI, 2463},
    {"cmdSelectDataField", cmdSelectDataField, 2464},
    {"cmdShowItinerary", cmdShowItinerary, 2465},
    {"cmdGotoByCourseAndDistance", cmdGotoByCourseAndDistance, 2470},
    {"cmdSearchPOIByName", cmdSearchPOIByName, 2528},
    {"cmdStorageCardChanged", cmdStorageCardChanged, 2611},
};

TEST(CommandSetTest, NamedIdentifiersKeepTheirStoredNumbers) {
  // EXPECT rather than ASSERT, so one run lists every identifier that has moved, for instance
  // after a value was inserted in the middle of the enumeration.
  for (const NamedCommand& command : kNamedCommands)
    EXPECT_EQ(int32_t(command.id), command.number) << command.name;
}

TEST(CommandSetTest, NoTwoNamedIdentifiersShareANumber) {
  std::set<int32_t> numbers;
  // insert reports false in second when the number is already in the set, so the message names the
  // later of two clashing rows.
  for (const NamedCommand& command : kNamedCommands)
    EXPECT_TRUE(numbers.insert(command.id).second) << command.name;
  // The number of rows in the table. It changes with every row added or removed, which keeps a row
  // from being lost silently.
  EXPECT_EQ(numbers.size(), 71u);
}

// The handler's tables and the engine's interfaces take plain ints.
static_assert(std::is_same_v<std::underlying_type_t<TComandasOrvane>, int32_t>);
// Compiles only while the enumeration is unscoped: the comparison needs the implicit conversion to
// an integer, and the braces would reject a narrowing one. With an enum class, each place that
// uses an identifier as an int would need a cast.
static_assert(cmdQuit == 506 && int32_t{cmdZoomIn} == 101);

}  // namespace
