/*
 * Fills the list of fields that a moving-map page may offer. The list is emptied first, then mode
 * 1 adds a fixed short selection and mode 3 adds the whole field table less what Shows rejects;
 * other modes leave it empty.
 */
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/world/Fields.h"

namespace {

// Inserted in this order for mode 1, without passing through Shows.
const int32_t kCommonFields[] = {
    kCampoVelocidad,    kCampoLimite,    kCampoDistManiobra, kCampoCalleSiguiente, kCampoHora,
    kCampoHoraCompleta, kCampoAltitud,   kCampoRumbo,        kCampoRumboObjetivo,  kCampoDistRadar,
    kCampoSatelites,    kCampoCobertura, kCampoBateria,      kCampoFecha,
};

// Fields of the engine's own bookkeeping or of elements show nothing on a page.
bool Shows(const world::FieldInfo& field) {
  // Whole magnitudes are ruled out first, then three single fields by id.
  switch (field.magnitude) {
    case world::kMagElemento:
    case world::kMagColor:
    case world::kMagEstiloLinea:
    case world::kMagSimbolo:
      return false;
    default:
      return field.id != kCampoProgreso && field.id != kCampoEstadoMapa && field.id != kCampoTextoEstado;
  }
}

}  // namespace

void TCampos::Set_Campos_Disponibles_MovingMap(int32_t mode) {
  Vacia(true);
  if (mode == 1) {
    for (int32_t id : kCommonFields) Inserta(&id);
  } else if (mode == 3) {
    int count = 0;
    const world::FieldInfo* fields = world::AllFields(count);
    for (int i = 0; i < count; i++)
      if (Shows(fields[i])) Inserta(&fields[i].id);
  }
}
