// The history page: its rows for every kind of entry, going to one or handing it over,
// and the history the stand-in keeps of the places gone to.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "PlaceHistoryFixture.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/search/HistoryRows.h"

namespace app_test {
namespace {

// Checks the history in two layers: first the function that turns a place into its two lines of
// text, then the page that lists the engine's history and goes to an entry or hands it over.
// Places are built here from plain values, with one fixed coordinate or none, and the page tests
// put them into the engine's own list before opening the page. The page works on that same list,
// so tests look at both the rows and the list. Order counts: index 0 is the first row, and a place
// gone to moves there.
TGeoCode Entry(int kind, const char* name, const char* point, const char* street, int number,
               const char* city, const char* area, bool coord) {
  TGeoCode place;
  place.kind = kind;
  place.name = name;
  place.nombrePunto = point;
  place.calle = street;
  place.numero = number;
  place.ciudad = city;
  place.area = area;
  if (coord) place.SetCoord(TPuntoCoord(45.03387, -6.0602));
  return place;
}

// The first line comes from the first of these that applies: home kind, name, point name, street,
// city, area, coordinate. The second line holds what is left, so a name is followed by its
// address, and a street with its number by the city or area.
TEST(HistoryRows, EachKindOfEntryGivesItsTwoLines) {
  // The number has three cases for a city alone: 0 gives the "no number" text, -1 gives nothing
  // and 7 gives "7". After a street, 0 is printed as it is: "Church Lane, 0". A point name takes
  // only the coordinate as its second line, so without one the line stays empty even when a city
  // is known.
  const struct {
    const char* what;
    TGeoCode place;
    const char* line1;
    const char* line2;
  } rows[] = {
      {"a name with its address", Entry(1, "Office", "", "Mill Road", 12, "Lindmoor", "Valdoria", true),
       "Office", "Valdoria, Lindmoor, Mill Road, 12"},
      {"a name, street without area", Entry(1, "Office", "", "Mill Road", -1, "", "", false), "Office",
       "Mill Road"},
      {"a name alone", Entry(8, "Office", "", "", 0, "", "", false), "Office", ""},
      {"a point name with a coordinate",
       Entry(3, "", "Market Cafe", "Market Street", 37, "Lindmoor", "", true), "Market Cafe",
       "N 45.03387 W 6.06020"},
      {"a point name without coordinate", Entry(3, "", "Market Cafe", "", -1, "Lindmoor", "", false),
       "Market Cafe", ""},
      {"a street with its number", Entry(1, "", "", "Church Lane", 41, "Lindmoor", "", true),
       "Church Lane, 41", "Lindmoor"},
      {"a street with number 0", Entry(1, "", "", "Church Lane", 0, "", "Valdoria", false), "Church Lane, 0",
       "Valdoria"},
      {"a city with 0", Entry(1, "", "", "", 0, "Lindmoor", "", false), "Lindmoor", "(no number)"},
      {"a city with -1", Entry(1, "", "", "", -1, "Lindmoor", "", false), "Lindmoor", ""},
      {"a city with 7", Entry(1, "", "", "", 7, "Lindmoor", "", false), "Lindmoor", "7"},
      {"an area", Entry(1, "", "", "", 3, "", "Valdoria", false), "Valdoria", "3"},
      {"a coordinate alone", Entry(10, "", "", "", -1, "", "", true), "N 45.03387 W 6.06020", ""},
      {"nothing", Entry(1, "", "", "", -1, "", "", false), "", ""},
      {"home whatever its name", Entry(5, "My house", "", "Mill Road", 12, "Lindmoor", "", false), "(home)",
       "Lindmoor, Mill Road, 12"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // The last two arguments are the texts for home and for a missing number. The brackets make
    // them easy to tell from the names in the table.
    THistoryRow lines = HistoryRowOf(row.place, "(home)", "(no number)");
    EXPECT_STREQ(lines.line1.c_str(), row.line1);
    EXPECT_STREQ(lines.line2.c_str(), row.line2);
  }
}

// A coordinate counts as filled when it is not marked open and at least one of its parts is not
// zero, so 0.0, 6.0 is filled. In the text the sign becomes a letter, -12.5 giving "S 12.50000". A
// precision of -1 gives five decimals, and true adds the altitude in whole metres, 340.4 giving
// "340 m".
TEST(HistoryRows, ACoordinateIsFilledUnlessZeroOrOpen) {
  TPuntoCoord open;
  open.MarcaSinDefinir();
  EXPECT_FALSE(TPuntoCoord().Rellenado());
  EXPECT_FALSE(open.Rellenado());
  EXPECT_TRUE(TPuntoCoord(0.0, 6.0).Rellenado());
  EXPECT_STREQ(TPuntoCoord(-12.5, 0.25).Coord_a_String(false, -1).c_str(), "S 12.50000 E 0.25000");
  EXPECT_STREQ(TPuntoCoord(1, 2, 340.4f).Coord_a_String(true, 2).c_str(), "N 1.00 E 2.00 340 m");
}

class HistoryPage : public PlaceHistoryTest {
 protected:
  // Replaces the contents of the engine's own list, with places[0] becoming the first row. Call it
  // before the page is opened.
  void SetHistory(std::vector<TGeoCode> places) {
    History().Vacia();
    for (const TGeoCode& place : places) History().Anyade(place);
  }
  TPageMenuHistoric* OpenHistory(int purpose) {
    return OpenPage<TPageMenuHistoric>("TPageMenuHistoric", {purpose}, "pageMenuHistoricEnd");
  }
};

TEST_F(HistoryPage, APlaceGoneToFromTheAddressSearchIsListedFirst) {
  TPageMenuAddress* address = Open(0);
  WalkToHouseNumber(address, "LIN", "MILL", "12");
  Tap(address->btnOk);
  RunFor(300);
  TPageMenuHistoric* page = OpenHistory(0);
  // Other entries must be present, or being listed first would prove nothing.
  ASSERT_GT(page->lstItems->items.count, 1);
  EXPECT_STREQ(page->lstItems->items[0].label.c_str(), "Mill Road, 12");
  // The country stands in the area field, so it comes first in the second line.
  EXPECT_STREQ(page->lstItems->items[0].description.c_str(), "Marendia, Lindmoor");
  EXPECT_EQ(page->lstItems->selectedIndex, 0);
  EXPECT_TRUE(page->btnOk->enabled);
  const int rows = page->lstItems->items.count;
  EXPECT_EQ(page->lblInfo->label.c_str(), "(" + std::to_string(rows) + " elements)");
  SaveScreen("history");
}

// Entries of kind 1 named "HOME" or "R109" have their names emptied when the page opens, and their
// rows fall back to street and number. The change is made in the engine's list and not just in the
// rows.
TEST_F(HistoryPage, AHomeNamedEntryThatIsNoHomeLosesItsNameInTheEnginesList) {
  TGeoCode named = Entry(1, "HOME", "", "Mill Road", 12, "Lindmoor", "", true);
  TGeoCode pinned = Entry(1, "R109", "", "Church Lane", 41, "Lindmoor", "", true);
  TGeoCode home = Entry(5, "HOME", "", "School Lane", 21, "Lindmoor", "", true);
  SetHistory({named, pinned, home});
  TPageMenuHistoric* page = OpenHistory(0);
  ASSERT_EQ(page->lstItems->items.count, 3);
  EXPECT_STREQ(History()[0]->name.c_str(), "");
  EXPECT_STREQ(History()[1]->name.c_str(), "");
  EXPECT_STREQ(History()[2]->name.c_str(), "HOME") << "home keeps its name";
  EXPECT_STREQ(page->lstItems->items[0].label.c_str(), "Mill Road, 12");
  EXPECT_STREQ(page->lstItems->items[1].label.c_str(), "Church Lane, 41");
  // The kind decides the text of this row, not the stored name "HOME".
  EXPECT_STREQ(page->lstItems->items[2].label.c_str(), "Home");
}

TEST_F(HistoryPage, AnEmptyHistoryHasNoRowsAndNoOk) {
  SetHistory({});
  TPageMenuHistoric* page = OpenHistory(0);
  EXPECT_EQ(page->lstItems->items.count, 0);
  EXPECT_STREQ(page->lblInfo->label.c_str(), "(0 elements)");
  EXPECT_FALSE(page->btnOk->enabled);
  // The button is disabled, so the tap must leave the page open, and the cancel below gives the
  // result 0.
  Tap(page->btnOk);
  EXPECT_FALSE(page->closed);
  Tap(page->btnCancel);
  EXPECT_EQ(ResultWhenClosed(page, 200), 0);
}

TEST_F(HistoryPage, OkGoesToThePlaceOrHandsItOver) {
  TGeoCode first = Entry(1, "", "", "Church Lane", 41, "Lindmoor", "", true);
  TGeoCode second = Entry(1, "", "", "School Lane", 21, "Lindmoor", "", true);
  // Purpose 0 goes to the place and closes, 1 closes and leaves the place to the opener, and 2
  // does neither.
  for (int purpose : {0, 1, 2}) {
    SCOPED_TRACE("purpose " + std::to_string(purpose));
    SetHistory({first, second});
    engine_test::ClearRecorded();
    std::vector<std::string> replies;
    // Set again in every round, because the hook refers to that round's replies vector, which is
    // gone when the round ends.
    RootFake()->onEvent = [&](TPDAUIEngineCommand& command) {
      if (auto* page = dynamic_cast<TPageMenuHistoric*>(command.sender))
        replies.push_back(std::to_string(command.result) + " " + page->chosenPlace.calle.c_str());
      return false;
    };
    TPageMenuHistoric* page = OpenHistory(purpose);
    page->lstItems->selectedIndex = 1;
    // The row is selected by hand, so the event a real selection would send is passed to the page
    // as well.
    TPDAUIEngineCommand selected(page->lstItems, "listBoxElementSelected");
    page->OnEvent(selected);
    Tap(page->btnOk);
    EXPECT_EQ(Calls("Moving_Map_Goto_Geocode").size(), purpose == 0 ? 1u : 0u);
    if (purpose == 2) {
      EXPECT_FALSE(page->closed) << "another purpose leaves the page open";
      Tap(page->btnCancel);
    }
    RunFor(200);
    // With purpose 2 the place is filled in although the page was cancelled, so an opener has to
    // go by the result and not by the place.
    EXPECT_EQ(replies, std::vector<std::string>{purpose == 2 ? "0 School Lane" : "1 School Lane"});
    if (purpose == 0) {
      // The list goes from Church Lane, School Lane to School Lane, Church Lane: the entry is
      // moved to the front, not added a second time, and the count stays 2.
      EXPECT_STREQ(History()[0]->calle.c_str(), "School Lane") << "gone to: first again";
    }
    EXPECT_EQ(History().count, 2) << "no duplicate";
  }
}

TEST_F(HistoryPage, CommandRowOpensTheHistory) {
  app->ExecuteCommand(cmdShowHistory, nullptr, 0);
  RunFor(300);
  auto* page = dynamic_cast<TPageMenuHistoric*>(Top());
  ASSERT_NE(page, nullptr);
  // Purpose 0, so ok on a page opened by this command goes to the chosen place.
  EXPECT_EQ(page->purpose, 0);
}

}  // namespace
}  // namespace app_test
