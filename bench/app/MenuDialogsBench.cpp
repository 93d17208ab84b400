// The plain and icon menus on the headless window, against a memcpy of the same frame: one
// menu level of 30 commands built (tiles from the templates, or list rows) and the page
// painted, per call, at 240 x 320 and at 480 x 800; and a frame alone at 480 x 800.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "platform/engine/Comandas.h"
#include "screens/dialogs/PageMenuRaw.h"
#include "screens/dialogs/PageMenuTovaro.h"

namespace {

constexpr int kItems = 30;

// Two groups in both mode lists; the second, which the icon menu opens, holds 30 commands.
// The plain menu lists the same 30 as its top level.
void FillLists(BenchApp& bench) {
  RegisterCoreScreens(bench.app().screens);
  // Both lists get the same groups, so the level shown is equal whichever of the two a menu reads.
  for (int n : {0, 1}) {
    TVectorComandas& list = bench.app().engine.commandLists[n];
    list.Vacia();
    list.Anyade_Comanda(8001, 0, "First group")->subItems.Anyade_Comanda(8101, 0, "Alone");
    // The group is the last item added to this list, so nothing is added to the list while this
    // pointer is in use.
    TItemComanda* group = list.Anyade_Comanda(8002, 0, "Second group");
    // The ids run from 9000 to 9029, clear of 8001, 8002 and 8101.
    for (int i = 0; i < kItems; i++)
      group->subItems.Anyade_Comanda(9000 + i, 0, ("Command " + std::to_string(i)).c_str());
  }
  TVectorComandas& plain = bench.app().engine.commandLists[2];
  plain.Vacia();
  for (int i = 0; i < kItems; i++)
    plain.Anyade_Comanda(9000 + i, 0, ("Command " + std::to_string(i)).c_str());
  // Both modes are set before any page is created, so every run starts from the same state.
  bench.app().engine.config.onRoadMode = 0;
  bench.app().engine.config.routingMode = 3;
}

// Returns null both when the skin does not load and when the screen shown is not a Page, so
// callers have one check to make. FillLists comes first because it registers the screens that
// ShowScreen looks up by class name, and because the menus need their commands in place when they
// open.
template <class Page>
Page* Show(BenchApp& bench, const char* className, const TScreenArguments& arguments) {
  FillLists(bench);
  if (!bench.LoadSkin()) return nullptr;
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageMain"));
  auto* page = dynamic_cast<Page*>(bench.ShowScreen(className, arguments));
  // This first paint happens here so that its one-off cost stays out of the timed loops.
  if (page != nullptr) bench.ui().Invalidate(1);
  return page;
}

void FrameMemcpy(benchmark::State& state, int width, int height) {
  // The cast widens the product before it is taken. At four bytes a pixel, 240 x 320 copies
  // 307,200 bytes and 480 x 800 copies 1,536,000, five times as much.
  std::vector<uint32_t> from(size_t(width) * height, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    // Nothing reads the copy, so without this the compiler could drop the memcpy.
    benchmark::ClobberMemory();
  }
}

void TovaroLevel(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  auto* menu = Show<TPageMenuTovaro>(bench, "TPageMenuTovaro", {-1});
  // The count is tested as well because the next line indexes with count - 1.
  if (menu == nullptr || menu->levels.count == 0) return state.SkipWithError("icon menu not shown");
  // The last level is the one the menu has open. The pointer is taken once and passed again on
  // each pass, so the loop relies on the level outliving every ShowCommands call.
  TVectorComandas* level = menu->levels[menu->levels.count - 1];
  for (auto _ : state) {
    menu->ShowCommands(level, nullptr);
    bench.ui().Invalidate(1);
  }
}

void RawLevel(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  auto* menu = Show<TPageMenuRaw>(bench, "TPageMenuRaw", {TScreenArgument{}});
  if (menu == nullptr) return state.SkipWithError("plain menu not shown");
  for (auto _ : state) {
    menu->Fill();
    bench.ui().Invalidate(1);
  }
}

// Taken from RawLevel at the same size, this leaves the cost of building the rows.
void RawPaint(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  if (Show<TPageMenuRaw>(bench, "TPageMenuRaw", {TScreenArgument{}}) == nullptr)
    return state.SkipWithError("plain menu not shown");
  bench.PaintFrames(state);
}

void TovaroPaint(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  if (Show<TPageMenuTovaro>(bench, "TPageMenuTovaro", {-1}) == nullptr)
    return state.SkipWithError("icon menu not shown");
  bench.PaintFrames(state);
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  FrameMemcpy(state, 240, 320);
}
void BM_FrameMemcpy_480x800(benchmark::State& state) {
  FrameMemcpy(state, 480, 800);
}
void BM_TovaroLevelAndPaint_240x320(benchmark::State& state) {
  TovaroLevel(state, 240, 320, 96);
}
void BM_TovaroLevelAndPaint_480x800(benchmark::State& state) {
  TovaroLevel(state, 480, 800, 192);
}
void BM_RawLevelAndPaint_240x320(benchmark::State& state) {
  RawLevel(state, 240, 320, 96);
}
void BM_RawLevelAndPaint_480x800(benchmark::State& state) {
  RawLevel(state, 480, 800, 192);
}
// The paint-only runs exist at 480 x 800 alone, so building and painting can be told apart only at
// that size.
void BM_TovaroPaint_480x800(benchmark::State& state) {
  TovaroPaint(state, 480, 800, 192);
}
void BM_RawPaint_480x800(benchmark::State& state) {
  RawPaint(state, 480, 800, 192);
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TovaroLevelAndPaint_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TovaroLevelAndPaint_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawLevelAndPaint_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawLevelAndPaint_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TovaroPaint_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RawPaint_480x800)->Unit(benchmark::kMicrosecond);
