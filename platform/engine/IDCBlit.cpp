// The bitmap drawing of the drawing context: nearest-pixel stretching with key colour,
// alpha, opacity and coverage-mask modes, and the turned draw through a matrix. Rows are
// walked with a per-draw table of source columns and one kernel per source depth, so the
// inner loop has no calls and only predictable branches.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "platform/engine/IDC.h"
#include "platform/engine/PixelFormats.h"

using namespace engine_pixels;

namespace {

struct BlitParams {
  bool useKey = false;
  uint32_t key = 0;  // in the source's stored form
  bool ignoreAlpha = false;
  bool alpha32 = false;
  bool premultiplied = false;
  int opacity = 255;
  bool mask = false;
  uint32_t maskColor = 0;  // 0x00RRGGBB in the surface's byte order
};

// Stored source pixel at column x: `raw` for the key test, `bgr` as 0x00RRGGBB, `a` opacity.
template <int BPP>
inline void Load(const uint8_t* row, int x, uint32_t& raw, uint32_t& bgr) {
  if constexpr (BPP == 32) {
    std::memcpy(&raw, row + 4 * x, 4);
    bgr = raw & 0xFFFFFFu;
  } else if constexpr (BPP == 24) {
    const uint8_t* p = row + 3 * x;
    raw = bgr = p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
  } else if constexpr (BPP == 16) {
    raw = Load16(row + 2 * x);
    bgr =
        Widen5(raw & 0x1F) | (uint32_t(Widen6((raw >> 5) & 0x3F)) << 8) | (uint32_t(Widen5(raw >> 11)) << 16);
  } else {
    raw = row[x];
    bgr = raw | (raw << 8) | (raw << 16);
  }
}

inline uint32_t BlendChannel(uint32_t s, uint32_t d, uint32_t a) {
  return Div255(s * a + d * (255 - a));
}

inline uint32_t Blend(uint32_t src, uint32_t dst, uint32_t a) {
  return BlendChannel(src & 0xFF, dst & 0xFF, a) |
         (BlendChannel((src >> 8) & 0xFF, (dst >> 8) & 0xFF, a) << 8) |
         (BlendChannel((src >> 16) & 0xFF, (dst >> 16) & 0xFF, a) << 16) | 0xFF000000u;
}

// Premultiplied source already scaled by the opacity: s + d * (1 - a).
inline uint32_t BlendPremultiplied(uint32_t src, uint32_t dst, uint32_t a) {
  uint32_t k = 255 - a;
  uint32_t b = std::min(255u, (src & 0xFF) + Div255((dst & 0xFF) * k));
  uint32_t g = std::min(255u, ((src >> 8) & 0xFF) + Div255(((dst >> 8) & 0xFF) * k));
  uint32_t r = std::min(255u, ((src >> 16) & 0xFF) + Div255(((dst >> 16) & 0xFF) * k));
  return b | (g << 8) | (r << 16) | 0xFF000000u;
}

inline uint32_t ScaleColor(uint32_t c, uint32_t f) {
  return Div255((c & 0xFF) * f) | (Div255(((c >> 8) & 0xFF) * f) << 8) |
         (Div255(((c >> 16) & 0xFF) * f) << 16);
}

// One source pixel onto one surface pixel.
template <int BPP>
inline void Put(uint32_t* d, const uint8_t* srow, const uint8_t* sarow, int sx, const BlitParams& p) {
  uint32_t raw, bgr;
  Load<BPP>(srow, sx, raw, bgr);
  if (p.useKey && (BPP == 32 ? bgr : raw) == p.key) return;
  uint32_t a = 255;
  if (!p.ignoreAlpha) {
    if (BPP == 32 && p.alpha32) a = raw >> 24;
    if (sarow) a = 255 - sarow[sx];
  }
  if (p.mask) {
    uint32_t coverage = 255 - Luma((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    a = Div255(a * coverage);
    bgr = p.maskColor;
  }
  if (p.opacity != 255) a = Div255(a * p.opacity);
  if (a == 0) return;
  if (p.premultiplied && !p.mask && !p.ignoreAlpha) {
    if (p.opacity != 255) bgr = ScaleColor(bgr, p.opacity);
    *d = BlendPremultiplied(bgr, *d, a);
  } else if (a == 255) {
    *d = bgr | 0xFF000000u;
  } else {
    *d = Blend(bgr, *d, a);
  }
}

// Fast rows for the common skin-image cases: a 32-bit source without alpha, copied or with
// its key colour left out. Everything else goes through Put.
void CopyRowKeyed32(uint32_t* d, const uint8_t* srow, const int* xmap, int n, uint32_t key) {
  const uint32_t* s = reinterpret_cast<const uint32_t*>(srow);
  for (int i = 0; i < n; ++i) {
    int sx = xmap[i];
    if (sx < 0) continue;
    uint32_t v = s[sx] & 0xFFFFFFu;
    if (v != key) d[i] = v | 0xFF000000u;
  }
}

void CopyRow32(uint32_t* d, const uint8_t* srow, const int* xmap, int n) {
  const uint32_t* s = reinterpret_cast<const uint32_t*>(srow);
  for (int i = 0; i < n; ++i) {
    int sx = xmap[i];
    if (sx >= 0) d[i] = s[sx] | 0xFF000000u;
  }
}

// Div255 on the two byte lanes 0x00FF00FF of a word at once (each lane below 65536).
inline uint32_t Div255Lanes(uint32_t x) {
  x += 0x00800080u;
  return ((x + ((x >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
}

// Plain-colour sources (24 or 32 bits, premultiplied ones excepted) with per-pixel alpha
// and/or an opacity: s * a + d * (255 - a) per channel, two channels per multiply. With
// `step` 1 the source pixels run contiguously (no stretch) and the loop vectorises.
// The most common blend, an unstretched run of a 32-bit image with its own alpha, in
// 16-bit channel arithmetic (s * a + d * (255 - a) never passes 65025), which the compiler
// turns into vector code. The runs must not overlap.
inline uint16_t Div255Short(uint16_t x) {
  x = static_cast<uint16_t>(x + 128);
  return static_cast<uint16_t>((x + (x >> 8)) >> 8);
}

// Kept out of line: inlined, it loses the no-overlap promise and stays scalar.
__attribute__((noinline)) void BlendAlphaRun32(uint8_t* __restrict d, const uint8_t* __restrict s, int n,
                                               uint16_t opacity) {
  for (int i = 0; i < n; ++i) {
    uint16_t a = Div255Short(static_cast<uint16_t>(s[4 * i + 3] * opacity));
    uint16_t k = static_cast<uint16_t>(255 - a);
    d[4 * i] = static_cast<uint8_t>(Div255Short(static_cast<uint16_t>(s[4 * i] * a + d[4 * i] * k)));
    d[4 * i + 1] =
        static_cast<uint8_t>(Div255Short(static_cast<uint16_t>(s[4 * i + 1] * a + d[4 * i + 1] * k)));
    d[4 * i + 2] =
        static_cast<uint8_t>(Div255Short(static_cast<uint16_t>(s[4 * i + 2] * a + d[4 * i + 2] * k)));
    d[4 * i + 3] = 255;
  }
}

template <int BPP, bool PixelAlpha, bool UseKey, bool Premultiplied = false>
void BlendRow(uint32_t* d, const uint8_t* srow, const int* xmap, int n, bool contiguous,
              const BlitParams& params) {
  const uint32_t key = params.key, opacity = static_cast<uint32_t>(params.opacity);
  const uint32_t k0 = 255 - opacity;
  // Straight-line (a keyed pixel gets weight 0), so that the compiler can vectorise it.
  auto blendOne = [&](uint32_t& out, uint32_t v) {
    uint32_t a = opacity, k = k0;
    if (PixelAlpha) a = Div255((v >> 24) * opacity);
    if (UseKey) a = (v & 0xFFFFFFu) == key ? 0 : a;
    if (PixelAlpha || UseKey) k = 255 - a;
    uint32_t dv = out;
    uint32_t rb, g;
    if constexpr (Premultiplied) {
      // s * opacity + d * (255 - a); a colour above its alpha could pass 255: saturate.
      uint32_t f = (v & 0xFFFFFFu) == key && UseKey ? 0 : opacity;
      rb = Div255Lanes((v & 0x00FF00FFu) * f) + Div255Lanes((dv & 0x00FF00FFu) * k);
      g = Div255(((v >> 8) & 0xFFu) * f) + Div255(((dv >> 8) & 0xFFu) * k);
      uint32_t over = rb & 0x01000100u;
      rb = (rb | (over - (over >> 8))) & 0x00FF00FFu;
      g = g > 255 ? 255 : g;
    } else {
      rb = Div255Lanes((v & 0x00FF00FFu) * a + (dv & 0x00FF00FFu) * k);
      g = Div255(((v >> 8) & 0xFFu) * a + ((dv >> 8) & 0xFFu) * k);
    }
    out = rb | (g << 8) | 0xFF000000u;
  };
  auto load = [&](int sx) -> uint32_t {
    if constexpr (BPP == 32) {
      uint32_t v;
      std::memcpy(&v, srow + 4 * sx, 4);
      return v;
    } else {
      const uint8_t* p = srow + 3 * sx;
      return p[0] | (uint32_t(p[1]) << 8) | (uint32_t(p[2]) << 16);
    }
  };
  if (contiguous) {
    int first = xmap[0];
    const uint8_t* run = srow + 4 * first;
    uint8_t* out = reinterpret_cast<uint8_t*>(d);
    bool apart = run + 4 * n <= out || out + 4 * n <= run;
    if (BPP == 32 && PixelAlpha && !UseKey && !Premultiplied && apart) {
      BlendAlphaRun32(out, run, n, static_cast<uint16_t>(opacity));
      return;
    }
    for (int i = 0; i < n; ++i) blendOne(d[i], load(first + i));
    return;
  }
  for (int i = 0; i < n; ++i) {
    int sx = xmap[i];
    if (sx >= 0) blendOne(d[i], load(sx));
  }
}

template <int BPP>
void StretchRows(TDibIG& surface, const TDibIG& dib, const TRectIG& target, const TRectIG& dst,
                 const TRectIG& src, const std::vector<int>& xmap, const BlitParams params) {
  // A local copy: the surface stores could otherwise alias the parameters and force reloads.
  const BlitParams p = params;
  int64_t dh = dst.Height(), sh = src.Height();
  int n = target.Width();
  bool opaque32 = BPP == 32 && (p.ignoreAlpha || !p.alpha32) && !p.mask && p.opacity == 255;
  bool blendable = !p.mask;
  // Unstretched rows whose source lies wholly inside the bitmap read it in one run.
  bool contiguous =
      dst.Width() == src.Width() && n > 0 && xmap.front() >= 0 && xmap.back() == xmap.front() + n - 1;
  for (int y = target.top; y < target.bottom; ++y) {
    int sy = static_cast<int>(src.top + ((2 * int64_t(y - dst.top) + 1) * sh) / (2 * dh));
    if (sy < 0 || sy >= dib.AbsHeight()) continue;
    const uint8_t* srow = dib.Row(sy);
    const uint8_t* sarow = p.ignoreAlpha ? nullptr : dib.AlphaRow(sy);
    uint32_t* d = reinterpret_cast<uint32_t*>(surface.Row(y)) + target.left;
    if ((BPP == 32 || BPP == 24) && blendable && !opaque32) {
      bool pixelAlpha = BPP == 32 && p.alpha32 && !p.ignoreAlpha;
      const int* xs = xmap.data();
      bool premultiplied = pixelAlpha && p.premultiplied;
      if (premultiplied && p.useKey) {
        BlendRow<BPP, true, true, true>(d, srow, xs, n, contiguous, p);
      } else if (premultiplied) {
        BlendRow<BPP, true, false, true>(d, srow, xs, n, contiguous, p);
      } else if (pixelAlpha && p.useKey) {
        BlendRow<BPP, true, true>(d, srow, xs, n, contiguous, p);
      } else if (pixelAlpha) {
        BlendRow<BPP, true, false>(d, srow, xs, n, contiguous, p);
      } else if (p.useKey) {
        BlendRow<BPP, false, true>(d, srow, xs, n, contiguous, p);
      } else {
        BlendRow<BPP, false, false>(d, srow, xs, n, contiguous, p);
      }
      continue;
    }
    if (opaque32) {
      if (p.useKey) {
        CopyRowKeyed32(d, srow, xmap.data(), n, p.key);
      } else {
        CopyRow32(d, srow, xmap.data(), n);
      }
      continue;
    }
    for (int i = 0; i < n; ++i) {
      int sx = xmap[i];
      if (sx >= 0) Put<BPP>(d + i, srow, sarow, sx, p);
    }
  }
}

template <int BPP>
void TurnedRows(TDibIG& surface, const TDibIG& dib, const TRectIG& target, const TRectIG& src,
                const TMatriz3RodAdv& m, const BlitParams& p) {
  TRectIG bounds = src.Intersect(TRectIG(0, 0, dib.Width(), dib.AbsHeight()));
  if (bounds.IsEmpty()) return;
  // A hair added before flooring keeps exact pixel boundaries on the pixel they start.
  constexpr double kNudge = 1e-7;
  for (int y = target.top; y < target.bottom; ++y) {
    double sx, sy;
    m.Transforma(target.left + 0.5, y + 0.5, sx, sy);
    uint32_t* d = reinterpret_cast<uint32_t*>(surface.Row(y));
    for (int x = target.left; x < target.right; ++x, sx += m.m[0][0], sy += m.m[1][0]) {
      int ix = static_cast<int>(std::floor(sx + kNudge));
      int iy = static_cast<int>(std::floor(sy + kNudge));
      if (ix < bounds.left || ix >= bounds.right || iy < bounds.top || iy >= bounds.bottom) continue;
      Put<BPP>(d + x, dib.Row(iy), dib.AlphaRow(iy), ix, p);
    }
  }
}

uint32_t KeyInSourceForm(int bpp, TColorIG key, bool& usable) {
  usable = key.IsColor();
  uint32_t bgr = key.B() | (uint32_t(key.G()) << 8) | (uint32_t(key.R()) << 16);
  switch (bpp) {
    case 16:
      return Pack565(key.R(), key.G(), key.B());
    case 8:
      usable = usable && key.R() == key.G() && key.G() == key.B();
      return key.R();
    default:
      return bgr;
  }
}

template <class F>
void ForDepth(int bpp, F&& f) {
  switch (bpp) {
    case 8:
      f(std::integral_constant<int, 8>());
      break;
    case 16:
      f(std::integral_constant<int, 16>());
      break;
    case 24:
      f(std::integral_constant<int, 24>());
      break;
    case 32:
      f(std::integral_constant<int, 32>());
      break;
  }
}

// The plain full-speed case: same size, 32-bit source, nothing to blend.
bool CopyRows32(TDibIG& surface, const TDibIG& dib, const TRectIG& target, const TRectIG& dst,
                const TRectIG& src) {
  int dx = src.left - dst.left, dy = src.top - dst.top;
  TRectIG from = TRectIG(target.left + dx, target.top + dy, target.right + dx, target.bottom + dy)
                     .Intersect(TRectIG(0, 0, dib.Width(), dib.AbsHeight()));
  if (from.IsEmpty()) return false;
  size_t bytes = static_cast<size_t>(from.Width()) * 4;
  for (int sy = from.top; sy < from.bottom; ++sy) {
    std::memcpy(surface.Row(sy - dy) + 4 * (from.left - dx), dib.Row(sy) + 4 * from.left, bytes);
  }
  return true;
}

}  // namespace

TMatriz3RodAdv::TMatriz3RodAdv(const TRectIG& destination, const TRectIG& source, double angle) {
  double c = std::cos(angle), s = std::sin(angle);
  bool quarter = std::fabs(s) > std::fabs(c);
  double dw = destination.Width(), dh = destination.Height();
  double sw = source.Width(), sh = source.Height();
  // Scale of each source axis on screen.
  double kx = sw > 0 ? (quarter ? dh : dw) / sw : 1.0;
  double ky = sh > 0 ? (quarter ? dw : dh) / sh : 1.0;
  if (kx == 0) kx = 1.0;
  if (ky == 0) ky = 1.0;
  double cdx = destination.left + dw / 2, cdy = destination.top + dh / 2;
  double csx = source.left + sw / 2, csy = source.top + sh / 2;
  // Forward: screen = Cd + R * K * (q - Cs); inverse: q = Cs + K^-1 * R^T * (p - Cd).
  m[0][0] = c / kx;
  m[0][1] = s / kx;
  m[1][0] = -s / ky;
  m[1][1] = c / ky;
  m[0][2] = csx - m[0][0] * cdx - m[0][1] * cdy;
  m[1][2] = csy - m[1][0] * cdx - m[1][1] * cdy;
  m[2][0] = 0;
  m[2][1] = 0;
  m[2][2] = 1;
}

void TMatriz3RodAdv::Transforma(double x, double y, double& sourceX, double& sourceY) const {
  sourceX = m[0][0] * x + m[0][1] * y + m[0][2];
  sourceY = m[1][0] * x + m[1][1] * y + m[1][2];
}

namespace {

bool Stretch(TDibIG* surface, const TRectIG& clip, const TRectIG& dst, const TRectIG& src, const TDibIG* dib,
             const BlitParams& p, const TMatriz3RodAdv* matrix) {
  if (!surface || !dib || dib->IsEmpty() || dst.IsEmpty() || src.IsEmpty()) return false;
  TRectIG target = dst.Intersect(clip);
  if (target.IsEmpty()) return true;
  if (matrix) {
    ForDepth(dib->BitsPerPixel(),
             [&](auto bpp) { TurnedRows<decltype(bpp)::value>(*surface, *dib, target, src, *matrix, p); });
    return true;
  }
  bool plain = !p.useKey && !p.mask && p.opacity == 255 && (p.ignoreAlpha || !dib->Tiene_Alphas());
  if (plain && dib->BitsPerPixel() == 32 && dst.Width() == src.Width() && dst.Height() == src.Height()) {
    CopyRows32(*surface, *dib, target, dst, src);
    return true;
  }
  std::vector<int> xmap(target.Width());
  int64_t dw = dst.Width(), sw = src.Width();
  for (int x = target.left; x < target.right; ++x) {
    int64_t sx = src.left + ((2 * int64_t(x - dst.left) + 1) * sw) / (2 * dw);
    xmap[x - target.left] = (sx >= 0 && sx < dib->Width()) ? static_cast<int>(sx) : -1;
  }
  ForDepth(dib->BitsPerPixel(),
           [&](auto bpp) { StretchRows<decltype(bpp)::value>(*surface, *dib, target, dst, src, xmap, p); });
  return true;
}

BlitParams ParamsFor(const TDibIG& dib) {
  BlitParams p;
  p.alpha32 = dib.BitsPerPixel() == 32 && dib.Tiene_Alphas();
  p.premultiplied = dib.Is_PreMultiplied();
  return p;
}

}  // namespace

bool IDC::StretchDIBits(const TRectIG& destination, const TRectIG& source, const TDibIG* dib,
                        uint32_t rasterOperation) {
  if (rasterOperation != 0x00CC0020u || !dib) return false;
  BlitParams p = ParamsFor(*dib);
  p.ignoreAlpha = true;
  return Stretch(Target(), ClipBounds(), destination, source, dib, p, nullptr);
}

bool IDC::StretchDIBits_Transparent(const TRectIG& destination, const TRectIG& source, const TDibIG* dib,
                                    TColorIG keyColor) {
  if (!dib) return false;
  BlitParams p = ParamsFor(*dib);
  p.key = KeyInSourceForm(dib->BitsPerPixel(), keyColor, p.useKey);
  return Stretch(Target(), ClipBounds(), destination, source, dib, p, nullptr);
}

bool IDC::StretchDIBits_Adv(const TRectIG& destination, const TRectIG& source, const TDibIG* dib,
                            const TAdvStetchDIBitsData& data) {
  if (!dib) return false;
  BlitParams p = ParamsFor(*dib);
  p.opacity = std::clamp(data.alpha, 0, 255);
  p.mask = (data.flags & TAdvStetchDIBitsData::MODE_MASK) != 0;
  p.maskColor = data.color.B() | (uint32_t(data.color.G()) << 8) | (uint32_t(data.color.R()) << 16);
  return Stretch(Target(), ClipBounds(), destination, source, dib, p, data.matrix);
}
