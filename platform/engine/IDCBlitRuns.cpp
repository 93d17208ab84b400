#include "platform/engine/IDCBlitRuns.h"

#include <algorithm>

#include "platform/engine/PixelFormats.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine_blit {

namespace {

using engine_pixels::Div255;

template <bool Premultiplied>
inline void BlendPixel(uint32_t& d, uint32_t s, const RunParams& p) {
  s |= p.alphaOr;
  if ((s & 0xFFFFFFu) == p.key) return;
  uint32_t a = Div255((s >> 24) * p.opacity);
  if (a == 0) return;
  uint32_t k = 255 - a, dv = d;
  auto channel = [&](int shift) {
    uint32_t sc = (s >> shift) & 0xFF, dc = (dv >> shift) & 0xFF;
    uint32_t v =
        Premultiplied ? std::min(255u, Div255(sc * p.opacity) + Div255(dc * k)) : Div255(sc * a + dc * k);
    return v << shift;
  };
  d = channel(0) | channel(8) | channel(16) | 0xFF000000u;
}

template <bool Premultiplied>
// The settings come by value: a reference could alias the surface, forcing reloads per pixel.
void BlendPixelRun(uint32_t* d, const uint32_t* s, int n, const RunParams p) {
  for (int i = 0; i < n; ++i) BlendPixel<Premultiplied>(d[i], s[i], p);
}

#if defined(__SSE2__)

// Div255 on eight 16-bit lanes, each at most 255 * 255: ((x + 128) * 257) >> 16 is the
// scalar ((x + 128) + ((x + 128) >> 8)) >> 8 in two instructions.
inline __m128i Div255x8(__m128i x) {
  return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha (in the low half of its 32-bit lane) copied into the four 16-bit lanes
// of that pixel's channels once widened: the first two pixels, and the last two.
inline __m128i SpreadAlphaLo(__m128i alpha) {
  alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  return _mm_unpacklo_epi32(alpha, alpha);
}
inline __m128i SpreadAlphaHi(__m128i alpha) {
  alpha = _mm_or_si128(alpha, _mm_slli_epi32(alpha, 16));
  return _mm_unpackhi_epi32(alpha, alpha);
}

inline bool AllLanes(__m128i mask) {
  return _mm_movemask_epi8(mask) == 0xFFFF;
}

// Two source pixels (16-bit lanes) onto two surface pixels at their alpha `a` (spread
// over the lanes): BlendPixel's arithmetic lane by lane. The alpha lanes come out as junk
// below 511, which the caller overwrites with 255.
template <bool Premultiplied>
inline __m128i BlendTwo(__m128i s, __m128i d, __m128i a, __m128i opacity) {
  __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a);
  if (Premultiplied)
    return _mm_add_epi16(Div255x8(_mm_mullo_epi16(s, opacity)), Div255x8(_mm_mullo_epi16(d, k)));
  return Div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, k)));
}

// Four pixels a step; the last few go through BlendPixel, which defines the result. Skin
// images are mostly wholly opaque or wholly clear, so groups of four that are all one or
// the other are stored or skipped without the arithmetic.
template <bool Premultiplied>
void BlendVectorRun(uint32_t* d, const uint32_t* s, int n, const RunParams p) {
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi32(255);
  const __m128i colourMask = _mm_set1_epi32(0x00FFFFFF), key = _mm_set1_epi32(static_cast<int>(p.key));
  const __m128i alphaOr = _mm_set1_epi32(static_cast<int>(p.alphaOr));
  const __m128i opaque = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i opacity = _mm_set1_epi16(static_cast<int16_t>(p.opacity));
  int i = 0;
  for (; i + 4 <= n; i += 4) {
    __m128i sv = _mm_or_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i)), alphaOr);
    // Each pixel's effective alpha in its 32-bit lane; key pixels count as alpha 0.
    __m128i keyed = _mm_cmpeq_epi32(_mm_and_si128(sv, colourMask), key);
    __m128i alpha = _mm_andnot_si128(keyed, _mm_srli_epi32(sv, 24));
    if (p.opacity != 255) alpha = Div255x8(_mm_mullo_epi16(alpha, opacity));
    __m128i untouched = _mm_cmpeq_epi32(alpha, zero);
    if (AllLanes(untouched)) continue;
    if (p.opacity == 255 && AllLanes(_mm_cmpeq_epi32(alpha, full))) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), sv);
      continue;
    }
    __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    __m128i outLo = BlendTwo<Premultiplied>(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero),
                                            SpreadAlphaLo(alpha), opacity);
    __m128i outHi = BlendTwo<Premultiplied>(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero),
                                            SpreadAlphaHi(alpha), opacity);
    __m128i out = _mm_or_si128(_mm_packus_epi16(outLo, outHi), opaque);
    // Pixels whose alpha came to 0 stay as they were.
    out = _mm_or_si128(_mm_andnot_si128(untouched, out), _mm_and_si128(untouched, dv));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
  BlendPixelRun<Premultiplied>(d + i, s + i, n - i, p);
}

#endif

}  // namespace

void CopyRun(uint32_t* __restrict d, const uint32_t* __restrict s, int n, uint32_t key) {
  // Written as a select on every pixel so that it vectorises.
  for (int i = 0; i < n; ++i) {
    uint32_t v = s[i];
    d[i] = (v & 0xFFFFFFu) == key ? d[i] : v | 0xFF000000u;
  }
}

void BlendRun(uint32_t* d, const uint32_t* s, int n, const RunParams& params) {
  if (params.opacity == 0) return;
#if defined(__SSE2__)
  if (params.premultiplied) {
    BlendVectorRun<true>(d, s, n, params);
  } else {
    BlendVectorRun<false>(d, s, n, params);
  }
#else
  BlendPixels(d, s, n, params);
#endif
}

void BlendPixels(uint32_t* d, const uint32_t* s, int n, const RunParams& params) {
  if (params.premultiplied) {
    BlendPixelRun<true>(d, s, n, params);
  } else {
    BlendPixelRun<false>(d, s, n, params);
  }
}

}  // namespace engine_blit
