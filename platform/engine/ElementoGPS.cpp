#include "platform/engine/ElementoGPS.h"

#include "platform/engine/StringNomFitx.h"

TElementoGPS::TElementoGPS(uint8_t type, const char* elementName) : tipo(type), name(elementName) {}

TElementoGPS::~TElementoGPS() = default;

// A copy is a lone element: children and parent stay with the original.
TElementoGPS::TElementoGPS(const TElementoGPS& other)
    : tipo(other.tipo),
      flags(other.flags),
      name(other.name),
      color(other.color),
      estiloLinea(other.estiloLinea),
      simbolo(other.simbolo) {}

TElementoGPS& TElementoGPS::operator=(const TElementoGPS& other) {
  if (this != &other) {
    tipo = other.tipo;
    flags = other.flags;
    name = other.name;
    color = other.color;
    estiloLinea = other.estiloLinea;
    simbolo = other.simbolo;
  }
  return *this;
}

TElementoGPS* TElementoGPS::AddChild(TElementoGPS* child) {
  children.Inserta(child);
  child->parent = this;
  return child;
}

bool TElementoGPS::RemoveChild(TElementoGPS* child) {
  for (int i = 0; i < children.count; ++i) {
    if (children.slots[i] != child) continue;
    children.Elimina(i + children.baseIndex);
    return true;
  }
  return false;
}

bool TElementoGPS::IsInside(const TElementoGPS* ancestor) const {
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
  name = TStringNomFitx(ruta).nom_fitx_ext();
}

TAdjunto::TAdjunto(Kind k, const char* fileOrText) : TElementoGPS(teAdjunto, ""), kind(k) {
  if (k == kFoto) {
    archivo = fileOrText;
    name = archivo;
  } else {
    texto = fileOrText;
  }
}

void TTrackRutaBase::Anyade(const TPuntoCoord& p) {
  double d = puntos.empty() ? 0.0 : puntos.back().dist + puntos.back().coord.Distancia(p);
  puntos.push_back({p, d});
}
