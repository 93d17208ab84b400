// The streets of the address data, made from the world's roads (AddressFile.h).
#include <algorithm>
#include <limits>
#include <map>
#include <unordered_map>

#include "platform/engine/world/AddressFile.h"
#include "platform/engine/world/World.h"

namespace world {

namespace {

// The comparison is strict, so of two equally near records the earlier one wins; -1 comes back for
// a book without cities, which BuildStreets turns away first.
int NearestCity(const AddressBook& book, const TPuntoCoord& p) {
  int best = -1;
  double bestMetres = std::numeric_limits<double>::infinity();
  for (size_t i = 0; i < book.cities.size(); ++i) {
    double m = book.cities[i].centre.Distancia(p);
    if (m < bestMetres) {
      bestMetres = m;
      best = int(i);
    }
  }
  return best;
}

void SetRange(const World& w, Street& street) {
  bool any = false;
  for (const HouseRange& range : w.ranges) {
    if (std::find(street.roads.begin(), street.roads.end(), range.road) == street.roads.end()) continue;
    int lo = std::min(range.from, range.to), hi = std::max(range.from, range.to);
    street.low = any ? std::min(street.low, lo) : lo;
    street.high = any ? std::max(street.high, hi) : hi;
    any = true;
  }
}

// Every other road at a node of the street, once per crossing name.
void SetJunctions(const World& w, const std::unordered_map<int, std::vector<int>>& roadsAtNode,
                  Street& street) {
  for (int r : street.roads) {
    for (int n : w.roads[r].nodes) {
      auto at = roadsAtNode.find(n);
      if (at == roadsAtNode.end()) continue;
      for (int other : at->second) {
        const Road& road = w.roads[other];
        if (road.name == street.name) continue;
        Junction j;
        // Nameless roads share one name here, so a street lists at most one such crossing, at the
        // first node where one is met.
        j.cross = road.name.empty() ? kNoName : road.name;
        bool known = std::any_of(street.junctions.begin(), street.junctions.end(),
                                 [&](const Junction& k) { return k.cross == j.cross; });
        if (known) continue;
        j.upper = AddressBook::Upper(j.cross);
        j.ref = road.ref;
        j.at = w.nodes[n].coord;
        street.junctions.push_back(j);
      }
    }
  }
  // SearchCrossStreets looks the junctions up by binary search, which needs this order.
  std::sort(street.junctions.begin(), street.junctions.end(),
            [](const Junction& a, const Junction& b) { return a.upper < b.upper; });
}

}  // namespace

void BuildStreets(const World& w, AddressBook& book) {
  // Cached lists hold street ids and would miss the streets added below.
  book.ClearCache();
  if (book.cities.empty()) return;
  std::map<std::pair<int, std::string>, int> byCityAndName;
  std::unordered_map<int, std::vector<int>> roadsAtNode;
  for (size_t r = 0; r < w.roads.size(); ++r) {
    const Road& road = w.roads[r];
    // This comes before the skip, since nameless roads still count as crossings.
    for (int n : road.nodes) roadsAtNode[n].push_back(int(r));
    if (road.name.empty() || road.nodes.empty()) continue;
    // The middle node decides for the whole road, even one that runs through two cities.
    int city = NearestCity(book, w.nodes[road.nodes[road.nodes.size() / 2]].coord);
    auto key = std::make_pair(city, road.name);
    auto found = byCityAndName.find(key);
    if (found == byCityAndName.end()) {
      Street street;
      street.name = road.name;
      street.ref = road.ref;
      street.upper = AddressBook::Upper(road.name);
      street.city = city;
      // Only the address is kept, so the world has to stay in place as long as Locate may use the
      // street.
      street.map = &w;
      found = byCityAndName.emplace(key, int(book.streets.size())).first;
      book.streets.push_back(std::move(street));
    }
    book.streets[found->second].roads.push_back(int(r));
  }
  // A second pass, because the ranges and crossings need each street's full road list and the
  // finished node table.
  for (auto& entry : byCityAndName) {
    Street& street = book.streets[entry.second];
    SetRange(w, street);
    SetJunctions(w, roadsAtNode, street);
  }
}

}  // namespace world
