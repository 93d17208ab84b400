// What "ok" does with the chosen place, purpose by purpose; the engine's place requests
// that open the page; and the place shown on the map, whose selection must not outlive
// the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddressFixture.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/WorldTest.h"

namespace app_test {
namespace {

class AddressPurpose : public AddressTest {
 protected:
  AddressPurpose() {
    // Command 157 shows the selected element; here it notes what was selected.
    TViewerCommandEntry show;
    show.action = [this](TVisor_OrvanePocket& viewer, const TViewerCommandCall&) {
      shownElement = viewer.datos.selectedElement;
      if (auto* place = dynamic_cast<TGeoCode*>(shownElement)) shownPlace = *place;
      return true;
    };
    RegisterViewerCommand(157, show);
    app->engine.SetCallbackAskGeoCode(
        [](void* user, const DString& title, int32_t flags, const DString& mapFile) {
          return static_cast<TLumtraApp*>(user)->AskGeoCode(title.c_str(), flags, mapFile.c_str());
        },
        app.get());
  }

  static bool Called(const char* name) {
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call))
      if (call.name == name) return true;
    return false;
  }
  static std::vector<std::string> Ends() { return engine_test::RecordedLines(engine_test::CallKind::End); }
  TElementoGPS*& Selected() { return app->engine.viewer->datos.selectedElement; }

  TElementoGPS* shownElement = nullptr;
  TGeoCode shownPlace;
};

TEST_F(AddressPurpose, OkActsByPurpose) {
  WatchReplies();
  TGeoCode expected;
  expected.ciudad = "Lindmoor";
  expected.calle = "Mill Road";
  expected.numero = 12;
  ASSERT_TRUE(app->engine.ReCalcula_Coord_Geocode(expected));
  for (int purpose = 0; purpose <= 5; purpose++) {
    SCOPED_TRACE("purpose " + std::to_string(purpose));
    engine_test::ClearRecorded();
    replies.clear();
    shownElement = nullptr;
    TPageMenuAddress* page = Open(purpose);
    WalkToHouseNumber(page, "LIN", "MILL", "12");
    Tap(page->btnOk);  // the page is still there until the next tick
    const bool closes = purpose != 4;
    EXPECT_EQ(page->closed, closes);
    EXPECT_EQ(Called("Moving_Map_Goto_Geocode"), purpose == 0);
    EXPECT_EQ(Called("SetHomePosition"), purpose == 1);
    EXPECT_EQ(Ends(),
              purpose == 2 ? std::vector<std::string>{"EndAskGeoCode 1"} : std::vector<std::string>{});
    EXPECT_EQ(shownElement != nullptr, purpose == 5);
    switch (purpose) {
      case 0:
        EXPECT_LT(app->engine.viewer->Mapa().centre.Distancia(expected.coord), 1.0);
        break;
      case 1:
        EXPECT_STREQ(app->engine.GetHomeGeocode()->calle.c_str(), "Mill Road");
        EXPECT_EQ(app->engine.GetHomeGeocode()->numero, 12);
        break;
      case 5:
        EXPECT_EQ(shownElement, static_cast<TElementoGPS*>(&page->place)) << "the page's own place";
        EXPECT_LT(shownPlace.coord.Distancia(expected.coord), 1.0) << "its coordinate worked out first";
        break;
      default:
        break;
    }
    RunFor(500);
    if (!closes) {
      EXPECT_EQ(Top(), page);
      page->Close(0);
      RunFor(500);
    }
    EXPECT_EQ(StackDepth(), 1);
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].result, closes ? 1 : 0);
    if (purpose == 3) EXPECT_EQ(replies[0].place.kind, kGeoDireccion);
  }
}

TEST_F(AddressPurpose, HomeIsStillThereAfterTheStandInIsRestarted) {
  TPageMenuAddress* page = Open(AddressSetHome);
  WalkToHouseNumber(page, "HAR", "BIR", "31");
  Tap(page->btnOk);
  RunFor(500);
  TOrvaneEngineInterface restarted;
  DString error;
  ASSERT_TRUE(restarted.Inicializa0());
  ASSERT_TRUE(restarted.Inicializa1(error)) << error.c_str();
  TGeoCode home;
  ASSERT_TRUE(restarted.GetGeocode(home, kGeoCasa));
  EXPECT_STREQ(home.ciudad.c_str(), "Harwick");
  EXPECT_STREQ(home.calle.c_str(), "Birch Street");
  EXPECT_EQ(home.numero, 31);
  EXPECT_EQ(restarted.GetHomeGeocode()->kind, kGeoCasa);
}

