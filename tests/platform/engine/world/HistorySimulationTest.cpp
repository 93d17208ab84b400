// The history of places gone to, the route simulator's drive and the POIs near a point.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world/PoiFiles.h"
#include "platform/engine/world/WorldTestSupport.h"

using namespace world;

namespace {

// Tick the demo engine is started at; the tests below pass their own ticks as offsets from it.
constexpr uint32_t kStart = 1000;

// Sets no coordinate, so an engine call that needs one has to find it from the town, street and
// number.
TGeoCode Address(const char* street, int number) {
  TGeoCode place;
  place.kind = kGeoDireccion;
  place.ciudad = "Lindmoor";
  place.calle = street;
  place.numero = number;
  return place;
}

// Two engines share one user folder, so what the first remembers has to reach the second through
// that folder alone.
TEST(History, EachPlaceGoesFirstOnceAndAFreshEngineReadsItBack) {
  const std::string user = worldtest::FreshFolder();
  std::string error;
  WorldEngine engine;
  ASSERT_TRUE(engine.Load(worldtest::DataFolder(), user, error)) << error;
  // Taken before anything is remembered, because the later count is checked against it: of the two
  // places used, only Mill Road adds an entry.
  const int shipped = engine.world().history.count;
  ASSERT_GT(shipped, 1);
  TGeoCode mill = Address("Mill Road", 12);
  ASSERT_TRUE(engine.RememberPlace(mill));
  ASSERT_TRUE(engine.RememberPlace(Address("School Lane", 21)));
  ASSERT_TRUE(engine.RememberPlace(mill));  // again: moves up, no copy
  const TListaGeoCodes& history = engine.world().history;
  EXPECT_STREQ(history[0]->calle.c_str(), "Mill Road");
  EXPECT_TRUE(history[0]->TieneCoord()) << "the coordinate of its house is kept";
  EXPECT_STREQ(history[1]->calle.c_str(), "School Lane");
  const int count = history.count;
  EXPECT_EQ(count, shipped + 1) << "School Lane was shipped in the history already";

  // The first engine is still alive here, so the history must already have been written by
  // RememberPlace and not at shutdown.
  WorldEngine fresh;
  ASSERT_TRUE(fresh.Load(worldtest::DataFolder(), user, error)) << error;
  const TListaGeoCodes& read = fresh.world().history;
  ASSERT_EQ(read.count, count);
  for (int i = 0; i < count; ++i) {
    EXPECT_STREQ(read[i]->calle.c_str(), history[i]->calle.c_str()) << i;
    EXPECT_EQ(read[i]->numero, history[i]->numero) << i;
    EXPECT_EQ(read[i]->kind, history[i]->kind) << i;
  }
}

// Remembers five places more than fit. Points 1 to 5 and the entries the demo brought fall off the
// end, which leaves the last point at the front and Point 6 at the back.
TEST(History, KeepsTheNewestUpToItsCap) {
  WorldEngine engine;
  worldtest::StartDemo(engine, kStart);
  for (int i = 1; i <= WorldEngine::kHistoryCap + 5; ++i) {
    TGeoCode place;
    place.kind = kGeoCoordenadas;
    // A step of 1e-4 degrees of latitude is about 11 m, so each point differs from the others in
    // coordinate as well as in name and none can count as a repeat.
    place.SetCoord(TPuntoCoord(45.03 + i * 1e-4, 6.058));
    place.nombrePunto = ("Point " + std::to_string(i)).c_str();
    engine.RememberPlace(place);
  }
  const TListaGeoCodes& history = engine.world().history;
  ASSERT_EQ(history.count, WorldEngine::kHistoryCap);
  EXPECT_STREQ(history[0]->nombrePunto.c_str(),
               ("Point " + std::to_string(WorldEngine::kHistoryCap + 5)).c_str());
  EXPECT_STREQ(history[history.count - 1]->nombrePunto.c_str(), "Point 6");
}

class Simulation : public ::testing::Test {
 protected:
  void SetUp() override { worldtest::StartDemo(engine, kStart); }
  // The state is read as a field at a given tick, so one test can ask for the driving car and the
  // parked one without moving a clock.
  int GpsState(uint32_t tick) {
    FieldValue v;
    engine.ReadField(kCampoEstadoGPS, v, tick);
    return int(v.number);
  }
  WorldEngine engine;
};

TEST_F(Simulation, TheCarDrivesFromStartToEndReadingSimulatingMeanwhile) {
  TGeoCode from = Address("Church Lane", 41), to = Address("School Lane", 21);
  // The end gets its coordinate first because the arrival is measured against it. The start goes
  // into Simulate with its address only, and the copy made below supplies the coordinate to
  // compare with.
  ASSERT_TRUE(engine.RecomputeCoord(to));
  const uint32_t t0 = kStart + 10000;
  ASSERT_TRUE(engine.Simulate(from, to, t0));
  TGeoCode start = from;
  ASSERT_TRUE(engine.RecomputeCoord(start));
  DriveState s0 = engine.drive().At(t0);
  EXPECT_LT(s0.pos.Distancia(start.coord), 60.0) << "the car jumps to the start's road";
  EXPECT_EQ(s0.speed, 0.0) << "set off at rest";
  // The field reads 6 while the simulated car is under way and 5 once it is parked.
  EXPECT_EQ(GpsState(t0 + 1000), 6);
  EXPECT_GT(engine.drive().At(t0 + 5000).speed, 0.0);
  // Parked at the end, the receiver reports its own state again.
  uint32_t t = t0;
  while (!engine.drive().At(t).parked && t < t0 + 3600000) t += 5000;
  // The loop above steps by 5000 ticks and gives up 3600000 after the start, so a drive that never
  // parks ends in a failed check here and not in a hang.
  EXPECT_LT(engine.drive().At(t).pos.Distancia(to.coord), 60.0);
  EXPECT_EQ(GpsState(t + 1000), 5);
  TGeoCode lastFrom, lastTo;
  ASSERT_TRUE(engine.LastSimulation(lastFrom, lastTo));
  EXPECT_STREQ(lastFrom.calle.c_str(), "Church Lane");
  EXPECT_STREQ(lastTo.calle.c_str(), "School Lane");
}

TEST_F(Simulation, ASideWithoutCoordinateIsRefused) {
  TGeoCode nowhere;
  nowhere.kind = kGeoPuntoMapa;
  TGeoCode unknown = Address("No Such Street", 3);
  // The town is cleared because RecomputeCoord can fall back on it: with Lindmoor left in, the
  // unknown street could still get the town's coordinate.
  unknown.ciudad = "";
  TGeoCode to = Address("School Lane", 21);
  // Each bad place is tried as start and as end, with a good address on the other side, so neither
  // side's check can hide the other's.
  for (const TGeoCode& side : {nowhere, unknown}) {
    EXPECT_FALSE(engine.Simulate(side, to, kStart + 100));
    EXPECT_FALSE(engine.Simulate(to, side, kStart + 100));
  }
  TGeoCode from, last;
  EXPECT_FALSE(engine.LastSimulation(from, last)) << "nothing refused is remembered";
  TGeoCode here;
  here.kind = kGeoPosicionActual;
  // Without a receiver there is no current position, so a start of this kind has nothing to take a
  // coordinate from, although the end is a good address.
  engine.drive().ReceiverOff();
  EXPECT_FALSE(engine.Simulate(here, to, kStart + 100)) << "kind 0 needs a fix";
}

TEST(PoisNear, NearestFirstWithinTheCategoryWithDistances) {
  PoiFile file;
  std::string error;
  ASSERT_TRUE(
      ReadPoiFile("LUMTRA-POIS 1\nfile Test\ncategory 0 commonPoiFood Food\ncategory 0 commonPoiShop Shops\n"
                  "place 0|45.0010|6.0|Far Cafe|A||\nplace 1|45.0001|6.0|Near Shop|A||\n"
                  "place 0|45.0002|6.0|Near Cafe|A||\nplace -1|45.0|6.0|Loose|A||\n",
                  file, error))
      << error;
  file.Finish();
  // All the places lie due north of this point or on it: Loose at 0 m, Near Shop at about 11 m,
  // Near Cafe at 22 m and Far Cafe at 111 m. The file lists them in another order, so the sorting
  // shows. Category -1 asks for every place, including Loose, which belongs to no category.
  const TPuntoCoord at(45.0, 6.0);
  struct Case {
    int category;
    std::vector<std::string> names;
  } cases[] = {{-1, {"Loose", "Near Shop", "Near Cafe", "Far Cafe"}},
               {0, {"Near Cafe", "Far Cafe"}},
               {1, {"Near Shop"}}};
  for (const Case& c : cases) {
    std::vector<TGeoCode> found;
    PlacesNear(file, c.category, at, found);
    std::vector<std::string> names;
    for (const TGeoCode& place : found) names.push_back(place.nombrePunto.c_str());
    EXPECT_EQ(names, c.names) << "category " << c.category;
    // PlacesNear fills in distancia itself; equal distances are allowed to follow each other.
    for (size_t i = 1; i < found.size(); ++i) EXPECT_LE(found[i - 1].distancia, found[i].distancia);
  }
  // No element and the root of the tree both give -1, the value that selects everything in
  // PlacesNear. An element from outside the file gives -2, so it can't be taken for the whole
  // file.
  EXPECT_EQ(CategoryOfElement(file, nullptr), -1);
  EXPECT_EQ(CategoryOfElement(file, file.tree.get()), -1);
  EXPECT_EQ(CategoryOfElement(file, file.tree->Child(1)), 1);
  TElementoGPS stranger(teLista, "x");
  EXPECT_EQ(CategoryOfElement(file, &stranger), -2);
}

}  // namespace
