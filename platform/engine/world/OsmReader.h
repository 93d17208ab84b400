// Reads an OpenStreetMap XML file (".osm") into OsmData as libosmium reads it. Damaged or
// truncated XML is refused with the line the parser stopped at.
#pragma once

#include <string>

#include "platform/engine/world/OsmData.h"

namespace world {

// Reads the bytes of an ".osm" file. On failure `error` says what and where.
bool ReadOsmXml(const std::string& bytes, OsmData& data, std::string& error);

}  // namespace world
