// What "ok" does with the chosen place, purpose by purpose; the engine's place requests
// that open the page; and the place shown on the map, whose selection must not outlive
// the page.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddressFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/WorldTest.h"
#include "screens/dialogs/MessageBox.h"

namespace app_test {
namespace {

// Drives the address page through its purposes and checks what ok or cancel leaves behind: the
// engine calls recorded, the answers to place requests, the replies to the opener, the screen
// stack and the viewer's selected element. The fixture puts a fake in place of the show-in-map
// page and routes the engine's place requests to the app, so a raised request opens the page just
// as a direct open does. The recorded calls pile up in shared state, so loops clear them at the
// start of each round. A tap acts at once, but a closed page is only deleted while the clock runs,
// so anything read from the page must be read before that RunFor.
class AddressPurpose : public AddressTest {
 protected:
  AddressPurpose() {
    // Command 157 shows the selected element on a map page of its own, above the address
    // page, which therefore goes only after that page has closed.
    fakes.Register(app->screens, "TPageShowInMap");
    // The lambda captures nothing and gets the app back through the user pointer, which is the
    // last argument here. Without this hook a request raised by a test would not reach the app,
    // and TopAddress would find no page.
    app->engine.SetCallbackAskGeoCode(
        [](void* user, const DString& title, int32_t flags, const DString& mapFile) {
          return static_cast<TLumtraApp*>(user)->AskGeoCode(title.c_str(), flags, mapFile.c_str());
        },
        app.get());
  }

  // Looks at the name only, so neither the arguments nor the number of calls matter, and it covers
  // everything recorded since the last ClearRecorded.
  static bool Called(const char* name) {
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call))
      if (call.name == name) return true;
    return false;
  }
  // Whole lines with their argument, such as "EndAskGeoCode 1", so comparing the vector checks the
  // answer and also that it was given just once.
  static std::vector<std::string> Ends() { return engine_test::RecordedLines(engine_test::CallKind::End); }
  // Returns a reference to the viewer's own pointer, so a test can replace the selection as well
  // as read it.
  TElementoGPS*& Selected() { return app->engine.viewer->datos.selectedElement; }
  // The show-in-map page on top, and the element it was made for; null when none is open.
  MadeScreen* ShowInMap() {
    // Only the fake made last is looked at, and one whose screen pointer is null counts as not
    // open.
    MadeScreen* made = fakes.Last();
    return made != nullptr && made->className == "TPageShowInMap" && made->screen != nullptr ? made : nullptr;
  }
  // Argument 0 is the element handed over when the page was made. It is compared as a pointer, to
  // tell the page's own place from a copy.
  static TElementoGPS* ShownElement(MadeScreen* made) { return made->arguments.Object<TElementoGPS>(0); }
};

TEST_F(AddressPurpose, OkActsByPurpose) {
  WatchReplies();
  TGeoCode expected;
  expected.ciudad = "Lindmoor";
  expected.calle = "Mill Road";
  expected.numero = 12;
  // Works out expected.coord from the address. The distance checks below measure against it, so
  // this must succeed before the loop starts.
  ASSERT_TRUE(app->engine.ReCalcula_Coord_Geocode(expected));
  for (int purpose = 0; purpose <= 5; purpose++) {
    SCOPED_TRACE("purpose " + std::to_string(purpose));
    // Both records grow from round to round. Left uncleared, purpose 1 would still find the map
    // move of purpose 0, and the reply count below would exceed one.
    engine_test::ClearRecorded();
    replies.clear();
    TPageMenuAddress* page = Open(purpose);
    WalkToHouseNumber(page, "LIN", "MILL", "12");
    Tap(page->btnOk);  // the page is still there until the next tick
    // Purpose 4 is the one whose ok leaves the page open.
    const bool closes = purpose != 4;
    EXPECT_EQ(page->closed, closes);
    EXPECT_EQ(Called("Moving_Map_Goto_Geocode"), purpose == 0);
    EXPECT_EQ(Called("SetHomePosition"), purpose == 1);
    // Only purpose 2 answers the engine. Purpose 3 makes none of these calls and just closes,
    // leaving its place to the opener's reply.
    EXPECT_EQ(Ends(),
              purpose == 2 ? std::vector<std::string>{"EndAskGeoCode 1"} : std::vector<std::string>{});
    EXPECT_EQ(ShowInMap() != nullptr, purpose == 5);
    switch (purpose) {
      case 0:
        EXPECT_LT(app->engine.viewer->Mapa().centre.Distancia(expected.coord), 1.0);
        break;
      case 1:
        EXPECT_STREQ(app->engine.GetHomeGeocode()->calle.c_str(), "Mill Road");
        EXPECT_EQ(app->engine.GetHomeGeocode()->numero, 12);
        break;
      case 5:
        ASSERT_NE(ShowInMap(), nullptr);
        // The map page gets the address of a member of the address page, so that page has to stay
        // alive as long as the map page shows it.
        EXPECT_EQ(ShownElement(ShowInMap()), static_cast<TElementoGPS*>(&page->place))
            << "the page's own place";
        EXPECT_EQ(Selected(), static_cast<TElementoGPS*>(&page->place));
        EXPECT_LT(page->place.coord.Distancia(expected.coord), 1.0) << "its coordinate worked out first";
        ShowInMap()->screen->Close(0);
        break;
      default:
        break;
    }
    RunFor(500);
    // A page that ok left open is closed by hand with result 0, so this round also yields its
    // single reply and the next one starts with the root alone on the stack.
    if (!closes) {
      EXPECT_EQ(Top(), page);
      page->Close(0);
      RunFor(500);
    }
    EXPECT_EQ(StackDepth(), 1);
    // One reply per round, whether ok or the Close above ended the page. It is an assertion
    // because the next line indexes the vector.
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].result, closes ? 1 : 0);
    if (purpose == 3) {
      EXPECT_EQ(replies[0].place.kind, kGeoDireccion);
    }
  }
}

