// The favourites and the itinerary as the engine keeps them: the list operations, the
// files written whole, and the itinerary's legs over the demo roads.
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "platform/engine/WholeFile.h"
#include "platform/engine/world/Itinerary.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/WorldFiles.h"
#include "platform/engine/world/WorldTestSupport.h"
#include "support/WriteLimit.h"

using namespace world;

namespace {

// Ticks are in milliseconds: SetUp starts the drive at this one, so kStart + 10 in a test is 10 ms
// into it.
constexpr uint32_t kStart = 1000;

// Everything but name and kind keeps its default, so a test that needs a place on the map sets the
// coordinate or the street and number itself.
TGeoCode Named(const char* name, int kind = kGeoFavorito) {
  TGeoCode p;
  p.name = name;
  p.kind = kind;
  return p;
}

// Copies the texts in list order, so a result stays comparable after the list has changed.
std::vector<std::string> Names(const TListaGeoCodes& list) {
  std::vector<std::string> names;
  for (int i = 0; i < list.count; ++i) names.push_back(list[i]->name.c_str());
  return names;
}

TEST(DestinationList, SortPutsHomeFirstThenNamesIgnoringCaseAndAccents) {
  TListaGeoCodes list;
  // Plain byte order would put "Bridge" before "apple" and "Élan" after "zoo"; here "Élan"
  // compares as "elan" and lands just after "eagle".
  for (const char* name : {"zoo", "Élan", "apple", "Bridge", "eagle"}) list.Anyade(Named(name));
  list.Anyade(Named("Yard", kGeoCasa));
  list.Anyade(Named("apple"));
  list[6]->numero = 2;  // the second "apple" stays second
  list.SortBy(0);
  EXPECT_EQ(Names(list),
            (std::vector<std::string>{"Yard", "apple", "apple", "Bridge", "eagle", "Élan", "zoo"}));
  // The two "apple" entries have equal names, so only numero shows that the sort kept their order:
  // the one added last is still behind the other.
  EXPECT_EQ(list[2]->numero, 2);
  list.SortBy(1);  // another criterion changes nothing
  EXPECT_EQ(Names(list).front(), "Yard");
}

// A list sorted once is sorted again only when something the order depends on changed
// since: a name changed in place, an entry's kind, an entry swapped or added.
TEST(DestinationList, ASortedListIsSortedAgainAfterAnyChangeItsOrderDependsOn) {
  struct Case {
    const char* change;
    std::function<void(TListaGeoCodes&)> apply;
    std::vector<std::string> sorted;
  };
  // Each change is applied to the list already sorted as alpha, bravo, charlie, so index 0 is
  // "alpha" and index 2 "charlie". The change in place writes straight into the name's buffer,
  // past every list method: "alpha" becomes "dlpha" and has to move to the end.
  const std::vector<Case> cases = {
      {"renamed", [](TListaGeoCodes& l) { l.CambiaNombre(0, "delta"); }, {"bravo", "charlie", "delta"}},
      {"renamed in place",
       [](TListaGeoCodes& l) { l[0]->name.data()[0] = 'd'; },
       {"bravo", "charlie", "dlpha"}},
      {"swapped", [](TListaGeoCodes& l) { l.Intercambia(0, 2); }, {"alpha", "bravo", "charlie"}},
      {"made home", [](TListaGeoCodes& l) { l[2]->kind = kGeoCasa; }, {"charlie", "alpha", "bravo"}},
      {"added",
       [](TListaGeoCodes& l) { l.Anyade(Named("aardvark")); },
       {"aardvark", "alpha", "bravo", "charlie"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.change);
    TListaGeoCodes list;
    for (const char* name : {"charlie", "alpha", "bravo"}) list.Anyade(Named(name));
    list.SortBy(0);
    ASSERT_EQ(Names(list), (std::vector<std::string>{"alpha", "bravo", "charlie"}));
    c.apply(list);
    // Same criterion as before the change, so a list that still took itself for sorted would keep
    // its old order here.
    list.SortBy(0);
    EXPECT_EQ(Names(list), c.sorted);
  }
}

TEST(DestinationList, OperationsOutsideTheListDoNothing) {
  TListaGeoCodes list;
  for (const char* name : {"a", "b", "c"}) list.Anyade(Named(name));
  // With three entries the indexes run from 0 to 2, so 3 is the first one past the end.
  EXPECT_FALSE(list.Quita(3));
  EXPECT_FALSE(list.Quita(-1));
  EXPECT_FALSE(list.Intercambia(0, 3));
  EXPECT_FALSE(list.CambiaNombre(5, "x"));
  // The valid calls work on a list the refused ones left alone: a, b, c is swapped to c, b, a,
  // entry 1 gets an empty name, and removing entry 0 leaves the empty name and "a".
  EXPECT_TRUE(list.Intercambia(0, 2));
  EXPECT_TRUE(list.CambiaNombre(1, ""));
  EXPECT_TRUE(list.Quita(0));
  EXPECT_EQ(Names(list), (std::vector<std::string>{"", "a"}));
}

// A negative value is an unknown leg and gives an empty text, while 0 is a real value. Distances
// turn to kilometres with one decimal at 1000 m. Times are hours and minutes rounded to the
// nearest minute: 29 s gives 0:00, 30 s gives 0:01, and 3599 s carries into the hour as 1:00.
TEST(DestinationList, LegTexts) {
  struct Case {
    double metres;
    int seconds;
    const char* distance;
    const char* time;
  } cases[] = {
      {-1, -1, "", ""},
      {0, 0, "0 m", "0:00"},
      {999.4, 29, "999 m", "0:00"},
      {1000, 30, "1.0 km", "0:01"},
      {12449, 3599, "12.4 km", "1:00"},
  };
  for (const Case& c : cases) {
    TListaGeoCodes list;
    TGeoCode p;
    p.distancia = c.metres;
    p.segundosTramo = c.seconds;
    list.Anyade(p);
    DString distance, time;
    list.FormateaDistancia(0, distance);
    list.FormateaTiempo(0, time);
    EXPECT_STREQ(distance.c_str(), c.distance) << c.metres;
    EXPECT_STREQ(time.c_str(), c.time) << c.seconds;
  }
}

TEST(DestinationList, EqualPlacesIgnoreKindAndName) {
  TGeoCode a = Named("A");
  a.calle = "Mill Road";
  a.numero = 4;
  a.SetCoord(TPuntoCoord(45.0, 6.0));
  TGeoCode b = a;
  b.name = "B";
  b.kind = kGeoCasa;
  EXPECT_TRUE(a == b);
  b.numero = 5;
  EXPECT_FALSE(a == b);
  // Starting again from a copy of a leaves one difference per check. The latitude step of 1e-6
  // degrees is about 11 cm on the ground, and still makes another place.
  b = a;
  b.coord.lat += 1e-6;
  EXPECT_FALSE(a == b);
  b = a;
  // The coordinate numbers stay equal here; the flag alone tells the places apart.
  b.conCoord = false;
  EXPECT_FALSE(a == b);
}

class DestinationFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    user = worldtest::FreshFolder();
    std::string error;
    // A failed ASSERT in SetUp keeps the test body from running, so no test works on a half-loaded
    // engine.
    ASSERT_TRUE(engine.Load(worldtest::DataFolder(), user, error)) << error;
    // Set before Start, which otherwise takes its time of day from the environment or the wall
    // clock.
    engine.SetStartTime(1717408800);
    engine.ReceiverOn(kStart);
    engine.Start(kStart);
  }
  // Raw content of a file in the user folder, so a test compares what is on disk and not what an
  // engine parses from it.
  std::string Bytes(const char* name) {
    std::string bytes;
    whole_file::Read(user + "/" + name, bytes);
    return bytes;
  }
  // The engine saves here; loading a second WorldEngine from the same folder plays the part of a
  // restart.
  std::string user;
  WorldEngine engine;
};

