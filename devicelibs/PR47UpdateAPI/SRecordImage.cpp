#include "devicelibs/PR47UpdateAPI/SRecordImage.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace pr47 {

namespace {

constexpr unsigned kNotHex = 16;

unsigned HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  return kNotHex;
}

unsigned HexPair(const char* pair) {
  return HexDigit(pair[0]) * 16 + HexDigit(pair[1]);
}

struct Token {
  char text[kMaxRecordToken + 1] = {};
  size_t length = 0;
  bool tooLong = false;
  int line = 0;
};

// White-space-separated words, as a "%s" scan reads them, with the line each starts on.
class TokenReader {
 public:
  explicit TokenReader(FILE* in) : in_(in) {}

  // The next word; `AtEnd` turns true once the input ran out, so that a record right at the
  // end of the file is the last one.
  Token Next() {
    Token token;
    int c;
    while ((c = Get()) != EOF && std::isspace(c)) {
    }
    token.line = line_;
    while (c != EOF && !std::isspace(c)) {
      if (token.length == kMaxRecordToken) {
        token.tooLong = true;
        return token;
      }
      token.text[token.length++] = static_cast<char>(c);
      c = Get();
    }
    if (c == EOF)
      atEnd_ = true;
    else
      Unget(c);
    return token;
  }
  bool AtEnd() const { return atEnd_; }

 private:
  int Get() {
    int c = std::fgetc(in_);
    if (c == '\n') ++line_;
    return c;
  }
  void Unget(int c) {
    if (c == '\n') --line_;
    std::ungetc(c, in_);
  }

  FILE* in_;
  int line_ = 1;
  bool atEnd_ = false;
};

struct Record {
  char type = 0;
  uint32_t address = 0;
  uint8_t data[kMaxRecordData] = {};
  size_t length = 0;
};

// Decodes one S3 or S7 record; null when it is sound, else what is wrong with it.
const char* DecodeRecord(const Token& token, Record* record) {
  if (token.tooLong) return "record longer than 99 characters";
  if (token.length < 2 || token.text[0] != 'S') return "not an S-record";
  if (token.text[1] != '3' && token.text[1] != '7') return "not an S3 or S7 record";
  for (size_t i = 2; i < token.length; ++i)
    if (HexDigit(token.text[i]) == kNotHex) return "not hexadecimal";
  if (token.length < 4) return "record cut short";
  const unsigned count = HexPair(token.text + 2);
  const size_t expected = 4 + 2 * size_t{count};
  if (token.length < expected) return "record cut short";
  if (token.length > expected) return "record longer than its byte count";
  if (count < 5) return "byte count too small";
  if (count - 5 > kMaxRecordData) return "more than 16 data bytes";
  unsigned sum = 0;
  for (size_t i = 2; i < expected; i += 2) sum += HexPair(token.text + i);
  if ((sum & 0xFF) != 0xFF) return "checksum does not match";
  record->type = token.text[1];
  record->address = 0;
  for (size_t i = 4; i < 12; i += 2) record->address = record->address << 8 | HexPair(token.text + i);
  record->length = count - 5;
  for (size_t i = 0; i < record->length; ++i)
    record->data[i] = static_cast<uint8_t>(HexPair(token.text + 12 + 2 * i));
  if (uint64_t{record->address} + record->length > (uint64_t{1} << 32))
    return "data past the 32-bit address space";
  return nullptr;
}

// Walks the records up to S7 (or the end of the input), handing each S3 record to `take`;
// false, with the fault, at the first record that is not sound.
template <typename Take>
bool WalkRecords(FILE* in, SRecordFault* fault, Take take) {
  TokenReader reader(in);
  while (!reader.AtEnd()) {
    const Token token = reader.Next();
    Record record;
    if (const char* wrong = DecodeRecord(token, &record)) {
      *fault = {token.line, token.length == 0 && !token.tooLong ? "no S7 record at the end" : wrong};
      return false;
    }
    if (record.type == '7') return true;
    if (!take(record, token.line)) return false;
  }
  return true;
}

struct Span {
  uint32_t address;
  uint32_t length;
  int line;
};

// Sorts the records' spans by address; false, with the fault, when two overlap or the
// image would grow past its largest size. `lowest` is where the image starts.
bool CheckSpans(std::vector<Span>& spans, SRecordFault* fault, uint32_t* lowest) {
  std::stable_sort(spans.begin(), spans.end(),
                   [](const Span& a, const Span& b) { return a.address < b.address; });
  *lowest = spans.empty() ? 0 : spans.front().address;
  uint64_t reached = *lowest;
  int reachedLine = 0;
  for (const Span& span : spans) {
    if (span.address < reached) {
      *fault = {std::max(span.line, reachedLine), "record overlaps another"};
      return false;
    }
    reached = uint64_t{span.address} + span.length;
    reachedLine = span.line;
    if (reached - *lowest > kMaxImageSpan) {
      *fault = {span.line, "image larger than 16 MB"};
      return false;
    }
  }
  return true;
}

// Checks the whole input first, so that a refused image writes nothing, then places each
// record's data at its address less the lowest one; gaps stay zero.
int ConvertRecords(FILE* in, std::vector<uint8_t>* image, SRecordFault* fault) {
  std::vector<Span> spans;
  bool sound = WalkRecords(in, fault, [&](const Record& record, int line) {
    if (record.length > 0) spans.push_back({record.address, static_cast<uint32_t>(record.length), line});
    return true;
  });
  uint32_t lowest = 0;
  if (!sound || !CheckSpans(spans, fault, &lowest)) return kConvertBadRecords;
  if (!spans.empty()) image->assign(spans.back().address - lowest + spans.back().length, 0);
  std::rewind(in);
  bool read = WalkRecords(in, fault, [&](const Record& record, int) {
    std::copy(record.data, record.data + record.length, image->begin() + (record.address - lowest));
    return true;
  });
  return read ? kConvertOk : kConvertFileError;
}

}  // namespace

int ConvertSRecordImage(char path[kImagePathSize], SRecordFault* fault) {
  SRecordFault ignored;
  if (!fault) fault = &ignored;
  *fault = SRecordFault();
  const char* end = static_cast<const char*>(std::memchr(path, 0, kImagePathSize));
  if (!end) return kConvertBadPath;
  const char* dot = std::strrchr(path, '.');
  if (!dot) return kConvertBadPath;
  const std::string output = std::string(path, static_cast<size_t>(dot - path)) + ".bin";
  if (output.size() >= kImagePathSize) return kConvertBadPath;

  const std::string outputHost = platform::HostPath(output);
  // The image is gathered in memory and written whole: a full card or a crash leaves the
  // previous image, never one cut short that the update would flash.
  FILE* in = std::fopen(platform::HostPath(std::string(path)).c_str(), "r");
  if (!in) return kConvertFileError;
  std::vector<uint8_t> image;
  int result = ConvertRecords(in, &image, fault);
  std::fclose(in);
  if (result == kConvertBadRecords) std::remove(outputHost.c_str());
  if (result == kConvertOk &&
      !platform::WriteFileWhole(outputHost, reinterpret_cast<const char*>(image.data()), image.size()))
    result = kConvertFileError;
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
