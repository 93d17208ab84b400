#include "platform/engine/WholeFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <limits>

namespace whole_file {
namespace {

template <class Bytes>
bool ReadOpenInto(int fd, bool regular, size_t sizeAtOpen, size_t largest, Bytes& bytes, bool& tooLarge) {
  constexpr size_t kGrowBytes = 8192;
  tooLarge = false;
  size_t have = 0;
  size_t want = std::min(sizeAtOpen, largest);
  if (want < std::numeric_limits<size_t>::max()) ++want;
  for (;;) {
    bytes.resize(have + want);
    ssize_t got = ::read(fd, &bytes[have], want);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      bytes.resize(have);
      return false;
    }
    have += size_t(got);
    if (have > largest) {
      bytes.resize(largest);
      return !(tooLarge = true);
    }
    // A regular file's read gives fewer bytes than asked only at its end; one whose size
    // stat did not know (a kernel's file) is read until nothing comes.
    if (got == 0 || (regular && sizeAtOpen > 0 && size_t(got) < want)) break;
    want = std::max(have, kGrowBytes);
  }
  bytes.resize(have);  // a file that shrank while read gives what it had, or grew, all
  return true;
}

}  // namespace

bool ReadOpen(int fd, bool regular, size_t sizeAtOpen, size_t largest, std::string& bytes, bool& tooLarge) {
  return ReadOpenInto(fd, regular, sizeAtOpen, largest, bytes, tooLarge);
}

bool ReadOpen(int fd, bool regular, size_t sizeAtOpen, size_t largest, std::vector<uint8_t>& bytes,
              bool& tooLarge) {
  return ReadOpenInto(fd, regular, sizeAtOpen, largest, bytes, tooLarge);
}

bool Read(const std::string& hostPath, std::string& bytes, size_t largest, bool& tooLarge) {
  tooLarge = false;
  // Not blocking: a named pipe at the path is refused below instead of waited on.
  int fd = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return false;
  struct stat info;
  bool read = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
  if (read && size_t(info.st_size) > largest) read = !(tooLarge = true);
  if (read) read = ReadOpen(fd, true, size_t(info.st_size), largest, bytes, tooLarge);
  ::close(fd);
  return read;
}

bool Read(const std::string& hostPath, std::string& bytes) {
  bool tooLarge;
  return Read(hostPath, bytes, std::numeric_limits<size_t>::max(), tooLarge);
}

}  // namespace whole_file
