#include "platform/engine/ValCampo.h"

void TValCampo::Clear() {
  number = 0.0;
  text = "";
  unit = 0;
  alarm = false;
  element = nullptr;
  picture = nullptr;
}
