// Every bitmap draw of the drawing context against a model computed here: destination
// rectangles crossing each surface edge and the clip rectangle, stretching both ways,
// key colour, per-pixel alpha, opacity 0/128/255, the coverage mask and premultiplied
// 16-bit sources with an alpha plane.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/engine/IDC.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

namespace {

constexpr int kW = 24, kH = 20;

// The surface colour before a draw, computable from the position alone, so RunCase can ask for it
// again after the draw has overwritten the surface. It varies in both directions, which makes a
// pixel that was wrongly touched or shifted stand out. (0, 0) gives (3, 40, 90).
Pixel Background(int x, int y) {
  return Pixel{(x * 9 + 3) & 0xFF, (y * 13 + 40) & 0xFF, (x * y + 90) & 0xFF, 255};
}

// A context with a paint already running on a surface filled with Background. The paint has to
// begin first, since the draws are refused without one, and it stays open so that a test can draw
// at once.
struct Fixture {
  IDCdir dc;
  TDibIG before;
  Fixture() {
    dc.BeginPaintDib(TRectIG(0, 0, kW, kH), nullptr, -1, -1);
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        Pixel p = Background(x, y);
        dc.Surface()->PutPixel(x, y, TColorIG::FromRGB(p.r, p.g, p.b));
      }
    before = *dc.Surface();
  }
};

// Chooses both the draw call made by RunCase and the rule applied by Expected. Adv and Mask share
// one call and differ in its flags.
enum class Mode { Copy, Key, Adv, Mask };

// One draw and its setting. The rectangles are kept unclipped, so dst may reach past the surface
// and src past the bitmap.
struct Case {
  const char* name;
  int bpp;
  bool alpha;
  bool premultiplied;
  TRectIG dst;
  TRectIG src;
  TRectIG clip;  // all zero: none
  Mode mode;
  int opacity;
  // Alpha in blocks of four columns, each wholly clear, wholly opaque or half (else a ramp).
  bool blocks = false;
};

// Source bitmap 8 x 6 with an alpha ramp where it has alpha; the key colour sits at (2, 1).
constexpr int kSrcW = 8, kSrcH = 6;
const TColorIG kKey = TColorIG::FromRGB(255, 0, 255);

// 32-bit sources without alpha still store alpha bytes, which the draws must not look at.
TDibIG MakeSource(const Case& c) {
  // The order of steps matters. The pattern goes in while alpha can still be stored, then the
  // alpha flag is dropped for sources without it. The key pixel is written over the pattern with
  // alpha 255, so the premultiplying that comes last leaves its colour as the key.
  TDibIG dib;
  dib.Crea(kSrcW, kSrcH, c.bpp, 0, nullptr, c.alpha || c.bpp == 32);
  // The two blocks of a row always differ: row 0 is clear then opaque, row 1 opaque then half, row
  // 2 half then clear, and rows 3 to 5 repeat this.
  auto blockAlpha = [](int x, int y) {
    return (x / 4 + y) % 3 == 0 ? 0 : ((x / 4 + y) % 3 == 1 ? 255 : 128);
  };
  // The ramp wraps at 256: (7, 5) gives 280 + 75 = 355, stored as 99.
  FillPattern(dib, [&](int x, int y) { return c.blocks ? blockAlpha(x, y) : (x * 40 + y * 15) % 256; });
  if (!c.alpha) dib.SetHasAlpha(false);
  if (c.mode == Mode::Key) dib.PutPixel(2, 1, kKey, 255);
  if (c.premultiplied) dib.Set_PreMultiplied(false);
  return dib;
}

// Brightness in whole numbers. The weights add up to 1000 and the 500 rounds to nearest, so a grey
// keeps its own value and the result stays within 0 to 255.
int Luma(const Pixel& p) {
  return (299 * p.r + 587 * p.g + 114 * p.b + 500) / 1000;
}

