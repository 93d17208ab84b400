// The registry file reader: any bytes are either rejected with a reason or read back whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "platform/win32/Registry.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  if (!platform::CheckRegistryImage(bytes, &error) && error.empty()) std::abort();
  return 0;
}
