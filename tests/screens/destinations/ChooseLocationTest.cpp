// The place chooser: its rows by routable map and hidden entries, each source through its
// screen and back, and the purposes that answer the opener, the engine or nobody.
#include <gtest/gtest.h>

#include "DestinationsFixture.h"
#include "app/EngineStart.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/Visor.h"
#include "platform/engine/WorldTest.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/data/PageProperties.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "screens/search/PageMenuGotoByCourseAndDistance.h"
#include "screens/search/PageMenuPOISByName.h"

namespace app_test {
namespace {

using Source = TPageChooseLocation;

// Runs the place chooser from opening to its answer. Choose selects a row and taps OK; a position
// row then answers directly, while the other sources put a screen on top, which the test fills
// with a place and closes with 1 or 0. An answer to the opener is read from the replies that the
// fixture's root handler records, with the chosen place copied from the page. An answer to the
// engine is read from its recorded End calls instead.
class ChooseLocationTest : public DestinationsTest {
 protected:
  // The page takes its arguments in the order title, purpose, hide. An empty title leaves the
  // skin's own, and hide 1 drops the current and cursor position rows.
  TPageChooseLocation* OpenChooser(int purpose, int hide = 0, const char* title = "") {
    return Open<TPageChooseLocation>("TPageChooseLocation", {DString(title), purpose, hide}, "chooseEnd");
  }
  static std::vector<int> Sources(TPageChooseLocation* page) {
    std::vector<int> ids;
    for (int i = 0; i < page->lstItems->items.count; i++) ids.push_back(page->lstItems->items[i].value);
    return ids;
  }
  // A source is looked up by its value because its row moves: source 3 is row 3 with everything
  // shown, but row 0 when the map is not routable and the positions are hidden. A source without a
  // row gives -1, which Choose would select as no row at all.
  static int RowOf(TPageChooseLocation* page, int source) {
    for (int i = 0; i < page->lstItems->items.count; i++)
      if (page->lstItems->items[i].value == source) return i;
    return -1;
  }
  // The source's row chosen and OK tapped.
  void Choose(TPageChooseLocation* page, int source) {
    Select(page->lstItems, RowOf(page, source));
    Tap(page->btnOk);
    if (!page->closed) RunFor(300);  // a closed page is freed by the next beat
  }
  // Answers marked as ignored are left out. The log keeps growing, so a test with several requests
  // clears it before each one.
  int EngineAnswers() {
    int n = 0;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::End))
      if (call.name == "EndAskGeoCode" && !call.ignored) n++;
    return n;
  }
};

TEST_F(ChooseLocationTest, RowsKeepTheirSourceIdsWhateverIsLeftOut) {
  // The ids stay with their sources, which is why 5 comes before 4 in each list. An unroutable map
  // loses 2 and 7, the address and the POI search; hide 1 loses 0 and 1, so both together leave
  // five of the nine.
  struct Case {
    bool routable;
    int hide;
    std::vector<int> sources;
  } cases[] = {
      {true, 0, {0, 1, 2, 3, 5, 4, 6, 7, 8}},
      {true, 1, {2, 3, 5, 4, 6, 7, 8}},
      {false, 0, {0, 1, 3, 5, 4, 6, 8}},
      {false, 1, {3, 5, 4, 6, 8}},
  };
  for (const Case& c : cases) {
    engine_test::SetRoutableMap(app->engine, c.routable);
    TPageChooseLocation* page = OpenChooser(0, c.hide);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(Sources(page), c.sources) << c.routable << " " << c.hide;
    EXPECT_FALSE(page->btnOk->enabled);
    Tap(page->btnCancel);
    EXPECT_EQ(Closed(page), 0);
  }
  engine_test::SetRoutableMap(app->engine, true);
}

TEST_F(ChooseLocationTest, RowsAreTheTranslatedSourcesAndTheTitleReplacesTheSkins) {
  TPageChooseLocation* page = OpenChooser(0, 0, "Where to?");
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(
      Labels(page->lstItems),
      (std::vector<std::string>{"Current position", "Cursor position", "Address", "Point on the map",
                                "Waypoint", "Position", "Bearing and distance", "POI", "My destinations"}));
  EXPECT_STREQ(page->lblTitle->label.c_str(), "Where to?");
  TPageChooseLocation* plain = OpenChooser(0);
  EXPECT_STREQ(plain->lblTitle->label.c_str(), "Choose a place");  // the skin's
}