// What the draw must leave at one surface pixel, from the source pixel it samples.
Pixel Expected(const Case& c, const TDibIG& source, Pixel dst, int sx, int sy, TColorIG maskColor) {
  int sa = 255;
  TColorIG stored = source.GetPixel(sx, sy, &sa);
  Pixel s{stored.R(), stored.G(), stored.B(), sa};
  if (c.mode == Mode::Copy) return s;
  // A 5-6-5 magenta widens back to exactly magenta, so one comparison serves every depth.
  if (c.mode == Mode::Key && stored == kKey) return dst;
  // The alpha read from the bitmap counts only if the case declares alpha; otherwise the stored
  // bytes of a 32-bit source would leak into the model.
  int a = c.alpha ? sa : 255;
  if (c.mode == Mode::Mask) {
    // In a mask dark means covered: black gives the source's full alpha and white gives 0. The
    // source colour has then done its work and the mask colour takes its place.
    a = Round255(double(a) * (255 - Luma(s)));
    s = Pixel{maskColor.R(), maskColor.G(), maskColor.B(), 255};
  }
  // The key draw takes no opacity argument, so the model holds it at 255 whatever the case says.
  int opacity = c.mode == Mode::Key ? 255 : c.opacity;
  // Opacity is folded into alpha and rounded before any channel is blended. Alpha 128 at opacity
  // 128 is 16384 / 255 = 64.25, so 64, and the surface then keeps a weight of 191. Blending with
  // the unrounded product could differ by one.
  if (opacity != 255) a = Round255(double(a) * opacity);
  if (a == 0) return dst;
  auto channel = [&](int sv, int dv) {
    // A premultiplied channel already contains its alpha, so only the opacity scales it. Both
    // terms are rounded apart and the sum is capped at 255. With source 100, surface 200, alpha
    // 128 and opacity 128 that is 50 + 150 = 200. Masks are left out because their colour is a
    // plain one, not premultiplied.
    if (c.premultiplied && c.mode != Mode::Mask) {
      int scaled = opacity == 255 ? sv : Round255(double(sv) * opacity);
      return std::min(255, scaled + Round255(double(dv) * (255 - a)));
    }
    // Here the sum is rounded once. Source 100 over surface 200 at alpha 64 is (6400 + 38200) /
    // 255 = 174.9, so 175.
    return Round255(double(sv) * a + double(dv) * (255 - a));
  };
  return Pixel{channel(s.r, dst.r), channel(s.g, dst.g), channel(s.b, dst.b), 255};
}

// Draws one case on a fresh fixture, then walks the whole surface, not just the target, so that
// stray writes outside the rectangle or the clip are found too. Pixels that the draw should not
// reach must still equal Background.
void RunCase(const Case& c) {
  SCOPED_TRACE(c.name);
  Fixture f;
  TDibIG source = MakeSource(c);
  // A null rectangle stands for no clip in the table, so it must not be selected as if it were a
  // real, empty one.
  if (!c.clip.IsNull()) f.dc.SelectClipRect(c.clip);
  TColorIG maskColor = TColorIG::FromRGB(10, 200, 60);
  switch (c.mode) {
    case Mode::Copy:
      ASSERT_TRUE(f.dc.StretchDIBits(c.dst, c.src, &source));
      break;
    case Mode::Key:
      ASSERT_TRUE(f.dc.StretchDIBits_Transparent(c.dst, c.src, &source, kKey));
      break;
    case Mode::Adv:
    case Mode::Mask: {
      TAdvStetchDIBitsData data;
      data.flags = c.mode == Mode::Mask ? TAdvStetchDIBitsData::MODE_MASK : TAdvStetchDIBitsData::MODE_BLEND;
      data.alpha = c.opacity;
      data.color = maskColor;
      ASSERT_TRUE(f.dc.StretchDIBits_Adv(c.dst, c.src, &source, data));
      break;
    }
  }
  // The part of the surface that may change. Clipping is modelled by this test alone and never
  // alters the rectangles used for sampling.
  TRectIG area = TRectIG(0, 0, kW, kH);
  if (!c.clip.IsNull()) area = area.Intersect(c.clip);
  int mismatches = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Pixel dst = Background(x, y);
      Pixel want = dst;
      if (c.dst.Contains(x, y) && area.Contains(x, y)) {
        // Sampling goes by the full rectangles, so a cut edge does not shift the picture. With dst
        // from -5 to 3 and a source 8 wide, surface column 0 shows source column 5.
        int sx = SourceIndex(x, c.dst.left, c.dst.Width(), c.src.left, c.src.Width());
        int sy = SourceIndex(y, c.dst.top, c.dst.Height(), c.src.top, c.src.Height());
        // Positions that fall outside the bitmap leave the surface alone. Source (-2, -2, 8, 8)
        // drawn at (0, 0, 10, 10) changes only columns 2 to 9 and rows 2 to 7.
        if (sx >= 0 && sy >= 0 && sx < kSrcW && sy < kSrcH)
          want = Expected(c, source, dst, sx, sy, maskColor);
      }
      Pixel got = SurfacePixel(*f.dc.Surface(), x, y);
      // The counter rises only on a mismatch, because of the short circuit, and goes on rising
      // after five reports; the final check therefore gives the true total without flooding the
      // log.
      if (!(got == want) && ++mismatches <= 5) {
        ADD_FAILURE() << "at (" << x << "," << y << ") got " << ToText(got) << " want " << ToText(want);
      }
    }
  EXPECT_EQ(mismatches, 0);
}

