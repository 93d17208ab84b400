// A wide polyline's capsules are visited row by row. On each row, the span of pixel centres
// within reach of the segment, and inside it the solid span of centres at least half a
// pixel inside, come from the capsule's outline analytically: the solid pixels are filled
// whole and only the edge pixels between the two spans get a distance. A lone segment (or
// point) is blended straight into the surface; the capsules of a longer polyline gather in
// the coverage mask, which keeps the larger coverage, and the mask is painted once.
//
// The work is batched so that rows and pixels do not wait on each other: a capsule's row
// spans are all worked out first, then its rows are filled and its edge pixels gathered,
// then the edge pixels get their coverage together. With SSE2 the two spans of a row share
// one pass (one lane each) and the edge pixels go two at a time, in the same double
// arithmetic as the plain code and with the projection stepped along the row in the same
// order, so both give the same coverage bit for bit; the blends are Div255 in 16-bit lanes.
#include "platform/engine/WideLines.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "platform/engine/PixelFormats.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine_aa {

// The pixels of one row that a capsule reaches, first..last, of which solidFirst..solidLast
// lie wholly inside (none when solidFirst > solidLast).
struct RowSpan {
  int first, last, solidFirst, solidLast;
};

namespace {

using engine_pixels::BlendWord;

// One segment of a wide polyline, with its half widths at both ends.
struct Capsule {
  double ax, ay, bx, by, ra, rb;
  double dx, dy, len2, len, ux, uy, invLen2, dr;
  double invUx, invUy;  // 0 where the direction has no such part

  Capsule(const TPointFIG& a, const TPointFIG& b, double wa, double wb)
      : ax(a.x), ay(a.y), bx(b.x), by(b.y), ra(wa / 2), rb(wb / 2) {
    dx = bx - ax;
    dy = by - ay;
    len2 = dx * dx + dy * dy;
    len = std::sqrt(len2);
    ux = len > 0 ? dx / len : 1.0;
    uy = len > 0 ? dy / len : 0.0;
    invLen2 = len2 > 0 ? 1.0 / len2 : 0.0;
    dr = rb - ra;
    invUx = std::fabs(ux) > 1e-12 ? 1.0 / ux : 0.0;
    invUy = std::fabs(uy) > 1e-12 ? 1.0 / uy : 0.0;
  }

  // The x values on the line y = yc within distance reach of the segment, which form one
  // interval since the capsule is convex. False when the line misses it.
  bool Span(double yc, double reach, double& x0, double& x1) const {
    double lo = HUGE_VAL, hi = -HUGE_VAL;
    Disc(ax, yc - ay, reach, lo, hi);
    Disc(bx, yc - by, reach, lo, hi);
    if (len > 0) {
      // Between the end caps: 0 <= along <= len and |across| <= reach, each a bound on x.
      double qy = yc - ay, sLo = -HUGE_VAL, sHi = HUGE_VAL;
      bool inside =
          Bound(invUx, uy * qy, 0.0, len, sLo, sHi) && Bound(-invUy, ux * qy, -reach, reach, sLo, sHi);
      if (inside && sLo <= sHi) {
        lo = std::min(lo, sLo);
        hi = std::max(hi, sHi);
      }
    }
    x0 = lo;
    x1 = hi;
    return lo <= hi;
  }

 private:
  // Widens [lo, hi] by the chord of the disc about (cx, the line's y - h).
  static void Disc(double cx, double h, double reach, double& lo, double& hi) {
    if (std::fabs(h) > reach) return;
    double half = std::sqrt(reach * reach - h * h);
    lo = std::min(lo, cx - half);
    hi = std::max(hi, cx + half);
  }
  // Narrows [lo, hi] to the x with low <= k (x - ax) + c <= high, given 1 / k (0 when k is
  // 0: then c alone decides).
  bool Bound(double inverse, double c, double low, double high, double& lo, double& hi) const {
    if (inverse == 0.0) return c >= low && c <= high;
    double a = ax + (low - c) * inverse, b = ax + (high - c) * inverse;
    if (a > b) std::swap(a, b);
    lo = std::max(lo, a);
    hi = std::min(hi, b);
    return true;
  }
};

// The spans of a capsule on its rows: those of Capsule::Span at the reach and at the solid
// distance, as pixel columns within the clip.
class RowSpans {
 public:
  RowSpans(const Capsule& c, double reach, double solid);
  // The span of the row whose centres lie on y = yc; first > last when the capsule reaches
  // no pixel of it within the clip.
  void On(double yc, const TRectIG& clip, RowSpan& s) const;

