/*
 * Reads and writes typed values on a stream that is either a disk file or a block of memory, in a
 * text or a binary form fixed by the mode at opening. The insertion operators end in WriteBytes,
 * and the extraction operators in Lee, so those two are where file and memory part ways. A failed
 * typed read or write sets error_, which stays set through later calls until the next opening
 * clears it; callers can therefore run a series of operators and check once. Files opened for
 * reading are first offered to the package reader, which can serve them from memory.
 */
#include "platform/engine/FicheroKDX.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>
#include <limits>
#include <type_traits>

#include "platform/engine/SkinPackage.h"
#include "platform/engine/WholeFile.h"
#include "platform/win32/DevicePath.h"

namespace {

// Shared by all streams and not owned: a reader that is set here must outlive its use. Null turns
// packages off, and files then come straight from disk.
TPackageReaderKDX* g_packageReader = &TSkinPackageReader::Default();

// Texts longer than this are taken as damage, not read.
constexpr uint32_t kMaxTextBytes = 64u << 20;

}  // namespace

TFicheroKDX::TFicheroKDX() = default;

TFicheroKDX::~TFicheroKDX() {
  CierraEx();
}

void TFicheroKDX::SetPackageReader(TPackageReaderKDX* reader) {
  g_packageReader = reader;
}

TPackageReaderKDX* TFicheroKDX::PackageReader() {
  return g_packageReader;
}

// Memory is told by its flag and not by its address, because an empty block may have a null
// address and is still open.
bool TFicheroKDX::IsOpen() const {
  return file_ != nullptr || memory_;
}

// Whatever was open is closed first, so a failed opening leaves the stream closed and not on its
// former file.
bool TFicheroKDX::Abre(const char* name, int mode, DString& error) {
  CierraEx();
  error_ = false;
  if (mode != KDX_TEXT_READ && mode != KDX_TEXT_WRITE && mode != KDX_BINARY_READ &&
      mode != KDX_BINARY_WRITE) {
    error = "Invalid file mode";
    return false;
  }
  std::string path = name ? name : "";
  if (path.empty()) {
    error = "Empty file name";
    return false;
  }
  bool reading = mode == KDX_TEXT_READ || mode == KDX_BINARY_READ;
  if (reading && g_packageReader) {
    std::vector<uint8_t> bytes;
    std::string why;
    TPackageReaderKDX::Answer read = g_packageReader->ReadOwned(path, bytes, why);
    // kNo means the path belongs to a package but cannot be read, so the disk is not tried. Only
    // an answer other than kNo and kYes goes on to the disk.
    if (read == TPackageReaderKDX::Answer::kNo) {
      error = ("Cannot open file " + platform::ShownPath(path) + (why.empty() ? "" : ": " + why)).c_str();
      return false;
    }
    if (read == TPackageReaderKDX::Answer::kYes) {
      OpenMemory(mode, nullptr, 0, std::move(bytes));
      return true;
    }
  }
  std::string host;
  struct stat info;
  // When writing, nothing below asks for the file's details, so the size is set here for the line
  // that stores sizeAtOpen_.
  info.st_size = 0;
  // Directories are refused explicitly when reading, since opening one with fopen can succeed and
  // fail only at the first read.
  if (!reading) {
    host = platform::HostPath(path);
  } else if (!platform::StatHostPath(path, host, info) || S_ISDIR(info.st_mode)) {
    error = ("Cannot open file " + platform::ShownPath(path)).c_str();
    return false;
  }
  // The stream is binary even in the text modes, so line ends arrive unchanged and ReadLine has to
  // deal with the carriage return itself.
  file_ = std::fopen(host.c_str(), reading ? "rb" : "wb");
  if (!file_) {
    error = ("Cannot open file " + platform::ShownPath(path) + ": " + std::strerror(errno)).c_str();
    return false;
  }
  // A buffer of our own spares the stream asking the file system for its block size.
  if (!buffer_) buffer_.reset(new char[kBufferBytes]);
  // Must come before the first read or write on the stream. The buffer has to outlive the stream,
  // which is why it is a member and is kept for the next opening.
  std::setvbuf(file_, buffer_.get(), _IOFBF, kBufferBytes);
  sizeAtOpen_ = info.st_size > 0 ? static_cast<size_t>(info.st_size) : 0;
  mode_ = mode;
  return true;
}

