// The data screens over a large data set: filling the data tree with 10,000 elements, the
// same filtered by two letters, every node of 100 folders of 100 waypoints expanded at
// once, a frame of that tree, and the lists page filled with 10,000 children; per
// operation.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/data/PageListas.h"

namespace {

constexpr int kElements = 10000;
constexpr int kFolders = 100;

// The skin and the engine's data root, for the data screens.
bool StartDataScreens(BenchApp& bench) {
  RegisterCoreScreens(bench.app().screens);
  RegisterDataScreens(bench.app().screens);
  return bench.LoadSkin() && bench.app().engine.viewer != nullptr;
}

// A folder of the data root holding `count` waypoints, or `folders` folders sharing them.
TElementoGPS* MakeData(TLumtraApp& app, int count, int folders) {
  TElementoGPS* top = app.engine.viewer->datos.raiz->AddChild(new TElementoGPS(teLista, "Bench"));
  for (int f = 0; f < folders; ++f) {
    TElementoGPS* holder = folders > 1 ? top->AddChild(new TElementoGPS(teLista, "Folder")) : top;
    if (folders > 1) holder->flags |= kElementoExpandido;
    for (int i = 0; i < count / folders; ++i) {
      std::string name = "Waypoint " + std::to_string(f * count / folders + i);
      holder->AddChild(new TBaliza(name.c_str(), TPuntoCoord(52.0, 13.0)));
    }
  }
  return top;
}

TPageArbolDeDatos* ShowTree(BenchApp& bench, TElementoGPS* top) {
  return dynamic_cast<TPageArbolDeDatos*>(
      bench.ShowScreen("TPageArbolDeDatos", {top, 0, 0, false, DString(), false}));
}

void FillTree(benchmark::State& state, int folders, const char* filter) {
  BenchApp bench(240, 320, 96);
  if (!StartDataScreens(bench)) return state.SkipWithError("default skin or data set not loaded");
  TElementoGPS* top = MakeData(bench.app(), kElements, folders);
  TPageArbolDeDatos* tree = ShowTree(bench, top);
  if (tree == nullptr) return state.SkipWithError("data tree not shown");
  tree->filterText = filter;
  int rows = 0;
  for (auto _ : state) {
    tree->lstItems->items.Vacia(true);
    tree->lstItems->selectedIndex = -1;
    int visible = 0;
    rows = tree->FillChildren(top, visible);
    benchmark::DoNotOptimize(visible);
  }
  state.counters["rows"] = rows;
  tree->Close(0);
}

void BM_DataTreeFill(benchmark::State& state) {
  FillTree(state, 1, "");
}
void BM_DataTreeFilterTwoLetters(benchmark::State& state) {
  FillTree(state, 1, "nt");
}
void BM_DataTreeExpandAll(benchmark::State& state) {
  FillTree(state, kFolders, "");
}

// A frame of the tree holding 10,000 rows, scrolled to its middle.
void BM_DataTreeFrame(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (!StartDataScreens(bench)) return state.SkipWithError("default skin or data set not loaded");
  TPageArbolDeDatos* tree = ShowTree(bench, MakeData(bench.app(), kElements, 1));
  if (tree == nullptr) return state.SkipWithError("data tree not shown");
  tree->lstItems->selectedIndex = kElements / 2;
  tree->lstItems->ScrollToItem(kElements / 2);
  bench.PaintFrames(state);
  tree->Close(0);
}

void BM_ListsFill(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (!StartDataScreens(bench)) return state.SkipWithError("default skin or data set not loaded");
  TElementoGPS* top = MakeData(bench.app(), kElements, 1);
  auto* lists = dynamic_cast<TPageListas*>(bench.ShowScreen("TPageListas", {top, 0, 0}));
  if (lists == nullptr) return state.SkipWithError("lists page not shown");
  for (auto _ : state) lists->Fill();
  lists->Close(0);
}

}  // namespace

BENCHMARK(BM_DataTreeFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTreeFilterTwoLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTreeExpandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTreeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListsFill)->Unit(benchmark::kMillisecond);
