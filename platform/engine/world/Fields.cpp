/*
 * Holds the fixed table that gives a data field its full name, its narrow-slot name and its
 * magnitude, and two ways to get at it. FindField looks up one row by id, while AllFields hands
 * out the whole table with its row count. Both return pointers into the same constant array, so
 * callers neither free nor change the rows, and the pointers stay valid for the whole run.
 */
#include "platform/engine/world/Fields.h"

namespace world {

namespace {

// Rows give id, full name, short name and magnitude, in the order FieldInfo declares them. The id
// is the key: short names repeat, such as "Camera" for both kCampoRadar and kCampoDistRadar.
const FieldInfo kFields[] = {
    {kCampoPosicion, "Position", "Pos.", kMagTexto},
    {kCampoVelocidad, "Speed", "Speed", kMagVelocidad},
    {kCampoAltitud, "Altitude", "Alt.", kMagAltura},
    {kCampoCalle, "Current street", "Street", kMagTexto},
    {kCampoRumbo, "Heading", "Head.", kMagAngulo},
    {kCampoPerfilTrack, "Track profile", "Track", kMagAltura},
    {kCampoHora, "Time", "Time", kMagHora},
    {kCampoBateria, "Battery", "Batt.", kMagPorcentaje},
    {kCampoLimite, "Speed limit", "Limit", kMagVelocidad},
    {kCampoDistManiobra, "Distance to next manoeuvre", "Next", kMagDistancia},
    {kCampoRecorrido, "Distance driven", "Trip", kMagDistancia},
    {kCampoCalleSiguiente, "Road ahead", "Ahead", kMagTexto},
    {kCampoRumboObjetivo, "Bearing to goal", "Goal", kMagAngulo},
    {kCampoManiobra, "Next manoeuvre", "Manoeuvre", kMagManiobra},
    {kCampoDesvio, "Course error", "Off course", kMagAngulo},
    {kCampoInstruccion, "Instruction", "Instr.", kMagTexto},
    {kCampoRadar, "Speed camera", "Camera", kMagManiobra},
    {kCampoEstadoGPS, "GPS state", "GPS", kMagEstado},
    {kCampoPerfilRuta, "Route profile", "Route", kMagAltura},
    {kCampoDiaNoche, "Day or night", "Day", kMagEstado},
    {kCampoFecha, "Date", "Date", kMagFecha},
    {kCampoDistRadar, "Distance to speed camera", "Camera", kMagDistancia},
    {kCampoLimiteVia, "Road speed limit", "Road lim.", kMagVelocidad},
    {kCampoCobertura, "Satellite reception", "Recept.", kMagPorcentaje},
    {kCampoCarriles, "Lanes", "Lanes", kMagTexto},
    {kCampoHoraCompleta, "Time of day", "Time", kMagHora},
    {kCampoManiobra2, "Manoeuvre after next", "Then", kMagManiobra},
    {kCampoPerfil, "Profile", "Profile", kMagAltura},
    {kCampoCursor, "Object under cursor", "Cursor", kMagElemento},
    {kCampoSatelites, "Satellites", "Sats", kMagCuenta},
    {kCampoPuntoRuta, "Next route point", "Route pt.", kMagElemento},
    {kCampoEscala, "Map scale", "Scale", kMagDistancia},
    {kCampoZoom, "Zoom", "Zoom", kMagCuenta},
    {kCampoResolucion, "Map resolution", "Resol.", kMagDistancia},
    {kCampoProgreso, "Progress", "Progr.", kMagPorcentaje},
    {kCampoEstadoMapa, "Map status", "Status", kMagEstado},
    {kCampoTextoEstado, "Map status text", "Status", kMagTexto},
    {kCampoColor, "Colour", "Colour", kMagColor},
    {kCampoEstiloLinea, "Line style", "Line", kMagEstiloLinea},
    {kCampoSimbolo, "Symbol", "Symbol", kMagSimbolo},
};

}  // namespace

const FieldInfo* FindField(int id) {
  // Taken by reference: the address returned must be that of the table's row, not of a loop copy.
  for (const auto& f : kFields)
    if (f.id == id) return &f;
  return nullptr;
}

const FieldInfo* AllFields(int& count) {
  // Worked out from the array itself, so a new row is counted without a change here.
  count = int(sizeof(kFields) / sizeof(kFields[0]));
  return kFields;
}

}  // namespace world