TEST_F(ChooseLocationTest, EngineRequestIsAnsweredOnceWithThePlaceOrOnCancel) {
  RegisterEngineCallbacks(*app);
  engine_test::SetReceiver(app->engine, true);
  RunFor(2000);
  for (bool ok : {true, false}) {
    // Without this the second round would count the first round's answer too and find 2.
    engine_test::ClearRecorded();
    engine_test::RaiseAskGeoCode(app->engine, "Destination", 0x04, "");
    RunFor(300);
    auto* page = TopAs<TPageChooseLocation>();
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->lblTitle->label.c_str(), "Destination");
    EXPECT_EQ(Sources(page).front(), Source::kCurrentPosition);
    if (ok)
      Choose(page, Source::kCurrentPosition);
    else
      Tap(page->btnCancel);
    // The close result and the number in the engine's answer must agree: 1 with a place, 0 on
    // cancel. Cancelling still has to answer, otherwise the request would stay open.
    EXPECT_EQ(Closed(page), ok ? 1 : 0);
    EXPECT_EQ(EngineAnswers(), 1);
    auto ends = engine_test::RecordedLines(engine_test::CallKind::End);
    ASSERT_FALSE(ends.empty());
    EXPECT_EQ(ends.back(), ok ? "EndAskGeoCode 1" : "EndAskGeoCode 0");
    EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "AskGeoCode"), 0);
  }
}

TEST_F(ChooseLocationTest, PositionRowsHandThePlaceToTheOpener) {
  engine_test::SetReceiver(app->engine, true);
  RunFor(2000);
  for (int source : {Source::kCurrentPosition, Source::kCursorPosition}) {
    // ReplyResult takes the latest reply of a name, so one left from the round before could pass
    // for this round's.
    replies.clear();
    TPageChooseLocation* page = OpenChooser(0);
    Choose(page, source);
    EXPECT_EQ(ReplyResult("chooseEnd"), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].name, "chooseEnd");
    EXPECT_EQ(replies[0].place.kind, source == Source::kCurrentPosition ? kGeoPosicionActual : kGeoCursor);
    EXPECT_TRUE(replies[0].place.TieneCoord());
  }
}

TEST_F(ChooseLocationTest, AnotherPurposeNeverClosesThePage) {
  // Purpose 2 answers neither the opener nor the engine: choosing a position leaves the page up,
  // and so does Cancel, with no reply recorded on either path.
  TPageChooseLocation* page = OpenChooser(2);
  Choose(page, Source::kCurrentPosition);
  EXPECT_TRUE(Showing(page));
  Tap(page->btnCancel);
  RunFor(300);
  EXPECT_TRUE(Showing(page));
  EXPECT_EQ(EngineAnswers(), 0);
  EXPECT_TRUE(replies.empty());
}

TEST_F(ChooseLocationTest, OkWithoutARowDoesNothing) {
  TPageChooseLocation* page = OpenChooser(0);
  // Raise calls the page's OnEvent directly, past the disabled button, so it is the page's own
  // check for a selected row that is tested.
  Raise(page, "ok");
  EXPECT_TRUE(Showing(page));
  EXPECT_EQ(Top(), page);
}

