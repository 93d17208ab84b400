// Device-path mapping of any name: whatever its "..", "." and separators, a device path
// (one that begins with a backslash) maps at or below the device root, in its UTF-8 and
// its UTF-16 forms alike.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Utf.h"

namespace {

const std::string& Root() {
  static const std::string root = [] {
    std::string folder = fuzz_support::ScratchFolder::Path() + "/device";
    std::filesystem::create_directories(folder + "/Storage Card/Lumtra");
    std::filesystem::create_directories(folder + "/System");
    platform::SetDeviceRoot(folder);
    return folder;
  }();
  return root;
}

void CheckInsideTheRoot(const std::string& host) {
  std::string normal = std::filesystem::path(host).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  if (normal != Root() && normal.compare(0, Root().size() + 1, Root() + "/") != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Root();
  std::string name(reinterpret_cast<const char*>(data), size);
  name = name.substr(0, name.find('\0'));
  std::string device = "\\" + name;
  CheckInsideTheRoot(platform::HostPath(device));
  CheckInsideTheRoot(platform::HostPath(platform::ToUtf16(device).c_str()));
  platform::HostPath(name);
  return 0;
}
