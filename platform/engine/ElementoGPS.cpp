/*
 * Keeps the tree of data elements and answers what lists and the tree show of them: children,
 * icons, fields and activation state. An element holds two vectors, children it owns and elements
 * it merely links, and GetChildren merges both into one filtered list. Activation changes a flag
 * bit and then tells the one registered observer, whose answer decides what Deactivate returns.
 * Tracks and routes add points with a running distance, and a route mirrors its points as child
 * elements.
 */
#include "platform/engine/ElementoGPS.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "platform/engine/ElementIcons.h"
#include "platform/engine/StringNomFitx.h"

TElementoGPS::TElementoGPS(uint8_t type, const char* elementName) : tipo(type), name(elementName) {}

// The children go with their owning vector and linked elements are left alone; only ficha_ needs
// an explicit delete.
TElementoGPS::~TElementoGPS() {
  delete ficha_;
}

// A copy is a lone element: children and parent stay with the original.
TElementoGPS::TElementoGPS(const TElementoGPS& other)
    : tipo(other.tipo),
      flags(other.flags),
      name(other.name),
      color(other.color),
      estiloLinea(other.estiloLinea),
      simbolo(other.simbolo),
      ocultoEnArbol(other.ocultoEnArbol),
      noActivable(other.noActivable),
      icono(other.icono),
      archivoIcono(other.archivoIcono) {}

// Overwrites the same fields the copy constructor takes. The target keeps its own parent,
// children, links, ficha_ and modificado mark.
TElementoGPS& TElementoGPS::operator=(const TElementoGPS& other) {
  if (this != &other) {
    tipo = other.tipo;
    flags = other.flags;
    name = other.name;
    color = other.color;
    estiloLinea = other.estiloLinea;
    simbolo = other.simbolo;
    ocultoEnArbol = other.ocultoEnArbol;
    noActivable = other.noActivable;
    icono = other.icono;
    archivoIcono = other.archivoIcono;
  }
  return *this;
}

TElementoGPS* TElementoGPS::AddChild(TElementoGPS* child) {
  children.Inserta(child);
  child->parent = this;
  return child;
}

bool TElementoGPS::IsInside(const TElementoGPS* ancestor) const {
  // The walk starts at the element itself, so an element is inside itself. A null ancestor gives
  // false, since the loop ends before comparing null.
  for (const TElementoGPS* e = this; e != nullptr; e = e->parent)
    if (e == ancestor) return true;
  return false;
}

TElementoGPS* TElementoGPS::PrimerAdjunto() const {
  for (int i = 0; i < children.count; ++i)
    if (children.slots[i] && children.slots[i]->tipo == teAdjunto) return children.slots[i];
  return nullptr;
}

TArchivo::TArchivo(const char* devicePath) : TElementoGPS(teArchivo, ""), ruta(devicePath) {
  // Set in the body because the base class is built before ruta, which the name is taken from.
  name = TStringNomFitx(ruta).nom_fitx_ext();
}

TAdjunto::TAdjunto(Kind k, const char* fileOrText) : TElementoGPS(teAdjunto, ""), kind(k) {
  if (k == kFoto) {
    archivo = fileOrText;
    // A photo is named by its path; a text attachment keeps an empty name.
    name = archivo;
  } else {
    texto = fileOrText;
  }
}

void TTrackRutaBase::Anyade(const TPuntoCoord& p) {
  // Distances accumulate: legs of 120 m and 80 m give 0, 120 and 200. Longitud relies on this, as
  // it just reads the last point's value.
  double d = puntos.empty() ? 0.0 : puntos.back().dist + puntos.back().coord.Distancia(p);
  puntos.push_back({p, d});
}

// ---- what the data tree and the lists read ----

namespace {

// One observer for all elements, not owned; null when nobody listens.
TObservadorElementos* observador = nullptr;

bool IsFolder(const TElementoGPS* e) {
  return e->tipo == teLista || e->tipo == teListaTracks;
}

bool Listed(const TElementoGPS* e, const TParamListado* params) {
  if (params == nullptr) return true;
  if (!params->conAdjuntos && e->tipo == teAdjunto) return false;
  return params->conCarpetas || !IsFolder(e);
}

std::string UpperName(const TElementoGPS* e) {
  std::string name = e->name.c_str();
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return name;
}

void SortByName(std::vector<TElementoGPS*>& elements) {
  // Stable, so names that differ only in case keep their listing order.
  std::stable_sort(elements.begin(), elements.end(),
                   [](const TElementoGPS* a, const TElementoGPS* b) { return UpperName(a) < UpperName(b); });
}

int32_t IconOfKind(const TElementoGPS& e) {
  switch (e.tipo) {
    case teArchivo:
      return kIconoArchivo;
    case teMapa:
      return kIconoMapa;
    case teBaliza:
      return kIconoBaliza;
    case teTrack:
      return kIconoTrack;
    case teRuta:
      return kIconoRuta;
    case tePOI:
      return kIconoPOI;
    case teRadar:
      return kIconoRadar;
    case teAdjunto:
      return static_cast<const TAdjunto&>(e).kind == TAdjunto::kFoto ? kIconoFoto : kIconoTexto;
    case teRutaPunto:
      return kIconoPuntoRuta;
    case teCapa:
      return kIconoCapa;
    case teGeoCode:
      return kIconoBandera;
    default:
      return kIconoCarpeta;
  }
}

}  // namespace

