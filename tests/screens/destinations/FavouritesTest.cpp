// The favourites page, its manager and the new-destination page: filtering, choosing,
// adding under a name or as home, renaming, deleting and going, every change read back
// from the favourites file, and save errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "DestinationsFixture.h"
#include "platform/engine/EngineTest.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageMenuMyDestinationsManager.h"
#include "screens/search/PageMenuMyDestinationsManagerNew.h"
#include "support/WriteLimit.h"
#include "uiengine/widgets/RadioButton.h"
#include "uiengine/widgets/TextBox.h"

namespace app_test {
namespace {

// Follows favourites from the pages through the engine's list in memory to the file. The manager
// adds a place by way of the chooser and then the name page; renaming, deleting and going start
// from its selected row. Tests compare Favourites() with Stored(), which reads the file again, to
// see that a change was saved. The four entries differ in latitude, so the map's centre tells
// which one was gone to. The favourites page sorts its rows with home first, whereas the manager
// shows them in stored order.
class FavouritesTest : public DestinationsTest {
 protected:
  void SetUp() override {
    TGeoCode home = Place("HOME", "Lindmoor", "Mill Road", 46);
    // With this kind the entry is listed first and shown as Home, while its stored name stays
    // HOME.
    home.kind = kGeoCasa;
    // SetList changes only the list in memory; the file gets these entries with the first save.
    SetList(Favourites(), {home, Place("Work", "Lindmoor", "Station Road", 99, 45.031),
                           Place("Bakery", "Ashford", "High Street", 3, 45.032),
                           Place("Ashford gate", "Lindmoor", "Ring Road", 0, 45.033)});
  }
  TPageMenuMyDestinations* OpenFavourites(int purpose) {
    return Open<TPageMenuMyDestinations>("TPageMenuMyDestinations", {purpose}, "favouritesEnd");
  }
  TPageMenuMyDestinationsManager* OpenManager(int mode) {
    return Open<TPageMenuMyDestinationsManager>("TPageMenuMyDestinationsManager", {mode}, "managerEnd");
  }
  void Filter(TLumtraScreen* page, TPDAUIEngineElementTextBox* box, const char* text) {
    box->value = text;
    Raise(page, "refresh");
  }
  // The chooser the manager opened hands back the place as a picked point.
  void AnswerChooser(const TGeoCode& place) {
    auto* chooser = TopAs<TPageChooseLocation>();
    ASSERT_NE(chooser, nullptr);
    // The place has to be in the chooser before Close(1), since the manager reads it from there
    // when the chooser answers.
    chooser->chosenPlace = place;
    chooser->Close(1);
    RunFor(300);
  }
  static std::vector<std::string> Names(const TListaGeoCodes& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.count; i++) names.push_back(list[i]->name.c_str());
    return names;
  }
};

TEST_F(FavouritesTest, ListIsSortedWithHomeFirstAndCounted) {
  TPageMenuMyDestinations* page = OpenFavourites(0);
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(Labels(page->lstItems), (std::vector<std::string>{"Home", "Ashford gate", "Bakery", "Work"}));
  EXPECT_STREQ(page->lstItems->items[2].description.c_str(), "Ashford, High Street, 3");
  EXPECT_STREQ(page->lstItems->items[1].description.c_str(), "Lindmoor, Ring Road");  // number 0 left out
  EXPECT_STREQ(page->lblInfo->label.c_str(), "(4 elements)");
  EXPECT_EQ(page->lstItems->selectedIndex, 0);
  EXPECT_TRUE(page->btnOk->enabled);
}

TEST_F(FavouritesTest, LowerCaseFilterFindsTheCityOnly) {
  TPageMenuMyDestinations* page = OpenFavourites(0);
  struct Case {
    const char* filter;
    std::vector<std::string> rows;
  } cases[] = {
      {"ashf", {"Ashford gate", "Bakery"}},  // a name and a city
      {"high", {}},                          // streets are not searched
      {"bakéry", {"Bakery"}},                // accents ignored
      {"", {"Home", "Ashford gate", "Bakery", "Work"}},
  };
  for (const Case& c : cases) {
    Filter(page, page->txtFilter, c.filter);
    EXPECT_EQ(Labels(page->lstItems), c.rows) << c.filter;
    EXPECT_EQ(page->btnOk->enabled, !c.rows.empty()) << c.filter;
  }
  // The only match for this would be Bakery's street, so no row is left and the selection falls
  // back to -1.
  Filter(page, page->txtFilter, "high");
  EXPECT_EQ(page->lstItems->selectedIndex, -1);
  EXPECT_STREQ(page->lblInfo->label.c_str(), "(0 elements)");
}

// The rows kept between keystrokes are those a page opened afresh on the same filter
// shows, whatever was typed before and however the list changed in between.
TEST_F(FavouritesTest, TypedRowsAreTheRowsOfAFreshPage) {
  auto rowsOf = [](TPDAUIEngineElementListBox* list) {
    std::vector<std::string> rows;
    for (int i = 0; i < list->items.count; i++) {
      const auto& row = list->items[i];
      // Flattens what a row shows into one string, such as Bakery|Ashford, High Street, 3|
      // followed by its value and the flags, so that a row kept with an old description or picture
      // differs from a fresh one.
      rows.push_back(std::string(row.label.c_str()) + "|" + row.description.c_str() + "|" +
                     std::to_string(row.value) + (row.showDescription ? "|d" : "") +
                     (row.image != nullptr ? "|i" : ""));
    }
    return rows;
  };
  // A step either types a filter or edits the list; an edit has a null filter. The filters narrow
  // from a to ash, widen again to as, jump to b and empty. Each edit is followed by ash: renaming
  // entry 2 from Bakery to Ashby changes the label of a row that matched by its city already, the
  // new street changes only a description, and Ashwell adds a row.
  struct Step {
    const char* filter;
    std::function<void(TListaGeoCodes&)> edit = nullptr;
  } steps[] = {
      {"a"},
      {"as"},
      {"ash"},
      {"as"},
      {"b"},
      {"", nullptr},
      {nullptr, [](TListaGeoCodes& l) { l.CambiaNombre(2, "Ashby"); }},
      {"ash"},
      {nullptr, [](TListaGeoCodes& l) { l[3]->calle = "Mill Lane"; }},
      {"ash"},
      {nullptr, [](TListaGeoCodes& l) { l.Anyade(Place("Ashwell", "Dunholt", "Quay", 7, 45.04)); }},
      {"ash"},
      {"ashw"},
  };
  TPageMenuMyDestinations* page = OpenFavourites(2);
  for (const Step& step : steps) {
    // The open page is not told of the edit and has to notice it at its next refresh. The null
    // filter must not reach Filter.
    if (step.edit) {
      step.edit(Favourites());
      continue;
    }
    Filter(page, page->txtFilter, step.filter);
    // A new page has no earlier rows to reuse, so its rows are the expected ones.
    TPageMenuMyDestinations* fresh = OpenFavourites(2);
    Filter(fresh, fresh->txtFilter, step.filter);
    EXPECT_EQ(rowsOf(page->lstItems), rowsOf(fresh->lstItems)) << step.filter;
    fresh->Close(0);
    RunFor(300);
  }
}

TEST_F(FavouritesTest, UnderAFilterEachRowHandsOverExactlyItsEntry) {
  for (int row = 0; row < 2; row++) {
    replies.clear();
    TPageMenuMyDestinations* page = OpenFavourites(1);
    // Filtered, row 0 is Ashford gate and row 1 is Bakery; taken as an index into the whole list,
    // row 0 would give home.
    Filter(page, page->txtFilter, "ASHFORD");
    Select(page->lstItems, row);
    const std::string shown = page->lstItems->items[row].label.c_str();
    Tap(page->btnOk);
    EXPECT_EQ(Closed(page), 1);  // the reply goes out as the page leaves the stack
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_EQ(replies[0].place.name.c_str(), shown);
    EXPECT_EQ(replies[0].place.kind, kGeoFavorito);
  }
}

TEST_F(FavouritesTest, OkGoesToThePlaceInPurposeZeroAndWaitsInOthers) {
  TPageMenuMyDestinations* page = OpenFavourites(0);
  Select(page->lstItems, 3);  // Work
  Tap(page->btnOk);
  EXPECT_EQ(Closed(page), 1);
  TPuntoCoord centre = app->engine.viewer->Mapa().centre;
  EXPECT_DOUBLE_EQ(centre.lat, 45.031);

  TPageMenuMyDestinations* other = OpenFavourites(2);
  Tap(other->btnOk);
  RunFor(300);
  EXPECT_TRUE(Showing(other));
}

TEST_F(FavouritesTest, EmptyListLeavesOkDisabled) {
  Favourites().Vacia();
  TPageMenuMyDestinations* page = OpenFavourites(0);
  EXPECT_EQ(page->lstItems->selectedIndex, -1);
  EXPECT_FALSE(page->btnOk->enabled);
  Raise(page, "ok");
  EXPECT_TRUE(Showing(page));
}

TEST_F(FavouritesTest, EditOpensTheManagerWhoseReplyRefillsWithTheFilter) {
  fakes.Register(app->screens, "TPageMenuMyDestinationsManager");
  TPageMenuMyDestinations* page = OpenFavourites(0);
  Filter(page, page->txtFilter, "work");
  Raise(page, "edit");
  MadeScreen* manager = fakes.Last();
  ASSERT_NE(manager, nullptr);
  EXPECT_EQ(manager->className, "TPageMenuMyDestinationsManager");
  EXPECT_EQ(manager->arguments, (TScreenArguments{0}));
  // The manager's closing reply is the same command that Filter raises, so the page fills again
  // with the filter still in its box. Workshop is added meanwhile and matches work as well.
  EXPECT_EQ(manager->closeName, "refresh");
  Favourites().Anyade(Place("Workshop", "Lindmoor", "Ring Road", 5));
  manager->screen->Close(1);
  RunFor(300);
  EXPECT_EQ(Labels(page->lstItems), (std::vector<std::string>{"Work", "Workshop"}));
}

TEST_F(FavouritesTest, ManagerAddsANamedPlaceAndSavesIt) {
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  Tap(manager->btnAdd);
  RunFor(300);
  AnswerChooser(Place("", "Lindmoor", "Bridge Street", 24, 45.0251));
  auto* name = TopAs<TPageMenuMyDestinationsManagerNew>();
  ASSERT_NE(name, nullptr);
  EXPECT_STREQ(name->txtName->value.c_str(), "Bridge Street, 24, Lindmoor");
  name->txtName->value = "  Gym  ";
  Raise(name, "refreshButtons");
  Tap(name->btnOk);
  RunFor(300);
  EXPECT_EQ(Top(), manager);
  EXPECT_EQ(Names(Stored(world::kFavouritesFile)), Names(Favourites()));
  EXPECT_EQ(Names(Favourites()).back(), "Gym");
  const int row = manager->lstItems->selectedIndex;
  ASSERT_GE(row, 0);
  EXPECT_STREQ(manager->lstItems->items[row].label.c_str(), "Gym");  // the new entry selected
  EXPECT_STREQ(manager->lblInfo->label.c_str(), "(5 elements)");
}

TEST_F(FavouritesTest, HomeMarkerNeverBecomesAName) {
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  Tap(manager->btnAdd);
  RunFor(300);
  AnswerChooser(Place("", "Lindmoor", "Park Avenue", 59, 45.0263));
  auto* name = TopAs<TPageMenuMyDestinationsManagerNew>();
  ASSERT_NE(name, nullptr);
  name->rdbIsHome->Check();
  Tick();
  EXPECT_FALSE(name->boxName->visible);
  Tap(name->btnOk);
  RunFor(300);
  TListaGeoCodes& stored = Stored(world::kFavouritesFile);
  EXPECT_EQ(stored.count, 4);  // the old home replaced
  ASSERT_NE(stored.Casa(), nullptr);
  EXPECT_STREQ(stored.Casa()->name.c_str(), "Home");
  EXPECT_STREQ(stored.Casa()->calle.c_str(), "Park Avenue");
  // The name page reports home by the name ###HOME; the manager has to turn that into the home
  // entry, so the marker must not be left on any stored name.
  for (int i = 0; i < stored.count; i++) EXPECT_STRNE(stored[i]->name.c_str(), "###HOME");
  EXPECT_STREQ(app->engine.GetHomeGeocode()->calle.c_str(), "Park Avenue");
}

TEST_F(FavouritesTest, CancelledNamePageGoesBackToChoosing) {
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  Tap(manager->btnAdd);
  RunFor(300);
  AnswerChooser(Place("", "Lindmoor", "Bridge Street", 24));
  auto* name = TopAs<TPageMenuMyDestinationsManagerNew>();
  ASSERT_NE(name, nullptr);
  Tap(name->btnCancel);
  RunFor(300);
  // Cancel goes one step back, to the chooser; a second cancel there leads to the manager, with
  // nothing added.
  EXPECT_NE(TopAs<TPageChooseLocation>(), nullptr);
  TopAs<TPageChooseLocation>()->Close(0);
  RunFor(300);
  EXPECT_EQ(Top(), manager);  // mode 0 stays
  EXPECT_EQ(Favourites().count, 4);
}

TEST_F(FavouritesTest, RenameTakesAnyTextAndKeepsTheRowSelected) {
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  for (const char* text : {"Office", "", "###HOME"}) {
    // The manager's rows are in stored order, so row 3 is entry 3, Ashford gate in the first
    // round. An empty text and the home marker are stored as typed, since renaming does not treat
    // them specially.
    Select(manager->lstItems, 3);  // Work, or what it became
    inputBoxText = text;
    Tap(manager->btnRename);
    RunFor(300);
    MadeScreen* box = fakes.Last();
    ASSERT_EQ(box->className, "TPageInputBox");
    EXPECT_EQ(std::get<DString>(box->arguments[1]).Strcmp("Name"), 0);  // it answered at once
    EXPECT_STREQ(Favourites()[3]->name.c_str(), text);
    EXPECT_STREQ(Stored(world::kFavouritesFile)[3]->name.c_str(), text);
    EXPECT_EQ(manager->lstItems->selectedIndex, 3) << text;
  }
}

TEST_F(FavouritesTest, DeleteAskedFirstAndNoKeepsTheList) {
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  for (int answer : {MessageBoxAnswerNo, MessageBoxAnswerYes}) {
    Select(manager->lstItems, 3);
    Tap(manager->btnDelete);
    RunFor(300);
    auto* box = TopAs<TPageMessageBox>();
    ASSERT_NE(box, nullptr);
    box->answer = answer;
    box->Close(static_cast<uint8_t>(answer));
    RunFor(300);
    EXPECT_EQ(Favourites().count, answer == MessageBoxAnswerYes ? 3 : 4);
  }
  // Entry 3 was Ashford gate, so the other three stay in their stored order.
  EXPECT_EQ(Names(Stored(world::kFavouritesFile)), (std::vector<std::string>{"HOME", "Work", "Bakery"}));
  EXPECT_EQ(manager->lstItems->selectedIndex, 2);  // the new last row
}

TEST_F(FavouritesTest, GoClosesEveryPageAndCentresThePlace) {
  // This puts a second page below the manager, so that going has to clear the whole stack and not
  // just its own page.
  OpenFavourites(0);
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  Select(manager->lstItems, 2);  // Bakery
  EXPECT_TRUE(manager->btnGo->visible);
  Tap(manager->btnGo);
  RunFor(500);
  EXPECT_EQ(Top(), root);
  EXPECT_DOUBLE_EQ(app->engine.viewer->Mapa().centre.lat, 45.032);
}

TEST_F(FavouritesTest, ModeOneDefinesHomeOrClosesWithZero) {
  // The cancelled round comes first, while home is still Mill Road. Its reply of 0 stays in the
  // list, so the second round's 1 cannot be an old one.
  for (bool chosen : {false, true}) {
    TPageMenuMyDestinationsManager* manager = OpenManager(1);
    auto* chooser = TopAs<TPageChooseLocation>();
    ASSERT_NE(chooser, nullptr);
    if (chosen) {
      // In mode 1 no name page follows: the chosen place becomes home at once and the manager
      // closes.
      AnswerChooser(Place("", "Lindmoor", "Ring Road", 213, 45.037));
    } else {
      chooser->Close(0);
      RunFor(300);
    }
    EXPECT_EQ(ReplyResult("managerEnd"), chosen ? 1 : 0);
    EXPECT_FALSE(Showing(manager));
    EXPECT_STREQ(Favourites().Casa()->calle.c_str(), chosen ? "Ring Road" : "Mill Road");
    if (chosen) {
      EXPECT_STREQ(Stored(world::kFavouritesFile).Casa()->name.c_str(), "Home");
    }
  }
}

// Home is often where one stands: defining it offers the current position too.
TEST_F(FavouritesTest, HomeCanBeDefinedAtTheCurrentPosition) {
  engine_test::SetReceiver(app->engine, true);
  RunFor(2000);
  OpenManager(1);
  auto* chooser = TopAs<TPageChooseLocation>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_GT(chooser->lstItems->items.count, 0);
  EXPECT_EQ(chooser->lstItems->items[0].value, TPageChooseLocation::kCurrentPosition);
  Select(chooser->lstItems, 0);
  Tap(chooser->btnOk);
  RunFor(300);
  EXPECT_EQ(ReplyResult("managerEnd"), 1);
  TGeoCode here;
  ASSERT_TRUE(app->engine.GetGeocode(here, kGeoPosicionActual));
  const TGeoCode* home = Favourites().Casa();
  ASSERT_NE(home, nullptr);
  // The manager completes the place's coordinate from its street: a few metres off.
  EXPECT_NEAR(home->coord.lat, here.coord.lat, 5e-4);
  // Near latitude 45 a degree of longitude is about 79 km against 111 km for latitude, so 5e-4
  // allows about 39 m here and 56 m above.
  EXPECT_NEAR(home->coord.lon, here.coord.lon, 5e-4);
  EXPECT_STREQ(home->calle.c_str(), here.calle.c_str());
}

// The current place's texts name the favourite and are stored as they are: no line
// break or separator of a screen's showing leaks into them.
TEST_F(FavouritesTest, FavouriteAtTheCurrentPositionKeepsCleanTexts) {
  engine_test::SetReceiver(app->engine, true);
  RunFor(2000);
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  Tap(manager->btnAdd);
  RunFor(300);
  auto* chooser = TopAs<TPageChooseLocation>();
  ASSERT_NE(chooser, nullptr);
  ASSERT_EQ(chooser->lstItems->items[0].value, TPageChooseLocation::kCurrentPosition);
  Select(chooser->lstItems, 0);
  Tap(chooser->btnOk);
  RunFor(300);
  auto* name = TopAs<TPageMenuMyDestinationsManagerNew>();
  ASSERT_NE(name, nullptr);
  TGeoCode here;
  ASSERT_TRUE(app->engine.GetGeocode(here, kGeoPosicionActual));
  // Street and number must both be there, since the suggested name leaves out an empty part and
  // would not match the text built below.
  ASSERT_GT(here.calle.Length(), 0);
  ASSERT_GT(here.numero, 0);
  const std::string wanted =
      std::string(here.calle.c_str()) + ", " + std::to_string(here.numero) + ", " + here.ciudad.c_str();
  EXPECT_EQ(name->txtName->value.c_str(), wanted);
  Tap(name->btnOk);
  RunFor(300);
  const TListaGeoCodes& stored = Stored(world::kFavouritesFile);
  const TGeoCode* added = nullptr;
  for (int i = 0; i < stored.count; i++)
    if (wanted == stored[i]->name.c_str()) added = stored[i];
  ASSERT_NE(added, nullptr) << "stored under its address";
  EXPECT_STREQ(added->area.c_str(), "Marendia");
  EXPECT_STREQ(added->ciudad.c_str(), "Lindmoor");
  EXPECT_STREQ(added->calle.c_str(), here.calle.c_str());
  for (const DString* text : {&added->name, &added->area, &added->ciudad, &added->calle}) {
    const std::string s = text->c_str();
    EXPECT_EQ(s.find('\n'), std::string::npos) << s;
    EXPECT_EQ(s.find(", ,"), std::string::npos) << s;
    EXPECT_TRUE(s.empty() || s.back() != ' ') << s;
  }
}

TEST_F(FavouritesTest, SaveErrorShowsTheSystemBoxAndLeavesTheFileWhole) {
  std::string error;
  DString why;
  // A first save gives a file to compare with, since the entries so far exist only in memory.
  ASSERT_TRUE(app->engine.SaveMyDestinations(0, why));
  const std::string before = StoredBytes(world::kFavouritesFile);
  TPageMenuMyDestinationsManager* manager = OpenManager(0);
  Select(manager->lstItems, 1);
  inputBoxText = "Renamed";
  {
    // The limit makes the save fail, and it ends with the block, before the file is read back for
    // comparison.
    testing_support::ScopedWriteLimit full(16);
    Tap(manager->btnRename);
    RunFor(300);
  }
  EXPECT_EQ(SystemBoxes(), 1);
  EXPECT_EQ(StoredBytes(world::kFavouritesFile), before);
  EXPECT_TRUE(Showing(manager));
}

TEST_F(FavouritesTest, NewPagePreFillsFromTheAddress) {
  // Empty parts are dropped with their comma, and number 0 counts as empty. Without a street the
  // number goes too: Lindmoor and 12 give just Lindmoor. The point's name is used when there is no
  // address.
  struct Case {
    TGeoCode place;
    const char* text;
  } cases[] = {
      {Place("", "Lindmoor", "Ring Road", 0), "Ring Road, Lindmoor"},
      {Place("", "", "Ring Road", 12), "Ring Road, 12"},
      {Place("", "Lindmoor", "", 12), "Lindmoor"},
      {[] {
         TGeoCode p;
         p.nombrePunto = "Old Mill";
         return p;
       }(),
       "Old Mill"},
  };
  for (const Case& c : cases) {
    // The page takes a pointer, so each case gets a copy that lives until the page has closed.
    TGeoCode place = c.place;
    auto* page = Open<TPageMenuMyDestinationsManagerNew>("TPageMenuMyDestinationsManagerNew", {&place, 0});
    ASSERT_NE(page, nullptr);
    EXPECT_STREQ(page->txtName->value.c_str(), c.text);
    EXPECT_TRUE(page->rdbIsOther->checked);
    EXPECT_FALSE(page->rdbIsHome->checked);
    Tap(page->btnCancel);
    EXPECT_EQ(Closed(page), 0);
  }
}

TEST_F(FavouritesTest, NewPageOkRules) {
  // The text is trimmed of spaces and tabs at both ends. If home is chosen the text does not
  // matter and the name is the marker; otherwise a blank text disables OK.
  struct Case {
    bool home;
    const char* text;
    bool ok;
    const char* name;
  } cases[] = {
      {false, "Gym", true, "Gym"},     {false, " \t ", false, ""},         {true, "", true, "###HOME"},
      {true, " \t ", true, "###HOME"}, {false, "\t Pool  ", true, "Pool"},
  };
  TGeoCode place = Place("", "Lindmoor", "Ring Road", 1);
  for (const Case& c : cases) {
    auto* page = Open<TPageMenuMyDestinationsManagerNew>("TPageMenuMyDestinationsManagerNew", {&place, 0});
    page->txtName->value = c.text;
    Raise(page, "refreshButtons");
    (c.home ? page->rdbIsHome : page->rdbIsOther)->Check();
    Tick();
    EXPECT_EQ(page->boxName->visible, !c.home) << c.text;
    EXPECT_EQ(page->btnOk->enabled, c.ok) << c.home << " '" << c.text << "'";
    TPDAUIEngineCommand ok(page, "ok");
    page->OnEvent(ok);  // no beat yet: the closed page is still there to be read
    EXPECT_STREQ(page->name.c_str(), c.name);
    EXPECT_EQ(Closed(page), 1);
  }
}

TEST_F(FavouritesTest, NewPageInModeOneStoresAndClosesWithOneEvenAfterASaveError) {
  TGeoCode place = Place("", "Lindmoor", "Ring Road", 1, 45.0371);
  auto* page = Open<TPageMenuMyDestinationsManagerNew>("TPageMenuMyDestinationsManagerNew", {&place, 1});
  Tap(page->btnOk);
  EXPECT_EQ(Closed(page), 1);
  // In mode 1 the page adds the entry and saves by itself, with no manager below to do it.
  EXPECT_EQ(Names(Stored(world::kFavouritesFile)).back(), "Ring Road, 1, Lindmoor");
  const std::string before = StoredBytes(world::kFavouritesFile);

  page = Open<TPageMenuMyDestinationsManagerNew>("TPageMenuMyDestinationsManagerNew", {&place, 1});
  {
    testing_support::ScopedWriteLimit full(16);
    Tap(page->btnOk);
    // Waited for inside the block, so that the save happens while the limit holds.
    EXPECT_EQ(Closed(page), 1);
  }
  EXPECT_EQ(SystemBoxes(), 1);
  EXPECT_EQ(StoredBytes(world::kFavouritesFile), before);
  // Four from SetUp, one saved and one whose save failed: the failed one is not taken back, and
  // the same address twice gives two entries.
  EXPECT_EQ(Favourites().count, 6);  // in memory until the next save
}

}  // namespace
}  // namespace app_test
