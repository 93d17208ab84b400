// Builds the World from OpenStreetMap objects (see World.h for what is taken from which
// tags) and refuses inconsistent data with the line of the offending object.
#pragma once

#include <string>

#include "platform/engine/world/OsmData.h"
#include "platform/engine/world/World.h"

namespace world {

// `imageFolder` is put before the image file names of route points. On failure `error`
// reads "line N: what".
bool BuildWorld(const OsmData& data, const std::string& imageFolder, World& w, std::string& error);

}  // namespace world
