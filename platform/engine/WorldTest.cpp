/*
 * Puts the demo world into a chosen state for tests by writing straight to its world engine, its
 * drive or the viewer's receiver object, and reads the drive back. Calls that need a time pass
 * GetTickCountAdv(), so placing the car and reading it later use one clock. The scaling functions
 * enlarge the address and POI data with renamed copies.
 */
#include "platform/engine/WorldTest.h"

#include <string>
#include <vector>

#include "platform/engine/TickCount.h"

namespace engine_test {

void SetDriveStartTime(TOrvaneEngineInterface& engine, int64_t localSeconds) {
  engine.Mundo().motor.SetStartTime(localSeconds);
}

void PinDriveStartTime(int64_t localSeconds) {
  world::WorldEngine::PinDefaultStartTime(localSeconds);
}

world::DriveState DriveNow(TOrvaneEngineInterface& engine) {
  return engine.Mundo().motor.drive().At(GetTickCountAdv());
}

void PlaceDrive(TOrvaneEngineInterface& engine, double dist, bool parked) {
  engine.Mundo().motor.drive().PlaceAt(dist, parked, GetTickCountAdv());
}

void SetReceiver(TOrvaneEngineInterface& engine, bool on) {
  world::Drive& drive = engine.Mundo().motor.drive();
  if (on)
    drive.ReceiverOn(GetTickCountAdv());
  else
    drive.ReceiverOff();
}

void SetReceiverReport(TOrvaneEngineInterface& engine, const std::string& satellites, bool hasData,
                       bool differential, double dilution) {
  engine.viewer->ReceptorGPSParaPruebas().Fija(satellites, hasData, differential, dilution);
}

void ClearReceiverReport(TOrvaneEngineInterface& engine) {
  engine.viewer->ReceptorGPSParaPruebas().Libera();
}

void SetBattery(TOrvaneEngineInterface& engine, double percent) {
  engine.Mundo().motor.drive().SetBattery(percent, GetTickCountAdv());
}

void SetExternalPower(TOrvaneEngineInterface& engine, bool on) {
  engine.Mundo().motor.drive().SetExternalPower(on);
}

void SetRoutableMap(TOrvaneEngineInterface& engine, bool on) {
  engine.Mundo().motor.routableMap = on;
  // Vincula has to run again after the flag changes; with no viewer yet, the flag alone is set.
  if (engine.viewer) engine.Mundo().Vincula(*engine.viewer);
}

void SetFleetControl(TOrvaneEngineInterface& engine, bool on) {
  engine.Mundo().motor.fleetControl = on;
}

TArchivo* AddOpenFile(TOrvaneEngineInterface& engine, const char* devicePath) {
  // Null means that the list of open files does not exist yet.
  if (engine.archivos.lista == nullptr) return nullptr;
  return static_cast<TArchivo*>(engine.archivos.lista->AddChild(new TArchivo(devicePath)));
}

world::WorldEngine& WorldOf(TOrvaneEngineInterface& engine) {
  return engine.Mundo().motor;
}

void SetCountryChoice(TOrvaneEngineInterface& engine, bool offered) {
  engine.Mundo().motor.countryChoice = offered;
}

void HideCountryList(TOrvaneEngineInterface& engine, bool hidden) {
  engine.Mundo().motor.countryListHidden = hidden;
}

// `total` counts the whole book, other towns included. With 3 streets, all of one town, and
// `total` 8, i runs from 0 to 4 and i / 3 + 1 numbers the copies 1, 1, 1, 2, 2.
void ScaleStreets(TOrvaneEngineInterface& engine, int total) {
  world::AddressBook& book = engine.Mundo().motor.world().Addresses();
  std::vector<world::Street> town;
  // The town is that of the book's first street. Its streets are copied out first because
  // push_back below can move book.streets in memory.
  for (const world::Street& street : book.streets)
    if (!book.streets.empty() && street.city == book.streets.front().city) town.push_back(street);
  for (size_t i = 0; !town.empty() && book.streets.size() < size_t(total); ++i) {
    world::Street copy = town[i % town.size()];
    copy.name += " " + std::to_string(i / town.size() + 1);
    copy.upper = world::AddressBook::Upper(copy.name);
    copy.roads.clear();
    copy.junctions.clear();
    book.streets.push_back(std::move(copy));
  }
  book.ClearCache();
}

void OpenDemoFiles(TOrvaneEngineInterface& engine) {
  engine.Mundo().AbreArchivosDemo();
}

void ScalePoiNames(TOrvaneEngineInterface& engine, const char* file, int total, int group) {
  for (auto& poiFile : engine.Mundo().motor.world().Pois().files) {
    if (poiFile->name != file) continue;
    // Drawing from a snapshot keeps numbered copies from being copied again while the vector
    // grows.
    std::vector<world::PoiPlace> original = poiFile->places;
    for (size_t i = 0; !original.empty() && poiFile->places.size() < size_t(total); ++i) {
      world::PoiPlace copy = original[i % original.size()];
      copy.name += " " + std::to_string(i / original.size() + 1);
      poiFile->places.push_back(std::move(copy));
    }
    // The group comes on top of `total`: 10 places grown to 50 with a group of 5 end as 55. The
    // latitude shift keeps copies of one place apart.
    for (int i = 0; i < group && !original.empty(); ++i) {
      world::PoiPlace copy = original[i % original.size()];
      copy.name = "Bench Group";
      copy.at.lat += i * 0.0001;
      poiFile->places.push_back(std::move(copy));
    }
    poiFile->Finish();
  }
}

}  // namespace engine_test
