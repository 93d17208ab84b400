/*
 * Checks how the engine turns points into addresses and addresses back into points, finds a place
 * by its kind, and takes the car or the map to it. The fixture starts the demo at kStart and the
 * tests pass later ticks by hand, since the car's position and the state of its receiver depend on
 * the tick asked for. Going to a place changes the drive, the map and the last destination
 * together, so those tests compare all three. The last test needs no engine: it formats places on
 * their own.
 */
#include <gtest/gtest.h>

#include "platform/engine/world/WorldTestSupport.h"

using namespace world;

namespace {

constexpr uint32_t kStart = 1000;

// Gives the point at the fraction f of the line's length, not of its number of points. With
// segments of 30 and 70 and f = 0.61, wanted is 61; the first segment takes 30 and the point lies
// 31/70 along the second. The line needs at least one point, because back() is the fallback.
TPuntoCoord PointAlong(const std::vector<TPuntoCoord>& line, double f) {
  double total = 0;
  for (size_t i = 0; i + 1 < line.size(); ++i) total += line[i].Distancia(line[i + 1]);
  double wanted = f * total;
  for (size_t i = 0; i + 1 < line.size(); ++i) {
    double len = line[i].Distancia(line[i + 1]);
    // For f above 0, wanted never reaches 0, since an exact match returns here. A segment of
    // length 0 is therefore passed over and never divided by.
    if (wanted <= len) return line[i].Interpola(line[i + 1], wanted / len);
    wanted -= len;
  }
  // Reached when rounding leaves a little of wanted after the last segment, or when the line has a
  // single point.
  return line.back();
}

// Each test gets its own engine, so a test may empty the favourites or switch off routing without
// affecting the others.
class Places : public ::testing::Test {
 protected:
  void SetUp() override { worldtest::StartDemo(engine, kStart); }
  WorldEngine engine;
};

// Goes both ways: a point on a range must give its street and number, and that street and number
// must lead back to the point.
TEST_F(Places, HouseNumbersAtBothEndsOfEveryRangeAndBetween) {
  const World& w = engine.world();
  ASSERT_FALSE(w.ranges.empty());
  for (const auto& range : w.ranges) {
    const std::string& street = w.roads[range.road].name;
    struct Probe {
      TPuntoCoord at;
      int number;
    } probes[] = {{range.line.front(), range.from}, {range.line.back(), range.to}};
    for (const auto& p : probes) {
      TGeoCode place;
      ASSERT_TRUE(engine.ReverseGeocode(p.at, place));
      EXPECT_STREQ(place.calle.c_str(), street.c_str());
      EXPECT_EQ(place.numero, p.number) << street;
      EXPECT_STREQ(place.ciudad.c_str(), "Lindmoor");
      EXPECT_TRUE(place.TieneCoord());
    }
    // Between the ends, wherever the range's own street is the nearest road (not where a
    // cross street runs): a number of the range's parity, whose point lies back where it
    // was asked.
    int probed = 0;
    for (double f : {0.13, 0.37, 0.61, 0.87}) {
      TPuntoCoord at = PointAlong(range.line, f);
      // Names are compared, not road indices, so another road of the same name still counts as
      // this street.
      if (w.roads[w.NearestRoad(at).road].name != street) continue;
      ++probed;
      TGeoCode place;
      ASSERT_TRUE(engine.ReverseGeocode(at, place));
      // Ranges may run downwards, hence min and max. The bounds are strict, because the end
      // numbers belong to the ends probed above.
      EXPECT_GT(place.numero, std::min(range.from, range.to)) << street;
      EXPECT_LT(place.numero, std::max(range.from, range.to)) << street;
      // Also holds when the numbers fall: from 21 with a step of 2, house 17 gives -4 % 2 = 0,
      // while 18 would give -1.
      EXPECT_EQ((place.numero - range.from) % range.step, 0);
      // Only street and number are given, so the address must be found without a town. A house
      // number stands for a stretch of the line, so the point comes back close to the one asked
      // for and not exactly on it.
      TGeoCode typed;
      typed.calle = street.c_str();
      typed.numero = place.numero;
      ASSERT_TRUE(engine.RecomputeCoord(typed));
      EXPECT_LT(typed.coord.Distancia(at), 12.0) << street << " " << place.numero;
    }
    // Probes near a cross street are skipped; without this check a range could lose all four and
    // still pass.
    EXPECT_GT(probed, 0) << street;
  }
}

// One place object is refined step by step, so each call has to replace the coordinate the
// previous one left: first the town's centre, then the street, then the street again for a number
// it doesn't have.
TEST_F(Places, RecomputeTakesTheHouseThenTheStreetThenTheTown) {
  TGeoCode place;
  EXPECT_FALSE(engine.RecomputeCoord(place));
  place.ciudad = "Lindmoor";
  ASSERT_TRUE(engine.RecomputeCoord(place));
  EXPECT_LT(place.coord.Distancia(engine.world().centre), 0.01);
  place.calle = "Church Lane";
  ASSERT_TRUE(engine.RecomputeCoord(place));
  TPuntoCoord street = place.coord;
  place.numero = 9999;  // outside every range: the street's middle
  ASSERT_TRUE(engine.RecomputeCoord(place));
  EXPECT_EQ(place.coord, street);
  place.calle = "Nowhere Road";
  place.ciudad = "Elsewhere";
  // Cleared by hand, as the earlier calls set it; otherwise the last check could not tell a failed
  // call from a coordinate left over.
  place.conCoord = false;
  EXPECT_FALSE(engine.RecomputeCoord(place));
  EXPECT_FALSE(place.TieneCoord());
}

TEST_F(Places, GetGeocodeByKind) {
  TGeoCode place;
  // The current position depends on the tick: the receiver has no fix at the start and has one
  // 60000 ticks later.
  EXPECT_FALSE(engine.PlaceOfKind(place, kGeoPosicionActual, kStart));  // no fix yet
  ASSERT_TRUE(engine.PlaceOfKind(place, kGeoPosicionActual, kStart + 60000));
  EXPECT_EQ(place.kind, kGeoPosicionActual);
  EXPECT_LT(place.coord.Distancia(engine.drive().At(kStart + 60000).pos), 0.01);
  EXPECT_FALSE(place.calle.Length() == 0);
  ASSERT_TRUE(engine.PlaceOfKind(place, kGeoCasa, kStart));
  EXPECT_EQ(place.kind, kGeoCasa);
  EXPECT_STREQ(place.calle.c_str(), "Mill Road");
  // The cursor place takes its coordinate from the map's state, so the cursor is switched on and
  // positioned first.
  engine.map().cursorOn = true;
  engine.map().cursor = engine.world().centre;
  ASSERT_TRUE(engine.PlaceOfKind(place, kGeoCursor, kStart));
  EXPECT_EQ(place.kind, kGeoCursor);
  EXPECT_EQ(place.coord, engine.world().centre);
  EXPECT_FALSE(engine.PlaceOfKind(place, kGeoPOI, kStart));
  // Home is found through the favourites, so emptying that list makes both the kind and Home()
  // fail.
  engine.world().favourites.Vacia();
  EXPECT_FALSE(engine.PlaceOfKind(place, kGeoCasa, kStart));
  EXPECT_EQ(engine.Home(), nullptr);
}

// While the car drives, going to a place starts a route to it over the roads, which the
// car and the map follow; the direction fields lead to its end.
TEST_F(Places, GoingToAPlaceRoutesTheCarThere) {
  uint32_t t = kStart + 60000;
  const TGeoCode& work = *engine.world().favourites[1];
  TGeoCode typed;  // a place without a coordinate gets one from its address first
  typed.calle = "Station Road";
  typed.numero = 1;
  // The cast gives both pointers the same const type, without which the braced list has no single
  // element type.
  for (const TGeoCode* place : {&work, static_cast<const TGeoCode*>(&typed)}) {
    bool routed = false;
    ASSERT_TRUE(engine.GotoPlace(*place, t, &routed));
    EXPECT_TRUE(routed);
    EXPECT_TRUE(engine.map().Following());
    EXPECT_EQ(engine.MapCentre(t + 5000), engine.drive().At(t + 5000).pos);
    EXPECT_TRUE(engine.NavigationActive(t + 5000));
    const Route* route = engine.drive().RouteAt(t + 5000);
    ASSERT_NE(route, nullptr);
    ASSERT_FALSE(route->v.empty());
    TPuntoCoord to;
    ASSERT_TRUE(engine.LastDestination(to));
    EXPECT_LT(route->v.back().coord.Distancia(to), 60.0);
    // The drive set off on the demo's route, so a route of its own shows that GotoPlace replaced
    // it.
    EXPECT_NE(route, &engine.world().demoRoute);
    // Moves past the tick just checked, so the second trip starts while the car is driving the
    // first.
    t += 10000;
  }
  TPuntoCoord to;
  ASSERT_TRUE(engine.LastDestination(to));
  // The last destination is now the typed address, which lies in the same area as the favourite
  // but must not be the favourite itself.
  EXPECT_LT(to.Distancia(work.coord), 2000.0);
  EXPECT_NE(to, work.coord);
}

// Where no road can be followed the map shows the place instead and stops following.
TEST_F(Places, GoingToAPlaceWithoutRouteMovesTheCentreAndStopsFollowing) {
  uint32_t t = kStart + 60000;
  EXPECT_EQ(engine.MapCentre(t), engine.drive().At(t).pos);
  engine.routableMap = false;
  const TGeoCode& work = *engine.world().favourites[1];
  // Starts as true, so the false expected below has to be written by GotoPlace.
  bool routed = true;
  ASSERT_TRUE(engine.GotoPlace(work, t, &routed));
  EXPECT_FALSE(routed);
  EXPECT_FALSE(engine.map().autoCenter);
  EXPECT_EQ(engine.MapCentre(t + 5000), work.coord);
  TPuntoCoord before;
  // Either no destination was stored or it is another one: a place that is only shown on the map
  // doesn't become the destination of a route.
  EXPECT_FALSE(engine.LastDestination(before) && before == work.coord);
  // The place is the goal of the direction arrow.
  FieldValue bearing;
  ASSERT_TRUE(engine.ReadField(kCampoRumboObjetivo, bearing, t));
  EXPECT_GE(bearing.number, -180.0);
}

// Addresses are compared, so the caller gets the engine's own lists and not copies. An index past
// the two lists gives null.
TEST_F(Places, ListsAreTheFilesFavouritesAndItinerary) {
  EXPECT_EQ(engine.Destinations(0), &engine.world().favourites);
  EXPECT_EQ(engine.Destinations(1), &engine.world().itinerary);
  EXPECT_EQ(engine.Destinations(2), nullptr);
  EXPECT_STREQ((*engine.Destinations(1))[1]->name.c_str(), "Old Mill");
  EXPECT_EQ((*engine.Destinations(1))[1]->kind, kGeoBaliza);
  EXPECT_EQ(engine.world().history[1]->kind, kGeoPOI);
  EXPECT_STREQ(engine.world().history[1]->nombrePunto.c_str(), "Market Cafe");
}

TEST_F(Places, AttachmentsOfRoutePointsAndKeptPictures) {
  TBaliza* mill = engine.world().demoRoute.stops[1].element;
  FieldValue v;
  ASSERT_TRUE(WorldEngine::ReadElementField(mill, kCampoAdjuntos, v));
  ASSERT_NE(v.element, nullptr);
  EXPECT_EQ(v.element->tipo, teAdjunto);
  // v still holds the mill's attachment, so the null checked next shows that a failed read clears
  // the old result.
  EXPECT_FALSE(WorldEngine::ReadElementField(engine.world().tracks, kCampoAdjuntos, v));
  EXPECT_EQ(v.element, nullptr);
  EXPECT_FALSE(WorldEngine::ReadElementField(mill, 741, v));
  // Keeping a picture creates a waypoint in the engine's own list and hangs the photo on it as its
  // first attachment; an empty path creates nothing.
  TBaliza* kept = engine.KeepPicture("/tmp/photo.png", kStart + 60000);
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->parent, engine.world().waypoints);
  auto* photo = static_cast<TAdjunto*>(kept->PrimerAdjunto());
  ASSERT_NE(photo, nullptr);
  EXPECT_EQ(photo->kind, TAdjunto::kFoto);
  EXPECT_STREQ(photo->archivo.c_str(), "/tmp/photo.png");
  EXPECT_EQ(engine.KeepPicture("", kStart), nullptr);
}

}  // namespace

