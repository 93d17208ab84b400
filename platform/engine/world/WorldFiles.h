// Loads the demo world: the map from the program's world folder, the user's places from
// the user-data folder. On the first start the user's files are copied there from the
// world folder, so that the user's changes never touch the ones the program brings.
#pragma once

#include <string>

#include "platform/engine/world/World.h"

namespace world {

constexpr const char* kMapFile = "demotown.osm";
constexpr const char* kFavouritesFile = "favourites.txt";
constexpr const char* kItineraryFile = "itinerary.txt";
constexpr const char* kHistoryFile = "history.txt";
// Optional: the other towns (OpenStreetMap XML, a map of their own kept with the address
// data) and the address data (AddressFile.h). A world without them has no address data.
constexpr const char* kTownsFile = "towns.osm";
constexpr const char* kAddressFile = "addresses.txt";
// The user's GPX files of the demo (and the image one of them names), copied into the
// user-data folder on first start and opened by the engine at every start.
constexpr const char* kDemoGpxFiles[] = {"walk.gpx", "lakes.gpx"};
constexpr const char* kDemoGpxImage = "well.png";
// POI files of our own form (PoiFiles.h), loaded when present.
constexpr const char* kPoiFiles[] = {"placenames.pois", "waymarks.pois"};

// Host folders. On failure `error` names the file and the line.
bool LoadWorld(const std::string& worldFolder, const std::string& userFolder, World& w, std::string& error);

}  // namespace world
