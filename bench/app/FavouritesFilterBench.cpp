// The favourites page filtering as the user types: one typed character (the filter one
// letter longer, the list sorted and filled again) over 100 and over 10,000 favourites.
#include <benchmark/benchmark.h>

#include <string>

#include "BenchApp.h"
#include "app/ScreenRegistry.h"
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

void BM_FavouritesTypedCharacter(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  RegisterSearchScreens(bench.app().screens);
  if (!bench.LoadSkin()) {
    state.SkipWithError("skin");
    return;
  }
  FillFavourites(*bench.app().engine.GetMyDestinations(0), static_cast<int>(state.range(0)));
  auto* page = dynamic_cast<TPageMenuMyDestinations*>(bench.ShowScreen("TPageMenuMyDestinations", {0}));
  if (page == nullptr) {
    state.SkipWithError("page");
    return;
  }
  size_t typed = 0;
  for (auto _ : state) {
    typed = typed % (sizeof kTyped - 1) + 1;
    page->txtFilter->value = std::string(kTyped, typed).c_str();
    TPDAUIEngineCommand refresh(page, "refresh");
    page->OnEvent(refresh);
    benchmark::DoNotOptimize(page->lstItems);
  }
}
BENCHMARK(BM_FavouritesTypedCharacter)->Arg(100)->Arg(10000)->Unit(benchmark::kMicrosecond);

}  // namespace
