// The global data fields of the demo world and their names. A field is read into a
// FieldValue (the facade copies it into the screens' TValCampo): a number, a text shown
// without its unit, the unit, an alarm flag (out of its normal range) and an element or
// a picture owned by the engine. A field without a value stays empty: number 0, no text.
#pragma once

#include <string>

#include "platform/engine/DibIG.h"
#include "platform/engine/ElementoGPS.h"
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

enum CampoId : int {
  kCampoPosicion = 19,         // position text
  kCampoVelocidad = 21,        // km/h; alarm above the road's limit
  kCampoAltitud = 41,          // m
  kCampoCalle = 46,            // current street
  kCampoRumbo = 47,            // heading, degrees
  kCampoPerfilTrack = 66,      // elevation on the track (its profile graph)
  kCampoHora = 86,             // time of day "HH:MM"; number: seconds since midnight
  kCampoBateria = 98,          // percent; negative on external power
  kCampoLimite = 99,           // limit in force: the road's, or a camera's ahead when lower
  kCampoDistManiobra = 300,    // m to the next manoeuvre
  kCampoRecorrido = 306,       // m driven since the drive started
  kCampoCalleSiguiente = 308,  // the road after the next manoeuvre
  kCampoRumboObjetivo = 313,   // bearing of the goal relative to the heading; below -360: none
  kCampoManiobra = 314,        // next manoeuvre: kind (below 0: none), instruction, picture
  kCampoDesvio = 317,          // how far off the goal's bearing the car heads, degrees
  kCampoInstruccion = 318,     // sign text, or ':' and the instruction
  kCampoRadar = 319,           // next camera ahead: m (below 0: none); element while in range
  kCampoEstadoGPS = 330,       // receiver state 0-6
  kCampoPerfilRuta = 339,      // elevation on the route (its profile graph)
  kCampoDiaNoche = 348,        // 1 day, 2 night, 3 night with the day near
  kCampoFecha = 349,           // date text
  kCampoDistRadar = 351,       // m to the next camera ahead; below 0: none
  kCampoLimiteVia = 352,       // the current road's limit
  kCampoCobertura = 363,       // satellite reception, percent
  kCampoCarriles = 364,        // lane text of the next manoeuvre
  kCampoHoraCompleta = 366,    // time of day "HH:MM:SS"
  kCampoManiobra2 = 372,       // the manoeuvre after the next one
  kCampoPerfil = 373,          // elevation on the route, else on the track
  kCampoCursor = 374,          // the element under the map cursor
  kCampoSatelites = 379,       // satellites in the fix
  kCampoPuntoRuta = 380,       // the next route point: its element, m to it
  kCampoEscala = 805,          // m that 100 pixels of the map cover
  kCampoZoom = 1502,           // zoom step
  kCampoResolucion = 1503,     // m per pixel
  kCampoProgreso = 2103,       // progress of the engine's slow work, percent
  kCampoEstadoMapa = 2205,     // map status bits
  kCampoTextoEstado = 2206,    // map status text and percentage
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
