/*
 * Reads zip members through one file descriptor that stays open for the object's lifetime. Open
 * looks for the end record in the file's tail and hands its position to ReadDirectory, which fills
 * members_; Find turns a name into an index into that list, and Read takes the index. Read gets
 * the packed bytes through ReadPacked, unpacks them if needed and checks the CRC. File contents
 * are fetched through ReadAt, which keeps requests within the size measured at opening.
 */
#include "platform/engine/ZipArchive.h"

#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/engine/ByteCoding.h"

using engine_bytes::InflateExactly;
using engine_bytes::Le16;
using engine_bytes::Le32;

namespace {

constexpr uint32_t kEndSignature = 0x06054b50;
constexpr uint32_t kDirectorySignature = 0x02014b50;
constexpr uint32_t kLocalSignature = 0x04034b50;
constexpr size_t kEndSize = 22;
constexpr size_t kDirectoryEntrySize = 46;
constexpr size_t kLocalHeaderSize = 30;
// The comment's length is a 16-bit field, which limits how far from the file's end the end record
// can start.
constexpr size_t kLongestComment = 0xFFFF;
constexpr uint16_t kStored = 0;
constexpr uint16_t kDeflated = 8;
// A mask for bit 0 of the member's flags, not a method number like the two above.
constexpr uint16_t kEncrypted = 1;

const char kNotAnArchive[] = "Not a zip archive";
const char kInconsistent[] = "Zip archive inconsistent";

}  // namespace

TZipArchive::~TZipArchive() {
  if (fd_ >= 0) ::close(fd_);
}

bool TZipArchive::ReadAt(uint64_t offset, void* into, size_t length) const {
  // Subtracting after the first test avoids offset + length, which could wrap around and pass.
  if (offset > fileSize_ || length > fileSize_ - offset) return false;
  auto* out = static_cast<uint8_t*>(into);
  while (length > 0) {
    ssize_t n = ::pread(fd_, out, length, off_t(offset));
    // An interrupted read is repeated; a return of 0 means the file has become shorter than
    // fileSize_ and counts as failure.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    offset += uint64_t(n);
    length -= size_t(n);
  }
  return true;
}

// After a failure the descriptor stays in fd_ until the destructor closes it.
bool TZipArchive::Open(const std::string& hostPath, std::string& error) {
  fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info;
  if (fd_ < 0 || ::fstat(fd_, &info) != 0) {
    error = std::strerror(errno);
    return false;
  }
  fileSize_ = uint64_t(info.st_size);
  // The end record is the last thing in the file but for the archive's comment.
  size_t tailSize = size_t(std::min<uint64_t>(fileSize_, kEndSize + kLongestComment));
  std::vector<uint8_t> tail(tailSize);
  if (tailSize < kEndSize || !ReadAt(fileSize_ - tailSize, tail.data(), tailSize)) {
    error = kNotAnArchive;
    return false;
  }
  // Searches backwards from the last place a whole record fits. For a 100-byte file, `at` starts
  // at 79 and the decrement makes 78 the first offset tried, where 78 + 22 reaches the end
  // exactly.
  for (size_t at = tailSize - kEndSize + 1; at-- > 0;) {
    const uint8_t* end = tail.data() + at;
    // A signature alone can occur by chance, so the comment length must also fit in the tail. The
    // first match decides: if its directory is refused, no earlier one is tried.
    if (Le32(end) != kEndSignature || at + kEndSize + Le16(end + 20) > tailSize) continue;
    return ReadDirectory(fileSize_ - tailSize + at, error);
  }
  error = kNotAnArchive;
  return false;
}

