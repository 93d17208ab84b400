// Bitmap layout, conversions and copies.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "platform/engine/DibIG.h"
#include "tests/platform/engine/PixelTestSupport.h"

using namespace engine_test;

// Exercises bitmaps through their pixels and their raw bytes: row layout, depth and alpha
// conversions, premultiplying, copies, swaps and pixels made on demand. Coordinates passed to
// GetPixel and PutPixel count from the top line whatever the storage order, while the sign of the
// height decides which line is stored first. Most tests write known pixels, run one operation and
// compare the result with values worked out by hand. The deferred tests count decoder runs
// instead, with Picture as the source and SamePixels as the comparison.
TEST(DibIG, RowsArePaddedAndStoredInTheOrderTheHeightSays) {
  struct Layout {
    int width, bpp, stride;
  };
  // Rows are rounded up to a multiple of four bytes: three 24-bit pixels take 9 bytes and are
  // stored in 12, three 16-bit ones take 6 and are stored in 8.
  for (const Layout& l : {Layout{3, 24, 12}, Layout{3, 16, 8}, Layout{5, 8, 8}, Layout{3, 32, 12}}) {
    TDibIG dib;
    ASSERT_TRUE(dib.Crea(l.width, 2, l.bpp));
    EXPECT_EQ(dib.LineSizeBytes(), l.stride) << l.bpp;
    EXPECT_EQ(dib.BitsSize(), 2 * l.stride);
  }
  // Bottom-up: the first stored row is the bottom line; top-down: the top line.
  TDibIG up, down;
  up.Crea(2, 3, 32);
  down.Crea(2, -3, 32);
  EXPECT_EQ(down.Height(), -3);
  EXPECT_EQ(down.AbsHeight(), 3);
  up.PutPixel(0, 0, TColorIG(0x0000FF));
  down.PutPixel(0, 0, TColorIG(0x0000FF));
  const uint8_t* upBits = static_cast<const uint8_t*>(TGetTDibBits(&up).GetBits());
  const uint8_t* downBits = static_cast<const uint8_t*>(TGetTDibBits(&down).GetBits());
  // Rows are 8 bytes long, so row 2 starts at byte 16. Pixels are stored blue, green, red, which
  // puts red at offset 2.
  EXPECT_EQ(upBits[2 * 8 + 2], 255);  // red byte of the last stored row
  EXPECT_EQ(downBits[2], 255);        // red byte of the first stored row
}

TEST(DibIG, RefusesBadSizesAndDepths) {
  TDibIG dib;
  EXPECT_FALSE(dib.Crea(0, 5, 32));
  EXPECT_FALSE(dib.Crea(5, 0, 32));
  EXPECT_FALSE(dib.Crea(5, 5, 12));
  // At four bytes a pixel this would need 40,000,000,000 bytes, more than 32 bits can count, so
  // the size must be refused and not wrap to a small one.
  EXPECT_FALSE(dib.Crea(100000, 100000, 32));
  EXPECT_TRUE(dib.IsEmpty());
}

TEST(DibIG, SixteenBitPixelsCarryRedInTheHighBits) {
  TDibIG dib;
  dib.Crea(1, 1, 16);
  dib.PutPixel(0, 0, TColorIG::FromRGB(255, 0, 0));
  // Red fills the top five bits, 31 << 11 = 0xF800, and green the six in the middle, 63 << 5 =
  // 0x07E0.
  EXPECT_EQ(*static_cast<uint16_t*>(TGetTDibBits(&dib).GetBits()), 0xF800);
  dib.PutPixel(0, 0, TColorIG::FromRGB(0, 255, 0));
  EXPECT_EQ(*static_cast<uint16_t*>(TGetTDibBits(&dib).GetBits()), 0x07E0);
  // The six green bits read back as the full 255, so 63 is spread over the whole range; a plain
  // shift would give 252.
  EXPECT_EQ(dib.GetPixel(0, 0), TColorIG::FromRGB(0, 255, 0));
}

