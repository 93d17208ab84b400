#include "platform/win32/DevicePath.h"

#include <strings.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/win32/Utf.h"

namespace platform {

namespace {

std::mutex g_rootLock;
std::string& RootSetting() {
  static std::string root;
  return root;
}

bool Exists(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0;
}

// Appends one component, taking an existing entry of another case when the exact one is absent.
void AppendComponent(std::string& path, const std::string& component) {
  std::string exact = path.empty() || path.back() == '/' ? path + component : path + "/" + component;
  if (component == "." || component == ".." || Exists(exact)) {
    path = exact;
    return;
  }
  std::error_code ec;
  std::string folder = path.empty() ? "." : path;
  for (const auto& entry : std::filesystem::directory_iterator(folder, ec)) {
    std::string name = entry.path().filename().string();
    if (strcasecmp(name.c_str(), component.c_str()) == 0) {
      path = path.empty() || path.back() == '/' ? path + name : path + "/" + name;
      return;
    }
  }
  path = exact;
}

// The non-empty components between backslashes and slashes.
std::vector<std::string> Components(const std::string& path) {
  std::vector<std::string> components;
  size_t i = 0;
  while (i < path.size()) {
    size_t end = path.find_first_of("\\/", i);
    if (end == std::string::npos) end = path.size();
    if (end > i) components.push_back(path.substr(i, end - i));
    i = end + 1;
  }
  return components;
}

// A device path's "." and ".." resolved against its own components: names from skins,
// pages and typed file names never climb above the device root.
std::vector<std::string> InsideTheRoot(const std::vector<std::string>& components) {
  std::vector<std::string> kept;
  for (const std::string& component : components) {
    if (component == ".") continue;
    if (component != "..")
      kept.push_back(component);
    else if (!kept.empty())
      kept.pop_back();
  }
  return kept;
}

}  // namespace

void SetDeviceRoot(const std::string& hostFolder) {
  std::lock_guard<std::mutex> lock(g_rootLock);
  RootSetting() = hostFolder;
}

std::string DeviceRoot() {
  std::lock_guard<std::mutex> lock(g_rootLock);
  if (!RootSetting().empty()) return RootSetting();
  const char* env = std::getenv("LUMTRA_DEVICE_ROOT");
  return env && *env ? env : "./device";
}

bool MakeDeviceFolders(std::error_code& ec) {
  ec.clear();
  std::filesystem::create_directories(DeviceRoot(), ec);
  for (const char* folder : {"\\System", "\\Storage Card", "\\My Documents", "\\Temp"}) {
    if (ec) return false;
    std::filesystem::create_directories(HostPath(folder), ec);
  }
  return !ec;
}

std::string HostPath(const std::string& path) {
  if (path.empty()) return path;
  bool device = path[0] == '\\';
  std::vector<std::string> components = Components(path);
  if (device) components = InsideTheRoot(components);
  std::string result = device ? DeviceRoot() : (path[0] == '/' ? "/" : "");
  for (const std::string& component : components) AppendComponent(result, component);
  char last = path.back();
  if ((last == '\\' || last == '/') && !result.empty() && result.back() != '/') result += '/';
  return result.empty() ? std::string(".") : result;
}

std::string HostPath(const char16_t* path) {
  return HostPath(ToUtf8(path));
}

std::string ShownPath(const std::string& path) {
  std::string shown = path;
  bool device = !path.empty() && path[0] == '\\';
  for (char& c : shown)
    if (c == '/' || c == '\\') c = device ? '\\' : '/';
  return shown;
}

}  // namespace platform
