// The file chooser listing a folder of 10,000 files with a two-extension filter (listed,
// sorted, the list filled) beside a bare std::filesystem walk with std::sort of the same
// names; the folder chooser's fill three levels below a folder of 2,000 sub-folders.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "screens/dialogs/PageFileOpen.h"
#include "screens/dialogs/PageFolderOpen.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr int kFiles = 10000;
constexpr int kFolders = 2000;
// Cycled by file index, so each extension gets 2,500 of the 10,000 files; the upper-case KML
// matches a *.kml filter only if case is ignored.
const char* const kExtensions[] = {"gpx", "KML", "txt", "png"};

std::string MakeFiles(BenchApp& bench) {
  const std::string folder = bench.temp().path() + "/Big";
  std::filesystem::create_directories(folder);
  // 7919 and 10,000 share no factor, so the numbers cover 0 to 9999 once each but out of order: i
  // = 1 gives 7919, i = 2 gives 15838 % 10000 = 5838. The largest product, 9999 * 7919, is about
  // 79 million and fits an int.
  for (int i = 0; i < kFiles; ++i)
    std::ofstream(folder + "/file" + std::to_string((i * 7919) % kFiles) + "." + kExtensions[i % 4]);
  return folder;
}

void BM_FileOpenList10000(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return state.SkipWithError("no skin");
  MakeFiles(bench);
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageMain"));
  TOpenFileNameOrva request;
  // The device root is the bench's temporary folder, so this path names the directory MakeFiles()
  // filled.
  request.roots = "\\Big";
  request.filter = "Tracks|*.gpx;*.kml|All|*.*";
  auto* page = dynamic_cast<TPageFileOpen*>(bench.ShowScreen("TPageFileOpen", {&request}));
  if (page == nullptr) return state.SkipWithError("file chooser not shown");
  for (auto _ : state) {
    TPDAUIEngineCommand load(page, "load");
    page->OnEvent(load);
    benchmark::DoNotOptimize(page->lstElements->items.count);
  }
  // The gpx and KML files make 5,000 rows and one further row is expected beside them, 5,001 in
  // all. Any other count means the loop timed the wrong work, so the run is reported as an error.
  if (page->lstElements->items.count != kFiles / 2 + 1) state.SkipWithError("wrong listing");
}

void BM_FilesystemSort10000(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  const std::string folder = MakeFiles(bench);
  for (auto _ : state) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
      std::string ext = entry.path().extension().string();
      // Lower-cased so that .KML passes the test below, which leaves this baseline 5,000 names to
      // sort.
      std::transform(ext.begin(), ext.end(), ext.begin(), ::tolower);
      if (entry.is_directory() || ext == ".gpx" || ext == ".kml") names.push_back(entry.path().string());
    }
    std::sort(names.begin(), names.end());
    benchmark::DoNotOptimize(names.data());
  }
}

void BM_FolderOpenFill2000(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return state.SkipWithError("no skin");
  const std::string top = bench.temp().path() + "/Wide";
  for (int i = 0; i < kFolders; ++i) std::filesystem::create_directories(top + "/f" + std::to_string(i));
  // f1000 already exists from the loop; this adds only the chain a, b, c beneath it.
  std::filesystem::create_directories(top + "/f1000/a/b/c");
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageMain"));
  auto* page = dynamic_cast<TPageFolderOpen*>(
      bench.ShowScreen("TPageFolderOpen", {DString("\\Wide\\f1000\\a\\b\\c")}));
  if (page == nullptr) return state.SkipWithError("folder chooser not shown");
  for (auto _ : state) {
    TPDAUIEngineCommand select(page, "listBoxElementSelected");
    page->OnEvent(select);
    benchmark::DoNotOptimize(page->lstItems->items.count);
  }
  // A lower bound: the 2,000 siblings must be listed, while rows for the deeper folders may come
  // on top.
  if (page->lstItems->items.count < kFolders) state.SkipWithError("wrong tree");
}

}  // namespace

BENCHMARK(BM_FileOpenList10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FilesystemSort10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FolderOpenFill2000)->Unit(benchmark::kMillisecond);
