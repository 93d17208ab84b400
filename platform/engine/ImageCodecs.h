// Image file readers and writers behind TDibIGformat. Readers never read outside the
// given bytes and refuse damaged input with a message; writers take any bitmap depth.
// Internal to the engine library.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/engine/DibIG.h"

namespace engine_codecs {

struct ImageHeader {
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
};

// Largest image accepted, in pixels per side and in all.
constexpr int kMaxSide = 16384;
constexpr int64_t kMaxPixels = int64_t(1) << 24;
bool SizeAcceptable(int64_t width, int64_t height);

bool IsPng(const uint8_t* data, size_t size);
bool IsJpeg(const uint8_t* data, size_t size);
bool IsBmp(const uint8_t* data, size_t size);
bool IsCbmp(const uint8_t* data, size_t size);

bool DecodePng(const uint8_t* data, size_t size, TDibIG& out, std::string& error);
bool DecodeJpeg(const uint8_t* data, size_t size, TDibIG& out, std::string& error);
bool DecodeBmp(const uint8_t* data, size_t size, TDibIG& out, std::string& error);
bool DecodeCbmp(const uint8_t* data, size_t size, TDibIG& out, std::string& error);

bool PeekPng(const uint8_t* data, size_t size, ImageHeader& header);
// PeekPng through libpng's reader alone: the answer PeekPng's quicker reading of plain
// headers must always equal.
bool PeekPngWithLibpng(const uint8_t* data, size_t size, ImageHeader& header);
bool PeekJpeg(const uint8_t* data, size_t size, ImageHeader& header);
bool PeekBmp(const uint8_t* data, size_t size, ImageHeader& header);
bool PeekCbmp(const uint8_t* data, size_t size, ImageHeader& header);

bool EncodePng(const TDibIG& image, std::vector<uint8_t>& out, std::string& error);
bool EncodeJpeg(const TDibIG& image, std::vector<uint8_t>& out, std::string& error);
bool EncodeBmp(const TDibIG& image, std::vector<uint8_t>& out, std::string& error);
bool EncodeCbmp(const TDibIG& image, std::vector<uint8_t>& out, std::string& error);

// A copy with plain (not premultiplied) colours, for writers.
TDibIG Unpremultiplied(const TDibIG& image);

}  // namespace engine_codecs
