/*
 * Turns the simulated drive's receiver state and satellite list into the report that the viewer
 * hands out. The viewer's accessor refreshes the report at the current tick before returning it,
 * so callers get a reference whose contents change with the next call. A report set through Fija
 * stays in place, because the refresh returns early while the pinned flag is set.
 */
#include "platform/engine/ReceptorGPS.h"

#include <charconv>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/Visor.h"
#include "platform/engine/world/Drive.h"

namespace {

// Dilution of precision by receiver state: none before a fix, falling as the fix improves.
double Dilution(int state) {
  switch (state) {
    case 3:
      return 3.5;
    case 4:
      return 2.0;
    case 5:
      return 1.2;
  }
  return 0.0;
}

// One decimal with '.', whatever the C locale says.
std::string Decimal(double value) {
  char text[32];
  auto end = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, 1).ptr;
  return std::string(text, end);
}

}  // namespace

void TReceptorGPS::Actualiza(const world::Drive& drive, uint32_t tick) {
  if (fijado_) return;
  int state = drive.GpsState(tick);
  std::vector<world::Satellite> seen = drive.Satellites(tick);
  satelites.clear();
  for (const world::Satellite& s : seen) {
    // Higher satellites come through stronger; the number keeps neighbours apart.
    double signal = 25.0 + 0.25 * s.elevation + s.number % 4;
    // Satellite 7 at elevation 40 and azimuth 120, in use, has signal 25 + 10 + 3 and becomes
    // "7,40.0,120.0,38.0,1;". A decimal comma would split a field in two.
    satelites += std::to_string(s.number) + ',' + Decimal(s.elevation) + ',' + Decimal(s.azimuth) + ',' +
                 Decimal(signal) + ',' + (s.used ? '1' : '0') + ';';
  }
  // Satellites in view count as data even when the state gives no fix.
  hayDatos = !seen.empty();
  diferencial = state == 5;
  dilucion = Dilution(state);
}

void TReceptorGPS::Fija(const std::string& texto, bool conDatos, bool conDiferencial, double dilucionGps) {
  satelites = texto;
  hayDatos = conDatos;
  diferencial = conDiferencial;
  dilucion = dilucionGps;
  fijado_ = true;
}

const TReceptorGPS& TVisor_OrvanePocket::ReceptorGPS() {
  receptor_.Actualiza(engine->Mundo().motor.drive(), GetTickCountAdv());
  return receptor_;
}

TReceptorGPS& TVisor_OrvanePocket::ReceptorGPSParaPruebas() {
  return receptor_;
}
