/*
 * Packs a place into one backslash-separated text, unpacks it again, and labels city rows. The
 * writer and the reader must keep the same field order, because a field is known only by its
 * position.
 */
#include "screens/search/RecentAddress.h"

#include "base/Vector.h"

DString RecentAddressEntry(const TGeoCode& place) {
  if (place.area.Length() == 0) return place.ciudad;
  DString entry = place.area;
  entry << "\\" << place.ciudad << "\\" << place.numCiudad << "\\" << place.provincia << "\\" << place.barrio
        << "\\" << place.codPostal;
  return entry;
}

TGeoCode RecentAddressPlace(const DString& entry) {
  Vector<DString> fields(6, 6);
  entry.Separa_En_Palabras("\\", fields, 0, true, entry.GetCodepage());
  TGeoCode place;
  if (fields.count == 1) {
    place.ciudad = fields[0];
    return place;
  }
  // The null at index 2 marks the city number, which is parsed as an integer instead of copied as
  // text.
  DString* const texts[] = {&place.area,      &place.ciudad, nullptr,
                            &place.provincia, &place.barrio, &place.codPostal};
  // A short entry leaves the remaining fields as constructed; fields after the sixth are ignored.
  for (int i = 0; i < fields.count && i < 6; i++) {
    if (texts[i] != nullptr)
      *texts[i] = fields[i];
    else
      place.numCiudad = fields[i].atoi();
  }
  return place;
}

DString RecentAddressLabel(const TGeoCode& city) {
  DString label;
  if (city.barrio.Length() == 0) {
    label = city.ciudad;
    if (city.provincia.Length() > 0) label << " (" << city.provincia << ")";
    return label;
  }
  label = city.barrio;
  label << " (" << city.ciudad;
  if (city.provincia.Length() > 0) label << ", " << city.provincia;
  label << ")";
  return label;
}
