#include "platform/engine/Unidades.h"

DString TUnidades::Nombre_Unidad(int unit, bool longName) const {
  struct Name {
    int unit;
    const char* shortName;
    const char* longName;
  };
  static const Name names[] = {
      {uKmh, "km/h", "kilometres per hour"},
      {uMph, "mph", "miles per hour"},
      {uMetros, "m", "metres"},
      {uKilometros, "km", "kilometres"},
      {uMillas, "mi", "miles"},
      {uPies, "ft", "feet"},
      {uSegundos, "s", "seconds"},
      {uMinutos, "min", "minutes"},
      {uHoras, "h", "hours"},
      {uPorcentaje, "%", "percent"},
      {uSatelites, "sat", "satellites"},
      {uGrados, "\xC2\xB0", "degrees"},
  };
  for (const auto& n : names)
    if (n.unit == unit) return longName ? n.longName : n.shortName;
  return DString();
}
