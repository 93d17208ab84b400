// Reading pictures as a page load reads them: every PNG of the default skin read for use
// later (header now, pixels when first drawn), then the same pictures drawn once (their
// pixels made), and the splash's compiled bitmap read and made.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/DibIGformat.h"

namespace {

const std::vector<std::string>& SkinPictures() {
  static const std::vector<std::string> files = [] {
    std::vector<std::string> found;
    for (const auto& entry :
         std::filesystem::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
      if (entry.path().extension() == ".png") found.push_back(entry.path().string());
    std::sort(found.begin(), found.end());
    return found;
  }();
  return files;
}

// Reads every skin picture for use later; `drawn` also makes its pixels.
void ReadSkinPictures(benchmark::State& state, bool drawn) {
  const auto& files = SkinPictures();
  for (auto _ : state) {
    for (const std::string& file : files) {
      TDibIGformat image;
      DString error;
      if (!image.LeeWhenUsed(file.c_str(), error)) state.SkipWithError("picture not read");
      if (drawn)
        benchmark::DoNotOptimize(image.Row(0));
      else
        benchmark::DoNotOptimize(image.Width());
    }
  }
  state.SetItemsProcessed(int64_t(state.iterations()) * int64_t(files.size()));
}

void BM_SkinPicturesReadWhenUsed(benchmark::State& state) {
  ReadSkinPictures(state, false);
}
BENCHMARK(BM_SkinPicturesReadWhenUsed)->Unit(benchmark::kMicrosecond);

void BM_SkinPicturesReadAndDrawn(benchmark::State& state) {
  ReadSkinPictures(state, true);
}
BENCHMARK(BM_SkinPicturesReadAndDrawn)->Unit(benchmark::kMicrosecond);

void BM_SplashPictureMade(benchmark::State& state) {
  const std::string file = std::string(LUMTRA_BINARY_DIR) + "/symbols/internal/pageSplashDunelle.cbmp";
  for (auto _ : state) {
    TDibIGformat image;
    DString error;
    if (!image.LeeWhenUsed(file.c_str(), error)) state.SkipWithError("splash not read");
    benchmark::DoNotOptimize(image.Row(0));
  }
}
BENCHMARK(BM_SplashPictureMade)->Unit(benchmark::kMicrosecond);

}  // namespace
