// The route simulator's drive: the car jumps to the start and drives to the end over the
// roads at the roads' cruise speeds, the map following it.
#include "platform/engine/world/Router.h"
#include "platform/engine/world/SpeedProfile.h"
#include "platform/engine/world/WorldEngine.h"

namespace world {

void Drive::SimulateAlong(std::shared_ptr<const Route> route, uint32_t tick) {
  if (!started_ || !route || route->Empty()) return;
  DriveState now = At(tick);
  Leg leg;
  leg.profile = std::make_shared<SpeedProfile>(world_, *route, 0.0);
  leg.route = std::move(route);
  leg.travelledBefore = now.travelled;
  AddLeg(std::move(leg), tick);
}

// Kind 0 stands for the car's position, which needs a fix; an address without coordinate
// gets the one of its house.
bool WorldEngine::SideCoord(const TGeoCode& side, TPuntoCoord& at, uint32_t tick) const {
  TGeoCode place(side);
  if (side.kind == kGeoPosicionActual) {
    if (!PlaceOfKind(place, kGeoPosicionActual, tick)) return false;
  } else if (!place.TieneCoord() && !RecomputeCoord(place)) {
    return false;
  }
  at = place.coord;
  return place.coord.Rellenado();
}

bool WorldEngine::Simulate(const TGeoCode& from, const TGeoCode& to, uint32_t tick) {
  TPuntoCoord start, end;
  if (!SideCoord(from, start, tick) || !SideCoord(to, end, tick)) return false;
  auto route = std::make_shared<Route>();
  if (!RouteBetween(*world_, start, 0.0, end, *route) || route->Empty()) return false;
  route->name = "Simulation";
  if (!drive_->Started()) drive_->Start(tick);
  drive_->SimulateAlong(route, tick);
  simulated_ = route;
  followed_ = route;
  navigating_ = true;
  hasGoal_ = false;
  lastDestination_ = end;
  hasLastDestination_ = true;
  map_.autoCenter = true;
  simulatedFrom_ = std::make_unique<TGeoCode>(from);
  simulatedTo_ = std::make_unique<TGeoCode>(to);
  return true;
}

bool WorldEngine::LastSimulation(TGeoCode& from, TGeoCode& to) const {
  if (!simulatedFrom_ || !simulatedTo_) return false;
  from = *simulatedFrom_;
  to = *simulatedTo_;
  return true;
}

bool WorldEngine::Simulating(uint32_t tick) const {
  if (!simulated_ || drive_->RouteAt(tick) != simulated_.get()) return false;
  return !drive_->At(tick).parked;
}

}  // namespace world
