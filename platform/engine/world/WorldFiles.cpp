#include "platform/engine/world/WorldFiles.h"

#include <fstream>
#include <sstream>

#include "platform/engine/world/AddressFile.h"
#include "platform/engine/world/OsmReader.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/WorldBuilder.h"
#include "platform/win32/WriteWhole.h"

namespace world {

bool ReadWholeFile(const std::string& path, std::string& bytes) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::ostringstream all;
  all << in.rdbuf();
  bytes = all.str();
  return !in.bad();
}

namespace {

std::string Join(const std::string& folder, const char* name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The user's copy, made from the program's on first start.
bool ReadUserFile(const std::string& worldFolder, const std::string& userFolder, const char* name,
                  std::string& bytes, std::string& error) {
  std::string user = Join(userFolder, name);
  if (ReadWholeFile(user, bytes)) return true;
  if (!ReadWholeFile(Join(worldFolder, name), bytes)) {
    error = std::string(name) + ": cannot be read";
    return false;
  }
  std::string why;
  platform::WriteFileWhole(user, bytes, &why);  // a read-only card still runs on the program's copy
  return true;
}

bool LoadPlaces(const std::string& worldFolder, const std::string& userFolder, const char* name,
                TListaGeoCodes& list, std::string& error) {
  std::string bytes, why;
  if (!ReadUserFile(worldFolder, userFolder, name, bytes, error)) return false;
  if (ReadPlaces(bytes, list, why)) return true;
  error = std::string(name) + " " + why;
  return false;
}

// The other towns are checked alone first, so that a refusal names their file, then
// joined to the map's objects.
bool AddTowns(const std::string& worldFolder, OsmData& data, std::string& error) {
  std::string bytes, why;
  if (!ReadWholeFile(Join(worldFolder, kTownsFile), bytes)) return true;
  OsmData towns;
  World alone;
  if (!ReadOsmXml(bytes, towns, why) || !BuildWorld(towns, "", alone, why)) {
    error = std::string(kTownsFile) + " " + why;
    return false;
  }
  data.nodes.insert(data.nodes.end(), towns.nodes.begin(), towns.nodes.end());
  data.ways.insert(data.ways.end(), towns.ways.begin(), towns.ways.end());
  data.relations.insert(data.relations.end(), towns.relations.begin(), towns.relations.end());
  return true;
}

bool LoadAddresses(const std::string& worldFolder, const OsmData& data, World& w, std::string& error) {
  std::string bytes, why;
  if (!ReadWholeFile(Join(worldFolder, kAddressFile), bytes)) return true;
  if (!ReadAddresses(bytes, data, w.addresses, why)) {
    error = std::string(kAddressFile) + " " + why;
    return false;
  }
  BuildStreets(w, w.addresses);
  return true;
}

}  // namespace

bool LoadWorld(const std::string& worldFolder, const std::string& userFolder, World& w, std::string& error) {
  std::string bytes, why;
  if (!ReadWholeFile(Join(worldFolder, kMapFile), bytes)) {
    error = std::string(kMapFile) + ": cannot be read";
    return false;
  }
  OsmData data;
  if (!ReadOsmXml(bytes, data, why)) {
    error = std::string(kMapFile) + " " + why;
    return false;
  }
  if (!AddTowns(worldFolder, data, error)) return false;
  if (!BuildWorld(data, Join(worldFolder, ""), w, why)) {
    error = std::string(kMapFile) + " " + why;
    return false;
  }
  w.mapFile->name = kMapFile;
  return LoadPlaces(worldFolder, userFolder, kFavouritesFile, w.favourites, error) &&
         LoadPlaces(worldFolder, userFolder, kItineraryFile, w.itinerary, error) &&
         LoadPlaces(worldFolder, userFolder, kHistoryFile, w.history, error) &&
         LoadAddresses(worldFolder, data, w, error);
}

}  // namespace world