// This and kNoClip stay above kCases, which copies them: objects in one source file are
// initialised in the order of their definitions.
const TRectIG kWhole(0, 0, kSrcW, kSrcH);
const TRectIG kNoClip;

// The last field may be left out and is then false, giving the alpha ramp. Clips are chosen
// against groups of four: dst from 5 to 13 cut at 6 leaves seven pixels starting at source column
// 1, so one group of four straddles two alpha blocks and three pixels remain.
const Case kCases[] = {
    {"copy 1:1 inside", 32, false, false, TRectIG(3, 2, 11, 8), kWhole, kNoClip, Mode::Copy, 255},
    {"copy past the left edge", 32, false, false, TRectIG(-5, 2, 3, 8), kWhole, kNoClip, Mode::Copy, 255},
    {"copy past the top edge", 24, false, false, TRectIG(4, -4, 12, 2), kWhole, kNoClip, Mode::Copy, 255},
    {"copy past the right edge", 16, false, false, TRectIG(20, 3, 28, 9), kWhole, kNoClip, Mode::Copy, 255},
    {"copy past the bottom edge", 8, false, false, TRectIG(1, 17, 9, 23), kWhole, kNoClip, Mode::Copy, 255},
    {"copy past every edge, stretched", 32, true, false, TRectIG(-7, -5, 30, 26), kWhole, kNoClip, Mode::Copy,
     255},
    {"copy stretched up 3x", 24, false, false, TRectIG(0, 0, 24, 18), kWhole, kNoClip, Mode::Copy, 255},
    {"copy shrunk", 32, false, false, TRectIG(2, 2, 5, 4), kWhole, kNoClip, Mode::Copy, 255},
    {"copy of a part", 32, false, false, TRectIG(2, 2, 8, 6), TRectIG(3, 1, 6, 3), kNoClip, Mode::Copy, 255},
    {"source partly outside the bitmap", 32, false, false, TRectIG(0, 0, 10, 10), TRectIG(-2, -2, 8, 8),
     kNoClip, Mode::Copy, 255},
    {"clip cuts each side", 32, false, false, TRectIG(0, 0, 24, 20), kWhole, TRectIG(5, 4, 17, 13),
     Mode::Copy, 255},
    {"key colour 32 bits", 32, false, false, TRectIG(2, 1, 18, 13), kWhole, kNoClip, Mode::Key, 255},
    {"key colour 24 bits", 24, false, false, TRectIG(-3, 2, 13, 14), kWhole, kNoClip, Mode::Key, 255},
    {"key colour 16 bits", 16, false, false, TRectIG(4, -2, 20, 10), kWhole, kNoClip, Mode::Key, 255},
    {"key colour with alpha", 32, true, false, TRectIG(1, 1, 17, 13), kWhole, TRectIG(3, 0, 24, 9), Mode::Key,
     255},
    {"key colour, 16 bits with alpha plane", 16, true, false, TRectIG(0, 0, 16, 12), kWhole, kNoClip,
     Mode::Key, 255},
    {"opacity 0", 32, false, false, TRectIG(2, 2, 10, 8), kWhole, kNoClip, Mode::Adv, 0},
    {"opacity 128", 32, false, false, TRectIG(2, 2, 18, 14), kWhole, kNoClip, Mode::Adv, 128},
    {"opacity 255", 24, false, false, TRectIG(2, 2, 10, 8), kWhole, kNoClip, Mode::Adv, 255},
    {"opacity 128 over alpha", 32, true, false, TRectIG(-4, 3, 12, 15), kWhole, kNoClip, Mode::Adv, 128},
    {"16 bits with alpha, opacity 255", 16, true, false, TRectIG(5, 5, 21, 17), kWhole, kNoClip, Mode::Adv,
     255},
    {"16 bits with alpha, opacity 128", 16, true, false, TRectIG(5, 5, 21, 17), kWhole, kNoClip, Mode::Adv,
     128},
    {"16 bits premultiplied, opacity 255", 16, true, true, TRectIG(0, 0, 16, 12), kWhole, kNoClip, Mode::Adv,
     255},
    {"16 bits premultiplied, opacity 128", 16, true, true, TRectIG(3, 4, 19, 20), kWhole,
     TRectIG(0, 6, 24, 20), Mode::Adv, 128},
    {"32 bits premultiplied, key", 32, true, true, TRectIG(0, 0, 8, 6), kWhole, kNoClip, Mode::Key, 255},
    {"32 bits premultiplied, opacity 128, stretched", 32, true, true, TRectIG(-2, 1, 20, 19), kWhole, kNoClip,
     Mode::Adv, 128},
    {"24 bits at opacity 128, stretched", 24, false, false, TRectIG(3, -2, 27, 15), kWhole, kNoClip,
     Mode::Adv, 128},
    {"mask from grey", 8, false, false, TRectIG(2, 3, 18, 15), kWhole, kNoClip, Mode::Mask, 255},
    {"mask at opacity 128", 8, false, false, TRectIG(-6, -6, 10, 6), kWhole, kNoClip, Mode::Mask, 128},
    {"mask from 24 bits", 24, false, false, TRectIG(8, 8, 24, 20), kWhole, kNoClip, Mode::Mask, 255},
    {"mask from 32 bits with alpha", 32, true, false, TRectIG(-3, 5, 13, 17), kWhole, kNoClip, Mode::Mask,
     128},
    // Unstretched 32-bit rows go to the row kernels as stored, four pixels at a time; the
    // clip leaves runs whose last pixels are blended one by one.
    {"alpha unstretched, clear and opaque blocks", 32, true, false, TRectIG(2, 3, 10, 9), kWhole, kNoClip,
     Mode::Adv, 255, true},
    {"alpha unstretched, blocks at opacity 128", 32, true, false, TRectIG(2, 3, 10, 9), kWhole, kNoClip,
     Mode::Adv, 128, true},
    {"premultiplied unstretched with key, blocks", 32, true, true, TRectIG(5, 1, 13, 7), kWhole, kNoClip,
     Mode::Key, 255, true},
    {"blocks cut out of step by the clip", 32, true, true, TRectIG(5, 1, 13, 7), kWhole,
     TRectIG(6, 0, 24, 20), Mode::Adv, 255, true},
    {"alpha unstretched, a tail of three", 32, true, false, TRectIG(0, 0, 8, 6), kWhole, TRectIG(1, 0, 8, 20),
     Mode::Adv, 128},
    {"key unstretched without alpha", 32, false, false, TRectIG(9, 9, 17, 15), kWhole, kNoClip, Mode::Key,
     255},
    {"opacity 128 unstretched without alpha", 32, false, false, TRectIG(17, -1, 25, 5), kWhole, kNoClip,
     Mode::Adv, 128},
    {"stretched across only, alpha and key", 32, true, false, TRectIG(0, 4, 20, 10), kWhole, kNoClip,
     Mode::Key, 255},
    {"stretched down only, premultiplied", 32, true, true, TRectIG(3, 0, 11, 20), kWhole, kNoClip, Mode::Adv,
     128},
    {"8 bits with alpha plane at opacity 128", 8, true, false, TRectIG(1, 2, 17, 8), kWhole, kNoClip,
     Mode::Adv, 128},
    {"copy leaves the alpha plane out", 16, true, false, TRectIG(4, 4, 12, 10), kWhole, kNoClip, Mode::Copy,
     255},
    {"copy stretched down, no alpha", 32, false, false, TRectIG(4, 1, 12, 19), kWhole, kNoClip, Mode::Copy,
     255},
    // Stretched down, each source row is drawn again and again: clear, opaque and half
    // blocks with the key, sampled straight from the source or through kernel words.
    {"blocks stretched down, key", 32, true, false, TRectIG(2, -1, 10, 19), kWhole, kNoClip, Mode::Key, 255,
     true},
    {"blocks stretched both ways, premultiplied", 32, true, true, TRectIG(-3, 1, 21, 19), kWhole,
     TRectIG(0, 3, 24, 17), Mode::Adv, 255, true},
    {"alpha plane blocks stretched down", 16, true, false, TRectIG(1, 0, 17, 20), kWhole, kNoClip, Mode::Adv,
     255, true},
    {"blocks stretched down at opacity 128", 32, true, false, TRectIG(4, 0, 12, 20), kWhole, kNoClip,
     Mode::Adv, 128, true},
    // One source column across a wide rectangle repeats one word per row: rows of clear,
    // opaque, half-covered and key words, rows sampled twice, and the clip's cut.
    {"one column across, blocks and key", 32, true, false, TRectIG(-2, -1, 22, 19), TRectIG(2, 0, 3, 6),
     kNoClip, Mode::Key, 255, true},
    {"one column across at opacity 128", 32, true, false, TRectIG(1, 0, 23, 20), TRectIG(5, 0, 6, 6),
     TRectIG(3, 2, 21, 17), Mode::Adv, 128, true},
    {"one column, premultiplied blocks", 32, true, true, TRectIG(0, 2, 24, 14), TRectIG(6, 0, 7, 6), kNoClip,
     Mode::Adv, 255, true},
    {"one column of a ramp, 16 bits with alpha plane", 16, true, false, TRectIG(3, 0, 20, 20),
     TRectIG(1, 0, 2, 6), kNoClip, Mode::Adv, 255},
    {"one column with key, 24 bits", 24, false, false, TRectIG(0, 0, 24, 12), TRectIG(2, 0, 3, 6), kNoClip,
     Mode::Key, 255},
    {"one column copied", 32, false, false, TRectIG(2, 3, 22, 17), TRectIG(4, 1, 5, 5), kNoClip, Mode::Copy,
     255},
    {"one column as a mask", 24, false, false, TRectIG(0, 1, 16, 19), TRectIG(3, 0, 4, 6), kNoClip,
     Mode::Mask, 128},
};

}  // namespace

