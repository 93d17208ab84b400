// What stat says of a file, enough to tell whether it may have changed since it was read:
// a file written whole is a new inode, one written in place has a new size or change time.
// A rewrite in place to the same size within one tick of the file system's clock goes
// unnoticed; the files stamped are ours and are written whole.
#pragma once

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <vector>

namespace file_stamp {

struct Stamp {
  std::string host;
  dev_t device = 0;
  ino_t inode = 0;
  off_t size = 0;
  int64_t modifiedNs = 0;
  int64_t changedNs = 0;

  bool operator==(const Stamp& other) const;
  bool operator!=(const Stamp& other) const { return !(*this == other); }
};

// The stamps of device or host paths, in their order; false when one is not a regular
// file that can be stat'ed.
bool Take(const std::vector<std::string>& paths, std::vector<Stamp>& stamps);

}  // namespace file_stamp
