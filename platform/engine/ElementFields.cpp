/*
 * Turns single fields of an element into display text, with the raw figure beside it where there
 * is one. LeeCampoElemento empties the value and hands it to Read, which picks the source by field
 * and uses dynamic_cast to tell points from lines. A field that does not fit the element yields
 * false before anything is written, so the value stays empty.
 */
#include "platform/engine/ElementFields.h"

#include <cmath>
#include <cstdio>

namespace {

bool Position(TElementoGPS& e, TPuntoCoord& at) {
  if (auto* point = dynamic_cast<TBaliza*>(&e)) {
    at = point->coord;
    return true;
  }
  auto* line = dynamic_cast<TTrackRutaBase*>(&e);
  // A line is placed at its first point; without points it has no position.
  if (line == nullptr || line->puntos.empty()) return false;
  at = line->puntos.front().coord;
  return true;
}

DString Length(double metres) {
  char text[32];
  if (metres < 1000.0)
    std::snprintf(text, sizeof text, "%d m", static_cast<int>(std::lround(metres)));
  else
    std::snprintf(text, sizeof text, "%.1f km", metres / 1000.0);
  return text;
}

DString Counted(int n, const char* one, const char* many) {
  DString text;
  text << n << " " << (n == 1 ? one : many);
  return text;
}

const DString* Category(TElementoGPS& e) {
  if (auto* point = dynamic_cast<TBaliza*>(&e)) return &point->categoria;
  if (auto* line = dynamic_cast<TTrackRutaBase*>(&e)) return &line->categoria;
  return nullptr;
}

int Held(TElementoGPS& e) {
  // The last argument makes the vector non-owning, so its destruction leaves the listed elements
  // alive.
  VectorP<TElementoGPS> held(0, 16, false);
  // Without parameters nothing is filtered out: folders, attachments and linked elements count
  // too.
  e.GetChildren(held);
  return held.count;
}

bool Read(TElementoGPS& e, int field, TValCampo& v) {
  TPuntoCoord at;
  auto* line = dynamic_cast<TTrackRutaBase*>(&e);
  switch (field) {
    case kCampoNombre:
      v.text = e.GetName();
      return true;
    case kCampoCoordenadas:
      if (!Position(e, at)) return false;
      v.text = TextoCoordenadas(at);
      return true;
    case kCampoLongitud:
      if (line == nullptr) return false;
      // The number stays in metres whatever unit the text shows: 12345 m gives the text "12.3 km".
      v.number = line->Longitud();
      v.text = Length(v.number);
      return true;
    case kCampoNumPuntos:
      if (line == nullptr) return false;
      v.number = static_cast<double>(line->puntos.size());
      v.text = Counted(static_cast<int>(line->puntos.size()), "point", "points");
      return true;
    case kCampoCategoria:
      // An empty category still counts as a field the element has; only elements of other classes
      // yield false.
      if (Category(e) == nullptr) return false;
      v.text = *Category(e);
      return true;
    case kCampoArchivo:
      if (e.tipo != teArchivo && e.tipo != teMapa) return false;
      v.text = e.GetName();
      return true;
    case kCampoNumElementos:
      v.number = Held(e);
      v.text = Counted(static_cast<int>(v.number), "element", "elements");
      return true;
    default:
      return false;
  }
}

}  // namespace

DString TextoCoordenadas(const TPuntoCoord& at) {
  char text[64];
  // The sign becomes the letter and fabs drops it: -33.5 prints as "33.50000 S", while 0 counts as
  // N or E.
  std::snprintf(text, sizeof text, "%.5f %c, %.5f %c", std::fabs(at.lat), at.lat < 0 ? 'S' : 'N',
                std::fabs(at.lon), at.lon < 0 ? 'W' : 'E');
  return text;
}

bool LeeCampoElemento(TElementoGPS& element, int field, TValCampo& value) {
  value.Clear();
  return Read(element, field, value);
}
