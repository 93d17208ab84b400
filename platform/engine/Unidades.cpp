/*
 * Turns unit numbers into display names, and distances in metres into the number, unit and text
 * that a screen shows. The conversion takes the measuring system from the sistema setting and the
 * unit from the size of the distance, then names that unit through the same table as the name
 * lookup.
 */
#include "platform/engine/Unidades.h"

#include <cmath>
#include <cstdio>

#include "platform/engine/ConfigValues.h"

namespace {
constexpr double kMetresPerMile = 1609.344;
constexpr double kFeetPerMetre = 3.2808399;
}  // namespace

DString TUnidades::Nombre_Unidad(int unit, bool longName) const {
  struct Name {
    int unit;
    const char* shortName;
    const char* longName;
  };
  // uNinguna has no row, so it gets the empty text just as an unknown number does.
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

double TUnidades::Convierte_a_Longitud_Oportuna(double metres, int& unit, DString& text, bool withUnit,
                                                int decimals, bool roundSmall) const {
  const bool imperial = sistema != nullptr && sistema->GetValor() == 1;
  double value;
  bool small;
  if (imperial) {
    // Feet serve below a tenth of a mile, 160.9344 m: 100 m reads as 328 ft without roundSmall.
    small = metres < kMetresPerMile / 10.0;
    value = small ? metres * kFeetPerMetre : metres / kMetresPerMile;
    unit = small ? uPies : uMillas;
  } else {
    // The unit is chosen before rounding, so 999.6 m stays in metres and reads as 1000.
    small = metres < 1000.0;
    value = small ? metres : metres / 1000.0;
    unit = small ? uMetros : uKilometros;
  }
  // A negative precision would make snprintf fall back to six decimals instead of none.
  if (decimals < 0) decimals = 0;
  if (decimals > 6) decimals = 6;
  char number[64];
  if (small) {
    double whole = std::round(value);
    // 347 becomes 350, while values below 10 keep their single units, since 4 would otherwise turn
    // into 0.
    if (roundSmall && whole >= 10) whole = std::round(whole / 10.0) * 10.0;
    std::snprintf(number, sizeof number, "%.0f", whole);
    // In small units the caller gets the rounded number that the text shows; in large units it
    // gets the unrounded one.
    value = whole;
  } else {
    std::snprintf(number, sizeof number, "%.*f", decimals, value);
  }
  text = number;
  if (withUnit) text << " " << Nombre_Unidad(unit, false);
  return value;
}
