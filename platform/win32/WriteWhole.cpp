#include "platform/win32/WriteWhole.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace platform {
namespace {

WriteWholeHook g_beforeRename = nullptr;

bool Fail(std::string* error, const std::string& step, const std::string& path, int code) {
  if (error) *error = step + " " + path + ": " + std::strerror(code);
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

std::string FolderOf(const std::string& path) {
  std::string::size_type slash = path.rfind('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// The rename itself is made durable by syncing the folder; a failure there is not fatal
// (some file systems refuse to sync a directory), the new file is already in place.
void SyncFolder(const std::string& folder) {
  int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}

}  // namespace

void SetWriteWholeHookForTesting(WriteWholeHook hook) {
  g_beforeRename = hook;
}

namespace {

// `privateMode`: readable and writable by the owner alone, whatever the umask (key files).
bool WriteWhole(const std::string& hostPath, const void* data, std::size_t size, std::string* error,
                bool privateMode) {
  std::vector<char> pattern(hostPath.begin(), hostPath.end());
  const char suffix[] = ".tmp-XXXXXX";
  pattern.insert(pattern.end(), suffix, suffix + sizeof suffix);
  int fd = ::mkostemp(pattern.data(), O_CLOEXEC);
  if (fd < 0) return Fail(error, "cannot create a temporary file for", hostPath, errno);
  std::string temp(pattern.data());

  auto abandon = [&](const char* step) {
    int code = errno;
    ::close(fd);
    ::unlink(temp.c_str());
    return Fail(error, step, hostPath, code);
  };
  if (!WriteAll(fd, static_cast<const char*>(data), size)) return abandon("cannot write");
  if (::fsync(fd) != 0 && errno != EINVAL) return abandon("cannot sync");
  // Keep the permissions a file created the ordinary way would get.
  if (privateMode) {
    ::fchmod(fd, 0600);
  } else {
    mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
  }
  if (::close(fd) != 0) {
    int code = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot close", hostPath, code);
  }
  if (g_beforeRename) g_beforeRename(temp);
  if (::rename(temp.c_str(), hostPath.c_str()) != 0) {
    int code = errno;
    ::unlink(temp.c_str());
    return Fail(error, "cannot replace", hostPath, code);
  }
  SyncFolder(FolderOf(hostPath));
  return true;
}

}  // namespace

bool WriteFileWhole(const std::string& hostPath, const void* data, std::size_t size, std::string* error) {
  return WriteWhole(hostPath, data, size, error, false);
}

bool WriteFilePrivateWhole(const std::string& hostPath, const std::string& bytes, std::string* error) {
  return WriteWhole(hostPath, bytes.data(), bytes.size(), error, true);
}

}  // namespace platform
