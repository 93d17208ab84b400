// The message box as the application shows it, over a full-screen page on the headless
// window: one whole frame (the page below, its dimming, the box) per iteration, at
// 240 x 320 and at 480 x 800 and 192 ppi.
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
#include "screens/dialogs/MessageBox.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace {

// A full-screen page of the skin under the box.
class BackgroundScreen : public TLumtraScreen {
 public:
  explicit BackgroundScreen(TLumtraApp* owner) : TLumtraScreen(owner, "TPageMain") {}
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
    app_->mainPage = new BackgroundScreen(app_.get());
    app_->uiEngine->ShowPage(app_->mainPage, nullptr);
    box_ = dynamic_cast<TPageMessageBox*>(app_->CreateScreen("TPageMessageBox", {0}));
    box_->kind = MessageBoxQuestionYesNoCancel;
    box_->caption = "Lumtra";
    box_->text = "Save the changes to the track before leaving?";
    app_->uiEngine->ShowPage(box_, nullptr);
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
  TPDAUIEngineWinCE& ui() { return *app_->uiEngine; }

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
  TPageMessageBox* box_ = nullptr;
  bool loaded_ = false;
};

void PaintFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi);
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) bench.ui().Invalidate(1);
}

void BM_MessageBoxFrame_240x320(benchmark::State& state) {
  PaintFrames(state, 240, 320, 96);
}
void BM_MessageBoxFrame_480x800(benchmark::State& state) {
  PaintFrames(state, 480, 800, 192);
}

}  // namespace

BENCHMARK(BM_MessageBoxFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MessageBoxFrame_480x800)->Unit(benchmark::kMicrosecond);
