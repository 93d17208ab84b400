// The settings file's reader over arbitrary text: every setting reads, and what the
// configuration writes back reads again to the same text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Configuracion.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TConfiguracion config;
  config.LoadText(std::string(reinterpret_cast<const char*>(data), size));
  for (TvarConfig* setting : config.Settings())
    for (int slot = 0; slot < setting->Slots(); slot++) setting->SlotText(slot);
  config.recent.ReadRecents();
  std::string written = config.Text();
  TConfiguracion again;
  again.LoadText(written);
  if (again.Text() != written) __builtin_trap();
  return 0;
}
