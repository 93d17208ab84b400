// The road sign: its laid-out width and lines with the block font, where its plate lands
// at scale 1 (240 x 320) and 2 (480 x 800), and the cases that must not break it.
#include "PainterTestSupport.h"
#include "platform/engine/painters/SignPostPaint.h"

using namespace painter_test;

namespace {

constexpr int kSize = 12;  // the caller's font size at scale 1
constexpr int kInner = 2;  // the caller's inner padding at scale 1

struct Scale {
  int factor, width, height;
};
const Scale kScales[] = {{1, 240, 320}, {2, 480, 800}};

// The sign's measures by its documented rules, for the block font at a scale.
struct Rules {
  int s;
  int Cell() const { return BlockFont::Cell(kSize * s); }
  int Line() const { return BlockFont::Line(kSize * s); }
  int Margin() const { return kInner * s + 4 * s; }
  int Word(const char* w) const { return BlockFont::Chars(w) * Cell(); }
  int Shield(const char* n) const { return Word(n) + 8 * s; }
  int ItemGap() const { return 10 * s; }
};

// Selects the caller's font, as the signpost control does before laying the sign out.
void SelectCallerFont(IDC& dc, int scale) {
  dc.SetFont(dc.GetStockFont(dc.CreateStockFont("DejaVuSans", kSize * scale, 0, false, 1.0f)));
}

TEST(SignPostPaint, LaidOutWidthsAndLinesFollowTheText) {
  Rules r{1};
  const std::string longWord(150, 'W');  // 1050 pixels: cut to what 999 holds
  struct Case {
    std::string text;
    int width;                       // the one-line width
    int rows1, rows2, rows3, rows5;  // lines filled when drawn in 1, 2, 3 and 5 lines
  } cases[] = {
      {"#B12|Centre|Market",
       2 * r.Margin() + r.Shield("B12") + r.Word("Centre") + r.Word("Market") + 2 * r.ItemGap(), 1, 2, 3, 3},
      {"Lindmoor Old Town Centre",
       2 * r.Margin() + r.Word("Lindmoor") + r.Word("Old") + r.Word("Town") + r.Word("Centre") + 3 * r.Cell(),
       1, 2, 3, 3},
      {"#A3|#E45|Airport",
       2 * r.Margin() + r.Shield("A3") + r.Shield("E45") + 4 + r.ItemGap() + r.Word("Airport"), 1, 2, 3, 3},
      {"Supercalifragilisticexpialidocious", 2 * r.Margin() + r.Word("Supercalifragilisticexpialidocious"), 1,
       1, 1, 1},
      {longWord, 999, 1, 1, 1, 1},
      {"", 0, 0, 0, 0, 0},
      {" | |#|", 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    Surface surface(240, 320);
    SelectCallerFont(surface.dc, 1);
    TSignPostPaint sign;
    EXPECT_EQ(sign.NewSignPost(surface.dc, c.text.c_str(), nullptr, kSize, false, 0, 999, kInner),
              c.width > 0)
        << c.text;
    EXPECT_EQ(sign.ancho, c.width) << c.text;
    EXPECT_EQ(sign.FilasUsadas(1), c.rows1) << c.text;
    EXPECT_EQ(sign.FilasUsadas(2), c.rows2) << c.text;
    EXPECT_EQ(sign.FilasUsadas(3), c.rows3) << c.text;
    EXPECT_EQ(sign.FilasUsadas(5), c.rows5) << c.text;
  }
}

TEST(SignPostPaint, ASignInOneTwoAndFiveLinesFillsTheHeightItsLayoutAskedFor) {
  for (const Scale& sc : kScales) {
    Rules r{sc.factor};
    for (int lines : {1, 2, 5}) {
      Surface surface(sc.width, sc.height);
      SelectCallerFont(surface.dc, sc.factor);
      TSignPostPaint sign;
      ASSERT_TRUE(sign.NewSignPost(surface.dc, "#B12|Centre|Market", nullptr, kSize, false, 0, 999,
                                   kInner * sc.factor));
      sign.Pinta(surface.dc, TPointIG(10, 20), true, false, kSize, false, 0, lines, kInner * sc.factor);
      const TDibIG& picture = surface.Finish();
      // Two lines share the pieces as "B12 Centre" over "Market"; five give each its own.
      int widest = lines == 1
                       ? sign.ancho - 2 * r.Margin()
                       : (lines == 2 ? r.Shield("B12") + r.ItemGap() + r.Word("Centre") : r.Word("Centre"));
      int height = lines * r.Line() + kInner * sc.factor;
      EXPECT_EQ(sign.Alto(lines), height);
      TRectIG ink = InkBounds(picture, surface.Ground());
      EXPECT_EQ(ink, TRectIG(10, 20, 10 + widest + 2 * r.Margin(), 20 + height))
          << "scale " << sc.factor << ", " << lines << " lines";
    }
  }
}

TEST(SignPostPaint, AnOpaqueSignIsAPlateAndAClearOneOnlyItsLettersAndShields) {
  for (bool opaque : {true, false}) {
    Surface surface(240, 320);
    SelectCallerFont(surface.dc, 1);
    TSignPostPaint sign;
    sign.NewSignPost(surface.dc, "#B7|Harbour", nullptr, kSize, false, 0x00AA00, 999, kInner);
    sign.Pinta(surface.dc, TPointIG(0, 0), opaque, false, kSize, false, 0x00AA00, 1, kInner);
    const TDibIG& picture = surface.Finish();
    Rules r{1};
    int cellX = r.Margin() + r.Shield("B7") + r.ItemGap(), textY = kInner / 2 + r.Line() / 2;
    EXPECT_EQ(At(picture, cellX + 2, textY), opaque ? 0xFFFFFFu : 0x00AA00u) << opaque;
    // Between two letters: the plate, or the ground through a clear sign.
    uint32_t plate = TColorIG::FromRGB(0x1A, 0x5C, 0xB0).Value();
    EXPECT_EQ(At(picture, cellX, textY), opaque ? plate : surface.Ground().Value()) << opaque;
    // The shield is yellow either way.
    EXPECT_EQ(At(picture, r.Margin() + 2, textY - r.Line() / 4), TColorIG::FromRGB(0xFF, 0xD2, 0x00).Value());
  }
}

TEST(SignPostPaint, AnImageOpensTheSignAtTheHeightOfItsLetters) {
  Surface surface(240, 320);
  SelectCallerFont(surface.dc, 1);
  TDibIG image;
  image.Crea(20, 10, 32);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 20; ++x) image.PutPixel(x, y, 0x0000FF);
  Rules r{1};
  TSignPostPaint sign;
  ASSERT_TRUE(sign.NewSignPost(surface.dc, "Centre", &image, kSize, false, 0, 999, kInner));
  int imageWidth = 20 * (r.Line() - 2) / 10;  // scaled to the line less a pixel above and below
  EXPECT_EQ(sign.ancho, 2 * r.Margin() + imageWidth + r.ItemGap() + r.Word("Centre"));
  sign.Pinta(surface.dc, TPointIG(0, 0), false, false, kSize, false, 0, 1, kInner);
  const TDibIG& picture = surface.Finish();
  EXPECT_EQ(At(picture, r.Margin() + imageWidth / 2, kInner / 2 + r.Line() / 2), 0x0000FFu);
  EXPECT_EQ(At(picture, r.Margin() + imageWidth / 2, kInner / 2), surface.Ground().Value());
}

TEST(SignPostPaint, TheCallersFontIsSelectedAgainAfterwards) {
  Surface surface(240, 320);
  SelectCallerFont(surface.dc, 1);
  TFontIG* before = surface.dc.GetFont();
  TSignPostPaint sign;
  sign.NewSignPost(surface.dc, "#B12|Centre", nullptr, kSize, true, 0, 999, kInner);
  sign.Pinta(surface.dc, TPointIG(0, 0), true, false, kSize, true, 0, 2, kInner);
  EXPECT_EQ(surface.dc.GetFont(), before);
}

TEST(SignPostPaint, ASignWiderThanTheScreenIsDrawnClippedAndATextWithoutFontStillLaysOut) {
  Surface surface(240, 320);
  SelectCallerFont(surface.dc, 1);
  TSignPostPaint sign;
  std::string text;
  for (int i = 0; i < 40; ++i) text += "#B" + std::to_string(i) + "|Destination" + std::to_string(i) + "|";
  ASSERT_TRUE(sign.NewSignPost(surface.dc, text.c_str(), nullptr, kSize, false, 0, 999, kInner));
  EXPECT_GT(sign.ancho, 999 * 4);
  sign.Pinta(surface.dc, TPointIG(-50, 10), true, false, kSize, false, 0, 1, kInner);
  EXPECT_EQ(InkBounds(surface.Finish(), surface.Ground()), TRectIG(0, 10, 240, 10 + sign.Alto(1)));

  IDCdir bare;  // no text callbacks and no font: the size is taken as the text's
  TSignPostPaint estimate;
  EXPECT_TRUE(estimate.NewSignPost(bare, "Centre", nullptr, 20, false, 0, 999, 0));
  EXPECT_EQ(estimate.ancho, 2 * 4 + 6 * 12);
  EXPECT_EQ(estimate.Alto(1), 25);
}

}  // namespace
