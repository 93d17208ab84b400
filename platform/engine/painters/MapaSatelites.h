// The satellites the receiver tracks, as the sky plot and the satellites page read them:
// one record per receiver channel, so a channel without a satellite leaves its position
// empty. The list runs from `satelites.baseIndex` through baseIndex + count - 1.
#pragma once

#include <cstdint>

#include "base/Vector.h"
#include "platform/engine/world/Drive.h"

struct TSateliteGPS {
  int32_t numero = 0;
  float elevacion = 0.0f;  // degrees above the horizon
  float azimut = 0.0f;     // degrees clockwise from north
  bool enUso = false;      // used in the fix
  float senal = 0.0f;      // signal to noise, dB-Hz
};

class TMapaSatelites {
 public:
  // The simulated receiver has twelve channels.
  static constexpr int kCanales = 12;
  // The receiver's text never lists more; records beyond are ignored.
  static constexpr int kMaxRegistros = 32;

  TMapaSatelites() = default;
  TMapaSatelites(const TMapaSatelites&) = delete;
  TMapaSatelites& operator=(const TMapaSatelites&) = delete;

  // Takes what the simulated receiver reports at the tick: nothing while it is off or
  // searching, else a record in the channel of every satellite it sees.
  void ReadSimulatedReceiver(const world::Drive& drive, uint32_t tick);
  // Takes the receiver object's report: its satellite text, whether it has data, whether
  // the fix is differentially corrected, and the dilution of precision.
  //
  // The satellite text is a list of records separated by ';' (a last ';' may end it),
  // each five fields separated by ',':
  //   number,elevation,azimuth,signal,used
  // number 1-255, elevation -90..90 and azimuth 0..360 in degrees, signal 0..255 dB-Hz
  // (decimals with '.'), used 0 or 1. Example: "7,45,120.5,38.2,1;12,20,300,22,0".
  // Blanks are not allowed. A malformed record ends the reading: the records before it
  // are kept and the answer is false. An empty text is a valid list of no satellites.
  bool Lee_Satelites(const char* texto, bool conDatos, bool diferencial, double dilucion);
  void Vacia() { satelites.Vacia(true); }
  // The record at an index of the list, or null for an empty or missing position.
  const TSateliteGPS* Satelite(int index) const;
  int Registros() const { return satelites.count; }

  VectorP<TSateliteGPS> satelites{kCanales, 4, true};
  bool hayDatos = false;
  bool diferencial = false;
  double dilucion = 0.0;
};
