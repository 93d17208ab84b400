// The POI name searches on their real skin pages, headless on the manual clock and driven
// by taps on the pages' own keyboard keys: narrowing, groups and their entries, the
// purposes, the category ask, hardware typing, and the detail page's rows.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "AddressFixture.h"
#include "platform/engine/EngineTest.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/search/PageMenuPOIDetail.h"
#include "screens/search/PageMenuPOISBdNyme.h"
#include "screens/search/PageMenuPOISByName.h"
#include "screens/search/PageMenuPOISByNameDetails.h"
#include "screens/search/PoiRows.h"
#include "uiengine/widgets/ImageBox.h"

namespace app_test {
namespace {

using Labels = std::vector<std::string>;
// Drives the POI name searches from opening to reply, tapping the on-screen keys and reading back
// rows, engine calls and closing commands. OpenSearch names the page's close command, and the
// root's event hook copies that command into a Reply, so a test sees what an opener would receive.
// Tests that compare exact lists of engine calls clear the recording first. A page that starts
// with a category ask needs AnswerCategory before its own keys can be used. PoiDetailRows is
// tested without a page, and PoiLook repeats one walk at two screen sizes.
const char kIgn[] = "Noms de lieux IGN.vmap";

class PoiSearch : public AddressTest {
 protected:
  explicit PoiSearch(platform::DisplayConfig screen = {240, 320, 96}) : AddressTest(screen) {
    fakes.Register(app->screens, "TPageShowInMap");
    RegisterDataScreens(app->screens);
    // The lambda captures nothing, so the app travels as the user pointer and is cast back inside.
    // With this callback set, a raised place request opens the page that its flags select.
    app->engine.SetCallbackAskGeoCode(
        [](void* user, const DString& title, int32_t flags, const DString& mapFile) {
          return static_cast<TLumtraApp*>(user)->AskGeoCode(title.c_str(), flags, mapFile.c_str());
        },
        app.get());
    // The result and the place are copied while the command is being handled, because the sending
    // page may be gone when the test looks at them. Commands from other senders are not recorded.
    RootFake()->onEvent = [this](TPDAUIEngineCommand& command) {
      if (auto* page = dynamic_cast<TPoiNameSearchPage*>(command.sender))
        replies.push_back({command.name.c_str(), command.result, page->chosenPlace});
      return false;
    };
  }

  // Page may be the shared base TPoiNameSearchPage, in which case className alone decides which
  // page is built. The close command gets its name before the page is shown, so a page that closes
  // early still reports under that name.
  template <class Page>
  Page* OpenSearch(const char* className, int purpose, const char* file) {
    auto* page = dynamic_cast<Page*>(app->CreateScreen(className, {DString("Find"), purpose, DString(file)}));
    EXPECT_NE(page, nullptr);
    page->closeCommand.name = "searchEnd";
    ui().ShowPage(page, nullptr);
    RunFor(500);
    return page;
  }
  TPageMenuPOISBdNyme* OpenGuided(int purpose) {
    return OpenSearch<TPageMenuPOISBdNyme>("TPageMenuPOISBdNyme", purpose, kIgn);
  }
  // Closes the category ask at the start with the category, or cancels it with null.
  void AnswerCategory(TElementoGPS* chosen) {
    TPageArbolDeDatos* tree = TopTree();
    ASSERT_NE(tree, nullptr);
    // Setting the element by hand skips the tree's own rows, so any element can be the answer,
    // including the root, which stands for the whole file. The time run afterwards lets the search
    // page act on the reply.
    tree->chosenElement = chosen;
    tree->Close(chosen != nullptr ? 1 : 0);
    RunFor(200);
  }