TEST_F(ChooseLocationTest, AddressWhoseCoordinateCannotBeWorkedOutKeepsThePage) {
  TPageChooseLocation* page = OpenChooser(0);
  Choose(page, Source::kAddress);
  auto* address = TopAs<TPageMenuAddress>();
  ASSERT_NE(address, nullptr);
  EXPECT_EQ(address->purpose, 3);
  EXPECT_STREQ(address->title.c_str(), "Choose a place");
  // The blank place has no coordinate, and none can be found for this address. It is handed over
  // with Close(1), so the page stays because of the place and not because of a cancel.
  address->place = TGeoCode();
  address->place.calle = "Nowhere Lane";
  address->place.ciudad = "Atlantis";
  address->Close(1);
  RunFor(300);
  EXPECT_TRUE(Showing(page));
  EXPECT_TRUE(replies.empty());

  Choose(page, Source::kAddress);
  address = TopAs<TPageMenuAddress>();
  ASSERT_NE(address, nullptr);
  // Again no coordinate is set, only an address that the map knows. That the reply has one shows
  // the chooser worked it out before answering.
  address->place = TGeoCode();
  address->place.kind = kGeoDireccion;
  address->place.calle = "Mill Road";
  address->place.numero = 46;
  address->place.ciudad = "Lindmoor";
  address->Close(1);
  EXPECT_EQ(ReplyResult("chooseEnd"), 1);
  EXPECT_FALSE(Showing(page));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_STREQ(replies[0].place.calle.c_str(), "Mill Road");
  EXPECT_TRUE(replies[0].place.TieneCoord());
}

TEST_F(ChooseLocationTest, WaypointChooserTakesOnlyAWaypoint) {
  TPageChooseLocation* page = OpenChooser(0);
  Choose(page, Source::kWaypoint);
  auto* tree = TopAs<TPageArbolDeDatos>();
  ASSERT_NE(tree, nullptr);
  TDatos_Orvane& data = app->engine.viewer->datos;
  ASSERT_NE(data.RaizConjunto(), nullptr);
  tree->chosenElement = data.RaizConjunto();  // a list, not a waypoint
  tree->Close(1);
  RunFor(300);
  // The tree closed with 1, so the refusal comes from the type of the element. The page stays
  // usable and is tried again below.
  EXPECT_TRUE(Showing(page));
  EXPECT_TRUE(replies.empty());

  TBaliza* waypoint = nullptr;
  for (int i = 0; i < data.RaizConjunto()->NumChildren() && waypoint == nullptr; i++)
    waypoint = dynamic_cast<TBaliza*>(data.RaizConjunto()->Child(i));
  ASSERT_NE(waypoint, nullptr);
  Choose(page, Source::kWaypoint);
  tree = TopAs<TPageArbolDeDatos>();
  ASSERT_NE(tree, nullptr);
  tree->chosenElement = waypoint;
  tree->Close(1);
  EXPECT_EQ(ReplyResult("chooseEnd"), 1);
  EXPECT_FALSE(Showing(page));
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].place.kind, kGeoBaliza);
  EXPECT_EQ(replies[0].place.elemento, waypoint);
  EXPECT_STREQ(replies[0].place.name.c_str(), waypoint->name.c_str());
  EXPECT_DOUBLE_EQ(replies[0].place.coord.lat, waypoint->coord.lat);
}

TEST_F(ChooseLocationTest, CoordinateSheetEditsATemporaryWaypoint) {
  TPageChooseLocation* page = OpenChooser(0);
  Choose(page, Source::kCoordinates);
  auto* sheet = TopAs<TPageProperties>();
  ASSERT_NE(sheet, nullptr);
  ASSERT_NE(page->pendingWaypoint, nullptr);
  // The sheet edits the waypoint that the page holds in pendingWaypoint, through its kCampoFicha
  // sub-element, so the page can read the edits after the sheet closes.
  EXPECT_EQ(sheet->openedElement, page->pendingWaypoint->GetSubElement(kCampoFicha));
  sheet->Close(0);
  RunFor(300);
  EXPECT_EQ(page->pendingWaypoint, nullptr);
  EXPECT_TRUE(Showing(page));
  EXPECT_EQ(page->chosenPlace.kind, kGeoPosicionActual);  // untouched
  EXPECT_FALSE(page->chosenPlace.TieneCoord());

  Choose(page, Source::kCoordinates);
  sheet = TopAs<TPageProperties>();
  ASSERT_NE(sheet, nullptr);
  auto* waypoint = dynamic_cast<TBaliza*>(page->pendingWaypoint);
  ASSERT_NE(waypoint, nullptr);
  // Set before Close(1), since the page takes the name and coordinate from the waypoint when the
  // sheet answers.
  waypoint->coord = TPuntoCoord(45.5, 6.5);
  waypoint->name = "Typed";
  sheet->Close(1);
  EXPECT_EQ(ReplyResult("chooseEnd"), 1);
  EXPECT_FALSE(Showing(page));
  ASSERT_EQ(replies.size(), 1u);
  // Typed coordinates give their own kind, not kGeoBaliza, although they passed through a
  // waypoint.
  EXPECT_EQ(replies[0].place.kind, kGeoCoordenadas);
  EXPECT_STREQ(replies[0].place.name.c_str(), "Typed");
  EXPECT_DOUBLE_EQ(replies[0].place.coord.lon, 6.5);
}

