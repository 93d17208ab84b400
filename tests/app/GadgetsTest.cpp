// The navigation gadgets in pixels: the goal arrow (picture, red copy, drawn arrow), the
// next manoeuvre's fit and corner cases, and the satellite sky plot.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/ControlsFixture.h"
#include "app/GadgetArrowGoto.h"
#include "app/GadgetMapaSatelites.h"
#include "app/GadgetNextManuobre.h"
#include "platform/engine/DibIG.h"
#include "platform/engine/painters/MapaSatelites.h"

namespace app_test {
namespace {

// Paints gadgets on a small screen and judges them by the coloured pixels they leave. Add puts a
// gadget into the fixture's holder box, the fields object supplies the bearing, deviation and
// manoeuvre it reads, Paint draws, and Where scans a screen rectangle for one colour and returns
// the count and bounding box. Fields and gadget properties therefore have to be set before Paint,
// and pixels read after it. Teal marks the skin's arrow picture and green the manoeuvre pictures
// made here.
constexpr int kDegrees = 40;
constexpr uint32_t kTeal = 0x009688;
constexpr uint32_t kGreen = 0x00FF00;

// The extent of the pixels near a colour inside a rectangle; empty when none.
struct Extent {
  int count = 0;
  // The edges start inside out so that the first matching pixel sets all four. With a count of 0
  // they stay that way, so the box means nothing until the count has been checked.
  TRectIG box{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
};

class Gadgets : public ControlsTest {
 protected:
  explicit Gadgets(platform::DisplayConfig screen = {240, 320, 96}) : ControlsTest(screen) {
    ShowElement("");
    holder = Find<TPDAUIEngineElementBox>("holder");
    // -1000 stands for no bearing: no arrow is drawn until a test sets one. The deviation of 0
    // keeps the arrow in its own colour.
    fields.Set(kCampoRumboObjetivo, -1000, "", kDegrees);
    fields.Set(kCampoDesvio, 0, "", kDegrees);
  }

  template <class Gadget>
  Gadget* Add(Gadget* gadget, int x, int y, int w, int h) {
    holder->AddChild(gadget, nullptr, nullptr);
    gadget->SetBounds(x, y, w, h);
    return gadget;
  }
  TRectIG Screen(TPDAUIEngineElement* element) { return element->GetScreenRect(); }
  Extent Where(const TRectIG& rect, uint32_t rgb, int tolerance = 30) {
    Extent e;
    for (int y = rect.top; y < rect.bottom; y++)
      for (int x = rect.left; x < rect.right; x++) {
        if (!Near(Pixel(x, y), rgb, tolerance)) continue;
        e.count++;
        // Right and bottom lie one past the last pixel, as in the rectangles it is compared with:
        // a single match at 5, 7 gives the box 5, 7, 6, 8.
        e.box = TRectIG(std::min(e.box.left, x), std::min(e.box.top, y), std::max(e.box.right, x + 1),
                        std::max(e.box.bottom, y + 1));
      }
    return e;
  }
  // A picture of one solid colour, with opaque alpha or none.
  std::unique_ptr<TDibIG> Picture(int w, int h, bool alpha, TColorIG colour = TColorIG(0x00FF00)) {
    // The default green reads the same in TColorIG's byte order and in the screen's, where red and
    // blue change places.
    auto dib = std::make_unique<TDibIG>();
    dib->Crea(w, h, 32, 0, nullptr, alpha);
    for (int y = 0; y < h; y++)
      for (int x = 0; x < w; x++) dib->PutPixel(x, y, colour, 255);
    return dib;
  }

