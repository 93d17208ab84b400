// A drive started from the route simulator on the map page: the map and the position
// fields follow the simulated car along the roads as the clock advances.
#include <cstdint>
#include <string>

#include "app/GadgetVisor2D.h"
#include "app/PageMapFixture.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/world/WorldEngine.h"
#include "screens/search/PageRouteSimulator.h"

namespace app_test {
namespace {

// Sets up a drive between two addresses on the simulator screen, confirms it, and then watches the
// map page underneath while the fixture moves the clock. Sampling starts only after the simulator
// has closed with 1 and the map page is on top again. Each sample sets the engine's own drive
// state beside the position field's text and the map view's pixels, which must both differ from
// the sample before.
TGeoCode Address(const char* street, int number) {
  TGeoCode place;
  place.kind = kGeoDireccion;
  place.ciudad = "Lindmoor";
  place.calle = street;
  place.numero = number;
  return place;
}

TEST_F(PageMapTest, ASimulatedDriveMovesTheMapAndThePositionFields) {
  RegisterPlaceHistoryScreens(app->screens);
  TPageMap* page = ShowMap();
  RunFor(500);
  auto* simulator = dynamic_cast<TPageRouteSimulator*>(app->CreateScreen("TPageRouteSimulator", {}));
  ASSERT_NE(simulator, nullptr);
  ui().ShowPage(simulator, nullptr);
  RunFor(300);
  simulator->fromPlace = Address("Church Lane", 41);
  simulator->toPlace = Address("School Lane", 21);
  // The places were written straight into the members, so the buttons are refreshed by hand before
  // the tap.
  simulator->RefreshButtons();
  Tap(simulator->btnOk);
  ASSERT_EQ(ResultWhenClosed(simulator, 300), 1);
  RunFor(200);
  ASSERT_EQ(Top(), page);

  world::WorldEngine& motor = app->engine.Mundo().motor;
  const TRectIG view = page->mapView->GetScreenRect();
  // Xor and multiply over every second pixel of every second row; the sum wraps, and it depends on
  // the pixels' order.
  auto signature = [&] {
    uint64_t sum = 1469598103934665603ull;
    for (int y = view.top; y < view.bottom; y += 2)
      for (int x = view.left; x < view.right; x += 2) sum = (sum ^ Pixel(x, y)) * 1099511628211ull;
    return sum;
  };
  auto field = [&](int id) {
    TValCampo value;
    app->engine.Retorna_Val_Campo_Global(static_cast<TEnumCampo>(id), value, true, true);
    return value;
  };
  // Step 0 has no earlier sample, so movement is really shown from step 1 on.
  std::string lastPosition;
  uint64_t lastPixels = 0;
  for (int step = 0; step < 3; step++) {
    RunFor(4000);
    // Painted first, so that the pixels show the clock time at which the car is read.
    Paint();
    const world::DriveState car = motor.drive().At(GetTickCountAdv());
    EXPECT_GT(car.speed, 0.0) << step;
    EXPECT_LT(motor.world().NearestRoad(car.pos).metres, 15.0) << "on the roads";
    EXPECT_EQ(field(kCampoEstadoGPS).number, 6) << "simulating";
    const std::string position = field(kCampoPosicion).text.c_str();
    EXPECT_NE(position, lastPosition) << step;
    const uint64_t pixels = signature();
    EXPECT_NE(pixels, lastPixels) << "the map follows the car " << step;
    lastPosition = position;
    lastPixels = pixels;
  }
}

}  // namespace
}  // namespace app_test
