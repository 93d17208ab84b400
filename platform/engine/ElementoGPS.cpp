#include "platform/engine/ElementoGPS.h"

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

TElementoGPS* TElementoGPS::PrimerAdjunto() const {
  for (int i = 0; i < children.count; ++i)
    if (children.slots[i] && children.slots[i]->tipo == teAdjunto) return children.slots[i];
  return nullptr;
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
