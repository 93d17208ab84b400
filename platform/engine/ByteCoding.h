// Little-endian words and zlib streams as the engine's file formats hold them (bitmaps,
// compiled bitmaps, skin packages).
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace engine_bytes {

inline uint16_t Le16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | p[1] << 8);
}
inline uint32_t Le32(const uint8_t* p) {
  return uint32_t(p[0]) | uint32_t(p[1]) << 8 | uint32_t(p[2]) << 16 | uint32_t(p[3]) << 24;
}
inline void PutLe32(uint8_t* p, uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<uint8_t>(v >> (8 * i));
}

struct Span {
  void* at;
  size_t size;
};

// Inflates a zlib stream (a raw deflate stream with `raw`) straight into the spans, one
// after the other, without a buffer of the whole in between; true when the stream fills
// them and ends exactly there.
bool InflateExactly(const uint8_t* packed, size_t packedSize, bool raw, std::initializer_list<Span> spans);

}  // namespace engine_bytes
