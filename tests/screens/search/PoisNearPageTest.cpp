// The POIs near a reference: the start sequence of reference and category, the purposes,
// the place requests that open it, and what a rebuilt page keeps.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaceHistoryFixture.h"
#include "app/GadgetVisor2D.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/search/PageChooseLocation.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PoiRows.h"

namespace app_test {
namespace {

const char kRoutingMap[] = "/routingmap";

class PoisNear : public PlaceHistoryTest {
 protected:
  TPageMenuPOIS* OpenPois(int purpose, const char* file = kRoutingMap, const char* numbers = "") {
    return OpenPage<TPageMenuPOIS>(
        "TPageMenuPOIS", {DString("Near"), purpose, DString(file), DString(numbers)}, "pageMenuPOISEnd");
  }
  // The market square of the demo town, as the location chooser gives a map point.
  static TGeoCode MarketSquare() { return PlaceAt(45.0334624, 6.0597455, kGeoPuntoMapa, "Lindmoor"); }
  // Searches from the top of the stack downwards, so it also finds the page while a chooser or the
  // map page lies over it.
  TPageMenuPOIS* PoisOnTop() {
    for (int i = ui().pages.count - 1; i >= 0; i--)
      if (auto* page = dynamic_cast<TPageMenuPOIS*>(ui().pages[i])) return page;
    return nullptr;
  }
  // Reference and category chosen at the start: the market square and the category row.
  void StartWith(TPageMenuPOIS* page, int categoryRow) {
    // The location must be answered first, because the category is asked only after it. A negative
    // row answers with the root, meaning the whole file, and the ASSERT guards the call to Child
    // on a file without categories.
    TGeoCode square = MarketSquare();
    Answer("TPageChooseLocation", &square);
    ASSERT_NE(page->categoryRoot, nullptr);
    AnswerTree(categoryRow < 0 ? page->categoryRoot : page->categoryRoot->Child(categoryRow));
  }
  TElementoGPS*& Selected() { return app->engine.viewer->datos.selectedElement; }
};

TEST_F(PoisNear, ReferenceThenCategoryListTheCategoryNearestFirst) {
  TPageMenuPOIS* page = OpenPois(0);
  ASSERT_NE(TopChooser("TPageChooseLocation"), nullptr) << "the reference is asked first";
  EXPECT_EQ(TopChooser("TPageChooseLocation")->arguments, (TScreenArguments{DString(), 0, 0}));
  StartWith(page, 0);
  EXPECT_EQ(Top(), page);
  EXPECT_STREQ(page->btnReference->label.c_str(), "Lindmoor");
  EXPECT_STREQ(page->btnCategory->label.c_str(), "Food and drink");
  ASSERT_GT(page->results.count, 1);
  for (int i = 0; i < page->results.count; i++) {
    // Category row 0 corresponds to capa 1: rows count from 0 and the layers of their places from
    // 1.
    EXPECT_EQ(page->results[i]->capa, 1) << "only the category's places";
    if (i > 0) {
      EXPECT_LE(page->results[i - 1]->distancia, page->results[i]->distancia);
    }
  }
  EXPECT_EQ(page->lstItems->items.count, page->results.count);
  EXPECT_EQ(page->lstItems->selectedIndex, 0);
  EXPECT_NE(std::string(page->lstItems->items[0].description.c_str()).find(" m"), std::string::npos);
  EXPECT_EQ(page->lblFooter->label.c_str(), "(" + std::to_string(page->results.count) + " elements)");
  EXPECT_TRUE(page->btnOk->enabled);
  EXPECT_TRUE(page->btnDetails->enabled);
  SaveScreen("poisNear");

  // A later reference is taken by a tap and refills without asking the category again.
  const int before = page->results.count;
  Tap(page->btnReference);
  Tick();
  // This place has a street but no city, so the button falls back to the street. Where both are
  // known the city is shown, as with the Church Lane address in the next test.
  TGeoCode far = PlaceAt(45.0262678, 6.0578368, kGeoPuntoMapa);
  far.calle = "School Lane";
  Answer("TPageChooseLocation", &far);
  EXPECT_EQ(Top(), page);
  EXPECT_STREQ(page->btnReference->label.c_str(), "School Lane");
  // A new reference changes the distances and the order, not which places belong to the category,
  // so the count stays the same.
  EXPECT_EQ(page->results.count, before);
  // Cancelling a later change keeps everything.
  Tap(page->btnCategory);
  Tick();
  AnswerTree(nullptr);
  EXPECT_EQ(Top(), page);
  EXPECT_EQ(page->results.count, before);

  Tap(page->btnDetails);
  Tick();
  ASSERT_EQ(fakes.Last()->className, "TPageMenuPOIDetail");
  EXPECT_EQ(fakes.Last()->arguments.Bool(2), true);
}

// Either ask cancelled at the start closes the page; a place request is answered "not
// found" exactly once.
// The reference through the real screens: the location chooser, then a point tapped on the
// map page, later an address typed on the address page.
TEST_F(PoisNear, TheReferenceComesThroughTheRealLocationMapAndAddressPages) {
  RegisterDestinationScreens(app->screens);
  auto chooseSource = [&](int source) {
    auto* chooser = dynamic_cast<TPageChooseLocation*>(Top());
    ASSERT_NE(chooser, nullptr);
    // The row is found by its value, so the test does not depend on the order of the chooser's
    // list.
    for (int i = 0; i < chooser->lstItems->items.count; i++)
      if (chooser->lstItems->items[i].value == source) chooser->lstItems->selectedIndex = i;
    TPDAUIEngineCommand ok(chooser, "ok");
    chooser->OnEvent(ok);
    RunFor(300);
  };
  TPageMenuPOIS* page = OpenPois(0);
  chooseSource(TPageChooseLocation::kPickOnMap);
  auto* map = dynamic_cast<TPageMenuChooseWithMap*>(Top());
  ASSERT_NE(map, nullptr);
  TRectIG view = map->mapView->GetScreenRect();
  // A tap in the middle of the map view sets the point, and OK then hands it over as the
  // reference.
  Tap((view.left + view.right) / 2, (view.top + view.bottom) / 2);
  RunFor(200);
  Tap(map->btnOk);
  RunFor(300);
  ASSERT_NE(page->categoryRoot, nullptr) << "the category is asked next";
  AnswerTree(page->categoryRoot->Child(0));
  ASSERT_EQ(Top(), page);
  EXPECT_EQ(page->reference.kind, kGeoPuntoMapa);
  EXPECT_TRUE(page->reference.TieneCoord());
  EXPECT_GT(page->results.count, 0);
  EXPECT_GT(page->btnReference->label.Length(), 0);

  Tap(page->btnReference);
  Tick();
  chooseSource(TPageChooseLocation::kAddress);
  TPageMenuAddress* address = TopAddress();
  ASSERT_NE(address, nullptr);
  // The beginnings "LIN" and "CHU" are enough to reach Lindmoor and Church Lane; the full names
  // are checked on the reference afterwards.
  WalkToHouseNumber(address, "LIN", "CHU", "41");
  Tap(address->btnOk);
  RunFor(500);
  ASSERT_EQ(Top(), page);
  EXPECT_EQ(page->reference.kind, kGeoDireccion);
  EXPECT_STREQ(page->reference.calle.c_str(), "Church Lane");
  EXPECT_EQ(page->reference.numero, 41);
  EXPECT_STREQ(page->btnReference->label.c_str(), "Lindmoor");
  EXPECT_GT(page->results.count, 0);
}

TEST_F(PoisNear, CancellingTheStartClosesAndAnswersOnce) {
  for (int purpose : {0, 1}) {
    for (bool atCategory : {false, true}) {
      SCOPED_TRACE("purpose " + std::to_string(purpose) + (atCategory ? " category" : " reference"));
      engine_test::ClearRecorded();
      TPageMenuPOIS* page = nullptr;
      if (purpose == 1) {
        // For purpose 1 the page is opened by a place request, so that there is a request to
        // answer; purpose 0 opens it directly and must record no answer at all.
        engine_test::RaiseAskGeoCode(app->engine, "Where?", 0x02, kRoutingMap);
        RunFor(300);
        page = PoisOnTop();
        ASSERT_NE(page, nullptr) << "flag 0x02 opens the POIs-near page";
        EXPECT_EQ(page->purpose, 1);
      } else {
        page = OpenPois(0);
      }
      if (atCategory) {
        TGeoCode square = MarketSquare();
        Answer("TPageChooseLocation", &square);
        AnswerTree(nullptr);
      } else {
        Answer("TPageChooseLocation", nullptr);
      }
      // The page closed while the chooser's reply was handled, and is gone by now.
      RunFor(200);
      EXPECT_FALSE(Showing(page));
      EXPECT_EQ(Ends(),
                purpose == 1 ? std::vector<std::string>{"EndAskGeoCode 0"} : std::vector<std::string>{});
      // No request may be left open, or its asker would go on waiting after the page is gone.
      EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "AskGeoCode"), 0);
    }
  }
}

