// Places of WorldEngine: addresses at a coordinate and coordinates of an address.
#include <algorithm>

#include "platform/engine/world/World.h"
#include "platform/engine/world/WorldEngine.h"

namespace world {

namespace {

// Farther than this from every road a point has no street.
constexpr double kStreetReach = 150.0;

// A road index means something only in the map it came from, so the two travel together. A
// negative near.road stands for no road found.
struct RoadHit {
  const World* map = nullptr;
  NearestOnRoad near;
};

// The address data's city of a road: its street's city, else the city named like the
// demo town.
int CityOfRoad(const AddressBook& book, const World& map, int road, const std::string& townName) {
  // Each map numbers its roads on its own, so the map pointer is compared along with the index:
  // road 12 of one map is not road 12 of the other.
  for (const Street& street : book.streets)
    if (street.map == &map && std::find(street.roads.begin(), street.roads.end(), road) != street.roads.end())
      return street.city;
  for (size_t c = 0; c < book.cities.size(); ++c)
    if (book.cities[c].name == townName) return int(c);
  return -1;
}

// Compares distances to the city centres; a tie keeps the earlier city, and a book without cities
// gives -1.
int NearestCity(const AddressBook& book, const TPuntoCoord& at) {
  int best = -1;
  double metres = 0;
  for (size_t c = 0; c < book.cities.size(); ++c) {
    double d = at.Distancia(book.cities[c].centre);
    if (best < 0 || d < metres) best = int(c), metres = d;
  }
  return best;
}

}  // namespace

bool WorldEngine::ReverseGeocode(const TPuntoCoord& at, TGeoCode& place) const {
  const AddressBook& book = world_->Addresses();
  RoadHit hit{world_.get(), world_->NearestRoad(at)};
  if (book.otherTowns) {
    NearestOnRoad other = book.otherTowns->NearestRoad(at);
    // The other map wins only when the main one has no road or its own road is strictly nearer: 30
    // m against 80 m switches, equal distances stay.
    if (other.road >= 0 && (hit.near.road < 0 || other.metres < hit.near.metres))
      hit = {book.otherTowns.get(), other};
  }
  if (hit.near.road < 0) return false;
  place.SetCoord(at);
  place.distancia = hit.near.metres;
  int city = -1;
  // At exactly 150 m the road still names the street. At 151 m the place gets the city with the
  // nearest centre and no house number, while distancia keeps the distance to the road.
  if (hit.near.metres > kStreetReach) {
    place.calle = kNoName;
    place.refCalle = "";
    place.numero = -1;
    city = NearestCity(book, at);
  } else {
    const Road& road = hit.map->roads[hit.near.road];
    place.calle = road.name.c_str();
    place.refCalle = road.ref.c_str();
    place.numero = hit.map->HouseNumberAt(hit.near.road, at);
    city = CityOfRoad(book, *hit.map, hit.near.road, world_->townName);
  }
  // With no city (-1) the main map's town name and the book's default country stand in; a country
  // index outside the list gives an empty country.
  place.ciudad = city >= 0 ? book.cities[city].name.c_str() : world_->townName.c_str();
  int country = city >= 0 ? book.cities[city].country : book.defaultCountry;
  place.pais =
      country >= 0 && size_t(country) < book.countries.size() ? book.countries[country].name.c_str() : "";
  // The country is the place's area too, as for the places the address search finds.
  place.area = place.pais;
  return true;
}

// Writes place only on success, so a false return leaves the caller's value as it was. A position
// for which neither map has a road still succeeds, carrying just its coordinate and kind.
bool WorldEngine::PlaceOfKind(TGeoCode& place, int kind, uint32_t tick) const {
  switch (kind) {
    case kGeoPosicionActual: {
      if (!drive_->HasFix(tick) && !Simulating(tick)) return false;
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
    case kGeoUltimoDestino: {
      TPuntoCoord at;
      if (!LastDestination(at)) return false;
      TGeoCode found;
      if (!ReverseGeocode(at, found)) found.SetCoord(at);
      found.kind = kGeoUltimoDestino;
      place = found;
      return true;
    }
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

// Goes from the address data to house number, street and town centre, stopping at the first that
// answers. A numero of -1 skips the house step. The centre also catches an unknown street in the
// main town, so true does not mean the street was found.
bool WorldEngine::RecomputeCoord(TGeoCode& place) const {
  if (world_->Addresses().Locate(place)) return true;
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
