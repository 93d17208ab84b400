// The screen setting (LUMTRA_SCREEN, "WxH[@ppi]") of any text: a setting that does not
// read as a usable screen leaves the default, and no setting gives a size or density
// outside the ranges the display accepts.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "platform/win32/Display.h"

namespace {

// The environment entry, rewritten in place for every input: setenv would keep a copy of
// each value for the life of the process.
constexpr char kName[] = "LUMTRA_SCREEN=";
char g_entry[sizeof kName + 4096];

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool installed = (std::memcpy(g_entry, kName, sizeof kName), ::putenv(g_entry) == 0);
  if (!installed) return 0;
  size_t n = size < 4096 ? size : 4096;
  std::memcpy(g_entry + sizeof kName - 1, data, n);
  g_entry[sizeof kName - 1 + n] = 0;
  platform::DisplayConfig config = platform::DefaultDisplayConfig();
  if (config.width < 1 || config.width > 8192 || config.height < 1 || config.height > 8192 ||
      config.ppi < 1 || config.ppi > 2000)
    std::abort();
  return 0;
}
