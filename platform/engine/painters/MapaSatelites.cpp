#include "platform/engine/painters/MapaSatelites.h"

#include <algorithm>

void TMapaSatelites::ReadSimulatedReceiver(const world::Drive& drive, uint32_t tick) {
  Vacia();
  std::vector<world::Satellite> seen = drive.Satellites(tick);
  if (seen.empty()) return;
  // The drive lists its satellites in channel order.
  satelites.Crece(kCanales);
  for (size_t i = 0; i < std::min<size_t>(seen.size(), kCanales); ++i) {
    const world::Satellite& s = seen[i];
    satelites.slots[i] = new TSateliteGPS{s.number, s.elevation, s.azimuth, s.used};
  }
}

const TSateliteGPS* TMapaSatelites::Satelite(int index) const {
  int at = index - satelites.baseIndex;
  return at >= 0 && at < satelites.count ? satelites.slots[at] : nullptr;
}
