// The language file's reader over arbitrary text; a refused file leaves the texts in force.
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/Language.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TLanguageTexts texts;
  std::string error;
  if (!texts.LoadText(std::string(reinterpret_cast<const char*>(data), size), error)) {
    if (error.empty() || texts.Code() != "en") __builtin_trap();
    return 0;
  }
  DString probe("{R150} {E1}{Y9}");
  texts.Substitute(probe);
  texts.Entry(TLanguageTexts::kGps, 1);
  texts.Keyboard();
  return 0;
}
