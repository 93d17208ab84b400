// The places reader (history, favourites, itinerary) over arbitrary bytes. A list it takes
// is written and read again, which must give the same text; each place is listed as the
// history rows do, and the list goes through the operations the screens use (sorting,
// swapping, removing, home, the leg texts).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/engine/world/PlacesFile.h"

namespace {

void Check(bool condition) {
  if (!condition) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  TListaGeoCodes list;
  std::string error;
  if (!world::ReadPlaces(bytes, list, error)) return 0;
  const std::string written = world::WritePlaces(list);
  TListaGeoCodes again;
  Check(world::ReadPlaces(written, again, error));
  Check(again.count == list.count);
  Check(world::WritePlaces(again) == written);
  for (int i = 0; i < list.count; ++i) {
    const TGeoCode& place = *list[i];
    if (place.coord.Rellenado()) (void)place.coord.Coord_a_String(false, -1);
  }
  list.SortBy(0);
  DString text;
  for (int i = -1; i <= list.count; ++i) {
    list.FormateaDistancia(i, text);
    list.FormateaTiempo(i, text);
  }
  list.Intercambia(0, list.count - 1);
  list.Anyade_Home(new TGeoCode());
  Check(list.Casa() != nullptr);
  while (list.count > 0) Check(list.Quita(list.count - 1));
  return 0;
}