TEST_F(DestinationFiles, SavedListsAreWhatAFreshEngineReads) {
  engine.Destinations(0)->Anyade(Named("New place"));
  engine.Destinations(1)->Quita(0);
  std::string error;
  ASSERT_TRUE(engine.SaveDestinations(0, error)) << error;
  ASSERT_TRUE(engine.SaveDestinations(1, error)) << error;
  WorldEngine fresh;
  ASSERT_TRUE(fresh.Load(worldtest::DataFolder(), user, error)) << error;
  EXPECT_EQ(Names(*fresh.Destinations(0)), Names(*engine.Destinations(0)));
  EXPECT_EQ(Names(*fresh.Destinations(1)), (std::vector<std::string>{"Old Mill", "Harbour View"}));
  // Lists 0 and 1 can be saved; another index is refused.
  EXPECT_FALSE(engine.SaveDestinations(2, error));
}

// Adding a stop saves nothing by itself; the refresh that follows every edit writes the
// changed itinerary, so the stop is there after a restart.
TEST_F(DestinationFiles, AStopAddedIsThereAfterARestart) {
  const std::string before = Bytes(kItineraryFile);
  TGeoCode stop = Named("Added stop");
  stop.SetCoord(TPuntoCoord(45.03, 6.05));
  engine.Destinations(1)->Anyade(stop);
  std::string error;
  // The false lets the refresh succeed even if a stop has no road leg; with true that is an error,
  // as the test of the legs shows.
  engine.RefreshItinerary(kStart + 10, false, error);
  EXPECT_NE(Bytes(kItineraryFile), before);
  WorldEngine restarted;
  ASSERT_TRUE(restarted.Load(worldtest::DataFolder(), user, error)) << error;
  EXPECT_EQ(Names(*restarted.Destinations(1)), Names(*engine.Destinations(1)));
  EXPECT_EQ(Names(*restarted.Destinations(1)).back(), "Added stop");

  const std::string written = Bytes(kItineraryFile);
  {
    // While this object lives a write of the whole file fails, so success in the first refresh
    // proves that nothing was written. Removing a stop makes a write necessary, and the next
    // refresh fails.
    testing_support::ScopedWriteLimit full(16);
    EXPECT_TRUE(engine.RefreshItinerary(kStart + 20, false, error)) << "unchanged: nothing to write";
    engine.Destinations(1)->Quita(0);
    EXPECT_FALSE(engine.RefreshItinerary(kStart + 30, false, error));
  }
  EXPECT_NE(error.find(kItineraryFile), std::string::npos) << error;
  // The failed write must leave the last complete file byte for byte.
  EXPECT_EQ(Bytes(kItineraryFile), written);
}