 private:
  const Capsule& c_;
  double reach_, solid_;
#if defined(__SSE2__)
  __m128d r_, r2_, negR_;  // the reach (low lane) and the solid distance (high lane)
  __m128d ax_, inverseY_;
#endif
};

// Columns and rows beyond the int range (and NaN) are held just inside it, where no clip
// reaches, so that a line to a point far away is still drawn up to the clip.
constexpr double kFarColumn = 2147483000.0;
inline double IntRange(double v) {
  return v > kFarColumn ? kFarColumn : v >= -kFarColumn ? v : -kFarColumn;
}
inline int Ceil(double v) {
  return static_cast<int>(std::ceil(IntRange(v)));
}
inline int Floor(double v) {
  return static_cast<int>(std::floor(IntRange(v)));
}

#if defined(__SSE2__)

inline __m128d Select(__m128d mask, __m128d yes, __m128d no) {
  return _mm_or_pd(_mm_and_pd(mask, yes), _mm_andnot_pd(mask, no));
}

// The 64-bit lane masks as 32-bit lanes (the low two).
inline __m128i NarrowMask(__m128d mask) {
  return _mm_shuffle_epi32(_mm_castpd_si128(mask), _MM_SHUFFLE(3, 3, 2, 0));
}

// std::ceil and std::floor of two lanes as ints, in the low two 32-bit lanes, after
// IntRange: max(v, low) answers low for NaN, as the scalar form does.
inline __m128d IntRange(__m128d v) {
  return _mm_min_pd(_mm_max_pd(v, _mm_set1_pd(-kFarColumn)), _mm_set1_pd(kFarColumn));
}
inline __m128i CeilLanes(__m128d v) {
  v = IntRange(v);
  __m128i t = _mm_cvttpd_epi32(v);
  return _mm_sub_epi32(t, NarrowMask(_mm_cmplt_pd(_mm_cvtepi32_pd(t), v)));
}
inline __m128i FloorLanes(__m128d v) {
  v = IntRange(v);
  __m128i t = _mm_cvttpd_epi32(v);
  return _mm_add_epi32(t, NarrowMask(_mm_cmpgt_pd(_mm_cvtepi32_pd(t), v)));
}

RowSpans::RowSpans(const Capsule& c, double reach, double solid)
    : c_(c),
      reach_(reach),
      solid_(solid),
      r_(_mm_setr_pd(reach, solid)),
      r2_(_mm_setr_pd(reach * reach, solid * solid)),
      negR_(_mm_setr_pd(-reach, -solid)),
      ax_(_mm_set1_pd(c.ax)),
      inverseY_(_mm_set1_pd(-c.invUy)) {}

// Capsule::Span for both distances in one go: each step is the scalar one in the same
// order, the branches that depend on the distance become selections.
void RowSpans::On(double yc, const TRectIG& clip, RowSpan& s) const {
  const Capsule& c = c_;
  const __m128d inf = _mm_set1_pd(HUGE_VAL), negInf = _mm_set1_pd(-HUGE_VAL);
  __m128d lo = inf, hi = negInf;
  auto disc = [&](double cx, double h) {
    if (std::fabs(h) > reach_) return;  // beyond the solid distance too
    __m128d in = _mm_cmpngt_pd(_mm_set1_pd(std::fabs(h)), r_);
    __m128d half = _mm_sqrt_pd(_mm_max_pd(_mm_sub_pd(r2_, _mm_set1_pd(h * h)), _mm_setzero_pd()));
    const __m128d x = _mm_set1_pd(cx);
    lo = _mm_min_pd(lo, Select(in, _mm_sub_pd(x, half), inf));
    hi = _mm_max_pd(hi, Select(in, _mm_add_pd(x, half), negInf));
  };
  disc(c.ax, yc - c.ay);
  disc(c.bx, yc - c.by);
  if (c.len > 0) {
    double qy = yc - c.ay;
    __m128d sLo = negInf, sHi = inf, inside = _mm_castsi128_pd(_mm_set1_epi32(-1));
    double along = c.uy * qy;
    if (c.invUx == 0.0) {
      if (!(along >= 0.0 && along <= c.len)) inside = _mm_setzero_pd();
    } else {
      double a = c.ax + (0.0 - along) * c.invUx, b = c.ax + (c.len - along) * c.invUx;
      sLo = _mm_set1_pd(std::min(a, b));
      sHi = _mm_set1_pd(std::max(a, b));
    }
    const __m128d across = _mm_set1_pd(c.ux * qy);
    if (c.invUy == 0.0) {
      inside = _mm_and_pd(inside, _mm_and_pd(_mm_cmpge_pd(across, negR_), _mm_cmple_pd(across, r_)));
    } else {
      __m128d a = _mm_add_pd(ax_, _mm_mul_pd(_mm_sub_pd(negR_, across), inverseY_));
      __m128d b = _mm_add_pd(ax_, _mm_mul_pd(_mm_sub_pd(r_, across), inverseY_));
      sLo = _mm_max_pd(sLo, _mm_min_pd(a, b));
      sHi = _mm_min_pd(sHi, _mm_max_pd(a, b));
    }
    inside = _mm_and_pd(inside, _mm_cmple_pd(sLo, sHi));
    lo = _mm_min_pd(lo, Select(inside, sLo, inf));
    hi = _mm_max_pd(hi, Select(inside, sHi, negInf));
  }
  const int hit = _mm_movemask_pd(_mm_cmple_pd(lo, hi));
  const __m128d half = _mm_set1_pd(0.5);
  alignas(16) int columns[4];
  _mm_store_si128(reinterpret_cast<__m128i*>(columns),
                  _mm_unpacklo_epi64(CeilLanes(_mm_sub_pd(lo, half)), FloorLanes(_mm_sub_pd(hi, half))));
  // Selections rather than branches: the rows' spans do not wait on each other.
  s.first = std::max(clip.left, columns[0]);
  s.last = (hit & 1) ? std::min(clip.right - 1, columns[2]) : s.first - 1;
  int solidFirst = std::max(s.first, columns[1]), solidLast = std::min(s.last, columns[3]);
  bool solid = solid_ > 0 && (hit & 2) && solidFirst <= solidLast;
  s.solidFirst = solid ? solidFirst : s.last + 1;
  s.solidLast = solid ? solidLast : s.last;
}

#else

RowSpans::RowSpans(const Capsule& c, double reach, double solid) : c_(c), reach_(reach), solid_(solid) {}

void RowSpans::On(double yc, const TRectIG& clip, RowSpan& s) const {
  double x0, x1;
  s.first = 1;
  s.last = 0;
  if (!c_.Span(yc, reach_, x0, x1)) return;
  s.first = std::max(clip.left, Ceil(x0 - 0.5));
  s.last = std::min(clip.right - 1, Floor(x1 - 0.5));
  if (s.first > s.last) return;
  s.solidFirst = s.last + 1;
  s.solidLast = s.last;
  double s0, s1;
  if (solid_ > 0 && c_.Span(yc, solid_, s0, s1)) {
    s.solidFirst = std::max(s.first, Ceil(s0 - 0.5));
    s.solidLast = std::min(s.last, Floor(s1 - 0.5));
    if (s.solidFirst > s.solidLast) s.solidFirst = s.last + 1, s.solidLast = s.last;
  }
}

#endif

// The coverage of the pixel whose centre lies (qx, qy) from the segment's start and
// projects onto the segment at `along` (in lengths of it).
inline int PixelCoverage(const Capsule& c, double qx, double qy, double along) {
  double t = std::clamp(along, 0.0, 1.0);
  double ex = qx - t * c.dx, ey = qy - t * c.dy;
  double d2 = ex * ex + ey * ey;
  double r = c.ra + t * c.dr;
  double inner = r - 0.5, outer = r + 0.5;
  if (inner > 0 && d2 <= inner * inner) return 255;
  if (d2 >= outer * outer) return 0;
  return static_cast<int>(std::min(1.0, outer - std::sqrt(d2)) * 255.0 + 0.5);
}

#if defined(__SSE2__)

struct CapsuleLanes {
  __m128d dx, dy, ra, dr;
  explicit CapsuleLanes(const Capsule& c)
      : dx(_mm_set1_pd(c.dx)), dy(_mm_set1_pd(c.dy)), ra(_mm_set1_pd(c.ra)), dr(_mm_set1_pd(c.dr)) {}
};

// PixelCoverage of two neighbouring pixels, in the low two 32-bit lanes. Every operation is
// the scalar one in the same order; the branches become selections.
inline __m128i PairCoverage(const CapsuleLanes& k, __m128d qx, __m128d qy, __m128d along) {
  const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0), half = _mm_set1_pd(0.5);
  const __m128d full255 = _mm_set1_pd(255.0);
  // std::clamp: below 0 gives 0, above 1 gives 1, anything else (NaN too) stays.
  __m128d below = _mm_cmplt_pd(along, zero), above = _mm_cmplt_pd(one, along);
  __m128d t = _mm_or_pd(_mm_and_pd(above, one), _mm_andnot_pd(_mm_or_pd(below, above), along));
  __m128d ex = _mm_sub_pd(qx, _mm_mul_pd(t, k.dx)), ey = _mm_sub_pd(qy, _mm_mul_pd(t, k.dy));
  __m128d d2 = _mm_add_pd(_mm_mul_pd(ex, ex), _mm_mul_pd(ey, ey));
  __m128d r = _mm_add_pd(k.ra, _mm_mul_pd(t, k.dr));
  __m128d inner = _mm_sub_pd(r, half), outer = _mm_add_pd(r, half);
  __m128d full = _mm_and_pd(_mm_cmpgt_pd(inner, zero), _mm_cmple_pd(d2, _mm_mul_pd(inner, inner)));
  __m128d none = _mm_cmpge_pd(d2, _mm_mul_pd(outer, outer));
  // _mm_min_pd(v, 1) is std::min(1.0, v), NaN included: both answer 1 unless v < 1.
  __m128d v = _mm_min_pd(_mm_sub_pd(outer, _mm_sqrt_pd(d2)), one);
  __m128d a = _mm_andnot_pd(none, _mm_add_pd(_mm_mul_pd(v, full255), half));
  a = _mm_or_pd(_mm_and_pd(full, full255), _mm_andnot_pd(full, a));
  return _mm_cvttpd_epi32(a);
}

