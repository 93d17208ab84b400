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
};

class TMapaSatelites {
 public:
  // The simulated receiver has twelve channels.
  static constexpr int kCanales = 12;

  TMapaSatelites() = default;
  TMapaSatelites(const TMapaSatelites&) = delete;
  TMapaSatelites& operator=(const TMapaSatelites&) = delete;

  // Takes what the simulated receiver reports at the tick: nothing while it is off or
  // searching, else a record in the channel of every satellite it sees.
  void ReadSimulatedReceiver(const world::Drive& drive, uint32_t tick);
  void Vacia() { satelites.Vacia(true); }
  // The record at an index of the list, or null for an empty or missing position.
  const TSateliteGPS* Satelite(int index) const;

  VectorP<TSateliteGPS> satelites{kCanales, 4, true};
};
