// Turns a sequence of roads driven in order into a Route: its vertices with distances and
// elevations, the manoeuvres at the joints (kind, instruction, sign and lane texts) and
// the speed cameras along it.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/world/World.h"

namespace world {

struct RouteLeg {
  int road = -1;
  std::vector<int> nodes;  // node indices in driving order; joined legs share an end node
};

void BuildRoute(const World& w, const std::vector<RouteLeg>& legs, Route& route);

// Adds the cameras lying within a few metres of the route, by distance.
void PlaceCameras(const World& w, Route& route);

// The lane text of an OpenStreetMap turn:lanes value before a manoeuvre of `kind`.
std::string LaneText(const std::string& turnLanes, int kind);

// Kind of manoeuvre for a turn of `degrees` (positive to the right).
int ManoeuvreKindOfTurn(double degrees);

std::string InstructionText(int kind, const std::string& roadLabel);

}  // namespace world