TEST(DibIG, ConvertingTo16BitsWithAlphaKeepsTransparencyInThePlane) {
  TDibIG dib;
  dib.Crea(3, -1, 32, 0, nullptr, true);
  dib.PutPixel(0, 0, TColorIG::FromRGB(255, 255, 255), 255);
  dib.PutPixel(1, 0, TColorIG::FromRGB(255, 0, 0), 0);
  dib.PutPixel(2, 0, TColorIG::FromRGB(0, 0, 255), 200);
  ASSERT_TRUE(dib.ConvertDIB_16xAlpha(false));
  EXPECT_EQ(dib.BitsPerPixel(), 16);
  EXPECT_EQ(dib.Height(), -1);
  const uint8_t* plane = TGetTDibBits(&dib).GetBitsAlpha();
  ASSERT_NE(plane, nullptr);
  // The plane stores transparency, the inverse of the opacity given to PutPixel: 255 becomes 0, 0
  // becomes 255, and 200 becomes 255 - 200 = 55.
  EXPECT_EQ(plane[0], 0);    // opaque
  EXPECT_EQ(plane[1], 255);  // fully transparent
  EXPECT_EQ(plane[2], 55);
  EXPECT_FALSE(dib.Is_PreMultiplied());
  // A bitmap without alpha gets an opaque plane.
  TDibIG opaque;
  opaque.Crea(2, 2, 24);
  opaque.ConvertDIB_16xAlpha(true);
  const uint8_t* opaquePlane = TGetTDibBits(&opaque).GetBitsAlpha();
  ASSERT_NE(opaquePlane, nullptr);
  EXPECT_EQ(opaquePlane[0] | opaquePlane[1] | opaquePlane[2] | opaquePlane[3], 0);
}

TEST(DibIG, PremultiplyingAndBackRestoresTheColours) {
  TDibIG dib;
  dib.Crea(2, 1, 32, 0, nullptr, true);
  dib.PutPixel(0, 0, TColorIG::FromRGB(200, 100, 50), 128);
  dib.PutPixel(1, 0, TColorIG::FromRGB(10, 20, 30), 0);
  dib.Set_PreMultiplied(false);
  EXPECT_TRUE(dib.Is_PreMultiplied());
  // Each channel is scaled by 128/255: 200 gives 100.4, 100 gives 50.2 and 50 gives 25.1, stored
  // as 100, 50 and 25. At opacity 0 the colour turns black and cannot be recovered.
  EXPECT_EQ(dib.GetPixel(0, 0), TColorIG::FromRGB(100, 50, 25));
  EXPECT_EQ(dib.GetPixel(1, 0), TColorIG::FromRGB(0, 0, 0));
  dib.Set_PreMultiplied(false);  // already: nothing changes
  EXPECT_EQ(dib.GetPixel(0, 0), TColorIG::FromRGB(100, 50, 25));
  dib.Cancel_PreMultiplied();
  EXPECT_FALSE(dib.Is_PreMultiplied());
  // Dividing back works from the rounded values: 100 * 255 / 128 is 199.2, so red returns as 199
  // and not 200, while 99.6 and 49.8 round to 100 and 50.
  EXPECT_EQ(dib.GetPixel(0, 0), TColorIG::FromRGB(199, 100, 50));
  // Without alpha there is nothing to multiply.
  TDibIG opaque;
  opaque.Crea(1, 1, 24);
  opaque.Set_PreMultiplied(false);
  EXPECT_FALSE(opaque.Is_PreMultiplied());
}

TEST(DibIG, GreyConversionInPlaceOrIntoAnother) {
  TDibIG dib;
  dib.Crea(2, 1, 24);
  dib.PutPixel(0, 0, TColorIG::FromRGB(255, 0, 0));
  dib.PutPixel(1, 0, TColorIG::FromRGB(0, 0, 255));
  TDibIG grey;
  ASSERT_TRUE(dib.ConvertDIB_Grises(&grey));
  EXPECT_EQ(dib.BitsPerPixel(), 24);
  EXPECT_EQ(grey.BitsPerPixel(), 8);
  // The channels are weighted by brightness: 0.299 * 255 is about 76 for red and 0.114 * 255 about
  // 29 for blue.
  EXPECT_EQ(grey.GetPixel(0, 0), TColorIG::FromRGB(76, 76, 76));
  EXPECT_EQ(grey.GetPixel(1, 0), TColorIG::FromRGB(29, 29, 29));
  ASSERT_TRUE(dib.ConvertDIB_Grises());
  EXPECT_EQ(dib.BitsPerPixel(), 8);
}

