#include "platform/engine/GeoCode.h"

#include <cstdio>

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
  // The string's own formatter has no floating-point conversions.
  if (conCoord) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.5f, %.5f", coord.lat, coord.lon);
    text = buffer;
  }
  return text;
}

namespace {

void AddPart(DString& text, const DString& part, const char* separator) {
  if (part.Length() == 0) return;
  if (text.Length() > 0) text << separator;
  text << part;
}

}  // namespace

DString TGeoCode::A_StrTot(bool lines) const {
  const char* separator = lines ? "\n" : ", ";
  DString text;
  AddPart(text, nombrePunto, separator);
  DString street = calle;
  if (street.Length() > 0 && numero >= 0) street << " " << static_cast<int>(numero);
  if (street.Length() > 0 && cruce.Length() > 0 && cruce.Strcmp("*") != 0) street << " / " << cruce;
  AddPart(text, street, separator);
  AddPart(text, barrio, separator);
  DString city = ciudad;
  if (codPostal.Length() > 0) {
    DString withCode = codPostal;
    if (city.Length() > 0) withCode << " " << city;
    city = withCode;
  }
  AddPart(text, city, separator);
  AddPart(text, provincia, separator);
  AddPart(text, area, separator);
  if (conCoord) {
    char at[64];
    std::snprintf(at, sizeof at, "%.5f %.5f", coord.lat, coord.lon);
    AddPart(text, DString(at), separator);
  }
  return text;
}