TEST(IDCBlit, EveryFormAgreesWithTheModel) {
  // A failed ASSERT in RunCase leaves only that call, so the remaining cases still run, and the
  // trace carries the name of the one that failed.
  for (const Case& c : kCases) RunCase(c);
}

// Pins down SourceIndex by hand-worked values, since the model in RunCase relies on it for every
// sampled pixel.
TEST(IDCBlit, NearestPixelSamplingPicksPixelCentres) {
  // Doubling repeats each pixel twice; halving keeps the odd ones.
  EXPECT_EQ(SourceIndex(0, 0, 8, 0, 4), 0);
  EXPECT_EQ(SourceIndex(1, 0, 8, 0, 4), 0);
  EXPECT_EQ(SourceIndex(2, 0, 8, 0, 4), 1);
  EXPECT_EQ(SourceIndex(7, 0, 8, 0, 4), 3);
  // The centre of the target pixel is scaled and cut to a whole number: (0 + 0.5) * 4 / 2 = 1 and
  // (1 + 0.5) * 4 / 2 = 3. Scaling the left edge instead would give 0 and 2.
  EXPECT_EQ(SourceIndex(0, 0, 2, 0, 4), 1);
  EXPECT_EQ(SourceIndex(1, 0, 2, 0, 4), 3);
}

