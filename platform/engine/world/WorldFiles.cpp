#include "platform/engine/world/WorldFiles.h"

#include <memory>

#include "platform/engine/WholeFile.h"
#include "platform/engine/world/AddressFile.h"
#include "platform/engine/world/OsmReader.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/PoiFiles.h"
#include "platform/engine/world/WorldBuilder.h"
#include "platform/win32/Kernel.h"
#include "platform/win32/Utf.h"
#include "platform/win32/WriteWhole.h"

namespace world {

namespace {

std::string Join(const std::string& folder, const char* name) {
  if (folder.empty() || folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

// The user's copy, made from the program's on first start. The copy is not synced to the
// disk: an empty one (a crash before it got there; the program never writes these files
// empty) is made again.
bool ReadUserFile(const std::string& worldFolder, const std::string& userFolder, const char* name,
                  std::string& bytes, std::string& error) {
  std::string user = Join(userFolder, name);
  if (whole_file::Read(user, bytes) && !bytes.empty()) return true;
  if (!whole_file::Read(Join(worldFolder, name), bytes)) {
    error = std::string(name) + ": cannot be read";
    return false;
  }
  std::string why;
  platform::WriteRemakeableFileWhole(user, bytes, &why);  // a read-only card still runs on the program's copy
  return true;
}

// The user's copy of a file the program brings, made when missing; a failure leaves the
// user without it.
void CopyToUser(const std::string& worldFolder, const std::string& userFolder, const char* name) {
  std::string bytes, error;
  ReadUserFile(worldFolder, userFolder, name, bytes, error);
}

bool LoadPlaces(const std::string& worldFolder, const std::string& userFolder, const char* name,
                TListaGeoCodes& list, std::string& error) {
  std::string bytes, why;
  if (!ReadUserFile(worldFolder, userFolder, name, bytes, error)) return false;
  if (ReadPlaces(bytes, list, why)) return true;
  error = std::string(name) + " " + why;
  return false;
}

// The other towns make a map of their own; their place nodes join the map's for the
// address file.
bool LoadTowns(const std::string& worldFolder, OsmData& places, std::unique_ptr<World>& towns,
               std::string& error) {
  std::string bytes, why;
  if (!whole_file::Read(Join(worldFolder, kTownsFile), bytes)) return true;
  OsmData data;
  towns = std::make_unique<World>();
  if (!ReadOsmXml(bytes, data, why) || !BuildWorld(data, Join(worldFolder, ""), *towns, why)) {
    error = std::string(kTownsFile) + " " + why;
    return false;
  }
  places.nodes.insert(places.nodes.end(), data.nodes.begin(), data.nodes.end());
  return true;
}

bool LoadAddresses(const std::string& worldFolder, OsmData& data, const World& w, AddressBook& book,
                   std::string& error) {
  std::unique_ptr<World> towns;
  if (!LoadTowns(worldFolder, data, towns, error)) return false;
  std::string bytes, why;
  if (!whole_file::Read(Join(worldFolder, kAddressFile), bytes)) return true;
  if (!ReadAddresses(bytes, data, book, why)) {
    error = std::string(kAddressFile) + " " + why;
    return false;
  }
  book.otherTowns = std::move(towns);
  BuildStreets(w, book);
  if (book.otherTowns) BuildStreets(*book.otherTowns, book);
  return true;
}

// The address file finds its cities by the map's place nodes: only those are kept for it.
OsmData PlaceNodes(const OsmData& data) {
  OsmData places;
  for (const OsmNode& node : data.nodes)
    if (!TagValue(node.tags, "place").empty()) places.nodes.push_back(node);
  return places;
}

// Read on first use; a damaged file leaves the book empty and says why on the debug output.
void ReadAddressesWhenAsked(const std::string& worldFolder, const OsmData& data, World& w) {
  w.ReadAddressesWhenAsked([worldFolder, places = PlaceNodes(data), &w](AddressBook& book) mutable {
    std::string error;
    if (LoadAddresses(worldFolder, places, w, book, error)) return;
    book = AddressBook();
    OutputDebugStringW(platform::ToUtf16(error).c_str());
  });
}

// The map's points of interest and the POI files present; a damaged file is left out.
void LoadPoiFiles(const std::string& worldFolder, const World& w, PoiLibrary& library) {
  library.files.push_back(PoiFileOfWorld(w));
  for (const char* name : kPoiFiles) {
    std::string bytes, why;
    if (!whole_file::Read(Join(worldFolder, name), bytes)) continue;
    auto file = std::make_unique<PoiFile>();
    if (!ReadPoiFile(bytes, *file, why)) {
      OutputDebugStringW(platform::ToUtf16(std::string(name) + " " + why).c_str());
      continue;
    }
    library.files.push_back(std::move(file));
  }
}

}  // namespace

bool LoadWorld(const std::string& worldFolder, const std::string& userFolder, World& w, std::string& error) {
  std::string bytes, why;
  if (!whole_file::Read(Join(worldFolder, kMapFile), bytes)) {
    error = std::string(kMapFile) + ": cannot be read";
    return false;
  }
  OsmData data;
  if (!ReadOsmXml(bytes, data, why) || !BuildWorld(data, Join(worldFolder, ""), w, why)) {
    error = std::string(kMapFile) + " " + why;
    return false;
  }
  w.mapFile->name = kMapFile;
  for (const char* gpx : kDemoGpxFiles) CopyToUser(worldFolder, userFolder, gpx);
  CopyToUser(worldFolder, userFolder, kDemoGpxImage);
  if (!LoadPlaces(worldFolder, userFolder, kFavouritesFile, w.favourites, error) ||
      !LoadPlaces(worldFolder, userFolder, kItineraryFile, w.itinerary, error) ||
      !LoadPlaces(worldFolder, userFolder, kHistoryFile, w.history, error))
    return false;
  ReadAddressesWhenAsked(worldFolder, data, w);
  w.ReadPoisWhenAsked([worldFolder, &w](PoiLibrary& library) { LoadPoiFiles(worldFolder, w, library); });
  return true;
}

}  // namespace world
