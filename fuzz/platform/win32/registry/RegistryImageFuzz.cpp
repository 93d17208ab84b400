// The registry file reader: any bytes are rejected with a reason or read, and what the
// registry would write back reads back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error, written, rewritten;
  if (!platform::CheckRegistryImage(bytes, &error, &written)) {
    if (error.empty()) std::abort();
    return 0;
  }
  // What the registry writes back must read back to itself.
  if (!platform::CheckRegistryImage(written, &error, &rewritten) || rewritten != written) std::abort();
  return 0;
}
