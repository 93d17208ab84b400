// The address data of the demo world: what the files give, the three kinds of query with
// their counts and next characters, the placeholders, coordinates of addresses, and the
// address file's refusals.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/world/AddressFile.h"
#include "platform/engine/world/OsmReader.h"
#include "platform/engine/world/PlacesFile.h"
#include "platform/engine/world/WorldFiles.h"
#include "platform/engine/world/WorldTestSupport.h"

using namespace world;

namespace {

// Loads the demo world once and puts questions to its address book, which the tests share through
// the static pointer. Ask runs one search; StreetQuery first finds the city and carries its number
// and part into the street query, and a street found that way can be asked for its crossings or
// given to Locate for coordinates. Cities are looked up in the default country, so a test sets
// that before it asks. The tests without the fixture cover the address file's errors, the writing
// and reading of places, and the copying of a single place.
class Addresses : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    w = new World();
    std::string error;
    ASSERT_TRUE(LoadWorld(worldtest::DataFolder(), worldtest::FreshFolder(), *w, error)) << error;
  }
  static void TearDownTestSuite() {
    delete w;
    w = nullptr;
  }
  // The book outlives each test and some of them set country 1, so without this reset the result
  // would depend on their order. Other changes to the book have to be undone by the test that
  // makes them.
  void SetUp() override { Book().defaultCountry = 0; }

  static AddressBook& Book() { return w->Addresses(); }

  // total counts the matches even when found is cut to max, and next holds the characters that can
  // follow the typed text in any match. "B" in Harwick with max 3 gives total 7 but three places.
  struct Answer {
    int total = 0;
    std::vector<TGeoCode> found;
    std::string next;
    std::vector<std::string> Streets() const {
      std::vector<std::string> names;
      for (const TGeoCode& p : found) names.push_back(p.calle.c_str());
      return names;
    }
  };
  Answer Ask(const TGeoCode& query, int max = 10) {
    Answer a;
    a.total = Book().Search(query, 0, max, a.found, a.next);
    return a;
  }
  static TGeoCode CityQuery(const char* text) {
    TGeoCode q;
    q.kind = kGeoDireccion;
    q.ciudad = text;
    return q;
  }
  // A street query as the address page makes it from a chosen city.
  TGeoCode StreetQuery(const char* city, const char* street) {
    // The first city found is taken. For "SAINT" in country 1 that is the part Le Port, so the
    // query is narrowed to that part until barrio is cleared. If no city matches, an empty query
    // is returned and the failure is recorded without stopping the test, as a fatal assertion
    // needs a void function.
    Answer cities = Ask(CityQuery(city));
    EXPECT_GE(cities.total, 1) << city;
    TGeoCode q;
    if (cities.found.empty()) return q;
    q.ciudad = cities.found[0].ciudad;
    q.numCiudad = cities.found[0].numCiudad;
    q.barrio = cities.found[0].barrio;
    q.calle = street;
    return q;
  }

  static World* w;
};

World* Addresses::w = nullptr;

