// One keystroke of the address search in the street step (the engine's query, the list
// refilled, the keyboard's keys enabled again), per key, over the demo town's streets and
// over their names scaled to 100,000 streets. The keys alternate between a letter and a
// backspace, so every iteration searches afresh.
#include <benchmark/benchmark.h>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "platform/engine/WorldTest.h"
#include "screens/search/PageMenuAddress.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/ListBox.h"

namespace {

// The address page in its street step over the town, or null.
TPageMenuAddress* ShowStreetStep(BenchApp& bench, int streets) {
  engine_test::ScaleStreets(bench.app().engine, streets);
  RegisterSearchScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  auto* page = dynamic_cast<TPageMenuAddress*>(bench.ShowScreen("TPageMenuAddress", {DString(), 3}));
  if (page == nullptr) return nullptr;
  page->SearchKey("L");
  TPDAUIEngineCommand ok(nullptr, "ok");
  page->OnEvent(ok);
  return page->step == Street ? page : nullptr;
}

void BM_AddressKeystroke(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPageMenuAddress* page = ShowStreetStep(bench, static_cast<int>(state.range(0)));
  if (page == nullptr) return state.SkipWithError("street step not reached");
  page->SearchKey("H");  // the street list of the town is made once, as the engine keeps it
  bool letter = false;
  for (auto _ : state) {
    page->SearchKey(letter ? "H" : "<");
    letter = !letter;
  }
  state.counters["rows"] = page->ltbResult->items.count;
}

}  // namespace

BENCHMARK(BM_AddressKeystroke)->Arg(11)->Arg(100000)->Unit(benchmark::kMicrosecond);