// `directoryEnd` is where the end record starts.
bool TZipArchive::ReadDirectory(uint64_t directoryEnd, std::string& error) {
  uint8_t end[kEndSize];
  if (!ReadAt(directoryEnd, end, kEndSize)) {
    error = kNotAnArchive;
    return false;
  }
  const uint16_t disk = Le16(end + 4), directoryDisk = Le16(end + 6);
  const uint16_t entriesHere = Le16(end + 8), entries = Le16(end + 10);
  const uint32_t size = Le32(end + 12), offset = Le32(end + 16);
  // 0xFFFF and 0xFFFFFFFF are the zip64 markers. The sum is made in 64 bits so it cannot wrap, and
  // it keeps `size` below the file's size before the buffer is allocated.
  if (disk != 0 || directoryDisk != 0 || entriesHere != entries || entries == 0xFFFF ||
      offset == 0xFFFFFFFF || uint64_t(offset) + size > directoryEnd) {
    error = kNotAnArchive;
    return false;
  }
  std::vector<uint8_t> directory(size);
  if (!ReadAt(offset, directory.data(), size)) {
    error = kInconsistent;
    return false;
  }
  members_.reserve(entries);
  size_t at = 0;
  for (int i = 0; i < entries; i++) {
    const uint8_t* entry = directory.data() + at;
    // `at` never passes `size`, so the subtraction cannot wrap; the length test must come before
    // the signature is read.
    if (size - at < kDirectoryEntrySize || Le32(entry) != kDirectorySignature) {
      error = kInconsistent;
      return false;
    }
    const size_t nameLength = Le16(entry + 28);
    // The lengths of the extra field and the entry's comment, both skipped. An 8-byte name with
    // neither makes the entry 54 bytes long.
    const size_t extra = size_t(Le16(entry + 30)) + Le16(entry + 32);
    if (size - at - kDirectoryEntrySize < nameLength + extra) {
      error = kInconsistent;
      return false;
    }
    Member member;
    member.flags = Le16(entry + 8);
    member.method = Le16(entry + 10);
    member.crc = Le32(entry + 16);
    member.packedSize = Le32(entry + 20);
    member.size = Le32(entry + 24);
    member.headerOffset = Le32(entry + 42);
    member.name.assign(reinterpret_cast<const char*>(entry + kDirectoryEntrySize), nameLength);
    members_.push_back(std::move(member));
    at += kDirectoryEntrySize + nameLength + extra;
  }
  return true;
}

int64_t TZipArchive::Find(const std::string& name) const {
  for (size_t i = 0; i < members_.size(); i++)
    if (members_[i].name == name) return int64_t(i);
  // A second pass, so that an exact match later in the list wins over an earlier one differing in
  // case. The sizes are compared too because strcasecmp stops at a NUL inside a name.
  for (size_t i = 0; i < members_.size(); i++)
    if (strcasecmp(members_[i].name.c_str(), name.c_str()) == 0 && members_[i].name.size() == name.size())
      return int64_t(i);
  return -1;
}

bool TZipArchive::ReadPacked(const Member& member, std::vector<uint8_t>& packed, std::string& error) const {
  uint8_t header[kLocalHeaderSize];
  if (!ReadAt(member.headerOffset, header, kLocalHeaderSize) || Le32(header) != kLocalSignature) {
    error = kInconsistent;
    return false;
  }
  // The local header's own name and extra lengths are used, as they may differ from the
  // directory's. A header at 0 with an 8-byte name and 20 extra bytes puts the data at 58.
  const uint64_t data = member.headerOffset + kLocalHeaderSize + Le16(header + 26) + Le16(header + 28);
  if (data > fileSize_ || member.packedSize > fileSize_ - data) {
    error = kInconsistent;
    return false;
  }
  packed.resize(size_t(member.packedSize));
  if (!ReadAt(data, packed.data(), packed.size())) {
    error = kInconsistent;
    return false;
  }
  return true;
}

// `index` must be a valid one, so a -1 from Find has to be caught before. On false, `bytes` may
// already have been changed.
bool TZipArchive::Read(int64_t index, std::vector<uint8_t>& bytes, std::string& error) const {
  const Member& member = members_[size_t(index)];
  if (member.flags & kEncrypted) {
    error = "Encryption method not supported";
    return false;
  }
  if (member.method != kStored && member.method != kDeflated) {
    error = "Compression method not supported";
    return false;
  }
  std::vector<uint8_t> packed;
  if (!ReadPacked(member, packed, error)) return false;
  if (member.method == kStored) {
    if (member.packedSize != member.size) {
      error = kInconsistent;
      return false;
    }
    bytes.swap(packed);
  } else {
    bytes.resize(size_t(member.size));
    if (!InflateExactly(packed.data(), packed.size(), true, {{bytes.data(), bytes.size()}})) {
      error = kInconsistent;
      return false;
    }
  }
  // `size` came from a 32-bit field, so the cast to uInt loses nothing. An empty member gives 0.
  if (crc32(0L, bytes.data(), uInt(bytes.size())) != member.crc) {
    error = "CRC error";
    return false;
  }
  return true;
}
