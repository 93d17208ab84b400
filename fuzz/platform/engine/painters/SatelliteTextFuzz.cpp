// The receiver's satellite text reader over arbitrary text: every record it keeps lies in
// the documented ranges, and never more than its limit.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/painters/MapaSatelites.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  TMapaSatelites map;
  map.Lee_Satelites(text.c_str(), true, false, 1.0);
  if (map.Registros() > TMapaSatelites::kMaxRegistros) __builtin_trap();
  for (int i = 0; i < map.Registros(); i++) {
    const TSateliteGPS* s = map.Satelite(i);
    if (s == nullptr || s->numero < 1 || s->numero > 255 || !(s->elevacion >= -90 && s->elevacion <= 90) ||
        !(s->azimut >= 0 && s->azimut <= 360) || !(s->senal >= 0 && s->senal <= 255))
      __builtin_trap();
  }
  return 0;
}
