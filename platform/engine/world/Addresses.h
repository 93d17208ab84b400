// The address data of the demo world: the countries with their on-screen keyboards, the
// cities (a city with parts has one record per part), their streets with house-number
// ranges and geometry, and the streets' intersections. The search screens ask it
// key by key, so a query is a binary search over names kept in capitals and sorted.
//
// Queries (TGeoCode in, places out):
//   cross street  the query names a cross street: the intersections of the query's street
//                 whose crossing street begins with it ("*" or blanks: all of them)
//   city          kind 1: the cities of the default country whose name begins with the
//                 query's city; an empty name finds none
//   street        otherwise: the streets of the query's city (its number, else its name;
//                 its part when given) beginning with the query's street, "" all of them;
//                 a city without named streets answers one "..." street
// Matching is a prefix match in capitals. A query answers at most the places asked for,
// the number of all matches and the characters that may follow the typed text over all
// of them.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/engine/GeoCode.h"
#include "platform/engine/PuntoCoord.h"

namespace world {

class World;

struct Country {
  std::string name;
  std::u16string keyboard;  // the on-screen keyboard's layouts text
};

struct City {
  std::string name;
  std::string part;      // "" for a city without parts
  std::string region;    // the "{H244}" text
  std::string postcode;  // the "{R185}" text
  int number = -1;
  int country = -1;
  TPuntoCoord centre;
  std::string upper;  // name in capitals
};

// Where a street meets another; cross is "..." when that road has no name.
struct Junction {
  std::string cross;
  std::string upper;
  std::string ref;
  TPuntoCoord at;
};

struct Street {
  std::string name;
  std::string ref;
  std::string upper;
  int city = -1;                    // index in cities
  int low = 0, high = 0;            // house-number range; 0 0 without numbers
  const World* map = nullptr;       // the world whose roads these are
  std::vector<int> roads;           // roads of that world
  std::vector<Junction> junctions;  // sorted by upper
};

// The placeholder the engine answers for a street or cross street it cannot name.
constexpr const char* kNoName = "...";

class AddressBook {
 public:
  AddressBook();
  ~AddressBook();
  AddressBook(AddressBook&&) noexcept;
  AddressBook& operator=(AddressBook&&) noexcept;

  std::vector<Country> countries;
  std::vector<City> cities;
  std::vector<Street> streets;
  int defaultCountry = -1;
  // The other towns: road networks of their own, kept apart from the demo town's map.
  std::unique_ptr<World> otherTowns;

  // Answers the number of matches (0 when none) and fills found with at most max of them
  // from the first; next gets the characters that may follow, in capitals.
  int Search(const TGeoCode& query, int first, int max, std::vector<TGeoCode>& found, std::string& next);
  // The coordinate of a place from its texts: the house number along its street, else the
  // street's middle, else the city's centre. False when the book does not know the place.
  bool Locate(TGeoCode& place) const;

  int FindCountry(const std::string& name) const;
  // Forgets the sorted street lists made for earlier queries.
  void ClearCache() { streetIndex_.clear(); }

  // A name in capitals, as queries compare it.
  static std::string Upper(const std::string& text);

 private:
  int SearchCities(const std::string& prefix, int first, int max, std::vector<TGeoCode>& found,
                   std::string& next) const;
  int SearchStreets(const TGeoCode& query, int first, int max, std::vector<TGeoCode>& found,
                    std::string& next);
  int SearchCrossStreets(const TGeoCode& query, int first, int max, std::vector<TGeoCode>& found,
                         std::string& next) const;
  // The city records a place names: its number (or its name in the default country) and
  // its part when it has one.
  std::vector<int> CitiesOf(const TGeoCode& place) const;
  int StreetOf(const TGeoCode& place) const;
  const std::vector<int>& StreetIndex(const std::vector<int>& cityRecords);
  TGeoCode CityPlace(int city) const;
  TGeoCode StreetPlace(const Street& street, const TGeoCode& query) const;

  // Sorted street ids per set of city records, built when first asked.
  std::map<std::vector<int>, std::vector<int>> streetIndex_;
};

}  // namespace world
