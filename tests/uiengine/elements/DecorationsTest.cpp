/*
 * Checks how backgrounds and borders are read from skin texts, how much room they take, which
 * pixels they paint, and how their records pass through a compiled file. The fixture makes its own
 * skin settings the current ones, and parsing and reading take their scale from these, so a test
 * sets the scale before it parses or reads. Image() registers a picture and returns the name that
 * background texts use; Paint() runs a drawing callback on a black surface, and Lit() asks the
 * result about single pixels. Pictures stay alive until the fixture's destructor.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "support/TempDir.h"
#include "uiengine/ResourceCache.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Decorations.h"

namespace {

// Skin settings of our own for the parsers' scale and the painters' key colour.
class DecorationsTest : public ::testing::Test {
 protected:
  DecorationsTest() : cache_(nullptr) {
    // Current is one pointer shared by the whole program. The old value is put back in the
    // destructor, because settings_ ends with the fixture and must not stay pointed at.
    previous_ = TPDAUIEngineSkinSettings::Current;
    TPDAUIEngineSkinSettings::Current = &settings_;
  }
  ~DecorationsTest() override {
    for (TDibIG* image : images_) {
      // Taken out of the register before deletion, so that no name leads to a freed picture. This
      // also runs for pictures that a test stored without registering them.
      TPDAUIEngineResourceCache::UnregisterImage(image);
      delete image;
    }
    TPDAUIEngineSkinSettings::Current = previous_;
  }

  // A registered image of one colour; its name is what background texts refer to.
  std::string Image(int width, int height, TColorIG color = TColorIG(0x00FF00)) {
    auto* image = new TDibIG();
    image->Crea(width, height, 32);
    for (int y = 0; y < height; y++)
      for (int x = 0; x < width; x++) image->PutPixel(x, y, color);
    images_.push_back(image);
    return TPDAUIEngineResourceCache::RegisterImage(image).c_str();
  }

  // Paints into a black surface and keeps what was drawn.
  template <class F>
  TDibIG Paint(int width, int height, F draw) {
    IDCdir dc;
    dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, 0, 0);
    draw(dc);
    TDibIG result;
    dc.EndPaintDib(&result);
    return result;
  }

  // Any colour but black counts, whatever the top byte holds. A black picture would look like an
  // unpainted surface, so tests paint in other colours.
  static bool Lit(const TDibIG& surface, int x, int y) {
    return (surface.GetPixel(x, y).Value() & 0xFFFFFF) != 0;
  }

  TPDAUIEngineSkinSettings settings_;
  TPDAUIEngineSkinSettings* previous_;
  TPDAUIEngineResourceCache cache_;
  std::vector<TDibIG*> images_;
};

TEST_F(DecorationsTest, BackgroundKindFollowsTheMarkersInTheirOrder) {
  // The table relies on a name without '_', or the last-but-one row would not give a plain image.
  std::string name = Image(8, 8);
  struct Case {
    std::string text;
    int kind;
    std::string imageName;
  } cases[] = {
      {"None", BackgroundNone, ""},
      {"!" + name, BackgroundTile, name},
      {"%%" + name, BackgroundTopLeftScaled, name},
      {"%" + name, BackgroundTopLeft, name},
      {"$" + name, BackgroundCenterScaled, name},
      {"??" + name, BackgroundBottomLeftScaled, name},
      {"?" + name, BackgroundBottomLeft, name},
      {"\\" + name, BackgroundTopLeftExtended, name},
      {"-" + name + "(0 0 8 8)", BackgroundHorizontalThreePart, name},
      {"=" + name, BackgroundNineSlice, name},
      {name + "(1 2 3 4)", BackgroundImageRect, name},
      {name, BackgroundImage, name},
      // A name with '_' is not a plain image: the kind is VerticalThreePart, and its first
      // character is dropped.
      {"pic_top", BackgroundVerticalThreePart, "ic_top"},
  };
  for (const Case& c : cases) {
    // A new record for each text, because Parse can leave fields as they were.
    TPDAUIEngineBackground background;
    background.Parse(c.text.c_str(), &cache_);
    EXPECT_EQ(background.kind, c.kind) << c.text;
    EXPECT_STREQ(background.imageName.c_str(), c.imageName.c_str()) << c.text;
  }
}

TEST_F(DecorationsTest, BackgroundTextsKeepOrSetTheirFields) {
  TPDAUIEngineBackground background;
  background.Parse("#FF0000", &cache_);
  EXPECT_EQ(background.kind, BackgroundColor);
  EXPECT_EQ(background.color.R(), 255);
  background.Parse("", &cache_);  // an empty text leaves the record as it was
  EXPECT_EQ(background.kind, BackgroundColor);

  std::string bar = Image(100, 12);
  background.Parse(("-" + bar).c_str(), &cache_);
  EXPECT_EQ(background.sourceWidth, 100);
  EXPECT_EQ(background.sourceHeight, 12);
  // Without a fifth number the cap width follows the source width: 16 for 100 and 8 for 50, a
  // sixth rounded down.
  EXPECT_EQ(background.capWidth, 16);
  background.Parse(("-" + bar + "(0 0 50 12)").c_str(), &cache_);
  EXPECT_EQ(background.capWidth, 8);
  background.Parse(("-" + bar + "(0 0 50 12 5)").c_str(), &cache_);
  EXPECT_EQ(background.capWidth, 5);

  background.Parse(("abc(1 2 3 4)"), &cache_);
  EXPECT_EQ(background.sourceX, 1);
  EXPECT_EQ(background.sourceHeight, 4);
  background.Parse(("abc(9 9 9)"), &cache_);  // three numbers keep the old rectangle
  EXPECT_EQ(background.kind, BackgroundImageRect);
  EXPECT_EQ(background.sourceX, 1);

  std::string square = Image(40, 40);
  background.Parse(("=" + square).c_str(), &cache_);
  EXPECT_EQ(background.sourceWidth, 16);
  EXPECT_EQ(background.sourceHeight, 16);
}

TEST_F(DecorationsTest, BorderParsesScaledWidthAndStyles) {
  // Must come before Parse, which multiplies as it reads: width 2 x 1.5 = 3 and, further down,
  // radius 8 x 1.5 = 12.
  settings_.scale = 1.5f;
  TPDAUIEngineBorder border;
  border.Parse("Solid 2 #FF0000");
  EXPECT_EQ(border.style, BorderSolid);
  EXPECT_EQ(border.width, 3);
  EXPECT_EQ(border.color2.Value(), border.color.Negative().Value());

  TPDAUIEngineBorder unchanged;
  // With the colour missing the text is not taken in part: style and width both keep their
  // defaults.
  unchanged.Parse("Solid 2");
  EXPECT_EQ(unchanged.style, BorderNone);
  EXPECT_EQ(unchanged.width, 0);

  TPDAUIEngineBorder unknown;
  unknown.Parse("Wavy 1 #000000");
  EXPECT_EQ(unknown.style, BorderSolid);

  TPDAUIEngineBorder round;
  round.Parse("Round 1 #000000 8");
  EXPECT_EQ(round.radius, 12);

  border.Parse("None");
  // None changes the style alone; the width of 3 from the first text stays.
  EXPECT_EQ(border.style, BorderNone);
  EXPECT_EQ(border.width, 3);
}

TEST_F(DecorationsTest, BorderRoomAndBackgroundInsetByStyle) {
  // Room and inset follow different rules. Solid 2 takes 2 pixels on each side and insets by 1,
  // while Solid 7 and Top 3 take their room but inset nothing; BottomOutset 2 takes 4 at the
  // bottom alone, yet insets every side by 1.
  struct Case {
    const char* text;
    int top, bottom, left, right;
    TRectIG inset;  // of (0, 0, 100, 100)
  } cases[] = {
      {"Solid 2 #000000", 2, 2, 2, 2, TRectIG(1, 1, 99, 99)},
      {"Solid 7 #000000", 7, 7, 7, 7, TRectIG(0, 0, 100, 100)},
      {"Top 3 #000000", 3, 0, 0, 0, TRectIG(0, 0, 100, 100)},
      {"Left 3 #000000", 0, 0, 3, 0, TRectIG(2, 0, 100, 100)},
      {"Right 5 #000000", 0, 0, 0, 5, TRectIG(0, 0, 97, 100)},
      {"Bottom 6 #000000", 0, 6, 0, 0, TRectIG(0, 0, 100, 96)},
      {"BottomOutset 2 #000000", 0, 4, 0, 0, TRectIG(1, 1, 99, 99)},
      {"LeftRightTop 1 #000000", 1, 0, 1, 1, TRectIG(0, 1, 100, 100)},
      {"LeftBottom 4 #000000", 0, 4, 4, 0, TRectIG(2, 0, 100, 98)},
  };
  for (const Case& c : cases) {
    TPDAUIEngineBorder border;
    border.Parse(c.text);
    EXPECT_EQ(border.GetTopWidth(), c.top) << c.text;
    EXPECT_EQ(border.GetBottomWidth(), c.bottom) << c.text;
    EXPECT_EQ(border.GetLeftWidth(), c.left) << c.text;
    EXPECT_EQ(border.GetRightWidth(), c.right) << c.text;
    TRectIG rect(0, 0, 100, 100);
    TPDAUIEngineBackground::InsetForBorder(rect, border);
    EXPECT_EQ(rect, c.inset) << c.text;
  }
}

TEST_F(DecorationsTest, SolidAndLeftTopBordersDrawInsideTheRectangle) {
  TPDAUIEngineBorder solid;
  solid.Parse("Solid 2 #FFFFFF");
  // Right and bottom are exclusive: the frame fills 2 to 3 and 10 to 11 in both directions, so 12
  // is outside and 6 is in the open middle.
  TDibIG s = Paint(20, 20, [&](IDC& dc) { solid.Paint(dc, TRectIG(2, 2, 12, 12)); });
  EXPECT_TRUE(Lit(s, 2, 2));
  EXPECT_TRUE(Lit(s, 11, 11));
  EXPECT_TRUE(Lit(s, 10, 10));
  EXPECT_FALSE(Lit(s, 12, 12));
  EXPECT_FALSE(Lit(s, 6, 6));

  TPDAUIEngineBorder leftTop;
  leftTop.Parse("LeftTop 3 #FFFFFF");
  TDibIG t = Paint(20, 20, [&](IDC& dc) { leftTop.Paint(dc, TRectIG(0, 0, 10, 10)); });
  for (int i = 0; i < 3; i++) {
    EXPECT_TRUE(Lit(t, i, 9)) << i;  // vertical lines at L, L+1, L+2
    EXPECT_TRUE(Lit(t, 8, i)) << i;  // horizontal lines at T, T+1, T+2
  }
  EXPECT_FALSE(Lit(t, 3, 5));
  EXPECT_FALSE(Lit(t, 10, 0));
  EXPECT_FALSE(Lit(t, 0, 10));
}

TEST_F(DecorationsTest, NineSliceCornersFollowImageAndRectangleSize) {
  // A 30 x 30 image is painted with 10 x 10 corners whatever the numbers say: with a red
  // image centre and green corners, the corner region of the target is green.
  auto* image = new TDibIG();
  image->Crea(30, 30, 32);
  for (int y = 0; y < 30; y++)
    for (int x = 0; x < 30; x++)
      image->PutPixel(x, y,
                      (x < 10 || x >= 20 || y < 10 || y >= 20) ? TColorIG(0x00FF00) : TColorIG(0x0000FF));
  images_.push_back(image);
  std::string name = TPDAUIEngineResourceCache::RegisterImage(image).c_str();
  TPDAUIEngineBackground background;
  background.Parse(("=" + name + "(0 0 4 4)").c_str(), &cache_);
  TDibIG s = Paint(60, 60, [&](IDC& dc) { background.Paint(dc, TRectIG(0, 0, 60, 60)); });
  EXPECT_EQ(s.GetPixel(8, 8).Value() & 0xFFFFFF, 0x00FF00u);
  EXPECT_EQ(s.GetPixel(30, 30).Value() & 0xFFFFFF, 0x0000FFu);

  // Low rectangles shrink the corner height ((12 / 2) - 1 = 5), down to nothing without
  // reading outside the image.
  for (int height : {12, 2, 1}) {
    // By the same sum height 2 gives 0 and height 1 gives -1: no corner rows are left, yet the top
    // row still has to be painted.
    TDibIG low = Paint(60, 20, [&](IDC& dc) { background.Paint(dc, TRectIG(0, 0, 60, height)); });
    EXPECT_TRUE(Lit(low, 30, 0)) << height;
  }
}

TEST_F(DecorationsTest, SkinSourceRectanglesAreClippedToTheImage) {
  std::string name = Image(10, 10, TColorIG(0xFFFFFF));
  TPDAUIEngineBackground rect;
  // Columns 5 to 14 are asked for and only 5 to 9 exist. Each source column is 2 pixels wide in
  // the target, so the painting ends after pixel 9 instead of stretching the half over all 20.
  rect.Parse((name + "(5 0 10 10)").c_str(), &cache_);  // half of it lies right of the image
  TDibIG s = Paint(20, 10, [&](IDC& dc) { rect.Paint(dc, TRectIG(0, 0, 20, 10)); });
  EXPECT_TRUE(Lit(s, 9, 5));
  EXPECT_FALSE(Lit(s, 11, 5));

  TPDAUIEngineBackground threePart;
  // Two caps of 8 need 16 columns and the source has 10, so they cannot both be used whole; the
  // right end is still painted up to pixel 39.
  threePart.Parse(("-" + name + "(0 0 10 10 8)").c_str(), &cache_);  // caps wider than half
  TDibIG t = Paint(40, 10, [&](IDC& dc) { threePart.Paint(dc, TRectIG(0, 0, 40, 10)); });
  EXPECT_TRUE(Lit(t, 39, 5));
}

TEST_F(DecorationsTest, TileOfAnEmptyImageDrawsNothingAndEnds) {
  TDibIG empty;
  TPDAUIEngineBackground background;
  background.kind = BackgroundTile;
  // A picture without size gives steps of 0, so a loop that moves on by the picture's size would
  // never finish. It is set directly, as an empty picture needs no name.
  background.image = &empty;
  TDibIG s = Paint(10, 10, [&](IDC& dc) { background.Paint(dc, TRectIG(0, 0, 10, 10)); });
  EXPECT_FALSE(Lit(s, 5, 5));
}

TEST_F(DecorationsTest, TileRepeatsInsideTheCallersClip) {
  std::string name = Image(3, 3, TColorIG(0xFFFFFF));
  TPDAUIEngineBackground background;
  background.Parse(("!" + name).c_str(), &cache_);
  TDibIG s = Paint(20, 20, [&](IDC& dc) {
    dc.SelectClipRect(TRectIG(0, 0, 20, 5));
    // Ten pixels hold three tiles of 3 and one pixel of a fourth, which has to be cut at the
    // rectangle. Doing so must not lose or widen the clip set above, as the next check shows.
    background.Paint(dc, TRectIG(0, 0, 10, 10));
    EXPECT_EQ(dc.GetClipRect(), TRectIG(0, 0, 20, 5));
  });
  EXPECT_TRUE(Lit(s, 9, 4));
  EXPECT_FALSE(Lit(s, 9, 5));   // outside the caller's clip
  EXPECT_FALSE(Lit(s, 10, 2));  // outside the rectangle
}

TEST_F(DecorationsTest, TileWhollyOutsideTheClipChangesNoPixel) {
  std::string name = Image(3, 3, TColorIG(0xFFFFFF));
  TPDAUIEngineBackground background;
  background.Parse(("!" + name).c_str(), &cache_);
  TDibIG s = Paint(20, 20, [&](IDC& dc) {
    dc.SelectClipRect(TRectIG(0, 0, 20, 5));
    // The rectangle's rows 10 to 19 share nothing with the clip's rows 0 to 4. An empty overlap
    // must mean no painting, not painting without a clip.
    background.Paint(dc, TRectIG(0, 10, 10, 20));
    EXPECT_EQ(dc.GetClipRect(), TRectIG(0, 0, 20, 5));
  });
  for (int y = 0; y < 20; y++)
    for (int x = 0; x < 20; x++) ASSERT_FALSE(Lit(s, x, y)) << x << "," << y;
}

TEST_F(DecorationsTest, CompiledRecordsScaleGeometryButNotSources) {
  testing_support::TempDir dir;
  std::string path = dir / "records.bin";
  TPDAUIEngineBorder border;
  border.Parse("Round 3 #102030 5");
  TPDAUIEnginePadding padding;
  padding.left = 4;
  padding.inner = 2;
  TPDAUIEngineMargins margins;
  margins.left = -3;
  TPDAUIEngineBackground background;
  background.Parse("pic.bmp(1 2 3 4)", nullptr);
  TPDAUIEngineFontDescriptor font;
  font.name = "Sans";
  font.size = 14;
  font.bold = true;
  font.orientation = -90;
  {
    // The inner block and CierraEx finish the file before it is opened again for reading.
    TFicheroKDX out;
    DString error;
    ASSERT_TRUE(out.Abre(path.c_str(), KDX_BINARY_WRITE, error));
    border.WriteCompiled(out);
    padding.WriteCompiled(out);
    margins.WriteCompiled(out);
    background.WriteCompiled(out);
    font.WriteCompiled(out);
    ASSERT_TRUE(out.CierraEx());
  }
  // Changed between writing and reading, so sizes double on the way in: width 3 to 6, margin -3 to
  // -6. Source rectangles and the font size come back as written.
  settings_.scale = 2.0f;
  TFicheroKDX in;
  DString error;
  ASSERT_TRUE(in.Abre(path.c_str(), KDX_BINARY_READ, error));
  TPDAUIEngineBorder border2;
  TPDAUIEnginePadding padding2;
  TPDAUIEngineMargins margins2;
  TPDAUIEngineBackground background2;
  TPDAUIEngineFontDescriptor font2;
  // The reads repeat the order of the writes, since each record starts where the one before it
  // ended.
  border2.ReadCompiled(in);
  padding2.ReadCompiled(in);
  margins2.ReadCompiled(in);
  background2.ReadCompiled(in);
  font2.ReadCompiled(in);
  EXPECT_FALSE(in.Error());
  EXPECT_EQ(border2.width, 6);
  EXPECT_EQ(border2.radius, 10);
  EXPECT_EQ(border2.style, BorderRound);
  EXPECT_EQ(border2.color.Value(), border.color.Value());
  EXPECT_EQ(padding2.left, 8);
  EXPECT_EQ(padding2.inner, 4);
  EXPECT_EQ(margins2.left, -6);
  EXPECT_EQ(background2.kind, BackgroundImageRect);
  // A name ending in .bmp reads back with .cbmp.
  EXPECT_STREQ(background2.imageName.c_str(), "pic.cbmp");
  EXPECT_EQ(background2.sourceX, 1);
  EXPECT_EQ(background2.sourceHeight, 4);
  EXPECT_STREQ(font2.name.c_str(), "Sans");
  EXPECT_EQ(font2.size, 14);
  EXPECT_TRUE(font2.bold);
  EXPECT_EQ(font2.orientation, -90);
}

// A background counts as covering its rectangle only when painting it leaves no pixel
// as it was or blended: the box behind it then leaves that rectangle unfilled.
TEST_F(DecorationsTest, OnlyOpaqueColoursAndSmallOpaqueWholeImagesCoverTheirRectangle) {
  // Builds a picture that is opaque but for what the arguments ask: clearX makes one pixel of row
  // 0 fully clear (-1 matches none), alpha32 is the alpha of the bottom left pixel, or negative
  // for a picture without alpha, and odd colours the bottom right pixel.
  auto image = [&](int w, int h, int alpha32, int clearX, TColorIG odd) {
    auto* dib = new TDibIG();
    dib->Crea(w, h, 32, 0, nullptr, alpha32 >= 0);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) dib->PutPixel(x, y, TColorIG(0x2080C0), x == clearX && y == 0 ? 0 : 255);
    if (alpha32 >= 0) dib->PutPixel(0, h - 1, TColorIG(0x2080C0), alpha32);
    if (odd.IsColor()) dib->PutPixel(w - 1, h - 1, odd, 255);
    if (alpha32 < 0) dib->SetHasAlpha(false);
    images_.push_back(dib);
    return dib;
  };
  const TColorIG none = TColoresIG::F_None;
  // The refused rows each change one thing from an accepted one: an alpha of 254, one odd pixel,
  // the kind, the size (40 x 26 = 1040 pixels against 32), or the picture being absent.
  struct Case {
    const char* name;
    int32_t kind;
    int alpha;  // of a colour background
    TDibIG* picture;
    bool covers;
  } cases[] = {
      {"opaque colour", BackgroundColor, 255, nullptr, true},
      {"translucent colour", BackgroundColor, 254, nullptr, false},
      {"opaque image", BackgroundImage, 255, image(1, 32, 255, -1, none), true},
      {"image without alpha, clear alpha bytes", BackgroundImage, 255, image(4, 8, -1, 2, none), true},
      {"image with a clear pixel", BackgroundImage, 255, image(4, 8, 255, 2, none), false},
      {"image with a translucent pixel", BackgroundImage, 255, image(4, 8, 200, -1, none), false},
      {"image with a key-coloured pixel", BackgroundImage, 255, image(4, 8, 255, -1, settings_.keyColor),
       false},
      {"opaque image too large to read", BackgroundImage, 255, image(40, 26, 255, -1, none), false},
      {"opaque image, tiled", BackgroundTile, 255, image(1, 32, 255, -1, none), false},
      {"no image", BackgroundImage, 255, nullptr, false},
  };
  for (const Case& c : cases) {
    TPDAUIEngineBackground back;
    back.kind = c.kind;
    back.alpha = c.alpha;
    back.image = c.picture;
    EXPECT_EQ(back.CoversWholly(), c.covers) << c.name;
  }
}

}  // namespace
