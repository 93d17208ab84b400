// PNG through libpng. Errors leave libpng by longjmp, so the functions that call into it
// keep every object with a destructor in their callers.
#include <png.h>
#include <zlib.h>

#include <csetjmp>
#include <cstring>

#include "platform/engine/ImageCodecs.h"

namespace engine_codecs {

namespace {

struct PngIo {
  const uint8_t* data = nullptr;
  size_t size = 0;
  size_t pos = 0;
  std::vector<uint8_t>* out = nullptr;
  char message[200] = {0};
};

void OnError(png_structp png, png_const_charp message) {
  PngIo* io = static_cast<PngIo*>(png_get_error_ptr(png));
  std::snprintf(io->message, sizeof(io->message), "%s", message ? message : "unknown error");
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

void ReadBytes(png_structp png, png_bytep to, png_size_t n) {
  PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
  if (n > io->size - io->pos) png_error(png, "unexpected end of file");
  std::memcpy(to, io->data + io->pos, n);
  io->pos += n;
}

void WriteBytes(png_structp png, png_bytep from, png_size_t n) {
  PngIo* io = static_cast<PngIo*>(png_get_io_ptr(png));
  io->out->insert(io->out->end(), from, from + n);
}

void Flush(png_structp) {}

bool ReadHeader(png_structp png, png_infop info, ImageHeader* header) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_user_limits(png, kMaxSide, kMaxSide);
  png_read_info(png, info);
  header->width = static_cast<int>(png_get_image_width(png, info));
  header->height = static_cast<int>(png_get_image_height(png, info));
  bool alpha =
      (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  header->bitsPerPixel = alpha ? 32 : 24;
  return true;
}

// Reads the pixels as 32-bit blue, green, red, alpha rows, top-down.
bool ReadPixels(png_structp png, png_infop info, TDibIG* image, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  int width = static_cast<int>(png_get_image_width(png, info));
  int height = static_cast<int>(png_get_image_height(png, info));
  bool alpha =
      (png_get_color_type(png, info) & PNG_COLOR_MASK_ALPHA) || png_get_valid(png, info, PNG_INFO_tRNS);
  if (!SizeAcceptable(width, height)) png_error(png, "image too large");
  png_set_expand(png);
  png_set_strip_16(png);
  png_set_gray_to_rgb(png);
  png_set_bgr(png);
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) png_error(png, "unexpected row layout");
  if (!image->Crea(width, -height, 32, 0, nullptr, alpha)) png_error(png, "image too large");
  rows->resize(static_cast<size_t>(height));
  for (int y = 0; y < height; ++y) (*rows)[static_cast<size_t>(y)] = image->Row(y);
  png_read_image(png, rows->data());
  return true;
}

bool WritePixels(png_structp png, png_infop info, const TDibIG* image, std::vector<png_bytep>* rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  bool alpha = image->BitsPerPixel() == 32;
  png_set_IHDR(png, info, static_cast<png_uint_32>(image->Width()),
               static_cast<png_uint_32>(image->AbsHeight()), 8,
               alpha ? PNG_COLOR_TYPE_RGB_ALPHA : PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  png_set_bgr(png);
  rows->resize(static_cast<size_t>(image->AbsHeight()));
  for (int y = 0; y < image->AbsHeight(); ++y) {
    (*rows)[static_cast<size_t>(y)] = const_cast<png_bytep>(image->Row(y));
  }
  png_write_image(png, rows->data());
  png_write_end(png, nullptr);
  return true;
}

// The header chunks read without libpng, as its png_read_info reads them, where they take
// the plain forms a picture file usually has: IHDR, then at most a palette and a
// transparency chunk, each whole with a correct CRC, then the image data. Building libpng's
// reader costs more than a small picture's header; anything else, damage included, is left
// to libpng, which gives the answer, so the two never disagree.
uint32_t Be32(const uint8_t* p) {
  return uint32_t(p[0]) << 24 | uint32_t(p[1]) << 16 | uint32_t(p[2]) << 8 | uint32_t(p[3]);
}

// libpng's default limit on any chunk's length (user_chunk_malloc_max); the image data's
// own limit is never lower.
constexpr uint32_t kChunkLimit = 8000000;

struct Chunk {
  uint32_t length = 0;
  const uint8_t* type = nullptr;
  const uint8_t* body = nullptr;
  bool Is(const char* name) const { return std::memcmp(type, name, 4) == 0; }
};

// The chunk at `at`: its header read; false when even that is cut off or it is too long.
bool ChunkHead(const uint8_t* data, size_t size, size_t at, Chunk& chunk) {
  if (at > size || size - at < 8) return false;
  chunk.length = Be32(data + at);
  chunk.type = data + at + 4;
  chunk.body = data + at + 8;
  return chunk.length <= kChunkLimit;
}

// The whole chunk is there and its CRC is right.
bool ChunkIntact(size_t size, size_t at, const Chunk& chunk) {
  if (size - at - 8 < size_t(chunk.length) + 4) return false;
  uLong crc = crc32(0, chunk.type, chunk.length + 4);
  return crc == Be32(chunk.body + chunk.length);
}

bool DepthFits(int colourType, int depth) {
  bool small = depth == 1 || depth == 2 || depth == 4 || depth == 8;
  switch (colourType) {
    case PNG_COLOR_TYPE_GRAY:
      return small || depth == 16;
    case PNG_COLOR_TYPE_PALETTE:
      return small;
    case PNG_COLOR_TYPE_RGB:
    case PNG_COLOR_TYPE_GRAY_ALPHA:
    case PNG_COLOR_TYPE_RGB_ALPHA:
      return depth == 8 || depth == 16;
  }
  return false;
}

struct PlainHeader {
  ImageHeader size;
  int colourType = 0;
  int depth = 0;
  int paletteEntries = 0;
  bool transparency = false;
};

// IHDR within the reader's limits (kMaxSide, set as libpng's user limits).
bool PlainIhdr(const Chunk& chunk, PlainHeader& header) {
  if (!chunk.Is("IHDR") || chunk.length != 13) return false;
  const uint8_t* b = chunk.body;
  uint32_t width = Be32(b), height = Be32(b + 4);
  header.depth = b[8];
  header.colourType = b[9];
  if (width == 0 || height == 0 || width > uint32_t(kMaxSide) || height > uint32_t(kMaxSide)) return false;
  if (!DepthFits(header.colourType, header.depth)) return false;
  if (b[10] != PNG_COMPRESSION_TYPE_BASE || b[11] != PNG_FILTER_TYPE_BASE || b[12] > PNG_INTERLACE_ADAM7)
    return false;
  header.size.width = static_cast<int>(width);
  header.size.height = static_cast<int>(height);
  return true;
}

// A palette for a palette picture, no larger than its depth allows (libpng would cut it).
bool PlainPalette(const Chunk& chunk, PlainHeader& header) {
  uint32_t entries = chunk.length / 3;
  if (header.colourType != PNG_COLOR_TYPE_PALETTE || header.paletteEntries || header.transparency)
    return false;
  if (chunk.length % 3 != 0 || entries == 0 || entries > (1u << header.depth)) return false;
  header.paletteEntries = static_cast<int>(entries);
  return true;
}

// A transparency chunk libpng takes: grey and colour pictures' one colour, or the alphas of
// at most the palette's entries after the palette.
bool PlainTransparency(const Chunk& chunk, PlainHeader& header) {
  if (header.transparency) return false;
  switch (header.colourType) {
    case PNG_COLOR_TYPE_GRAY:
      header.transparency = chunk.length == 2;
      break;
    case PNG_COLOR_TYPE_RGB:
      header.transparency = chunk.length == 6;
      break;
    case PNG_COLOR_TYPE_PALETTE:
      header.transparency = chunk.length >= 1 && chunk.length <= uint32_t(header.paletteEntries);
      break;
  }
  return header.transparency;
}

bool PeekPlainPng(const uint8_t* data, size_t size, ImageHeader& header) {
  PlainHeader plain;
  Chunk chunk;
  size_t at = 8;
  if (!ChunkHead(data, size, at, chunk) || !ChunkIntact(size, at, chunk) || !PlainIhdr(chunk, plain))
    return false;
  for (;;) {
    at += 12 + size_t(chunk.length);
    if (!ChunkHead(data, size, at, chunk)) return false;
    if (chunk.Is("IDAT")) break;
    if (!ChunkIntact(size, at, chunk)) return false;
    if (!(chunk.Is("PLTE") && PlainPalette(chunk, plain)) &&
        !(chunk.Is("tRNS") && PlainTransparency(chunk, plain)))
      return false;
  }
  if (plain.colourType == PNG_COLOR_TYPE_PALETTE && plain.paletteEntries == 0) return false;
  header = plain.size;
  bool alpha = (plain.colourType & PNG_COLOR_MASK_ALPHA) || plain.transparency;
  header.bitsPerPixel = alpha ? 32 : 24;
  return true;
}

}  // namespace

bool IsPng(const uint8_t* data, size_t size) {
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PeekPng(const uint8_t* data, size_t size, ImageHeader& header) {
  if (!IsPng(data, size)) return false;
  return PeekPlainPng(data, size, header) || PeekPngWithLibpng(data, size, header);
}

bool PeekPngWithLibpng(const uint8_t* data, size_t size, ImageHeader& header) {
  if (!IsPng(data, size)) return false;
  PngIo io{data, size, 0, nullptr, {0}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  bool ok = false;
  if (info) {
    png_set_read_fn(png, &io, ReadBytes);
    ok = ReadHeader(png, info, &header);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  return ok;
}

bool DecodePng(const uint8_t* data, size_t size, TDibIG& out, std::string& error) {
  if (!IsPng(data, size)) {
    error = "Not a PNG file";
    return false;
  }
  PngIo io{data, size, 0, nullptr, {0}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  TDibIG image;
  std::vector<png_bytep> rows;
  ImageHeader header;
  bool ok = false;
  if (info) {
    png_set_read_fn(png, &io, ReadBytes);
    // Slips that libpng calls benign (an sRGB profile it knows to be slightly wrong, as
    // many icons and wallpapers carry) stay warnings, as in libpng's own tools; real
    // damage is still an error.
    png_set_benign_errors(png, 1);
    ok = ReadHeader(png, info, &header) && ReadPixels(png, info, &image, &rows);
  }
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    error = std::string("Damaged PNG file: ") + (io.message[0] ? io.message : "cannot be read");
    return false;
  }
  out.Swap(image);
  return true;
}

bool EncodePng(const TDibIG& source, std::vector<uint8_t>& out, std::string& error) {
  TDibIG image = Unpremultiplied(source);
  if (!image.ConvertDIB(image.Tiene_Alphas() ? 32 : 24)) {
    error = "Empty bitmap";
    return false;
  }
  PngIo io;
  io.out = &out;
  out.clear();
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &io, OnError, OnWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::vector<png_bytep> rows;
  bool ok = false;
  if (info) {
    png_set_write_fn(png, &io, WriteBytes, Flush);
    ok = WritePixels(png, info, &image, &rows);
  }
  png_destroy_write_struct(&png, &info);
  if (!ok) error = std::string("Cannot write PNG: ") + io.message;
  return ok;
}

}  // namespace engine_codecs
