// Resident memory of the navigator after its first frame of the gallery, with each display
// back end. Every measurement starts the program's own set-up in a child process of its
// own, so that one back end's libraries do not count in the other's figure. The windowed
// figure needs a display: run it under a virtual one,
//   xvfb-run -a bench/app/app_memory_bench
// The figures are the counter resident_MB; the time is that of starting and painting.
#include <benchmark/benchmark.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>

#include "app/SkinPage.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Win32.h"
#include "uiengine/EngineWinCE.h"

namespace {

long ResidentKb() {
  FILE* status = std::fopen("/proc/self/status", "r");
  if (status == nullptr) return -1;
  char line[256];
  long kb = -1;
  while (std::fgets(line, sizeof line, status))
    if (std::strncmp(line, "VmRSS:", 6) == 0) kb = std::atol(line + 6);
  std::fclose(status);
  return kb;
}

// What the program does up to its first frame, as main() does it; -1 when the back end
// cannot open.
long FirstFrame(bool windowed) {
  platform::DisplayConfig config{240, 320, 96};
  if (windowed) {
    // As the program does: a window only where there is a display server.
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    if (!(x11 && *x11) && !(wayland && *wayland)) return -1;
    if (!platform::UseSdlDisplay(config)) return -1;
  } else {
    platform::UseHeadlessDisplay(config);
  }
  std::string root = (std::filesystem::temp_directory_path() / "lumtra-memory-bench").string();
  platform::SetDeviceRoot(root);
  long kb = -1;
  {
    TPDAUIEngineWinCE engine(nullptr, "ORVAPOCKETMAINW", "Lumtra", 1, false, 0.0f, 0, 0, -1, -1,
                             HardwareKeyboardPresent, "", "");
    engine.skinsPath = (std::string(LUMTRA_BINARY_DIR) + "/symbols/skins").c_str();
    engine.keysManager.Load((std::string(LUMTRA_BINARY_DIR) + "/LmKeys_D.cxml").c_str());
    DString skin("default"), error;
    if (engine.LoadSkin(skin, "", "", "", error)) {
      std::unique_ptr<TPDAUIEngineElementPage> page(CreateSkinPage(&engine, "pageGallery"));
      engine.ShowPage(page.get(), nullptr);
      UpdateWindow(engine.window);
      kb = ResidentKb();
      engine.ClosePage(page.get(), false);
    }
  }
  std::filesystem::remove_all(root);
  return kb;
}

long InChildProcess(bool windowed) {
  int pipeEnds[2];
  if (pipe(pipeEnds) != 0) return -1;
  pid_t child = fork();
  if (child == 0) {
    close(pipeEnds[0]);
    long kb = FirstFrame(windowed);
    ssize_t written = write(pipeEnds[1], &kb, sizeof kb);
    _exit(written == sizeof kb ? 0 : 1);
  }
  close(pipeEnds[1]);
  long kb = -1;
  if (child < 0 || read(pipeEnds[0], &kb, sizeof kb) != sizeof kb) kb = -1;
  close(pipeEnds[0]);
  if (child > 0) waitpid(child, nullptr, 0);
  return kb;
}

void BM_ResidentAfterFirstFrame(benchmark::State& state) {
  bool windowed = state.range(0) != 0;
  long kb = -1;
  for (auto _ : state) kb = InChildProcess(windowed);
  if (kb < 0) {
    state.SkipWithError(windowed ? "no display: run under xvfb-run" : "the program did not start");
    return;
  }
  state.counters["resident_MB"] = static_cast<double>(kb) / 1024.0;
  state.SetLabel(windowed ? "sdl2 window" : "headless");
}

BENCHMARK(BM_ResidentAfterFirstFrame)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);

}  // namespace
