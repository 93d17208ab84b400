/*
 * Maps an element of a file's category tree to its category index and lists that category's places
 * by distance.
 */
#include <algorithm>

#include "platform/engine/world/PoiFiles.h"

namespace world {

int CategoryOfElement(const PoiFile& file, const TElementoGPS* element) {
  if (element == nullptr || element == file.tree.get()) return -1;
  // A file without categories has no tree, so an element that is not null cannot belong to it.
  if (file.tree == nullptr) return -2;
  for (int i = 0; i < file.tree->NumChildren(); ++i)
    if (file.tree->Child(i) == element) return i;
  return -2;
}

void PlacesNear(const PoiFile& file, int category, const TPuntoCoord& at, std::vector<TGeoCode>& found) {
  // Sort indices by distance first: building a place costs far more than comparing two.
  std::vector<std::pair<double, size_t>> near;
  for (size_t i = 0; i < file.places.size(); ++i)
    if (category < 0 || file.places[i].category == category)
      near.emplace_back(at.Distancia(file.places[i].at), i);
  // Stable, so places equally far away keep their name order.
  std::stable_sort(near.begin(), near.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  found.reserve(found.size() + near.size());
  for (const auto& [distance, index] : near) {
    // No reference is passed, as the distance is already known and set next.
    found.push_back(file.PlaceOf(file.places[index], nullptr));
    found.back().distancia = distance;
  }
}

}  // namespace world