TEST_F(PoisNear, OkActsByPurpose) {
  for (int purpose : {0, 1, 2, 4}) {
    SCOPED_TRACE("purpose " + std::to_string(purpose));
    engine_test::ClearRecorded();
    TPageMenuPOIS* page = nullptr;
    if (purpose == 1) {
      engine_test::RaiseAskGeoCode(app->engine, "Where?", 0x02, kRoutingMap);
      RunFor(300);
      page = PoisOnTop();
      ASSERT_NE(page, nullptr);
    } else {
      // The numbers are passed for each directly opened purpose, but only purpose 4 lists from
      // them at once; 0 and 2 still go through both asks.
      page = OpenPois(purpose, kRoutingMap, "0,1");
    }
    if (purpose != 4) StartWith(page, -1);
    ASSERT_GT(page->results.count, 0);
    const std::string name = page->results[0]->nombrePunto.c_str();
    Tap(page->btnOk);
    // No time is run between the tap and these checks, so the page is marked closed but still
    // exists and its chosenPlace can be read. ResultWhenClosed then lets it finish.
    EXPECT_TRUE(page->closed);
    EXPECT_EQ(page->chosenPlace.kind, kGeoPOI);
    EXPECT_STREQ(page->chosenPlace.nombrePunto.c_str(), name.c_str());
    EXPECT_EQ(Calls("Moving_Map_Goto_Geocode").size(), purpose == 0 || purpose == 4 ? 1u : 0u);
    EXPECT_EQ(Ends(),
              purpose == 1 ? std::vector<std::string>{"EndAskGeoCode 1"} : std::vector<std::string>{});
    EXPECT_EQ(ResultWhenClosed(page, 300), 1);
  }
}

