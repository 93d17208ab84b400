// The map screen per frame on the headless window, against a memcpy of the same frame:
// one refresh of the page (buttons, panels, strip, tool bar, the periodic tick) and a full
// paint, at the device's screen and at 480 x 800. Also the way from nothing to the first
// painted map screen: engine, window, skin and the map page.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/PageMap.h"
#include "bench/app/BenchApp.h"
#include "bench/support/DefaultSkin.h"

namespace {

// The map page shown and painted, as the program runs it; null without the skin.
TPageMap* ShowMap(BenchApp& bench) {
  bench.app().engine.ReloadMenus();
  if (!bench.LoadSkin()) return nullptr;
  auto* map = new TPageMap(&bench.app());
  bench.ShowMainPage(map);
  bench.ui().Invalidate(1);
  return map;
}

void FrameMemcpy(benchmark::State& state, int width, int height) {
  std::vector<uint32_t> from(size_t(width) * height, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

// The drive goes on between frames, as on the device: every refresh sees a new position.
void RefreshAndPaint(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  TPageMap* map = ShowMap(bench);
  if (map == nullptr) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) {
    bench.clock().Advance(200);
    map->Refresh();
    bench.ui().Invalidate(1);
  }
}

void StartupToFirstMapFrame(benchmark::State& state) {
  // The skin is copied once: the start is what is timed.
  testing_support::TempDir root;
  bench_support::CopyDefaultSkin(root.path());
  for (auto _ : state) {
    BenchApp bench(root, 240, 320, 96);
    if (ShowMap(bench) == nullptr) return state.SkipWithError("default skin not loaded");
  }
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  FrameMemcpy(state, 240, 320);
}
void BM_FrameMemcpy_480x800(benchmark::State& state) {
  FrameMemcpy(state, 480, 800);
}
void BM_MapPageRefreshAndPaint_240x320(benchmark::State& state) {
  RefreshAndPaint(state, 240, 320, 96);
}
void BM_MapPageRefreshAndPaint_480x800(benchmark::State& state) {
  RefreshAndPaint(state, 480, 800, 192);
}
void BM_StartupToFirstMapFrame_240x320(benchmark::State& state) {
  StartupToFirstMapFrame(state);
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPageRefreshAndPaint_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPageRefreshAndPaint_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstMapFrame_240x320)->Unit(benchmark::kMillisecond);
