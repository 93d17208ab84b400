/*
 * Answers address searches typed letter by letter and turns a chosen place into a coordinate.
 * Search picks one of three lookups, and each narrows a list sorted by capitals to the run of
 * names that share the prefix, copies out a page of it and gathers the characters that may follow.
 * CitiesOf decides which city records a place means, for street searches, cross-street searches
 * and Locate alike. Sorted street lists are kept per set of city records, so a change of the
 * streets has to be accompanied by ClearCache.
 */
#include "platform/engine/world/Addresses.h"

#include <algorithm>

#include "base/DString.h"
#include "platform/engine/world/World.h"

namespace world {

namespace {

// Bytes of the UTF-8 character that starts with this byte (1 for a stray byte).
size_t CharLength(unsigned char lead) {
  // A continuation byte (0x80 to 0xBF) and a byte of 0xF8 or above count as one, so a scan moves
  // on over malformed text.
  if (lead >= 0xF0 && lead < 0xF8) return 4;
  if (lead >= 0xE0) return lead < 0xF0 ? 3 : 1;
  if (lead >= 0xC0) return 2;
  return 1;
}

bool StartsWith(const std::string& text, const std::string& prefix) {
  return text.compare(0, prefix.size(), prefix) == 0;
}

// The first position in [from, to) where pred turns false; pred holds on a prefix of it.
template <class Pred>
size_t PartitionPoint(size_t from, size_t to, Pred pred) {
  while (from < to) {
    size_t middle = from + (to - from) / 2;
    if (pred(middle))
      from = middle + 1;
    else
      to = middle;
  }
  return from;
}

// The positions of a sorted list of names (key(i) in capitals) that begin with prefix.
template <class Key>
std::pair<size_t, size_t> PrefixRange(size_t count, const std::string& prefix, Key key) {
  // Names with a common prefix lie side by side in sorted order: with BAY, HARBOUR, HARWICK, HILL
  // and the prefix HAR, lo is 1 and hi is 3.
  size_t lo = PartitionPoint(0, count, [&](size_t i) { return key(i) < prefix; });
  size_t hi = PartitionPoint(lo, count, [&](size_t i) { return StartsWith(key(i), prefix); });
  return {lo, hi};
}

// The characters that follow prefix in the names of the range, each once, in order: one
// look per character, skipping the names that share it.
template <class Key>
std::string NextCharacters(size_t lo, size_t hi, const std::string& prefix, Key key) {
  std::string next;
  size_t at = lo;
  while (at < hi) {
    const std::string& name = key(at);
    // A name no longer than the prefix has nothing to follow it.
    if (name.size() <= prefix.size()) {
      ++at;
      continue;
    }
    // The minimum keeps a character cut off at the end of the name from being counted beyond it.
    size_t length =
        std::min(CharLength(static_cast<unsigned char>(name[prefix.size()])), name.size() - prefix.size());
    std::string longer = name.substr(0, prefix.size() + length);
    next += longer.substr(prefix.size());
    // The name at this position begins with longer itself, so the search moves on by at least one.
    // For HAR in the list above, HARB leads to HARWICK and HARW ends the run, giving BW.
    at = PartitionPoint(at, hi, [&](size_t i) { return StartsWith(key(i), longer); });
  }
  return next;
}

std::string Trimmed(const std::string& text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  return text.substr(a, text.find_last_not_of(" \t") - a + 1);
}

}  // namespace

AddressBook::AddressBook() = default;
AddressBook::~AddressBook() = default;
AddressBook::AddressBook(AddressBook&&) noexcept = default;
AddressBook& AddressBook::operator=(AddressBook&&) noexcept = default;

std::string AddressBook::Upper(const std::string& text) {
  DString upper(text.c_str());
  upper.A_Mayusculas(true);
  return upper.c_str();
}

int AddressBook::FindCountry(const std::string& name) const {
  for (size_t i = 0; i < countries.size(); ++i)
    if (countries[i].name == name) return int(i);
  return -1;
}

int AddressBook::Search(const TGeoCode& query, int first, int max, std::vector<TGeoCode>& found,
                        std::string& next) {
  found.clear();
  next.clear();
  // A negative first would reach before the matching run; a max of 0 still yields the count and
  // the next characters.
  first = std::max(first, 0);
  max = std::max(max, 0);
  // Tested before the kind, so a cross street wins even in a query of the city kind.
  if (query.cruce.Length() > 0) return SearchCrossStreets(query, first, max, found, next);
  if (query.kind == kGeoDireccion) return SearchCities(Upper(query.ciudad.c_str()), first, max, found, next);
  return SearchStreets(query, first, max, found, next);
}

int AddressBook::SearchCities(const std::string& prefix, int first, int max, std::vector<TGeoCode>& found,
                              std::string& next) const {
  if (prefix.empty()) return 0;
  std::vector<int> order;
  for (size_t i = 0; i < cities.size(); ++i)
    if (cities[i].country == defaultCountry) order.push_back(int(i));
  // The records of a city with parts share its name, so the part settles their order.
  std::sort(order.begin(), order.end(), [&](int a, int b) {
    return cities[a].upper != cities[b].upper ? cities[a].upper < cities[b].upper
                                              : cities[a].part < cities[b].part;
  });
  auto key = [&](size_t i) -> const std::string& { return cities[order[i]].upper; };
  auto range = PrefixRange(order.size(), prefix, key);
  for (size_t i = range.first + first; i < range.second && int(found.size()) < max; ++i)
    found.push_back(CityPlace(order[i]));
  // Taken from the whole run, not just the page copied out above.
  next = NextCharacters(range.first, range.second, prefix, key);
  return int(range.second - range.first);
}

int AddressBook::SearchStreets(const TGeoCode& query, int first, int max, std::vector<TGeoCode>& found,
                               std::string& next) {
  std::vector<int> records = CitiesOf(query);
  if (records.empty()) return 0;
  const std::vector<int>& index = StreetIndex(records);
  // An empty index means that the city has no streets at all, not that the text matched none; the
  // placeholder counts as one match but is handed out only with the first page.
  if (index.empty()) {
    TGeoCode placeholder = CityPlace(records.front());
    placeholder.calle = kNoName;
    if (max > 0 && first == 0) found.push_back(placeholder);
    return 1;
  }
  std::string prefix = Upper(query.calle.c_str());
  auto key = [&](size_t i) -> const std::string& { return streets[index[i]].upper; };
  auto range = PrefixRange(index.size(), prefix, key);
  for (size_t i = range.first + first; i < range.second && int(found.size()) < max; ++i)
    found.push_back(StreetPlace(streets[index[i]], query));
  next = NextCharacters(range.first, range.second, prefix, key);
  return int(range.second - range.first);
}

int AddressBook::SearchCrossStreets(const TGeoCode& query, int first, int max, std::vector<TGeoCode>& found,
                                    std::string& next) const {
  int s = StreetOf(query);
  if (s < 0) return 0;
  const Street& street = streets[s];
  std::string prefix = Trimmed(query.cruce.c_str());
  prefix = prefix == "*" ? std::string() : Upper(prefix);
  auto key = [&](size_t i) -> const std::string& { return street.junctions[i].upper; };
  auto range = PrefixRange(street.junctions.size(), prefix, key);
  for (size_t i = range.first + first; i < range.second && int(found.size()) < max; ++i) {
    const Junction& j = street.junctions[i];
    TGeoCode place = StreetPlace(street, query);
    // The roles swap: the crossing road becomes the place's street and the queried street its
    // cross street. The house-number range belonged to the queried street, so it is cleared.
    place.calle = j.cross.c_str();
    place.refCalle = j.ref.c_str();
    place.cruce = street.name.c_str();
    place.numeroDesde = place.numeroHasta = 0;
    place.SetCoord(j.at);
    found.push_back(place);
  }
  next = NextCharacters(range.first, range.second, prefix, key);
  return int(range.second - range.first);
}

std::vector<int> AddressBook::CitiesOf(const TGeoCode& place) const {
  std::vector<int> records;
  std::string part = place.barrio.c_str();
  std::string name = Upper(place.ciudad.c_str());
  int country = place.area.Length() > 0 ? FindCountry(place.area.c_str()) : defaultCountry;
  for (size_t i = 0; i < cities.size(); ++i) {
    const City& c = cities[i];
    // A city number of 0 or more decides alone, without country or name; an unknown country gives
    // -1 and so finds no city of a listed country by name.
    bool same = place.numCiudad >= 0 ? c.number == place.numCiudad : c.country == country && c.upper == name;
    if (same && (part.empty() || c.part == part)) records.push_back(int(i));
  }
  return records;
}

int AddressBook::StreetOf(const TGeoCode& place) const {
  std::vector<int> records = CitiesOf(place);
  std::string name = Upper(place.calle.c_str());
  // The whole name has to match here, not a prefix, and the first street in book order wins when
  // several parts of a city have one of that name.
  for (size_t i = 0; i < streets.size(); ++i)
    if (streets[i].upper == name &&
        std::find(records.begin(), records.end(), streets[i].city) != records.end())
      return int(i);
  return -1;
}

const std::vector<int>& AddressBook::StreetIndex(const std::vector<int>& cityRecords) {
  auto cached = streetIndex_.find(cityRecords);
  if (cached != streetIndex_.end()) return cached->second;
  std::vector<int> index;
  for (size_t i = 0; i < streets.size(); ++i)
    if (std::find(cityRecords.begin(), cityRecords.end(), streets[i].city) != cityRecords.end())
      index.push_back(int(i));
  std::stable_sort(index.begin(), index.end(),
                   [&](int a, int b) { return streets[a].upper < streets[b].upper; });
  // References into a map survive later insertions, so the caller's list stays valid until
  // ClearCache.
  return streetIndex_[cityRecords] = std::move(index);
}

TGeoCode AddressBook::CityPlace(int index) const {
  const City& c = cities[index];
  TGeoCode place;
  place.kind = kGeoDireccion;
  place.area = c.country >= 0 ? countries[c.country].name.c_str() : "";
  place.ciudad = c.name.c_str();
  place.barrio = c.part.c_str();
  place.numCiudad = c.number;
  place.provincia = c.region.c_str();
  place.codPostal = c.postcode.c_str();
  return place;
}

TGeoCode AddressBook::StreetPlace(const Street& street, const TGeoCode& query) const {
  TGeoCode place = street.city >= 0 ? CityPlace(street.city) : query;
  place.calle = street.name.c_str();
  place.refCalle = street.ref.c_str();
  place.numeroDesde = street.low;
  place.numeroHasta = street.high;
  // -1 stands for no house number, which Locate tells apart by testing for 0 or more.
  place.numero = -1;
  return place;
}

bool AddressBook::Locate(TGeoCode& place) const {
  std::vector<int> records = CitiesOf(place);
  if (records.empty()) return false;
  // The centre is the fallback, so an unknown street in a known city still succeeds.
  TPuntoCoord at = cities[records.front()].centre;
  int s = place.calle.Length() > 0 ? StreetOf(place) : -1;
  if (s >= 0 && streets[s].map != nullptr) {
    const Street& street = streets[s];
    // A number that is not found on the street's roads falls back to their middle, as does a
    // missing one.
    if (!(place.numero >= 0 && street.map->HouseNumberPointOn(street.roads, place.numero, at)))
      street.map->RoadsMiddle(street.roads, at);
  }
  place.SetCoord(at);
  return true;
}

}  // namespace world
