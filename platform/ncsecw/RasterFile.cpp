/*
 * Opens a raster file, validates its header and reads runs of pixels from it. Open parses the
 * header from the start of the file and checks that every row is present; ReadPixels then relies
 * on that header to compute offsets, so it is for use after a successful Open. Reads name their
 * own offset, so no file position carries over between them.
 */
#include "platform/ncsecw/RasterFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <vector>

namespace ncsecw {

namespace {

// Reads little-endian fields in sequence over memory it does not own. A read that does not fit
// returns false.
class ByteReader {
 public:
  ByteReader(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool Bytes(size_t n, const uint8_t*& out) {
    // pos_ never exceeds size_, so the subtraction cannot wrap, whereas pos_ + n could for a large
    // n.
    if (size_ - pos_ < n) return false;
    out = data_ + pos_;
    pos_ += n;
    return true;
  }
  bool U16(uint16_t& v) {
    const uint8_t* p;
    if (!Bytes(2, p)) return false;
    v = static_cast<uint16_t>(p[0] | p[1] << 8);
    return true;
  }
  bool U32(uint32_t& v) {
    const uint8_t* p;
    if (!Bytes(4, p)) return false;
    // Widened before shifting, since a high byte of 0x80 or more shifted by 24 would not fit a
    // signed int.
    v = uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
    return true;
  }
  bool F64(double& v) {
    const uint8_t* p;
    if (!Bytes(8, p)) return false;
    uint64_t bits = 0;
    for (int i = 7; i >= 0; --i) bits = bits << 8 | p[i];
    std::memcpy(&v, &bits, sizeof v);
    return true;
  }
  bool Text(std::string& text) {
    uint16_t length;
    const uint8_t* p;
    if (!U16(length) || !Bytes(length, p)) return false;
    // An embedded zero would cut the text short where FillInfo hands it out as a C string. Zero
    // length is accepted.
    if (std::memchr(p, 0, length)) return false;
    text.assign(reinterpret_cast<const char*>(p), length);
    return true;
  }
  size_t position() const { return pos_; }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t pos_ = 0;
};

// Loops because pread may return fewer bytes than asked; the end of the file before size bytes
// counts as failure.
bool ReadFully(int fd, uint64_t offset, uint8_t* out, size_t size) {
  while (size > 0) {
    ssize_t n = ::pread(fd, out, size, static_cast<off_t>(offset));
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    out += n;
    offset += static_cast<uint64_t>(n);
    size -= static_cast<size_t>(n);
  }
  return true;
}

}  // namespace

bool ParseRasterHeader(const uint8_t* data, size_t size, RasterHeader& header) {
  ByteReader in(data, size);
  const uint8_t* magic;
  uint16_t version;
  if (!in.Bytes(4, magic) || std::memcmp(magic, kRasterMagic, 4) != 0) return false;
  if (!in.U16(version) || version != kRasterVersion) return false;
  if (!in.U16(header.bands) || header.bands < 1 || header.bands > kMaxBands) return false;
  if (!in.U32(header.width) || !in.U32(header.height)) return false;
  // The upper limit lets view coordinates, which are int32_t, reach every pixel.
  if (header.width < 1 || header.width > INT32_MAX || header.height < 1 || header.height > INT32_MAX)
    return false;
  if (!in.F64(header.cellIncrementX) || !in.F64(header.cellIncrementY) || !in.F64(header.originX) ||
      !in.F64(header.originY))
    return false;
  if (!in.Text(header.datum) || !in.Text(header.projection)) return false;
  // Pixels start straight after the projection text, so the offset varies with the text lengths.
  header.pixelOffset = in.position();
  return true;
}

RasterFile::~RasterFile() {
  if (fd_ >= 0) ::close(fd_);
}

RasterFile::OpenResult RasterFile::Open(const std::string& hostPath) {
  // Failures further down leave the descriptor open for the destructor to close.
  fd_ = ::open(hostPath.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd_ < 0) return errno == ENOENT || errno == ENOTDIR ? OpenResult::NotFound : OpenResult::Unreadable;
  struct stat st;
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) return OpenResult::Unreadable;
  uint64_t fileSize = static_cast<uint64_t>(st.st_size);
  std::vector<uint8_t> head(static_cast<size_t>(std::min<uint64_t>(fileSize, kMaxHeaderSize)));
  if (!ReadFully(fd_, 0, head.data(), head.size())) return OpenResult::Unreadable;
  if (!ParseRasterHeader(head.data(), head.size(), header_)) return OpenResult::Invalid;
  uint64_t rowBytes = uint64_t(header_.width) * header_.bands;
  // Divides because the full product of width, bands and height could overflow 64 bits with more
  // bands. At 10 x 4 pixels of 3 bands a row is 30 bytes: 119 bytes hold 3 rows and are refused,
  // 120 pass, and extra bytes are allowed.
  if ((fileSize - header_.pixelOffset) / rowBytes < header_.height) return OpenResult::Invalid;
  return OpenResult::Ok;
}

bool RasterFile::ReadPixels(uint32_t y, uint32_t x, uint32_t count, uint8_t* out) const {
  uint64_t rowBytes = uint64_t(header_.width) * header_.bands;
  // Rows are stored top down with the bands of a pixel together: at width 10 with 3 bands, y = 2
  // and x = 4 lie 60 + 12 bytes after pixelOffset.
  uint64_t offset = header_.pixelOffset + y * rowBytes + uint64_t(x) * header_.bands;
  return ReadFully(fd_, offset, out, size_t(count) * header_.bands);
}

}  // namespace ncsecw
