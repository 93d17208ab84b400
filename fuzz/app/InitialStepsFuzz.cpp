// The first-start steps over arbitrary step lists on the real steps page, headless, with
// every screen a step opens answering at once (the first byte picks the answers) and the
// last and initial navigation targets naming the history, a route file or nothing. However
// the list loops back on itself, the page must leave the stack within a bounded number of
// rounds.
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "app/FakeScreens.h"
#include "app/LumtraApp.h"
#include "app/ScreenRegistry.h"
#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/EngineTest.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Win32.h"
#include "uiengine/EngineWinCE.h"

namespace {

// Stand-ins for the step screens; any other screen on top (the question's message box) is
// closed with the answer by the loop.
const char* const kAnsweringScreens[] = {"TPageHelpAbout", "TPageChooseLanguage", "TPageProperties",
                                         "TPageListas", "TPageArbolDeDatos"};
const char* const kTargets[] = {"", "#HISTORIC", "R>\\Gpx\\two.gpx>x", "\\Gpx\\missing.gpx"};
constexpr int kMostRounds = 5000;

class Device {
 public:
  Device() {
    const std::string root = fuzz_support::ScratchFolder::Path();
    platform::SetDeviceRoot(root);
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    engine_test::RecordLaunchesOnly(true);
    CopySkin(root);
    std::filesystem::create_directories(root + "/Gpx");
    std::ofstream(root + "/Gpx/two.gpx")
        << R"(<gpx version="1.1"><rte><rtept lat="41.0" lon="2.0"/><rtept lat="41.02" lon="2.0"/></rte>)"
        << R"(<trk><trkseg><trkpt lat="41.0" lon="2.0"/><trkpt lat="41.0" lon="2.03"/></trkseg></trk></gpx>)";
    app = std::make_unique<TLumtraApp>();
    DString error;
    app->engine.Inicializa0();
    if (!app->engine.Inicializa1(error) || !app->engine.Inicializa2(error)) std::abort();
    app->uiEngine =
        new TPDAUIEngineWinCE(nullptr, "ORVAPOCKETMAINW", "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app->mainWindow = app->uiEngine->window;
    app->InstallUIEngineCallbacks();
    app->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    if (!app->uiEngine->LoadSkin(name, "day", "", "", error)) std::abort();
    RegisterCoreScreens(app->screens);
    fakes.Register(app->screens, "TPageMain");
    root_ = app->CreateScreen("TPageMain", {});
    app->mainPage = root_;
    app->uiEngine->ShowPage(root_, nullptr);
  }

  void Play(uint8_t answers, const std::string& list) {
    TPDAUIEngineWinCE& ui = *app->uiEngine;
    for (const char* screen : kAnsweringScreens) fakes.Register(app->screens, screen, answers & 1);
    app->engine.config.lastNavigationTarget = kTargets[(answers >> 1) & 3];
    app->engine.config.initialNavigationTarget = kTargets[(answers >> 3) & 3];
    TLumtraScreen* steps = app->CreateScreen("TPageInitialSteps", {DString(list.c_str())});
    ui.ShowPage(steps, nullptr);
    int rounds = 0;
    while (ui.IsOnStack(steps) && ++rounds < kMostRounds) {
      TPDAUIEngineElementPage* top = ui.GetTopPage();
      if (top != steps && top != root_ && !top->closed) top->Close(answers & 1);
      clock_->Advance(50);
      ui.CloseFinishedPages();
    }
    if (ui.IsOnStack(steps)) std::abort();
    ui.CloseAllPagesToRoot();
    ui.CloseFinishedPages();
    // The records of deleted screens only; the root's stays with it.
    fakes.made.erase(std::remove_if(fakes.made.begin(), fakes.made.end(),
                                    [](const auto& record) { return record->screen == nullptr; }),
                     fakes.made.end());
  }

  std::unique_ptr<TLumtraApp> app;

 private:
  static void CopySkin(const std::string& root) {
    namespace fs = std::filesystem;
    const std::string skin = root + "/skins/default";
    fs::create_directories(skin);
    for (const auto& entry : fs::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
      fs::copy_file(entry.path(), skin + "/" + entry.path().filename().string(),
                    fs::copy_options::skip_existing);
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"}) {
      const std::string system = std::string("/usr/share/fonts/truetype/dejavu/") + font;
      if (fs::exists(system)) fs::copy_file(system, skin + "/" + font, fs::copy_options::skip_existing);
    }
  }

  platform::ScopedManualClock clock_;
  app_test::FakeScreens fakes;
  TLumtraScreen* root_ = nullptr;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  static Device* device = new Device();  // lives to the process's end, as the program's own
  std::string list(reinterpret_cast<const char*>(data) + 1, size - 1);
  list.erase(std::remove(list.begin(), list.end(), '\0'), list.end());
  device->Play(data[0], list);
  return 0;
}
