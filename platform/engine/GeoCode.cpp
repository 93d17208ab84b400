#include "platform/engine/GeoCode.h"

TGeoCode* TListaGeoCodes::Anyade(const TGeoCode& place) {
  auto* copy = new TGeoCode(place);
  Inserta(copy);
  return copy;
}

TGeoCode* TListaGeoCodes::Casa() const {
  for (int i = 0; i < count; ++i)
    if (slots[i] && slots[i]->kind == kGeoCasa) return slots[i];
  return nullptr;
}
