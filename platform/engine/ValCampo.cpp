/*
 * Resets a field value and, when asked, adds the unit's short name to its display text.
 */
#include "platform/engine/ValCampo.h"

#include "platform/engine/Unidades.h"

void TValCampo::Clear() {
  number = 0.0;
  text = "";
  unit = 0;
  alarm = false;
  element = nullptr;
  picture = nullptr;
}

void TValCampo::ApplyFlags(bool, bool withUnit) {
  // An empty text stays empty rather than showing a unit alone.
  if (!withUnit || text.Length() == 0) return;
  const DString name = TUnidades().Nombre_Unidad(unit, false);
  if (name.Length() > 0) text << " " << name;
}
