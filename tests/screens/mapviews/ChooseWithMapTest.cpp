// Pick on map: taps on the real page's map view, the street under them, the purposes and
// the map cursor of a device without pointer.
#include "MapViewsFixture.h"
#include "screens/search/PageMenuChooseWithMap.h"

namespace app_test {
namespace {

// What a key-only device's Escape key or soft key raises: no tap moves the focus.
void Raise(TPDAUIEngineElementPage* page, const char* name) {
  // The page itself is the sender, and OnEvent is called directly, so the command has been handled
  // when Raise returns and a caller can check the outcome on its next line without running the
  // clock.
  TPDAUIEngineCommand command(page, name);
  page->OnEvent(command);
}

// Runs each TEST_P once per display size. GetParam() can already be used in the constructor's
// initialiser because googletest sets the parameter before it builds the fixture.
class ChooseWithMap : public MapViewsTest, public testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  ChooseWithMap() : MapViewsTest(GetParam()) {}
  TPageMenuChooseWithMap* OpenPage(int purpose) {
    return Open<TPageMenuChooseWithMap>("TPageMenuChooseWithMap", {DString("Pick"), purpose});
  }
  std::string Name(const std::string& what) {
    // The size is part of the name so that the two instances save separate pictures, for example
    // "choosewithmap-picked-240x320".
    return "choosewithmap-" + what + "-" + std::to_string(GetParam().width) + "x" +
           std::to_string(GetParam().height);
  }
};

TEST_P(ChooseWithMap, TapOnAStreetShowsItsNameAndNumberAndDrawsThePoint) {
  TPuntoCoord house;
  ASSERT_TRUE(HousePoint(house));
  TPageMenuChooseWithMap* page = OpenPage(ChooseGoTo);
  ASSERT_NE(page, nullptr);
  for (TPDAUIEngineElement* e : {page->lblTitle, page->boxGadgetVisor2D, page->lblPosition, page->btnZoomIn,
                                 page->btnZoomOut, page->btnOk, page->btnCancel})
    ASSERT_NE(e, nullptr);
  EXPECT_EQ(ViewMode(), 20);
  EXPECT_FALSE(page->btnOk->enabled);
  EXPECT_STREQ(page->lblTitle->label.c_str(), "Pick");
  // The map must be centred on the house before its pixel is looked up: PixelOf searches only the
  // view's own rectangle. The pixels and the map centre are then read before the tap, so any
  // difference later comes from the tap.
  CentreOn(house);
  TPointIG at = PixelOf(page->mapView, house);
  std::vector<uint32_t> before = PinBox(at);
  TPuntoCoord mapCentre = viewer().Mapa().centre;
  Tap(at.x, at.y);
  RunFor(200);

  // The expected address comes from the coordinate under the tapped pixel, not from `house`. A
  // pixel covers some ground, so the two can differ slightly, and the page only knows the pixel.
  TGeoCode expected;
  TPuntoCoord tapped;
  ASSERT_TRUE(viewer().ScreenPointToCoord(at, tapped));
  ASSERT_TRUE(app->engine.Coords_a_Geocode(tapped, 0, expected, 0, 0, 0, 0));
  // The label has the form "street, number" only when there is a number. With -1 it would show the
  // street alone, and the text built below would not match.
  ASSERT_GE(expected.numero, 0);
  std::string label = std::string(expected.calle.c_str()) + ", " + std::to_string(expected.numero);
  EXPECT_EQ(page->lblPosition->label.c_str(), label);
  EXPECT_TRUE(page->lblPosition->visible);
  EXPECT_TRUE(page->btnOk->enabled);
  EXPECT_EQ(viewer().Mapa().centre, mapCentre) << "a tap picks instead of panning";
  // At skin scale 1 the box is 25 by 25 pixels, 625 in all, so more than 20 changed pixels is a
  // small drawn mark rather than a stray pixel.
  EXPECT_GT(Changed(before, PinBox(at)), 20) << "the picked point is drawn";
  SaveScreen(Name("picked"));

  Tap(page->btnOk);
  // The closed page lives until the next tick, so everything read from it comes before RunFor.
  // After that only the viewer is looked at.
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(ViewMode(), 0);
  EXPECT_EQ(page->chosenPlace.kind, kGeoPuntoMapa);
  RunFor(200);
  EXPECT_NE(viewer().Mapa().centre, mapCentre) << "purpose 0 goes to the place";
}

INSTANTIATE_TEST_SUITE_P(Screens, ChooseWithMap,
                         testing::Values(platform::DisplayConfig{240, 320, 96},
                                         platform::DisplayConfig{480, 800, 192}));

class ChooseWithMapLogic : public MapViewsTest {};

// With the cursor as the picked point (Enter picks it), the label's rules.
TEST_F(ChooseWithMapLogic, PositionLabelHidesPlaceholderAndNumberMinusOne) {
  TPuntoCoord house;
  ASSERT_TRUE(HousePoint(house));
  TPageMenuChooseWithMap* page = Open<TPageMenuChooseWithMap>("TPageMenuChooseWithMap", {DString(), 2});
  ASSERT_NE(page, nullptr);
  // The default window does not rely on a key cursor, so the test switches it on by hand. Enter
  // then picks whatever coordinate is written into `cursor`, with no pixel involved.
  viewer().Mapa().cursorOn = true;

  viewer().Mapa().cursor = TPuntoCoord(house.lat + 1.0, house.lon);  // far from every street
  Key(VK_RETURN);
  // A place without a street is still a valid pick: the label keeps its placeholder text but is
  // hidden, while OK becomes enabled.
  EXPECT_STREQ(page->lblPosition->label.c_str(), "...");
  EXPECT_FALSE(page->lblPosition->visible);
  EXPECT_TRUE(page->btnOk->enabled);

  // A named road point without house numbers, if the town has one.
  for (size_t r = 0; r < town().roads.size(); ++r) {
    const world::Road& road = town().roads[r];
    // The midpoint below reads nodes 0 and 1, so a road with fewer than two nodes has to be
    // skipped first.
    if (road.name.empty() || road.nodes.size() < 2) continue;
    TPuntoCoord mid = town().nodes[road.nodes[0]].coord.Interpola(town().nodes[road.nodes[1]].coord, 0.5);
    TGeoCode there;
    // The geocoder may answer with another street than the road the midpoint was taken from. The
    // search therefore goes by its answer, and the label is compared with `there.calle`, not with
    // `road.name`.
    if (!app->engine.Coords_a_Geocode(mid, 0, there, 0, 0, 0, 0) || there.numero != -1 ||
        there.calle.Length() == 0)
      continue;
    viewer().Mapa().cursor = mid;
    Key(VK_RETURN);
    EXPECT_STREQ(page->lblPosition->label.c_str(), there.calle.c_str());
    EXPECT_TRUE(page->lblPosition->visible);
    break;
  }
}

TEST_F(ChooseWithMapLogic, EachPurposeEndsInModeZero) {
  TPuntoCoord house;
  ASSERT_TRUE(HousePoint(house));
  for (int purpose = 0; purpose <= 3; ++purpose) {
    SCOPED_TRACE(purpose);
    // Puts the car back at the same place on the route for every purpose, so that no round depends
    // on the one before.
    engine_test::PlaceDrive(app->engine, 500, false);
    auto* page = Open<TPageMenuChooseWithMap>("TPageMenuChooseWithMap", {DString(), purpose});
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(ViewMode(), purpose == 3 ? 25 : 20);
    EXPECT_EQ(page->btnOk->enabled, purpose == 3) << "purpose 3 may answer before any tap";
    viewer().Mapa().cursorOn = true;
    viewer().Mapa().cursor = house;
    Key(VK_RETURN);
    // The viewer outlives each page, so a cursor left on here would still be on when the next
    // purpose opens its page.
    viewer().Mapa().cursorOn = false;
    Tap(page->btnOk);
    // Read before the next tick deletes the closed page.
    EXPECT_TRUE(page->closed);
    EXPECT_EQ(ViewMode(), 0);
    if (purpose == 1) {
      ASSERT_NE(app->engine.GetHomeGeocode(), nullptr);
      EXPECT_STREQ(app->engine.GetHomeGeocode()->calle.c_str(), page->chosenPlace.calle.c_str());
    }
    if (purpose == 3) {
      TValCampo heading;
      app->engine.Retorna_Val_Campo_Global(kCampoRumbo, heading, false, false);
      // The heading is cut, not rounded: 87.9 gives 87.
      EXPECT_EQ(page->bearingValue, static_cast<int>(std::trunc(heading.number)));
    }
    RunFor(200);
  }
}

TEST_F(ChooseWithMapLogic, PickedBearingIsTheBearingTowardsThePoint) {
  Fix(500);
  auto* page = Open<TPageMenuChooseWithMap>("TPageMenuChooseWithMap", {DString(), 3});
  ASSERT_NE(page, nullptr);
  TRectIG rect = page->mapView->GetScreenRect();
  TPointIG at(rect.left + rect.Width() / 4, rect.top + rect.Height() / 4);
  Tap(at.x, at.y);
  TPuntoCoord picked;
  ASSERT_TRUE(viewer().ScreenPointToCoord(at, picked));
  TValCampo bearing;
  // The bearing is read back from the engine, which shows that the tap reached the engine's field
  // and not just the page.
  app->engine.Retorna_Val_Campo_Global(kCampoRumbo, bearing, true, true);
  TPuntoCoord position = engine_test::DriveNow(app->engine).pos;
  EXPECT_NEAR(bearing.number, position.Rumbo(picked), 1e-6);
  // The text rounds while the page's value below is cut: a bearing of 312.6 reads "313 °" but
  // gives a bearingValue of 312.
  EXPECT_EQ(bearing.text.c_str(), std::to_string(std::lround(bearing.number)) + " \u00B0");
  Tap(page->btnOk);
  EXPECT_EQ(page->bearingValue, static_cast<int>(bearing.number));
}

TEST_F(ChooseWithMapLogic, HiddenZoomButtonsStillFollowTheZoomLimits) {
  app->engine.config.hideZoomButtons = true;
  auto* page = Open<TPageMenuChooseWithMap>("TPageMenuChooseWithMap", {DString(), 0});
  ASSERT_NE(page, nullptr);
  EXPECT_FALSE(page->btnZoomIn->visible);
  EXPECT_FALSE(page->btnZoomOut->visible);
  // Writing the step directly bypasses the buttons, so a redraw and some running time are needed
  // before their state follows. At step 0 there is no further zooming in, only out.
  viewer().Mapa().zoomStep = 0;
  ui().Invalidate(1);
  RunFor(100);
  EXPECT_FALSE(page->btnZoomIn->enabled);
  EXPECT_TRUE(page->btnZoomOut->enabled);
}

class ChooseWithMapKeyOnly : public MapViewsTest {
 protected:
  ChooseWithMapKeyOnly() : MapViewsTest(KeyOnlySetup()) {}
};

TEST_F(ChooseWithMapKeyOnly, CursorOnAtLoadEnterPicksFirstCancelSwitchesItOff) {
  auto* page = Open<TPageMenuChooseWithMap>("TPageMenuChooseWithMap", {DString(), 2});
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(viewer().Mapa().cursorOn);
  Key(VK_RETURN);
  EXPECT_TRUE(page->btnOk->enabled);
  EXPECT_TRUE(page->chosenPlace.TieneCoord());
  EXPECT_EQ(page->chosenPlace.coord, viewer().Mapa().cursor);
  // Cancel works in two stages: with the cursor on it only switches the cursor off, and with the
  // cursor off it closes the page. Enter mirrors this, switching the cursor on before it can pick.
  Raise(page, "cancel");
  EXPECT_FALSE(page->closed);
  EXPECT_FALSE(viewer().Mapa().cursorOn);
  Key(VK_RETURN);
  EXPECT_TRUE(viewer().Mapa().cursorOn) << "Enter switches the cursor on";
  Raise(page, "cancel");
  Raise(page, "cancel");
  EXPECT_TRUE(page->closed);
  EXPECT_EQ(ViewMode(), 0);
}

}  // namespace
}  // namespace app_test
