// The places gone to, most recent first, kept in the user's history file.
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/WorldEngine.h"
#include "platform/engine/world/WorldFiles.h"
#include "platform/win32/WriteWhole.h"

namespace world {

namespace {

bool Same(const DString& a, const DString& b) {
  return a.Strcmp(b.c_str()) == 0;
}

constexpr double kSameSpotMetres = 25.0;

// The same place reached again, whatever its distance or leg state of the moment; an
// address worked out twice may land a few metres apart.
bool SamePlace(const TGeoCode& a, const TGeoCode& b) {
  return a.kind == b.kind && Same(a.name, b.name) && Same(a.nombrePunto, b.nombrePunto) &&
         Same(a.calle, b.calle) && Same(a.cruce, b.cruce) && a.numero == b.numero &&
         Same(a.ciudad, b.ciudad) && Same(a.area, b.area) && a.TieneCoord() == b.TieneCoord() &&
         (!a.TieneCoord() || a.coord.Distancia(b.coord) < kSameSpotMetres);
}

}  // namespace

bool WorldEngine::RememberPlace(const TGeoCode& place) {
  TListaGeoCodes& history = world_->history;
  auto* entry = new TGeoCode(place);
  // Pointers into the engine's data and bitmaps do not outlive this call.
  entry->elemento = nullptr;
  entry->icono.dib = nullptr;
  entry->distancia = -1.0;
  if (!entry->TieneCoord()) RecomputeCoord(*entry);
  for (int i = history.count - 1; i >= 0; --i)
    if (SamePlace(*history[i], *entry)) history.Elimina(i);
  history.Inserta(entry, 0);
  while (history.count > kHistoryCap) history.Elimina(history.count - 1);
  if (userFolder_.empty()) return true;
  std::string path = userFolder_;
  if (path.back() != '/') path += '/';
  std::string why;
  return platform::WriteFileWhole(path + kHistoryFile, WritePlaces(history), &why);
}

}  // namespace world
