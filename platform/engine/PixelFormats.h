// Pixel conversions shared by the bitmap, the image codecs and the drawing context.
// Internal to the engine library.
#pragma once

#include <cstdint>

#include "platform/engine/DibIG.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine_pixels {

// x / 255 rounded to nearest, exact for 0 <= x <= 255 * 255.
inline uint32_t Div255(uint32_t x) {
  x += 128;
  return (x + (x >> 8)) >> 8;
}

// An opaque colour word (0xFFRRGGBB) blended into a 32-bit pixel by coverage a (0 to 255):
// a = 255 stores the word.
inline void BlendWord(uint32_t* d, uint32_t word, uint32_t a) {
  if (a >= 255) {
    *d = word;
    return;
  }
  uint32_t p = *d, k = 255 - a;
  *d = Div255((word & 0xFF) * a + (p & 0xFF) * k) |
       (Div255(((word >> 8) & 0xFF) * a + ((p >> 8) & 0xFF) * k) << 8) |
       (Div255(((word >> 16) & 0xFF) * a + ((p >> 16) & 0xFF) * k) << 16) | 0xFF000000u;
}

// 5-6-5 fields widened by repeating their high bits, so that full fields become 255.
inline uint8_t Widen5(uint32_t v) {
  return static_cast<uint8_t>((v << 3) | (v >> 2));
}
inline uint8_t Widen6(uint32_t v) {
  return static_cast<uint8_t>((v << 2) | (v >> 4));
}
inline uint16_t Pack565(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint16_t>(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}
// n copies of a word from p on. The compiler leaves std::fill at one word a store; this
// stores four at a time, and solid spans are most of what a screen is made of.
inline void FillWords(uint32_t* p, int n, uint32_t word) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i four = _mm_set1_epi32(static_cast<int>(word));
  for (; i + 8 <= n; i += 8) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i + 4), four);
  }
  if (i + 4 <= n) {
    _mm_storeu_si128(reinterpret_cast<__m128i*>(p + i), four);
    i += 4;
  }
#endif
  for (; i < n; ++i) p[i] = word;
}

#if defined(__SSE2__)
// BlendWord on four pixels at once, their coverage one byte each in `covers` (the first
// pixel lowest): the same arithmetic in 16-bit lanes, where ((x + 128) * 257) >> 16 is
// Div255. Full coverage gives the colour itself; pixels of no coverage are put back as
// they were, alpha byte included. `colour16`: the colour's bytes widened to 16 bits, twice.
inline void BlendFourByCoverage(uint32_t* d, uint32_t covers, __m128i colour16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i cover = _mm_cvtsi32_si128(static_cast<int>(covers));
  cover = _mm_unpacklo_epi8(cover, cover);
  cover = _mm_unpacklo_epi16(cover, cover);  // each pixel's coverage in its four bytes
  const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d));
  auto blendTwo = [&](__m128i a, __m128i dst) {
    __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
    __m128i sum = _mm_add_epi16(_mm_mullo_epi16(colour16, a), _mm_mullo_epi16(dst, k));
    return _mm_mulhi_epu16(_mm_add_epi16(sum, _mm_set1_epi16(128)), _mm_set1_epi16(257));
  };
  __m128i lo = blendTwo(_mm_unpacklo_epi8(cover, zero), _mm_unpacklo_epi8(dv, zero));
  __m128i hi = blendTwo(_mm_unpackhi_epi8(cover, zero), _mm_unpackhi_epi8(dv, zero));
  __m128i out = _mm_or_si128(_mm_packus_epi16(lo, hi), _mm_set1_epi32(static_cast<int>(0xFF000000u)));
  const __m128i clear = _mm_cmpeq_epi8(cover, zero);
  out = _mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, dv));
  _mm_storeu_si128(reinterpret_cast<__m128i*>(d), out);
}
#endif

inline uint8_t Luma(uint32_t r, uint32_t g, uint32_t b) {
  return static_cast<uint8_t>((299 * r + 587 * g + 114 * b + 500) / 1000);
}

struct Rgba {
  uint8_t r, g, b, a;  // a: opacity, 255 opaque
};

inline uint16_t Load16(const uint8_t* p) {
  return static_cast<uint16_t>(p[0] | (p[1] << 8));
}
inline void Store16(uint8_t* p, uint16_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}

// One stored pixel of a row as colour and opacity (colours as stored: premultiplied ones
// stay premultiplied).
inline Rgba ReadPixel(int bpp, bool alpha32, const uint8_t* row, const uint8_t* alphaRow, int x) {
  Rgba c{0, 0, 0, 255};
  switch (bpp) {
    case 8:
      c.r = c.g = c.b = row[x];
      break;
    case 16: {
      uint16_t v = Load16(row + 2 * x);
      c.r = Widen5(v >> 11);
      c.g = Widen6((v >> 5) & 0x3F);
      c.b = Widen5(v & 0x1F);
      break;
    }
    case 24:
      c.b = row[3 * x];
      c.g = row[3 * x + 1];
      c.r = row[3 * x + 2];
      break;
    case 32:
      c.b = row[4 * x];
      c.g = row[4 * x + 1];
      c.r = row[4 * x + 2];
      if (alpha32) c.a = row[4 * x + 3];
      break;
  }
  if (alphaRow) c.a = static_cast<uint8_t>(255 - alphaRow[x]);
  return c;
}

inline void WritePixel(int bpp, uint8_t* row, uint8_t* alphaRow, int x, Rgba c) {
  switch (bpp) {
    case 8:
      row[x] = Luma(c.r, c.g, c.b);
      break;
    case 16:
      Store16(row + 2 * x, Pack565(c.r, c.g, c.b));
      break;
    case 24:
      row[3 * x] = c.b;
      row[3 * x + 1] = c.g;
      row[3 * x + 2] = c.r;
      break;
    case 32:
      row[4 * x] = c.b;
      row[4 * x + 1] = c.g;
      row[4 * x + 2] = c.r;
      row[4 * x + 3] = c.a;
      break;
  }
  if (alphaRow) alphaRow[x] = static_cast<uint8_t>(255 - c.a);
}

}  // namespace engine_pixels
