// The global data fields of the demo world and their names. A field is read into a
// FieldValue (the facade copies it into the screens' TValCampo): a number, a text shown
// without its unit, the unit, an alarm flag (out of its normal range) and an element or
// a picture owned by the engine. A field without a value stays empty: number 0, no text.
#pragma once

#include <string>

#include "platform/engine/DibIG.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/Unidades.h"

namespace world {

struct FieldValue {
  double number = 0.0;
  std::string text;
  int unit = 0;
  bool alarm = false;
  TElementoGPS* element = nullptr;
  TDibIG* picture = nullptr;
  bool distance = false;  // a distance in metres (number), shown in the user's units
};

// Kinds of magnitude of a field.
enum Magnitud : int {
  kMagTexto = 0,
  kMagVelocidad = 1,
  kMagDistancia = 2,
  kMagAngulo = 3,
  kMagHora = 4,
  kMagPorcentaje = 5,
  kMagCuenta = 6,
  kMagAltura = 7,
  kMagElemento = 8,
  kMagEstado = 9,
  kMagManiobra = 10,
  kMagFecha = 11,
  kMagColor = 12,        // element colours (kCampoColor)
  kMagEstiloLinea = 13,  // line styles (kCampoEstiloLinea)
  kMagSimbolo = 14,      // waypoint symbols (kCampoSimbolo); -1 shows "{E54}"
};

struct FieldInfo {
  int id;
  const char* name;       // variant 1: the full name
  const char* shortName;  // variant 2: for narrow slots
  int magnitude;
};

// Null for a field the world does not know.
const FieldInfo* FindField(int id);
// Every field, for tests and choosers.
const FieldInfo* AllFields(int& count);

}  // namespace world
