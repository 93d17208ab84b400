// The navigator's start-up, headless at 240 x 320 on the manual clock: from a new
// application object through the splash page and the engine's start to the root page's
// first frame, and the program's end after it. A frame of the root page alone is measured
// beside it, so that the start can be read as a number of frames.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/LumtraAppWinCE.h"
#include "app/PageMain.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Messages.h"
#include "platform/win32/Win32.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace {

TLumtraApp* g_running = nullptr;

// Ends the root page's main loop from its first message, after its first frame.
void QuitFromTheMainLoop(HWND, UINT, UINT_PTR id, DWORD) {
  KillTimer(nullptr, id);
  if (g_running != nullptr) g_running->uiEngine->Quit();
}

bool g_mapShown = false;

// As above, noting whether the root page hosted the map page by then.
void NoteTheMapAndQuit(HWND window, UINT message, UINT_PTR id, DWORD time) {
  if (g_running != nullptr) {
    auto* root = dynamic_cast<TPageMain*>(g_running->mainPage);
    g_mapShown = root != nullptr && root->mapPage != nullptr;
  }
  QuitFromTheMainLoop(window, message, id, time);
}

class Device {
 public:
  Device() : clock_(1000) {
    platform::SetDeviceRoot(temp_.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    engine_test::RecordLaunchesOnly(true);
  }
  ~Device() {
    engine_test::RecordLaunchesOnly(false);
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    TStringNomFitx::Set_Path_AppData(nullptr);
    platform::SetDeviceRoot("");
  }

  // A start whose first-run screens are done, as on most starts.
  std::unique_ptr<TLumtraAppWinCE> Start() {
    engine_test::WriteSettingsText(engine_test::kFirstRunDoneSettings);
    auto app = std::make_unique<TLumtraAppWinCE>();
    // A window class stays registered for its module: each start is a module of its own.
    static uintptr_t modules = 0x10000;
    app->instance = reinterpret_cast<HINSTANCE>(++modules);
    RegisterCoreScreens(app->screens);
    app->Init();
    return app;
  }

 private:
  testing_support::TempDir temp_;
  platform::ScopedManualClock clock_;
};

void BM_StartupToTheRootPagesFirstFrame_240x320(benchmark::State& state) {
  Device device;
  for (auto _ : state) {
    std::unique_ptr<TLumtraAppWinCE> app = device.Start();
    g_running = app.get();
    SetTimer(nullptr, 0, 10, &QuitFromTheMainLoop);
    app->Run();
    g_running = nullptr;
    app.reset();
  }
}

// The same start, timed up to the first frame that holds the map: the root page's frame
// hosts the map page, whose view is drawn by then.
void BM_StartupToTheFirstMapFrame_240x320(benchmark::State& state) {
  Device device;
  for (auto _ : state) {
    std::unique_ptr<TLumtraAppWinCE> app = device.Start();
    g_running = app.get();
    g_mapShown = false;
    SetTimer(nullptr, 0, 10, &NoteTheMapAndQuit);
    app->Run();
    g_running = nullptr;
    app.reset();
    if (!g_mapShown) return state.SkipWithError("no map page in the first frame");
  }
}

void BM_RootPageFrame_240x320(benchmark::State& state) {
  Device device;
  std::unique_ptr<TLumtraAppWinCE> app = device.Start();
  app->uiEngine->ShowPage(app->mainPage, nullptr);
  for (auto _ : state) app->uiEngine->Invalidate(1);
  app->uiEngine->Quit();
}

}  // namespace

BENCHMARK(BM_StartupToTheRootPagesFirstFrame_240x320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToTheFirstMapFrame_240x320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RootPageFrame_240x320)->Unit(benchmark::kMicrosecond);