// The rows drop one part at a time, which shows the order: point name, street with number and
// town, town alone, own name, coordinate with five decimals, and then nothing. A number of -1
// means none and is left out of the text.
TEST(PlaceText, ShortFormTakesTheFirstPartGiven) {
  struct Case {
    const char* point;
    const char* street;
    int number;
    const char* city;
    const char* name;
    bool withCoord;
    const char* expected;
  } cases[] = {
      {"Old Mill", "High Street", 4, "Brenford", "Mine", true, "Old Mill"},
      {"", "High Street", 4, "Brenford", "Mine", true, "High Street 4, Brenford"},
      {"", "High Street", -1, "", "", false, "High Street"},
      {"", "", -1, "Brenford", "Mine", true, "Brenford"},
      {"", "", -1, "", "Mine", true, "Mine"},
      {"", "", -1, "", "", true, "45.03125, -6.05812"},
      {"", "", -1, "", "", false, ""},
  };
  for (const Case& c : cases) {
    TGeoCode place;
    place.nombrePunto = c.point;
    place.calle = c.street;
    place.numero = c.number;
    place.ciudad = c.city;
    place.name = c.name;
    // The last two rows differ only in this call, so the coordinate appears only when one was set.
    if (c.withCoord) place.SetCoord(TPuntoCoord(45.03125, -6.05812));
    EXPECT_STREQ(place.A_StrCurt().c_str(), c.expected) << c.expected;
  }
}