TEST_F(Addresses, TheFilesGiveTwoCountriesTheirCitiesAndStreets) {
  ASSERT_EQ(Book().countries.size(), 2u);
  EXPECT_EQ(Book().countries[0].name, "Marendia");
  EXPECT_EQ(Book().countries[1].name, "Valmérie");
  EXPECT_EQ(Book().countries[1].keyboard.substr(0, 11), u"@ÉÈÊËÀÂÔÛÇ|");
  ASSERT_EQ(Book().cities.size(), 6u);
  const City& lindmoor = Book().cities[0];
  EXPECT_EQ(lindmoor.name, "Lindmoor");
  EXPECT_EQ(lindmoor.number, 101);
  EXPECT_EQ(lindmoor.region, "Lind Valley");
  EXPECT_EQ(lindmoor.postcode, "38420");
  EXPECT_LT(lindmoor.centre.Distancia(w->centre), 1.0);
  // The two parts of Saint Éloi are entries of their own, with their own centre and postcode,
  // which is why five cities make six entries.
  const City& port = Book().cities[3];
  EXPECT_EQ(port.part, "Le Port");
  EXPECT_EQ(Book().cities[4].postcode, "74110") << "a part's own postcode comes first";
  EXPECT_GT(port.centre.Distancia(Book().cities[4].centre), 500.0);
  int perCity[6] = {};
  for (const Street& s : Book().streets) perCity[s.city]++;
  EXPECT_EQ(perCity[0], 11);
  EXPECT_EQ(perCity[1], 57);
  EXPECT_EQ(perCity[2], 3);
  EXPECT_EQ(perCity[3] + perCity[4], 7);
  EXPECT_GT(perCity[3], 0) << "streets go to the nearest part";
  EXPECT_GT(perCity[4], 0);
  EXPECT_EQ(perCity[5], 3);
  // The other towns keep a map of their own: the demo town's roads stay one network.
  ASSERT_NE(Book().otherTowns, nullptr);
  EXPECT_GT(Book().otherTowns->roads.size(), 60u);
  for (const Node& n : w->nodes) ASSERT_LT(n.coord.Distancia(w->centre), 3000.0);
  // A street names the map its roads belong to. City 0 is the demo town in the world itself; the
  // streets of the others must point to the second map.
  for (const Street& s : Book().streets)
    EXPECT_EQ(s.map, s.city == 0 ? w : Book().otherTowns.get()) << s.name;
}

TEST_F(Addresses, CitiesMatchByPrefixInCapitalsInTheDefaultCountry) {
  struct Case {
    int country;
    const char* typed;
    int total;
    const char* next;
    const char* first;  // label parts of the first: city / part
  } cases[] = {
      {0, "L", 1, "I", "Lindmoor"},
      {0, "lind", 1, "M", "Lindmoor"},
      {0, "LINDMOOR", 1, "", "Lindmoor"},
      {0, "H", 1, "A", "Harwick"},
      {0, "A", 1, "S", "Ashby"},
      {0, "S", 0, "", nullptr},
      {0, "", 0, "", nullptr},
      {1, "S", 2, "A", "Saint Éloi/Le Port"},
      {1, "SAINT", 2, " ", "Saint Éloi/Le Port"},
      {1, "SAINT É", 2, "L", "Saint Éloi/Le Port"},
      {1, "é", 1, "C", "Écluse"},
      {1, "L", 0, "", nullptr},
  };
  // Matching ignores case, accented letters included, so a small é finds Écluse. Next is empty
  // once the whole name is typed, and a blank counts as a character, as after SAINT. Empty text
  // finds no city, whereas an empty street text lists the whole city. "S" finds nothing in country
  // 0 because Saint Éloi lies in country 1.
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.typed) + " in country " + std::to_string(c.country));
    Book().defaultCountry = c.country;
    Answer a = Ask(CityQuery(c.typed));
    EXPECT_EQ(a.total, c.total);
    EXPECT_EQ(a.next, c.next);
    ASSERT_EQ(int(a.found.size()), c.total);
    if (c.first == nullptr) continue;
    std::string label = a.found[0].ciudad.c_str();
    if (a.found[0].barrio.Length() > 0) label += std::string("/") + a.found[0].barrio.c_str();
    EXPECT_EQ(label, c.first);
    EXPECT_STREQ(a.found[0].area.c_str(), Book().countries[c.country].name.c_str());
    EXPECT_EQ(a.found[0].kind, kGeoDireccion);
  }
  Book().defaultCountry = 1;
  Answer saint = Ask(CityQuery("S"));
  ASSERT_EQ(saint.found.size(), 2u);
  EXPECT_STREQ(saint.found[1].barrio.c_str(), "Ville Haute");
  EXPECT_STREQ(saint.found[1].provincia.c_str(), "Côte Claire");
  EXPECT_STREQ(saint.found[1].codPostal.c_str(), "74110");
  EXPECT_EQ(saint.found[1].numCiudad, 201);
}

