// The facade's address search on a simulated device: countries and their keyboards, the
// capabilities, places handed to the caller, the one home kept in the settings and the
// recent addresses.
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.h"
#include "platform/engine/WorldTest.h"

namespace engine_testing {
namespace {

// Drives the engine's interface the way the address page does and checks what comes back: return
// values, filled lists, recorded calls and the settings text. A search moves in two steps, first a
// town from its opening letters, then that town's streets, with the results in a list the caller
// holds. The home and recent-address tests change something, end the engine and start it again, so
// what they read afterwards can only have come from storage. One test works on a bare favourites
// list and needs no engine at all.
class AddressSearch : public EngineFixture {
 protected:
  // Owned places, as the address page keeps them.
  int Search(const TGeoCode& query, VectorP<TGeoCode>& found, DString& next) {
    // The 10 limits what one call puts in found, while the return value counts all matches: the
    // street search below returns 57 with 10 places stored.
    return engine->Geocode_a_Coords(query, found, 0, 10, next);
  }
};

TEST_F(AddressSearch, CountriesComeWithTheirKeyboardsAndTheCurrentIndex) {
  TOrvaneEngineInterface& e = Start();
  Vector<DString> names(4, 4);
  // Starts at -1, which is no valid index, so that an index written by the call can be told from
  // one left alone.
  int32_t current = -1;
  e.GetCountryList(names, current);
  ASSERT_EQ(names.count, 2);
  EXPECT_STREQ(names[0].c_str(), "Marendia");
  EXPECT_STREQ(names[1].c_str(), "Valmérie");
  EXPECT_EQ(current, 0);
  EXPECT_EQ(std::u16string(e.GetCountryMapKeyboard()).substr(0, 5), u"@ABCD");
  EXPECT_FALSE(e.SetDefaultCountry("Atlantis"));
  EXPECT_TRUE(e.SetDefaultCountry("Valmérie"));
  std::u16string keyboard = e.GetCountryMapKeyboard();
  // The text searched for runs from "@" to "|", so an extra letter after Ç in that row would fail
  // the check as well.
  EXPECT_NE(keyboard.find(u"@ÉÈÊËÀÂÔÛÇ|"), std::u16string::npos) << "UTF-16 units, one per letter";
  current = -1;
  Vector<DString> again(4, 4);
  e.GetCountryList(again, current);
  EXPECT_EQ(current, 1);
  // From here the list call must touch neither output, which is why current is put back to -1
  // before it.
  engine_test::HideCountryList(e, true);
  Vector<DString> none(4, 4);
  current = -1;
  e.GetCountryList(none, current);
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(current, -1) << "left unset";
  auto calls = engine_test::RecordedLines(engine_test::CallKind::Call);
  EXPECT_NE(std::find(calls.begin(), calls.end(), "SetDefaultCountry Valmérie"), calls.end());
}

TEST_F(AddressSearch, CapabilitiesFollowTheDataAndTheTestSwitch) {
  TOrvaneEngineInterface& e = Start();
  // Bit 2 follows the country choice: the value is 7 with it, 5 without it, and 7 again once the
  // switch is back.
  EXPECT_EQ(e.GetAdvGeocodingCaps(), 1 | 2 | 4);
  engine_test::SetCountryChoice(e, false);
  EXPECT_EQ(e.GetAdvGeocodingCaps(), 1 | 4);
  engine_test::SetCountryChoice(e, true);
  EXPECT_EQ(e.GetAdvGeocodingCaps(), 1 | 2 | 4);
}

TEST_F(AddressSearch, FoundPlacesBelongToTheCallerAndTheCacheCanBeCleared) {
  TOrvaneEngineInterface& e = Start();
  TGeoCode query;
  query.kind = kGeoDireccion;
  query.ciudad = "HARW";
  VectorP<TGeoCode> found(5, 5, true);
  DString next;
  ASSERT_EQ(Search(query, found, next), 1);
  ASSERT_EQ(found.count, 1);
  // next holds the letters that may follow the typed text: after "HARW" only "I" is left.
  EXPECT_STREQ(next.c_str(), "I");
  // With the town and its number taken from the first result and no street text, the query asks
  // for every street of that town.
  TGeoCode street;
  street.ciudad = found[0]->ciudad;
  street.numCiudad = found[0]->numCiudad;
  VectorP<TGeoCode> streets(5, 5, true);
  EXPECT_EQ(Search(street, streets, next), 57);
  EXPECT_EQ(streets.count, 10);
  EXPECT_EQ(std::string(next.c_str()).size(), 21u);
  // The check below compares the whole list of calls, so whatever was recorded before the clearing
  // has to go first.
  engine_test::ClearRecorded();
  e.ClearGeocodeCache();
  EXPECT_EQ(engine_test::RecordedLines(engine_test::CallKind::Call),
            std::vector<std::string>{"ClearGeocodeCache"});
  VectorP<TGeoCode> again(5, 5, true);
  EXPECT_EQ(Search(street, again, next), 57) << "the lists are made again";
}

TEST_F(AddressSearch, HomeIsOnePlaceKeptInTheSettings) {
  TOrvaneEngineInterface& e = Start();
  TGeoCode seeded = *e.GetHomeGeocode();
  EXPECT_STREQ(seeded.calle.c_str(), "Mill Road") << "the world's favourites seed it";
  TGeoCode place;
  place.ciudad = "Harwick";
  place.calle = "Birch Street";
  place.numero = 7;
  // Works out place.coord from the town, street and number; the check after the restart measures
  // against it.
  ASSERT_TRUE(e.ReCalcula_Coord_Geocode(place));
  e.SetHomePosition(place, true);
  TGeoCode* home = e.GetHomeGeocode();
  ASSERT_NE(home, nullptr);
  // Compares addresses, not contents: both ways must lead to the same object, or a change through
  // one would be missed by the other.
  EXPECT_EQ(home, e.GetMyDestinations(etfFavoritos)->Casa()) << "one home for the favourites too";
  EXPECT_STREQ(home->calle.c_str(), "Birch Street");
  EXPECT_EQ(home->kind, kGeoCasa);
  // The place was given neither a name nor a kind here, so both come from setting it as home.
  EXPECT_STREQ(home->name.c_str(), "HOME");
  EXPECT_NE(device.Read("Storage Card/Lumtra/settings.txt").find("homePosition="), std::string::npos)
      << "written at once";
  // A restart that does not write the settings still finds it, and the favourites file,
  // which still holds the first home, no longer counts.
  e.Close(false);
  TOrvaneEngineInterface& restarted = Start();
  TGeoCode read;
  ASSERT_TRUE(restarted.GetGeocode(read, kGeoCasa));
  EXPECT_STREQ(read.calle.c_str(), "Birch Street");
  EXPECT_EQ(read.numero, 7);
  // A small distance is allowed because the coordinate has been through the settings text.
  EXPECT_LT(read.coord.Distancia(place.coord), 0.01);
  EXPECT_EQ(restarted.GetMyDestinations(etfFavoritos)->count, 5) << "replaced, not added";
}

// The favourites' own way to set home writes the same one home, which the settings keep
// when the engine closes, over the favourites file's first home.
TEST_F(AddressSearch, FavouritesHomeIsTheSameHome) {
  TOrvaneEngineInterface& e = Start();
  TGeoCode* before = e.GetHomeGeocode();
  ASSERT_NE(before, nullptr);
  TListaGeoCodes* favourites = e.GetMyDestinations(etfFavoritos);
  const int count = favourites->count;
  auto* entry = new TGeoCode();
  entry->ciudad = "Harwick";
  entry->calle = "Birch Street";
  entry->numero = 3;
  entry->name = "Home";
  ASSERT_TRUE(e.ReCalcula_Coord_Geocode(*entry));
  // The list hands back the home it already had, now with the new contents, so callers must go on
  // with the returned pointer and not with entry.
  EXPECT_EQ(favourites->Anyade_Home(entry), before) << "the home entry stays where pointers find it";
  EXPECT_EQ(favourites->count, count);
  EXPECT_EQ(e.GetHomeGeocode(), before);
  TGeoCode read;
  ASSERT_TRUE(e.GetGeocode(read, kGeoCasa));
  EXPECT_STREQ(read.calle.c_str(), "Birch Street");
  EXPECT_EQ(read.kind, kGeoCasa);
  e.Close(true);
  TGeoCode* restarted = Start().GetHomeGeocode();
  ASSERT_NE(restarted, nullptr);
  EXPECT_STREQ(restarted->calle.c_str(), "Birch Street");
  EXPECT_EQ(restarted->numero, 3);
  // A name given by the caller is kept as written; the unnamed place of the test above became
  // "HOME".
  EXPECT_STREQ(restarted->name.c_str(), "Home");
}

TEST(FavouritesList, AHomeWithoutOneGoesFirst) {
  TListaGeoCodes list;
  list.Anyade(TGeoCode())->name = "first";
  auto* home = new TGeoCode();
  // With no home to replace, the list keeps the very object it is given and puts it at index 0,
  // ahead of "first".
  EXPECT_EQ(list.Anyade_Home(home), home);
  ASSERT_EQ(list.count, 2);
  EXPECT_EQ(list[0], home);
  EXPECT_EQ(home->kind, kGeoCasa);
  EXPECT_EQ(list.Anyade_Home(home), home) << "the home itself again changes nothing";
  EXPECT_EQ(list.count, 2);
}

TEST_F(AddressSearch, RecentAddressesSurviveARestartAndAReadOutsideRaises) {
  TConfigRecent& recent = Start().config.recentAddresses;
  recent.Nuevo_Archivo("Harwick");
  // Two backslashes follow "Lind Valley" in the stored entry, so it also shows that an empty part
  // between separators survives.
  recent.Nuevo_Archivo("Marendia\\Lindmoor\\101\\Lind Valley\\\\38420");
  // A repeat moves to the front instead of being added, and the entry with a line break is
  // refused; that leaves two entries with "Harwick" first.
  recent.Nuevo_Archivo("Harwick");
  recent.Nuevo_Archivo("bad\nentry");
  ASSERT_EQ(recent.Count(), 2);
  TConfigRecent& read = Restart().config.recentAddresses;
  EXPECT_STREQ(TConfigRecent::GetRecent(read, 0).c_str(), "Harwick");
  EXPECT_STREQ(TConfigRecent::GetRecent(read, 1).c_str(), "Marendia\\Lindmoor\\101\\Lind Valley\\\\38420");
  EXPECT_EQ(engine->config.recent.Count(), 0) << "the recent files are another list";
  bool raised = false;
  try {
    // With two entries, index 2 is the first one outside. The error is thrown as plain text, hence
    // the catch by const char*, and only its beginning is compared.
    TConfigRecent::GetRecent(read, 2);
  } catch (const char* error) {
    raised = std::string(error).rfind("VQZerr:7", 0) == 0;
  }
  EXPECT_TRUE(raised);
}

}  // namespace
}  // namespace engine_testing
