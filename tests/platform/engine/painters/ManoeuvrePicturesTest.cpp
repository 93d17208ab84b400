// The pictures of fields 314, 319 and 372: formats and sizes, the direction each one
// shows, the key colour of the pictures without alpha, and how they follow the drive.
#include <set>

#include "PainterTestSupport.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/painters/ManoeuvrePictures.h"
#include "platform/engine/world/Fields.h"

using namespace painter_test;

namespace {

constexpr uint32_t kKey = 0xFF00FF;
const uint32_t kArrowBlue = TColorIG::FromRGB(0x1E, 0x88, 0xE5).Value();

bool IsLeft(int kind) {
  return kind == world::kSharpLeft || kind == world::kLeft || kind == world::kSlightLeft;
}
bool IsRight(int kind) {
  return kind == world::kSlightRight || kind == world::kRight || kind == world::kSharpRight;
}

// Mean column of the pixels of one colour, against the picture's centre: <0 left, >0 right.
double ColumnOffset(const TDibIG& p, uint32_t colour) {
  double sum = 0;
  int n = 0;
  for (int y = 0; y < p.AbsHeight(); ++y)
    for (int x = 0; x < p.Width(); ++x)
      if ((p.GetPixel(x, y).Value() & 0xFFFFFF) == colour) {
        sum += x + 0.5 - p.Width() / 2.0;
        ++n;
      }
  return n ? sum / n : 0.0;
}

class ManoeuvrePictures : public WorldFixture {
 protected:
  TValCampo Read(int field) {
    TValCampo v;
    engine.Mundo().Retorna_Val_Campo_Global(static_cast<TEnumCampo>(field), v, false, false);
    return v;
  }
};

TEST_F(ManoeuvrePictures, EveryManoeuvreOfTheWorldHasBothViewsInTheirFormats) {
  const world::World& w = Motor().world();
  for (const world::Manoeuvre& m : w.demoRoute.manoeuvres) {
    TDibIG* next = ManoeuvrePicture(w, w.demoRoute, m, false);
    TDibIG* later = ManoeuvrePicture(w, w.demoRoute, m, true);
    ASSERT_TRUE(next && later);
    // The next manoeuvre: 64 wide (the gadget fits it), 32 bits with alpha, top-down.
    EXPECT_EQ(next->Width(), 64);
    EXPECT_EQ(next->Height(), -64);
    EXPECT_EQ(next->BitsPerPixel(), 32);
    EXPECT_TRUE(next->Tiene_Alphas());
    // The one after: under 48 wide (the gadget's corner case off-road), 16 bits, no
    // alpha, bottom-up, its corners the key colour.
    EXPECT_EQ(later->Width(), 40);
    EXPECT_EQ(later->Height(), 40);
    EXPECT_EQ(later->BitsPerPixel(), 16);
    EXPECT_FALSE(later->Tiene_Alphas());
    EXPECT_EQ(later->GetPixel(0, 0).Value() & 0xFFFFFF, kKey);
    EXPECT_EQ(later->GetPixel(39, 39).Value() & 0xFFFFFF, kKey);
    EXPECT_EQ(ManoeuvrePicture(w, w.demoRoute, m, false), next) << "kept, not made again";
    // The arrow bends the way the route turns.
    double side = ColumnOffset(*next, kArrowBlue);
    EXPECT_EQ(side < -1.0, IsLeft(m.kind)) << m.instruction;
    EXPECT_EQ(side > 1.0, IsRight(m.kind)) << m.instruction;
  }
  TDibIG* camera = SpeedCameraPicture();
  EXPECT_EQ(camera->Width(), 52);
  EXPECT_EQ(camera->Height(), -52);
  EXPECT_EQ(camera->BitsPerPixel(), 16);
  EXPECT_TRUE(camera->HasAlphaPlane());
}

TEST_F(ManoeuvrePictures, EachKindOfTurnPointsItsWay) {
  for (int kind = 0; kind < 8; ++kind) {
    JunctionShape shape = ShapeOfKind(kind);
    double side = ColumnOffset(*JunctionPicture(shape, false), kArrowBlue);
    if (kind == world::kUTurn) continue;  // comes back beside itself
    EXPECT_EQ(side < -1.0, IsLeft(kind)) << kind;
    EXPECT_EQ(side > 1.0, IsRight(kind)) << kind;
    EXPECT_EQ(std::abs(side) <= 1.0, kind == world::kStraight) << kind;
  }
}

TEST_F(ManoeuvrePictures, TheJunctionsOfTheDemoDriveShowTheirRoads) {
  const world::World& w = Motor().world();
  std::set<std::string> shapes;
  for (const world::Manoeuvre& m : w.demoRoute.manoeuvres) {
    JunctionShape shape = ShapeOfManoeuvre(w, w.demoRoute, m);
    EXPECT_EQ(shape.Exit().angle < 0, IsLeft(m.kind)) << shape.Key();
    EXPECT_EQ(std::count_if(shape.branches.begin(), shape.branches.end(), [](auto& b) { return b.exit; }), 1);
    shapes.insert(shape.Key());
  }
  // Eight junctions, no two alike: the T-junctions, the crossing and the bends between
  // roads of different classes each have their own picture.
  EXPECT_EQ(shapes.size(), 8u);
  EXPECT_EQ(ShapeOfManoeuvre(w, w.demoRoute, w.demoRoute.manoeuvres[1]).branches.size(), 3u);  // a crossing
}

// Drawn as the next-manoeuvre gadget draws them, with the skin's key colour, at both
// scales: the pictures without alpha leave no magenta, those with alpha blend.
TEST_F(ManoeuvrePictures, PicturesLandOnTheScreenWithoutTheirBackground) {
  const world::World& w = Motor().world();
  const uint32_t ground = 0xF1EFEC;
  for (const world::Manoeuvre& m : w.demoRoute.manoeuvres) {
    for (int s : {1, 2}) {
      Surface surface(240 * s, s == 1 ? 320 : 800, ground);
      TDibIG* later = ManoeuvrePicture(w, w.demoRoute, m, true);
      TDibIG* next = ManoeuvrePicture(w, w.demoRoute, m, false);
      TRectIG a(10, 10, 10 + 40 * s, 10 + 40 * s), b(100, 10, 100 + 64 * s, 10 + 64 * s);
      surface.dc.StretchDIBits_Transparent(a, TRectIG(0, 0, 40, 40), later, kKey);
      surface.dc.StretchDIBits_Transparent(b, TRectIG(0, 0, 64, 64), next, kKey);
      const TDibIG& picture = surface.Finish();
      for (int y = 0; y < picture.AbsHeight(); ++y)
        for (int x = 0; x < picture.Width(); ++x) {
          TColorIG c = picture.GetPixel(x, y);
          ASSERT_FALSE(c.R() > 200 && c.B() > 200 && c.G() < 120) << x << "," << y << " scale " << s;
        }
      EXPECT_EQ(At(picture, a.left, a.top), ground);             // a keyed corner
      EXPECT_EQ(At(picture, b.left, b.top), ground);             // a clear corner
      uint32_t tile = later->GetPixel(4, 4).Value() & 0xFFFFFF;  // the dark tile, in 16 bits
      EXPECT_LT(TColorIG(tile).R() + TColorIG(tile).G() + TColorIG(tile).B(), 3 * 0x40);
      EXPECT_EQ(At(picture, a.left + 4 * s, a.top + 4 * s), tile);
      // The way through, in blue, stands where the picture has it.
      EXPECT_EQ(At(picture, b.left + 32 * s, b.top + 60 * s), kArrowBlue) << m.instruction;
      EXPECT_EQ(CountOther(picture, TRectIG(0, 10 + 64 * s, 240 * s, 320), ground), 0);
    }
  }
}

// Round the demo loop on the manual clock: fields 314 and 372 change picture at every
// junction, each the picture of the manoeuvre ahead; field 319 shows the camera sign.
TEST_F(ManoeuvrePictures, ThePicturesChangeAtEachJunctionOfTheDrive) {
  const world::World& w = Motor().world();
  Advance(6000);  // a fix
  TDibIG* last = Read(kCampoManiobra).picture;
  ASSERT_NE(last, nullptr);
  std::set<TDibIG*> seen{last};
  int junctions = 0;
  double ahead = Read(kCampoDistManiobra).number;
  for (int second = 0; second < 1500 && junctions < 9; ++second) {
    Advance(1000);
    double now = Read(kCampoDistManiobra).number;
    TValCampo next = Read(kCampoManiobra), later = Read(kCampoManiobra2);
    if (now > ahead + 1.0) {  // a junction passed
      ++junctions;
      EXPECT_NE(next.picture, last) << "junction " << junctions;
      last = next.picture;
      seen.insert(next.picture);
    } else {
      EXPECT_EQ(next.picture, last);
    }
    ahead = now;
    world::DriveState s = Motor().drive().At(GetTickCountAdv());
    for (size_t i = 0; i < w.demoRoute.manoeuvres.size(); ++i) {
      const world::Manoeuvre& m = w.demoRoute.manoeuvres[i];
      if (std::abs(m.dist - s.dist - now) < 2.0 ||
          std::abs(m.dist + w.demoRoute.Length() - s.dist - now) < 2.0) {
        EXPECT_EQ(next.picture, ManoeuvrePicture(w, w.demoRoute, m, false));
        const world::Manoeuvre& after = w.demoRoute.manoeuvres[(i + 1) % w.demoRoute.manoeuvres.size()];
        EXPECT_EQ(later.picture, ManoeuvrePicture(w, w.demoRoute, after, true));
      }
    }
    TValCampo camera = Read(kCampoRadar);
    EXPECT_EQ(camera.picture, camera.number >= 0 ? SpeedCameraPicture() : nullptr);
  }
  EXPECT_GE(junctions, 8);
  EXPECT_EQ(seen.size(), 8u);
}

}  // namespace