  TPDAUIEngineElementBox* holder = nullptr;
};

TEST_F(Gadgets, TheArrowPointsAtTheGoalsBearing) {
  auto* arrow = Add(new TGadgetArrowGoto(app.get()), 20, 20, 64, 64);
  ASSERT_NE(arrow->image, nullptr);
  TRectIG rect = Screen(arrow);
  int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  // -360 still draws and -360.5 does not, which puts the lower limit at -360. With unit 0 the
  // picture takes the bearing as radians, so 1.5707963, a quarter turn, points right just as 90
  // degrees does.
  const struct {
    double bearing;
    int unit;
    const char* tip;  // where the picture's tip lies: "up", "right", or "" for nothing drawn
  } cases[] = {{0, kDegrees, "up"},   {90, kDegrees, "right"}, {-360, kDegrees, "up"},
               {-1000, kDegrees, ""}, {-360.5, kDegrees, ""},  {1.5707963, 0, "right"} /* radians */};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.bearing << " unit " << c.unit);
    fields.Set(kCampoRumboObjetivo, c.bearing, "", c.unit);
    Paint();
    Extent teal = Where(rect, kTeal);
    if (*c.tip == 0) {
      EXPECT_EQ(teal.count, 0);
      continue;
    }
    ASSERT_GT(teal.count, 50);
    if (std::string(c.tip) == "up") {
      // Half of the 64-pixel gadget is 32, so teal more than 20 above the centre comes within 12
      // pixels of the gadget's top edge.
      EXPECT_LT(teal.box.top, cy - 20);
      EXPECT_NEAR((teal.box.left + teal.box.right) / 2, cx, 3);
    } else {
      EXPECT_GT(teal.box.right, cx + 20);
      EXPECT_NEAR((teal.box.top + teal.box.bottom) / 2, cy, 3);
    }
  }
}

// Far off the goal's bearing a coloured copy is drawn and freed; the cached picture stays
// as it is. Otherwise the cached picture itself becomes 16-bit with alpha, for good.
TEST_F(Gadgets, OffCourseTheArrowIsAColouredCopy) {
  auto* arrow = Add(new TGadgetArrowGoto(app.get()), 20, 20, 64, 64);
  TDibIG before = *arrow->image;
  TRectIG rect = Screen(arrow);
  fields.Set(kCampoRumboObjetivo, 0, "", kDegrees);
  // Just past the limit: the 50.0 set further down still gives the teal picture.
  fields.Set(kCampoDesvio, 50.1);
  Paint();
  EXPECT_EQ(Where(rect, kTeal).count, 0);
  int tinted = 0;
  for (int y = rect.top; y < rect.bottom; y++)
    for (int x = rect.left; x < rect.right; x++) {
      uint32_t p = Pixel(x, y);
      // The filter's grey lands in red: no green, no blue, a strong red.
      tinted += ((p >> 8) & 0xFF) < 8 && (p & 0xFF) < 8 && ((p >> 16) & 0xFF) > 60;
    }
  EXPECT_GT(tinted, 50);
  ASSERT_EQ(arrow->image->BitsPerPixel(), before.BitsPerPixel()) << "the cached picture is not filtered";
  for (int y = 0; y < before.AbsHeight(); y++)
    for (int x = 0; x < before.Width(); x++) ASSERT_EQ(arrow->image->GetPixel(x, y), before.GetPixel(x, y));
  // This has to follow the comparison above, because painting on course converts the cached
  // picture and it would no longer match the copy taken at the start.
  fields.Set(kCampoDesvio, 50.0);
  Paint();
  EXPECT_GT(Where(rect, kTeal).count, 50);
  EXPECT_EQ(arrow->image->BitsPerPixel(), 16);
  EXPECT_TRUE(arrow->image->Tiene_Alphas());
}

TEST_F(Gadgets, AWideArrowKeepsItsPictureSquare) {
  auto* arrow = Add(new TGadgetArrowGoto(app.get()), 10, 10, 100, 60);
  fields.Set(kCampoRumboObjetivo, 0, "", kDegrees);
  Paint();
  // The spare width is shared between the sides: (100 - 60) / 2 = 20, which leaves a 60 by 60
  // square.
  EXPECT_EQ(arrow->padding.left, 20);
  EXPECT_EQ(arrow->padding.right, 20);
  Extent teal = Where(Screen(arrow), kTeal);
  TRectIG rect = Screen(arrow);
  EXPECT_GE(teal.box.left, rect.left + 20);
  EXPECT_LE(teal.box.right, rect.right - 20);
}

// Without the skin's picture the arrow is drawn, 5/12 of the smaller inner side from the
// centre each way, in the foreground colour; b = 0 points up, b = 90 right, whatever the unit.
TEST_F(Gadgets, WithoutAPictureTheArrowIsDrawn) {
  auto* arrow = Add(new TGadgetArrowGoto(app.get()), 20, 20, 64, 64);
  arrow->image = nullptr;
  arrow->foreground[StateNormal] = TColorIG(0x0000FF);  // red, 0xFF0000 on the screen
  TRectIG rect = Screen(arrow);
  int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  // In whole numbers 62 * 5 / 12 = 310 / 12 = 25, so the arrow spans about 50 pixels from end to
  // end.
  int r = (64 - 2) * 5 / 12;  // the inner side is the outer less the paddings
  fields.Set(kCampoRumboObjetivo, 0, "", 0);
  Paint();
  Extent up = Where(rect, 0xFF0000, 10);
  ASSERT_GT(up.count, 20);
  EXPECT_GT(up.box.Height(), up.box.Width());
  EXPECT_NEAR(up.box.top, cy - r, 2);
  EXPECT_NEAR(up.box.bottom, cy + r, 2);
  // The drawn arrow takes 90 as degrees even with unit 0, where the picture would be turned by 90
  // radians.
  fields.Set(kCampoRumboObjetivo, 90, "", 0);
  Paint();
  Extent right = Where(rect, 0xFF0000, 10);
  EXPECT_GT(right.box.Width(), right.box.Height());
  EXPECT_NEAR(right.box.left, cx - r, 2);
  // The head is at the goal's end: more pixels in the right half than the left.
  int leftHalf = Where(TRectIG(rect.left, rect.top, cx, rect.bottom), 0xFF0000, 10).count;
  EXPECT_GT(right.count - leftHalf, leftHalf);
  fields.Set(kCampoRumboObjetivo, -1000, "", 0);
  Paint();
  EXPECT_EQ(Where(rect, 0xFF0000, 10).count, 0);
}

// The manoeuvre picture fitted into the gadget, or small in the corner with the arrow.
TEST_F(Gadgets, TheNextManoeuvreFitsItsPictureOrDrawsTheCornerCase) {
  // Off-road the picture's width decides: 40 goes to the corner beside the arrow, 64 is fitted and
  // the arrow left out. On-road a width of 40 is fitted as well. The number -1 means no manoeuvre
  // and brings the arrow in either mode, with the picture, if there is one, in the corner.
  const struct {
    const char* name;
    int onRoad;
    double number;
    int pictureWidth;  // 0: no picture
    bool fitted, corner, arrowDrawn;
  } cases[] = {
      {"on-road, no picture", 1, 0, 0, false, false, false},
      {"off-road, narrow picture", 0, 2, 40, false, true, true},
      {"off-road, wide picture", 0, 2, 64, true, false, false},
      {"on-road, narrow picture", 1, 2, 40, true, false, false},
      {"no manoeuvre, on-road", 1, -1, 64, false, true, true},
      {"no manoeuvre, no picture", 0, -1, 0, false, false, true},
  };
  auto* next = Add(new TGadgetNextManuobre(app.get(), kCampoManiobra), 20, 20, 96, 96);
  TRectIG rect = Screen(next);
  fields.Set(kCampoRumboObjetivo, 0, "", kDegrees);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    app->engine.config.onRoadMode = c.onRoad;
    // The field holds only a raw pointer, so the picture has to live until Paint and the checks
    // are done.
    std::unique_ptr<TDibIG> picture =
        c.pictureWidth ? Picture(c.pictureWidth, c.pictureWidth, true) : nullptr;
    fields.Set(kCampoManiobra, c.number).picture = picture.get();
    Paint();
    Extent green = Where(rect, kGreen, 10);
    EXPECT_EQ(next->image, picture.get());
    EXPECT_EQ(Where(rect, kTeal).count > 0, c.arrowDrawn);
    // A width of 40 leaves (96 - 40) / 2 = 28 on each side, and 64 leaves 16.
    int inset = (96 - c.pictureWidth) / 2;  // at its own size, centred
    if (c.fitted) {
      EXPECT_EQ(green.box,
                TRectIG(rect.left + inset, rect.top + inset, rect.right - inset, rect.bottom - inset));
    }
    if (c.corner) {
      // The corner picture measures 32 by 32 whether its source is 40 or 64 wide.
      EXPECT_EQ(green.box, TRectIG(rect.right - 32, rect.top, rect.right, rect.top + 32));
    }
    if (!c.fitted && !c.corner) {
      EXPECT_EQ(green.count, 0);
    }
  }
}

