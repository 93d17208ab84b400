// JPEG through libjpeg. Errors leave the library by longjmp, so the functions that call
// into it keep every object with a destructor in their callers.
#include <csetjmp>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// clang-format off
// jpeglib.h needs size_t and FILE declared before it.
#include <jpeglib.h>
// clang-format on

#include "platform/engine/ImageCodecs.h"

namespace engine_codecs {

namespace {

struct JpegError {
  // Must stay the first member: OnError turns libjpeg's pointer to the manager back into a pointer
  // to the whole JpegError.
  jpeg_error_mgr manager;
  jmp_buf jump;
  char message[JMSG_LENGTH_MAX] = {0};
};

// libjpeg requires that error_exit never returns. The text is formatted first, then control lands
// in the setjmp of whichever function below armed the jump last.
void OnError(j_common_ptr info) {
  JpegError* error = reinterpret_cast<JpegError*>(info->err);
  (*info->err->format_message)(info, error->message);
  longjmp(error->jump, 1);
}

// Corrupt data that libjpeg would only warn about is refused too.
void OnWarning(j_common_ptr info, int level) {
  // Negative levels are warnings about corrupt data; levels from 0 up are trace messages and are
  // dropped.
  if (level < 0) OnError(info);
}

bool ReadHeader(jpeg_decompress_struct* info, JpegError* error, const uint8_t* data, size_t size) {
  // A jump buffer is valid only while the function that called setjmp is still running, so
  // ReadHeader, ReadPixels and WritePixels each arm it anew.
  if (setjmp(error->jump)) return false;
  // libjpeg reads straight from these bytes without copying them, so they must stay alive until
  // ReadPixels is done.
  jpeg_mem_src(info, const_cast<unsigned char*>(data), static_cast<unsigned long>(size));
  return jpeg_read_header(info, TRUE) == JPEG_HEADER_OK;
}

bool ReadPixels(jpeg_decompress_struct* info, JpegError* error, TDibIG* image) {
  if (setjmp(error->jump)) return false;
  // Checked before jpeg_start_decompress, which allocates working memory according to the image
  // size.
  if (!SizeAcceptable(info->image_width, info->image_height)) {
    std::snprintf(error->message, sizeof(error->message), "image too large");
    return false;
  }
  if (info->jpeg_color_space == JCS_CMYK || info->jpeg_color_space == JCS_YCCK) {
    std::snprintf(error->message, sizeof(error->message), "CMYK images are not supported");
    return false;
  }
  // Blue, green, red is the byte order of a 24-bit DIB, so rows can be decoded straight into the
  // bitmap without a swap. It must be chosen before decompression starts.
  info->out_color_space = JCS_EXT_BGR;
  jpeg_start_decompress(info);
  int width = static_cast<int>(info->output_width), height = static_cast<int>(info->output_height);
  // The negative height asks for a top-down bitmap, matching the order in which libjpeg delivers
  // rows.
  if (info->output_components != 3 || !image->Crea(width, -height, 24)) {
    std::snprintf(error->message, sizeof(error->message), "unexpected pixel layout");
    jpeg_abort_decompress(info);
    return false;
  }
  // jpeg_read_scanlines advances output_scanline itself, which is what ends this loop.
  while (info->output_scanline < info->output_height) {
    JSAMPROW row = image->Row(static_cast<int>(info->output_scanline));
    jpeg_read_scanlines(info, &row, 1);
  }
  jpeg_finish_decompress(info);
  return true;
}

bool WritePixels(jpeg_compress_struct* info, JpegError* error, const TDibIG* image, unsigned char** buffer,
                 unsigned long* size) {
  if (setjmp(error->jump)) return false;
  jpeg_mem_dest(info, buffer, size);
  info->image_width = static_cast<JDIMENSION>(image->Width());
  info->image_height = static_cast<JDIMENSION>(image->AbsHeight());
  info->input_components = 3;
  info->in_color_space = JCS_EXT_BGR;
  // The defaults depend on in_color_space, so that is set first; they also reset the quality
  // tables, so the quality comes after.
  jpeg_set_defaults(info);
  jpeg_set_quality(info, 90, TRUE);
  jpeg_start_compress(info, TRUE);
  while (info->next_scanline < info->image_height) {
    JSAMPROW row = const_cast<JSAMPROW>(image->Row(static_cast<int>(info->next_scanline)));
    jpeg_write_scanlines(info, &row, 1);
  }
  jpeg_finish_compress(info);
  return true;
}

void Prepare(jpeg_decompress_struct* info, JpegError* error) {
  // The error manager has to be in place before jpeg_create_decompress, which may already report
  // through it.
  info->err = jpeg_std_error(&error->manager);
  error->manager.error_exit = OnError;
  // Replaces the library's default, which prints messages to stderr.
  error->manager.output_message = [](j_common_ptr) {};
  error->manager.emit_message = OnWarning;
  jpeg_create_decompress(info);
}

}  // namespace

bool IsJpeg(const uint8_t* data, size_t size) {
  return size >= 3 && data[0] == 0xFF && data[1] == 0xD8 && data[2] == 0xFF;
}

// Reads the header only and applies neither the size limit nor the CMYK refusal, so it can succeed
// on a file DecodeJpeg refuses. The depth is 24 even for greyscale files, since that is what
// decoding produces.
bool PeekJpeg(const uint8_t* data, size_t size, ImageHeader& header) {
  if (!IsJpeg(data, size)) return false;
  jpeg_decompress_struct info;
  JpegError error;
  Prepare(&info, &error);
  bool ok = ReadHeader(&info, &error, data, size);
  if (ok) {
    header.width = static_cast<int>(info.image_width);
    header.height = static_cast<int>(info.image_height);
    header.bitsPerPixel = 24;
  }
  jpeg_destroy_decompress(&info);
  return ok;
}

bool DecodeJpeg(const uint8_t* data, size_t size, TDibIG& out, std::string& error) {
  if (!IsJpeg(data, size)) {
    error = "Not a JPEG file";
    return false;
  }
  jpeg_decompress_struct info;
  JpegError jerror;
  Prepare(&info, &jerror);
  TDibIG image;
  // ReadPixels relies on the fields the header filled in, so it runs only after ReadHeader
  // succeeds.
  bool ok = ReadHeader(&info, &jerror, data, size) && ReadPixels(&info, &jerror, &image);
  jpeg_destroy_decompress(&info);
  if (!ok) {
    // The message is empty when a step failed without an error from libjpeg or a text of our own.
    error = std::string("Damaged JPEG file: ") + (jerror.message[0] ? jerror.message : "cannot be read");
    return false;
  }
  out.Swap(image);
  return true;
}

bool EncodeJpeg(const TDibIG& source, std::vector<uint8_t>& out, std::string& error) {
  TDibIG image = Unpremultiplied(source);
  // Gives WritePixels the three bytes per pixel it declares to libjpeg, whatever the depth of the
  // source.
  if (!image.ConvertDIB(24)) {
    error = "Empty bitmap";
    return false;
  }
  jpeg_compress_struct info;
  JpegError jerror;
  info.err = jpeg_std_error(&jerror.manager);
  jerror.manager.error_exit = OnError;
  jpeg_create_compress(&info);
  unsigned char* buffer = nullptr;
  unsigned long size = 0;
  bool ok = WritePixels(&info, &jerror, &image, &buffer, &size);
  jpeg_destroy_compress(&info);
  // Written only on success, so a failed encode leaves the caller's vector as it was.
  if (ok) out.assign(buffer, buffer + size);
  std::free(buffer);
  if (!ok) error = std::string("Cannot write JPEG: ") + jerror.message;
  return ok;
}

}  // namespace engine_codecs
