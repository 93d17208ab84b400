// The next-manoeuvre panel showing a road sign and the profile graph, each on a page of its
// own at 240 x 320, per frame against a memcpy of the same frame; the panel's frames each
// refresh and lay out a new sign, its costliest case.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "platform/engine/WorldTest.h"

namespace {

// The bench's own skin page "pageBench", shown as the main page; false without the skin.
bool ShowBenchPage(BenchApp& bench) {
  // As the program does at start-up: the sign measures and draws its text through these.
  bench.ui().InstallTextCallbacks(true);
  if (!bench.LoadSkin()) return false;
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageBench"));
  return true;
}

// Two sign texts taken in turn, so that every refresh lays a sign out anew.
class Signs : public TFieldSource {
 public:
  explicit Signs(TOrvaneEngineInterface& engine) : engine_(engine), world_(engine.FieldSource()) {
    engine.SetFieldSource(this);
  }
  ~Signs() override { engine_.SetFieldSource(world_); }
  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit) override {
    if (field != kInstructionField)
      return world_ != nullptr && world_->Retorna_Val_Campo_Global(field, value, formatText, withUnit);
    value.Clear();
    value.text = odd ? "#B12|Centre|Market|Station" : "#A3|#E45|Airport|Harbour";
    return true;
  }
  static constexpr int kInstructionField = 318;
  bool odd = false;

 private:
  TOrvaneEngineInterface& engine_;
  TFieldSource* world_;
};

void FrameMemcpy(benchmark::State& state) {
  std::vector<uint32_t> from(size_t(240) * 320, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

void SignPanelFrames(benchmark::State& state) {
  BenchApp bench(240, 320, 96,
                 "<page id=\"pageBench\"><usercontrol type=\"usercontrolMapInfoNext\" id=\"next\"/>"
                 "<box flex=\"1\"/></page>");
  if (!ShowBenchPage(bench)) return state.SkipWithError("default skin not loaded");
  Signs signs(bench.app().engine);
  for (auto _ : state) {
    signs.odd = !signs.odd;
    bench.clock().Advance(1001);
    bench.ui().Invalidate(1);
  }
}

void GraphFrames(benchmark::State& state) {
  BenchApp bench(
      240, 320, 96,
      "<page id=\"pageBench\"><box flex=\"1\"/><usercontrol type=\"usercontrolGraph\" id=\"graph\" "
      "minimumHeight=\"100\" maximumHeight=\"100\"/></page>");
  if (!ShowBenchPage(bench)) return state.SkipWithError("default skin not loaded");
  engine_test::WorldOf(bench.app().engine).ReceiverOn(bench.clock().NowMs());
  bench.clock().Advance(6000);
  engine_test::PlaceDrive(bench.app().engine, 2400, false);
  for (auto _ : state) {
    bench.clock().Advance(50);
    bench.ui().Invalidate(1);
  }
}

void EmptyFrames(benchmark::State& state) {
  BenchApp bench(240, 320, 96, "<page id=\"pageBench\"><box flex=\"1\"/></page>");
  if (!ShowBenchPage(bench)) return state.SkipWithError("default skin not loaded");
  bench.PaintFrames(state);
}

}  // namespace

BENCHMARK(FrameMemcpy)->Name("BM_FrameMemcpy_240x320")->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyFrames)->Name("BM_EmptyPageFrame_240x320")->Unit(benchmark::kMicrosecond);
BENCHMARK(SignPanelFrames)->Name("BM_SignPanelFrame_240x320")->Unit(benchmark::kMicrosecond);
BENCHMARK(GraphFrames)->Name("BM_GraphFrame_240x320")->Unit(benchmark::kMicrosecond);