TEST_F(AddressPurpose, PlaceRequestsOpenThePageToAnswerTheEngineOrShowThePlace) {
  const struct {
    int flags;
    int purpose;
  } requests[] = {{0x01, AddressAnswerEngine}, {0x11, AddressAnswerEngine}, {0x10, AddressShowOnMap}};
  for (const auto& r : requests) {
    SCOPED_TRACE("flags " + std::to_string(r.flags));
    engine_test::ClearRecorded();
    engine_test::RaiseAskGeoCode(app->engine, "Where to?", r.flags, "");
    RunFor(500);
    TPageMenuAddress* page = TopAddress();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->purpose, r.purpose);
    EXPECT_STREQ(page->lblTitle->label.c_str(), "Where to?");
    WalkToHouseNumber(page, "LIN", "HIGH", "3");
    Tap(page->btnOk);
    RunFor(500);
    EXPECT_EQ(StackDepth(), 1);
    EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "AskGeoCode"), r.flags == 0x10 ? 1 : 0)
        << "only the answer completes the request";
    EXPECT_EQ(Ends(),
              r.flags == 0x10 ? std::vector<std::string>{} : std::vector<std::string>{"EndAskGeoCode 1"});
  }
}

TEST_F(AddressPurpose, CancelAnswersTheRequestWithNo) {
  engine_test::RaiseAskGeoCode(app->engine, "Where to?", 0x01, "");
  RunFor(500);
  TPageMenuAddress* page = TopAddress();
  ASSERT_NE(page, nullptr);
  Type(page, "HA");
  TPDAUIEngineElement* cancel = page->btnCancel;
  Tap(cancel);
  Tap(cancel);  // before the closed page is taken away
  RunFor(500);
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(Ends(), std::vector<std::string>{"EndAskGeoCode 0"}) << "once, however often cancel is tapped";
  EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "AskGeoCode"), 0);
}

// The page dies after the command that shows its place; the selection then must not point
// into it, and a later command on the selection reads nothing freed.
TEST_F(AddressPurpose, ThePlaceShownOnTheMapIsUnselectedWhenThePageIsGone) {
  engine_test::RaiseAskGeoCode(app->engine, "Show", 0x10, "");
  RunFor(500);
  TPageMenuAddress* page = TopAddress();
  ASSERT_NE(page, nullptr);
  WalkToHouseNumber(page, "LIN", "STAT", "5");
  Tap(page->btnOk);
  EXPECT_EQ(Selected(), static_cast<TElementoGPS*>(&page->place)) << "until the page goes";
  EXPECT_EQ(shownElement, Selected());
  RunFor(500);
  EXPECT_EQ(StackDepth(), 1) << "closed and deleted";
  EXPECT_EQ(Selected(), nullptr);
  // Commands on the selection: a route to it, and its attachments, which read its fields.
  EXPECT_EQ(app->ExecuteCommand(312, nullptr, -1), 0) << "a route to the selection finds none";
  const DString attachments("-2");
  EXPECT_EQ(app->ExecuteCommand(150, nullptr, -1, &attachments), 0);
  // A selection made by someone else meanwhile is left alone.
  page = Open(AddressShowOnMap);
  WalkToHouseNumber(page, "LIN", "STAT", "5");
  Tap(page->btnOk);
  TElementoGPS* other = app->engine.GetHomeGeocode();
  Selected() = other;
  RunFor(500);
  EXPECT_EQ(Selected(), other);
}

TEST_F(AddressPurpose, WithoutCountryChoiceTheButtonIsHiddenAndAnEmptyListLeavesNoCountry) {
  engine_test::SetCountryChoice(app->engine, false);
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  EXPECT_FALSE(page->btnChooseCountry->visible);
  EXPECT_EQ(page->place.area.Length(), 0);
  page->Close(0);
  RunFor(500);
  engine_test::SetCountryChoice(app->engine, true);
  engine_test::HideCountryList(app->engine, true);
  page = Open(AddressKeepForOpener);
  EXPECT_TRUE(page->btnChooseCountry->visible);
  EXPECT_EQ(page->btnChooseCountry->label.Length(), 0);
  page->Close(0);
  RunFor(500);
  // An engine that leaves the current index unset: the first country.
  engine_test::HideCountryList(app->engine, false);
  engine_test::WorldOf(app->engine).world().addresses.defaultCountry = -1;
  page = Open(AddressKeepForOpener);
  EXPECT_STREQ(page->btnChooseCountry->label.c_str(), "Marendia");
}

}  // namespace
}  // namespace app_test
