// The four screens with live values at both screen sizes, every page loading with all
// its ids; the pictures are written for looking at when LUMTRA_APP_PNG_DIR is set.
#include <gtest/gtest.h>

#include <string>

#include "app/GadgetMapaSatelites.h"
#include "screens/status/StatusFixture.h"

namespace app_test {
namespace {

// One test, run at each screen size, opens four pages in turn, saves a picture of each and checks
// that chosen widgets fit the screen. The size parameter goes to the fixture's constructor, and
// again into the picture names, so that the two runs do not overwrite each other's files. Each
// page but the last is closed, with 100 ms to go, before the next one opens.
class StatusRender : public StatusTest, public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  StatusRender() : StatusTest(GetParam()) {}
  std::string Size() { return std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height); }
  void Save(const char* name) {
    Paint();
    SaveScreen(std::string(name) + "_" + Size());
  }
};

TEST_P(StatusRender, EveryScreenLoadsAndShowsTheDrive) {
  engine_test::SetReceiver(app->engine, true);
  RunFor(8000);
  auto* satellites = Open<TPageSatellites>("TPageSatellites");
  Save("satellites");
  EXPECT_GT(satellites->skyPlot->GetScreenRect().Height(), 60);
  EXPECT_LE(satellites->pgbLevel[19]->GetScreenRect().right, static_cast<int>(GetParam().width));
  satellites->Close(0);
  RunFor(100);
  auto* status = Open<TPageStatus>("TPageStatus");
  Save("status");
  EXPECT_LE(status->btnMap->GetScreenRect().bottom, static_cast<int>(GetParam().height));
  status->Close(0);
  RunFor(100);
  const world::Route* route = engine_test::DriveNow(app->engine).route;
  ASSERT_NE(route, nullptr);
  // Puts the drive 200 before the route's first camera, so that the page opened next has a camera
  // close ahead to show.
  engine_test::PlaceDrive(app->engine, route->cameras[0].dist - 200, false);
  auto* radars = Open<TPageRadars>("TPageRadars");
  RunFor(600);
  Save("radars");
  EXPECT_TRUE(radars->boxBiestable2->visible);
  radars->Close(0);
  RunFor(100);
  Open<TPageSpeedAlert>("TPageSpeedAlert");
  Save("speedalert");
}

INSTANTIATE_TEST_SUITE_P(Sizes, StatusRender,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
