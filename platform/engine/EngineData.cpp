// The data set's elements as the data tree and the lists change them: activating, closing
// files, deleting, and whether an element still exists.
#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/Visor.h"

namespace {

// Keeps the element tree, the open files and the record of what each file brought in step. Opening
// a file enters its elements in contenido_ and makes it the current one; closing or deactivating
// it walks that entry to take them out again. Olvida clears the pointers and the saved path that
// refer to an element, and it reads parent links, so it runs before RemoveChild. Successful
// removals then tell the program that the data changed and ask for a repaint.
bool Holds(TElementoGPS* from, const TElementoGPS* wanted) {
  std::vector<TElementoGPS*> pending{from};
  while (!pending.empty()) {
    TElementoGPS* e = pending.back();
    pending.pop_back();
    if (e == nullptr) continue;
    if (e == wanted) return true;
    VectorP<TElementoGPS> children(0, 16, false);
    e->GetChildren(children);
    for (int i = 0; i < children.count; ++i) pending.push_back(children.slots[i]);
  }
  return false;
}

// Climbs the parent links, so e must still be alive; an element counts as inside itself, and null
// is inside nothing.
bool Inside(const TElementoGPS* e, const TElementoGPS* ancestor) {
  for (; e != nullptr; e = e->parent)
    if (e == ancestor) return true;
  return false;
}

// Elements the drive and the map keep pointers to stay as long as the world.
bool InWorldUse(const world::World& w, const TElementoGPS* e) {
  if (e == w.demoTrack || e == w.demoRouteElement) return true;
  // The test runs upwards from the stop, so a route that contains a stop's element counts as in
  // use, not just the element itself.
  for (const world::RouteStop& stop : w.demoRoute.stops)
    if (Inside(stop.element, e)) return true;
  return false;
}

// The parent is required because Borra removes the element through it; files are not among these
// types and go through CierraArchivo.
bool Deletable(const TElementoGPS& e) {
  switch (e.tipo) {
    case teBaliza:
    case teTrack:
    case teRuta:
    case teAdjunto:
      return e.parent != nullptr;
    default:
      return false;
  }
}

}  // namespace

bool TVisor_OrvanePocket::IsKnownElement(const TElementoGPS* element) {
  if (element == nullptr) return false;
  // Holds only compares the pointer with elements met on the way down from a root and never reads
  // through it, so the address of a deleted element does no harm here.
  if (Holds(datos.raiz, element) || Holds(engine->archivos.lista, element) ||
      Holds(configGroups_.get(), element))
    return true;
  // The elements that link fields open live as long as their owners.
  return EsSubElementoVivo(element);
}

// Nothing of the library may keep pointing into an element that goes.
void TMundoDemo::Olvida(TElementoGPS* element) {
  TVisor_OrvanePocket* viewer = engine_.viewer;
  if (viewer != nullptr && Inside(viewer->datos.selectedElement, element))
    viewer->datos.selectedElement = nullptr;
  world::MapState& map = motor.map();
  if (Inside(map.focus, element)) map.focus = nullptr;
  guardados_.erase(element);  // only saveable elements are kept, never what lies in them
}

bool TMundoDemo::CambiaActivacion(TElementoGPS* element, bool on) {
  // A file deactivated is deleted by the time the change is recorded.
  const std::string name = element->name.c_str();
  bool gone = false;
  if (element->tipo == teArchivo) {
    if (on)
      HazActual(element);
    else
      gone = CierraArchivo(element);
  }
  engine_record::Add(engine_test::CallKind::Call, on ? "Activate" : "Deactivate", name, true);
  // CierraArchivo has already notified when it closed the file; the true returned then tells the
  // caller not to use the element again.
  if (!gone) {
    AvisaDatosModificados();
    AvisaRepintado(false);
  }
  return gone;
}

// One file is the current one: it alone carries the active bit.
void TMundoDemo::HazActual(TElementoGPS* file) {
  TElementoGPS* files = engine_.archivos.lista;
  for (int i = 0; files != nullptr && i < files->NumChildren(); ++i) {
    TElementoGPS* open = files->Child(i);
    if (open->tipo == teArchivo) open->flags &= ~kElementoActivo;
  }
  file->flags |= kElementoActivo;
  engine_.archivos.actual = file;
}

