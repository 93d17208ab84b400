// The places reader (history, favourites, itinerary) over arbitrary bytes: what it takes
// is written and must read back to the same text, and each place is listed as the history
// rows do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/world/PlacesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  TListaGeoCodes list;
  std::string error;
  if (!world::ReadPlaces(bytes, list, error)) return 0;
  const std::string written = world::WritePlaces(list);
  TListaGeoCodes again;
  if (!world::ReadPlaces(written, again, error) || again.count != list.count ||
      world::WritePlaces(again) != written)
    std::abort();
  for (int i = 0; i < list.count; ++i) {
    const TGeoCode& place = *list[i];
    if (place.coord.Rellenado()) (void)place.coord.Coord_a_String(false, -1);
  }
  return 0;
}