#endif

}  // namespace

// The edge pixels of a capsule, gathered row by row and given their coverage together:
// where each centre lies from the segment's start, where it projects onto the segment (in
// lengths of it) and the pixel the coverage goes to. Along a row the projection moves by a
// fixed step, added pixel by pixel.
template <class Target>
class EdgePixels {
 public:
  void Clear() { count_ = 0; }
  void AddRun(const Capsule& c, Target* row, int from, int to, double yc) {
    Fit(count_ + size_t(to - from + 1));
    double qx = from + 0.5 - c.ax, qy = yc - c.ay;
    double along = (qx * c.dx + qy * c.dy) * c.invLen2, step = c.dx * c.invLen2;
    for (int x = from; x <= to; ++x, qx += 1.0, along += step) {
      qx_[count_] = qx;
      qy_[count_] = qy;
      along_[count_] = along;
      target_[count_++] = row + x;
    }
  }
  // Hands the sink each pixel's coverage (with SSE2, two pixels at a time).
  template <class Sink>
  void Cover(const Capsule& c, Sink& sink);

 private:
  // Room for n pixels, growing by doubling so that the runs of a capsule seldom move it.
  void Fit(size_t n) {
    if (n <= qx_.size()) return;
    size_t size = std::max(n, 2 * qx_.size());
    qx_.resize(size);
    qy_.resize(size);
    along_.resize(size);
    target_.resize(size);
  }
  size_t count_ = 0;
  std::vector<double> qx_, qy_, along_;
  std::vector<Target*> target_;
};