bool TMundoDemo::Borra(TElementoGPS* element) {
  if (element == nullptr || !Deletable(*element) || InWorldUse(motor.world(), element)) return false;
  Olvida(element);
  // contenido_ must drop the element while its parent links hold, or a later CierraArchivo would
  // follow a dead pointer.
  DesenlazaContenido(element);
  bool removed = element->parent->RemoveChild(element);
  if (removed) {
    AvisaDatosModificados();
    AvisaRepintado(false);
  }
  return removed;
}

void TMundoDemo::ArchivoAbierto(TElementoGPS* file, std::vector<TElementoGPS*> brought) {
  // The entry is made even when nothing was brought, and a second call for the same file adds to
  // it.
  std::vector<TElementoGPS*>& held = contenido_[file];
  for (TElementoGPS* e : brought)
    if (e->IsActivatable()) e->flags |= kElementoActivo;
  held.insert(held.end(), brought.begin(), brought.end());
  HazActual(file);
}

void TMundoDemo::DesenlazaContenido(TElementoGPS* element) {
  for (auto& file : contenido_) {
    std::vector<TElementoGPS*>& held = file.second;
    held.erase(
        std::remove_if(held.begin(), held.end(), [element](TElementoGPS* e) { return Inside(e, element); }),
        held.end());
  }
}

bool TMundoDemo::CierraArchivo(TElementoGPS* file) {
  TElementoGPS* files = engine_.archivos.lista;
  // Only a direct child of the open-files list can be closed; anything else is left untouched.
  if (file == nullptr || file->tipo != teArchivo || files == nullptr || file->parent != files) return false;
  auto held = contenido_.find(file);
  if (held != contenido_.end()) {
    for (TElementoGPS* e : held->second) {
      Olvida(e);
      if (e->parent != nullptr) e->parent->RemoveChild(e);
    }
    contenido_.erase(held);
  }
  Olvida(file);
  // No other file takes over as the current one.
  if (engine_.archivos.actual == file) engine_.archivos.actual = nullptr;
  files->RemoveChild(file);
  engine_record::Add(engine_test::CallKind::Call, "CierraArchivo", "", true);
  AvisaDatosModificados();
  AvisaRepintado(false);
  return true;
}

void ActivaDatos(world::World& w) {
  for (TElementoGPS* list : {w.waypoints, w.routes, w.tracks}) {
    for (int i = 0; list != nullptr && i < list->NumChildren(); ++i) {
      TElementoGPS* e = list->Child(i);
      if (e->IsActivatable()) e->flags |= kElementoActivo;
    }
  }
}

// An element below a brought one counts too: a point lying in a brought route gives that route's
// file.
TElementoGPS* TMundoDemo::ArchivoDe(const TElementoGPS* element) const {
  for (const auto& file : contenido_)
    for (const TElementoGPS* e : file.second)
      if (Inside(element, e)) return file.first;
  return nullptr;
}

std::vector<TElementoGPS*> TMundoDemo::Contenido(TElementoGPS* file) const {
  auto held = contenido_.find(file);
  return held == contenido_.end() ? std::vector<TElementoGPS*>() : held->second;
}

void TMundoDemo::CierraArchivosUsuario() {
  TElementoGPS* files = engine_.archivos.lista;
  // Runs backwards because CierraArchivo removes child i: counting up, closing child 0 would move
  // child 1 into its place and the loop would skip it.
  for (int i = files != nullptr ? files->NumChildren() - 1 : -1; i >= 0; --i) {
    TElementoGPS* file = files->Child(i);
    if (file->tipo == teArchivo) CierraArchivo(file);
  }
}

std::string TMundoDemo::ArchivoGuardado(const TElementoGPS* element) const {
  auto saved = guardados_.find(element);
  return saved == guardados_.end() ? std::string() : saved->second;
}

void TMundoDemo::RecuerdaArchivoGuardado(const TElementoGPS* element, const std::string& path) {
  // The key is the address, which is why Olvida erases the entry: a new element at the same
  // address would otherwise inherit the path.
  guardados_[element] = path;
}
