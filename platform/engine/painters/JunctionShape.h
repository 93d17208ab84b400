// The shape of a junction as a manoeuvre picture shows it: the roads that meet there, as
// angles from the way the car arrives (0 straight on, positive to the right, degrees in
// steps of five), each with the width its road class is drawn in, and which of them the
// route leaves by. Pictures are kept per shape, so junctions that look alike share one.
#pragma once

#include <string>
#include <vector>

#include "platform/engine/world/World.h"

struct JunctionBranch {
  int angle = 0;  // -175 ... 180
  int width = 0;  // drawn width at the full picture size (64 pixels)
  bool exit = false;
};

struct JunctionShape {
  int inWidth = 0;
  std::vector<JunctionBranch> branches;  // by angle; exactly one is the exit

  // A text that names the shape, for keeping pictures.
  std::string Key() const;
  const JunctionBranch& Exit() const;
};

// From the roads at the manoeuvre's junction; a junction the world's roads do not reach
// (a route's end off the roads) gets just the turn of the manoeuvre's kind.
JunctionShape ShapeOfManoeuvre(const world::World& w, const world::Route& route, const world::Manoeuvre& m);
// The plain turn of a kind of manoeuvre (world::ManoeuvreKind) between two streets.
JunctionShape ShapeOfKind(int kind);
