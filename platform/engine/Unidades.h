// The engine's units: every data field carries one, and screens show its name beside
// the value. The numbers are the engine's; 40 (degrees) is fixed by the screens.
#pragma once

#include "base/DString.h"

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
};
