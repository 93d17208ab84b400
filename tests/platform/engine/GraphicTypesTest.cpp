// Rectangles and colour texts.
#include <gtest/gtest.h>

#include "platform/engine/GraphicTypes.h"

// Rectangles are half-open: right and bottom lie just outside. Hence rectangles sharing only the
// edge x = 10 intersect to a null one, and a rectangle of width 5 contains x = 4 but not x = 5.
TEST(RectIG, InflateResizeAndIntersect) {
  TRectIG r(10, 10, 30, 20);
  r.Inflate(-1, -1);
  EXPECT_EQ(r, TRectIG(11, 11, 29, 19));
  // The four-value form moves each side outwards on its own: 11 - 40 = -29, 11 - 5 = 6, 29 + 40 =
  // 69, 19 + 5 = 24.
  r.Inflate(40, 5, 40, 5);
  EXPECT_EQ(r, TRectIG(-29, 6, 69, 24));
  TRectIG client(0, 0, 240, 320);
  client.Resize_Center(48, 48);
  // The margins are split evenly: (240 - 48) / 2 = 96 and (320 - 48) / 2 = 136.
  EXPECT_EQ(client, TRectIG(96, 136, 144, 184));
  EXPECT_EQ(TRectIG(0, 0, 10, 10).Intersect(TRectIG(5, -5, 20, 5)), TRectIG(5, 0, 10, 5));
  EXPECT_TRUE(TRectIG(0, 0, 10, 10).Intersect(TRectIG(10, 0, 20, 10)).IsNull());
  EXPECT_TRUE(TRectIG(0, 0, 5, 5).Contains(TPointIG(4, 0)));
  EXPECT_FALSE(TRectIG(0, 0, 5, 5).Contains(5, 0));
}

TEST(ColorIG, WordsHoldRedInTheLowByte) {
  TColorIG c = TColorIG::FromRGB(253, 2, 20);
  EXPECT_EQ(c.Value(), 0x1402FDu);
  EXPECT_EQ(c.R(), 253);
  // Each channel becomes 255 minus itself: 2, 253, 235, which is 0xEBFD02 with blue on top.
  EXPECT_EQ(c.Negative().Value(), 0xEBFD02u);
  EXPECT_EQ(TColoresIG::F_Magenta.Value(), 0xFF00FFu);
  EXPECT_FALSE(TColoresIG::F_None.IsColor());
}

TEST(ColorIG, DecodesTheSkinsColourTexts) {
  struct Decoded {
    const char* text;
    uint32_t color;
    int alpha;
  };
  // Texts put red first, the expected words put it last. Short forms double each digit, so the 8
  // in "#0F08" gives alpha 0x88.
  const Decoded good[] = {
      {"#FF0000", 0x0000FF, 255},   {"#00ff0080", 0x00FF00, 0x80}, {"#F00", 0x0000FF, 255},
      {"#0F08", 0x00FF00, 0x88},    {" #0A0A0A ", 0x0A0A0A, 255},  {"white", 0xFFFFFF, 255},
      {"LtGray", 0xC0C0C0, 255},    {"F_Yellow", 0x00FFFF, 255},   {"grey", 0x808080, 255},
      {"transparent", 0x000000, 0},
  };
  for (const Decoded& d : good) {
    TColorIG color(0x123456);
    int alpha = -1;
    EXPECT_TRUE(color.DecodeFromString(d.text, &alpha)) << d.text;
    EXPECT_EQ(color.Value(), d.color) << d.text;
    EXPECT_EQ(alpha, d.alpha) << d.text;
  }
  // Empty and unreadable texts change neither the colour nor the alpha.
  for (const char* bad :
       {"", "   ", "#", "#12345", "#GG0000", "#1234567", "rgb(1,2,3)", "purple", "FF0000"}) {
    TColorIG color(0x123456);
    int alpha = 77;
    EXPECT_FALSE(color.DecodeFromString(bad, &alpha)) << bad;
    EXPECT_EQ(color.Value(), 0x123456u) << bad;
    EXPECT_EQ(alpha, 77) << bad;
  }
  TColorIG color;
  // A null alpha pointer is accepted, a null text is refused.
  EXPECT_TRUE(color.DecodeFromString("#102030", nullptr));
  EXPECT_FALSE(color.DecodeFromString(nullptr, nullptr));
}