// Command 2463 lists at once around the car (or the cursor) from its category numbers.
TEST_F(PoisNear, CategoryNumbersListAtOnceFromTheCommand) {
  const DString numbers("0,1");
  app->ExecuteCommand(cmdSearchPOI, nullptr, 0, &numbers);
  RunFor(300);
  TPageMenuPOIS* page = PoisOnTop();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->purpose, 4);
  EXPECT_EQ(TopChooser("TPageChooseLocation"), nullptr) << "nothing asked";
  ASSERT_GT(page->results.count, 1);
  // Category numbers count from 0 and capa from 1, so "0,1" must give places of layers 1 and 2 and
  // no others.
  for (int i = 0; i < page->results.count; i++)
    EXPECT_TRUE(page->results[i]->capa == 1 || page->results[i]->capa == 2);
}

TEST_F(PoisNear, AFileWithoutCategoriesListsOnceTheReferenceIsChosen) {
  TPageMenuPOIS* page = OpenPois(2, "Waymarks.vmap");
  EXPECT_EQ(page->categoryRoot, nullptr);
  TGeoCode square = MarketSquare();
  Answer("TPageChooseLocation", &square);
  EXPECT_EQ(TopTree(), nullptr);
  EXPECT_EQ(Top(), page);
  // With no category to ask for, the start sequence ends as soon as the reference is known.
  EXPECT_FALSE(page->askingAtStart);
  ASSERT_GT(page->results.count, 2);
  EXPECT_EQ(page->lstItems->items.count, page->results.count);
  EXPECT_LE(page->results[0]->distancia, page->results[1]->distancia);
  Tap(page->btnCategory);  // nothing to choose
  Tick();
  EXPECT_EQ(Top(), page);
}

