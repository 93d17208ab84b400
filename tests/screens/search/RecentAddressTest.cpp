// The recently chosen cities: the stored form of an entry and its reading, through the
// settings file into the page's rows; a chosen city stored first; the recent cities while
// nothing is typed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AddressFixture.h"
#include "screens/search/RecentAddress.h"

namespace app_test {
namespace {

// What one stored entry must turn into, field by field. In the number, -1 stands for an entry that
// ends before that field and 0 for a field whose text is not a number, as "Slash" in the last row
// of the table.
struct Fields {
  const char* area;
  const char* city;
  int number;
  const char* region;
  const char* part;
  const char* postcode;
};

// Each check is an EXPECT, so one wrong field does not hide the others. The kind of the place is
// not compared.
void ExpectFields(const TGeoCode& p, const Fields& f) {
  EXPECT_STREQ(p.area.c_str(), f.area);
  EXPECT_STREQ(p.ciudad.c_str(), f.city);
  EXPECT_EQ(p.numCiudad, f.number);
  EXPECT_STREQ(p.provincia.c_str(), f.region);
  EXPECT_STREQ(p.barrio.c_str(), f.part);
  EXPECT_STREQ(p.codPostal.c_str(), f.postcode);
}

const struct {
  const char* entry;
  Fields fields;
  const char* row;
} kEntries[] = {
    // Six fields with an empty one.
    {"Spain\\Barcelona\\3\\Catalunya\\\\08001",
     {"Spain", "Barcelona", 3, "Catalunya", "", "08001"},
     "Barcelona (Catalunya)"},
    // The city alone.
    {"Lindmoor", {"", "Lindmoor", -1, "", "", ""}, "Lindmoor"},
    // A part of a city.
    {"Valmérie\\Saint Éloi\\201\\Côte Claire\\Le Port\\74100",
     {"Valmérie", "Saint Éloi", 201, "Côte Claire", "Le Port", "74100"},
     "Le Port (Saint Éloi, Côte Claire)"},
    // Fewer fields fill only those present.
    {"Marendia\\Harwick", {"Marendia", "Harwick", -1, "", "", ""}, "Harwick"},
    // A "\" inside a name shifts the fields after it.
    {"Marendia\\Back\\Slash\\101\\Lind Valley\\\\38420",
     {"Marendia", "Back", 0, "101", "Lind Valley", ""},
     "Lind Valley (Back, 101)"},
};

// Reads the table directly, with no settings and no page, so that a fault in reading an entry
// shows apart from one in storing it.
TEST(RecentAddress, EntriesReadBackByPosition) {
  for (const auto& e : kEntries) {
    SCOPED_TRACE(e.entry);
    TGeoCode place = RecentAddressPlace(e.entry);
    ExpectFields(place, e.fields);
    EXPECT_STREQ(RecentAddressLabel(place).c_str(), e.row);
  }
}

// The written text is the same as the last entry of the table above. Read back, its city is "Back"
// and its number 0, so a name holding the separator does not survive the round trip.
TEST(RecentAddress, EntriesAreWrittenUnescapedInTheirOrder) {
  TGeoCode place;
  place.area = "Marendia";
  place.ciudad = "Back\\Slash";
  place.numCiudad = 101;
  place.provincia = "Lind Valley";
  place.codPostal = "38420";
  EXPECT_STREQ(RecentAddressEntry(place).c_str(), "Marendia\\Back\\Slash\\101\\Lind Valley\\\\38420");
  // The number, the region and the postcode are still set here. An empty area alone cuts the entry
  // down to its city.
  place.area = "";
  EXPECT_STREQ(RecentAddressEntry(place).c_str(), "Back\\Slash") << "the city alone without area";
}

class RecentRows : public AddressTest {};

TEST_F(RecentRows, StoredEntriesComeBackThroughTheSettingsFileAsRows) {
  TConfiguracion& config = app->engine.config;
  std::string stored;
  // Two line ends after each entry leave a blank one between neighbours; the row count below shows
  // that blanks are dropped.
  for (const auto& e : kEntries) stored += std::string(e.entry) + "\n\n";  // empty entries between
  config.SetStoredText("recentAddresses", stored);
  ASSERT_TRUE(config.Flush());
  // Emptied in memory after the flush, so that the rows can come only from what Load reads out of
  // the file.
  config.SetStoredText("recentAddresses", "");
  ASSERT_TRUE(config.Load());
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  std::vector<std::string> expected;
  for (const auto& e : kEntries) expected.push_back(e.row);
  EXPECT_EQ(Rows(page->ltbResult), expected);
  // Asserted, because the loop below indexes kEntries by the page's count.
  ASSERT_EQ(page->results.count, int(std::size(kEntries)));
  for (int i = 0; i < page->results.count; i++) ExpectFields(*page->results[i], kEntries[i].fields);
  // Nothing was tapped: opening the page already selects the first row, takes its place and
  // enables the button.
  EXPECT_EQ(page->ltbResult->selectedIndex, 0);
  EXPECT_STREQ(page->place.ciudad.c_str(), "Barcelona") << "the first recent city is the place so far";
  EXPECT_TRUE(page->btnOk->enabled);
}

TEST_F(RecentRows, AChosenCityIsStoredFirstAndShowsWhileNothingIsTyped) {
  TPageMenuAddress* page = Open(AddressKeepForOpener);
  EXPECT_TRUE(Rows(page->ltbResult).empty()) << "nothing chosen yet";
  // Lindmoor is chosen twice with Harwick between. The second choice moves it to the front and
  // adds no copy, which gives two entries with Lindmoor first.
  for (const char* city : {"LIN", "HAR", "LIN"}) {
    Type(page, city);
    Tap(page->btnOk);
    Tick();
    Tap(page->btnCancel);
    Tick();
    // One tap for each of the three letters typed, so the next round and the checks after the loop
    // begin with an empty value.
    TapBack(page);
    TapBack(page);
    TapBack(page);
  }
  TConfigRecent& recent = app->engine.config.recentAddresses;
  ASSERT_EQ(recent.Count(), 2);
  // The two separators in a row enclose the empty part of the city.
  EXPECT_STREQ(recent.GetRecent(0).c_str(), "Marendia\\Lindmoor\\101\\Lind Valley\\\\38420");
  EXPECT_STREQ(recent.GetRecent(1).c_str(), "Marendia\\Harwick\\102\\Harwick Shire\\\\38500");
  EXPECT_EQ(Value(page), "");
  EXPECT_EQ(Rows(page->ltbResult),
            (std::vector<std::string>{"Lindmoor (Lind Valley)", "Harwick (Harwick Shire)"}));
  EXPECT_EQ(page->kbdKeyboardBox->allowedChars.Strcmp("*"), 0) << "every key while nothing is typed";
  EXPECT_FALSE(page->kbdKeyboardBox->backKey->enabled);
  // A recent city is chosen like a found one.
  TapRow(page->ltbResult, 1);
  EXPECT_EQ(page->step, Street);
  EXPECT_STREQ(page->lblSubTitle->label.c_str(), "Harwick");
  // The street step works on from the recent city just as after a typed one.
  Type(page, "Y");
  EXPECT_EQ(Rows(page->ltbResult), std::vector<std::string>{"Yew Road"});
}

}  // namespace
}  // namespace app_test
