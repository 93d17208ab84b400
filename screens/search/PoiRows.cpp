/*
 * Builds the display texts and the title/value rows from a TGeoCode, keeping nothing between
 * calls. Empty values are dropped in two helpers, AddRow for rows and Append for comma-joined
 * parts, so the callers pass fields unchecked. PoiDetailRows takes its distance as finished text
 * and gets its street row from PoiStreetText, whose empty result makes that row disappear.
 */
#include "screens/search/PoiRows.h"

#include <cstring>
#include <string>

#include "platform/engine/Unidades.h"
#include "screens/search/Placeholder.h"
#include "uiengine/ResourceCache.h"

namespace {

constexpr int kOneLineCharacters = 25;

void AddRow(std::vector<TPoiDetailRow>& rows, const char* key, const DString& value) {
  if (value.Length() == 0) return;
  // Counted in characters, so 25 accented letters still fit one line although they take more
  // bytes.
  rows.push_back({key, value, Utf8Characters(value) > kOneLineCharacters});
}

void Append(DString& text, const DString& part) {
  if (part.Length() == 0) return;
  if (text.Length() > 0) text << ", ";
  text << part;
}

}  // namespace

DString PoiDistanceText(const TUnidades& units, double metres) {
  int unit = 0;
  DString text;
  units.Convierte_a_Longitud_Oportuna(metres, unit, text, true, 1, true);
  return text;
}

DString PoiResultDescription(const TUnidades& units, const TGeoCode& place, bool withGroup) {
  DString text;
  // A distance of 0 still gives a text here, whereas PoiDetailRows leaves it out.
  if (place.distancia > -1.0) text = PoiDistanceText(units, place.distancia);
  Append(text, place.informacion);
  // A group of 1 shows no size; "350 m", a remark "open" and a group of 3 give "350 m, open, (3)".
  if (withGroup && place.grupo > 1) {
    DString group("(");
    group << place.grupo << ")";
    Append(text, group);
  }
  return text;
}

TDibIG* PoiIcon(TGeoCode& place, TPDAUIEngineResourceCache& resources) {
  int32_t index = -1;
  DString image;
  if (TDibIG* bitmap = place.GetIcon(index, image)) return bitmap;
  return image.Length() > 0 ? resources.GetImage(image, false, false) : nullptr;
}

int Utf8Characters(const DString& text) {
  int characters = 0;
  // UTF-8 continuation bytes have the form 10xxxxxx and are skipped: "é" is C3 A9 and counts once.
  for (const char* p = text.c_str(); *p != 0; ++p)
    if ((static_cast<unsigned char>(*p) & 0xC0) != 0x80) ++characters;
  return characters;
}

DString PoiStreetText(const TGeoCode& address) {
  DString street;
  if (address.calle.Length() == 0 || IsPlaceholder(address.calle)) return street;
  DString country = address.area;
  country.A_Minusculas(true);
  const bool numberFirst = std::strstr(country.c_str(), "france") != nullptr;
  // A negative number means none, while 0 is written: number 12 gives "12 Rue X" in France and
  // "Rue X 12" elsewhere.
  if (address.numero >= 0 && numberFirst) street << address.numero << " ";
  street << address.calle;
  if (address.numero >= 0 && !numberFirst) street << " " << address.numero;
  return street;
}

std::vector<TPoiDetailRow> PoiDetailRows(const TGeoCode& place, const TGeoCode* address,
                                         const DString& distanceText) {
  std::vector<TPoiDetailRow> rows;
  AddRow(rows, "{R135}", place.descripcion);
  AddRow(rows, "{B19}", place.nombrePunto);
  if (address != nullptr) {
    AddRow(rows, "{E279}", address->ciudad);
    AddRow(rows, "{R185}", address->codPostal);
    AddRow(rows, "{U65}", PoiStreetText(*address));
    AddRow(rows, "{H244}", address->provincia);
  }
  AddRow(rows, "{H245}", place.informacion);
  if (place.distancia > 0) AddRow(rows, "{E7}", distanceText);
  return rows;
}