TEST_F(Addresses, StreetsAnswerTheTrueTotalAndTheNextCharactersOfEveryMatch) {
  Answer all = Ask(StreetQuery("HARWICK", ""));
  EXPECT_EQ(all.total, 57);
  ASSERT_EQ(all.found.size(), 10u);
  EXPECT_EQ(all.Streets().front(), "Acorn Street");
  EXPECT_EQ(all.next, "ABCDEFGHIJKLMOPQRSTWY") << "Yew Road is not among the ten returned";
  Answer b = Ask(StreetQuery("HARWICK", "b"));
  // Each letter appears once and in order: Badger and Barley give A, Beacon and Beech E, Birch I,
  // Bramble and Brook R, so seven streets make four letters.
  EXPECT_EQ(b.total, 7);
  EXPECT_EQ(b.next, "AEIR");
  EXPECT_EQ(b.Streets(),
            (std::vector<std::string>{"Badger Street", "Barley Street", "Beacon Street", "Beech Street",
                                      "Birch Street", "Bramble Street", "Brook Street"}));
  Answer whole = Ask(StreetQuery("HARWICK", "Yew Road"));
  EXPECT_EQ(whole.total, 1);
  EXPECT_EQ(whole.next, "");
  EXPECT_EQ(Ask(StreetQuery("HARWICK", "Z")).total, 0);
  EXPECT_EQ(Ask(StreetQuery("HARWICK", "B"), 3).found.size(), 3u);
  Answer mill = Ask(StreetQuery("LINDMOOR", "MILL"));
  ASSERT_EQ(mill.total, 1);
  const TGeoCode& road = mill.found[0];
  EXPECT_STREQ(road.ciudad.c_str(), "Lindmoor");
  EXPECT_EQ(road.numCiudad, 101);
  EXPECT_STREQ(road.area.c_str(), "Marendia");
  // No number has been chosen yet, which is -1; the range from numeroDesde to numeroHasta tells
  // what can be.
  EXPECT_EQ(road.numero, -1);
  EXPECT_EQ(road.numeroDesde, 1);
  EXPECT_GT(road.numeroHasta, 100);
  EXPECT_EQ(mill.next, " ");
  // A street of the high street's name in no other town: the reference comes along.
  EXPECT_STREQ(Ask(StreetQuery("LINDMOOR", "HIGH")).found[0].refCalle.c_str(), "B12");
}

TEST_F(Addresses, PartsNarrowTheStreetsAndAnEmptyPartTakesTheWholeCity) {
  Book().defaultCountry = 1;
  TGeoCode port = StreetQuery("SAINT", "");
  TGeoCode whole = port;
  whole.barrio = "";
  // The seven streets are shared out between the two parts, so one part must have some but not all
  // of them. The copy without a part keeps the city's number and finds all seven.
  int inPort = Ask(port).total;
  EXPECT_GT(inPort, 0);
  EXPECT_LT(inPort, 7);
  EXPECT_EQ(Ask(whole).total, 7);
  // A recent entry without its number finds the city by name in the default country.
  TGeoCode byName;
  byName.ciudad = "Saint Éloi";
  byName.calle = "RUE";
  Answer rue = Ask(byName);
  EXPECT_EQ(rue.total, 3);
  EXPECT_EQ(rue.next, " ");
  whole.calle = "rue de l'";
  EXPECT_EQ(Ask(whole).Streets(), std::vector<std::string>{"Rue de l'Église"});
}

TEST_F(Addresses, ACityWithoutNamedStreetsAnswersOnePlaceholder) {
  // Every city of the demo data has streets: a city of its own, far from every road.
  City bare = Book().cities[2];
  // Both forms of the name are needed: the typed text is compared with the capitals, while the
  // answer shows name.
  bare.name = "Bare Hill";
  bare.upper = "BARE HILL";
  bare.number = 104;
  bare.centre = TPuntoCoord(44.0, 5.0);
  Book().cities.push_back(bare);
  // Search keeps earlier results, so the cache has to be emptied after the cities change, here and
  // again once the city is removed.
  Book().ClearCache();
  // The typed text makes no difference: "K" matches no street, yet the placeholder still comes
  // back, so the user has a row to choose.
  for (const char* typed : {"", "K", "ANY"}) {
    Answer a = Ask(StreetQuery("BARE HILL", typed));
    EXPECT_EQ(a.total, 1) << typed;
    ASSERT_EQ(a.found.size(), 1u);
    EXPECT_STREQ(a.found[0].calle.c_str(), kNoName);
    EXPECT_STREQ(a.found[0].ciudad.c_str(), "Bare Hill");
    EXPECT_EQ(a.next, "");
  }
  Book().cities.pop_back();
  Book().ClearCache();
  TGeoCode nowhere;
  // An unknown city number answers nothing at all, not the placeholder of a city without streets.
  nowhere.numCiudad = 999;
  EXPECT_EQ(Ask(nowhere).total, 0);
}

