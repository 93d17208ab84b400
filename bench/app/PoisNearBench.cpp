// The POIs near a reference: the proximity search and the fill of a list of 10,000 POIs
// of one category around a map point, with the map's POI file scaled to 100,000 (one
// place in ten in the category), against one frame of the filled page.
#include <benchmark/benchmark.h>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/PoiFiles.h"
#include "screens/search/PageMenuPOIS.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr int kPlaces = 100000;

TPageMenuPOIS* ShowNearPage(BenchApp& bench) {
  engine_test::ScalePoiNames(bench.app().engine, world::kRoutingMapPois, kPlaces);
  for (auto& file : engine_test::WorldOf(bench.app().engine).world().Pois().files) {
    if (file->name != world::kRoutingMapPois) continue;
    for (size_t i = 0; i < file->places.size(); ++i) file->places[i].category = i % 10 == 0 ? 0 : 1;
  }
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  auto* page = dynamic_cast<TPageMenuPOIS*>(
      bench.ShowScreen("TPageMenuPOIS", {DString(), 2, DString(world::kRoutingMapPois), DString()}));
  if (page == nullptr || page->categoryRoot == nullptr) return nullptr;
  page->reference.kind = kGeoPuntoMapa;
  page->reference.SetCoord(TPuntoCoord(45.0334624, 6.0597455));
  page->category = page->categoryRoot->Child(0);
  page->askingAtStart = false;
  return page;
}

void BM_PoisNearSearchAndFill(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPageMenuPOIS* page = ShowNearPage(bench);
  if (page == nullptr) return state.SkipWithError("page not shown");
  for (auto _ : state) page->Fill();
  state.counters["rows"] = page->lstItems->items.count;
}

void BM_PoisNearFrame(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPageMenuPOIS* page = ShowNearPage(bench);
  if (page == nullptr) return state.SkipWithError("page not shown");
  page->Fill();
  bench.PaintFrames(state);
  state.counters["rows"] = page->lstItems->items.count;
}

}  // namespace

BENCHMARK(BM_PoisNearSearchAndFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PoisNearFrame)->Unit(benchmark::kMicrosecond);
