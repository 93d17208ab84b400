// The firmware arrives as Motorola S-records (".s"); it is turned into a plain image file
// (".bin") of the data bytes in file order, which the update then reads in chunks.
#pragma once

#include <cstdint>
#include <cstdio>

namespace pr47 {

// Room for an 8-bit path, terminator included.
constexpr size_t kImagePathSize = 260;
// A record word and the data bytes of one record, at most.
constexpr size_t kMaxRecordToken = 99;
constexpr size_t kMaxRecordData = 16;

enum ConvertResult : int {
  kConvertOk = 0,
  kConvertFileError = 2,
  kConvertBadPath = 3,
  kConvertBadRecords = 4,
};

// Converts the ".s" file named in `path` (a device path) to the file named by the same
// path up to its last '.' plus ".bin"; on success `path` then holds that name. Only S3
// data records and the closing S7 record are taken; addresses and checksums are not
// checked, the records being one contiguous image in file order.
int ConvertSRecordImage(char path[kImagePathSize]);

// Sequential access to the converted image.
class ImageFile {
 public:
  ~ImageFile() { Close(); }

  // 0 and the size, or 1 when the file cannot be opened.
  int Open(const char* path, uint32_t* size);
  // 0 when all `count` bytes were read, 1 when fewer; the count read always grows by `count`.
  int Read(uint8_t* data, uint32_t count);
  int Close();
  uint32_t BytesRead() const { return bytesRead_; }

 private:
  FILE* file_ = nullptr;
  uint32_t size_ = 0;
  uint32_t bytesRead_ = 0;
};

}  // namespace pr47
