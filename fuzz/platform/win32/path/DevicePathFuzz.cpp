// Device-path mapping of any name: whatever its "..", "." and separators, a device path
// (one that begins with a backslash) maps at or below the device root, in its UTF-8 and
// its UTF-16 forms alike, also where links lead: the root holds a link that stays inside
// ("In") and links that lead out ("Out", "Storage Card/Lumtra/Up", "Loop"), and a path
// through one of those maps below /dev/null, where nothing can be opened.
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
    std::filesystem::create_directory_symlink("Storage Card", folder + "/In");
    std::filesystem::create_directory_symlink("/tmp", folder + "/Out");
    std::filesystem::create_directory_symlink("../../..", folder + "/Storage Card/Lumtra/Up");
    std::filesystem::create_symlink("Loop", folder + "/Loop");
    platform::SetDeviceRoot(folder);
    return folder;
  }();
  return root;
}

void CheckInsideTheRoot(const std::string& host) {
  if (host.rfind("/dev/null/", 0) == 0) return;
  std::string normal = std::filesystem::path(host).lexically_normal().string();
  while (normal.size() > 1 && normal.back() == '/') normal.pop_back();
  if (normal != Root() && normal.compare(0, Root().size() + 1, Root() + "/") != 0) std::abort();
  if (!platform::StaysBelow(Root(), host)) std::abort();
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
