// How fast the simulated car drives along a route: at each road's cruise speed, slowing
// before turns and speeding up after them at a steady rate, so that speed is continuous
// and position, speed and time agree exactly (speed is constant acceleration between the
// points of a one-metre grid). A loop is driven round and round without a jump at its
// seam; any other route is driven from a given speed to a stop at its end.
#pragma once

#include <vector>

#include "platform/engine/world/World.h"

namespace world {

// Cruise speed on a road: 90 % of its limit, and 112 % on every road whose id leaves 2
// when divided by 4, so that some stretches of any town are driven too fast.
double CruiseSpeedKmh(const Road& road);
// Speed to take a manoeuvre of that kind at.
double TurnSpeedKmh(int kind);

class SpeedProfile {
 public:
  // startSpeed (m/s) only counts for routes that are no loop.
  SpeedProfile(const World& w, const Route& route, double startSpeed = 0.0);

  struct Sample {
    double dist;   // along the route, laps counted for a loop
    double speed;  // m/s
  };
  // Where the car is `seconds` after passing distance 0 of the first lap.
  Sample At(double seconds) const;
  // Seconds from distance 0 to distance d of the first lap.
  double TimeAt(double d) const;
  double LapSeconds() const { return t_.empty() ? 0.0 : t_.back(); }
  double Length() const { return length_; }
  bool Loop() const { return loop_; }

 private:
  void Limit(const World& w, const Route& route, double startSpeed);
  void Accelerate();

  double length_ = 0.0;
  bool loop_ = false;
  double step_ = 1.0;
  std::vector<double> v_;  // m/s at grid point i, i * step_ along the route
  std::vector<double> t_;  // seconds at grid point i
};

}  // namespace world
