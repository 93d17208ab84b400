// The test interface of the demo world (beside EngineTest.h; never used by the program):
// the drive's start time, position and state, the battery and external power, the
// routable map, fleet control and the open files. The callbacks the drive raises are recorded as
// CallKind::Callback ("Invalidate", "DatosModif", "ActuChecks", "FotoViews", "TextViews",
// "MessageBox"), read with engine_test::Recorded.
#pragma once

#include <cstdint>
#include <string>

#include "platform/engine/EngineInterface.h"

namespace engine_test {

// Local time of day at the drive's start, seconds since 1970-01-01 (no time zone); set
// before Inicializa2.
void SetDriveStartTime(TOrvaneEngineInterface& engine, int64_t localSeconds);
// The start time of every engine started afterwards (0: the wall clock); test fixtures pin
// a morning so that day and night do not follow the hour the tests run at.
void PinDriveStartTime(int64_t localSeconds);
constexpr int64_t kMorningStartTime = 1717408800;                     // 2024-06-03 10:00
constexpr int64_t kEveningStartTime = kMorningStartTime + 12 * 3600;  // 2024-06-03 22:00
world::DriveState DriveNow(TOrvaneEngineInterface& engine);
// Puts the car at `dist` metres along its route, driving on or parked.
void PlaceDrive(TOrvaneEngineInterface& engine, double dist, bool parked);
// The GPS receiver switched on (the fix follows within seconds) or off (no fix at once).
void SetReceiver(TOrvaneEngineInterface& engine, bool on);
void SetBattery(TOrvaneEngineInterface& engine, double percent);
// The receiver object reports this satellite text, flags and dilution until cleared
// (TMapaSatelites::Lee_Satelites documents the text).
void SetReceiverReport(TOrvaneEngineInterface& engine, const std::string& satellites, bool hasData,
                       bool differential, double dilution);
void ClearReceiverReport(TOrvaneEngineInterface& engine);
void SetExternalPower(TOrvaneEngineInterface& engine, bool on);
// Without the routable map the data set counts no routable map and HayMapasRutablesOnRoad
// answers false.
void SetRoutableMap(TOrvaneEngineInterface& engine, bool on);
void SetFleetControl(TOrvaneEngineInterface& engine, bool on);
// A user-data file at a device path joins the open files, as if the user had opened it.
TArchivo* AddOpenFile(TOrvaneEngineInterface& engine, const char* devicePath);
world::WorldEngine& WorldOf(TOrvaneEngineInterface& engine);
// Capability bit 2 (countries to choose) on or off; an address data set without
// countries never has it.
void SetCountryChoice(TOrvaneEngineInterface& engine, bool offered);
// GetCountryList answers no country while hidden.
void HideCountryList(TOrvaneEngineInterface& engine, bool hidden);
// The streets of the demo town grown to `total` with numbered copies of its names
// ("High Street 7"), without geometry, for measuring the search.
void ScaleStreets(TOrvaneEngineInterface& engine, int total);
// Opens the demo's two GPX files of the user-data folder through Abre_Archivos.
void OpenDemoFiles(TOrvaneEngineInterface& engine);
// The POI file's places copied, numbered, until it holds `total`; with `group`, that many
// places of the name "Bench Group" join it.
void ScalePoiNames(TOrvaneEngineInterface& engine, const char* file, int total, int group = 0);

}  // namespace engine_test
