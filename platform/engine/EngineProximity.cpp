// The facade's proximity search over the POI files of the demo world.
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/world/PoiFiles.h"

namespace {

// kNearby fills `places` with geocodes, while the other two kinds both hand over the file's
// category tree through `elements`.
constexpr int32_t kNearby = 4;
constexpr int32_t kCategoryRoot = 20;
constexpr int32_t kCategoryTree = 52;

// An empty name selects world::kRoutingMapPois. Find may answer null, so callers check the file
// before reading its tree or categories.
const world::PoiFile* FileOf(TOrvaneEngineInterface& engine, const DString& mapFile) {
  const char* name = mapFile.Length() > 0 ? mapFile.c_str() : world::kRoutingMapPois;
  return engine.Mundo().motor.world().Pois().Find(name);
}

// Mode 0 the car's position, 1 the map cursor, 2 the reference's own coordinate.
bool ReferencePoint(TOrvaneEngineInterface& engine, int32_t mode, const TGeoCode& reference,
                    TPuntoCoord& at) {
  // The lookups below work on this copy, because the caller's reference is const.
  TGeoCode place(reference);
  if (mode == 0 || mode == 1) {
    if (!engine.GetGeocode(place, mode == 0 ? kGeoPosicionActual : kGeoCursor)) return false;
  } else if (!place.TieneCoord() && !engine.ReCalcula_Coord_Geocode(place)) {
    return false;
  }
  // `at` is written only on success; after a false answer it keeps what the caller had in it.
  at = place.coord;
  return true;
}

// Appends the places found and answers how many this call added, whatever `places` held before.
// Zero stands both for nothing found and for a search that could not start.
int32_t Nearby(TOrvaneEngineInterface& engine, const world::PoiFile* file, int category, int32_t mode,
               const TGeoCode& reference, VectorP<TGeoCode>& places) {
  TPuntoCoord at;
  // The reference point is resolved last, so a null file or a category below -1 costs no position
  // lookup. Category -1 itself goes on to PlacesNear.
  if (file == nullptr || category < -1 || !ReferencePoint(engine, mode, reference, at)) return 0;
  std::vector<TGeoCode> found;
  world::PlacesNear(*file, category, at, found);
  // `found` ends with this call and VectorP holds pointers, so each place gets a heap copy of its
  // own.
  for (TGeoCode& place : found) places.Inserta(new TGeoCode(place));
  return static_cast<int32_t>(found.size());
}

}  // namespace

int32_t TOrvaneEngineInterface::GetProximityPOIS(int32_t kind, TElementoGPS* parent, int32_t mode,
                                                 const TGeoCode& reference, const DString& mapFile,
                                                 VectorP<TElementoGPS>& elements, VectorP<TGeoCode>& places) {
  const world::PoiFile* file = FileOf(*this, mapFile);
  int32_t given = 0;
  if ((kind == kCategoryTree || kind == kCategoryRoot) && file != nullptr && file->tree != nullptr) {
    // This is the file's own tree, not a copy, so it counts as one element given however many
    // categories lie below it.
    elements.Inserta(file->tree.get());
    given = 1;
  } else if (kind == kNearby && file != nullptr) {
    given = Nearby(*this, file, world::CategoryOfElement(*file, parent), mode, reference, places);
  }
  // The recorded result means something was given: a nearby search that ran and found nothing is
  // recorded as false.
  engine_record::Add(engine_test::CallKind::Call, "GetProximityPOIS",
                     std::to_string(kind) + " " + std::to_string(mode) + " " + mapFile.c_str(), given > 0);
  return given;
}

// Answers nearby searches only; the tree kinds give 0 here and the element list stays untouched.
// With five categories, numbers up to 4 are accepted and 5 is refused, while the lower limit is
// checked in Nearby.
int32_t TOrvaneEngineInterface::GetProximityPOIS(int32_t kind, int32_t category, int32_t mode,
                                                 const TGeoCode& reference, const DString& mapFile,
                                                 VectorP<TElementoGPS>&, VectorP<TGeoCode>& places) {
  const world::PoiFile* file = FileOf(*this, mapFile);
  int32_t given = 0;
  if (kind == kNearby && file != nullptr && category < static_cast<int32_t>(file->categories.size()))
    given = Nearby(*this, file, category, mode, reference, places);
  // The "#" marks a category number, which tells these records from those of the overload taking
  // an element.
  engine_record::Add(engine_test::CallKind::Call, "GetProximityPOIS",
                     std::to_string(kind) + " #" + std::to_string(category) + " " + mapFile.c_str(),
                     given > 0);
  return given;
}