TEST_F(DestinationFiles, FailedSaveKeepsTheOldFileAndSaysWhy) {
  std::string error;
  ASSERT_TRUE(engine.SaveDestinations(0, error));
  const std::string before = Bytes(kFavouritesFile);
  engine.Destinations(0)->Anyade(Named("Lost"));
  {
    // The block ends the limit before the file is read back and compared.
    testing_support::ScopedWriteLimit full(16);
    EXPECT_FALSE(engine.SaveDestinations(0, error));
  }
  EXPECT_NE(error.find(kFavouritesFile), std::string::npos) << error;
  EXPECT_EQ(Bytes(kFavouritesFile), before);
}

// The demo itinerary has three stops, so the far one becomes index 3 and the one known only by its
// address index 4.
TEST_F(DestinationFiles, LegsOverTheRoadsWithUnreachableAndUnknownStops) {
  TListaGeoCodes& stops = *engine.Destinations(1);
  TGeoCode sea = Named("Far away");
  sea.SetCoord(TPuntoCoord(46.5, 7.5));
  stops.Anyade(sea);
  TGeoCode street = Named("By address");
  street.calle = "Mill Road";
  street.numero = 46;
  stops.Anyade(street);
  std::string error;
  EXPECT_TRUE(engine.RefreshItinerary(kStart + 10, false, error)) << error;
  for (int i : {0, 1, 2}) {
    EXPECT_EQ(stops[i]->estadoTramo, 0) << i;
    EXPECT_GT(stops[i]->distancia, 0) << i;
    // Both values come from the same leg; the second of tolerance covers the rounding of
    // segundosTramo to an int.
    EXPECT_NEAR(stops[i]->segundosTramo, stops[i]->distancia / kItinerarySpeed, 1.0);
  }
  EXPECT_EQ(stops[3]->estadoTramo, -1);
  EXPECT_GT(stops[3]->distancia, 100000);  // straight
  EXPECT_EQ(stops[4]->estadoTramo, 0);     // located by its address first
  EXPECT_TRUE(stops[4]->TieneCoord());
  // Same stops and tick as the refresh that succeeded: only the flag turns the unreachable stop
  // into an error. The message counts from 1, so index 3 is "Stop 4".
  EXPECT_FALSE(engine.RefreshItinerary(kStart + 10, true, error));
  EXPECT_NE(error.find("Stop 4"), std::string::npos) << error;

  TListaGeoCodes lonely;
  lonely.Anyade(sea);
  error.clear();
  // Without the flag it still fails when the only stop has no road leg. The error was cleared
  // first, so the text checked below comes from this call.
  EXPECT_FALSE(ComputeItinerary(
      engine.world(), lonely, [](TGeoCode&) { return false; }, sea.coord, 0, false, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(DestinationFiles, FollowingTheItineraryPassesEveryStopInOrder) {
  ASSERT_TRUE(engine.FollowItinerary(kStart + 10));
  DriveState s = engine.drive().At(kStart + 10);
  ASSERT_NE(s.route, nullptr);
  EXPECT_EQ(s.route->name, "Itinerary");
  const TListaGeoCodes& stops = *engine.Destinations(1);
  // Each stop is matched to its nearest route vertex beyond the previous stop's match. A route
  // that visits the stops in another order finds no near vertex left and fails the 60 m check.
  // Starting at -1 lets the first stop match the vertex at distance 0.
  double last = -1;
  for (int i = 0; i < stops.count; ++i) {
    double best = 1e9, at = 0;
    for (const RouteVertex& v : s.route->v) {
      double d = v.coord.Distancia(stops[i]->coord);
      if (d < best && v.dist > last) best = d, at = v.dist;
    }
    EXPECT_LT(best, 60.0) << i;
    EXPECT_GT(at, last) << i;
    last = at;
  }
  // The same itinerary could be followed a moment ago; without a routable map it is refused.
  engine.routableMap = false;
  EXPECT_FALSE(engine.FollowItinerary(kStart + 20));
}

}  // namespace