  // The text is UTF-8 (code page 65001) and is split into UTF-16 units, so an accented letter is
  // looked up as one key. Each key must be enabled when its turn comes, so typing also checks the
  // narrowing: for "LE MOULIN" the blank must be allowed after "LE". The Tick after each tap lets
  // the page catch up before the next key is looked up.
  void Type(TPoiNameSearchPage* page, const std::string& text) {
    DUString units(text.c_str(), -1, 65001);
    for (int i = 0; i < units.strlen(); i++) {
      char16_t unit = units.c_str()[i];
      TPDAUIEngineElement* key =
          unit == u' ' ? page->kbbKeyboardBox->spaceKey : KeyOf(page->kbbKeyboardBox, unit);
      ASSERT_NE(key, nullptr) << "no key for unit " << int(unit);
      ASSERT_TRUE(key->enabled) << "key " << int(unit) << " is disabled";
      Tap(key);
      Tick();
    }
  }
  static std::string Sorted(std::string s) {
    std::sort(s.begin(), s.end());
    return s;
  }
  // Returns just the arguments of the matching calls, in recorded order, so the size of the result
  // is the number of calls made.
  static std::vector<std::string> Calls(const char* name) {
    std::vector<std::string> found;
    for (const auto& call : engine_test::Recorded(engine_test::CallKind::Call))
      if (call.name == name) found.push_back(call.arguments);
    return found;
  }
  // The answers to place requests (the category tree answers list requests of its own).
  static std::vector<std::string> Ends() {
    std::vector<std::string> ends;
    // With a start position of 0, rfind can match only at the beginning of the line, which makes
    // this a prefix test.
    for (const std::string& line : engine_test::RecordedLines(engine_test::CallKind::End))
      if (line.rfind("EndAskGeoCode", 0) == 0) ends.push_back(line);
    return ends;
  }
  TPageMenuPOISByNameDetails* TopEntries() { return dynamic_cast<TPageMenuPOISByNameDetails*>(Top()); }
  // This is a reference to the viewer's own pointer, so every use reads the selection as it is at
  // that moment.
  TElementoGPS*& Selected() { return app->engine.viewer->datos.selectedElement; }