template <class Target>
template <class Sink>
void EdgePixels<Target>::Cover(const Capsule& c, Sink& sink) {
  size_t i = 0;
#if defined(__SSE2__)
  const CapsuleLanes k(c);
  for (; i + 2 <= count_; i += 2)
    sink.ApplyPair(target_[i], target_[i + 1],
                   PairCoverage(k, _mm_loadu_pd(&qx_[i]), _mm_loadu_pd(&qy_[i]), _mm_loadu_pd(&along_[i])));
#endif
  for (; i < count_; ++i) sink.Apply(target_[i], PixelCoverage(c, qx_[i], qy_[i], along_[i]));
}

namespace {

#if defined(__SSE2__)

// BlendWord on two pixels anywhere, their coverage in the low two 32-bit lanes of `a`.
// A pixel of no coverage is put back as it was.
inline void BlendPair(uint32_t* p0, uint32_t* p1, __m128i a, __m128i colour16) {
  const __m128i zero = _mm_setzero_si128();
  __m128i a16 = _mm_shufflelo_epi16(a, _MM_SHUFFLE(2, 2, 0, 0));
  a16 = _mm_unpacklo_epi32(a16, a16);  // each pixel's coverage in its four 16-bit lanes
  const __m128i dst = _mm_unpacklo_epi8(
      _mm_unpacklo_epi32(_mm_cvtsi32_si128(static_cast<int>(*p0)), _mm_cvtsi32_si128(static_cast<int>(*p1))),
      zero);
  __m128i k = _mm_sub_epi16(_mm_set1_epi16(255), a16);
  __m128i sum = _mm_add_epi16(_mm_mullo_epi16(colour16, a16), _mm_mullo_epi16(dst, k));
  __m128i out = _mm_mulhi_epu16(_mm_add_epi16(sum, _mm_set1_epi16(128)), _mm_set1_epi16(257));
  out = _mm_or_si128(out, _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0));
  const __m128i clear = _mm_cmpeq_epi16(a16, zero);
  out = _mm_packus_epi16(_mm_or_si128(_mm_andnot_si128(clear, out), _mm_and_si128(clear, dst)), zero);
  *p0 = static_cast<uint32_t>(_mm_cvtsi128_si32(out));
  *p1 = static_cast<uint32_t>(_mm_cvtsi128_si32(_mm_srli_si128(out, 4)));
}