// Works on its own descriptor and leaves the stream's open file and position alone. On failure
// bytes is empty and error says why.
bool TFicheroKDX::ReadWholeFile(const char* name, std::vector<uint8_t>& bytes, DString& error) {
  bytes.clear();
  std::string path = name ? name : "";
  if (path.empty()) {
    error = "Empty file name";
    return false;
  }
  if (g_packageReader) {
    std::string why;
    TPackageReaderKDX::Answer read = g_packageReader->ReadOwned(path, bytes, why);
    if (read == TPackageReaderKDX::Answer::kNo) {
      // The reader may have left part of the content behind.
      bytes.clear();
      error = ("Cannot open file " + platform::ShownPath(path) + (why.empty() ? "" : ": " + why)).c_str();
      return false;
    }
    if (read == TPackageReaderKDX::Answer::kYes) return true;
  }
  std::string host;
  struct stat info;
  // Tries the path as it stands first; only when that fails is it looked up through StatHostPath,
  // which can supply another host path.
  int fd = platform::OpenAsWritten(path, host, info);
  if (fd < 0 && platform::StatHostPath(path, host, info) && !S_ISDIR(info.st_mode)) {
    fd = ::open(host.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      error = ("Cannot open file " + platform::ShownPath(path) + ": " + std::strerror(errno)).c_str();
      return false;
    }
  }
  // The descriptor is tested first because info may not have been filled in when nothing was
  // opened.
  if (fd < 0 || S_ISDIR(info.st_mode)) {
    if (fd >= 0) ::close(fd);
    error = ("Cannot open file " + platform::ShownPath(path)).c_str();
    return false;
  }
  // Like every size here, it fits an int.
  bool tooLarge = false;
  bool read = whole_file::ReadOpen(fd, S_ISREG(info.st_mode), info.st_size > 0 ? size_t(info.st_size) : 0,
                                   size_t(std::numeric_limits<int>::max()), bytes, tooLarge);
  ::close(fd);
  if (read) return true;
  bytes.clear();
  error = (std::string("Cannot read file ") + path).c_str();
  return false;
}

// With an address the block is borrowed, and the caller must keep it alive while the stream is
// open. With null the stream takes over the vector instead, possibly an empty one.
void TFicheroKDX::OpenMemory(int mode, const uint8_t* data, size_t size, std::vector<uint8_t> owned) {
  CierraEx();
  error_ = false;
  owned_ = std::move(owned);
  // The address is taken after the move, so it points into the vector the stream now holds.
  data_ = data ? data : owned_.data();
  size_ = data ? size : owned_.size();
  pos_ = 0;
  memory_ = true;
  mode_ = mode;
}

void TFicheroKDX::OpenMemoryWrite(int mode) {
  CierraEx();
  error_ = false;
  memory_ = true;
  mode_ = mode;
}

// For a written file the result covers the earlier writes as well as the final flush that fclose
// does. Read errors do not affect it, and error_ itself survives the closing. Memory that was
// written is dropped here, so it must be fetched before.
bool TFicheroKDX::CierraEx() {
  bool ok = true;
  if (file_) {
    ok = std::fclose(file_) == 0 && !(IsWrite() && error_);
    file_ = nullptr;
  }
  memory_ = false;
  data_ = nullptr;
  size_ = pos_ = 0;
  owned_.clear();
  mode_ = 0;
  return ok;
}

int TFicheroKDX::FileSize() {
  if (memory_) return static_cast<int>(size_);
  if (!file_) return -1;
  // fstat, unlike seeking to the end and back, keeps what the stream has buffered; what a
  // writing stream holds back is written out first.
  if (IsWrite()) std::fflush(file_);
  struct stat info;
  if (fstat(fileno(file_), &info) != 0) return -1;
  return static_cast<int>(info.st_size);
}

int TFicheroKDX::Tell() {
  if (memory_) return static_cast<int>(pos_);
  return file_ ? static_cast<int>(std::ftell(file_)) : -1;
}

// The position just past the last byte is allowed, one beyond it is not. A closed stream has size
// -1, so even 0 is refused. This keeps pos_ within size_, which the subtraction in Lee relies on.
bool TFicheroKDX::Seek(int position) {
  if (position < 0 || position > FileSize()) return false;
  if (memory_) {
    pos_ = static_cast<size_t>(position);
    return true;
  }
  return file_ && std::fseek(file_, position, SEEK_SET) == 0;
}

