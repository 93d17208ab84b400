// The place rows of the destination lists: which places a filter keeps, and the row each
// place gets.
#include <gtest/gtest.h>

#include "platform/engine/GeoCode.h"
#include "screens/search/PlaceRows.h"

namespace {

TGeoCode Place(const char* name, const char* city, const char* point) {
  TGeoCode place;
  place.name = name;
  place.ciudad = city;
  place.nombrePunto = point;
  return place;
}

TEST(PlaceRowsTest, TheFilterLooksInTheNameCityAndPointNameWhateverTheCase) {
  struct Case {
    const char* name;
    const char* city;
    const char* point;
    const char* upperFilter;
    bool kept;
  } cases[] = {
      {"Home", "Ashford", "", "", true},
      {"Home", "Ashford", "", "ASH", true},
      {"Home", "Ashford", "", "ford", true},    // a lower-case filter is folded too
      {"Home", "Ashford", "", "FORDS", false},  // runs past the text's end
      {"Place 12", "", "", "12", true},
      {"aaab", "", "", "AAB", true},  // a partial match before the real one
      {"abab", "", "", "ABB", false},
      {"", "", "Lindmoor Station", "STATION", true},  // the point name alone
      {"x", "y", "z", "Z", true},
      {"x", "y", "z", "W", false},
      {"Caf\xc3\xa9 Ring", "", "", "RING", true},  // not plain ASCII: the string search
      {"Ring Caf\xc3\xa9", "", "", "RING", true},
      {"Caf\xc3\xa9", "", "", "BAR", false},
      {"Ring", "", "", "R\xc3\x89", false},  // a filter beyond ASCII
  };
  for (const Case& c : cases) {
    const TGeoCode place = Place(c.name, c.city, c.point);
    EXPECT_EQ(PlaceMatchesFilter(place, DString(c.upperFilter)), c.kept)
        << c.name << " / " << c.city << " / " << c.point << " for " << c.upperFilter;
  }
}

TEST(PlaceRowsTest, TheDescriptionIsTheCityStreetAndNumberElseThePointName) {
  TGeoCode place = Place("Work", "Ashford", "Mill");
  place.calle = "Ring Road";
  place.numero = 12;
  EXPECT_STREQ(PlaceRowDescription(place).c_str(), "Ashford, Ring Road, 12");
  place.numero = 0;
  EXPECT_STREQ(PlaceRowDescription(place).c_str(), "Ashford, Ring Road");
  place.ciudad = "";
  EXPECT_STREQ(PlaceRowDescription(place).c_str(), "Mill");
}

}  // namespace
