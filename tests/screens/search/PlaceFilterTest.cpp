// The places filter as the favourites page types it: whatever the keystrokes and the edits
// of the list between them, it keeps exactly the entries a search of every entry keeps.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/engine/GeoCode.h"
#include "screens/search/PlaceFilter.h"
#include "screens/search/PlaceRows.h"

namespace {

TGeoCode Place(const char* name, const char* city, const char* point = "") {
  TGeoCode place;
  place.name = name;
  place.ciudad = city;
  place.nombrePunto = point;
  return place;
}

std::vector<int> EveryEntrySearched(const TListaGeoCodes& list, const char* filter) {
  DString upper(filter);
  upper.A_Mayusculas(true);
  std::vector<int> kept;
  for (int i = 0; i < list.count; ++i)
    if (PlaceMatchesFilter(*list[i], upper)) kept.push_back(i);
  return kept;
}

// A step types a filter, or edits the list between two keystrokes.
struct Step {
  const char* filter;
  std::function<void(TListaGeoCodes&)> edit = nullptr;
};

TEST(PlaceFilterTest, KeepsWhatASearchOfEveryEntryKeepsThroughTypingAndEdits) {
  TListaGeoCodes list;
  list.Anyade(Place("Mill", "Lindmoor"));
  list.Anyade(Place("Caf\xc3\xa9 Lind", "Ashford"));  // beyond ASCII: searched in place
  list.Anyade(Place("Station", "", "Lindmoor Station"));
  list.Anyade(Place("Bakery", "Brackley"));
  list.Anyade(Place("lindy", "Dunholt"));
  list.Anyade(Place("", "", ""));
  TGeoCode* kept = list[3];
  const std::vector<Step> steps = {
      {"l"},
      {"li"},
      {"lin"},
      {"lind"},
      {"lindm"},  // narrower
      {"lind"},   // a character deleted
      {"li"},
      {"la"},  // replaced: not an extension
      {"ST"},
      {"sta"},
      {"", nullptr},
      {"ind"},
      {"lind"},  // the earlier filter inside the new one
      {nullptr, [](TListaGeoCodes& l) { l.CambiaNombre(3, "Lindholm"); }},
      {"lindh"},
      {nullptr, [](TListaGeoCodes& l) { l[0]->ciudad = "Ashford"; }},
      {"lindh"},
      {"lind"},
      {nullptr, [](TListaGeoCodes& l) { l.Anyade(Place("Lindhurst", "Ashford")); }},
      {"lindh"},
      {nullptr, [](TListaGeoCodes& l) { l.Quita(2); }},
      {"lindhu"},
      {"lind"},
      {nullptr, [](TListaGeoCodes& l) { l.Intercambia(0, 3); }},
      {"lindy"},
      {nullptr,
       [kept](TListaGeoCodes& l) {
         kept->nombrePunto = "Lindy Point";  // through a pointer kept from before
         l.MarkEdited();
       }},
      {"lindy"},
      {"caf\xc3\xa9"},  // a filter beyond ASCII
      {"caf"},
      {"ca"},
      {nullptr, [](TListaGeoCodes& l) { l.Vacia(); }},
      {"c"},
  };
  PlaceFilter filter;
  for (size_t i = 0; i < steps.size(); ++i) {
    const Step& step = steps[i];
    if (step.edit) {
      step.edit(list);
      continue;
    }
    DString upper(step.filter);
    upper.A_Mayusculas(true);
    EXPECT_EQ(filter.Match(list, upper), EveryEntrySearched(list, step.filter))
        << "step " << i << ": \"" << step.filter << "\"";
  }
}

// The sought text at every place of texts longer than the search's stretches, in the last
// text of the list, and sought texts that start over inside themselves: each filter typed
// on, and each searched afresh.
TEST(PlaceFilterTest, FindsTheSoughtTextAtEveryPlaceOfLongTexts) {
  TListaGeoCodes list;
  const std::string filler(40, 'x');
  for (size_t at = 0; at <= filler.size(); ++at) {
    std::string name = filler;
    name.insert(at, "Lind");
    list.Anyade(Place(name.c_str(), "Ashford"));
  }
  list.Anyade(Place("Lilind", "Lil"));
  list.Anyade(Place(filler.c_str(), "llll"));
  list.Anyade(Place("", "", (filler + "lin").c_str()));
  const char* const typed[] = {"l",
                               "li",
                               "lin",
                               "lind",
                               "lindx",
                               "lindxx",
                               "x",
                               "xl",
                               "xxxxxxxxxxxxxxxxxl",
                               "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx",
                               "d",
                               "dx",
                               "ll",
                               "lll",
                               "llll",
                               "lllll",
                               "il",
                               "ili",
                               "xlin",
                               "nd"};
  PlaceFilter typing;
  for (const char* filter : typed) {
    DString upper(filter);
    upper.A_Mayusculas(true);
    EXPECT_EQ(typing.Match(list, upper), EveryEntrySearched(list, filter)) << "typed \"" << filter << "\"";
    PlaceFilter fresh;
    EXPECT_EQ(fresh.Match(list, upper), EveryEntrySearched(list, filter)) << "afresh \"" << filter << "\"";
  }
  EXPECT_EQ(EveryEntrySearched(list, "lind").size(), filler.size() + 2);
  EXPECT_EQ(EveryEntrySearched(list, (filler + "l").c_str()).size(), 2u);
}

// Two lists, each state told apart: one filter object serving both never mixes them up.
TEST(PlaceFilterTest, AnotherListIsSearchedAfresh) {
  TListaGeoCodes first, second;
  first.Anyade(Place("Lindmoor", ""));
  second.Anyade(Place("Ashford", ""));
  second.Anyade(Place("Lindholm", ""));
  PlaceFilter filter;
  EXPECT_EQ(filter.Match(first, DString("LIN")), std::vector<int>{0});
  EXPECT_EQ(filter.Match(second, DString("LIND")), std::vector<int>{1});
}

}  // namespace
