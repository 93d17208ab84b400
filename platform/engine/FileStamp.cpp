/*
 * Turns paths into stamps that a caller can take again later and compare, field by field, to see
 * whether a file may have changed.
 */
#include "platform/engine/FileStamp.h"

#include "platform/win32/DevicePath.h"

namespace file_stamp {
namespace {

int64_t Nanoseconds(const struct timespec& time) {
  // Widened before multiplying, so the product is computed in 64 bits: 2 s and 5 ns give
  // 2000000005.
  return int64_t(time.tv_sec) * 1000000000 + time.tv_nsec;
}

}  // namespace

bool Stamp::operator==(const Stamp& other) const {
  return host == other.host && device == other.device && inode == other.inode && size == other.size &&
         modifiedNs == other.modifiedNs && changedNs == other.changedNs;
}

bool Take(const std::vector<std::string>& paths, std::vector<Stamp>& stamps) {
  stamps.clear();
  for (const std::string& path : paths) {
    Stamp stamp;
    struct stat info;
    // One bad path fails the whole call; the stamps taken before it stay in the output.
    if (!platform::StatHostPath(path, stamp.host, info) || !S_ISREG(info.st_mode)) return false;
    stamp.device = info.st_dev;
    stamp.inode = info.st_ino;
    stamp.size = info.st_size;
    stamp.modifiedNs = Nanoseconds(info.st_mtim);
    stamp.changedNs = Nanoseconds(info.st_ctim);
    stamps.push_back(std::move(stamp));
  }
  return true;
}

}  // namespace file_stamp
