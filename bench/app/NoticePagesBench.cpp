// A tap on the locked screen up to the reminder page's first frame, at the device's screen
// and at 480 x 800, against a memcpy of the same frame: the tap goes through the window's
// queue and the locked-tap callback as on the device.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "app/PageMap.h"
#include "app/ScreenRegistry.h"
#include "bench/app/BenchApp.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Win32.h"

namespace {

// Drains the queue and returns at once when it is empty, since PeekMessageW does not wait.
// PM_REMOVE is what ends the loop: a message left in the queue would be found again. The null
// window takes messages for all of this thread's windows.
void Pump() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

void FrameMemcpy(benchmark::State& state, int width, int height) {
  std::vector<uint32_t> from(size_t(width) * height, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

void LockedTap(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  RegisterNoticeScreens(bench.app().screens);
  bench.app().engine.ReloadMenus();
  if (!bench.LoadSkin()) return state.SkipWithError("default skin not loaded");
  bench.ShowMainPage(new TPageMap(&bench.app()));
  bench.ui().Invalidate(1);
  // The lock is set only after the map page has been shown and painted, so the set-up runs
  // unlocked.
  bench.ui().inputLocked = true;
  // The tap lands in the middle of the screen, x in the low word and y in the high one: (120, 160)
  // at 240 x 320.
  const LPARAM at = MAKELPARAM(width / 2, height / 2);
  for (auto _ : state) {
    // Posting only queues the two messages; they are handled in Pump, so the queue's cost is part
    // of the figure.
    PostMessageW(bench.ui().window, WM_LBUTTONDOWN, MK_LBUTTON, at);
    PostMessageW(bench.ui().window, WM_LBUTTONUP, 0, at);
    Pump();
    bench.ui().Invalidate(1);
    state.PauseTiming();
    TPDAUIEngineElementPage* reminder = bench.ui().GetTopPage();
    // With the map page still on top the tap opened nothing, and going on would close the map page
    // itself.
    if (reminder == bench.app().mainPage) return state.SkipWithError("no reminder page opened");
    // Closing the reminder, untimed, puts the map page back on top, so each tap has to open a
    // reminder again.
    bench.ui().ClosePage(reminder, true);
    state.ResumeTiming();
  }
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  FrameMemcpy(state, 240, 320);
}
void BM_FrameMemcpy_480x800(benchmark::State& state) {
  FrameMemcpy(state, 480, 800);
}
void BM_LockedTapToTheReminder_240x320(benchmark::State& state) {
  LockedTap(state, 240, 320, 96);
}
void BM_LockedTapToTheReminder_480x800(benchmark::State& state) {
  LockedTap(state, 480, 800, 192);
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockedTapToTheReminder_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LockedTapToTheReminder_480x800)->Unit(benchmark::kMicrosecond);