// Home is set through one engine object and read back through a second, freshly started one, so it
// has to be kept somewhere outside the first object.
TEST_F(AddressPurpose, HomeIsStillThereAfterTheStandInIsRestarted) {
  TPageMenuAddress* page = Open(AddressSetHome);
  WalkToHouseNumber(page, "HAR", "BIR", "31");
  Tap(page->btnOk);
  RunFor(500);
  TOrvaneEngineInterface restarted;
  DString error;
  // The two start steps run in this order, and the second hands back its failure text through
  // error.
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
  // Bit 0x01 asks for an answer and wins over 0x10: 0x11 opens the page with the same purpose as
  // 0x01, and only 0x10 alone shows the place on the map.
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
    // The closed address page waits under the map page, so the stack gets back to 1 only after the
    // map page is closed too.
    if (r.purpose == AddressShowOnMap) {
      ASSERT_NE(ShowInMap(), nullptr);
      ShowInMap()->screen->Close(0);
      RunFor(500);
    }
    EXPECT_EQ(StackDepth(), 1);
    // Showing a place is no answer: with 0x10 the request stays open and no End line is recorded,
    // while 0x01 and 0x11 leave none open and record one End line with 1.
    EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "AskGeoCode"), r.flags == 0x10 ? 1 : 0)
        << "only the answer completes the request";
    EXPECT_EQ(Ends(),
              r.flags == 0x10 ? std::vector<std::string>{} : std::vector<std::string>{"EndAskGeoCode 1"});
  }
}

// Cancelling is an answer too. The engine gets a 0 and the request is completed, even with a
// half-typed city in the field.
TEST_F(AddressPurpose, CancelAnswersTheRequestWithNo) {
  engine_test::RaiseAskGeoCode(app->engine, "Where to?", 0x01, "");
  RunFor(500);
  TPageMenuAddress* page = TopAddress();
  ASSERT_NE(page, nullptr);
  Type(page, "HA");
  // Kept in a variable so that the second tap reaches the same button after the first has already
  // closed the page.
  TPDAUIEngineElement* cancel = page->btnCancel;
  Tap(cancel);
  Tap(cancel);  // before the closed page is taken away
  RunFor(500);
  EXPECT_EQ(StackDepth(), 1);
  EXPECT_EQ(Ends(), std::vector<std::string>{"EndAskGeoCode 0"}) << "once, however often cancel is tapped";
  EXPECT_EQ(engine_test::OpenRequestCount(app->engine, "AskGeoCode"), 0);
}

