// The skin manager over a skins folder of 20 packages: one scan (every package's skin.xml
// read and its preview loaded, the page rebuilt) per iteration, against one whole frame of
// the page, at 240 x 320.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "screens/data/PageMenuSkinManager.h"
#include "screens/tools/SkinPackages.h"
#include "uiengine/widgets/ListBox.h"

namespace {

// One helper writes the packages into the bench's temporary skins folder, then opens the skin
// manager over them, and both benchmarks start from the page it returns. The scan calls Reload in
// its loop; the frame benchmark paints the open page without a Reload of its own.
constexpr int kPackages = 20;

TPageMenuSkinManager* SkinManagerOver20Packages(BenchApp& bench) {
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  const std::string skins = bench.temp().path() + "/skins/";
  const std::string preview =
      app_test::ReadHostFile(std::string(LUMTRA_SOURCE_DIR) + "/skins/default/commonFile.png");
  // The packages are on disk before the page is shown. They run from skin0.cskin, titled "Skin 0",
  // to skin19.cskin, and differ only in file name and title.
  for (int i = 0; i < kPackages; ++i) {
    const std::string title = "Skin " + std::to_string(i);
    app_test::WritePackage(
        skins + "skin" + std::to_string(i) + ".cskin",
        {{"skin.xml", app_test::SkinXml(440, title, "preview")}, {"preview.png", preview}});
  }
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageMain"));
  return dynamic_cast<TPageMenuSkinManager*>(bench.ShowScreen("TPageMenuSkinManager", {}));
}

void BM_SkinManagerScan20(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  TPageMenuSkinManager* page = SkinManagerOver20Packages(bench);
  if (page == nullptr) return state.SkipWithError("skin manager not shown");
  for (auto _ : state) {
    page->Reload();
    benchmark::DoNotOptimize(page->lstItems->items.count);
  }
  // Checked on the list the last Reload left: with fewer rows the time would stand for a smaller
  // scan, so the result is marked as an error.
  if (page->lstItems->items.count != kPackages) state.SkipWithError("not every package listed");
}

void BM_SkinManagerFrame(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (SkinManagerOver20Packages(bench) == nullptr) return state.SkipWithError("skin manager not shown");
  bench.PaintFrames(state);
}

}  // namespace

BENCHMARK(BM_SkinManagerScan20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_SkinManagerFrame)->Unit(benchmark::kMicrosecond);
