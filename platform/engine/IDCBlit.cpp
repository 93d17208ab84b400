// The bitmap drawing of the drawing context: nearest-pixel stretching with key colour,
// alpha, opacity and coverage-mask modes, and the turned draw through a matrix.
//
// An unturned draw works row by row: each source row the draw samples is read into 32-bit
// words of colour and alpha (once, however many surface rows show it), and a row kernel
// (IDCBlitRuns) copies or blends those words onto the surface. Unstretched 32-bit sources
// skip the reading and go to the kernel as they are. Turned draws map every pixel through
// the matrix and blend it on its own, with the same arithmetic.
#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>
#include <vector>

#include "platform/engine/IDC.h"
#include "platform/engine/IDCBlitRuns.h"
#include "platform/engine/PixelFormats.h"

using namespace engine_pixels;
using namespace engine_blit;

namespace {

// Narrower draws of one source column go through the general rows: nothing to gain.
constexpr int kOneColumnWidth = 8;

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

// Stored source pixel at column x: `raw` for the key test, `bgr` as 0x00RRGGBB.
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

template <int BPP>
inline bool IsKey(uint32_t raw, uint32_t bgr, const BlitParams& p) {
  return p.useKey && (BPP == 32 ? bgr : raw) == p.key;
}

// A source pixel as a kernel word: its colour and its alpha before the opacity (the mask
// colour and the pixel's coverage in mask mode). The key is the caller's business.
template <int BPP>
inline uint32_t KernelWord(const uint8_t* row, const uint8_t* alphaRow, int x, const BlitParams& p) {
  uint32_t raw, bgr;
  Load<BPP>(row, x, raw, bgr);
  uint32_t a = 255;
  if (!p.ignoreAlpha) {
    if (BPP == 32 && p.alpha32) a = raw >> 24;
    if (alphaRow) a = 255 - alphaRow[x];
  }
  if (p.mask) {
    uint32_t coverage = 255 - Luma((bgr >> 16) & 0xFF, (bgr >> 8) & 0xFF, bgr & 0xFF);
    a = Div255(a * coverage);
    bgr = p.maskColor;
  }
  return bgr | (a << 24);
}

// The kernel settings for words made by KernelWord (which leaves the key in): the key in
// the words' colour form, and premultiplied blending where the source's colours are.
template <int BPP>
RunParams KernelParams(const BlitParams& p) {
  RunParams run;
  run.opacity = static_cast<uint32_t>(p.opacity);
  run.premultiplied = p.premultiplied && !p.mask && !p.ignoreAlpha;
  if (p.useKey && !p.mask) {
    // The key read as a pixel of the source (its stored bytes, little-endian as the
    // pixels are) gives the colour that its key pixels turn into.
    uint8_t stored[4] = {};
    std::memcpy(stored, &p.key, BPP / 8);
    uint32_t raw;
    Load<BPP>(stored, 0, raw, run.key);
  }
  return run;
}

// Out of line: inlined, it loses the no-overlap promise and reloads its pointers per pixel.
__attribute__((noinline)) void GatherWords(uint32_t* __restrict out, const uint32_t* __restrict row,
                                           const int* __restrict columns, int n, uint32_t alphaOr) {
  for (int i = 0; i < n; ++i) out[i] = row[columns[i]] | alphaOr;
}

// Kernel words of the sampled columns of one source row. In mask mode key pixels become
// alpha 0 here, since their words carry the mask colour.
template <int BPP>
void ReadRow(uint32_t* out, const TDibIG& dib, int sy, const int* columns, int n, const BlitParams& p) {
  const uint8_t* row = dib.Row(sy);
  if (BPP == 32 && !p.mask) {
    // KernelWord for these is the stored word, made opaque where its alpha does not count.
    GatherWords(out, reinterpret_cast<const uint32_t*>(row), columns, n,
                p.alpha32 && !p.ignoreAlpha ? 0 : 0xFF000000u);
    return;
  }
  const uint8_t* alphaRow = p.ignoreAlpha ? nullptr : dib.AlphaRow(sy);
  for (int i = 0; i < n; ++i) {
    uint32_t raw, bgr;
    Load<BPP>(row, columns[i], raw, bgr);
    out[i] = p.mask && IsKey<BPP>(raw, bgr, p) ? 0 : KernelWord<BPP>(row, alphaRow, columns[i], p);
  }
}

// One source pixel onto one surface pixel, for the turned draws; `run` leaves the key to
// this test.
template <int BPP>
inline void Put(uint32_t* d, const uint8_t* row, const uint8_t* alphaRow, int x, const BlitParams& p,
                const RunParams& run) {
  uint32_t raw, bgr;
  Load<BPP>(row, x, raw, bgr);
  if (IsKey<BPP>(raw, bgr, p)) return;
  uint32_t word = KernelWord<BPP>(row, alphaRow, x, p);
  BlendPixels(d, &word, 1, run);
}

template <int BPP>
void TurnedRows(TDibIG& surface, const TDibIG& dib, const TRectIG& target, const TRectIG& src,
                const TMatriz3RodAdv& m, const BlitParams& p) {
  TRectIG bounds = src.Intersect(TRectIG(0, 0, dib.Width(), dib.AbsHeight()));
  if (bounds.IsEmpty()) return;
  RunParams run = KernelParams<BPP>(p);
  run.key = kNoKey;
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
      Put<BPP>(d + x, dib.Row(iy), dib.AlphaRow(iy), ix, p, run);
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

// The source index sampled by each destination index from `from` on: the centre of the
// destination pixel mapped into the source span, floor((2 * d + 1) * sourceSize /
// (2 * destinationSize)), stepped exactly without a division per pixel or row.
class SampleStepper {
 public:
  SampleStepper(int from, int dStart, int dSize, int sStart, int sSize)
      : den_(2 * int64_t(dSize)), sStart_(sStart) {
    if (dSize == sSize) {
      // Unstretched: the same indices without four 64-bit divisions, which small images
      // (icons, glyph-sized pictures) would pay on every draw.
      q_ = from - dStart;
      r_ = sSize;
      stepQ_ = 1;
      stepR_ = 0;
      return;
    }
    int64_t num = (2 * int64_t(from - dStart) + 1) * sSize, step = 2 * int64_t(sSize);
    q_ = num / den_;
    r_ = num % den_;
    stepQ_ = step / den_;
    stepR_ = step % den_;
  }
  int Next() {
    int index = static_cast<int>(sStart_ + q_);
    q_ += stepQ_;
    r_ += stepR_;
    if (r_ >= den_) {
      r_ -= den_;
      ++q_;
    }
    return index;
  }

 private:
  int64_t den_, sStart_, q_, r_, stepQ_, stepR_;
};

// What an unturned draw does with each row: copy (nothing to blend), or blend; straight
// from the source row (unstretched 32 bits) or through kernel words.
struct RowPlan {
  bool copy = false;
  bool direct = false;
  RunParams run;
};

template <int BPP>
RowPlan PlanRows(const TDibIG& dib, const TRectIG& dst, const TRectIG& src, const BlitParams& p) {
  RowPlan plan;
  bool sourceAlpha = !p.ignoreAlpha && dib.Tiene_Alphas();
  plan.copy = !sourceAlpha && !p.mask && p.opacity == 255;
  plan.direct = BPP == 32 && !p.mask && dst.Width() == src.Width();
  plan.run = KernelParams<BPP>(p);
  if (plan.direct && !(p.alpha32 && !p.ignoreAlpha)) plan.run.alphaOr = 0xFF000000u;
  return plan;
}

// A row of kernel words cut into runs that the blend leaves alone (clear or key words),
// stores as they are (opaque words) or blends, for a row drawn again and again when an
// image is stretched down. The blend works pixel by pixel, so runs give what the whole
// row gives. Rows of many short runs are left whole.
class BlendRuns {
 public:
  // False when the row is better blended whole.
  bool Split(const uint32_t* s, int n, const RunParams& run) {
    runs_.clear();
    for (int i = 0; i < n;) {
      const Kind kind = KindOf(s[i], run);
      int end = i + 1;
      while (end < n && KindOf(s[end], run) == kind) ++end;
      if (runs_.size() == kMostRuns) return false;
      runs_.push_back({i, end - i, kind});
      i = end;
    }
    return true;
  }

  void Paint(uint32_t* d, const uint32_t* s, const RunParams& run) const {
    for (const Run& r : runs_) {
      if (r.kind == kClear) continue;
      if (r.kind == kMixed) {
        BlendRun(d + r.start, s + r.start, r.length, run);
      } else if (run.alphaOr == 0) {
        std::memcpy(d + r.start, s + r.start, static_cast<size_t>(r.length) * 4);
      } else {
        for (int i = r.start; i < r.start + r.length; ++i) d[i] = s[i] | run.alphaOr;
      }
    }
  }

 private:
  enum Kind : uint8_t { kClear, kOpaque, kMixed };
  struct Run {
    int start, length;
    Kind kind;
  };
  static constexpr size_t kMostRuns = 8;

  // At full opacity, as BlendRun sees the word.
  static Kind KindOf(uint32_t word, const RunParams& run) {
    word |= run.alphaOr;
    if ((word & 0xFFFFFFu) == run.key || word >> 24 == 0) return kClear;
    return word >> 24 == 255 ? kOpaque : kMixed;
  }

  std::vector<Run> runs_;
};

// Buffers kept between draws: the sampled columns, one source row as kernel words and
// the runs of a row drawn again.
struct Scratch {
  std::vector<int> columns;
  std::vector<uint32_t> words;
  BlendRuns runs;
};

Scratch& ThreadScratch() {
  static thread_local Scratch scratch;
  return scratch;
}

template <int BPP>
void StretchRows(TDibIG& surface, const TDibIG& dib, const TRectIG& target, const TRectIG& dst,
                 const TRectIG& src, const int* columns, const BlitParams& p) {
  const RowPlan plan = PlanRows<BPP>(dib, dst, src, p);
  int n = target.Width();
  Scratch& scratch = ThreadScratch();
  std::vector<uint32_t>& words = scratch.words;
  if (!plan.direct && words.size() < size_t(n)) words.resize(n);
  // A source row drawn a second time in a row is cut into runs once for the rest.
  const bool useRuns = !plan.copy && plan.run.opacity == 255;
  int wordsRow = -1, previousRow = -1, runsRow = -1;
  bool haveRuns = false;
  SampleStepper rows(target.top, dst.top, dst.Height(), src.top, src.Height());
  for (int y = target.top; y < target.bottom; ++y) {
    int sy = rows.Next();
    if (sy < 0 || sy >= dib.AbsHeight()) continue;
    const uint32_t* s;
    if (plan.direct) {
      s = reinterpret_cast<const uint32_t*>(dib.Row(sy)) + columns[0];
    } else {
      if (sy != wordsRow) ReadRow<BPP>(words.data(), dib, sy, columns, n, p);
      wordsRow = sy;
      s = words.data();
    }
    uint32_t* d = reinterpret_cast<uint32_t*>(surface.Row(y)) + target.left;
    const bool again = sy == previousRow;
    previousRow = sy;
    if (useRuns && again) {
      if (runsRow != sy) haveRuns = scratch.runs.Split(s, n, plan.run);
      runsRow = sy;
      if (haveRuns) {
        scratch.runs.Paint(d, s, plan.run);
        continue;
      }
    }
    if (plan.copy) {
      CopyRun(d, s, n, plan.run.key);
    } else {
      BlendRun(d, s, n, plan.run);
    }
  }
}

// A draw that samples one source column: each row is one word repeated, so a row of an
// opaque word is a fill and a row of a key or clear word is left alone. What BlendRun and
// CopyRun would do with the repeated word, without reading or testing it per pixel.
template <int BPP>
void StretchOneColumn(TDibIG& surface, const TDibIG& dib, const TRectIG& target, const TRectIG& dst,
                      const TRectIG& src, int column, const BlitParams& p) {
  const RowPlan plan = PlanRows<BPP>(dib, dst, src, p);
  const int n = target.Width();
  std::vector<uint32_t>& words = ThreadScratch().words;
  if (words.size() < size_t(n)) words.resize(n);
  SampleStepper rows(target.top, dst.top, dst.Height(), src.top, src.Height());
  for (int y = target.top; y < target.bottom; ++y) {
    int sy = rows.Next();
    if (sy < 0 || sy >= dib.AbsHeight()) continue;
    uint32_t word;
    ReadRow<BPP>(&word, dib, sy, &column, 1, p);
    word |= plan.run.alphaOr;
    uint32_t* d = reinterpret_cast<uint32_t*>(surface.Row(y)) + target.left;
    if ((word & 0xFFFFFFu) == plan.run.key) continue;
    if (plan.copy || (plan.run.opacity == 255 && word >> 24 == 255)) {
      FillWords(d, n, word | 0xFF000000u);
    } else {
      FillWords(words.data(), n, word);
      BlendRun(d, words.data(), n, plan.run);
    }
  }
}

// The plain full-speed case: same size, 32-bit source, nothing to blend.
void CopyRows32(TDibIG& surface, const TDibIG& dib, const TRectIG& target, const TRectIG& dst,
                const TRectIG& src) {
  int dx = src.left - dst.left, dy = src.top - dst.top;
  TRectIG from = TRectIG(target.left + dx, target.top + dy, target.right + dx, target.bottom + dy)
                     .Intersect(TRectIG(0, 0, dib.Width(), dib.AbsHeight()));
  size_t bytes = static_cast<size_t>(from.Width()) * 4;
  for (int sy = from.top; sy < from.bottom; ++sy) {
    std::memcpy(surface.Row(sy - dy) + 4 * (from.left - dx), dib.Row(sy) + 4 * from.left, bytes);
  }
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

// Leaves out the columns whose source pixel lies outside the bitmap (they come first or
// last, the mapping being monotonic) and answers the target that remains.
TRectIG SampleColumns(std::vector<int>& columns, const TRectIG& target, const TRectIG& dst,
                      const TRectIG& src, int sourceWidth) {
  int n = target.Width();
  if (columns.size() < size_t(n)) columns.resize(n);
  SampleStepper stepper(target.left, dst.left, dst.Width(), src.left, src.Width());
  for (int i = 0; i < n; ++i) columns[i] = stepper.Next();
  int first = 0, last = n;
  while (first < last && columns[first] < 0) ++first;
  while (last > first && columns[last - 1] >= sourceWidth) --last;
  if (first > 0) std::copy(columns.begin() + first, columns.begin() + last, columns.begin());
  return TRectIG(target.left + first, target.top, target.left + last, target.bottom);
}

bool Stretch(TDibIG* surface, const TRectIG& clip, const TRectIG& dst, const TRectIG& src, const TDibIG* dib,
             const BlitParams& p, const TMatriz3RodAdv* matrix) {
  if (!surface || !dib || dib->IsEmpty() || dst.IsEmpty() || src.IsEmpty()) return false;
  TRectIG target = dst.Intersect(clip);
  if (target.IsEmpty() || p.opacity == 0) return true;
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
  std::vector<int>& columns = ThreadScratch().columns;
  target = SampleColumns(columns, target, dst, src, dib->Width());
  if (target.IsEmpty()) return true;
  // Columns are sampled in order, so the first and last agree only when all do.
  const bool oneColumn = target.Width() >= kOneColumnWidth && columns[0] == columns[target.Width() - 1];
  ForDepth(dib->BitsPerPixel(), [&](auto bpp) {
    if (oneColumn) {
      StretchOneColumn<decltype(bpp)::value>(*surface, *dib, target, dst, src, columns[0], p);
    } else {
      StretchRows<decltype(bpp)::value>(*surface, *dib, target, dst, src, columns.data(), p);
    }
  });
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
