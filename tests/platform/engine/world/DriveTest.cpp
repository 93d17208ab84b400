// The headless drive: the fields read while the manual clock advances agree with each
// other and with the world. Checked as invariants, not as stored values.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "platform/engine/world/RouteBuilder.h"
#include "platform/engine/world/WorldTestSupport.h"

using namespace world;

namespace {

// Tick in milliseconds at which the demo starts; the tests add the elapsed time to it.
constexpr uint32_t kStart = 1000;

// Drops ReadField's result, so it suits fields whose number itself shows that there is no value,
// such as a distance below 0. Where having a value is the point, the tests call ReadField
// directly.
double Number(const WorldEngine& e, int field, uint32_t tick) {
  FieldValue v;
  e.ReadField(field, v, tick);
  return v.number;
}

std::string Text(const WorldEngine& e, int field, uint32_t tick) {
  FieldValue v;
  e.ReadField(field, v, tick);
  return v.text;
}

class DemoDrive : public ::testing::Test {
 protected:
  void SetUp() override { worldtest::StartDemo(engine, kStart); }
  WorldEngine engine;
  // Seconds for one round of the demo route, from a speed profile built anew on each call; callers
  // multiply by 1000 to get ticks.
  double Lap() const { return SpeedProfile(engine.world(), engine.world().demoRoute).LapSeconds(); }
};

// The state may only rise during these 8 seconds. Satellites are checked from state 2 on, and
// speed has a value exactly from state 3 on, so a reader must expect ReadField to fail before
// that.
TEST_F(DemoDrive, ReceiverClimbsToAFixInTheFirstSeconds) {
  int last = 0;
  for (uint32_t ms = 0; ms <= 8000; ms += 250) {
    int state = int(Number(engine, kCampoEstadoGPS, kStart + ms));
    EXPECT_GE(state, last);
    EXPECT_LE(state, 5);
    last = state;
    FieldValue speed;
    EXPECT_EQ(engine.ReadField(kCampoVelocidad, speed, kStart + ms), state >= 3) << ms;
    auto sats = engine.drive().Satellites(kStart + ms);
    if (state >= 2) {
      EXPECT_GE(sats.size(), 8u);
      EXPECT_LE(sats.size(), 12u);
    }
  }
  EXPECT_GE(last, 4);
  WorldEngine off;
  worldtest::StartDemo(off);
  FieldValue v;
  EXPECT_TRUE(off.ReadField(kCampoEstadoGPS, v, kStart));
}

// On a sky plot (the horizon at radius 1, the zenith at the centre) any two satellites lie
// far enough apart for their numbers not to overlap: a two-digit label of the 240 x 320
// plot (radius 50) spans about 18 x 11 pixels, so 0.44 of the radius apart in any direction.
TEST_F(DemoDrive, TheSkyKeepsSatellitesApartOnAPlot) {
  size_t most = 0;
  for (uint32_t s = 10; s <= 3600; s += 10) {
    auto sats = engine.drive().Satellites(kStart + s * 1000);
    most = std::max(most, sats.size());
    for (size_t i = 0; i < sats.size(); ++i)
      for (size_t j = i + 1; j < sats.size(); ++j) {
        // Turns a position in the sky into plot coordinates: elevation 90 is the centre and 0 the
        // rim. Elevation 45 at azimuth 90 gives (0.5, 0).
        auto at = [](const Satellite& x) {
          double d = (90.0 - x.elevation) / 90.0, a = x.azimuth * M_PI / 180.0;
          return std::make_pair(d * std::sin(a), d * std::cos(a));
        };
        auto [xi, yi] = at(sats[i]);
        auto [xj, yj] = at(sats[j]);
        // On a plot of radius 50, 0.44 is 22 pixels, just over the 21.1 pixel diagonal of an 18 x
        // 11 label, so the direction between two satellites doesn't matter.
        ASSERT_GE(std::hypot(xi - xj, yi - yj), 0.44)
            << "satellites " << sats[i].number << " and " << sats[j].number << " at " << s << " s";
      }
  }
  // Shows that the full sky of 12 was among the samples; with fewer satellites the spacing would
  // be easier to keep.
  EXPECT_EQ(most, 12u);
}

TEST_F(DemoDrive, DistanceIsTheIntegralOfSpeedAndHeadingFollowsTheRoad) {
  const World& w = engine.world();
  // Trapezoid sum: each 200 ms step adds the mean of its two end speeds times 0.2 s. It runs for
  // one and a half laps, so the seam of the loop is included.
  double integral = 0.0, previous = engine.drive().At(kStart).speed;
  const uint32_t step = 200;
  for (uint32_t ms = step; ms <= uint32_t(Lap() * 1000 * 1.5); ms += step) {
    DriveState s = engine.drive().At(kStart + ms);
    integral += (previous + s.speed) / 2 * step / 1000.0;
    previous = s.speed;
    // Off a road there is no segment to compare with, and without a fix the heading field may have
    // no value.
    if (s.road >= 0 && engine.drive().HasFix(kStart + ms)) {
      // The heading is that of the road segment the car is on.
      NearestOnRoad near = w.NearestRoad(s.pos);
      ASSERT_LT(near.metres, 1.0);
      const auto& ns = w.roads[near.road].nodes;
      double road = w.nodes[ns[near.segment]].coord.Rumbo(w.nodes[ns[near.segment + 1]].coord);
      // A road may be driven against the order of its nodes, so headings are compared modulo 180:
      // heading 270 on a segment of 92 differs by 178, which the remainder folds to -2.
      double diff = std::fabs(std::remainder(s.heading - road, 180.0));
      EXPECT_LT(diff, 5.0) << ms;
      FieldValue heading;
      ASSERT_TRUE(engine.ReadField(kCampoRumbo, heading, kStart + ms));
      EXPECT_NEAR(heading.number, s.heading, 1e-9);
    }
  }
  // Dividing and multiplying by step rounds down to the last tick the loop sampled, so both
  // distances end at the same moment. With 1234567 ms that is 1234400.
  double travelled = engine.drive().At(kStart + uint32_t(Lap() * 1000 * 1.5) / step * step).travelled;
  // The distance travelled goes on growing past the end of a lap instead of starting again at 0.
  EXPECT_GT(travelled, w.demoRoute.Length());
  EXPECT_NEAR(integral, travelled, travelled * 0.01);
}

TEST_F(DemoDrive, ManoeuvresStreetsAndCamerasComeAndGo) {
  std::vector<std::string> streets, ahead;
  double lastToTurn = -1, lastToCamera = -1;
  int turnsReached = 0, camerasPassed = 0, alerts = 0;
  // Starts at 4 s, when the receiver has its fix, and covers one lap from there, so each manoeuvre
  // and each camera is passed once.
  for (uint32_t ms = 4000; ms <= uint32_t(Lap() * 1000) + 4000; ms += 500) {
    uint32_t t = kStart + ms;
    std::string street = Text(engine, kCampoCalle, t);
    // Adds an entry only when the text changes, so the size counts changes of street and not
    // different streets.
    if (streets.empty() || streets.back() != street) streets.push_back(street);
    std::string road = Text(engine, kCampoCalleSiguiente, t);
    if (ahead.empty() || ahead.back() != road) ahead.push_back(road);
    double toTurn = Number(engine, kCampoDistManiobra, t);
    std::string next = Text(engine, kCampoInstruccion, t);
    // The distance shrinks on the way to a manoeuvre, so a rise means the field has moved on to
    // the next one. The last value before the rise is at most one 500 ms step of driving short of
    // it.
    if (lastToTurn >= 0 && toTurn > lastToTurn) {
      // The manoeuvre was reached: it came close to 0 and the next one, farther on, follows.
      EXPECT_LT(lastToTurn, 15.0);
      EXPECT_GT(toTurn, 100.0);
      EXPECT_FALSE(next.empty());
      ++turnsReached;
    }
    lastToTurn = toTurn;
    FieldValue lanes;
    ASSERT_TRUE(engine.ReadField(kCampoCarriles, lanes, t));
    double toCamera = Number(engine, kCampoDistRadar, t);
    // RadarAlert and Bar are read after this call, which brings them up to the same tick as the
    // fields.
    engine.CheckAlarms(t);
    // Both ends of the range count: the alert is up at 0 m and at 500 m. A negative distance means
    // no camera ahead.
    EXPECT_EQ(engine.RadarAlert(), toCamera >= 0 && toCamera <= 500) << toCamera;
    if (engine.RadarAlert()) {
      ++alerts;
      EXPECT_GT(engine.Bar().reference, 0);
      EXPECT_EQ(engine.Bar().pointer, std::lround(Number(engine, kCampoVelocidad, t)));
      FieldValue camera;
      engine.ReadField(kCampoRadar, camera, t);
      EXPECT_NE(camera.element, nullptr);
    }
    // The same rise as with the turns, here marking a camera passed.
    if (lastToCamera >= 0 && toCamera > lastToCamera) {
      EXPECT_LT(lastToCamera, 25.0);
      ++camerasPassed;
    }
    lastToCamera = toCamera;
  }
  EXPECT_EQ(turnsReached, int(engine.world().demoRoute.manoeuvres.size()));
  EXPECT_EQ(camerasPassed, int(engine.world().demoRoute.cameras.size()));
  EXPECT_GT(alerts, 0);
  EXPECT_GE(streets.size(), 6u);
  EXPECT_GE(ahead.size(), 6u);
}

TEST_F(DemoDrive, SomeStretchesAreDrivenTooFast) {
  int over = 0, under = 0;
  for (uint32_t ms = 4000; ms <= uint32_t(Lap() * 1000); ms += 1000) {
    FieldValue speed;
    ASSERT_TRUE(engine.ReadField(kCampoVelocidad, speed, kStart + ms));
    double limit = Number(engine, kCampoLimiteVia, kStart + ms);
    // The alarm needs a known limit and more than 0.5 above it: at a limit of 50, a speed of 50.4
    // raises none and 50.6 does. A limit of 0 or less never raises one.
    EXPECT_EQ(speed.alarm, limit > 0 && speed.number > limit + 0.5);
    (speed.alarm ? over : under)++;
  }
  EXPECT_GT(over, 10);
  // Speeding has to occur, but must stay the exception over the lap.
  EXPECT_GT(under, over);
}

TEST_F(DemoDrive, TimeOfDayBatteryAndDayOrNightFollowTheClock) {
  WorldEngine evening;
  std::string error;
  ASSERT_TRUE(evening.Load(worldtest::DataFolder(), worldtest::FreshFolder(), error));
  evening.SetStartTime(1717408800 + 9 * 3600 + 25 * 60);  // 19:25
  evening.Start(kStart);
  EXPECT_EQ(Text(evening, kCampoHora, kStart), "19:25");
  // The value changes with the clock alone: 1 at 19:25, 2 five minutes later and 3 at 06:56.
  EXPECT_EQ(Number(evening, kCampoDiaNoche, kStart), 1);
  EXPECT_EQ(Text(evening, kCampoHora, kStart + 5 * 60000), "19:30");
  EXPECT_EQ(Number(evening, kCampoDiaNoche, kStart + 5 * 60000), 2);
  // 11 h 31 min after 19:25 is past midnight, so the date field has to move on to the next day as
  // well.
  uint32_t beforeDawn = kStart + uint32_t((11 * 3600 + 31 * 60) * 1000.0);  // 06:56
  EXPECT_EQ(Text(evening, kCampoHora, beforeDawn), "06:56");
  EXPECT_EQ(Number(evening, kCampoDiaNoche, beforeDawn), 3);
  EXPECT_EQ(Text(evening, kCampoFecha, beforeDawn), "2024-06-04");

  EXPECT_EQ(Number(engine, kCampoBateria, kStart), 85);
  double last = 85;
  for (uint32_t min = 1; min < 60; ++min) {
    double b = Number(engine, kCampoBateria, kStart + min * 60000);
    // Equal readings are allowed, since the level may stand still for a minute; it must never
    // rise, and must have dropped within the hour.
    EXPECT_LE(b, last);
    last = b;
  }
  EXPECT_LT(last, 85);
  // On external power the field gives a negative number instead of a level, and still does so
  // below with the battery set to 0.
  engine.drive().SetExternalPower(true);
  EXPECT_LT(Number(engine, kCampoBateria, kStart + 60000), 0);
  engine.drive().SetBattery(0.0, kStart);
  EXPECT_LT(Number(engine, kCampoBateria, kStart), 0);
}

TEST_F(DemoDrive, SameStartAndStepsGiveTheSameTexts) {
  WorldEngine other;
  worldtest::StartDemo(other, kStart);
  int count;
  const FieldInfo* fields = AllFields(count);
  // The odd step makes the reads fall at changing offsets within the second instead of on round
  // times. Result, text and number must match exactly for each field.
  for (uint32_t ms = 0; ms < 900000; ms += 7919) {
    for (int i = 0; i < count; ++i) {
      FieldValue a, b;
      bool ra = engine.ReadField(fields[i].id, a, kStart + ms);
      bool rb = other.ReadField(fields[i].id, b, kStart + ms);
      ASSERT_EQ(ra, rb);
      ASSERT_EQ(a.text, b.text) << fields[i].id << " at " << ms;
      ASSERT_EQ(a.number, b.number);
    }
  }
}

TEST_F(DemoDrive, AJumpOfTenMinutesLandsWhereSmallStepsLand) {
  WorldEngine stepped;
  worldtest::StartDemo(stepped, kStart);
  // One engine is asked every 50 ms, the other first at ten minutes. The distance is compared
  // without tolerance, so the steps in between must not leave even a rounding error behind.
  for (uint32_t ms = 0; ms <= 600000; ms += 50) stepped.ScreenMoved(kStart + ms);
  uint32_t t = kStart + 600000;
  EXPECT_EQ(Text(stepped, kCampoPosicion, t), Text(engine, kCampoPosicion, t));
  EXPECT_EQ(Text(stepped, kCampoDistManiobra, t), Text(engine, kCampoDistManiobra, t));
  EXPECT_EQ(stepped.drive().At(t).travelled, engine.drive().At(t).travelled);
}

TEST_F(DemoDrive, TheLoopHasNoJumpAtItsSeam) {
  uint32_t lapMs = uint32_t(Lap() * 1000);
  DriveState before = engine.drive().At(kStart + lapMs - 2000);
  // Looks at the 2 s on each side of the lap's end in 20 ms steps. A step may cover no more than
  // the higher of its two speeds allows, plus 1 cm: at 14 m/s that is 0.29 m, so a jump back to
  // the start would show.
  for (uint32_t ms = lapMs - 2000; ms < lapMs + 2000; ms += 20) {
    DriveState s = engine.drive().At(kStart + ms);
    double moved = before.pos.Distancia(s.pos);
    EXPECT_LE(moved, std::max(before.speed, s.speed) * 0.02 + 0.01) << ms;
    EXPECT_LT(std::fabs(s.speed - before.speed), 0.05) << ms;
    before = s;
  }
}

TEST_F(DemoDrive, ScreenMovedOnlyWhenTheCarMoved) {
  EXPECT_TRUE(engine.ScreenMoved(kStart + 5000));
  // Each call compares with what the previous call saw, so asking twice at the same tick gives
  // false the second time.
  EXPECT_FALSE(engine.ScreenMoved(kStart + 5000));
  EXPECT_TRUE(engine.ScreenMoved(kStart + 7000));
  // Putting the stopped car elsewhere counts as one movement; after that the screen stays
  // unchanged however much time passes.
  engine.drive().PlaceAt(100.0, true, kStart + 8000);
  EXPECT_TRUE(engine.ScreenMoved(kStart + 8000));
  EXPECT_FALSE(engine.ScreenMoved(kStart + 20000));
  EXPECT_EQ(Number(engine, kCampoVelocidad, kStart + 20000), 0);
}

TEST_F(DemoDrive, RouteToHomeEndsParkedThere) {
  uint32_t t = kStart + 30000;
  double speed = engine.drive().At(t).speed;
  ASSERT_TRUE(engine.RouteTo(engine.Home()->coord, t));
  // The new route takes over the car's speed at the moment of the re-route.
  EXPECT_NEAR(engine.drive().At(t).speed, speed, 1e-6);  // no jump in speed
  EXPECT_TRUE(engine.NavigationActive(t));
  // Steps through the drive a second at a time until the car is parked, giving up after an hour;
  // the checks below then fail instead of the loop running on.
  uint32_t end = t;
  while (!engine.drive().At(end).parked && end < t + 3600000) end += 1000;
  DriveState s = engine.drive().At(end);
  EXPECT_LT(s.pos.Distancia(engine.Home()->coord), 1.0);
  EXPECT_FALSE(engine.NavigationActive(end));
  FieldValue v;
  // Once parked there is no next manoeuvre, so the field has no value at all.
  EXPECT_FALSE(engine.ReadField(kCampoDistManiobra, v, end));
  engine.StopNavigation();
}

TEST_F(DemoDrive, RecordingMakesATrackOfTheDrive) {
  int tracks = engine.world().tracks->NumChildren();
  // Switching off at 40 s only pauses: the second stretch, from 60 s to 90 s, goes into the same
  // recording, and StopRecording makes one track of both.
  engine.SetRecording(true, kStart + 10000);
  engine.SetRecording(false, kStart + 40000);
  engine.SetRecording(true, kStart + 60000);
  TTrackRutaBase* track = engine.StopRecording(kStart + 90000);
  ASSERT_NE(track, nullptr);
  EXPECT_EQ(engine.world().tracks->NumChildren(), tracks + 1);
  EXPECT_FALSE(engine.HasRecording());
  // Adds the two recorded stretches and leaves out the 20 s of the pause.
  double driven = engine.drive().At(kStart + 40000).travelled - engine.drive().At(kStart + 10000).travelled +
                  engine.drive().At(kStart + 90000).travelled - engine.drive().At(kStart + 60000).travelled;
  // The pause is a straight hop in the track.
  EXPECT_GT(track->Longitud(), driven * 0.95);
  // The recording was used up by the first stop, so there is nothing left to make a track from.
  EXPECT_EQ(engine.StopRecording(kStart + 100000), nullptr);
}

// The drive forgets the road behind it at a re-route: the recording has taken its samples of
// that road by then, so the track still runs where the car went before the re-route.
TEST_F(DemoDrive, RecordingKeepsTheRoadDrivenBeforeAReRoute) {
  std::vector<TPuntoCoord> before;
  // Notes the positions at 10, 15, 20 and 25 s. They have to be read before RouteTo, after which
  // the drive no longer knows that road.
  for (uint32_t t = kStart + 10000; t < kStart + 30000; t += 5000) before.push_back(engine.drive().At(t).pos);
  engine.SetRecording(true, kStart + 10000);
  ASSERT_TRUE(engine.RouteTo(engine.Home()->coord, kStart + 30000));
  TTrackRutaBase* track = engine.StopRecording(kStart + 60000);
  ASSERT_NE(track, nullptr);
  // Keeps the indexing below in range, and asks for at least one sample beyond those taken before
  // the re-route. The loop pairs the samples by index, so the recording must take one every 5 s
  // from its start.
  ASSERT_GT(track->puntos.size(), before.size());
  for (size_t i = 0; i < before.size(); ++i)
    EXPECT_LT(track->puntos[i].coord.Distancia(before[i]), 0.5) << "sample " << i;
}

}  // namespace
