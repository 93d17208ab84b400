/*
 * Loads and saves pictures by passing whole files through codecs for PNG, JPEG, BMP and the
 * compiled form. Reading picks the codec from the bytes and decodes into a local bitmap, which is
 * swapped in only on success. Writing picks it from the extension, encodes into a buffer and then
 * stores that buffer in one go. The size query and the deferred read peek at the header, so they
 * can answer without decoding pixels.
 */
#include "platform/engine/DibIGformat.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/ImageCodecs.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

using namespace engine_codecs;

namespace engine_codecs {

// Both sides are bounded before they are multiplied, so the 64-bit product is formed only from
// positive values of at most kMaxSide.
bool SizeAcceptable(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide && width * height <= kMaxPixels;
}

// Works on a copy, which owns its pixels, so dividing the colours leaves the caller's image and
// its flag alone.
TDibIG Unpremultiplied(const TDibIG& image) {
  TDibIG copy(image);
  copy.Cancel_PreMultiplied();
  return copy;
}

}  // namespace engine_codecs

namespace {

bool FormatFromName(const char* fileName, TImageFormatIG& format) {
  std::string name = fileName ? fileName : "";
  size_t dot = name.find_last_of('.');
  size_t sep = name.find_last_of("\\/");
  // A dot before the last separator belongs to a folder: in "maps.v2\photo" the dot is at 4 and
  // the separator at 7, so there is no extension.
  if (dot == std::string::npos || (sep != std::string::npos && dot < sep)) return false;
  std::string ext = name.substr(dot + 1);
  // The unsigned char parameter keeps bytes above 127 from reaching std::tolower as negative
  // values, which it does not accept.
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  if (ext == "png") {
    format = TImageFormatIG::Png;
  } else if (ext == "jpg" || ext == "jpeg") {
    format = TImageFormatIG::Jpeg;
  } else if (ext == "bmp") {
    format = TImageFormatIG::Bmp;
  } else if (ext == "cbmp") {
    format = TImageFormatIG::Cbmp;
  } else {
    return false;
  }
  return true;
}

}  // namespace

TDibIGformat::~TDibIGformat() = default;

bool TDibIGformat::ReadFromMemory(const void* data, size_t size, DString& error) {
  const uint8_t* bytes = static_cast<const uint8_t*>(data);
  // A null buffer counts as empty whatever size came with it, so no test below is given a length
  // without bytes behind it.
  if (!bytes) size = 0;
  TDibIG image;
  std::string why;
  bool ok;
  if (IsPng(bytes, size)) {
    ok = DecodePng(bytes, size, image, why);
  } else if (IsJpeg(bytes, size)) {
    ok = DecodeJpeg(bytes, size, image, why);
  } else if (IsCbmp(bytes, size)) {
    ok = DecodeCbmp(bytes, size, image, why);
  } else if (IsBmp(bytes, size)) {
    ok = DecodeBmp(bytes, size, image, why);
  } else {
    ok = false;
    why = "Unknown image format";
  }
  if (!ok) {
    error = why.c_str();
    return false;
  }
  // The previous pixels move into the local bitmap and are released with it on return.
  Swap(image);
  return true;
}

bool TDibIGformat::Lee(const char* fileName, DString& error) {
  std::vector<uint8_t> bytes;
  return TFicheroKDX::ReadWholeFile(fileName, bytes, error) && ReadFileBytes(bytes, fileName, error);
}

bool TDibIGformat::ReadFileBytes(const std::vector<uint8_t>& bytes, const char* fileName, DString& error) {
  if (ReadFromMemory(bytes.data(), bytes.size(), error)) return true;
  error = (std::string(error.c_str()) + " (" + fileName + ")").c_str();
  return false;
}

bool TDibIGformat::LeeWhenUsed(const char* fileName, DString& error) {
  std::vector<uint8_t> bytes;
  if (!TFicheroKDX::ReadWholeFile(fileName, bytes, error)) return false;
  ImageHeader header;
  // Anything but a PNG of acceptable size is decoded right away from the bytes already read, so
  // its errors still reach the caller.
  if (!PeekPng(bytes.data(), bytes.size(), header) || !SizeAcceptable(header.width, header.height))
    return ReadFileBytes(bytes, fileName, error);
  const int width = header.width, height = header.height;
  const bool alpha = header.bitsPerPixel == 32;
  // The negative height announces the top-down rows a PNG decodes to; a bitmap of another layout
  // would be rejected and the pixels left clear. The lambda owns the file's bytes, since the local
  // vector is gone by the time it runs, and its error text is dropped because the caller has long
  // had its answer.
  return Defer(width, -height, alpha, [bytes = std::move(bytes)](TDibIG& decoded) {
    std::string why;
    return DecodePng(bytes.data(), bytes.size(), decoded, why);
  });
}

bool TDibIGformat::WriteToMemory(TImageFormatIG format, std::vector<uint8_t>& bytes, DString& error) const {
  std::string why;
  bool ok = false;
  switch (format) {
    case TImageFormatIG::Png:
      ok = EncodePng(*this, bytes, why);
      break;
    case TImageFormatIG::Jpeg:
      ok = EncodeJpeg(*this, bytes, why);
      break;
    case TImageFormatIG::Bmp:
      ok = EncodeBmp(*this, bytes, why);
      break;
    case TImageFormatIG::Cbmp:
      ok = EncodeCbmp(*this, bytes, why);
      break;
  }
  if (!ok) error = why.c_str();
  return ok;
}

bool TDibIGformat::Guarda(const char* fileName, DString& error) const {
  TImageFormatIG format;
  // A null name fails here too, as it has no extension, so the std::string built from fileName
  // further down never sees null.
  if (!FormatFromName(fileName, format)) {
    error = (std::string("Unknown image format for ") + (fileName ? fileName : "")).c_str();
    return false;
  }
  std::vector<uint8_t> bytes;
  if (!WriteToMemory(format, bytes, error)) return false;
  // Written whole: a full card or a crash never leaves a picture cut short.
  std::string why;
  if (platform::WriteFileWhole(platform::HostPath(std::string(fileName)), bytes.data(), bytes.size(), &why))
    return true;
  error = why.c_str();
  return false;
}

bool TDibIGformat::Lee_Cabecera_File(const char* fileName, int& width, int& height, int* bitsPerPixel) {
  std::vector<uint8_t> bytes;
  DString error;
  if (!TFicheroKDX::ReadWholeFile(fileName, bytes, error)) return false;
  ImageHeader header;
  const uint8_t* data = bytes.data();
  size_t size = bytes.size();
  // The first peek that recognises the data ends the chain, and the caller's variables are written
  // only after one has succeeded.
  bool ok = PeekPng(data, size, header) || PeekJpeg(data, size, header) || PeekCbmp(data, size, header) ||
            PeekBmp(data, size, header);
  if (!ok) return false;
  width = header.width;
  height = header.height;
  if (bitsPerPixel) *bitsPerPixel = header.bitsPerPixel;
  return true;
}
