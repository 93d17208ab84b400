// The screen setting (LUMTRA_SCREEN, "WxH[@ppi]") of any text: a setting that does not
// read as a usable screen leaves the default, and no setting gives a size or density
// outside the ranges the display accepts.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32/Display.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string text(reinterpret_cast<const char*>(data), size);
  text = text.substr(0, text.find('\0'));
  ::setenv("LUMTRA_SCREEN", text.c_str(), 1);
  platform::DisplayConfig config = platform::DefaultDisplayConfig();
  if (config.width < 1 || config.width > 8192 || config.height < 1 || config.height > 8192 ||
      config.ppi < 1 || config.ppi > 2000)
    std::abort();
  return 0;
}
