/*
 * Picks the two lines of a history entry from the first filled part of a place, tried in the order
 * name, nombrePunto, calle, ciudad, area and coord. That part becomes line1, and line2 adds
 * further details where the branch has them. A place with none of these parts gets empty lines,
 * apart from the home title.
 */
#include "screens/search/HistoryRows.h"

namespace {

// Appends text, preceded by the separator unless the line is still empty.
void Add(DString& line, const char* separator, const DString& text) {
  if (line.Length() > 0) line << separator;
  line << text;
}

DString AreaAndCity(const TGeoCode& place) {
  DString line = place.area;
  if (place.ciudad.Length() > 0) Add(line, ", ", place.ciudad);
  return line;
}

DString Number(int32_t number) {
  DString text;
  text << static_cast<int>(number);
  return text;
}

}  // namespace

THistoryRow HistoryRowOf(const TGeoCode& place, const DString& homeTitle, const DString& noNumber) {
  THistoryRow row;
  // Zero counts as a number; only a negative value means there is none.
  const bool numbered = place.numero >= 0;
  if (place.name.Length() > 0) {
    row.line1 = place.name;
    row.line2 = AreaAndCity(place);
    if (place.calle.Length() > 0) {
      Add(row.line2, ", ", place.calle);
      if (numbered) row.line2 << ", " << Number(place.numero);
    }
  } else if (place.nombrePunto.Length() > 0) {
    row.line1 = place.nombrePunto;
    if (place.coord.Rellenado()) row.line2 = place.coord.Coord_a_String(false, -1);
  } else if (place.calle.Length() > 0) {
    row.line1 = place.calle;
    if (numbered) row.line1 << ", " << Number(place.numero);
    row.line2 = AreaAndCity(place);
  } else if (place.ciudad.Length() > 0) {
    row.line1 = place.ciudad;
    // calle is empty in this branch, since a filled one was taken above, so line2 becomes the bare
    // number. A numero of 0 therefore gives "0", which noNumber then replaces.
    row.line2 = place.calle;
    if (numbered) Add(row.line2, ", ", Number(place.numero));
    if (row.line2.Strcmp("0") == 0) row.line2 = noNumber;
  } else if (place.area.Length() > 0) {
    row.line1 = place.area;
    if (numbered) row.line2 = Number(place.numero);
  } else if (place.coord.Rellenado()) {
    row.line1 = place.coord.Coord_a_String(false, -1);
  }
  // Comes last so that the home title replaces whatever line1 was chosen; line2 stays.
  if (place.kind == kGeoCasa) row.line1 = homeTitle;
  return row;
}
