// The image viewer on the headless window at 480 x 800 and 192 ppi with a 2048 x 1536
// photo: one zoom step and the whole frame it repaints, per iteration, zooming in and out
// in turn so that the zoom stays in range; beside it the frame alone at the fitted zoom.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/DibIGformat.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "screens/dialogs/PageImageViewer.h"
#include "support/TempDir.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/ImageZoomeableBox.h"

namespace {

class RootScreen : public TLumtraScreen {
 public:
  explicit RootScreen(TLumtraApp* owner) : TLumtraScreen(owner, "TPageMain") {}
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadScreenPage(uiEngine, parentElement);
  }
};

class ViewerBench {
 public:
  ViewerBench() : clock_(1000) {
    platform::SetDeviceRoot(temp_.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{480, 800, 192});
    CopySkin();
    app_ = std::make_unique<TLumtraApp>();
    DString error;
    app_->engine.Inicializa0();
    app_->engine.Inicializa1(error);
    app_->engine.Inicializa2(error);
    // A window class stays registered for the process: each bench gets its own.
    static int windows = 0;
    std::string className = "ORVAPOCKETVIEWER" + std::to_string(++windows);
    app_->uiEngine =
        new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app_->InstallUIEngineCallbacks();
    RegisterCoreScreens(app_->screens);
    RegisterViewerScreens(app_->screens);
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    if (!app_->uiEngine->LoadSkin(name, "day", "", "", error)) return;
    app_->mainPage = new RootScreen(app_.get());
    app_->uiEngine->ShowPage(app_->mainPage, nullptr);
    std::string photo = Photo();
    app_->ShowFotoView(photo.c_str(), "Summit", 1);
    viewer_ = dynamic_cast<TPageImageViewer*>(app_->uiEngine->GetTopPage());
  }
  ~ViewerBench() {
    TPDAUIEngineWinCE* ui = app_->uiEngine;
    ui->Quit();
    ui->CloseFinishedPages();
    if (ui->IsOnStack(app_->mainPage)) ui->ClosePage(app_->mainPage, false);
    app_.reset();
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
  }

  TPageImageViewer* viewer() { return viewer_; }
  TPDAUIEngineWinCE& ui() { return *app_->uiEngine; }

 private:
  std::string Photo() {
    TDibIGformat image;
    image.Crea(2048, 1536, 24);
    for (int y = 0; y < 1536; y++)
      for (int x = 0; x < 2048; x++)
        image.PutPixel(x, y, TColorIG((x & 0xFF) | (y & 0xFF) << 8 | ((x ^ y) & 0xFF) << 16));
    DString error;
    std::string path = temp_ / "photo.png";
    image.Guarda(path.c_str(), error);
    return path;
  }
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
  TPageImageViewer* viewer_ = nullptr;
};

void BM_ImageViewerZoomStep_480x800(benchmark::State& state) {
  ViewerBench bench;
  TPageImageViewer* viewer = bench.viewer();
  if (viewer == nullptr || viewer->imgImage->image == nullptr || bench.ui().window == nullptr)
    return state.SkipWithError("viewer not shown");
  TPDAUIEngineCommand zoomIn(nullptr, "zoomIn"), zoomOut(nullptr, "zoomOut");
  bool in = true;
  for (auto _ : state) {
    viewer->OnEvent(in ? zoomIn : zoomOut);
    in = !in;
    bench.ui().Invalidate(1);
  }
}

void BM_ImageViewerFrame_480x800(benchmark::State& state) {
  ViewerBench bench;
  if (bench.viewer() == nullptr) return state.SkipWithError("viewer not shown");
  for (auto _ : state) bench.ui().Invalidate(1);
}

}  // namespace

BENCHMARK(BM_ImageViewerZoomStep_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ImageViewerFrame_480x800)->Unit(benchmark::kMicrosecond);