TEST_F(Gadgets, TheFitCasesOfTheManoeuvrePicture) {
  app->engine.config.onRoadMode = 1;
  // Where a picture is fitted by aspect, the width follows from the box height: 100 by 115 in a
  // 100-pixel square gives 100 * 100 / 115 = 86, and (100 - 86) / 2 = 7 on the left, hence 7 to
  // 93. An 80-pixel picture in a 200 by 100 box keeps its size with AlignCenter, at (200 - 80) / 2
  // = 60, but grows to the full 100 with AlignStart.
  const struct {
    const char* name;
    int w, h;  // box
    int pw, ph;
    bool alpha;
    int align;
    // Without alpha the 100-pixel picture shrinks to 92, which centred would start at (200 - 92) /
    // 2 = 54; it is drawn 3 further right, at 57.
    TRectIG drawn;  // relative to the box
  } cases[] = {
      {"own size, centred", 200, 100, 100, 100, true, AlignCenter, {50, 0, 150, 100}},
      {"square, centred", 200, 100, 100, 100, true, AlignStart, {50, 0, 150, 100}},
      {"small picture at its size", 200, 100, 80, 80, true, AlignCenter, {60, 10, 140, 90}},
      {"small picture to the square", 200, 100, 80, 80, true, AlignStart, {50, 0, 150, 100}},
      {"a little taller than the box", 100, 100, 100, 115, true, AlignCenter, {7, 0, 93, 100}},
      {"much taller: fitted by aspect", 100, 100, 50, 150, true, AlignCenter, {33, 0, 66, 100}},
      {"box too small: fitted by aspect", 100, 30, 60, 60, true, AlignCenter, {35, 0, 65, 30}},
      {"wide picture in a tall box", 100, 100, 200, 100, true, AlignStart, {0, 0, 100, 100}},
      {"no alpha: smaller and right", 200, 100, 100, 100, false, AlignCenter, {57, 4, 149, 96}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto* next = Add(new TGadgetNextManuobre(app.get(), kCampoManiobra), 10, 10, c.w, c.h);
    next->align = c.align;
    std::unique_ptr<TDibIG> picture = Picture(c.pw, c.ph, c.alpha);
    fields.Set(kCampoManiobra, 3).picture = picture.get();
    Paint();
    TRectIG rect = Screen(next);
    TRectIG expected = c.drawn;
    expected.Offset(rect.left, rect.top);
    EXPECT_EQ(Where(rect, kGreen, 10).box, expected);
    // The next row adds its gadget at the same place, so this one must go or its green could be
    // counted too.
    holder->RemoveChild(next);
  }
}

TEST_F(Gadgets, TheManoeuvreGadgetsArrowFollowsItsBounds) {
  auto* next = Add(new TGadgetNextManuobre(app.get(), kCampoManiobra), 12, 14, 80, 70);
  EXPECT_EQ(next->minimumWidth, 64);
  // The inner arrow gets the gadget's own left and top, 12 and 14 and not 0, 0, even though the
  // gadget is its parent.
  EXPECT_EQ(next->arrow.left, 12);
  EXPECT_EQ(next->arrow.top, 14);
  EXPECT_EQ(next->arrow.width, 80);
  EXPECT_EQ(next->arrow.height, 70);
  EXPECT_EQ(next->arrow.parent, next);
}

TEST_F(Gadgets, TheSkyPlotPlacesSatellitesByElevationAndAzimuth) {
  // At elevation 90 the point is the centre, so the azimuth of 123 must have no effect.
  TSateliteGPS zenith{7, 90.0f, 123.0f, false};
  TSateliteGPS east{12, 0.0f, 90.0f, true};
  TSateliteGPS north{31, 0.0f, 0.0f, false};
  EXPECT_EQ(TGadgetMapaSatelites::SkyPoint(zenith, 100, 80, 60), TPointIG(100, 80));
  // The horizon lies 7 pixels inside the radius: 60 - 7 = 53, so east is at x = 100 + 53 and north
  // at y = 80 - 53 = 27.
  EXPECT_EQ(TGadgetMapaSatelites::SkyPoint(east, 100, 80, 60), TPointIG(153, 80));
  EXPECT_EQ(TGadgetMapaSatelites::SkyPoint(north, 100, 80, 60), TPointIG(100, 27));
  EXPECT_STREQ(TGadgetMapaSatelites::Label(7).c_str(), "07");
  EXPECT_STREQ(TGadgetMapaSatelites::Label(12).c_str(), "12");

  TMapaSatelites map;
  map.satelites.Crece(4);
  map.satelites.slots[0] = new TSateliteGPS(zenith);
  map.satelites.slots[2] = new TSateliteGPS(east);  // positions 1 and 3 stay empty
  auto* sky = Add(new TGadgetMapaSatelites(app.get()), 20, 20, 120, 120);
  sky->satelliteMap = &map;
  sky->background[StateNormal].kind = BackgroundColor;
  // TColorIG keeps red in the low byte, so this shows as 0x1B3A57 on the screen, the order in
  // which Where takes its colours.
  sky->background[StateNormal].color = TColorIG(0x573A1B);
  Paint();
  SaveScreen("gadgets-sky-plot");
  TRectIG rect = Screen(sky);
  int cx = (rect.left + rect.right) / 2, cy = (rect.top + rect.bottom) / 2;
  Extent used = Where(rect, 0x4B57B3, 6);  // the fill of a satellite in the fix
  ASSERT_GT(used.count, 20);
  // The gadget is 120 wide, so its radius is 60 and the eastern satellite on the horizon sits 53
  // right of the middle.
  EXPECT_NEAR((used.box.left + used.box.right) / 2, cx + 60 - 7, 4);
  EXPECT_NEAR((used.box.top + used.box.bottom) / 2, cy, 3);
  Extent label = Where(TRectIG(cx - 12, cy - 10, cx + 12, cy + 10), 0xECEFF1, 6);
  EXPECT_GT(label.count, 20) << "the sky label picture under the zenith satellite";
}

}  // namespace
}  // namespace app_test
