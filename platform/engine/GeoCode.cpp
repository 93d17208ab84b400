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

TGeoCode* TListaGeoCodes::Anyade_Home(TGeoCode* entry) {
  entry->kind = kGeoCasa;
  TGeoCode* old = Casa();
  if (old == entry) return entry;
  if (old == nullptr) {
    Inserta(entry, 0);
    return entry;
  }
  *old = *entry;
  delete entry;
  return old;
}
