// The self-painting properties: which elements paint which field, the values they read,
// the kind of magnitude 14, and every value painted with and without its label, at both
// scales, never outside its rectangle.
#include "PainterTestSupport.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/painters/PropertyPainter.h"

using namespace painter_test;

namespace {

// Tests the fields an element paints by itself: which types paint which, what values they read,
// and where the pixels fall. PintaPropiedad takes a value to show, or null for the element's own,
// and a background that may be left unfilled; the pixels are read once the surface is finished.
// The widest test goes through the choices of these three fields at both scales, with and without
// the label.
const int kFields[] = {kCampoColor, kCampoEstiloLinea, kCampoSimbolo};

TEST(PropertyPainter, ElementsPaintTheirOwnFieldsOnly) {
  struct Case {
    uint8_t type;
    bool colour, line, symbol;
  } cases[] = {
      {teTrack, true, true, false}, {teRuta, true, true, false},    {teBaliza, true, false, true},
      {tePOI, false, false, false}, {teLista, false, false, false}, {teGeoCode, false, false, false},
  };
  for (const Case& c : cases) {
    TElementoGPS e(c.type, "e");
    EXPECT_EQ(e.HayPintaPropiedad(kCampoColor), c.colour) << int(c.type);
    EXPECT_EQ(e.HayPintaPropiedad(kCampoEstiloLinea), c.line) << int(c.type);
    EXPECT_EQ(e.HayPintaPropiedad(kCampoSimbolo), c.symbol) << int(c.type);
    EXPECT_FALSE(e.HayPintaPropiedad(kCampoAdjuntos));
    Surface surface(240, 320);
    // A field the element does not paint answers false and must leave the surface as it was.
    EXPECT_FALSE(
        e.PintaPropiedad(surface.dc, TRectIG(0, 0, 100, 20), 0xFFFFFF, 0, kCampoAdjuntos, nullptr, true));
    EXPECT_EQ(CountOther(surface.Finish(), TRectIG(0, 0, 240, 320), surface.Ground()), 0);
  }
}

TEST(PropertyPainter, TheElementReadsItsValuesAndTheSymbolIsOfMagnitudeFourteen) {
  TOrvaneEngineInterface engine;
  EXPECT_EQ(engine.Magnitud_Campo(kCampoSimbolo), 14);
  EXPECT_NE(engine.Magnitud_Campo(kCampoColor), 14);
  EXPECT_NE(engine.Magnitud_Campo(kCampoEstiloLinea), 14);
  DString name;
  engine.Nombre_Campo(kCampoSimbolo, name, 1);
  EXPECT_STREQ(name.c_str(), "Symbol");

  TBaliza waypoint("Mill", TPuntoCoord());
  TValCampo v;
  ASSERT_TRUE(waypoint.Retorna_Val_Campo_Global1(kCampoSimbolo, v, false, false));
  EXPECT_EQ(v.number, -1.0);  // no symbol: the combo box shows "{E54}"
  EXPECT_STREQ(v.text.c_str(), "");
  waypoint.simbolo = 5;
  waypoint.color = 0x3C8E38;
  // The same v is filled again, so number and text must both be overwritten, here from -1 and
  // empty to 5 and Flag.
  waypoint.Retorna_Val_Campo_Global1(kCampoSimbolo, v, false, false);
  EXPECT_EQ(v.number, 5.0);
  EXPECT_STREQ(v.text.c_str(), "Flag");
  waypoint.Retorna_Val_Campo_Global1(kCampoColor, v, false, false);
  EXPECT_EQ(v.number, double(0x3C8E38));
  EXPECT_STREQ(v.text.c_str(), "Green");
  waypoint.color = 0x123456;  // not in the palette: its colour code
  waypoint.Retorna_Val_Campo_Global1(kCampoColor, v, false, false);
  // The low byte is red and is written first: 0x123456 has red 0x56, green 0x34 and blue 0x12.
  EXPECT_STREQ(v.text.c_str(), "#563412");
  EXPECT_FALSE(waypoint.Retorna_Val_Campo_Global1(kCampoEstiloLinea, v, false, false));

  TBaliza copy(waypoint);
  EXPECT_EQ(copy.simbolo, 5);
  EXPECT_EQ(copy.color, 0x123456);
}

// Every value of every property, as the combo box's rows paint them (the background
// 0xFF00FF, an option value) and as its closed box does (the element's own value).
TEST(PropertyPainter, EveryValuePaintsInsideItsRectangleWithAndWithoutItsLabel) {
  const uint32_t ink = 0x202020;
  for (int s : {1, 2}) {
    for (int field : kFields) {
      TElementoGPS element(field == kCampoSimbolo ? teBaliza : teTrack, "e");
      int count = 0;
      const PropertyChoice* choices = PropertyChoices(field, count);
      ASSERT_GT(count, 3);
      // The round at -1 passes null, so the element's own value is painted; from 0 on the option's
      // value takes its place.
      for (int i = -1; i < count; ++i) {
        TValCampo option;
        if (i >= 0) option.number = choices[i].value;
        const TValCampo* given = i >= 0 ? &option : nullptr;
        TRectIG rect(20 * s, 40 * s, 200 * s, 64 * s);
        int painted[2];
        TDibIG pictures[2];
        // The flag is also the index: painted[0] is the count without the label, painted[1] the
        // one with it.
        for (bool label : {false, true}) {
          Surface surface(240 * s, 100 * s);  // a strip of the 240 x 320 or 480 x 800 screen
          EXPECT_TRUE(element.PintaPropiedad(surface.dc, rect, 0xFF00FF, ink, field, given, label));
          EXPECT_TRUE(surface.dc.GetClipRect().IsNull());
          const TDibIG& picture = surface.Finish();
          uint32_t ground = surface.Ground();
          // These four strips together cover the whole surface outside the rectangle, so a single
          // stray pixel fails.
          EXPECT_EQ(CountOther(picture, TRectIG(0, 0, 240 * s, rect.top), ground), 0);
          EXPECT_EQ(CountOther(picture, TRectIG(0, rect.bottom, 240 * s, 100 * s), ground), 0);
          EXPECT_EQ(CountOther(picture, TRectIG(0, rect.top, rect.left, rect.bottom), ground), 0);
          EXPECT_EQ(CountOther(picture, TRectIG(rect.right, rect.top, 240 * s, rect.bottom), ground), 0);
          // The background 0xFF00FF asks for no fill, so the corner still shows the surface's
          // ground. A colour such as the white of the next test fills it.
          EXPECT_EQ(At(picture, rect.right - 1, rect.top), ground) << "the ground is left unpainted";
          painted[label] = CountOther(picture, rect, ground);
          pictures[label] = picture;
        }
        // Only a negative symbol may paint nothing without its label; in the round at -1 the
        // element's own simbolo decides.
        bool blank = field == kCampoSimbolo && (i >= 0 ? choices[i].value : element.simbolo) < 0;
        EXPECT_EQ(painted[0] == 0, blank) << field << " value " << i;
        // A pixel counts only if the label turned it to ink; ink that the value itself put there
        // is left out.
        int letters = 0;
        for (int y = rect.top; y < rect.bottom; ++y)
          for (int x = rect.left; x < rect.right; ++x)
            letters += At(pictures[1], x, y) == ink && At(pictures[0], x, y) != ink;
        EXPECT_GT(letters, 10 * s) << "the label adds its letters: " << field << " value " << i;
      }
    }
  }
}

TEST(PropertyPainter, AColourIsItsSwatchAndABackgroundFillsTheRectangle) {
  TTrackRutaBase track(teTrack, "t");
  track.color = int32_t(TColorIG::FromRGB(0xD3, 0x2F, 0x2F).Value());
  Surface surface(240, 320);
  TRectIG rect(10, 10, 130, 34);
  track.PintaPropiedad(surface.dc, rect, 0xFFFFFF, 0, kCampoColor, nullptr, false);
  const TDibIG& picture = surface.Finish();
  // The middle is (10 + 130) / 2 = 70 by (10 + 34) / 2 = 22. Right and bottom are exclusive: (129,
  // 33) is filled, while (130, 34) is still ground.
  EXPECT_EQ(At(picture, 70, 22), track.color);  // the swatch's middle
  EXPECT_EQ(At(picture, rect.left, rect.top), 0xFFFFFFu);
  EXPECT_EQ(At(picture, rect.right - 1, rect.bottom - 1), 0xFFFFFFu);
  EXPECT_EQ(At(picture, rect.right, rect.bottom), surface.Ground().Value());
}

TEST(PropertyPainter, AnEmptyRectangleOrClipPaintsNothingAndAnEarlierClipStays) {
  TBaliza waypoint("w", TPuntoCoord());
  waypoint.simbolo = 4;
  Surface surface(240, 320);
  EXPECT_TRUE(waypoint.PintaPropiedad(surface.dc, TRectIG(50, 50, 50, 80), 0xFFFFFF, 0, kCampoSimbolo,
                                      nullptr, true));
  surface.dc.SelectClipRect(TRectIG(0, 0, 60, 60));
  EXPECT_TRUE(waypoint.PintaPropiedad(surface.dc, TRectIG(100, 100, 200, 130), 0xFFFFFF, 0, kCampoSimbolo,
                                      nullptr, true));
  EXPECT_TRUE(waypoint.PintaPropiedad(surface.dc, TRectIG(40, 40, 140, 70), 0xFFFFFF, 0, kCampoSimbolo,
                                      nullptr, true));
  EXPECT_EQ(surface.dc.GetClipRect(), TRectIG(0, 0, 60, 60));
  const TDibIG& picture = surface.Finish();
  // The third rectangle, 40 to 140 by 40 to 70, is cut by the clip to 40 to 60 both ways. Its fill
  // reaches these edges, and paint from the second call would have widened them.
  EXPECT_EQ(InkBounds(picture, surface.Ground()), TRectIG(40, 40, 60, 60));
}

}  // namespace