void TElementoGPS::SetObservador(TObservadorElementos* observer) {
  observador = observer;
}

void TElementoGPS::QuitaObservador(TObservadorElementos* observer) {
  // An observer that has already been replaced can sign off without removing its successor.
  if (observador == observer) observador = nullptr;
}

// Appends to list without clearing it. The order is own children, then links, with empty slots
// skipped.
void TElementoGPS::GetChildren(VectorP<TElementoGPS>& list, const TParamListado* params) {
  std::vector<TElementoGPS*> found;
  for (const VectorP<TElementoGPS>* from : {&children, &enlazados})
    for (int i = 0; i < from->count; ++i)
      if (from->slots[i] != nullptr && Listed(from->slots[i], params)) found.push_back(from->slots[i]);
  // Sorting comes before the cut, so the limit keeps the first names: C, a, B with maximo 2 gives
  // a, B. A maximo of 0 lists nothing.
  if (params != nullptr && params->porNombre) SortByName(found);
  if (params != nullptr && params->maximo >= 0 && found.size() > static_cast<size_t>(params->maximo))
    found.resize(static_cast<size_t>(params->maximo));
  for (TElementoGPS* e : found) list.Inserta(e);
}

TDibIG* TElementoGPS::GetIcon(int32_t& iconIndex, DString& iconPath) {
  iconPath = archivoIcono;
  // An image file wins over the element's own cell, which wins over the cell of its kind.
  iconIndex = archivoIcono.Length() > 0 ? -1 : icono >= 0 ? icono : IconOfKind(*this);
  const bool line = tipo == teTrack || tipo == teRuta;
  // The colour -1 means none set, so such a line shows only its strip cell or file.
  return line && color != -1 ? IconoDeLinea(color) : nullptr;
}

void TElementoGPS::GetListFields(TCampos& fields) {
  fields.Vacia(true);
  auto add = [&fields](int32_t field) { fields.Inserta(&field); };
  // The name must go first, because a list row uses the first field as its label.
  add(kCampoNombre);
  switch (tipo) {
    case teBaliza:
    case tePOI:
    case teRadar:
    case teRutaPunto:
      add(kCampoCoordenadas);
      if (static_cast<TBaliza*>(this)->categoria.Length() > 0) add(kCampoCategoria);
      break;
    case teTrack:
    case teRuta:
      add(kCampoLongitud);
      add(kCampoNumPuntos);
      if (static_cast<TTrackRutaBase*>(this)->categoria.Length() > 0) add(kCampoCategoria);
      break;
    case teArchivo:
    case teMapa:
      add(kCampoNumElementos);
      add(kCampoArchivo);
      break;
    case teAdjunto:
      break;
    default:
      add(kCampoNumElementos);
      break;
  }
}

bool TElementoGPS::IsHiddenInTree() {
  return ocultoEnArbol;
}

bool TElementoGPS::IsActivatable() {
  // The lock also blocks Deactivate, so a locked element keeps its active bit as it is.
  if (noActivable) return false;
  return tipo == teBaliza || tipo == teTrack || tipo == teRuta || tipo == teArchivo;
}

bool TElementoGPS::Activate() {
  if (!IsActivatable()) return false;
  flags |= kElementoActivo;
  if (observador != nullptr) observador->CambiaActivacion(this, true);
  return true;
}

bool TElementoGPS::Deactivate() {
  if (!IsActivatable()) return false;
  // The bit is cleared before the observer is told, because the observer may destroy the element.
  // After a true result the caller must not touch it again.
  flags &= ~kElementoActivo;
  return observador != nullptr && observador->CambiaActivacion(this, false);
}

TElementoGPS* TElementoGPS::Enlaza(TElementoGPS* other) {
  // The parent pointer is left alone, unlike in AddChild, so walking up from other still leads to
  // its owner.
  enlazados.Inserta(other);
  return other;
}

bool TElementoGPS::RemoveChild(TElementoGPS* child) {
  for (VectorP<TElementoGPS>* from : {&children, &enlazados}) {
    for (int i = 0; i < from->count; ++i) {
      if (from->slots[i] != child) continue;
      // slots counts from 0 while Elimina takes an index shifted by baseIndex. The vector's
      // ownership setting decides whether the element is deleted or just forgotten.
      from->Elimina(i + from->baseIndex);
      return true;
    }
  }
  return false;
}

TBaliza* TRuta::AnyadePunto(const char* pointName, const TPuntoCoord& at) {
  // Line and children grow together, which keeps the route points in the same order in both.
  Anyade(at);
  return static_cast<TBaliza*>(AddChild(new TBaliza(pointName, at, teRutaPunto)));
}

TBaliza* TRuta::UltimoPunto() const {
  // Searches from the end and checks the type, since a route may also hold other children, such as
  // attachments.
  for (int i = children.count - 1; i >= 0; --i)
    if (children.slots[i] != nullptr && children.slots[i]->tipo == teRutaPunto)
      return static_cast<TBaliza*>(children.slots[i]);
  return nullptr;
}