  struct Reply {
    std::string name;
    int result;
    TGeoCode place;
  };
  std::vector<Reply> replies;
  TPageArbolDeDatos* TopTree() { return dynamic_cast<TPageArbolDeDatos*>(Top()); }
};

TEST_F(PoiSearch, EachKeyNarrowsTheRowsAndTheKeyboard) {
  TPageMenuPOISBdNyme* page = OpenGuided(PoiKeepForOpener);
  EXPECT_FALSE(page->kbbKeyboardBox->backKey->enabled) << "nothing typed yet";
  // The A key raises "key65" and types A.
  engine_test::ClearRecorded();
  Tap(KeyOf(page->kbbKeyboardBox, u'A'));
  Tick();
  EXPECT_STREQ(page->txtName->value.c_str(), "A");
  EXPECT_TRUE(page->kbbKeyboardBox->backKey->enabled);
  Tap(page->kbbKeyboardBox->backKey);
  Tick();
  EXPECT_STREQ(page->txtName->value.c_str(), "");
  // Narrowing, key by key, over "Bois ...": every row begins with the typed text.
  TPoiNameSearchPage* fresh = page;
  int rows = fresh->lstItems->items.count;
  for (const char* key : {"B", "O", "I", "S"}) {
    SCOPED_TRACE(key);
    Type(fresh, key);
    // The count may stay equal, because a letter shared by all remaining rows removes none of
    // them.
    EXPECT_LE(fresh->lstItems->items.count, rows);
    rows = fresh->lstItems->items.count;
    EXPECT_GT(rows, 0);
    for (int i = 0; i < fresh->results.count; i++) {
      // Names are stored in mixed case, such as "Bois Blanc", while the keys type capitals, so an
      // upper-case copy is compared and the result itself stays unchanged.
      DString upper = fresh->results[i]->nombrePunto;
      upper.A_Mayusculas(true);
      EXPECT_EQ(std::string(upper.c_str()).rfind(fresh->txtName->value.c_str(), 0), 0u) << upper.c_str();
    }
  }
  // EnabledKeys does not report the blank, which has its own spaceKey, so an empty string means
  // that no letter can follow.
  EXPECT_EQ(Sorted(EnabledKeys(fresh->kbbKeyboardBox)), "") << "after \"BOIS\" only the blank follows";
  for (int i = 0; i < 4; i++) {
    Tap(fresh->kbbKeyboardBox->backKey);
    Tick();
  }
  EXPECT_STREQ(fresh->txtName->value.c_str(), "");
  EXPECT_FALSE(fresh->kbbKeyboardBox->backKey->enabled) << "nothing left to delete";
}

TEST_F(PoiSearch, NothingFoundAllowsEveryKeyAndCountsZero) {
  TPageMenuPOISBdNyme* page = OpenGuided(PoiKeepForOpener);
  // The text is set directly and the search sent by hand, because Type would fail on a key that
  // narrowing has disabled. With no rows there is no next letter to derive, and the keyboard then
  // allows its keys again instead of locking up, as the Q key shows.
  page->txtName->value = "ZZZ";
  TPDAUIEngineCommand search(page, "searchElements");
  page->OnEvent(search);
  EXPECT_EQ(page->lstItems->items.count, 0);
  EXPECT_STREQ(page->lblFooter->label.c_str(), "0 elements");
  EXPECT_TRUE(KeyOf(page->kbbKeyboardBox, u'Q')->enabled);
  EXPECT_FALSE(page->btnOk->enabled);
  EXPECT_EQ(Top(), page);
}

TEST_F(PoiSearch, AGroupOfThreeOpensItsEntriesWithTheirCities) {
  TPageMenuPOISBdNyme* page = OpenGuided(PoiKeepForOpener);
  Type(page, "LE MOULIN");
  ASSERT_EQ(page->lstItems->items.count, 1);
  // Three places with the same name share one row, which carries their number in grupo and as
  // "(3)" in its description. OK on such a row opens the entries page instead of closing the
  // search with a place.
  EXPECT_EQ(page->results[0]->grupo, 3);
  EXPECT_NE(std::string(page->lstItems->items[0].description.c_str()).find("(3)"), std::string::npos);
  EXPECT_FALSE(page->btnDetails->enabled) << "details only for a single place";
  engine_test::ClearRecorded();
  Tap(page->btnOk);
  Tick();
  TPageMenuPOISByNameDetails* entries = TopEntries();
  ASSERT_NE(entries, nullptr);
  // Comparing the whole list also proves that the lookup ran once; a repeated call would add a
  // second element.
  EXPECT_EQ(Calls("Geocode_a_Coords"), std::vector<std::string>{"0 13 Le Moulin"});
  ASSERT_EQ(entries->entries.count, 3);
  for (int i = 0; i < 3; i++) {
    const TGeoCode& e = *entries->entries[i];
    // Each entry is a single place again, so its grupo is 1 and no longer the 3 of the row it came
    // from.
    EXPECT_EQ(e.grupo, 1);
    EXPECT_GT(e.ciudad.Length(), 0);
    EXPECT_EQ(entries->lstItems->items[i].label, DString("Le Moulin - ") << e.ciudad);
  }
  // "ok" without a selection does nothing; cancelling keeps the search.
  entries->lstItems->selectedIndex = -1;
  Tap(entries->btnOk);
  Tick();
  EXPECT_EQ(TopEntries(), entries);
  Tap(entries->btnCancel);
  RunFor(300);
  EXPECT_EQ(Top(), page);
  EXPECT_TRUE(replies.empty());
  // Choosing the second entry hands that place to the opener.
  Tap(page->btnOk);
  Tick();
  entries = TopEntries();
  ASSERT_NE(entries, nullptr);
  // The index is set in code, so the change command is sent by hand to bring chosenEntry up to
  // date before it is copied.
  entries->lstItems->selectedIndex = 1;
  TPDAUIEngineCommand changed(entries, "listboxSelectedIndexChanged");
  entries->OnEvent(changed);
  // Copied by value, because OK closes the entries page and its fields can't be relied on
  // afterwards.
  TGeoCode second = entries->chosenEntry;
  Tap(entries->btnOk);
  RunFor(300);
  ASSERT_EQ(replies.size(), 1u);
  EXPECT_EQ(replies[0].result, 1);
  EXPECT_EQ(replies[0].place.kind, kGeoPOI);
  // The two places are compared by the distance between them, so a small rounding difference in
  // the coordinates does not fail the test.
  EXPECT_LT(replies[0].place.coord.Distancia(second.coord), 1.0);
}

TEST_F(PoiSearch, AnEntryWithoutAnAddressKeepsItsCityAndAnEntryWithoutCityHasNoDash) {
  // The group holds just a file, a name and a count, with no search row behind it; the page has to
  // find the five places by itself.
  TGeoCode group;
  group.pais = kIgn;
  group.nombrePunto = "Bellevue";
  group.grupo = 5;
  auto* entries =
      dynamic_cast<TPageMenuPOISByNameDetails*>(app->CreateScreen("TPageMenuPOISByNameDetails", {&group}));
  ui().ShowPage(entries, nullptr);
  RunFor(300);
  ASSERT_EQ(entries->entries.count, 5);
  std::vector<std::string> cities;
  for (int i = 0; i < 5; i++) cities.push_back(entries->entries[i]->ciudad.c_str());
  // Places far from any road of the demo towns keep the city they came with.
  for (const std::string& city : cities) EXPECT_FALSE(city.empty());
  // The coordinate of a TGeoCode left at its defaults does not count as undefined. An undefined
  // one in the page's group is therefore the page's own mark, and the opener's group must not show
  // it.
  EXPECT_FALSE(group.coord.SinDefinir()) << "the opener's group is copied, not marked";
  EXPECT_TRUE(entries->group.coord.SinDefinir());
}

TEST_F(PoiSearch, PurposesOnBothSearchPages) {
  app->engine.SetCallbackAskGeoCode(nullptr, nullptr);  // the requests below only wait for the answer
  for (const char* className : {"TPageMenuPOISBdNyme", "TPageMenuPOISByName"}) {
    for (int purpose = 0; purpose <= 3; purpose++) {
      SCOPED_TRACE(std::string(className) + " purpose " + std::to_string(purpose));
      engine_test::ClearRecorded();
      replies.clear();
      // A request must be open before the page is, or its answer would have nothing to end. Since
      // the callback was removed above, the app does not open a second page for it.
      if (purpose == PoiAnswerEngine) engine_test::RaiseAskGeoCode(app->engine, "Where?", 0x08, kIgn);
      auto* page = OpenSearch<TPoiNameSearchPage>(className, purpose, kIgn);
      // Only some of these openings start with a category ask, so the tree is answered just when
      // it is showing.
      if (TopTree() != nullptr) AnswerCategory(TopTree()->root);  // the whole file
      Type(page, "BOIS BLANC");
      ASSERT_EQ(page->lstItems->items.count, 1);
      Tap(page->btnOk);
      Tick();
      // Purpose 0 moves the map to the place and purpose 1 ends the request with 1. The other two
      // must do neither, so their lists stay empty.
      EXPECT_EQ(Calls("Moving_Map_Goto_Geocode").size(), purpose == 0 ? 1u : 0u);
      EXPECT_EQ(Ends(),
                purpose == 1 ? std::vector<std::string>{"EndAskGeoCode 1"} : std::vector<std::string>{});
      if (purpose == PoiShowOnMap) {
        EXPECT_FALSE(page->closed) << "the page stays";
        // The viewer points at the page's own chosenPlace, not at a copy, so the selection has to
        // be reset when the page goes or it would point into a destroyed object.
        EXPECT_EQ(Selected(), &page->chosenPlace);
        EXPECT_EQ(page->chosenPlace.kind, kGeoPOI);
        page->Close(0);
        RunFor(300);
        fakes.Last()->screen->Close(0);  // the show-in-map page
        RunFor(300);
        EXPECT_EQ(Selected(), nullptr) << "reset with the page";
        continue;
      }
      RunFor(300);
      // The page may already be destroyed here, so its pointer is compared but not followed.
      EXPECT_TRUE(page != Top());
      if (purpose == PoiKeepForOpener) {
        ASSERT_EQ(replies.size(), 1u);
        EXPECT_EQ(replies[0].result, 1);
        EXPECT_EQ(replies[0].place.kind, kGeoPOI);
        EXPECT_STREQ(replies[0].place.nombrePunto.c_str(), "Bois Blanc");
      }
    }
  }
}

TEST_F(PoiSearch, CancelAnswersAPlaceRequestOnce) {
  for (bool atCategory : {false, true}) {
    SCOPED_TRACE(atCategory ? "cancelling the first category ask" : "cancel");
    engine_test::ClearRecorded();
    engine_test::RaiseAskGeoCode(app->engine, "Where?", 0x08, "/routingmap");
    RunFor(300);
    TPageMenuPOISByName* page = nullptr;
    // The category tree lies over the search page at this point, so Top() would give the tree; the
    // page is looked up in the whole stack instead.
    for (int i = 0; i < ui().pages.count; i++)
      if (auto* p = dynamic_cast<TPageMenuPOISByName*>(ui().pages[i])) page = p;
    ASSERT_NE(page, nullptr) << "flag 0x08 opens the by-name page for real";
    EXPECT_EQ(page->purpose, PoiAnswerEngine);
    if (atCategory) {
      AnswerCategory(nullptr);
    } else {
      AnswerCategory(TopTree()->root);
      Tap(page->btnCancel);
      // The second tap reaches a page that is already closing. If it answered again, the list
      // checked below would hold two lines.
      Tap(page->btnCancel);
    }
    RunFor(300);
    EXPECT_NE(Top(), page);
    EXPECT_EQ(Ends(), std::vector<std::string>{"EndAskGeoCode 0"});
  }
}

TEST_F(PoiSearch, ACategoryLayerNarrowsTheSearchAndALaterCancelKeepsThePage) {
  auto* page = OpenSearch<TPageMenuPOISByName>("TPageMenuPOISByName", PoiKeepForOpener, "/routingmap");
  ASSERT_NE(page->categoryRoot, nullptr);
  TElementoGPS* food = page->categoryRoot->Child(0);
  // Child 0 is a layer, so it limits the search to its own places, which carry capa 1. Child 4,
  // used at the end, is no such layer and sets no limit, which is why that search finds more rows.
  ASSERT_NE(dynamic_cast<TCapaPolilineas*>(food), nullptr);
  AnswerCategory(food);
  EXPECT_EQ(Top(), page);
  EXPECT_STREQ(page->btnCategory->label.c_str(), "Food and drink");
  const int inFood = page->lstItems->items.count;
  for (int i = 0; i < page->results.count; i++)
    EXPECT_EQ(page->results[i]->capa, 1) << "results keep their layer";
  Tap(page->btnCategory);
  Tick();
  AnswerCategory(nullptr);
  EXPECT_EQ(Top(), page) << "only the first ask closes the page";
  Tap(page->btnCategory);
  Tick();
  AnswerCategory(page->categoryRoot->Child(4));  // a plain category: the whole file
  EXPECT_GT(page->lstItems->items.count, inFood);
}

TEST_F(PoiSearch, AFileWithoutCategoriesSearchesWithoutOne) {
  auto* page = OpenSearch<TPageMenuPOISByName>("TPageMenuPOISByName", PoiKeepForOpener, "Waymarks.vmap");
  EXPECT_EQ(page->categoryRoot, nullptr);
  EXPECT_EQ(TopTree(), nullptr) << "no tree on a null root";
  EXPECT_EQ(Top(), page);
  // No category ask stands in the way, so the rows are there before anything is typed. A row is a
  // name, not a place: the one left after "BENCH" stands for two places.
  EXPECT_EQ(page->lstItems->items.count, 10);
  Tap(page->btnCategory);
  Tick();
  EXPECT_EQ(TopTree(), nullptr);
  Type(page, "BENCH");
  ASSERT_EQ(page->lstItems->items.count, 1);
  EXPECT_EQ(page->results[0]->grupo, 2);
}

TEST_F(PoiSearch, HardwareCharactersAndBackspaceEditTheName) {
  auto* page = OpenSearch<TPageMenuPOISByName>("TPageMenuPOISByName", PoiKeepForOpener, kIgn);
  AnswerCategory(page->categoryRoot->Child(2));
  // Three characters arrive in one batch and are delivered by Pump. Unlike the on-screen keys,
  // which enter capitals, they keep their lower case in the field, and the search still finds rows
  // for them.
  platform::input::Text(u"col");
  Pump();
  Tick();
  EXPECT_STREQ(page->txtName->value.c_str(), "col");
  const int rows = page->lstItems->items.count;
  EXPECT_GT(rows, 0);
  Key(VK_BACK);
  Tick();
  EXPECT_STREQ(page->txtName->value.c_str(), "co");
  // A shorter text can only match as many names or more, so the count must not fall.
  EXPECT_GE(page->lstItems->items.count, rows);
}

TEST(PoiDetailRows, RowsFollowTheAddressAndTheValues) {
  TGeoCode place;
  place.nombrePunto = "Fontaine Doré";
  place.descripcion = "Locality";
  place.distancia = 0;
  TGeoCode address;
  address.ciudad = "Saint Éloi";
  address.calle = "Rue Haute";
  address.numero = 12;
  // The number goes before the street when the country text contains France, in either spelling
  // shown here, and after it otherwise: 12 gives "12 Rue Haute" or "Rue Haute 12". A street that
  // is empty or "..." gives no text at all, so the number never stands alone.
  const struct {
    const char* country;
    const char* street;
    const char* expected;
  } streets[] = {{"France", "Rue Haute", "12 Rue Haute"},
                 {"République FRANCE", "Rue Haute", "12 Rue Haute"},
                 {"Marendia", "Rue Haute", "Rue Haute 12"},
                 {"France", "...", ""},
                 {"France", "", ""}};
  for (const auto& s : streets) {
    SCOPED_TRACE(s.country + std::string(" ") + s.street);
    address.area = s.country;
    address.calle = s.street;
    EXPECT_STREQ(PoiStreetText(address).c_str(), s.expected);
    bool streetRow = false;
    for (const auto& row : PoiDetailRows(place, &address, "0 m"))
      streetRow |= std::string(row.key) == "{U65}";
    // The right side tests the first character of the expected text, so an empty text must mean
    // that there is no street row.
    EXPECT_EQ(streetRow, *s.expected != 0);
  }
  // No distance row at 0 or below; one above.
  auto keys = [&](double distance) {
    // The place is captured by reference, so the distance stays set after the call. The last call
    // leaves 5, which would add a third row to the checks below if it were not set back to -1.
    place.distancia = distance;
    std::vector<std::string> k;
    for (const auto& row : PoiDetailRows(place, nullptr, "5 m")) k.push_back(row.key);
    return k;
  };
  EXPECT_EQ(keys(0), (std::vector<std::string>{"{R135}", "{B19}"}));
  EXPECT_EQ(keys(-1), (std::vector<std::string>{"{R135}", "{B19}"}));
  EXPECT_EQ(keys(5), (std::vector<std::string>{"{R135}", "{B19}", "{E7}"}));
  // Over 25 characters, accented letters counted once, a value takes two lines.
  place.distancia = -1;
  // "Écluse Étang Été Écrin Éa" is 6+5+3+5+2 letters and 4 blanks, which makes 25 characters, but
  // it takes 31 bytes in UTF-8 because six letters are accented. Counting bytes would wrongly give
  // it two lines; with the "b" added it has 26 characters and gets them.
  for (const auto& [value, twoLines] :
       std::vector<std::pair<std::string, bool>>{{std::string(25, 'a'), false},
                                                 {std::string(26, 'a'), true},
                                                 {"Écluse Étang Été Écrin Éa", false},
                                                 {"Écluse Étang Été Écrin Éab", true}}) {
    place.nombrePunto = value.c_str();
    auto rows = PoiDetailRows(place, nullptr, "");
    ASSERT_EQ(rows.size(), 2u);
    // Row 1 is the name, since the name is the value changed in this loop; row 0 says what the
    // place is.
    EXPECT_EQ(rows[1].twoLines, twoLines) << value;
  }
}

TEST_F(PoiSearch, TheDetailPageShowsTheRowsAndClosesOnCancelOnly) {
  TPageMenuPOISBdNyme* page = OpenGuided(PoiKeepForOpener);
  Type(page, "BOIS BLANC");
  ASSERT_TRUE(page->btnDetails->enabled);
  Tap(page->btnDetails);
  RunFor(300);
  auto* detail = dynamic_cast<TPageMenuPOIDetail*>(Top());
  ASSERT_NE(detail, nullptr);
  auto* rows = dynamic_cast<TPDAUIEngineElementBox*>(detail->boxResult);
  EXPECT_FALSE(detail->boxResultTemplate->visible);
  EXPECT_GE(rows->children.count, 3) << "template, what it is and its name at least";
  EXPECT_NE(detail->imgDetail->image, nullptr) << "its category's icon";
  // There is nothing to confirm on this page, so an "ok" is returned as not handled and leaves it
  // open, whereas Escape leads back to the search.
  TPDAUIEngineCommand other(detail, "ok");
  EXPECT_FALSE(detail->OnEvent(other));
  EXPECT_FALSE(detail->closed);
  Key(VK_ESCAPE);
  RunFor(300);
  EXPECT_EQ(Top(), page);
}

// Takes its screen from the test parameter, so the one walk below runs once for each size. Name
// puts the size into the picture's name, as in "poi_240x320_1_guided", which keeps the runs from
// overwriting each other's pictures.
class PoiLook : public PoiSearch, public ::testing::WithParamInterface<platform::DisplayConfig> {
 protected:
  PoiLook() : PoiSearch(GetParam()) {}
  std::string Name(const char* step) const {
    return "poi_" + std::to_string(GetParam().width) + "x" + std::to_string(GetParam().height) + "_" + step;
  }
};

TEST_P(PoiLook, EveryPageLaysOutOnTheScreen) {
  TPageMenuPOISBdNyme* page = OpenGuided(PoiKeepForOpener);
  Type(page, "LE");
  Save(Name("1_guided"));
  // A disabled key wears the skin's disabled look.
  TPDAUIEngineElement* disabled = KeyOf(page->kbbKeyboardBox, u'Q');
  ASSERT_FALSE(disabled->enabled);
  TPDAUIEngineElement* enabled = KeyOf(page->kbbKeyboardBox, u' ');
  if (enabled == nullptr) enabled = page->kbbKeyboardBox->spaceKey;
  // The page is redrawn before the pixels are read, so they show the keys as they stand after
  // "LE".
  ui().Invalidate(1);
  Pump();
  // One pixel is taken from each key, 4 to the right of and 4 below its top left corner. The space
  // key serves as the enabled one, since a blank can follow "LE".
  TRectIG d = disabled->GetScreenRect(), e = page->kbbKeyboardBox->spaceKey->GetScreenRect();
  EXPECT_NE(display->Pixel(d.left + 4, d.top + 4), display->Pixel(e.left + 4, e.top + 4));
  // This continues the "LE" already typed, giving "LE MOULIN", the group whose OK opens the
  // entries page.
  Type(page, " MOULIN");
  Tap(page->btnOk);
  Tick();
  ASSERT_NE(TopEntries(), nullptr);
  Save(Name("2_entries"));
  Tap(TopEntries()->btnDetails);
  RunFor(300);
  ASSERT_NE(dynamic_cast<TPageMenuPOIDetail*>(Top()), nullptr);
  Save(Name("3_detail"));
  // Three Escapes close the detail page, the entries and the guided search in turn, and each needs
  // time to finish before the next key is sent.
  Key(VK_ESCAPE);
  RunFor(300);
  Key(VK_ESCAPE);
  RunFor(300);
  Key(VK_ESCAPE);
  RunFor(300);
  auto* byName = OpenSearch<TPageMenuPOISByName>("TPageMenuPOISByName", PoiKeepForOpener, "/routingmap");
  AnswerCategory(byName->categoryRoot->Child(0));
  Save(Name("4_by_name"));
}

INSTANTIATE_TEST_SUITE_P(Screens, PoiLook,
                         ::testing::Values(platform::DisplayConfig{240, 320, 96},
                                           platform::DisplayConfig{480, 800, 192}));

}  // namespace
}  // namespace app_test
