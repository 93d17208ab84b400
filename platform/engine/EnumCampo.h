// The engine's data field identifiers: the global fields read through
// TOrvaneEngineInterface::Retorna_Val_Campo_Global, the fields every element answers
// (TElementoGPS::Retorna_Val_Campo_Global1) and the property fields of element and settings
// sheets. They share one numbering; skins, the data-field layouts and the settings store
// the numbers, so a value read from them is converted with static_cast<TEnumCampo>.
#pragma once

#include <cstdint>

enum TEnumCampo : int32_t {
  // Global fields.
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
  kCampoSinUnidades = 346,     // a value whose data-field slot shows no unit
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

  // Fields every element answers for the lists (GetListFields) and property sheets.
  kCampoFicha = 705,         // link: a waypoint's name and coordinates as a sheet of their own
  kCampoNombre = 720,        // the name
  kCampoCoordenadas = 721,   // "52.51234 N, 13.40123 E" (tracks and routes: the first point)
  kCampoLongitud = 722,      // tracks and routes: metres ("2.4 km")
  kCampoNumPuntos = 723,     // tracks and routes: their points ("118 points")
  kCampoCategoria = 724,     // the category, "" without one
  kCampoArchivo = 725,       // the file the element came from, or the file's own path
  kCampoNumElementos = 726,  // folders and files: what they hold ("12 elements")
  // Painted by the element itself (painters/PropertyPainter.h): the colour of a track, route
  // or waypoint (a colour word, -1 automatic), the line style of a track or route, the
  // symbol of a waypoint (-1 none).
  kCampoColor = 730,
  kCampoEstiloLinea = 731,
  kCampoSimbolo = 732,
  kCampoAdjuntos = 742,  // its element reference is the element's first attachment

  // Property fields of element sheets.
  kCampoTipoElemento = 2706,  // the last row of every element sheet: what the element is
  kCampoLatitudPunto = 2710,
  kCampoLongitudPunto = 2711,
  kCampoAltura = 2712,   // m
  kCampoVisible = 2720,  // shown on the map (the active bit)

  // Property fields of settings sheets.
  kCampoVolumen = 2801,
  kCampoSonidosInterfaz = 2802,
  kCampoSilencio = 2803,
  kCampoBrillo = 2811,
  kCampoColoresNoche = 2812,
  kCampoDiaNocheAuto = 2813,
  kCampoSinBateria = 2821,
  kCampoPreguntaCorte = 2822,
  kCampoNavegacionEstatica = 2831,
  kCampoReceptor = 2832,
  kCampoFiltroCategorias = 2841,
  kCampoTema = 2851,
  kCampoUnidades = 2852,
  kCampoAvisoCambios = 2853,
  kCampoCarpetaCapturas = 2854,  // the first folder of folderList: where screenshots go
  kCampoModoRuta = 2861,
  kCampoIdioma = 10021,
};
