// The remote data catalogue's provider descriptor reader over any bytes: it answers, and
// what it accepts keeps to the format's limits (a title, plain variant folders).
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/engine/ProviderDescriptor.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  TProviderDescriptor descriptor;
  std::string error;
  if (!ReadProviderDescriptor(reinterpret_cast<const char*>(data), size, descriptor, error)) {
    if (error.empty()) __builtin_trap();
    return 0;
  }
  if (descriptor.title.empty() || descriptor.variants.size() > kProviderDescriptorMaxVariants)
    __builtin_trap();
  for (const auto& variant : descriptor.variants)
    if (variant.parameter.empty() || !IsPlainFileName(variant.folder) ||
        descriptor.Find(variant.parameter) == nullptr)
      __builtin_trap();
  return 0;
}
