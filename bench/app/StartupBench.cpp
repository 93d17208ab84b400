// The navigator's start-up, headless at 240 x 320 on the manual clock: from a new
// application object through the splash page and the engine's start to the root page's
// first frame, and the program's end after it. A frame of the root page alone is measured
// beside it, so that the start can be read as a number of frames.
//
// And the start as a user waits for it, on the real clock: a process started on a fresh
// device root until the map page's first frame is on the (headless) screen, against a bare
// SDL2 program started until its window's first frame, in alternating rounds. The peer
// takes SDL_VIDEODRIVER when set, else the "offscreen" driver without a display server.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/LumtraAppWinCE.h"
#include "app/PageMain.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "bench/support/Ratio.h"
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

extern char** environ;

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

// The environment with `extra` ("NAME=value") set over it.
std::vector<std::string> Environment(const std::vector<std::string>& extra) {
  std::vector<std::string> all(extra);
  for (char** e = environ; *e != nullptr; ++e) {
    std::string entry = *e;
    std::string name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& x : extra) replaced |= x.compare(0, name.size() + 1, name + "=") == 0;
    if (!replaced) all.push_back(entry);
  }
  return all;
}

std::vector<char*> Pointers(std::vector<std::string>& strings) {
  std::vector<char*> pointers;
  for (std::string& s : strings) pointers.push_back(s.data());
  pointers.push_back(nullptr);
  return pointers;
}

// Seconds from starting the program until it writes its first line (its first frame);
// negative when it ends without one. The program's own end is not counted.
double SecondsToFirstFrame(std::vector<std::string> arguments, std::vector<std::string> environment) {
  int out[2];
  if (pipe(out) != 0) return -1;
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, out[1], 1);
  posix_spawn_file_actions_addclose(&actions, out[0]);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv = Pointers(arguments), envp = Pointers(environment);
  pid_t child = 0;
  auto start = std::chrono::steady_clock::now();
  int failed = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  close(out[1]);
  char c = 0;
  bool line = false;
  while (!failed && read(out[0], &c, 1) == 1)
    if (c == '\n') {
      line = true;
      break;
    }
  std::chrono::duration<double> spent = std::chrono::steady_clock::now() - start;
  close(out[0]);
  int status = 0;
  if (!failed) waitpid(child, &status, 0);
  return line ? spent.count() : -1;
}

double NavigatorToTheMap() {
  testing_support::TempDir root;  // fresh for every start
  return SecondsToFirstFrame({LUMTRA_STARTUP_CHILD, root.path()}, Environment({"LUMTRA_HEADLESS=1"}));
}

std::string PeerVideoDriver() {
  if (const char* set = std::getenv("SDL_VIDEODRIVER")) return set;
  bool display = std::getenv("DISPLAY") != nullptr || std::getenv("WAYLAND_DISPLAY") != nullptr;
  return display ? "" : "offscreen";
}

double BareSdlWindow() {
  std::string driver = PeerVideoDriver();
  std::vector<std::string> extra;
  if (!driver.empty()) extra.push_back("SDL_VIDEODRIVER=" + driver);
  return SecondsToFirstFrame({LUMTRA_SDL_FIRST_FRAME}, Environment(extra));
}

void BM_StartupAgainstBareSdl(benchmark::State& state) {
  std::vector<double> ratios, ours, peer;
  for (auto _ : state) {
    NavigatorToTheMap();  // warms the file cache for both
    BareSdlWindow();
    for (int round = 0; round < bench_support::kRatioRounds; ++round) {
      double o, p;
      if (round % 2) {
        p = BareSdlWindow();
        o = NavigatorToTheMap();
      } else {
        o = NavigatorToTheMap();
        p = BareSdlWindow();
      }
      if (o <= 0 || p <= 0) return state.SkipWithError("a program ended without its first frame");
      ratios.push_back(o / p);
      ours.push_back(o);
      peer.push_back(p);
    }
  }
  double ratio = bench_support::Median(ratios);
  bench_support::PrintRatio("startup-vs-sdl", ratio);
  state.counters["ratio"] = ratio;
  state.counters["ours_ms"] = bench_support::Median(ours) * 1e3;
  state.counters["peer_ms"] = bench_support::Median(peer) * 1e3;
  state.counters["rounds"] = bench_support::kRatioRounds;
  state.SetLabel("SDL video driver " +
                 (PeerVideoDriver().empty() ? std::string("default") : PeerVideoDriver()));
}

}  // namespace

BENCHMARK(BM_StartupAgainstBareSdl)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToTheRootPagesFirstFrame_240x320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StartupToTheFirstMapFrame_240x320)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RootPageFrame_240x320)->Unit(benchmark::kMicrosecond);
