// The command handler's work that runs while the user waits: building and refreshing the
// engine's main menu, a frame with that menu open, the periodic tick and a command on its
// way to the engine; at 240 x 320 and at 480 x 800 and 192 ppi where painting is involved.
#include <benchmark/benchmark.h>

#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "uiengine/widgets/Menu.h"

namespace {

// The menu of the skin's gallery page, shown as the main page; null without the skin.
TPDAUIEngineElementMenu* ShowGalleryMenu(BenchApp& bench) {
  bench.app().engine.ReloadMenus();
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageGallery"));
  return static_cast<TPDAUIEngineElementMenu*>(bench.app().mainPage->FindElementById("mnuGallery", false));
}

void BuildMainMenu(TLumtraApp& app, TPDAUIEngineElementMenu* menu) {
  menu->RemoveAllChildren();
  app.BuildMenu(menu, &app.engine.commandLists[0], 0, "menuItemClicked", 0, 0, 0, false);
}

void BM_BuildMainMenu(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPDAUIEngineElementMenu* menu = ShowGalleryMenu(bench);
  if (menu == nullptr) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) BuildMainMenu(bench.app(), menu);
}

void BM_RefreshMainMenu(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPDAUIEngineElementMenu* menu = ShowGalleryMenu(bench);
  if (menu == nullptr) return state.SkipWithError("default skin not loaded");
  BuildMainMenu(bench.app(), menu);
  bool changed = false;
  for (auto _ : state) bench.app().RefreshMenu(menu, &changed);
}

void MenuFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  TPDAUIEngineElementMenu* menu = ShowGalleryMenu(bench);
  if (menu == nullptr) return state.SkipWithError("default skin not loaded");
  BuildMainMenu(bench.app(), menu);
  menu->visible = true;
  menu->Show(4, 4, "menuClosed");
  bench.PaintFrames(state);
}

void BM_MainMenuFrame_240x320(benchmark::State& state) {
  MenuFrames(state, 240, 320, 96);
}
void BM_MainMenuFrame_480x800(benchmark::State& state) {
  MenuFrames(state, 480, 800, 192);
}

// One tick of the map page's refresh, each a refresh period after the one before.
void BM_PeriodicTick(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (ShowGalleryMenu(bench) == nullptr) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) {
    bench.clock().Advance(2000);
    bench.app().OnPeriodicTick();
  }
}

void BM_CommandToTheEngine(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (ShowGalleryMenu(bench) == nullptr) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) benchmark::DoNotOptimize(bench.app().ExecuteCommand(4242, nullptr, -1));
}

}  // namespace

BENCHMARK(BM_BuildMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame_480x800)->Unit(benchmark::kMicrosecond);
// The engine records every call it is given: a bounded run keeps that record small.
BENCHMARK(BM_PeriodicTick)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_CommandToTheEngine)->Unit(benchmark::kMicrosecond)->Iterations(20000);