TEST_F(ChooseLocationTest, ClosingWithTheSheetOpenFreesTheTemporaryWaypoint) {
  TPageChooseLocation* page = OpenChooser(0);
  Choose(page, Source::kCoordinates);
  ASSERT_NE(page->pendingWaypoint, nullptr);
  ui().CloseAllPagesToRoot();  // the destructor deletes it (the sanitizer tree sees a leak otherwise)
  RunFor(300);
  EXPECT_FALSE(Showing(page));
}

TEST_F(ChooseLocationTest, OtherSourcesHandBackTheirPlace) {
  struct Case {
    int source;
    const char* className;
  } cases[] = {
      {Source::kPickOnMap, "TPageMenuChooseWithMap"},
      {Source::kBearingAndDistance, "TPageMenuGotoByCourseAndDistance"},
      {Source::kPoi, "TPageMenuPOISByName"},
      {Source::kFavourite, "TPageMenuMyDestinations"},
  };
  for (const Case& c : cases) {
    replies.clear();
    TPageChooseLocation* page = OpenChooser(0);
    Choose(page, c.source);
    // The POI search asks for a category of the routable map's POIs first.
    if (auto* tree = dynamic_cast<TPageArbolDeDatos*>(Top()); tree != nullptr && c.source == Source::kPoi) {
      tree->chosenElement = tree->root;
      tree->Close(1);
      RunFor(300);
    }
    auto* screen = dynamic_cast<TLumtraScreen*>(Top());
    ASSERT_NE(screen, nullptr);
    ASSERT_STREQ(screen->ClassName().c_str(), c.className);
    TGeoCode place = Place("From source", "Lindmoor", "Ring Road", 7);
    place.kind = kGeoPOI;
    // The screens keep their result in fields of their own, chosenPlace or resultPlace, hence a
    // cast for each class. The place must be set before Close(1) hands it over.
    if (auto* map = dynamic_cast<TPageMenuChooseWithMap*>(screen)) map->chosenPlace = place;
    if (auto* bearing = dynamic_cast<TPageMenuGotoByCourseAndDistance*>(screen)) {
      EXPECT_EQ(bearing->purpose, 1);
      bearing->resultPlace = place;
    }
    if (auto* poi = dynamic_cast<TPageMenuPOISByName*>(screen)) poi->chosenPlace = place;
    if (auto* favourites = dynamic_cast<TPageMenuMyDestinations*>(screen)) {
      // Purpose 1 makes the page hand its place back; with purpose 0 it would move the map to the
      // place instead.
      EXPECT_EQ(favourites->purpose, 1);
      favourites->chosenPlace = place;
    }
    screen->Close(1);
    EXPECT_EQ(ReplyResult("chooseEnd"), 1) << c.className;
    EXPECT_FALSE(Showing(page));
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_STREQ(replies[0].place.name.c_str(), "From source") << c.className;
  }
}

TEST_F(ChooseLocationTest, CancelledSourceLeavesThePageAsItWas) {
  TPageChooseLocation* page = OpenChooser(0);
  Choose(page, Source::kFavourite);
  auto* favourites = TopAs<TPageMenuMyDestinations>();
  ASSERT_NE(favourites, nullptr);
  Tap(favourites->btnCancel);
  RunFor(300);
  EXPECT_EQ(Top(), page);
  EXPECT_TRUE(replies.empty());
}

}  // namespace
}  // namespace app_test
