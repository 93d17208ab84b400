// A point by course and distance: when the inputs count, where the start lies, and the
// place against an independent great-circle formula.
#include <cmath>

#include "MapViewsFixture.h"
#include "platform/engine/EngineTest.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PageMenuGotoByCourseAndDistance.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {
namespace {

// The destination by the spherical law (Vincenty's form on the sphere), apart from the
// stand-in's own formula.
TPuntoCoord Destination(const TPuntoCoord& from, double bearingDegrees, double metres) {
  // `r` is the sphere's radius in metres, so `delta` is the distance as an angle: 2500 m is about
  // 0.000392 radians.
  const double pi = std::acos(-1.0), r = 6371008.8;
  double phi = from.lat * pi / 180, lambda = from.lon * pi / 180, theta = bearingDegrees * pi / 180;
  double delta = metres / r;
  // x, y and z are the destination as a unit vector, with the x axis in the plane of the start's
  // meridian. The angle of y against x is therefore the change in longitude, which is added to
  // `lambda`, and z against the horizontal length gives the latitude.
  double x = std::cos(phi) * std::cos(delta) - std::sin(phi) * std::sin(delta) * std::cos(theta);
  double y = std::sin(delta) * std::sin(theta);
  double z = std::sin(phi) * std::cos(delta) + std::cos(phi) * std::sin(delta) * std::cos(theta);
  return TPuntoCoord(std::atan2(z, std::hypot(x, y)) * 180 / pi, (lambda + std::atan2(y, x)) * 180 / pi);
}

class CourseAndDistance : public MapViewsTest {
 protected:
  TPageMenuGotoByCourseAndDistance* OpenPage(int purpose) {
    return Open<TPageMenuGotoByCourseAndDistance>("TPageMenuGotoByCourseAndDistance", {purpose});
  }
  void Enter(TPageMenuGotoByCourseAndDistance* page, const char* bearing, const char* distance) {
    page->txtBearing->value = bearing;
    page->txtDistance->value = distance;
    // Setting the values directly does not count as typing, so the page is told to check its
    // inputs again. OK's state is up to date when this returns.
    TPDAUIEngineCommand refresh(page, "refresh");
    page->OnEvent(refresh);
  }
  const TTrackRutaBase* FirstRoute() {
    TElementoGPS* routes = viewer().datos.rutas;
    // Routes without points are passed over because the caller takes the first and last point of
    // the result.
    for (int i = 0; routes != nullptr && i < routes->NumChildren(); ++i)
      if (auto* route = dynamic_cast<TTrackRutaBase*>(routes->Child(i)))
        if (!route->puntos.empty()) return route;
    return nullptr;
  }
};

TEST_F(CourseAndDistance, InputsCount) {
  auto* page = OpenPage(0);
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->btnOk->enabled);
  // Bearings run from 0 to 359; 360 is refused, being the same direction as 0. Both fields must be
  // filled, and a distance of 0 does not count.
  struct {
    const char* bearing;
    const char* distance;
    bool valid;
  } cases[] = {{"359", "1", true}, {"0", "5", true},  {"360", "1", false}, {"-1", "1", false},
               {"", "1", false},   {"10", "", false}, {"10", "0", false}};
  for (const auto& c : cases) {
    Enter(page, c.bearing, c.distance);
    EXPECT_EQ(page->btnOk->enabled, c.valid) << c.bearing << " " << c.distance;
  }
  SaveScreen("courseanddistance-240x320");
}

TEST_F(CourseAndDistance, PlaceFromThePositionAgainstTheGreatCircle) {
  Fix(800);
  auto* page = OpenPage(1);
  ASSERT_NE(page, nullptr);
  TGeoCode position;
  // The start is read before OK, so that the reference and the page work from the same position.
  ASSERT_TRUE(app->engine.GetGeocode(position, 0));
  Enter(page, "73", "2500");
  Tap(page->btnOk);
  ASSERT_TRUE(page->closed);
  ASSERT_TRUE(page->resultPlace.TieneCoord());
  // The reference bearing is taken through single-precision radians and back to degrees, so it
  // carries that rounding. The tolerances below are in metres, one centimetre each.
  double radians = static_cast<double>(73.0f * 0.017453292f);
  TPuntoCoord expected = Destination(position.coord, radians * 180 / std::acos(-1.0), 2500);
  EXPECT_NEAR(page->resultPlace.coord.Distancia(expected), 0.0, 0.01);
  EXPECT_NEAR(position.coord.Distancia(page->resultPlace.coord), 2500, 0.01);
}

