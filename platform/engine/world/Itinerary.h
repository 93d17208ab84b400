// The itinerary's legs: from the car to the first stop, then from stop to stop, each over
// the town's roads at one set speed. A stop that no road reaches gets leg state -1 with the
// straight distance; the next leg starts from it all the same.
#pragma once

#include <functional>
#include <string>

#include "platform/engine/world/World.h"

namespace world {

// The speed the legs' times are worked out at (m/s, 40 km/h).
constexpr double kItinerarySpeed = 40.0 / 3.6;
// A stop farther than this from every road cannot be reached.
constexpr double kItineraryMaxOffRoad = 500.0;

// Finds the coordinate of a place that has none; false when it cannot.
using LocatePlace = std::function<bool(TGeoCode&)>;

// Fills each stop's distance, time and leg state; a stop without coordinate has its
// address located first. False with the reason when there are stops and none is reached,
// and, when starting, when any stop cannot be reached.
bool ComputeItinerary(const World& w, TListaGeoCodes& list, const LocatePlace& locate,
                      const TPuntoCoord& start, double heading, bool starting, std::string& error);
// One route from the car through every stop that can be reached, in the list's order.
bool JoinItinerary(const World& w, const TListaGeoCodes& list, const LocatePlace& locate,
                   const TPuntoCoord& start, double heading, Route& joined);

}  // namespace world
