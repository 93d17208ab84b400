// The context menus of GPS elements: which commands the engine offers for an element, by
// its kind and by where the menu is shown.
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DataCommands.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/FileRequestCommands.h"
#include "platform/engine/TextEntryCommands.h"
#include "platform/engine/Visor.h"

namespace {

constexpr int32_t kSeparator = 10;

bool HasPosition(const TElementoGPS& e) {
  switch (e.tipo) {
    case teBaliza:
    case tePOI:
    case teRadar:
    case teRutaPunto:
    case teGeoCode:
      return true;
    case teTrack:
    case teRuta:
      return !static_cast<const TTrackRutaBase&>(e).puntos.empty();
    default:
      return false;
  }
}

// Folders and lists: what they hold is also listed flat.
bool HoldsElements(TElementoGPS& e) {
  return (e.tipo == teLista || e.tipo == teListaTracks) && e.NumChildren() > 0;
}

bool IsLine(const TElementoGPS& e) {
  return e.tipo == teTrack || e.tipo == teRuta;
}

// The command that takes the car to the element, 0 for none.
int32_t GoCommand(const TElementoGPS& e) {
  if (!HasPosition(e)) return 0;
  return e.tipo == teTrack ? cmdFollowTrack : e.tipo == teRuta ? cmdFollowRoute : cmdGoToIt;
}

int32_t DeleteCommand(const TElementoGPS& e) {
  switch (e.tipo) {
    case teBaliza:
      return cmdDeleteWaypoint;
    case teRuta:
      return cmdDeleteRoute;
    case teTrack:
      return cmdDeleteTrack;
    default:
      return 0;
  }
}

// Separators only between commands.
class MenuFiller {
 public:
  explicit MenuFiller(TVectorComandas& list) : list_(list), start_(list.Count()) {}
  void Add(int32_t id) {
    if (id == 0) return;
    if (pendingSeparator_) list_.Anyade_Comanda(kSeparator);
    pendingSeparator_ = false;
    list_.Anyade_Comanda(id);
  }
  void Separator() { pendingSeparator_ = list_.Count() > start_; }

 private:
  TVectorComandas& list_;
  int start_;
  bool pendingSeparator_ = false;
};

void FillButtons(MenuFiller& menu, TElementoGPS& e) {
  if (HasPosition(e)) menu.Add(cmdZoomToIt);
  if (e.tipo != teLista && e.tipo != teListaTracks) menu.Add(cmdProperties);
  if (IsLine(e)) menu.Add(cmdShowTrackGraph);
}

// inTree: the data tree's menu, where a folder's elements may also be listed flat.
void FillFull(MenuFiller& menu, TElementoGPS& e, bool inTree) {
  menu.Add(GoCommand(e));
  if (HasPosition(e)) menu.Add(cmdZoomToIt);
  menu.Separator();
  if (e.IsActivatable() && e.tipo != teArchivo) menu.Add(cmdShownOnMap);
  if (e.tipo != teLista && e.tipo != teListaTracks) menu.Add(cmdProperties);
  if (inTree && HoldsElements(e)) menu.Add(cmdShowElements);
  if (IsLine(e)) menu.Add(cmdShowTrackGraph);
  if (DeleteCommand(e) != 0) menu.Add(cmdSaveAs);
  if (e.tipo == teBaliza || IsLine(e)) menu.Add(cmdRename);
  menu.Separator();
  menu.Add(e.tipo == teArchivo ? cmdCloseFile : DeleteCommand(e));
}

void FillMap(MenuFiller& menu, TElementoGPS& e) {
  menu.Add(GoCommand(e));
  menu.Add(cmdProperties);
  menu.Add(DeleteCommand(e));
}

void FillPropertySheet(MenuFiller& menu, TElementoGPS& e) {
  if (HasPosition(e)) menu.Add(cmdZoomToIt);
  if (IsLine(e)) menu.Add(cmdShowTrackGraph);
  menu.Add(GoCommand(e));
}

}  // namespace

void TOrvaneEngineInterface::GetContextMenuMapa(TVectorComandas& list, int32_t flags, TElementoGPS* element) {
  // The map's own menu starts with the map's commands of the command-list file.
  const bool mapMenu =
      (flags & kMenuMapa) != 0 && (flags & (kMenuBotones | kMenuPropiedad | kMenuArbol)) == 0;
  if (mapMenu) list.LeeContexto("map");
  if (element == nullptr) return;
  if (mapMenu && list.Count() > 0) list.Anyade_Comanda(kSeparator);
  MenuFiller menu(list);
  if (flags & kMenuBotones)
    FillButtons(menu, *element);
  else if (flags & kMenuPropiedad)
    FillPropertySheet(menu, *element);
  else if (flags & kMenuArbol)
    FillFull(menu, *element, true);
  else if (flags & kMenuMapa)
    FillMap(menu, *element);
}

void TVisor_OrvanePocket::Get_Context_Menu_List(int32_t kind, TElementoGPS* element, TVectorComandas& list) {
  if (element == nullptr) return;
  MenuFiller menu(list);
  if (kind == 4 && element == engine->archivos.lista) {
    menu.Add(cmdOpenFile);
  } else if (kind == 4 && element->tipo == teMapa) {
    menu.Add(cmdProperties);
  } else {
    FillFull(menu, *element, false);
  }
}
