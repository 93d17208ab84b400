// The colour-text decoder over arbitrary text.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/GraphicTypes.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  // These starting values are markers: a refused text must leave both untouched, and -1 lies
  // outside the 0 to 255 an accepted text must give.
  TColorIG color(0x123456);
  int alpha = -1;
  if (color.DecodeFromString(text.c_str(), &alpha)) {
    if (!color.IsColor() || alpha < 0 || alpha > 255) __builtin_trap();
  } else if (color.Value() != 0x123456 || alpha != -1) {
    __builtin_trap();
  }
  return 0;
}