// Compares positions, so it is true right after the last byte, without needing a read that fails
// first. A closed stream counts as at its end.
bool TFicheroKDX::EsFinal() {
  if (memory_) return pos_ >= size_;
  return !file_ || Tell() >= FileSize();
}

// Returns how many bytes came, which can be fewer than asked for at the end. That is no error
// here; ReadExact is the one that makes it so.
int TFicheroKDX::Lee(void* buffer, int size) {
  if (size <= 0 || !buffer || IsWrite()) return 0;
  if (memory_) {
    size_t n = std::min(static_cast<size_t>(size), size_ - pos_);
    if (n) std::memcpy(buffer, data_ + pos_, n);  // an empty block may have no address
    pos_ += n;
    return static_cast<int>(n);
  }
  return file_ ? static_cast<int>(std::fread(buffer, 1, static_cast<size_t>(size), file_)) : 0;
}

// The result is the state of the whole stream, so it is also false when an earlier operation
// failed.
bool TFicheroKDX::Escribe(const void* buffer, int size) {
  if (size < 0 || (size > 0 && !buffer)) return false;
  WriteBytes(buffer, static_cast<size_t>(size));
  return !error_;
}

bool TFicheroKDX::Lee_Todo_Str(DString& text) {
  text = "";
  std::vector<uint8_t> bytes;
  if (!ReadRest(bytes)) return false;
  bytes.push_back(0);
  // The string is zero-terminated: a zero byte in the file ends the text there.
  text = reinterpret_cast<const char*>(bytes.data());
  return true;
}

// Takes everything from the current position to the end and leaves the position there.
bool TFicheroKDX::ReadRest(std::vector<uint8_t>& bytes) {
  bytes.clear();
  if (!IsOpen() || IsWrite()) return false;
  if (memory_) {
    bytes.assign(data_ + pos_, data_ + size_);
    pos_ = size_;
    return true;
  }
  // Read to the end rather than to a size asked first: one more byte than the file had at
  // its opening lets the first read find the end. Like every size here, it fits an int.
  constexpr size_t kMostBytes = static_cast<size_t>(std::numeric_limits<int>::max());
  size_t have = 0;
  // For a file of 100 bytes the first read asks for 101 and gets 100, which shows the end at once.
  size_t want = std::min(sizeAtOpen_, kMostBytes) + 1;
  for (;;) {
    bytes.resize(have + want);
    size_t got = std::fread(bytes.data() + have, 1, want, file_);
    have += got;
    if (got < want || have > kMostBytes) break;
    // If the file has grown, the amount read at least doubles each round, which keeps the number
    // of reads and resizes low.
    want = std::max(have, kBufferBytes);
  }
  bytes.resize(std::min(have, kMostBytes));
  // Content beyond the limit is a failure, although bytes then holds the part up to it.
  return !std::ferror(file_) && have <= kMostBytes;
}

// Everything that needs a fixed number of bytes comes through here. The open test matters for size
// 0, where a closed stream would otherwise look like a complete read.
bool TFicheroKDX::ReadExact(void* buffer, size_t size) {
  if (!IsOpen() || IsWrite() || static_cast<size_t>(Lee(buffer, static_cast<int>(size))) != size) {
    error_ = true;
    return false;
  }
  return true;
}

// A size of 0 may come with a null buffer, as for a null text, hence the size tests before the
// buffer is used.
void TFicheroKDX::WriteBytes(const void* buffer, size_t size) {
  if ((!file_ && !memory_) || !IsWrite()) {
    error_ = true;
    return;
  }
  if (memory_) {
    auto bytes = static_cast<const uint8_t*>(buffer);
    // Memory is always extended at its end, whatever position was set before; a file is written at
    // its current position.
    if (size > 0) owned_.insert(owned_.end(), bytes, bytes + size);
    size_ = pos_ = owned_.size();
    return;
  }
  if (size > 0 && std::fwrite(buffer, 1, size, file_) != size) error_ = true;
}

// Lowest byte first, whatever the order of the host: 258 in four bytes is 02 01 00 00. The size
// may be at most 8.
template <class T>
void TFicheroKDX::WriteLittle(T value, size_t size) {
  uint8_t bytes[8];
  uint64_t v = static_cast<uint64_t>(value);
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<uint8_t>(v >> (8 * i));
  WriteBytes(bytes, size);
}