TEST(IDCBlit, NothingIsDrawnOutsideAPaintOrFromNothing) {
  IDCdir dc;
  TDibIG dib;
  dib.Crea(4, 4, 32);
  // The bitmap and rectangles are good; the only thing lacking is a running paint. The calls after
  // BeginPaintDib each spoil one argument instead: a null bitmap, a source of width 0, and a last
  // argument that is refused although leaving it out works.
  EXPECT_FALSE(dc.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 4, 4), &dib));
  dc.BeginPaintDib(TRectIG(0, 0, 4, 4), nullptr, -1, -1);
  EXPECT_FALSE(dc.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 4, 4), nullptr));
  EXPECT_FALSE(dc.StretchDIBits_Transparent(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 0, 4), &dib, kKey));
  EXPECT_FALSE(dc.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(0, 0, 4, 4), &dib, 0x00EE0086u));
}

TEST(IDCBlit, AQuarterTurnMovesSourceColumnsOntoRows) {
  constexpr int n = 5;
  TDibIG square;
  square.Crea(n, n, 32);
  FillPattern(square, [](int, int) { return 255; });
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 9, 9), nullptr, -1, -1);
  TRectIG dst(2, 3, 2 + n, 3 + n), src(0, 0, n, n);
  // The angle is in radians and a positive one turns clockwise on the screen. The matrix is built
  // from the same two rectangles that are handed to the draw.
  TMatriz3RodAdv turn(dst, src, 3.14159265358979 / 2);
  TAdvStetchDIBitsData data;
  data.flags = 0x21;
  // Only the address is stored, so the matrix has to live until the draw has returned.
  data.matrix = &turn;
  ASSERT_TRUE(dc.StretchDIBits_Adv(dst, src, &square, data));
  // Turned clockwise: screen (X, Y) shows source (Y, n - 1 - X), relative to the rectangles.
  for (int y = 0; y < n; ++y)
    for (int x = 0; x < n; ++x) {
      // The top left pixel (0, 0) shows source (0, 4), the bottom left one, and the top right
      // pixel (4, 0) shows source (0, 0).
      Pixel want = Pattern(y, n - 1 - x);
      EXPECT_EQ(ToText(SurfacePixel(*dc.Surface(), dst.left + x, dst.top + y)), ToText(want))
          << x << "," << y;
    }
  // Column 1 lies just left of the target and must stay black: the turn may not spill over its
  // edge.
  EXPECT_EQ(ToText(SurfacePixel(*dc.Surface(), 1, 3)), "(0,0,0)");
}

