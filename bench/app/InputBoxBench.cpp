// One key on the text entry page, per key: the character inserted, the keyboard's keys
// refreshed for the caret and the page painted whole. Keys alternate between a letter and
// a backspace so the text stays short. Reported against painting the page alone.
#include <benchmark/benchmark.h>

#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "screens/dialogs/PageInputBox.h"
#include "uiengine/Command.h"

namespace {

TPageInputBox* ShowInputBox(BenchApp& bench) {
  RegisterTextEntryScreens(bench.app().screens);
  if (!bench.LoadSkin()) return nullptr;
  bench.ui().hardwareKeyboard = HardwareKeyboardAutomatic;
  return dynamic_cast<TPageInputBox*>(bench.ShowScreen(
      "TPageInputBox", {DString("Name"), DString("Type it"), DString("Lindmoor"),
                        static_cast<TPDAUIEngineElementTextBox*>(nullptr), 0, false, false}));
}

void BM_InputBoxKey(benchmark::State& state) {
  BenchApp bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)));
  TPageInputBox* page = ShowInputBox(bench);
  if (page == nullptr) return state.SkipWithError("input box not shown");
  bool letter = true;
  for (auto _ : state) {
    TPDAUIEngineCommand key(nullptr, letter ? "key97" : "back");
    page->OnEvent(key);
    bench.ui().Invalidate(1);
    letter = !letter;
  }
}

void BM_InputBoxPaintOnly(benchmark::State& state) {
  BenchApp bench(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                 static_cast<int>(state.range(2)));
  if (ShowInputBox(bench) == nullptr) return state.SkipWithError("input box not shown");
  bench.PaintFrames(state);
}

}  // namespace

BENCHMARK(BM_InputBoxKey)->Args({240, 320, 96})->Args({480, 800, 192})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_InputBoxPaintOnly)->Args({240, 320, 96})->Args({480, 800, 192})->Unit(benchmark::kMicrosecond);
