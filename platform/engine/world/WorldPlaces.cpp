// Places of WorldEngine: addresses at a coordinate and coordinates of an address.
#include "platform/engine/world/WorldEngine.h"

namespace world {

bool WorldEngine::ReverseGeocode(const TPuntoCoord& at, TGeoCode& place) const {
  NearestOnRoad near = world_->NearestRoad(at);
  if (near.road < 0) return false;
  const Road& road = world_->roads[near.road];
  place.SetCoord(at);
  place.calle = road.name.c_str();
  place.refCalle = road.ref.c_str();
  place.numero = world_->HouseNumberAt(near.road, at);
  place.ciudad = world_->townName.c_str();
  place.distancia = near.metres;
  return true;
}

bool WorldEngine::PlaceOfKind(TGeoCode& place, int kind, uint32_t tick) const {
  switch (kind) {
    case kGeoPosicionActual: {
      if (!drive_->HasFix(tick)) return false;
      TGeoCode found;
      if (!ReverseGeocode(drive_->At(tick).pos, found)) found.SetCoord(drive_->At(tick).pos);
      found.kind = kGeoPosicionActual;
      place = found;
      return true;
    }
    case kGeoCasa:
      if (!Home()) return false;
      place = *Home();
      return true;
    case kGeoCursor: {
      TGeoCode found;
      TPuntoCoord at = map_.cursorOn ? map_.cursor : MapCentre(tick);
      if (!ReverseGeocode(at, found)) found.SetCoord(at);
      found.kind = kGeoCursor;
      place = found;
      return true;
    }
  }
  return false;
}

bool WorldEngine::RecomputeCoord(TGeoCode& place) const {
  if (world_->addresses.Locate(place)) return true;
  std::string street = place.calle.c_str();
  TPuntoCoord at;
  bool found = false;
  if (!street.empty() && place.numero >= 0) found = world_->HouseNumberPoint(street, place.numero, at);
  if (!found && !street.empty()) found = world_->StreetPoint(street, at);
  if (!found && !world_->townName.empty() && world_->townName == place.ciudad.c_str()) {
    at = world_->centre;
    found = true;
  }
  if (found) place.SetCoord(at);
  return found;
}

// Home is the favourites' entry of kind 5, first in the list when it is new.
void WorldEngine::SetHome(const TGeoCode& place) {
  auto* home = new TGeoCode(place);
  home->name = "HOME";
  world_->favourites.Anyade_Home(home);
}

}  // namespace world