TEST(IDCBlit, AQuarterTurnOfAWideImageFillsATallRectangle) {
  TDibIG wide;
  wide.Crea(6, 2, 24);
  FillPattern(wide, [](int, int) { return 255; });
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 8, 8), nullptr, -1, -1);
  // The target has the source's sides swapped, 2 by 6 for 6 by 2, so the turned picture fits at
  // its own size and each source pixel lands on exactly one surface pixel.
  TRectIG dst(1, 1, 3, 7), src(0, 0, 6, 2);
  TMatriz3RodAdv turn(dst, src, -3.14159265358979 / 2);
  TAdvStetchDIBitsData data;
  data.matrix = &turn;
  dc.StretchDIBits_Adv(dst, src, &wide, data);
  // Turned anticlockwise: the source's first column ends up on the bottom row.
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 2; ++x)
      EXPECT_EQ(ToText(SurfacePixel(*dc.Surface(), 1 + x, 1 + y)), ToText(Pattern(5 - y, x)))
          << x << "," << y;
}

TEST(IDCBlit, AMatrixWithoutTurnIsThePlainStretch) {
  TDibIG dib;
  dib.Crea(kSrcW, kSrcH, 32);
  FillPattern(dib, [](int, int) { return 255; });
  IDCdir a, b;
  a.BeginPaintDib(TRectIG(0, 0, kW, kH), nullptr, -1, -1);
  b.BeginPaintDib(TRectIG(0, 0, kW, kH), nullptr, -1, -1);
  TRectIG dst(1, 2, 21, 17);
  TMatriz3RodAdv straight(dst, kWhole, 0.0);
  TAdvStetchDIBitsData data;
  data.alpha = 128;
  // The plain draw has to come before the matrix is set, as both draws share one data object. Half
  // opacity makes the comparison cover the blending as well as the sampling.
  a.StretchDIBits_Adv(dst, kWhole, &dib, data);
  data.matrix = &straight;
  b.StretchDIBits_Adv(dst, kWhole, &dib, data);
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x)
      ASSERT_EQ(ToText(SurfacePixel(*a.Surface(), x, y)), ToText(SurfacePixel(*b.Surface(), x, y)))
          << x << "," << y;
}

