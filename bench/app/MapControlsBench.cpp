// The map screen's drawing per frame on the headless window, against a memcpy of the same
// frame: the map view filling the screen (the viewer's own paint), and the compass as a
// rose and as a strip, each on a page of its own.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/GadgetVisor2D.h"
#include "app/Screen.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "uiengine/elements/Box.h"

namespace {

// The bench's own skin page "pageBench", shown as the main page; false without the skin.
bool ShowBenchPage(BenchApp& bench) {
  if (!bench.LoadSkin()) return false;
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageBench"));
  return true;
}

// The heading a bench turns; every other field is the world's.
class TurningHeading : public TFieldSource {
 public:
  explicit TurningHeading(TOrvaneEngineInterface& engine) : engine_(engine), world_(engine.FieldSource()) {
    engine.SetFieldSource(this);
  }
  ~TurningHeading() override { engine_.SetFieldSource(world_); }
  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit) override {
    if (field != kHeadingField)
      return world_ != nullptr && world_->Retorna_Val_Campo_Global(field, value, formatText, withUnit);
    value.Clear();
    value.number = heading;
    return true;
  }
  static constexpr int kHeadingField = 47;
  double heading = 0;

 private:
  TOrvaneEngineInterface& engine_;
  TFieldSource* world_;
};

std::string CompassPage(const char* size) {
  return std::string(
             "<page id=\"pageBench\"><box id=\"holder\" layout=\"Absolute\" flex=\"1\">"
             "<usercontrol type=\"usercontrolCompass\" id=\"compass\" left=\"8\" top=\"8\" ") +
         size + "/></box></page>";
}

void CompassFrames(benchmark::State& state, int width, int height, int ppi, const char* size) {
  BenchApp bench(width, height, ppi, CompassPage(size));
  if (!ShowBenchPage(bench)) return state.SkipWithError("default skin not loaded");
  TurningHeading turning(bench.app().engine);
  for (auto _ : state) {
    // Every frame turns the rose or scrolls the strip.
    turning.heading = turning.heading >= 353 ? 0 : turning.heading + 7;
    bench.ui().Invalidate(1);
  }
}

// The baseline: copying one frame of 32-bit pixels.
void FrameMemcpy(benchmark::State& state, int width, int height) {
  std::vector<uint32_t> from(size_t(width) * height, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

// The map view over the whole page, on the car moving along the demo route.
void MapViewFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi,
                 "<page id=\"pageBench\"><box id=\"boxMap\" layout=\"Stack\" flex=\"1\"/></page>");
  if (!ShowBenchPage(bench)) return state.SkipWithError("default skin not loaded");
  auto* map = dynamic_cast<TPDAUIEngineElementBox*>(bench.app().mainPage->FindElementById("boxMap", false));
  map->AddChild(new TGadgetVisor2D(&bench.app()), nullptr, nullptr);
  bench.app().mainPage->Relayout();
  bench.PaintFrames(state);
}

// The page alone, to tell the compass's share of a frame.
void EmptyFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi,
                 "<page id=\"pageBench\"><box id=\"holder\" layout=\"Absolute\" flex=\"1\"/></page>");
  if (!ShowBenchPage(bench)) return state.SkipWithError("default skin not loaded");
  bench.PaintFrames(state);
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  FrameMemcpy(state, 240, 320);
}
void BM_FrameMemcpy_480x800(benchmark::State& state) {
  FrameMemcpy(state, 480, 800);
}
void BM_MapViewFrame_240x320(benchmark::State& state) {
  MapViewFrames(state, 240, 320, 96);
}
void BM_MapViewFrame_480x800(benchmark::State& state) {
  MapViewFrames(state, 480, 800, 192);
}
void BM_EmptyPageFrame_240x320(benchmark::State& state) {
  EmptyFrames(state, 240, 320, 96);
}
void BM_EmptyPageFrame_480x800(benchmark::State& state) {
  EmptyFrames(state, 480, 800, 192);
}
void BM_CompassRoseFrame_240x320(benchmark::State& state) {
  CompassFrames(state, 240, 320, 96, "width=\"96\" height=\"96\"");
}
void BM_CompassStripFrame_240x320(benchmark::State& state) {
  CompassFrames(state, 240, 320, 96, "width=\"200\" height=\"32\"");
}
void BM_CompassRoseFrame_480x800(benchmark::State& state) {
  CompassFrames(state, 480, 800, 192, "width=\"96\" height=\"96\"");
}
void BM_CompassStripFrame_480x800(benchmark::State& state) {
  CompassFrames(state, 480, 800, 192, "width=\"200\" height=\"32\"");
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrame_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyPageFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyPageFrame_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassRoseFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassStripFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassRoseFrame_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassStripFrame_480x800)->Unit(benchmark::kMicrosecond);