// The page dies after the show-in-map page above it has closed; the selection then must
// not point into it, and a later command on the selection reads nothing freed.
TEST_F(AddressPurpose, ThePlaceShownOnTheMapIsUnselectedWhenThePageIsGone) {
  engine_test::RaiseAskGeoCode(app->engine, "Show", 0x10, "");
  RunFor(500);
  TPageMenuAddress* page = TopAddress();
  ASSERT_NE(page, nullptr);
  WalkToHouseNumber(page, "LIN", "STAT", "5");
  Tap(page->btnOk);
  RunFor(500);
  MadeScreen* map = ShowInMap();
  ASSERT_NE(map, nullptr);
  EXPECT_EQ(Top(), map->screen);
  // Three levels: the root, the address page and the map page.
  EXPECT_EQ(StackDepth(), 3) << "the closed address page waits under the map page";
  EXPECT_EQ(Selected(), static_cast<TElementoGPS*>(&page->place));
  EXPECT_EQ(ShownElement(map), Selected());
  // From the next RunFor on, page points to a deleted object, so the comparisons with its place
  // stand before this line.
  map->screen->Close(0);
  RunFor(500);
  EXPECT_EQ(StackDepth(), 1) << "both closed and deleted";
  EXPECT_EQ(Selected(), nullptr);
  // Commands on the selection: a route to it, and its attachments, which read its fields.
  app->ExecuteCommand(cmdRouteToIt, nullptr, -1);
  auto executed = engine_test::Recorded(engine_test::CallKind::Execute);
  ASSERT_FALSE(executed.empty());
  // rfind with start position 0 can match only at the beginning, so this tests that the arguments
  // start with "312 ".
  EXPECT_EQ(executed.back().arguments.rfind("312 ", 0), 0u);
  EXPECT_FALSE(executed.back().result) << "a route to the selection finds none";
  const DString attachments("-2");
  EXPECT_EQ(app->ExecuteCommand(cmdShowAttachments, nullptr, -1, &attachments), 0);
  // A selection made by someone else meanwhile is left alone.
  page = Open(AddressShowOnMap);
  WalkToHouseNumber(page, "LIN", "STAT", "5");
  Tap(page->btnOk);
  RunFor(500);
  // The home place belongs to the engine and not to the page, so the pointer stays good after the
  // page is deleted.
  TElementoGPS* other = app->engine.GetHomeGeocode();
  Selected() = other;
  ASSERT_NE(ShowInMap(), nullptr);
  ShowInMap()->screen->Close(0);
  RunFor(500);
  EXPECT_EQ(StackDepth(), 1);
  // The page may clear the selection only while it still points to its own place. Clearing it
  // regardless would drop this one.
  EXPECT_EQ(Selected(), other);
}

// The command handler's rows: 272 searches to go there, 278 to set home, each answering
// the asker with the page's close; without the routable map a warning comes instead.
TEST_F(AddressPurpose, CommandRowsOpenTheSearchToGoOrToSetHome) {
  std::vector<std::string> answers;
  // Collects the result of each "search" command that comes back to the root, and returns true for
  // that name only.
  RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
    if (command.name.Strcmp("search") == 0) answers.push_back(std::to_string(command.result));
    return command.name.Strcmp("search") == 0;
  };
  const struct {
    int id;
    int purpose;
    const char* call;
  } rows[] = {{272, AddressGoTo, "Moving_Map_Goto_Geocode"}, {278, AddressSetHome, "SetHomePosition"}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.id);
    engine_test::ClearRecorded();
    answers.clear();
    // The page's close sends this command back to the root with its result, so an accepted search
    // arrives in the hook as "1".
    TPDAUIEngineCommand reply(root, "search");
    app->ExecuteCommand(row.id, &reply, -1);
    RunFor(500);
    TPageMenuAddress* page = TopAddress();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->purpose, row.purpose);
    EXPECT_STREQ(page->lblTitle->label.c_str(), "Search address") << "the skin's title";
    WalkToHouseNumber(page, "HAR", "OAK", "8");
    Tap(page->btnOk);
    RunFor(500);
    EXPECT_EQ(StackDepth(), 1);
    EXPECT_TRUE(Called(row.call));
    EXPECT_EQ(answers, std::vector<std::string>{"1"});
  }
  // The second row ran with purpose AddressSetHome, so Oak Road 8 must now be the stored home.
  TGeoCode home;
  ASSERT_TRUE(app->engine.GetGeocode(home, kGeoCasa));
  EXPECT_STREQ(home.calle.c_str(), "Oak Road");
  EXPECT_EQ(home.numero, 8);
  engine_test::SetRoutableMap(app->engine, false);
  app->ExecuteCommand(cmdSearchAddress, nullptr, -1);
  RunFor(500);
  EXPECT_EQ(TopAddress(), nullptr);
  auto* box = dynamic_cast<TPageMessageBox*>(Top());
  ASSERT_NE(box, nullptr);
  EXPECT_EQ(box->kind, MessageBoxWarning);
}

// Each engine setting is changed before the page is opened, and the previous page is closed and
// deleted first, so each case starts with a new page.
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
  // With the choice allowed but no countries listed, the button stays visible with an empty label.
  EXPECT_EQ(page->btnChooseCountry->label.Length(), 0);
  page->Close(0);
  RunFor(500);
  // An engine that leaves the current index unset: the first country.
  engine_test::HideCountryList(app->engine, false);
  // With -1 as the current index the page falls back to row 0, "Marendia".
  engine_test::WorldOf(app->engine).world().Addresses().defaultCountry = -1;
  page = Open(AddressKeepForOpener);
  EXPECT_STREQ(page->btnChooseCountry->label.c_str(), "Marendia");
}

}  // namespace
}  // namespace app_test
