// The route simulator: each source on each side through its screen, the rows a side's
// kind selects, the descriptions, home, the rows off-road, and the simulation started.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PlaceHistoryFixture.h"
#include "app/GadgetVisor2D.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/WorldTest.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "uiengine/widgets/ComboBox.h"

namespace app_test {
namespace {

// The rows on-road, in order, by source id.
const std::vector<int> kOnRoadRows = {0, 1, 2, 3, 9, 4, 5, 8, 7};

// Fills just the fields that the description and the sides use here; the region, the part of the
// city, the postcode and the coordinates keep their defaults.
TGeoCode Place(int kind, const char* name, const char* point, const char* street, const char* cross,
               int number, const char* city, const char* area) {
  TGeoCode place;
  place.kind = kind;
  place.name = name;
  place.nombrePunto = point;
  place.calle = street;
  place.cruce = cross;
  place.numero = number;
  place.ciudad = city;
  place.area = area;
  return place;
}

// The kind decides which name leads: the point's name for 3, the place's own for 7 and 8, the
// caller's home text for 5, none for 1, and no text whatever for 0. A separator needs something
// before it, so number 12 without a street gives "12" and not ", 12". Numbers 0 and -1 are left
// out.
TEST(SimulatorPlaceText, EachPartAfterItsSeparatorOnceSomethingStandsBefore) {
  const struct {
    TGeoCode place;
    const char* text;
  } rows[] = {
      {Place(0, "Car", "Here", "Mill Road", "", 3, "Lindmoor", ""), ""},
      {Place(1, "", "", "Mill Road", "Church Lane", 12, "Lindmoor", "Marendia"),
       "Mill Road / Church Lane, 12\nLindmoor\nMarendia"},
      {Place(1, "", "", "", "", 12, "Lindmoor", ""), "12\nLindmoor"},
      {Place(1, "", "", "", "", 0, "", "Marendia"), "Marendia"},
      {Place(3, "Ignored", "Market Cafe", "Market Street", "", 37, "Lindmoor", ""),
       "Market Cafe\nMarket Street, 37\nLindmoor"},
      {Place(7, "Cairn", "Ignored", "", "", -1, "", ""), "Cairn"},
      {Place(8, "Office", "", "", "", -1, "Lindmoor", ""), "Office\nLindmoor"},
      {Place(5, "HOME", "", "Mill Road", "", 12, "", ""), "(home)\nMill Road, 12"},
      {Place(2, "", "", "", "", -1, "", ""), ""},
  };
  for (const auto& row : rows) EXPECT_STREQ(SimulatorPlaceText(row.place, "(home)").c_str(), row.text);
}

class RouteSimulator : public PlaceHistoryTest {
 protected:
  TPageRouteSimulator* OpenSimulator() {
    return OpenPage<TPageRouteSimulator>("TPageRouteSimulator", {}, "pageRouteSimulatorEnd");
  }
  // The rows are told apart by the source id kept in each item's value, so these checks do not
  // depend on the language of the labels.
  static std::vector<int> Sources(TPDAUIEngineElementComboBox* combo) {
    std::vector<int> ids;
    for (int i = 0; i < combo->listBox->items.count; i++) ids.push_back(combo->listBox->items[i].value);
    return ids;
  }
  // Nothing selected gives -1, since 0 is already the id of the current position.
  static int SourceAt(TPDAUIEngineElementComboBox* combo) {
    int row = combo->GetSelectedIndex();
    return row < 0 ? -1 : combo->listBox->items[row].value;
  }
  // Chooses the row of the source in the side's list, as the list's tap does.
  void Choose(TPDAUIEngineElementComboBox* combo, int source) {
    // The row is looked up by id because its index differs between the on-road and the off-road
    // list: source 7 is at index 8 in the first and at 3 in the second.
    const std::vector<int> ids = Sources(combo);
    auto at = std::find(ids.begin(), ids.end(), source);
    // A failed assertion leaves only this helper; the calling test goes on.
    ASSERT_NE(at, ids.end()) << "no row " << source;
    combo->listBox->selectedIndex = static_cast<int>(at - ids.begin());
    // The event is sent by hand after the index is set, and the clock then runs so that the screen
    // it opens is up when the helper returns.
    TPDAUIEngineCommand chosen(combo->listBox, "selectedIndexChanged");
    combo->OnEvent(chosen);
    RunFor(200);
  }
  // Every chooser stands in as a fake that gives a place.
  void FakeEveryChooser() {
    for (const char* name : {"TPageMenuAddress", "TPageMenuChooseWithMap", "TPageMenuPOIS",
                             "TPageMenuPOISByName", "TPageMenuHistoric"}) {
      // The name is captured by value: the loop variable is gone by the time a screen is created,
      // while the literal it points to remains. Each fake is also noted in choosers, where the
      // test can find it and answer for it.
      app->screens.Register(name, [this, name](TLumtraApp* owner, const TScreenArguments& arguments) {
        auto* chooser = new PlaceChooserFake(owner, name, arguments);
        choosers.push_back(chooser);
        return chooser;
      });
    }
  }
};

// Both sides at kind 0 leave nothing to simulate, so the button is disabled and neither side shows
// a description.
TEST_F(RouteSimulator, WithoutASimulationBothSidesAreTheCurrentPosition) {
  TPageRouteSimulator* page = OpenSimulator();
  EXPECT_EQ(Sources(page->cbbFrom), kOnRoadRows);
  EXPECT_STREQ(page->cbbFrom->value.c_str(), "Current position");
  EXPECT_EQ(SourceAt(page->cbbFrom), 0);
  EXPECT_EQ(SourceAt(page->cbbTo), 0);
  EXPECT_FALSE(page->lblFrom->visible);
  EXPECT_FALSE(page->lblTo->visible);
  EXPECT_FALSE(page->btnOk->enabled);
  // Index 4 is source 9, which stands between 3 and 4 in the on-road order.
  EXPECT_STREQ(page->cbbFrom->listBox->items[4].label.c_str(), "POIs near, By name");
  SaveScreen("routeSimulator");
}

// Each source opens its screen with the reply name of its side; a reply with 1 fills the
// side, a cancelled one leaves it and still refreshes.
TEST_F(RouteSimulator, EachSourceOnEachSideThroughItsScreen) {
  FakeEveryChooser();
  // The kind is that of the place given back, which need not equal the source: the search by name
  // (9) gives a POI of kind 3, and the history (4) gives an address of kind 1 here.
  const struct {
    int source;
    const char* className;
    const char* reply;
    TScreenArguments arguments;
    int kind;
  } rows[] = {
      {1, "TPageMenuAddress", "pageMenuAddress", {DString("Choose a place"), 3}, 1},
      {2, "TPageMenuChooseWithMap", "pageMenuChooseWithMap", {DString("Choose a place"), 2}, 2},
      {3,
       "TPageMenuPOIS",
       "pageMenuPOIS",
       {DString("Choose a place"), 2, DString("/routingmap"), DString()},
       3},
      {9,
       "TPageMenuPOISByName",
       "pageMenuPOISByName",
       {DString("Choose a place"), 2, DString("/routingmap")},
       3},
      {4, "TPageMenuHistoric", "pageMenuHistoric", {1}, 1},
      {8, "TPageMenuMyDestinations", "pageMenuMyDestinations", {1}, 8},
  };
  for (const auto& row : rows) {
    // Every source is tried on both sides, each time on a newly opened page, so no round inherits
    // a side from the one before.
    for (bool start : {true, false}) {
      SCOPED_TRACE(std::string(row.className) + (start ? " from" : " to"));
      TPageRouteSimulator* page = OpenSimulator();
      TPDAUIEngineElementComboBox* combo = start ? page->cbbFrom : page->cbbTo;
      Choose(combo, row.source);
      PlaceChooserFake* chooser = TopChooser(row.className);
      ASSERT_NE(chooser, nullptr);
      // Compared as a whole, so an argument too many or of another type fails too.
      EXPECT_EQ(chooser->arguments, row.arguments);
      EXPECT_EQ(std::string(chooser->closeCommand.name.c_str()),
                std::string(row.reply) + (start ? "FromEnd" : "ToEnd"));
      // Cancelled: the side stays the current position.
      Answer(row.className, nullptr);
      EXPECT_EQ((start ? page->fromPlace : page->toPlace).kind, 0);
      EXPECT_EQ(SourceAt(combo), 0) << "the refresh selects the side's kind again";
      // The cancelled chooser has closed, so the source has to be chosen again before a second
      // answer can be given.
      Choose(combo, row.source);
      // The name and the point are both filled, so the same place serves for every kind in the
      // table.
      TGeoCode given = Place(row.kind, "Office", "Spot", "Mill Road", "", 12, "Lindmoor", "");
      Answer(row.className, &given);
      const TGeoCode& side = start ? page->fromPlace : page->toPlace;
      EXPECT_EQ(side.kind, row.kind);
      EXPECT_STREQ(side.calle.c_str(), "Mill Road");
      // The last row of the place's kind: a POI by name (kind 3) shows on the POIs-near row.
      EXPECT_EQ(SourceAt(combo), row.kind);
      EXPECT_TRUE((start ? page->lblFrom : page->lblTo)->visible);
      // The other side is still the current position and shows no description.
      EXPECT_FALSE((start ? page->lblTo : page->lblFrom)->visible);
      // One side other than the current position is enough to start.
      EXPECT_TRUE(page->btnOk->enabled);
      // The next round relies on this: a cancelled page must not store its sides, or the reopened
      // one would not begin with both at kind 0.
      Tap(page->btnCancel);
      EXPECT_EQ(ResultWhenClosed(page, 300), 0);
    }
  }
}

// Waypoints come from the data tree, which replies with an element and not with a finished place,
// so the page itself turns the element into one.
TEST_F(RouteSimulator, AWaypointFromTheDataTreeFillsTheSide) {
  TPageRouteSimulator* page = OpenSimulator();
  Choose(page->cbbTo, 7);
  TPageArbolDeDatos* tree = TopTree();
  ASSERT_NE(tree, nullptr);
  EXPECT_STREQ(tree->closeCommand.name.c_str(), "pageArbolDeDatosToEnd");
  // Checked first, because two null roots would pass the comparison that follows.
  ASSERT_NE(app->engine.viewer->datos.RaizConjunto(), nullptr);
  EXPECT_EQ(tree->root, app->engine.viewer->datos.RaizConjunto()) << "the waypoints, as the location chooser";
  // The test owns the waypoint; the page's place only points to it.
  auto waypoint = std::make_unique<TBaliza>("Cairn", TPuntoCoord(45.027016, 6.053017));
  TElementoGPS folder(teLista, "Folder");
  AnswerTree(&folder);  // no waypoint: ignored
  EXPECT_EQ(page->toPlace.kind, 0);
  // The folder's answer used up the first tree, so a new one is opened.
  Choose(page->cbbTo, 7);
  AnswerTree(waypoint.get());
  EXPECT_EQ(page->toPlace.kind, kGeoBaliza);
  EXPECT_STREQ(page->toPlace.name.c_str(), "Cairn");
  EXPECT_EQ(page->toPlace.elemento, waypoint.get());
  EXPECT_TRUE(page->toPlace.TieneCoord());
  EXPECT_STREQ(page->lblTo->label.c_str(), "Cairn");
  EXPECT_EQ(SourceAt(page->cbbTo), 7);
  // The waypoint is freed when this test ends. Clearing the pointer first keeps the page from
  // holding a dangling one while it closes.
  page->toPlace.elemento = nullptr;
  Tap(page->btnCancel);
  EXPECT_EQ(ResultWhenClosed(page, 300), 0);
}

// The sides taken through the real screens: an address typed on the address page and a
// point tapped on the map page; the simulation then runs between them.
TEST_F(RouteSimulator, TheRealAddressAndMapPagesFillTheSides) {
  TPageRouteSimulator* page = OpenSimulator();
  Choose(page->cbbFrom, 1);
  TPageMenuAddress* address = TopAddress();
  ASSERT_NE(address, nullptr);
  EXPECT_STREQ(address->closeCommand.name.c_str(), "pageMenuAddressFromEnd");
  // The page is driven as a user would do it: the city, the street and the house number are typed
  // in turn.
  WalkToHouseNumber(address, "LIN", "CHU", "41");
  Tap(address->btnOk);
  RunFor(500);
  // The page's fields mean something only once the address page has gone and the simulator is on
  // top again.
  ASSERT_EQ(Top(), page);
  EXPECT_EQ(page->fromPlace.kind, kGeoDireccion);
  EXPECT_STREQ(page->fromPlace.calle.c_str(), "Church Lane");
  EXPECT_EQ(page->fromPlace.numero, 41);
  EXPECT_EQ(SourceAt(page->cbbFrom), 1);
  EXPECT_TRUE(page->lblFrom->visible);

  Choose(page->cbbTo, 2);
  auto* map = dynamic_cast<TPageMenuChooseWithMap*>(Top());
  ASSERT_NE(map, nullptr);
  EXPECT_STREQ(map->closeCommand.name.c_str(), "pageMenuChooseWithMapToEnd");
  TRectIG view = map->mapView->GetScreenRect();
  // The middle of the view, a point sure to lie within the map whatever the layout.
  Tap((view.left + view.right) / 2, (view.top + view.bottom) / 2);
  RunFor(200);
  ASSERT_TRUE(map->btnOk->enabled);
  Tap(map->btnOk);
  RunFor(300);
  ASSERT_EQ(Top(), page);
  EXPECT_EQ(page->toPlace.kind, kGeoPuntoMapa);
  EXPECT_TRUE(page->toPlace.TieneCoord());
  EXPECT_EQ(SourceAt(page->cbbTo), 2);
  EXPECT_TRUE(page->btnOk->enabled);

  // Forgets the engine calls made while the sides were filled, so the count below belongs to this
  // tap alone.
  engine_test::ClearRecorded();
  Tap(page->btnOk);
  RunFor(200);
  EXPECT_EQ(Calls("Simulate").size(), 1u);
}

TEST_F(RouteSimulator, HomeIsTakenWhenStoredElseTheMessage) {
  TListaGeoCodes& favourites = *app->engine.GetMyDestinations(0);
  // Runs from the end, so removing an entry does not move those still to be visited.
  for (int i = favourites.count - 1; i >= 0; i--)
    if (favourites[i]->kind == kGeoCasa) favourites.Elimina(i);
  TPageRouteSimulator* page = OpenSimulator();
  ASSERT_EQ(app->engine.GetHomeGeocode(), nullptr);
  Choose(page->cbbFrom, 5);
  auto* box = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(box, nullptr);
  EXPECT_STREQ(box->text.c_str(), "No home has been defined yet.");
  EXPECT_EQ(page->fromPlace.kind, 0);
  // The message has to go before the list can be used again.
  box->Close(0);
  RunFor(200);
  TGeoCode home = Place(5, "HOME", "", "Mill Road", "", 12, "Lindmoor", "");
  // The place was put together from text and has no coordinates yet; they are worked out before it
  // is stored as home.
  ASSERT_TRUE(app->engine.ReCalcula_Coord_Geocode(home));
  app->engine.SetHomePosition(home, false);
  Choose(page->cbbFrom, 5);
  // A stored home is taken at once, with no screen opened in between.
  EXPECT_EQ(Top(), page);
  EXPECT_EQ(page->fromPlace.kind, kGeoCasa);
  // The first line is the program's own text for home, not the stored name "HOME".
  EXPECT_STREQ(page->lblFrom->label.c_str(), "Home\nMill Road, 12\nLindmoor");
}

TEST_F(RouteSimulator, OffRoadOffersOnlyTheRowsThatNeedNoRoads) {
  // Set before the page opens, so that its lists are built for off-road.
  app->engine.config.onRoadMode = 0;
  FakeEveryChooser();
  TPageRouteSimulator* page = OpenSimulator();
  EXPECT_EQ(Sources(page->cbbFrom), (std::vector<int>{0, 2, 8, 7}));
  EXPECT_EQ(Sources(page->cbbTo), (std::vector<int>{0, 2, 8, 7}));
  // A side whose kind has no row keeps the row it showed.
  Choose(page->cbbFrom, 2);
  Answer("TPageMenuChooseWithMap", nullptr);
  // Written straight into the page, since off-road no row leads to an address.
  page->fromPlace = Place(1, "", "", "Mill Road", "", 12, "Lindmoor", "");
  page->RefreshButtons();
  EXPECT_EQ(SourceAt(page->cbbFrom), 0);
  // Row 0 above could also have come from a reset to the first row. Starting from index 1, source
  // 2, shows that the selection is really kept.
  page->cbbFrom->SetSelectedIndex(1);
  page->RefreshButtons();
  EXPECT_EQ(SourceAt(page->cbbFrom), 2);
}

TEST_F(RouteSimulator, ARefusedSimulationKeepsThePageAndAStartedOneIsRememberd) {
  FakeEveryChooser();
  TPageRouteSimulator* page = OpenSimulator();
  Choose(page->cbbFrom, 1);
  TGeoCode from = Place(1, "", "", "Church Lane", "", 41, "Lindmoor", "");
  Answer("TPageMenuAddress", &from);
  Choose(page->cbbTo, 1);
  TGeoCode to = Place(1, "", "", "School Lane", "", 21, "Lindmoor", "");
  Answer("TPageMenuAddress", &to);
  // Without a routable map the start is refused. The page stays open with both sides filled, so
  // the second tap needs no new answers.
  engine_test::SetRoutableMap(app->engine, false);
  Tap(page->btnOk);
  RunFor(200);
  EXPECT_TRUE(Showing(page));
  engine_test::SetRoutableMap(app->engine, true);
  Tap(page->btnOk);
  EXPECT_EQ(ResultWhenClosed(page, 300), 1);
  // This is a new page object, so the two sides can only come from what the started simulation
  // stored.
  TPageRouteSimulator* again = OpenSimulator();
  EXPECT_STREQ(again->fromPlace.calle.c_str(), "Church Lane");
  EXPECT_STREQ(again->toPlace.calle.c_str(), "School Lane");
  EXPECT_EQ(SourceAt(again->cbbFrom), 1);
  EXPECT_STREQ(again->lblTo->label.c_str(), "School Lane, 21\nLindmoor");
}

// Started from the page, the simulated car leaves the start and the position fields
// follow it as the clock advances, the receiver reading "simulating".
TEST_F(RouteSimulator, TheSimulationMovesTheCarAsTheClockAdvances) {
  app->ExecuteCommand(cmdRouteSimulator, nullptr, 0);
  RunFor(300);
  auto* page = dynamic_cast<TPageRouteSimulator*>(Top());
  ASSERT_NE(page, nullptr) << "command 807 opens the simulator";
  // Registering the fakes after the page is open is early enough, because a chooser is created
  // only when its row is chosen.
  FakeEveryChooser();
  Choose(page->cbbFrom, 1);
  TGeoCode from = Place(1, "", "", "Church Lane", "", 41, "Lindmoor", "");
  Answer("TPageMenuAddress", &from);
  Choose(page->cbbTo, 1);
  TGeoCode to = Place(1, "", "", "School Lane", "", 21, "Lindmoor", "");
  Answer("TPageMenuAddress", &to);
  Tap(page->btnOk);
  EXPECT_EQ(ResultWhenClosed(page, 300), 1);
  world::WorldEngine& motor = app->engine.Mundo().motor;
  // Taken once the simulation runs, as the origin of the distances below.
  const TPuntoCoord start = motor.drive().At(GetTickCountAdv()).pos;
  std::vector<double> travelled;
  // Four samples, three seconds of the simulated clock apart.
  for (int i = 0; i < 4; i++) {
    RunFor(3000);
    const uint32_t now = GetTickCountAdv();
    world::FieldValue state;
    motor.ReadField(kCampoEstadoGPS, state, now);
    EXPECT_EQ(state.number, 6);
    travelled.push_back(motor.drive().At(now).pos.Distancia(start));
    EXPECT_EQ(motor.map().centre.lat == 0.0, false);
  }
  // Each distance is measured from the start, so the car must get farther away with each sample
  // and not merely move.
  for (size_t i = 1; i < travelled.size(); i++) EXPECT_GT(travelled[i], travelled[i - 1]);
}

}  // namespace
}  // namespace app_test
