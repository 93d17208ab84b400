// A pick on the pick-on-map page to its filled position label (the picked place and the
// reverse geocoding of its street, number, city and country), per pick, over the demo
// town's address data and over its streets scaled to 100,000. The map cursor is the
// picked point, as Enter picks it; the points alternate between two houses.
#include <benchmark/benchmark.h>

#include <vector>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/World.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "uiengine/Command.h"

namespace {

TPageMenuChooseWithMap* ShowPickPage(BenchApp& bench, int streets) {
  engine_test::ScaleStreets(bench.app().engine, streets);
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  return dynamic_cast<TPageMenuChooseWithMap*>(bench.ShowScreen("TPageMenuChooseWithMap", {DString(), 2}));
}

void BM_PickToPositionLabel(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPageMenuChooseWithMap* page = ShowPickPage(bench, static_cast<int>(state.range(0)));
  if (page == nullptr) return state.SkipWithError("page not shown");
  world::World& town = engine_test::WorldOf(bench.app().engine).world();
  std::vector<TPuntoCoord> houses;
  for (const world::HouseRange& range : town.ranges)
    if (range.line.size() >= 2 && houses.size() < 2)
      houses.push_back(range.line[0].Interpola(range.line[1], 0.5));
  if (houses.size() < 2) return state.SkipWithError("no houses");
  world::MapState& map = bench.app().engine.viewer->Mapa();
  map.cursorOn = true;
  TPDAUIEngineCommand pick(page, "coordSelected");
  size_t i = 0;
  for (auto _ : state) {
    map.cursor = houses[i++ % 2];
    page->OnEvent(pick);
    benchmark::DoNotOptimize(page->lblPosition->label.c_str());
  }
  state.counters["streets"] = static_cast<double>(town.Addresses().streets.size());
}

}  // namespace

BENCHMARK(BM_PickToPositionLabel)->Arg(11)->Arg(100000)->Unit(benchmark::kMicrosecond);
