// The element properties that elements paint themselves (TElementoGPS::PintaPropiedad):
// colours (kCampoColor), line styles (kCampoEstiloLinea) and waypoint symbols
// (kCampoSimbolo), each with the values a chooser offers. A property is painted as a
// sample (a colour swatch, a stretch of line, the symbol) with its name to the right.
#pragma once

#include <cstdint>

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/world/Fields.h"

struct PropertyChoice {
  int32_t value;
  const char* name;  // "" for the symbol "none", which reads as "{E54}"
};

bool IsSelfPaintingField(int field);
// The values of a self-painting field in the order a chooser lists them; null (count 0)
// for another field.
const PropertyChoice* PropertyChoices(int field, int& count);
// The element's value of a self-painting field: number and name; false when the element
// does not paint that field.
bool ReadSelfPaintingField(TElementoGPS& element, int field, world::FieldValue& value);