namespace {

// A bitmap of the pattern with a ramp of alpha, of each depth, optionally premultiplied
// and optionally flipped both ways (the picture a half turn shows).
TDibIG Picture(int bpp, bool alpha, bool premultiplied, bool flipped) {
  // As in MakeSource, alpha is written before the flag is dropped and premultiplying comes last,
  // so a flipped picture is the exact mirror of the upright one in every form.
  TDibIG dib;
  dib.Crea(kSrcW, kSrcH, bpp, 0, nullptr, alpha || bpp == 32);
  for (int y = 0; y < kSrcH; ++y)
    for (int x = 0; x < kSrcW; ++x) {
      // Both colour and alpha are taken from the mirrored position: flipped, pixel (0, 0) holds
      // the pattern and the alpha 99 of (7, 5).
      int px = flipped ? kSrcW - 1 - x : x, py = flipped ? kSrcH - 1 - y : y;
      Pixel p = Pattern(px, py);
      dib.PutPixel(x, y, TColorIG::FromRGB(p.r, p.g, p.b), (px * 40 + py * 15) % 256);
    }
  if (!alpha) dib.SetHasAlpha(false);
  if (premultiplied) dib.Set_PreMultiplied(false);
  return dib;
}

// Compares two draws with each other, without the model, so it shows that two paths agree but not
// that either is right. It reports three differences at most and counts them all.
void ExpectSameSurfaces(const TDibIG& a, const TDibIG& b) {
  int mismatches = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      Pixel pa = SurfacePixel(a, x, y), pb = SurfacePixel(b, x, y);
      if (!(pa == pb) && ++mismatches <= 3)
        ADD_FAILURE() << "at (" << x << "," << y << ") " << ToText(pa) << " vs " << ToText(pb);
    }
  EXPECT_EQ(mismatches, 0);
}

struct DrawForm {
  int bpp;
  bool alpha, premultiplied, mask;
};

// Premultiplied forms all have alpha and none of them is a mask. The 24-bit and 32-bit forms
// without alpha keep the fully covered blend in the comparison.
const DrawForm kForms[] = {
    {8, false, false, false},  {8, true, false, true},   {16, true, false, false},  {16, true, true, false},
    {24, false, false, false}, {24, false, false, true}, {32, false, false, false}, {32, true, false, false},
    {32, true, true, false},   {32, true, false, true},
};

}  // namespace