TEST_F(CourseAndDistance, StartsFromTheSelectedRoutesLastPoint) {
  Fix(800);
  const TTrackRutaBase* route = FirstRoute();
  ASSERT_NE(route, nullptr);
  TPuntoCoord last = route->puntos.back().coord;
  // The selected point sits at the route's first point but belongs to the route. A start taken
  // from the point itself would miss the expected place, which is measured from the route's last
  // point.
  TBaliza pointOfRoute("point", route->puntos.front().coord);
  pointOfRoute.parent = const_cast<TTrackRutaBase*>(route);
  for (TElementoGPS* selected : {static_cast<TElementoGPS*>(const_cast<TTrackRutaBase*>(route)),
                                 static_cast<TElementoGPS*>(&pointOfRoute)}) {
    viewer().datos.selectedElement = selected;
    auto* page = OpenPage(1);
    ASSERT_NE(page, nullptr);
    Enter(page, "180", "1000");
    Tap(page->btnOk);
    ASSERT_TRUE(page->closed);
    EXPECT_NEAR(page->resultPlace.coord.Distancia(Destination(last, 180, 1000)), 0.0, 0.05);
    // Lets the tick remove the closed page before the next round opens its own.
    RunFor(100);
  }
  // `pointOfRoute` lives on this function's stack, so the viewer must not keep a pointer to it
  // after the test returns.
  viewer().datos.selectedElement = nullptr;
}

TEST_F(CourseAndDistance, WithoutFixOrRouteTheMapStays) {
  Fix(800);
  // Switching the receiver off after the fix takes the position away, and with nothing selected
  // there is no route to start from either. Both are asserted before the page opens.
  engine_test::SetReceiver(app->engine, false);
  TGeoCode position;
  ASSERT_FALSE(app->engine.GetGeocode(position, 0));
  ASSERT_EQ(viewer().datos.selectedElement, nullptr);
  auto* page = OpenPage(0);
  ASSERT_NE(page, nullptr);
  TPuntoCoord centre = viewer().Mapa().centre;
  bool following = viewer().Mapa().autoCenter;
  Enter(page, "90", "100");
  // Clears earlier calls so that the single one counted below comes from this OK.
  engine_test::ClearRecorded();
  Tap(page->btnOk);
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(Calls(engine_test::CallKind::Call, "GetPointByCourseAndDistance").size(), 1u)
      << "the empty start still goes to the engine";
  EXPECT_EQ(viewer().Mapa().centre, centre);
  EXPECT_EQ(viewer().Mapa().autoCenter, following);
}

TEST_F(CourseAndDistance, BearingFromTheEngineAndFromTheMap) {
  Fix(800);
  auto* page = OpenPage(0);
  ASSERT_NE(page, nullptr);
  Tap(page->FindElementById("btnCurrentBearing", true));
  TValCampo heading;
  app->engine.Retorna_Val_Campo_Global(kCampoRumbo, heading, false, false);
  EXPECT_STREQ(page->txtBearing->value.c_str(), heading.text.c_str());

  // 123 is typed so that the text is known: after the cancelled pick it must still be there, and a
  // bearing taken from the map would overwrite it.
  Enter(page, "123", "50");
  Tap(page->FindElementById("btnBearingByMap", true));
  RunFor(300);
  auto* picker = dynamic_cast<TPageMenuChooseWithMap*>(Top());
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->purpose, ChooseBearing);
  Tap(picker->btnCancel);
  RunFor(300);
  EXPECT_STREQ(page->txtBearing->value.c_str(), "123") << "a cancelled pick keeps the typed bearing";

  Tap(page->FindElementById("btnBearingByMap", true));
  RunFor(300);
  // The first picker is gone by now, so the pointer has to be fetched again from the top page.
  picker = dynamic_cast<TPageMenuChooseWithMap*>(Top());
  ASSERT_NE(picker, nullptr);
  TRectIG rect = picker->mapView->GetScreenRect();
  Tap(rect.left + rect.Width() / 5, rect.top + rect.Height() / 5);
  Tap(picker->btnOk);
  int picked = picker->bearingValue;  // before the tick deletes the picker
  RunFor(300);
  // The field receives the picker's whole number as bare digits, without a degree sign, so it has
  // the same form as a typed bearing.
  EXPECT_STREQ(page->txtBearing->value.c_str(), std::to_string(picked).c_str());
  EXPECT_EQ(ViewMode(), 0);
}

}  // namespace
}  // namespace app_test
