// The firmware arrives as Motorola S-records (".s"); it is turned into a plain image file
// (".bin") of the data bytes placed by their addresses, which the update then reads in
// chunks.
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

// Images whose records reach further than this from their lowest address are refused:
// far more than the chip's flash, and a stray address must not make a file of gigabytes.
constexpr uint32_t kMaxImageSpan = 16u << 20;

// Why an image was refused: the input line (from 1) and what is wrong there.
struct SRecordFault {
  int line = 0;
  const char* reason = "";
};

// Converts the ".s" file named in `path` (a device path) to the file named by the same
// path up to its last '.' plus ".bin"; on success `path` then holds that name. Only S3
// data records and the closing S7 record are taken. Every record is checked (hexadecimal,
// length by its byte count, checksum) before a byte is written; the data are placed by
// their addresses from the lowest one, gaps filled with zeros, as a binary copy of the
// records is made on a desktop. Overlapping records refuse the image, which then leaves
// no image file behind; `fault`, when given, tells where it went wrong.
int ConvertSRecordImage(char path[kImagePathSize], SRecordFault* fault = nullptr);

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