#endif

// Blends the colour into n pixels by a row of the mask and clears that part of the mask:
// groups of sixteen that are wholly clear or solid at once, other groups four at a time.
void PaintCoverageRow(uint32_t* d, uint8_t* cover, int n, uint32_t word) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128(), full = _mm_set1_epi8(-1);
  const __m128i colour16 = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(word)), zero);
  const __m128i solid4 = _mm_set1_epi32(static_cast<int>(word));
  auto paintFour = [&](int at) {
    uint32_t covers;
    std::memcpy(&covers, cover + at, sizeof covers);
    if (covers == 0) return;
    if (covers == 0xFFFFFFFFu)
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + at), solid4);
    else
      engine_pixels::BlendFourByCoverage(d + at, covers, colour16);
  };
  for (; i + 16 <= n; i += 16) {
    __m128i* group = reinterpret_cast<__m128i*>(cover + i);
    const __m128i covers = _mm_loadu_si128(group);
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(covers, zero)) == 0xFFFF) continue;
    if (_mm_movemask_epi8(_mm_cmpeq_epi8(covers, full)) == 0xFFFF) {
      for (int k = 0; k < 16; k += 4) _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i + k), solid4);
    } else {
      for (int k = 0; k < 16; k += 4) paintFour(i + k);
    }
    _mm_storeu_si128(group, zero);
  }
  for (; i + 4 <= n; i += 4) {
    paintFour(i);
    std::memset(cover + i, 0, 4);
  }
#endif
  for (; i < n; ++i) {
    if (cover[i] != 0) BlendWord(d + i, word, cover[i]);
    cover[i] = 0;
  }
}

// Where a lone capsule's pixels go: straight into the surface.
struct SurfaceSink {
  using Target = uint32_t;
  TDibIG& surface;
  uint32_t word;

  uint32_t* Row(int y) { return reinterpret_cast<uint32_t*>(surface.Row(y)); }
  void Solid(uint32_t* row, int from, int to) { engine_pixels::FillWords(row + from, to - from + 1, word); }
  void Reached(int, int, int) {}
  void Apply(uint32_t* d, int a) {
    if (a != 0) BlendWord(d, word, static_cast<uint32_t>(a));
  }
#if defined(__SSE2__)
  void ApplyPair(uint32_t* p0, uint32_t* p1, __m128i a) {
    BlendPair(p0, p1, a, _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(word)), _mm_setzero_si128()));
  }
#endif
};

// Where a polyline's capsules gather: the mask, each pixel keeping the larger coverage.
struct MaskSink {
  using Target = uint8_t;
  WideLineStroker::CoverageMask& mask;

  uint8_t* Row(int y) { return mask.Row(y); }
  void Solid(uint8_t* row, int from, int to) { std::memset(row + from, 255, size_t(to - from + 1)); }
  void Reached(int y, int first, int last) {
    mask.from[size_t(y)] = std::min(mask.from[size_t(y)], first);
    mask.to[size_t(y)] = std::max(mask.to[size_t(y)], last + 1);
  }
  void Apply(uint8_t* m, int a) { *m = static_cast<uint8_t>(std::max(int(*m), a)); }
#if defined(__SSE2__)
  void ApplyPair(uint8_t* m0, uint8_t* m1, __m128i a) {
    Apply(m0, _mm_cvtsi128_si32(a));
    Apply(m1, _mm_cvtsi128_si32(_mm_srli_si128(a, 4)));
  }
#endif
};