TEST(DibIG, CellCopyTakesThePartAndTheAlpha) {
  TDibIG strip;
  strip.Crea(12, -4, 32, 0, nullptr, true);
  // The function gives the opacity per pixel, so column 9 carries 9 * 20 = 180, the value expected
  // from the copied cell.
  FillPattern(strip, [](int x, int) { return x * 20; });
  TDibIG cell;
  cell.Crea(4, -4, 32);
  // Right and bottom edges are exclusive, so this takes columns 8 to 11 and cell pixel (1, 2) is
  // strip pixel (9, 2). The cell was made without alpha and gains it from the source.
  ASSERT_TRUE(cell.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(8, 0, 12, 4), strip));
  EXPECT_TRUE(cell.Tiene_Alphas());
  int opacity = 0;
  EXPECT_EQ(cell.GetPixel(1, 2, &opacity), strip.GetPixel(9, 2));
  EXPECT_EQ(opacity, 180);
  // A cell reaching past the strip copies what exists and reads nothing outside.
  TDibIG edge;
  edge.Crea(4, -4, 32);
  // Of source columns 10 to 13 only 10 and 11 exist. They fill columns 0 and 1, the rest stays
  // clear, and the call still succeeds.
  EXPECT_TRUE(edge.StretchDIBits(TRectIG(0, 0, 4, 4), TRectIG(10, 0, 14, 4), strip));
  EXPECT_EQ(edge.GetPixel(1, 0), strip.GetPixel(11, 0));
  EXPECT_EQ(edge.GetPixel(2, 0), TColorIG(0));
}

TEST(DibIG, AssignConvertsIntoTheOwnFormatOrCopiesIt) {
  TDibIG source;
  source.Crea(3, -2, 16, 0, nullptr, true);
  FillPattern(source, [](int x, int) { return 255 - x; });
  TDibIG copy;
  copy.Crea(3, 2, 32);
  // With false the target keeps its own depth and row order, here 32 bits and bottom-up, and takes
  // only pixels and alpha. With true, further down, it takes over the source's format.
  ASSERT_TRUE(copy.Asigna(&source, false));
  EXPECT_EQ(copy.BitsPerPixel(), 32);
  EXPECT_EQ(copy.Height(), 2);
  EXPECT_TRUE(copy.Tiene_Alphas());
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) EXPECT_EQ(copy.GetPixel(x, y), source.GetPixel(x, y));
  TDibIG exact;
  exact.Crea(1, 1, 24);
  ASSERT_TRUE(exact.Asigna(&source, true));
  EXPECT_EQ(exact.BitsPerPixel(), 16);
  EXPECT_FALSE(exact.Asigna(nullptr, true));
}

TEST(DibIG, SwapExchangesEverything) {
  TDibIG a, b;
  a.Crea(2, 2, 32, 0, nullptr, true);
  a.PutPixel(1, 1, TColorIG(0x123456), 77);
  b.Crea(5, -1, 16);
  a.Swap(b);
  EXPECT_EQ(a.Width(), 5);
  EXPECT_EQ(a.BitsPerPixel(), 16);
  EXPECT_EQ(b.Width(), 2);
  int opacity;
  EXPECT_EQ(b.GetPixel(1, 1, &opacity), TColorIG(0x123456));
  EXPECT_EQ(opacity, 77);
  // The pixels alone take 2 * 2 * 4 = 16 bytes, so the reported size has to include something
  // beyond them.
  EXPECT_GT(b.GetMemSize(), 16);
}

namespace {

// A 32-bit bitmap with alpha and a pattern, as a picture's decoder would make it.
TDibIG Picture() {
  TDibIG dib;
  dib.Crea(5, -4, 32, 0, nullptr, true);
  // Opacity peaks at 50 * 4 + 10 * 3 = 230, so nothing overflows a byte, and no two pixels share a
  // value, which exposes swapped rows or columns.
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 5; ++x) dib.PutPixel(x, y, TColorIG::FromRGB(40 * x, 60 * y, 200), 50 * x + 10 * y);
  return dib;
}

bool SamePixels(const TDibIG& a, const TDibIG& b) {
  // Heights are compared with their sign, so the same picture stored in the other row order counts
  // as different.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.AbsHeight(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      int alphaA = 0, alphaB = 0;
      if (a.GetPixel(x, y, &alphaA) != b.GetPixel(x, y, &alphaB) || alphaA != alphaB) return false;
    }
  return true;
}

}  // namespace

