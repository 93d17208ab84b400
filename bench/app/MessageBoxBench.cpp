// The message box as the application shows it, over a full-screen page on the headless
// window: one whole frame (the page below, its dimming, the box) per iteration, at
// 240 x 320 and at 480 x 800 and 192 ppi.
#include <benchmark/benchmark.h>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "bench/app/BenchScreen.h"
#include "screens/dialogs/MessageBox.h"

namespace {

void MessageBoxFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  RegisterCoreScreens(bench.app().screens);
  if (!bench.LoadSkin()) return state.SkipWithError("default skin not loaded");
  // A full-screen page of the skin under the box.
  bench.ShowMainPage(new BenchScreen(&bench.app(), "TPageMain"));
  auto* box = dynamic_cast<TPageMessageBox*>(bench.app().CreateScreen("TPageMessageBox", {0}));
  box->kind = MessageBoxQuestionYesNoCancel;
  box->caption = "Lumtra";
  box->text = "Save the changes to the track before leaving?";
  bench.ui().ShowPage(box, nullptr);
  bench.PaintFrames(state);
}

void BM_MessageBoxFrame_240x320(benchmark::State& state) {
  MessageBoxFrames(state, 240, 320, 96);
}
void BM_MessageBoxFrame_480x800(benchmark::State& state) {
  MessageBoxFrames(state, 480, 800, 192);
}

}  // namespace

BENCHMARK(BM_MessageBoxFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageBoxFrame_480x800)->Unit(benchmark::kMicrosecond);
