// Shortest ways over the town's roads (one-way roads only forwards), for the routes to a
// place that the car then follows.
#pragma once

#include "platform/engine/world/World.h"

namespace world {

// A route from `from` to `to`: the car's way onto the nearest road, the roads between and
// the last stretch to the place. False when either point has no road or no way joins them.
bool RouteBetween(const World& w, const TPuntoCoord& from, double heading, const TPuntoCoord& to,
                  Route& route);

}  // namespace world