template <class T>
bool TFicheroKDX::ReadLittle(T& value, size_t size) {
  uint8_t bytes[8] = {0};
  value = 0;
  if (!ReadExact(bytes, size)) return false;
  uint64_t v = 0;
  for (size_t i = 0; i < size; ++i) v |= uint64_t(bytes[i]) << (8 * i);
  // The cast to the narrower type restores the sign: the bytes FE FF read as a short give 65534
  // and then -2.
  value = static_cast<T>(v);
  return true;
}

// An empty line is a success with empty text; only the end of the data is an error. A last line
// without a line end still counts, and "ab\r\n" gives "ab".
bool TFicheroKDX::ReadLine(std::string& line) {
  line.clear();
  char c;
  bool any = false;
  while (Lee(&c, 1) == 1) {
    any = true;
    if (c == '\n') break;
    line.push_back(c);
  }
  if (!line.empty() && line.back() == '\r') line.pop_back();
  if (!any) error_ = true;
  return any;
}

// Skips blanks and line ends before the token and consumes just one character after it, so after
// "12\n" reading goes on at the start of the next line.
bool TFicheroKDX::ReadNumberText(std::string& token) {
  token.clear();
  char c;
  while (Lee(&c, 1) == 1) {
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      if (token.empty()) continue;
      break;
    }
    token.push_back(c);
  }
  if (token.empty()) error_ = true;
  return !token.empty();
}

void TFicheroKDX::ReadSigned(long long& value, long long min, long long max) {
  value = 0;
  std::string token;
  if (!ReadNumberText(token)) return;
  char* end = nullptr;
  // strtoll sets errno on overflow but never clears it, so an old value would look like a failure.
  errno = 0;
  long long v = std::strtoll(token.c_str(), &end, 10);
  // The test on end rejects leftovers, as in "12a". For a short, "40000" is above 32767, so the
  // value stays 0 and error_ is set.
  if (errno || *end || v < min || v > max) {
    error_ = true;
    return;
  }
  value = v;
}

void TFicheroKDX::ReadUnsigned(unsigned long long& value, unsigned long long max) {
  value = 0;
  std::string token;
  if (!ReadNumberText(token)) return;
  char* end = nullptr;
  errno = 0;
  unsigned long long v = std::strtoull(token.c_str(), &end, 10);
  // The minus sign needs its own test because strtoull accepts "-1" and wraps it to the largest
  // value.
  if (errno || *end || token[0] == '-' || v > max) {
    error_ = true;
    return;
  }
  value = v;
}

// The size matters only in binary; text holds the decimal number at whatever length it has.
template <class T>
void TFicheroKDX::WriteInteger(T value, size_t size) {
  if (IsText()) {
    WriteText(std::to_string(value));
  } else {
    WriteLittle(value, size);
  }
}

template <class T>
void TFicheroKDX::ReadInteger(T& value, size_t size) {
  // The limits of the type are checked only in text, such as "300" for an unsigned char; in binary
  // the byte count already sets them.
  if (!IsText()) {
    ReadLittle(value, size);
  } else if constexpr (std::is_signed_v<T>) {
    long long v;
    ReadSigned(v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max());
    value = static_cast<T>(v);
  } else {
    unsigned long long v;
    ReadUnsigned(v, std::numeric_limits<T>::max());
    value = static_cast<T>(v);
  }
}

TFicheroKDX& TFicheroKDX::operator<<(bool value) {
  if (IsText()) {
    WriteText(value ? "1" : "0");
  } else {
    WriteLittle<uint8_t>(value ? 1 : 0, 1);
  }
  return *this;
}

