// Reading the members of a zip archive, as skin packages are: members stored or deflated,
// the central directory read once when the archive opens, a member's bytes read on request
// and checked against their CRC. Archives spanning disks, zip64 archives and encrypted
// members are refused. Every offset and length read from the file is checked against the
// file, so a damaged or hostile archive is refused, never read past.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

class TZipArchive {
 public:
  TZipArchive() = default;
  ~TZipArchive();
  TZipArchive(const TZipArchive&) = delete;
  TZipArchive& operator=(const TZipArchive&) = delete;

  // Opens the host file and reads its central directory; false, with the reason, when it is
  // no zip archive this can read.
  bool Open(const std::string& hostPath, std::string& error);
  // The index of the member of that name, compared exactly and then without regard to
  // ASCII case (the first of equal names); -1 when there is none.
  int64_t Find(const std::string& name) const;
  // The member's size once read.
  uint64_t SizeOf(int64_t index) const { return members_[size_t(index)].size; }
  // The CRC-32 its bytes must have.
  uint32_t CrcOf(int64_t index) const { return members_[size_t(index)].crc; }
  // The whole of a member; false, with the reason, when it cannot be read or is damaged.
  // The caller bounds SizeOf first: the buffer is made that large.
  bool Read(int64_t index, std::vector<uint8_t>& bytes, std::string& error) const;

 private:
  struct Member {
    std::string name;
    uint16_t flags = 0;
    uint16_t method = 0;
    uint32_t crc = 0;
    uint64_t packedSize = 0;
    uint64_t size = 0;
    uint64_t headerOffset = 0;  // of its local header
  };

  bool ReadAt(uint64_t offset, void* into, size_t length) const;
  bool ReadDirectory(uint64_t directoryEnd, std::string& error);
  bool ReadPacked(const Member& member, std::vector<uint8_t>& packed, std::string& error) const;

  int fd_ = -1;
  uint64_t fileSize_ = 0;
  std::vector<Member> members_;
};
