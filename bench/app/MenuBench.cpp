// The main menu on the headless window at 240 x 320, against a memcpy of the same frame:
// one level of 24 items shown (its first page of tiles made from the templates) and the
// page painted, per call; and the paint alone.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/PageMenu.h"
#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"

namespace {

constexpr int kItems = 24;

// The menu over a root page, with the facade's first list holding 24 commands.
TPageMenu* ShowMenu(BenchApp& bench) {
  RegisterCoreScreens(bench.app().screens);
  TVectorComandas& list = bench.app().engine.commandLists[0];
  list.Vacia();
  for (int i = 0; i < kItems; i++) list.Anyade_Comanda(9000 + i, 0, ("Command " + std::to_string(i)).c_str());
  if (!bench.LoadSkin()) return nullptr;
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageMain"));
  auto* menu = dynamic_cast<TPageMenu*>(bench.ShowScreen("TPageMenu", {-1}));
  if (menu != nullptr) bench.ui().Invalidate(1);
  return menu;
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  std::vector<uint32_t> from(size_t(240) * 320, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

void BM_MenuShowCommandsAndPaint_240x320(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPageMenu* menu = ShowMenu(bench);
  if (menu == nullptr) return state.SkipWithError("default skin not loaded");
  TVectorComandas* level = menu->levels[menu->levels.count - 1];
  for (auto _ : state) {
    menu->ShowCommands(level, nullptr);
    bench.ui().Invalidate(1);
  }
}

void BM_MenuPaint_240x320(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (ShowMenu(bench) == nullptr) return state.SkipWithError("default skin not loaded");
  bench.PaintFrames(state);
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuShowCommandsAndPaint_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MenuPaint_240x320)->Unit(benchmark::kMicrosecond);