// The turned draw blends pixel by pixel; without a turn the same draw goes through the row
// kernels. Rectangles at whole-number scales sample the same source pixels both ways.
TEST(IDCBlit, RowKernelsGiveThePixelsOfThePixelByPixelDraw) {
  // The scales are 1, 2 and one half for the 8 by 6 source: 8 by 6, 16 by 12 and 4 by 3. The first
  // rectangle also crosses the left surface edge.
  const TRectIG rects[] = {TRectIG(-3, 2, 5, 8), TRectIG(4, 3, 20, 15), TRectIG(9, 9, 13, 12)};
  const TRectIG clips[] = {kNoClip, TRectIG(2, 4, 15, 13)};
  for (const DrawForm& form : kForms)
    for (int opacity : {0, 128, 255})
      for (const TRectIG& dst : rects)
        for (const TRectIG& clip : clips) {
          SCOPED_TRACE(testing::Message()
                       << form.bpp << " bits" << (form.alpha ? ", alpha" : "")
                       << (form.premultiplied ? ", premultiplied" : "") << (form.mask ? ", mask" : "")
                       << ", opacity " << opacity << ", to " << dst.left << "," << dst.top << "," << dst.right
                       << "," << dst.bottom << (clip.IsNull() ? "" : ", clipped"));
          TDibIG source = Picture(form.bpp, form.alpha, form.premultiplied, false);
          TMatriz3RodAdv straight(dst, kWhole, 0.0);
          TAdvStetchDIBitsData data;
          data.flags = form.mask ? TAdvStetchDIBitsData::MODE_MASK : TAdvStetchDIBitsData::MODE_BLEND;
          data.alpha = opacity;
          data.color = TColorIG::FromRGB(10, 200, 60);
          // Two fixtures start from the same background, so any difference afterwards comes from
          // the draw path.
          Fixture rows, pixels;
          if (!clip.IsNull()) {
            rows.dc.SelectClipRect(clip);
            pixels.dc.SelectClipRect(clip);
          }
          rows.dc.StretchDIBits_Adv(dst, kWhole, &source, data);
          // Set only after the first draw: from here on the same data takes the pixel-by-pixel
          // path, although an angle of 0 leaves the picture as it was.
          data.matrix = &straight;
          pixels.dc.StretchDIBits_Adv(dst, kWhole, &source, data);
          ExpectSameSurfaces(*rows.dc.Surface(), *pixels.dc.Surface());
        }
}

TEST(IDCBlit, AHalfTurnShowsThePictureFlippedBothWays) {
  for (const DrawForm& form : kForms)
    for (const TRectIG& dst : {TRectIG(3, 4, 11, 10), TRectIG(-2, 1, 14, 13)}) {
      SCOPED_TRACE(testing::Message() << form.bpp << " bits, to " << dst.left << "," << dst.top);
      TDibIG upright = Picture(form.bpp, form.alpha, form.premultiplied, false);
      TDibIG flipped = Picture(form.bpp, form.alpha, form.premultiplied, true);
      TMatriz3RodAdv halfTurn(dst, kWhole, 3.14159265358979);
      TAdvStetchDIBitsData data;
      data.flags = form.mask ? TAdvStetchDIBitsData::MODE_MASK : TAdvStetchDIBitsData::MODE_BLEND;
      data.alpha = 128;
      Fixture turned, mirrored;
      // The reference is an already flipped bitmap drawn without a matrix. It must be drawn before
      // the matrix is set, or it would be turned back to upright.
      mirrored.dc.StretchDIBits_Adv(dst, kWhole, &flipped, data);
      data.matrix = &halfTurn;
      turned.dc.StretchDIBits_Adv(dst, kWhole, &upright, data);
      ExpectSameSurfaces(*turned.dc.Surface(), *mirrored.dc.Surface());
    }
}