// A deferred bitmap has its layout at once and its pixels, made once, on first use: by a
// row, a copy, the raw bits or a pixel read. Premultiplying waits for the pixels and gives
// what premultiplying them at once gives.
TEST(DibIG, DeferredPixelsAreMadeOnceOnFirstUse) {
  const TDibIG expected = Picture();
  TDibIG premultiplied = Picture();
  premultiplied.Set_PreMultiplied(false);
  struct Use {
    const char* name;
    bool premultiply;
    std::function<void(TDibIG&)> use;
  };
  const Use uses[] = {
      {"row", false, [](TDibIG& d) { d.Row(2); }},
      {"copy", false, [](TDibIG& d) { TDibIG copy(d); }},
      {"bits", false, [](TDibIG& d) { TGetTDibBits(&d).GetBits(); }},
      {"pixel", true, [](TDibIG& d) { d.GetPixel(1, 1); }},
      {"stretched into another", true,
       [](TDibIG& d) {
         TDibIG other;
         other.Crea(5, 4, 32);
         other.StretchDIBits(TRectIG(0, 0, 5, 4), TRectIG(0, 0, 5, 4), d);
       }},
  };
  for (const Use& u : uses) {
    int decodes = 0;
    TDibIG dib;
    ASSERT_TRUE(dib.Defer(5, -4, true, [&](TDibIG& out) {
      ++decodes;
      out = Picture();
      return true;
    }));
    EXPECT_EQ(dib.Width(), 5) << u.name;
    EXPECT_EQ(dib.Height(), -4) << u.name;
    EXPECT_EQ(dib.BitsPerPixel(), 32) << u.name;
    EXPECT_FALSE(dib.IsEmpty()) << u.name;
    EXPECT_TRUE(dib.Tiene_Alphas()) << u.name;
    // Asked for before any pixel exists, premultiplying must only be remembered; the decode count
    // is still 0 on the next line.
    if (u.premultiply) dib.Set_PreMultiplied(false);
    EXPECT_EQ(decodes, 0) << u.name;
    u.use(dib);
    EXPECT_EQ(decodes, 1) << u.name;
    EXPECT_FALSE(dib.IsDeferred()) << u.name;
    EXPECT_TRUE(SamePixels(dib, u.premultiply ? premultiplied : expected)) << u.name;
    EXPECT_EQ(dib.Is_PreMultiplied(), u.premultiply) << u.name;
    dib.Row(0);
    EXPECT_EQ(decodes, 1) << u.name;
  }
}

// A decoder that fails, or makes a bitmap of another layout, leaves the pixels clear in the
// announced layout; a bitmap made or swapped away before use never decodes.
TEST(DibIG, DeferredPixelsThatCannotBeMadeStayClear) {
  struct Case {
    const char* name;
    std::function<bool(TDibIG&)> decode;
  };
  const Case cases[] = {
      {"failed", [](TDibIG&) { return false; }},
      {"other size", [](TDibIG& out) { return out.Crea(4, -4, 32, 0, nullptr, true); }},
      {"bottom-up", [](TDibIG& out) { return out.Crea(5, 4, 32, 0, nullptr, true); }},
      {"other depth", [](TDibIG& out) { return out.Crea(5, -4, 24); }},
  };
  for (const Case& c : cases) {
    TDibIG dib;
    ASSERT_TRUE(dib.Defer(5, -4, true, c.decode));
    // Starts at -1 so that a read which leaves the opacity untouched cannot pass for a clear
    // pixel.
    int opacity = -1;
    // The last pixel of the announced 5 by 4 layout lies outside the 4-wide bitmap that one
    // decoder makes.
    EXPECT_EQ(dib.GetPixel(4, 3, &opacity), TColorIG(0)) << c.name;
    EXPECT_EQ(opacity, 0) << c.name;
    EXPECT_EQ(dib.Width(), 5) << c.name;
    EXPECT_EQ(dib.BitsSize(), 5 * 4 * 4) << c.name;
  }
  bool decoded = false;
  auto decode = [&](TDibIG& out) {
    decoded = true;
    out = Picture();
    return true;
  };
  TDibIG remade, swapped, other;
  remade.Defer(5, -4, true, decode);
  // Making the bitmap anew discards the pending decoder, so the row read below must not set the
  // flag.
  remade.Crea(2, 2, 24);
  remade.Row(0);
  swapped.Defer(5, -4, true, decode);
  // The pending decoder moves to the other bitmap with everything else. Remaking the swapped one
  // afterwards does not touch it, and it runs only when SamePixels reads the pixels.
  swapped.Swap(other);
  swapped.Crea(1, 1, 8);
  EXPECT_FALSE(decoded);
  EXPECT_TRUE(other.IsDeferred());
  EXPECT_TRUE(SamePixels(other, Picture()));
  EXPECT_TRUE(decoded);
}
