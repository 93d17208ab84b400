#include "platform/win32/WriteWhole.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <functional>
#include <vector>

namespace platform {
namespace {

WriteWholeHook g_beforeRename = nullptr;

constexpr char kTemporaryMark[] = ".tmp-";
constexpr std::size_t kTemporaryMarkLength = sizeof kTemporaryMark - 1;
constexpr std::size_t kUniqueLength = 6;  // mkostemp's XXXXXX

// errno keeps the cause for callers that report it as a code.
bool Fail(std::string* error, const std::string& step, const std::string& path, int code) {
  if (error) *error = step + " " + path + ": " + std::strerror(code);
  errno = code;
  return false;
}

bool WriteAll(int fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, bytes, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) {
      errno = EIO;
      return false;
    }
    bytes += n;
    size -= static_cast<std::size_t>(n);
  }
  return true;
}

bool CopyAll(int from, int to) {
  std::vector<char> chunk(64 * 1024);
  for (;;) {
    ssize_t n = ::read(from, chunk.data(), chunk.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) return true;
    if (!WriteAll(to, chunk.data(), static_cast<std::size_t>(n))) return false;
  }
}

std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

std::string NameOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The rename itself is made durable by syncing the folder; a failure there is not fatal
// (some file systems refuse to sync a directory), the new file is already in place.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

// "<target>.tmp-XXXXXX": the part before the mark is the target's name, or empty when the
// name is no temporary file of this function.
std::string TargetOfTemporary(const std::string& name) {
  if (name.size() < kTemporaryMarkLength + kUniqueLength + 1) return std::string();
  std::size_t mark = name.size() - kUniqueLength - kTemporaryMarkLength;
  if (name.compare(mark, kTemporaryMarkLength, kTemporaryMark) != 0) return std::string();
  for (std::size_t i = mark + kTemporaryMarkLength; i < name.size(); ++i) {
    char c = name[i];
    bool unique = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
    if (!unique) return std::string();
  }
  return name.substr(0, mark);
}

// A writer holds a lock on its temporary file until the rename: a file nobody holds was
// left by a writer that died.
bool RemoveIfAbandoned(const std::string& path) {
  int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat st;
  bool removed = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0 &&
                 ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

// Removes the abandoned temporary files of the target named `target` in `folder`, or of
// every target when `target` is empty.
int RemoveAbandoned(const std::string& folder, const std::string& target) {
  DIR* dir = ::opendir(folder.c_str());
  if (!dir) return 0;
  std::vector<std::string> found;
  while (dirent* entry = ::readdir(dir)) {
    std::string name = entry->d_name;
    std::string of = TargetOfTemporary(name);
    if (!of.empty() && (target.empty() || of == target)) found.push_back(name);
  }
  ::closedir(dir);
  int removed = 0;
  for (const std::string& name : found)
    if (RemoveIfAbandoned(folder + "/" + name)) ++removed;
  return removed;
}

mode_t OrdinaryMode() {
  mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// The steps every whole write shares; `fill` writes the content to the temporary file.
// Unsynced, the rename still replaces the target whole, but a crash may leave it empty.
enum class Sync { kToDisk, kNot };

bool ReplaceWhole(const std::string& hostPath, const std::function<bool(int fd)>& fill, mode_t mode,
                  std::string* error, Sync sync = Sync::kToDisk) {
  RemoveAbandoned(FolderOf(hostPath), NameOf(hostPath));
  std::vector<char> pattern(hostPath.begin(), hostPath.end());
  const char suffix[] = ".tmp-XXXXXX";
  pattern.insert(pattern.end(), suffix, suffix + sizeof suffix);
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot create a temporary file for", hostPath, errno);
  std::string temp(pattern.data());
  ::flock(fd, LOCK_EX | LOCK_NB);  // released when the descriptor closes, also by a crash

  auto abandon = [&](const char* step) {
    int code = errno;
    ::unlink(temp.c_str());
    ::close(fd);
    return Fail(error, step, hostPath, code);
  };
  if (!fill(fd)) return abandon("cannot write");
  if (sync == Sync::kToDisk && ::fsync(fd) != 0 && errno != EINVAL) return abandon("cannot sync");
  ::fchmod(fd, mode);
  if (g_beforeRename) g_beforeRename(temp);
  if (::rename(temp.c_str(), hostPath.c_str()) != 0) return abandon("cannot replace");
  ::close(fd);  // the content is in place: nothing is left to fail here
  if (sync == Sync::kToDisk) SyncFolder(FolderOf(hostPath));
  return true;
}

}  // namespace

void SetWriteWholeHookForTesting(WriteWholeHook hook) {
  g_beforeRename = hook;
}

bool WriteFileWhole(const std::string& hostPath, const void* data, std::size_t size, std::string* error) {
  auto fill = [&](int fd) { return WriteAll(fd, static_cast<const char*>(data), size); };
  return ReplaceWhole(hostPath, fill, OrdinaryMode(), error);
}

bool WriteRemakeableFileWhole(const std::string& hostPath, const void* data, std::size_t size,
                              std::string* error) {
  auto fill = [&](int fd) { return WriteAll(fd, static_cast<const char*>(data), size); };
  return ReplaceWhole(hostPath, fill, OrdinaryMode(), error, Sync::kNot);
}

bool WriteFilePrivateWhole(const std::string& hostPath, const std::string& bytes, std::string* error) {
  auto fill = [&](int fd) { return WriteAll(fd, bytes.data(), bytes.size()); };
  return ReplaceWhole(hostPath, fill, 0600, error);
}

bool CopyFileWhole(const std::string& from, const std::string& to, std::string* error) {
  int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (source < 0) return Fail(error, "cannot open", from, errno);
  struct stat st {};
  int code = ::fstat(source, &st) != 0 ? errno : S_ISREG(st.st_mode) ? 0 : EISDIR;
  if (code != 0) {
    ::close(source);
    return Fail(error, "cannot copy", from, code);
  }
  bool copied = ReplaceWhole(
      to, [&](int fd) { return CopyAll(source, fd); }, st.st_mode & 07777, error);
  ::close(source);
  return copied;
}

int RemoveStaleTemporaryFiles(const std::string& hostFolder) {
  return RemoveAbandoned(hostFolder, std::string());
}

}  // namespace platform