// Every city offers its streets in the street step, each one a street to choose.
TEST_F(Addresses, EveryCityListsItsStreets) {
  for (const City& city : Book().cities) {
    // The city query looks only in the default country, so it has to follow the city being
    // checked.
    Book().defaultCountry = city.country;
    std::string typed = city.upper;
    Answer cities = Ask(CityQuery(typed.c_str()));
    ASSERT_GE(cities.total, 1) << city.name;
    Answer a = Ask(StreetQuery(typed.c_str(), ""));
    EXPECT_GE(a.total, 2) << city.name;
    for (const TGeoCode& street : a.found) EXPECT_STRNE(street.calle.c_str(), kNoName) << city.name;
  }
}

TEST_F(Addresses, CrossStreetsAreTheStreetsMetWithTheirJunctions) {
  TGeoCode mill = Ask(StreetQuery("LINDMOOR", "MILL ROAD")).found.at(0);
  // A star asks for all crossings. In the answers the roles are swapped: calle is the street met,
  // and cruce is the street that was asked about.
  mill.cruce = "*";
  Answer all = Ask(mill);
  EXPECT_EQ(all.total, 4);
  EXPECT_EQ(all.Streets(),
            (std::vector<std::string>{"High Street", "Market Street", "Ring Road", "School Lane"}));
  EXPECT_EQ(all.next, "HMRS");
  for (const TGeoCode& cross : all.found) {
    EXPECT_STREQ(cross.cruce.c_str(), "Mill Road");
    EXPECT_TRUE(cross.TieneCoord());
  }
  // The junction lies on both streets: (400, 0) of the town's plan.
  TPuntoCoord high = all.found[0].coord;
  // The expected point is 400 m east of the world's centre and then 60 m south, given as bearings
  // 90 and 180.
  EXPECT_LT(high.Distancia(w->centre.Desplaza(90, 400).Desplaza(180, 60)), 2.0);
  mill.cruce = "r";
  EXPECT_EQ(Ask(mill).Streets(), std::vector<std::string>{"Ring Road"});
  mill.cruce = " ";  // a backspace to nothing asks with one blank: every crossing
  EXPECT_EQ(Ask(mill).total, 4);
  mill.cruce = "x";
  EXPECT_EQ(Ask(mill).total, 0);
  mill.calle = "Nowhere Road";
  mill.cruce = "*";
  EXPECT_EQ(Ask(mill).total, 0);
  // An unnamed road crossing Harwick's Acorn Street is a placeholder row.
  TGeoCode acorn = Ask(StreetQuery("HARWICK", "ACORN")).found.at(0);
  acorn.cruce = "*";
  Answer crossings = Ask(acorn, 100);
  ASSERT_GE(crossings.total, 2);
  EXPECT_EQ(crossings.Streets().front(), kNoName);
}

