#include "platform/engine/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <limits>

namespace whole_file {
namespace {

// Reads until the end of the file, past `bytes`' size when it grew; false on a read error
// or once more than `largest` bytes came.
bool ReadToEnd(int fd, std::string& bytes, size_t largest, bool& tooLarge) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::read(fd, &bytes[done], bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return false;
    if (n == 0) break;
    done += size_t(n);
  }
  bytes.resize(done);  // a file that shrank while read gives what it had
  char more[512];
  for (;;) {  // or grew
    ssize_t n = ::read(fd, more, sizeof more);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n == 0;
    bytes.append(more, size_t(n));
    if (bytes.size() > largest) return !(tooLarge = true);
  }
}

}  // namespace

bool Read(const std::string& hostPath, std::string& bytes, size_t largest, bool& tooLarge) {
  tooLarge = false;
  // Not blocking: a named pipe at the path is refused below instead of waited on.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info;
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (read && size_t(info.st_size) > largest) read = !(tooLarge = true);
  if (read) {
    bytes.resize(size_t(info.st_size));
    read = ReadToEnd(fd, bytes, largest, tooLarge);
  }
  ::close(fd);
  return read;
}

bool Read(const std::string& hostPath, std::string& bytes) {
  bool tooLarge;
  return Read(hostPath, bytes, std::numeric_limits<size_t>::max(), tooLarge);
}

}  // namespace whole_file