// A result whose name or city reads "..." is refused by OK: the page stays open and the map is not
// moved. The text is planted in the first result because row 0 is selected after filling.
TEST_F(PoisNear, PlaceholderResultsCannotBeChosen) {
  for (bool city : {false, true}) {
    TPageMenuPOIS* page = OpenPois(0);
    StartWith(page, -1);
    ASSERT_GT(page->results.count, 0);
    (city ? page->results[0]->ciudad : page->results[0]->nombrePunto) = "...";
    Tap(page->btnOk);
    EXPECT_FALSE(page->closed);
    EXPECT_TRUE(Calls("Moving_Map_Goto_Geocode").empty());
    Tap(page->btnCancel);
    EXPECT_EQ(ResultWhenClosed(page, 300), 0);
  }
}

// Purpose 3 shows the place on the map through the viewer's selection, which goes back
// to null when the page dies.
TEST_F(PoisNear, ShowOnMapKeepsThePageAndTheSelectionDiesWithIt) {
  // 0x12 is the 0x02 that opens this page together with 0x10, and the pair gives purpose 3 where
  // 0x02 alone gives 1.
  engine_test::RaiseAskGeoCode(app->engine, "Where?", 0x12, kRoutingMap);
  RunFor(300);
  TPageMenuPOIS* page = PoisOnTop();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->purpose, 3);
  StartWith(page, -1);
  Tap(page->btnOk);
  Tick();
  EXPECT_TRUE(Showing(page)) << "the page stays";
  EXPECT_EQ(Selected(), &page->chosenPlace);
  EXPECT_EQ(fakes.Count("TPageShowInMap"), 1);
  // Only the address is kept, to compare with the selection once the page is gone; it must not be
  // followed then.
  const TElementoGPS* held = &page->chosenPlace;
  fakes.Last()->screen->Close(0);
  RunFor(200);
  ASSERT_EQ(Top(), page);
  Tap(page->btnCancel);
  RunFor(300);
  EXPECT_FALSE(Showing(page));
  EXPECT_NE(Selected(), held);
  EXPECT_EQ(Selected(), nullptr);
}

TEST_F(PoisNear, ARebuiltPageRefillsWithoutAskingAgain) {
  TPageMenuPOIS* page = OpenPois(0);
  StartWith(page, 1);
  const int rows = page->results.count;
  ASSERT_GT(rows, 0);
  page->Reload();
  RunFor(200);
  EXPECT_EQ(Top(), page);
  EXPECT_EQ(page->lstItems->items.count, rows);
  EXPECT_STREQ(page->btnCategory->label.c_str(), "Shops");
  EXPECT_STREQ(page->btnReference->label.c_str(), "Lindmoor");
  // The single chooser is the location ask answered by StartWith. A second one would mean that the
  // rebuilt page had asked again.
  EXPECT_EQ(choosers.size(), 1u);
}

// Only -1 hides the distance here. A distance of 0 is shown as "0 m", unlike in PoiDetailRows,
// which leaves the row out at 0. The comma appears only when there is both a distance and a
// remark, as in "350 m, 12 Mill Road".
TEST_F(PoisNear, ARowShowsItsDistanceUnlessMinusOneThenItsRemark) {
  const struct {
    double distance;
    const char* remark;
    const char* description;
  } rows[] = {{-1.0, "", ""},
              {-1.0, "12 Mill Road", "12 Mill Road"},
              {350, "", "350 m"},
              {350, "12 Mill Road", "350 m, 12 Mill Road"},
              {0, "", "0 m"}};
  for (const auto& row : rows) {
    TGeoCode place;
    place.distancia = row.distance;
    place.informacion = row.remark;
    EXPECT_STREQ(PoiResultDescription(app->engine.unidades, place, false).c_str(), row.description)
        << row.distance << " " << row.remark;
  }
}

}  // namespace
}  // namespace app_test
