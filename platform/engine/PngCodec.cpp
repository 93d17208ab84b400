// PNG through libpng. Errors leave libpng by longjmp, so the functions that call into it
// keep every object with a destructor in their callers.
#include <png.h>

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

}  // namespace

bool IsPng(const uint8_t* data, size_t size) {
  return size >= 8 && png_sig_cmp(data, 0, 8) == 0;
}

bool PeekPng(const uint8_t* data, size_t size, ImageHeader& header) {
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