TEST_F(Addresses, AddressesGetTheirCoordinatesFromNumberStreetOrCity) {
  TGeoCode home = *w->favourites.Casa();
  // Only the city, street and number are copied, not the coordinate or the city's number, so
  // Locate has to find the place from the names.
  TGeoCode typed;
  typed.ciudad = home.ciudad;
  typed.calle = home.calle;
  typed.numero = home.numero;
  ASSERT_TRUE(Book().Locate(typed));
  EXPECT_LT(typed.coord.Distancia(home.coord), 12.0);
  TGeoCode street = Ask(StreetQuery("HARWICK", "ACORN")).found.at(0);
  street.numero = 1;
  ASSERT_TRUE(Book().Locate(street));
  TPuntoCoord first = street.coord;
  street.numero = street.numeroHasta;
  ASSERT_TRUE(Book().Locate(street));
  TPuntoCoord last = street.coord;
  EXPECT_GT(first.Distancia(last), 3000.0) << "numbers run along the street";
  street.numero = 99999;  // no such number: the street's middle
  ASSERT_TRUE(Book().Locate(street));
  // The middle is checked by its distance to both ends of the numbering, which may differ by no
  // more than 100 m.
  EXPECT_NEAR(street.coord.Distancia(first), street.coord.Distancia(last), 100.0);
  TGeoCode ashby = Ask(CityQuery("ASHBY")).found.at(0);
  ASSERT_TRUE(Book().Locate(ashby));
  // Without a street the city's centre is the answer, exactly.
  EXPECT_EQ(ashby.coord, Book().cities[2].centre);
  TGeoCode unknown;
  unknown.ciudad = "Elsewhere";
  EXPECT_FALSE(Book().Locate(unknown));
  EXPECT_FALSE(unknown.TieneCoord());
}

std::string CountriesAndCities(const std::string& cities) {
  return "LUMTRA-ADDRESSES 1\n[country]\nname = Marendia\nkeyboard = @ABC\n" + cities;
}

TEST(AddressFile, RefusesWhatIsMalformedWithItsLine) {
  OsmData osm;
  std::string error;
  ASSERT_TRUE(
      ReadOsmXml("<osm version='0.6'><node id='1' lat='45' lon='6'><tag k='place' v='town'/>"
                 "<tag k='name' v='Lindmoor'/></node></osm>",
                 osm, error))
      << error;
  struct Case {
    std::string text;
    const char* error;
  } cases[] = {
      {"ADDRESSES\n", "line 1: not an address file (LUMTRA-ADDRESSES 1)"},
      {"", "line 1: empty file"},
      {"LUMTRA-ADDRESSES 1\nname = x\n", "line 2: a key before the first block"},
      {"LUMTRA-ADDRESSES 1\n[country]\nsize = 3\n", "line 3: unknown key \"size\""},
      {"LUMTRA-ADDRESSES 1\n[country]\nkeyboard = @AB\n", "line 2: a country without name"},
      {"LUMTRA-ADDRESSES 1\n[country]\nname = A\n[country]\nname = A\n",
       "line 4: country \"A\" is named twice"},
      {"LUMTRA-ADDRESSES 1\n[country]\nname = A\nkeyboard = @\xC3\n",
       "line 4: the keyboard is not UTF-8 text"},
      {"LUMTRA-ADDRESSES 1\n[country]\nname = A\\q\n", "line 3: unknown escape \\q"},
      {CountriesAndCities("[city]\nname = Lindmoor\nnumber = ten\n"), "line 7: \"ten\" is not a city number"},
      {CountriesAndCities("[city]\nname = Lindmoor\ncountry = Nowhere\n"),
       "line 5: city \"Lindmoor\" of an unknown country"},
      {CountriesAndCities("[city]\nname = Harwick\ncountry = Marendia\n"),
       "line 5: no place node for city \"Harwick\""},
      {CountriesAndCities("[city]\nname = Lindmoor\npart = Quay\ncountry = Marendia\n"),
       "line 5: no place node for part \"Quay\""},
      {CountriesAndCities("[city]\nregion = R\n"), "line 5: a city without name"},
      {std::string("LUMTRA-ADDRESSES 1\n[country]\nname = A\nkeyboard = x\0y\n", 53),
       "line 1: not a text file"},
  };
  for (const Case& c : cases) {
    AddressBook book;
    book.defaultCountry = 5;
    error.clear();
    EXPECT_FALSE(ReadAddresses(c.text, osm, book, error)) << c.text;
    EXPECT_EQ(error, c.error) << c.text;
    // A refused file must leave nothing half read: the country parsed before a bad city may not
    // stay in the book.
    EXPECT_TRUE(book.countries.empty() && book.cities.empty());
  }
  AddressBook book;
  ASSERT_TRUE(ReadAddresses(CountriesAndCities("[city]\nname = Lindmoor\ncountry = Marendia\nnumber = 7\n"),
                            osm, book, error))
      << error;
  EXPECT_EQ(book.defaultCountry, 0);
  ASSERT_EQ(book.cities.size(), 1u);
  EXPECT_EQ(book.cities[0].number, 7);
  EXPECT_EQ(book.cities[0].upper, "LINDMOOR");
}

