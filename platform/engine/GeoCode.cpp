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

DString TGeoCode::A_StrCurt() const {
  if (nombrePunto.Length() > 0) return nombrePunto;
  DString text;
  if (calle.Length() > 0) {
    text << calle;
    if (numero >= 0) text << " " << static_cast<int>(numero);
    if (ciudad.Length() > 0) text << ", " << ciudad;
    return text;
  }
  if (ciudad.Length() > 0) return ciudad;
  if (name.Length() > 0) return name;
  if (conCoord) text.Dsprintf("%.5f, %.5f", coord.lat, coord.lon);
  return text;
}
