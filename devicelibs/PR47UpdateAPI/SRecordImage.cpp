#include "devicelibs/PR47UpdateAPI/SRecordImage.h"

#include <stdio.h>

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>

#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace pr47 {

namespace {

// A digit that is not hexadecimal counts as 0 and still takes its place.
unsigned HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return 0;
}

unsigned HexPair(const char* pair) {
  return HexDigit(pair[0]) * 16 + HexDigit(pair[1]);
}

struct Token {
  char text[kMaxRecordToken + 1] = {};
  size_t length = 0;
  bool tooLong = false;
};

// Reads the next white-space-separated word, as a "%s" scan would; `atEnd` is set once
// the input ran out, so that a record right at the end of the file is the last one.
Token ReadToken(FILE* in, bool* atEnd) {
  Token token;
  int c;
  while ((c = std::fgetc(in)) != EOF && std::isspace(c)) {
  }
  while (c != EOF && !std::isspace(c)) {
    if (token.length == kMaxRecordToken) {
      token.tooLong = true;
      return token;
    }
    token.text[token.length++] = static_cast<char>(c);
    c = std::fgetc(in);
  }
  if (c == EOF)
    *atEnd = true;
  else
    std::ungetc(c, in);
  return token;
}

// Appends the data bytes of one S3 record to the image.
int ConvertDataRecord(const Token& token, FILE* out) {
  const int dataLength = static_cast<int>(HexPair(token.text + 2)) - 5;
  if (dataLength < 0 || dataLength > static_cast<int>(kMaxRecordData)) return kConvertBadRecords;
  if (dataLength > 0 && 12 + 2 * static_cast<size_t>(dataLength) > token.length) return kConvertBadRecords;
  uint8_t data[kMaxRecordData];
  for (int i = 0; i < dataLength; ++i) data[i] = static_cast<uint8_t>(HexPair(token.text + 12 + 2 * i));
  if (dataLength > 0 && std::fwrite(data, 1, dataLength, out) != static_cast<size_t>(dataLength))
    return kConvertFileError;
  return kConvertOk;
}

int ConvertRecords(FILE* in, FILE* out) {
  bool atEnd = false;
  while (!atEnd) {
    const Token token = ReadToken(in, &atEnd);
    if (token.tooLong || token.text[0] != 'S') return kConvertBadRecords;
    if (token.text[1] == '7') return kConvertOk;
    if (token.text[1] != '3') return kConvertBadRecords;
    if (int result = ConvertDataRecord(token, out); result != kConvertOk) return result;
  }
  return kConvertOk;
}

}  // namespace

int ConvertSRecordImage(char path[kImagePathSize]) {
  const char* end = static_cast<const char*>(std::memchr(path, 0, kImagePathSize));
  if (!end) return kConvertBadPath;
  const char* dot = std::strrchr(path, '.');
  if (!dot) return kConvertBadPath;
  const std::string output = std::string(path, static_cast<size_t>(dot - path)) + ".bin";
  if (output.size() >= kImagePathSize) return kConvertBadPath;

  // The image is gathered in memory and written whole: a full card or a crash leaves the
  // previous image, never one cut short that the update would flash.
  FILE* in = std::fopen(platform::HostPath(std::string(path)).c_str(), "r");
  char* image = nullptr;
  size_t imageSize = 0;
  FILE* out = in ? open_memstream(&image, &imageSize) : nullptr;
  if (!in || !out) {
    if (in) std::fclose(in);
    return kConvertFileError;
  }
  int result = ConvertRecords(in, out);
  std::fclose(in);
  if (std::fclose(out) != 0 && result == kConvertOk) result = kConvertFileError;
  if (result == kConvertOk && !platform::WriteFileWhole(platform::HostPath(output), image, imageSize))
    result = kConvertFileError;
  std::free(image);
  if (result == kConvertOk) std::memcpy(path, output.c_str(), output.size() + 1);
  return result;
}

int ImageFile::Open(const char* path, uint32_t* size) {
  Close();
  file_ = std::fopen(platform::HostPath(std::string(path)).c_str(), "rb");
  if (!file_) return 1;
  std::fseek(file_, 0, SEEK_END);
  long length = std::ftell(file_);
  std::fseek(file_, 0, SEEK_SET);
  size_ = length > 0 ? static_cast<uint32_t>(length) : 0;
  bytesRead_ = 0;
  *size = size_;
  return 0;
}

int ImageFile::Read(uint8_t* data, uint32_t count) {
  size_t got = file_ ? std::fread(data, 1, count, file_) : 0;
  bytesRead_ += count;
  return got == count ? 0 : 1;
}

int ImageFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  return 0;
}

}  // namespace pr47
