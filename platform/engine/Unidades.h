// The engine's units: every data field carries one, and screens show its name beside
// the value. The numbers are the engine's; 40 (degrees) is fixed by the screens.
#pragma once

#include "base/DString.h"

class TintConfig;

enum TEnumUnidades : int {
  uNinguna = 0,
  uKmh = 1,
  uMph = 2,
  uMetros = 3,
  uKilometros = 4,
  uMillas = 5,
  uPies = 6,
  uSegundos = 7,
  uMinutos = 8,
  uHoras = 9,
  uPorcentaje = 10,
  uSatelites = 11,
  uGrados = 40,
};

class TUnidades {
 public:
  // The unit's short name ("km/h", "m", "°"); with longName its full name. An unknown
  // unit has no name.
  DString Nombre_Unidad(int unit, bool longName) const;
  // A distance in metres in the unit that reads best in the user's system (metres or
  // kilometres, feet or miles): unit gets the unit, text the number with `decimals`
  // decimals above the small unit (whole small units below it) and, with withUnit, the
  // unit's short name after a blank. roundSmall rounds small units to tens.
  double Convierte_a_Longitud_Oportuna(double metres, int& unit, DString& text, bool withUnit, int decimals,
                                       bool roundSmall) const;

  // The distance-units setting (0 metric, 1 imperial); none reads metric.
  const TintConfig* sistema = nullptr;
};
