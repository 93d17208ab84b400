// The facade's calls on maps and storage cards: whether the routable map is there for a
// search or a route, and a storage card coming or going.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/Shell.h"
#include "platform/engine/StringNomFitx.h"

using engine_test::CallKind;

namespace {

bool IsEmpty(const char* text) {
  return text == nullptr || *text == 0;
}

// An open map whose file name (with extension) is `file`, case ignored.
bool NamesAnOpenMap(TElementoGPS* files, const char* file) {
  if (files == nullptr) return false;
  TStringNomFitx wanted(TStringNomFitx(file).nom_fitx_ext());
  for (int i = 0; i < files->NumChildren(); ++i) {
    TElementoGPS* map = files->Child(i);
    if (map->tipo == teMapa && TStringNomFitx(map->name) == wanted) return true;
  }
  return false;
}

std::vector<std::string> PresentCardRoots() {
  std::vector<std::string> roots;
  WIN32_FIND_DATAW found{};
  HANDLE search = PocketSH_FindFirstFlashCard(&found);
  if (search == INVALID_HANDLE_VALUE) return roots;
  do {
    roots.push_back(std::string("\\") + DString(found.cFileName).c_str());
  } while (PocketSH_FindNextFlashCard(search, &found));
  FindClose(search);
  return roots;
}

bool OnRemovedCard(const TArchivo& file, const std::vector<std::string>& present) {
  TStringNomFitx path(file.ruta);
  for (const std::string& card : engine_shell::FlashCardRoots()) {
    if (!path.Es_Archivo_Hijo(card.c_str())) continue;
    bool stillThere = std::any_of(present.begin(), present.end(), [&](const std::string& root) {
      return TStringNomFitx(root.c_str()) == TStringNomFitx(card.c_str());
    });
    if (!stillThere) return true;
  }
  return false;
}

}  // namespace

// Nothing of the library may keep pointing into an element that goes.
void TOrvaneEngineInterface::ForgetElement(TElementoGPS* element) {
  if (viewer != nullptr && viewer->datos.selectedElement != nullptr &&
      viewer->datos.selectedElement->IsInside(element))
    viewer->datos.selectedElement = nullptr;
  world::MapState& map = Mundo().motor.map();
  if (map.focus != nullptr && map.focus->IsInside(element)) map.focus = nullptr;
}

bool TOrvaneEngineInterface::Carga_Mapa_Vectorial_Routing(int32_t mode, const char* file) {
  // A POI file of the world lies with the routable map.
  bool loaded = HayMapasRutablesOnRoad() && (IsEmpty(file) || NamesAnOpenMap(archivos.lista, file) ||
                                             Mundo().motor.world().Pois().Find(file) != nullptr);
  engine_record::Add(CallKind::Call, "Carga_Mapa_Vectorial_Routing",
                     std::to_string(mode) + " " + engine_record::Quoted(file), loaded);
  return loaded;
}

void TOrvaneEngineInterface::SD_Changed(bool removed) {
  archivos.tarjetas = PresentCardRoots();
  int closed = 0;
  TElementoGPS* files = archivos.lista;
  for (int i = files != nullptr ? files->NumChildren() - 1 : -1; removed && i >= 0; --i) {
    TElementoGPS* child = files->Child(i);
    if (child->tipo != teArchivo || !OnRemovedCard(*static_cast<TArchivo*>(child), archivos.tarjetas))
      continue;
    // Closed as a deactivated file is, so that what it brought goes with it.
    ForgetElement(child);
    Mundo().CierraArchivo(child);
    closed++;
  }
  engine_record::Add(CallKind::Call, "SD_Changed",
                     std::string(removed ? "1" : "0") + " " + std::to_string(closed), true);
}
