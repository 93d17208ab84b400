// The satellite list as the simulated receiver fills it: one position per channel, empty
// where a channel tracks nothing, following the receiver as the clock runs.
#include "PainterTestSupport.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/painters/MapaSatelites.h"

using namespace painter_test;

namespace {

class SatelliteList : public WorldFixture {
 protected:
  void Read() { map.ReadSimulatedReceiver(Motor().drive(), GetTickCountAdv()); }
  int Records() {
    int n = 0;
    for (int i = map.satelites.baseIndex; i < map.satelites.baseIndex + map.satelites.count; ++i)
      n += map.Satelite(i) != nullptr;
    return n;
  }
  TMapaSatelites map;
};

TEST_F(SatelliteList, ChannelsWithoutASatelliteAreEmptyPositions) {
  // At the start the receiver only searches; then it sees 8 to 12 satellites over the
  // quarter hour, in twelve channels.
  Read();
  EXPECT_EQ(map.satelites.count, 0);
  bool someEmpty = false;
  for (int step = 0; step < 40; ++step) {
    Advance(23000);
    Read();
    std::vector<world::Satellite> seen = Motor().drive().Satellites(GetTickCountAdv());
    ASSERT_EQ(map.satelites.count, TMapaSatelites::kCanales);
    EXPECT_EQ(map.satelites.baseIndex, 0);
    ASSERT_EQ(Records(), int(seen.size()));
    for (size_t i = 0; i < seen.size(); ++i) {
      const TSateliteGPS* s = map.Satelite(int(i));
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->numero, seen[i].number);
      EXPECT_FLOAT_EQ(s->elevacion, seen[i].elevation);
      EXPECT_FLOAT_EQ(s->azimut, seen[i].azimuth);
      EXPECT_EQ(s->enUso, seen[i].used);
    }
    for (int i = int(seen.size()); i < TMapaSatelites::kCanales; ++i) {
      EXPECT_EQ(map.satelites.slots[i], nullptr);
      someEmpty = true;
    }
  }
  EXPECT_TRUE(someEmpty);
  for (int outside : {-1, TMapaSatelites::kCanales, 1000}) EXPECT_EQ(map.Satelite(outside), nullptr);
}

TEST_F(SatelliteList, TheListFollowsTheReceiver) {
  Advance(1500);  // satellites seen, no fix yet: none used
  Read();
  ASSERT_GT(Records(), 0);
  for (int i = 0; i < Records(); ++i) EXPECT_FALSE(map.Satelite(i)->enUso);
  Advance(4000);  // a fix: the first nine are used
  Read();
  int used = 0;
  for (int i = 0; i < Records(); ++i) used += map.Satelite(i)->enUso;
  EXPECT_EQ(used, std::min(9, Records()));
  float azimuth = map.Satelite(0)->azimut;
  Advance(600000);  // ten minutes on, the sky has turned
  Read();
  EXPECT_NE(map.Satelite(0)->azimut, azimuth);
  Motor().drive().Start(GetTickCountAdv());  // the drive starts again: the receiver stays on
  Read();
  EXPECT_GT(Records(), 0);
}

}  // namespace
