#include "platform/win32/DevicePath.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <vector>

#include "platform/win32/FolderListings.h"
#include "platform/win32/Utf.h"

namespace platform {

namespace {

std::mutex g_rootLock;
std::string& RootSetting() {
  static std::string root;
  return root;
}

// How many links one path may pass through, as the system allows.
constexpr int kMostLinks = 40;

bool IsLink(const std::string& path) {
  struct stat st;
  return ::lstat(path.c_str(), &st) == 0 && S_ISLNK(st.st_mode);
}

// What lstat said of the path built so far, so that the next step need not ask again.
struct Looked {
  bool known = false;   // `info` holds lstat's answer, for a path that is no link
  bool absent = false;  // nothing there, under this name or one of another case
  int error = 0;        // lstat's errno when absent
  struct stat info;
};

// Appends one component, taking an existing entry of another case when the exact one is
// absent; true when what it appended is a link. `looked` says what is known of `path`
// before and of the result after.
bool AppendComponent(std::string& path, const std::string& component, Looked& looked) {
  std::string exact = path.empty() || path.back() == '/' ? path + component : path + "/" + component;
  if (looked.absent && component != "..") {
    // Nothing lies below what does not exist.
    path = exact;
    return false;
  }
  const Looked folder = looked;
  looked = Looked();
  if (component == "." || component == "..") {
    path = exact;
    return false;
  }
  struct stat st;
  if (::lstat(exact.c_str(), &st) == 0) {
    path = exact;
    looked.known = !S_ISLNK(st.st_mode);
    looked.info = st;
    return S_ISLNK(st.st_mode);
  }
  int error = errno;
  std::string name;
  bool link = false;
  if (FindNameIgnoringCase(path.empty() ? "." : path, folder.known ? &folder.info : nullptr, component, name,
                           link)) {
    path = path.empty() || path.back() == '/' ? path + name : path + "/" + name;
    return link;
  }
  path = exact;
  looked.absent = true;
  looked.error = error;
  return false;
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

std::string Absolute(const std::string& path) {
  std::error_code ec;
  std::string absolute = std::filesystem::absolute(path, ec).string();
  return ec ? path : absolute;
}

// Where a host path leads with every link followed; a part that does not exist is taken as
// written. Empty when the links loop.
std::string Resolved(const std::string& path) {
  std::vector<std::string> pending = Components(Absolute(path));
  std::reverse(pending.begin(), pending.end());  // the next component last
  std::string at;                                // "" is "/"
  int links = 0;
  while (!pending.empty()) {
    std::string component = pending.back();
    pending.pop_back();
    if (component == ".") continue;
    if (component == "..") {
      at = at.substr(0, at.rfind('/') == std::string::npos ? 0 : at.rfind('/'));
      continue;
    }
    std::string next = at + "/" + component;
    if (!IsLink(next)) {
      at = next;
      continue;
    }
    std::vector<char> target(4096);
    ssize_t n = ::readlink(next.c_str(), target.data(), target.size() - 1);
    if (n < 0 || ++links > kMostLinks) return std::string();
    std::string text(target.data(), static_cast<size_t>(n));
    if (!text.empty() && text[0] == '/') at.clear();
    std::vector<std::string> parts = Components(text);
    pending.insert(pending.end(), parts.rbegin(), parts.rend());
  }
  return at.empty() ? std::string("/") : at;
}

// Joins the components onto `start` as written when that path exists, leaving `start`
// alone otherwise; `info` then holds what stat said of it. A host path is looked up once
// this way before it is walked component by component for names of another case: most
// paths a program uses exist as written.
std::string JoinedAsWritten(const std::string& start, const std::vector<std::string>& components) {
  std::string joined = start;
  for (const std::string& component : components) {
    if (!joined.empty() && joined.back() != '/') joined += '/';
    joined += component;
  }
  return joined;
}

bool ExistsAsWritten(std::string& start, const std::vector<std::string>& components, struct stat& info) {
  if (components.empty()) return false;
  std::string joined = JoinedAsWritten(start, components);
  if (::stat(joined.c_str(), &info) != 0) return false;
  start = joined;
  return true;
}

// A host path whose folder, or the folder above it, exists as written needs only the
// components below that folder matched: the walk would take every folder above as written.
bool FolderExistsAsWritten(std::string& start, const std::vector<std::string>& components, Looked& looked) {
  for (size_t below = 1; below <= 2 && below < components.size(); ++below) {
    std::vector<std::string> folder(components.begin(), components.end() - below);
    std::string path = start;
    Looked found;
    if (!ExistsAsWritten(path, folder, found.info)) continue;
    if (!S_ISDIR(found.info.st_mode)) return false;
    found.known = true;  // stat of a folder says what lstat of its own entry would
    for (size_t i = components.size() - below; i < components.size(); ++i)
      AppendComponent(path, components[i], found);
    start = path;
    looked = found;
    return true;
  }
  return false;
}

// What a device path maps to when a link in it leads out of the root: a path below a file
// that is no folder, so that every read, write and listing of it fails.
std::string RefusedPath(const std::vector<std::string>& components) {
  std::string path = "/dev/null/link out of the device root";
  for (const std::string& component : components) path += "/" + component;
  return path;
}

}  // namespace

bool StaysBelow(const std::string& rootFolder, const std::string& hostPath) {
  std::string root = Resolved(rootFolder);
  std::string at = Resolved(hostPath);
  if (root.empty() || at.empty()) return false;
  if (root == "/") return true;
  return at == root || at.compare(0, root.size() + 1, root + "/") == 0;
}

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

namespace {

// What MapPath learnt of the host path on its way.
struct Mapped {
  bool exists = false;  // `info` holds what stat says of it
  bool absent = false;  // stat would fail with `error`
  int error = 0;
  struct stat info;
};

std::string MapPath(const std::string& path, Mapped& mapped) {
  mapped = Mapped();
  if (path.empty()) return path;
  bool device = path[0] == '\\';
  std::vector<std::string> components = Components(path);
  if (device) components = InsideTheRoot(components);
  const std::string root = device ? DeviceRoot() : std::string();
  std::string result = device ? root : (path[0] == '/' ? "/" : "");
  Looked looked;
  if (!device && ExistsAsWritten(result, components, mapped.info)) {
    // Every component then exists as written, which is what the walk below would take.
    mapped.exists = true;
  } else if (device || !FolderExistsAsWritten(result, components, looked)) {
    for (const std::string& component : components) {
      // Checked before anything below the link is looked at.
      if (AppendComponent(result, component, looked) && device && !StaysBelow(root, result))
        return RefusedPath(components);
    }
  }
  // Where lstat found nothing under the last name, nor under a name of another case, stat
  // finds nothing either.
  mapped.absent = !components.empty() && looked.absent;
  mapped.error = looked.error;
  char last = path.back();
  if ((last == '\\' || last == '/') && !result.empty() && result.back() != '/') {
    result += '/';
    mapped.exists = false;
  }
  return result.empty() ? std::string(".") : result;
}

}  // namespace

std::string HostPath(const std::string& path) {
  Mapped mapped;
  return MapPath(path, mapped);
}

bool StatHostPath(const std::string& path, std::string& host, struct stat& info) {
  Mapped mapped;
  host = MapPath(path, mapped);
  if (mapped.exists) {
    info = mapped.info;
    return true;
  }
  if (mapped.absent) {
    errno = mapped.error;
    return false;
  }
  return ::stat(host.c_str(), &info) == 0;
}

int OpenAsWritten(const std::string& path, std::string& host, struct stat& info) {
  if (path.empty() || IsDevicePath(path) || path.back() == '/' || path.back() == '\\') return -1;
  std::vector<std::string> components = Components(path);
  if (components.empty()) return -1;
  // As MapPath joins a host path that exists as written.
  std::string joined = JoinedAsWritten(path[0] == '/' ? "/" : "", components);
  int fd = ::open(joined.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return -1;
  if (::fstat(fd, &info) != 0) {
    ::close(fd);
    return -1;
  }
  host = joined;
  return fd;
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
