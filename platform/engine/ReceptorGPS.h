// The viewer's GPS receiver object as the satellites page reads it: the satellites in the
// text TMapaSatelites::Lee_Satelites reads, whether the receiver has satellite data,
// whether its fix is differentially corrected, and its dilution of precision. It is
// brought up to date from the simulated drive whenever the viewer hands it out.
#pragma once

#include <cstdint>
#include <string>

namespace world {
class Drive;
}

class TReceptorGPS {
 public:
  void Actualiza(const world::Drive& drive, uint32_t tick);
  // Tests: a report of their own that the drive no longer overwrites, or back to the drive.
  void Fija(const std::string& texto, bool conDatos, bool conDiferencial, double dilucionGps);
  void Libera() { fijado_ = false; }

  std::string satelites;
  bool hayDatos = false;
  bool diferencial = false;
  double dilucion = 0.0;

 private:
  bool fijado_ = false;
};