TEST(PlacesFile, WrittenPlacesReadBackWithTheirRegionAndPostcode) {
  TListaGeoCodes list;
  TGeoCode p;
  p.kind = kGeoCasa;
  p.name = "HOME";
  p.area = "Valmérie";
  p.ciudad = "Saint Éloi";
  p.barrio = "Le Port";
  p.provincia = "Côte Claire";
  p.codPostal = "74100";
  p.numCiudad = 201;
  // A backslash, a tab and a line break would upset a file made of lines unless they are escaped,
  // so all three have to come back unchanged.
  p.calle = "Rue de l'Église\\ and a\ttab\nline";
  p.numero = 12;
  p.numeroDesde = 1;
  p.numeroHasta = 40;
  p.SetCoord(TPuntoCoord(44.4608765, 6.0600012));
  list.Anyade(p);
  // An empty place must keep its position in the list, hence the count of 2 below.
  list.Anyade(TGeoCode());
  TListaGeoCodes read;
  std::string error;
  ASSERT_TRUE(ReadPlaces(WritePlaces(list), read, error)) << error;
  ASSERT_EQ(read.count, 2);
  const TGeoCode& q = *read[0];
  EXPECT_EQ(q.kind, kGeoCasa);
  using Text = DString TGeoCode::*;
  for (Text member : {Text(&TGeoCode::name), &TGeoCode::area, &TGeoCode::ciudad, &TGeoCode::barrio,
                      &TGeoCode::provincia, &TGeoCode::codPostal, &TGeoCode::calle})
    EXPECT_STREQ((q.*member).c_str(), (p.*member).c_str());
  EXPECT_EQ(q.numCiudad, 201);
  EXPECT_EQ(q.numero, 12);
  EXPECT_EQ(q.numeroHasta, 40);
  // The last of the seven decimals is worth about a centimetre, so a limit of one millimetre needs
  // all of them kept.
  EXPECT_LT(q.coord.Distancia(p.coord), 0.001);
  EXPECT_FALSE(read[1]->TieneCoord());
  EXPECT_EQ(read[1]->numero, -1);
}

TEST(GeoCode, ResetCopyAndAssignmentCoverEveryText) {
  TElementoGPS owner(teLista, "list");
  TGeoCode p;
  p.provincia = "Lind Valley";
  p.codPostal = "38420";
  p.calle = "Mill Road";
  p.numero = 4;
  p.elemento = &owner;
  p.SetCoord(TPuntoCoord(45, 6));
  owner.AddChild(new TGeoCode(p));
  // The source is a child of owner and so has a parent. The copy takes over the texts and the
  // elemento pointer but not that link.
  TGeoCode copy(*static_cast<TGeoCode*>(owner.Child(0)));
  EXPECT_STREQ(copy.provincia.c_str(), "Lind Valley");
  EXPECT_STREQ(copy.codPostal.c_str(), "38420");
  EXPECT_EQ(copy.elemento, &owner);
  EXPECT_EQ(copy.parent, nullptr) << "a copy is a lone place";
  TGeoCode assigned;
  assigned = copy;
  EXPECT_STREQ(assigned.calle.c_str(), "Mill Road");
  EXPECT_TRUE(assigned.TieneCoord());
  // Reset clears the texts, the coordinate and elemento and puts the numbers back to -1, not 0;
  // the element's type stays.
  assigned.Reset();
  EXPECT_EQ(assigned.calle.Length() + assigned.provincia.Length() + assigned.codPostal.Length(), 0);
  EXPECT_EQ(assigned.numero, -1);
  EXPECT_EQ(assigned.numCiudad, -1);
  EXPECT_FALSE(assigned.TieneCoord());
  EXPECT_EQ(assigned.elemento, nullptr);
  EXPECT_EQ(assigned.tipo, teGeoCode);
}

}  // namespace