// Hands the sink the capsule's pixels: the solid runs row by row, then the edge pixels'
// coverage all together.
template <class Sink>
void VisitCapsule(const Capsule& c, const TRectIG& clip, std::vector<RowSpan>& rows,
                  EdgePixels<typename Sink::Target>& edges, Sink& sink) {
  double reach = std::max(c.ra, c.rb) + 0.5;
  if (std::min(c.ax, c.bx) - reach >= clip.right || std::max(c.ax, c.bx) + reach <= clip.left) return;
  // Pixel centres this close to the segment are wholly covered and need no distance.
  double solid = std::min(c.ra, c.rb) - 0.5;
  int top = std::max(clip.top, Floor(std::min(c.ay, c.by) - reach));
  int bottom = std::min(clip.bottom - 1, Ceil(std::max(c.ay, c.by) + reach));
  if (top > bottom) return;
  // All the rows' spans first: the rows do not wait on each other.
  const RowSpans spans(c, reach, solid);
  rows.resize(size_t(bottom - top + 1));
  for (int y = top; y <= bottom; ++y) spans.On(y + 0.5, clip, rows[size_t(y - top)]);
  edges.Clear();
  for (int y = top; y <= bottom; ++y) {
    const RowSpan& s = rows[size_t(y - top)];
    if (s.first > s.last) continue;
    double yc = y + 0.5;
    auto* row = sink.Row(y);
    int edgeLast = std::min(s.last, s.solidFirst - 1);
    if (s.first <= edgeLast) edges.AddRun(c, row, s.first, edgeLast, yc);
    if (s.solidFirst <= s.solidLast) {
      sink.Solid(row, s.solidFirst, s.solidLast);
      if (s.solidLast < s.last) edges.AddRun(c, row, s.solidLast + 1, s.last, yc);
    }
    sink.Reached(y, s.first, s.last);
  }
  edges.Cover(c, sink);
}

// Blends the colour by the mask's coverage over the rows top to bottom and clears them.
void PaintMask(WideLineStroker::CoverageMask& mask, TDibIG& surface, int top, int bottom, uint32_t word) {
  for (int y = top; y < bottom; ++y) {
    int& from = mask.from[size_t(y)];
    int& to = mask.to[size_t(y)];
    if (from >= to) continue;
    uint8_t* cover = mask.Row(y);
    PaintCoverageRow(reinterpret_cast<uint32_t*>(surface.Row(y)) + from, cover + from, to - from, word);
    from = mask.width;
    to = 0;
  }
}

}  // namespace

struct WideLineStroker::EdgeScratch {
  std::vector<RowSpan> rows;
  EdgePixels<uint32_t> pixels;
  EdgePixels<uint8_t> bytes;
};

WideLineStroker::WideLineStroker() : edges_(std::make_unique<EdgeScratch>()) {}
WideLineStroker::~WideLineStroker() = default;

void WideLineStroker::CoverageMask::Fit(int w, int h) {
  if (w == width && h == height) return;
  width = w;
  height = h;
  cover.assign(size_t(w) * size_t(h), 0);
  from.assign(size_t(h), w);
  to.assign(size_t(h), 0);
}

void WideLineStroker::Stroke(TDibIG& surface, const TRectIG& clip, const TPointFIG* points,
                             const float* widths, float width, int count, uint32_t word) {
  if (!points || count <= 0 || clip.IsEmpty()) return;
  // Room for a run as wide as the surface and the zeros after it.
  auto widthAt = [&](int i) { return std::max(0.0, double(widths ? widths[i] : width)); };
  if (count <= 2) {
    SurfaceSink sink{surface, word};
    VisitCapsule(Capsule(points[0], points[count - 1], widthAt(0), widthAt(count - 1)), clip, edges_->rows,
                 edges_->pixels, sink);
    return;
  }
  mask_.Fit(surface.Width(), surface.AbsHeight());
  MaskSink sink{mask_};
  double top = HUGE_VAL, bottom = -HUGE_VAL;
  for (int i = 0; i + 1 < count; ++i) {
    Capsule c(points[i], points[i + 1], widthAt(i), widthAt(i + 1));
    VisitCapsule(c, clip, edges_->rows, edges_->bytes, sink);
    double reach = std::max(c.ra, c.rb) + 1;
    top = std::min(top, std::min(c.ay, c.by) - reach);
    bottom = std::max(bottom, std::max(c.ay, c.by) + reach);
  }
  if (!(top <= bottom)) return;
  int from = std::max(clip.top, Floor(top));
  int to = std::min(clip.bottom, Ceil(bottom) + 1);
  PaintMask(mask_, surface, from, to, word);
}

}  // namespace engine_aa