// A char is one raw byte in both forms, whereas an unsigned char is a number: 65 is written as
// "65" in text.
TFicheroKDX& TFicheroKDX::operator<<(char value) {
  WriteBytes(&value, 1);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator<<(unsigned char value) {
  WriteInteger(static_cast<unsigned>(value), 1);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator<<(short value) {
  WriteInteger(value, 2);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator<<(int value) {
  WriteInteger(value, 4);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator<<(unsigned int value) {
  WriteInteger(value, 4);
  return *this;
}

// Always 32 bits in the stream, even where the platform's long has 64, so the layout does not
// depend on it. Higher bits are cut off.
TFicheroKDX& TFicheroKDX::operator<<(unsigned long value) {
  WriteInteger(static_cast<uint32_t>(value), 4);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator<<(float value) {
  if (IsText()) {
    char text[32];
    // Nine significant digits are enough to get the same float back: 0.1f is written as
    // 0.100000001.
    std::snprintf(text, sizeof(text), "%.9g", static_cast<double>(value));
    WriteText(text);
  } else {
    uint32_t bits;
    std::memcpy(&bits, &value, 4);
    WriteLittle(bits, 4);
  }
  return *this;
}

// Binary puts a four-byte length before the text: "hi" is 02 00 00 00 68 69. Text gets no line end
// of its own, so the caller must write one for the text to be read back separately. Null is
// written as empty.
TFicheroKDX& TFicheroKDX::operator<<(const char* text) {
  size_t n = text ? std::strlen(text) : 0;
  if (!IsText()) WriteLittle(static_cast<uint32_t>(n), 4);
  WriteBytes(text, n);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator<<(const DString& text) {
  return *this << text.c_str();
}

TFicheroKDX& TFicheroKDX::operator>>(bool& value) {
  if (IsText()) {
    long long v;
    ReadSigned(v, std::numeric_limits<long long>::min(), std::numeric_limits<long long>::max());
    // Text accepts a number other than 0 or 1 as well, so "2" is true; a failed read gives false.
    value = v != 0;
  } else {
    uint8_t b;
    ReadLittle(b, 1);
    value = b != 0;
  }
  return *this;
}

TFicheroKDX& TFicheroKDX::operator>>(char& value) {
  value = 0;
  ReadExact(&value, 1);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator>>(unsigned char& value) {
  ReadInteger(value, 1);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator>>(short& value) {
  ReadInteger(value, 2);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator>>(int& value) {
  ReadInteger(value, 4);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator>>(unsigned int& value) {
  ReadInteger(value, 4);
  return *this;
}

TFicheroKDX& TFicheroKDX::operator>>(unsigned long& value) {
  unsigned int v;
  *this >> v;
  value = v;
  return *this;
}

TFicheroKDX& TFicheroKDX::operator>>(float& value) {
  value = 0.0f;
  if (IsText()) {
    std::string token;
    if (!ReadNumberText(token)) return *this;
    char* end = nullptr;
    float v = std::strtof(token.c_str(), &end);
    // Only leftover characters are an error; a number too large for a float arrives as infinity.
    if (*end) {
      error_ = true;
    } else {
      value = v;
    }
  } else {
    uint32_t bits;
    if (ReadLittle(bits, 4)) std::memcpy(&value, &bits, 4);
  }
  return *this;
}

// In text this takes the rest of the line, in binary a length and that many bytes. A zero byte
// inside ends the result early.
TFicheroKDX& TFicheroKDX::operator>>(DString& text) {
  text = "";
  std::string bytes;
  if (IsText()) {
    ReadLine(bytes);
  } else {
    uint32_t n;
    if (!ReadLittle(n, 4)) return *this;
    int here = Tell();
    // The length is checked against the bytes that remain before memory is reserved. In a stream
    // of 100 bytes with the length at its start, 96 remain, so 97 is refused.
    if (n > kMaxTextBytes || here < 0 || n > static_cast<uint32_t>(FileSize() - here)) {
      error_ = true;
      return *this;
    }
    bytes.resize(n);
    if (!ReadExact(bytes.data(), n)) return *this;
  }
  text = bytes.c_str();
  return *this;
}

// The buffer is borrowed and must outlive the stream. Wrong arguments leave the stream closed,
// which the caller sees through IsOpen; null with size 0 is an open, empty stream.
TFicheroKDXdatos::TFicheroKDXdatos(int mode, const void* buffer, int size) {
  if ((mode == KDX_TEXT_READ || mode == KDX_BINARY_READ) && size >= 0 && (buffer || size == 0)) {
    OpenMemory(mode, static_cast<const uint8_t*>(buffer), static_cast<size_t>(size), {});
  }
}

// A mode that is not for writing leaves the stream closed, and later writes then set error_.
TFicheroKDXMemoryWriter::TFicheroKDXMemoryWriter(int mode) {
  if (mode == KDX_TEXT_WRITE || mode == KDX_BINARY_WRITE) OpenMemoryWrite(mode);
}
