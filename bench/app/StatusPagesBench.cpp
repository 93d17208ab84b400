// The satellites page's once-a-second refresh (six engine fields, the receiver's text read
// into the satellite map, twenty bars, the sky plot) with its whole frame, with the
// receiver at a fix on the demo drive, against a memcpy of the frame.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "platform/engine/WorldTest.h"
#include "screens/data/PageSatellites.h"

namespace {

void FrameMemcpy(benchmark::State& state, int width, int height) {
  std::vector<uint32_t> from(size_t(width) * height, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

void SatellitesRefresh(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return state.SkipWithError("default skin not loaded");
  engine_test::SetReceiver(bench.app().engine, true);
  bench.clock().Advance(8000);
  auto* page = dynamic_cast<TPageSatellites*>(bench.ShowScreen("TPageSatellites", {}));
  if (page == nullptr) return state.SkipWithError("satellites page not shown");
  bench.ui().Invalidate(1);
  if (page->satelliteMap.Registros() == 0) return state.SkipWithError("no satellites");
  for (auto _ : state) {
    bench.clock().Advance(1000);
    page->OnTimer();
    bench.ui().Invalidate(1);
  }
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  FrameMemcpy(state, 240, 320);
}
void BM_FrameMemcpy_480x800(benchmark::State& state) {
  FrameMemcpy(state, 480, 800);
}
void BM_SatellitesRefreshAndFrame_240x320(benchmark::State& state) {
  SatellitesRefresh(state, 240, 320, 96);
}
void BM_SatellitesRefreshAndFrame_480x800(benchmark::State& state) {
  SatellitesRefresh(state, 480, 800, 192);
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SatellitesRefreshAndFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SatellitesRefreshAndFrame_480x800)->Unit(benchmark::kMicrosecond);
