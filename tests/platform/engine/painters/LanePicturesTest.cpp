// The lane text's pictures: which characters have one, their sizes and formats, the
// marked variant, and a lane row drawn as the lane control draws it at both scales.
#include <cstring>

#include "PainterTestSupport.h"
#include "platform/engine/painters/LanePictures.h"

using namespace painter_test;

namespace {

const char kArrows[] = "abcdefghijn";
const char kSeparators[] = "123456789()";

bool Expected(int c) {
  if (c <= 0 || c >= 128) return false;
  return std::strchr(kArrows, c) || std::strchr(kSeparators, c) ||
         (c >= 'A' && c <= 'Z' && std::strchr(kArrows, c - 'A' + 'a'));
}

int Differing(const TDibIG& a, const TDibIG& b) {
  int n = 0;
  for (int y = 0; y < a.AbsHeight(); ++y)
    for (int x = 0; x < a.Width(); ++x) {
      int oa = 0, ob = 0;
      uint32_t ca = a.GetPixel(x, y, &oa).Value(), cb = b.GetPixel(x, y, &ob).Value();
      n += oa != ob || (oa > 0 && ca != cb);
    }
  return n;
}

TEST(LanePictures, EveryLaneCharacterHasItsPictureAndNoOtherDoes) {
  TOrvaneEngineInterface engine;
  for (int c = -5; c < 300; ++c) {
    TDibIG* p = engine.GetDibLaneInfoChar(c);
    ASSERT_EQ(p != nullptr, Expected(c)) << c;
    if (!p) continue;
    bool separator = std::strchr(kSeparators, c) != nullptr;
    EXPECT_EQ(p->Width(), separator ? 4 : 32) << char(c);
    EXPECT_EQ(p->AbsHeight(), 32) << char(c);
    EXPECT_EQ(p->BitsPerPixel(), 32);
    EXPECT_TRUE(p->Tiene_Alphas());
    EXPECT_EQ(p, engine.GetDibLaneInfoChar(c)) << "made once";
    // Every picture shows something but the plain lane without an arrow.
    EXPECT_EQ(OpaqueCount(*p) == 0, c == 'n') << char(c);
  }
}

TEST(LanePictures, TheMarkedVariantDiffersAndEveryArrowIsItsOwn) {
  for (const char* a = kArrows; *a; ++a) {
    TDibIG* plain = LanePicture(*a);
    TDibIG* marked = LanePicture(*a - 'a' + 'A');
    EXPECT_GT(Differing(*plain, *marked), 32 * 32 / 2) << *a;
    for (const char* b = a + 1; *b; ++b) EXPECT_GT(Differing(*plain, *LanePicture(*b)), 20) << *a << *b;
  }
  // '4' to '9' are dashed lines, as '1' is; the others differ.
  for (char c = '4'; c <= '9'; ++c) EXPECT_EQ(Differing(*LanePicture('1'), *LanePicture(c)), 0) << c;
  EXPECT_GT(Differing(*LanePicture('1'), *LanePicture('2')), 0);
  EXPECT_GT(Differing(*LanePicture('2'), *LanePicture('3')), 0);
  EXPECT_GT(Differing(*LanePicture('('), *LanePicture(')')), 0);
}

// "c1a1Af" drawn as the lane control does: a picture scaled by s, consecutive characters
// of one kind sharing their x, so three lanes 32 s wide and two lane lines 4 s wide.
TEST(LanePictures, ALaneRowTakesThirtyTwoPixelsPerLaneAtEachScale) {
  const uint32_t ground = 0x383028, tile = TColorIG::FromRGB(0x19, 0x76, 0xD2).Value();
  for (int s : {1, 2}) {
    Surface surface(240 * s, s == 1 ? 320 : 800, ground);
    int x = 10, top = 50, previousWidth = 0, previousKind = -1;
    int laneX[3], n = 0, lineX[2], m = 0;
    for (char c : std::string("c1a1Af")) {
      TDibIG* p = LanePicture(c);
      int kind = c >= '1' && c <= '9';
      if (kind != previousKind) {
        x += previousWidth;
        if (kind)
          lineX[m++] = x;
        else
          laneX[n++] = x;
      }
      int w = p->Width() * s, h = p->AbsHeight() * s;
      surface.dc.StretchDIBits_Transparent(TRectIG(x, top, x + w, top + h), TRectIG(0, 0, p->Width(), 32), p,
                                           TColoresIG::F_None);
      previousWidth = w;
      previousKind = kind;
    }
    const TDibIG& picture = surface.Finish();
    ASSERT_EQ(n, 3);
    EXPECT_EQ(laneX[1] - laneX[0], 32 * s + 4 * s);
    EXPECT_EQ(laneX[2] - laneX[1], 32 * s + 4 * s);
    EXPECT_EQ(x + previousWidth - 10, 3 * 32 * s + 2 * 4 * s);
    // The lane to take stands on its tile; the others on the ground. A dash of each
    // lane line is light.
    EXPECT_EQ(At(picture, laneX[2] + 4 * s, top + 28 * s), tile) << s;
    EXPECT_EQ(At(picture, laneX[0] + 4 * s, top + 28 * s), ground) << s;
    for (int i = 0; i < 2; ++i) EXPECT_EQ(At(picture, lineX[i] + 2 * s, top + 5 * s), 0xF5F5F5u) << s;
    EXPECT_EQ(CountOther(picture, TRectIG(0, 0, 240 * s, top), ground), 0);
    EXPECT_EQ(CountOther(picture, TRectIG(0, top + 32 * s, 240 * s, top + 40 * s), ground), 0);
  }
}

}  // namespace
