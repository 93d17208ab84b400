// The data-field pages: a full template-1 page (eight live fields) at the device's screen,
// one 200 ms tick of the drive and a whole frame per iteration, against a memcpy of the
// frame; and the screen rebuilt after its layout changed.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/DataFieldLayout.h"
#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "screens/data/PagePolivalentData.h"
#include "uiengine/Command.h"

namespace {

const char kFullPage[] = "Map_1:21;Drive_1:21,99,300,308,366,41,47,98";
const char kOtherPage[] = "Map_1:21;Drive_1:98,47,41,366,308,300,99,21";

TPagePolivalentData* ShowPages(BenchApp& bench) {
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  LayoutInForce(bench.app().engine.config) = kFullPage;
  auto* pages = dynamic_cast<TPagePolivalentData*>(bench.ShowScreen("TPagePolivalentData", {}));
  bench.ui().Invalidate(1);
  return pages;
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  std::vector<uint32_t> from(size_t(240) * 320, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

void BM_DataFieldPageTickAndPaint_240x320(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPagePolivalentData* pages = ShowPages(bench);
  if (pages == nullptr) return state.SkipWithError("data-field pages not shown");
  for (auto _ : state) {
    bench.clock().Advance(200);
    pages->OnTimer();
    bench.ui().Invalidate(1);
  }
}

// The reply of a command that stored a new layout makes the screen build its pages again.
void BM_DataFieldPagesRebuild_240x320(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPagePolivalentData* pages = ShowPages(bench);
  if (pages == nullptr) return state.SkipWithError("data-field pages not shown");
  bool other = false;
  for (auto _ : state) {
    other = !other;
    LayoutInForce(bench.app().engine.config) = other ? kOtherPage : kFullPage;
    TPDAUIEngineCommand reply(nullptr, "menuItemClickedEnd");
    reply.result = 1;
    pages->OnEvent(reply);
  }
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataFieldPageTickAndPaint_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DataFieldPagesRebuild_240x320)->Unit(benchmark::kMicrosecond);
