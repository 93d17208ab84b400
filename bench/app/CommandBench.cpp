// The command handler's work that runs while the user waits: building and refreshing the
// engine's main menu, a frame with that menu open, the periodic tick and a command on its
// way to the engine; at 240 x 320 and at 480 x 800 and 192 ppi where painting is involved.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/Menu.h"

namespace {

// The skin's gallery page, which holds a menu.
class GalleryScreen : public TLumtraScreen {
 public:
  explicit GalleryScreen(TLumtraApp* owner) : TLumtraScreen(owner, "TPageGallery") {}
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadScreenPage(uiEngine, parentElement);
  }
};

class BenchApp {
 public:
  BenchApp(int width, int height, int ppi) : clock_(1000) {
    platform::SetDeviceRoot(temp_.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{width, height, ppi});
    CopySkin();
    app_ = std::make_unique<TLumtraApp>();
    DString error;
    app_->engine.Inicializa0();
    app_->engine.Inicializa1(error);
    app_->engine.Inicializa2(error);
    app_->engine.ReloadMenus();
    static int windows = 0;
    std::string className = "ORVAPOCKETMAINW" + std::to_string(++windows);
    app_->uiEngine =
        new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app_->InstallUIEngineCallbacks();
    RegisterCoreScreens(app_->screens);
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    loaded_ = app_->uiEngine->LoadSkin(name, "day", "", "", error);
    if (!loaded_) return;
    app_->mainPage = new GalleryScreen(app_.get());
    app_->uiEngine->ShowPage(app_->mainPage, nullptr);
    menu_ = static_cast<TPDAUIEngineElementMenu*>(app_->mainPage->FindElementById("mnuGallery", false));
    loaded_ = menu_ != nullptr;
  }
  ~BenchApp() {
    TPDAUIEngineWinCE* ui = app_->uiEngine;
    ui->Quit();
    ui->CloseFinishedPages();
    if (ui->IsOnStack(app_->mainPage)) ui->ClosePage(app_->mainPage, false);
    app_.reset();
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
  }

  bool loaded() const { return loaded_; }
  TLumtraApp& app() { return *app_; }
  TPDAUIEngineElementMenu& menu() { return *menu_; }
  platform::ManualClock& clock() { return *clock_; }

  void BuildMainMenu() {
    menu_->RemoveAllChildren();
    app_->BuildMenu(menu_, &app_->engine.commandLists[0], 0, "menuItemClicked", 0, 0, 0, false);
  }

 private:
  void CopySkin() {
    namespace fs = std::filesystem;
    std::string skin = temp_ / "skins/default";
    fs::create_directories(skin);
    for (const auto& entry : fs::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
      fs::copy_file(entry.path(), skin + "/" + entry.path().filename().string());
    for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
      fs::copy_file(std::string("/usr/share/fonts/truetype/dejavu/") + font, skin + "/" + font,
                    fs::copy_options::skip_existing);
  }

  testing_support::TempDir temp_;
  platform::ScopedManualClock clock_;
  std::unique_ptr<TLumtraApp> app_;
  TPDAUIEngineElementMenu* menu_ = nullptr;
  bool loaded_ = false;
};

void BM_BuildMainMenu(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) bench.BuildMainMenu();
}

void BM_RefreshMainMenu(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  bench.BuildMainMenu();
  bool changed = false;
  for (auto _ : state) bench.app().RefreshMenu(&bench.menu(), &changed);
}

void MenuFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  bench.BuildMainMenu();
  bench.menu().visible = true;
  bench.menu().Show(4, 4, "menuClosed");
  for (auto _ : state) bench.app().uiEngine->Invalidate(1);
}

void BM_MainMenuFrame_240x320(benchmark::State& state) {
  MenuFrames(state, 240, 320, 96);
}
void BM_MainMenuFrame_480x800(benchmark::State& state) {
  MenuFrames(state, 480, 800, 192);
}

// One tick of the map page's refresh, each a refresh period after the one before.
void BM_PeriodicTick(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) {
    bench.clock().Advance(2000);
    bench.app().OnPeriodicTick();
  }
}

void BM_CommandToTheEngine(benchmark::State& state) {
  BenchApp bench(240, 320, 96);
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) benchmark::DoNotOptimize(bench.app().ExecuteCommand(4242, nullptr, -1));
}

}  // namespace

BENCHMARK(BM_BuildMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RefreshMainMenu)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MainMenuFrame_480x800)->Unit(benchmark::kMicrosecond);
// The engine records every call it is given: a bounded run keeps that record small.
BENCHMARK(BM_PeriodicTick)->Unit(benchmark::kMicrosecond)->Iterations(20000);
BENCHMARK(BM_CommandToTheEngine)->Unit(benchmark::kMicrosecond)->Iterations(20000);
