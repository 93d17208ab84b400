// The image viewer on the headless window at 480 x 800 and 192 ppi with a 2048 x 1536
// photo: one zoom step and the whole frame it repaints, per iteration, zooming in and out
// in turn so that the zoom stays in range; beside it the frame alone at the fitted zoom.
#include <benchmark/benchmark.h>

#include <string>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "platform/engine/DibIGformat.h"
#include "screens/dialogs/PageImageViewer.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/ImageZoomeableBox.h"

namespace {

std::string WritePhoto(const testing_support::TempDir& temp) {
  TDibIGformat image;
  image.Crea(2048, 1536, 24);
  for (int y = 0; y < 1536; y++)
    for (int x = 0; x < 2048; x++)
      image.PutPixel(x, y, TColorIG((x & 0xFF) | (y & 0xFF) << 8 | ((x ^ y) & 0xFF) << 16));
  DString error;
  std::string path = temp / "photo.png";
  image.Guarda(path.c_str(), error);
  return path;
}

// The viewer over the main page, showing the photo; null without the skin.
TPageImageViewer* ShowViewer(BenchApp& bench) {
  RegisterCoreScreens(bench.app().screens);
  RegisterViewerScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageMain"));
  std::string photo = WritePhoto(bench.temp());
  bench.app().ShowFotoView(photo.c_str(), "Summit", 1);
  return dynamic_cast<TPageImageViewer*>(bench.ui().GetTopPage());
}

void BM_ImageViewerZoomStep_480x800(benchmark::State& state) {
  BenchApp bench(480, 800, 192);
  TPageImageViewer* viewer = ShowViewer(bench);
  if (viewer == nullptr || viewer->imgImage->image == nullptr || bench.ui().window == nullptr)
    return state.SkipWithError("viewer not shown");
  TPDAUIEngineCommand zoomIn(nullptr, "zoomIn"), zoomOut(nullptr, "zoomOut");
  bool in = true;
  for (auto _ : state) {
    viewer->OnEvent(in ? zoomIn : zoomOut);
    in = !in;
    bench.ui().Invalidate(1);
  }
}

void BM_ImageViewerFrame_480x800(benchmark::State& state) {
  BenchApp bench(480, 800, 192);
  if (ShowViewer(bench) == nullptr) return state.SkipWithError("viewer not shown");
  bench.PaintFrames(state);
}

}  // namespace

BENCHMARK(BM_ImageViewerZoomStep_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageViewerFrame_480x800)->Unit(benchmark::kMicrosecond);
