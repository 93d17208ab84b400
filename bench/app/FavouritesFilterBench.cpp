// The favourites page filtering as the user types: one typed character (the filter one
// letter longer, the list sorted and filled again) over 100 to 100,000 favourites; and the
// same keystrokes over 100,000 places against 10,000 in alternating rounds, which a cost
// linear in the places puts at 10.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchApp.h"
#include "app/ScreenRegistry.h"
#include "bench/support/Ratio.h"
#include "platform/engine/GeoCode.h"
#include "screens/search/PageMenuMyDestinations.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/TextBox.h"

namespace {

const char* const kTowns[] = {"Lindmoor", "Ashford", "Brackley", "Cranmere", "Dunholt"};
const char kTyped[] = "lindmoor";

void FillFavourites(TListaGeoCodes& list, int count) {
  list.Vacia();
  for (int i = 0; i < count; i++) {
    TGeoCode place;
    place.kind = kGeoFavorito;
    place.name = ("Place " + std::to_string(count - i)).c_str();
    place.ciudad = kTowns[i % 5];
    place.calle = "Ring Road";
    place.numero = i % 300;
    place.SetCoord(TPuntoCoord(45.0 + i * 1e-5, 6.0));
    list.Anyade(place);
  }
}

// Types the next character of kTyped into the page's filter (after the whole word, its
// first letter again) and refreshes the list.
class Typist {
 public:
  explicit Typist(TPageMenuMyDestinations* page) : page_(page) {}
  // The whole word, one character at a time.
  void TypeWord() {
    for (size_t i = 1; i < sizeof kTyped; ++i) TypeOne();
  }
  void TypeOne() {
    typed_ = typed_ % (sizeof kTyped - 1) + 1;
    page_->txtFilter->value = std::string(kTyped, typed_).c_str();
    TPDAUIEngineCommand refresh(page_, "refresh");
    page_->OnEvent(refresh);
    benchmark::DoNotOptimize(page_->lstItems);
  }

 private:
  TPageMenuMyDestinations* page_;
  size_t typed_ = 0;
};

// A page on the list of that type, filled with that many places; null when it cannot be
// shown.
TPageMenuMyDestinations* ShowPlaces(BenchApp& bench, ETypeFavorites listType, int places) {
  FillFavourites(*bench.app().engine.GetMyDestinations(listType), places);
  auto* page = dynamic_cast<TPageMenuMyDestinations*>(bench.ShowScreen("TPageMenuMyDestinations", {0}));
  if (page != nullptr && page->listType != listType) {
    page->listType = listType;
    TPDAUIEngineCommand refresh(page, "refresh");
    page->OnEvent(refresh);
  }
  return page;
}

void BM_FavouritesTypedCharacter(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  RegisterSearchScreens(bench.app().screens);
  if (!bench.LoadSkin()) return state.SkipWithError("skin");
  TPageMenuMyDestinations* page = ShowPlaces(bench, etfFavoritos, static_cast<int>(state.range(0)));
  if (page == nullptr) return state.SkipWithError("page");
  Typist typist(page);
  for (auto _ : state) typist.TypeOne();
}
BENCHMARK(BM_FavouritesTypedCharacter)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->Unit(benchmark::kMicrosecond);

// The favourites hold 100,000 places and the itinerary 10,000, each on a page of its own.
void BM_FilterAt100000PlacesAgainst10000(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  RegisterSearchScreens(bench.app().screens);
  if (!bench.LoadSkin()) return state.SkipWithError("skin");
  TPageMenuMyDestinations* many = ShowPlaces(bench, etfFavoritos, 100000);
  TPageMenuMyDestinations* few = ShowPlaces(bench, etfItinerario, 10000);
  if (many == nullptr || few == nullptr) return state.SkipWithError("page");
  Typist manyTypist(many), fewTypist(few);
  bench_support::ReportRatio(
      state, "filter-100000-vs-10000", [&] { manyTypist.TypeWord(); }, [&] { fewTypist.TypeWord(); },
      bench_support::kRatioRounds, 0.2);
}
LUMTRA_RATIO_BENCHMARK(BM_FilterAt100000PlacesAgainst10000);

}  // namespace
