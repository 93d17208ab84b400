// The map screen's drawing per frame on the headless window, against a memcpy of the same
// frame: the map view filling the screen (the viewer's own paint), and the compass as a
// rose and as a strip, each on a page of its own.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/GadgetVisor2D.h"
#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/Box.h"

namespace {

// A skin page of the bench's own, shown as a screen.
class PageScreen : public TLumtraScreen {
 public:
  PageScreen(TLumtraApp* owner, const char* pageName) : TLumtraScreen(owner, "TPageBench"), page_(pageName) {}
  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadPage(uiEngine, this, parentElement, page_.c_str());
  }

 private:
  std::string page_;
};

class BenchApp {
 public:
  BenchApp(int width, int height, int ppi, const std::string& pageText) : clock_(1000) {
    platform::SetDeviceRoot(temp_.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{width, height, ppi});
    CopySkin();
    std::ofstream(temp_ / "skins/default/pageBench.xml") << pageText;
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
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    loaded_ = app_->uiEngine->LoadSkin(name, "day", "", "", error);
    if (!loaded_) return;
    app_->mainPage = new PageScreen(app_.get(), "pageBench");
    app_->uiEngine->ShowPage(app_->mainPage, nullptr);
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
  TLumtraApp& app() { return *app_; }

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
  bool loaded_ = false;
};

// The heading a bench turns; every other field is the world's.
class TurningHeading : public TFieldSource {
 public:
  explicit TurningHeading(TOrvaneEngineInterface& engine) : engine_(engine), world_(engine.FieldSource()) {
    engine.SetFieldSource(this);
  }
  ~TurningHeading() override { engine_.SetFieldSource(world_); }
  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit) override {
    if (field != kHeadingField)
      return world_ != nullptr && world_->Retorna_Val_Campo_Global(field, value, formatText, withUnit);
    value.Clear();
    value.number = heading;
    return true;
  }
  static constexpr int kHeadingField = 47;
  double heading = 0;

 private:
  TOrvaneEngineInterface& engine_;
  TFieldSource* world_;
};

std::string CompassPage(const char* size) {
  return std::string(
             "<page id=\"pageBench\"><box id=\"holder\" layout=\"Absolute\" flex=\"1\">"
             "<usercontrol type=\"usercontrolCompass\" id=\"compass\" left=\"8\" top=\"8\" ") +
         size + "/></box></page>";
}

void CompassFrames(benchmark::State& state, int width, int height, int ppi, const char* size) {
  BenchApp bench(width, height, ppi, CompassPage(size));
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  TurningHeading turning(bench.app().engine);
  for (auto _ : state) {
    // Every frame turns the rose or scrolls the strip.
    turning.heading = turning.heading >= 353 ? 0 : turning.heading + 7;
    bench.ui().Invalidate(1);
  }
}

// The baseline: copying one frame of 32-bit pixels.
void FrameMemcpy(benchmark::State& state, int width, int height) {
  std::vector<uint32_t> from(size_t(width) * height, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

// The map view over the whole page, on the car moving along the demo route.
void MapViewFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi,
                 "<page id=\"pageBench\"><box id=\"boxMap\" layout=\"Stack\" flex=\"1\"/></page>");
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  auto* map = dynamic_cast<TPDAUIEngineElementBox*>(bench.app().mainPage->FindElementById("boxMap", false));
  map->AddChild(new TGadgetVisor2D(&bench.app()), nullptr, nullptr);
  bench.app().mainPage->Relayout();
  for (auto _ : state) bench.ui().Invalidate(1);
}

// The page alone, to tell the compass's share of a frame.
void EmptyFrames(benchmark::State& state, int width, int height, int ppi) {
  BenchApp bench(width, height, ppi,
                 "<page id=\"pageBench\"><box id=\"holder\" layout=\"Absolute\" flex=\"1\"/></page>");
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) bench.ui().Invalidate(1);
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  FrameMemcpy(state, 240, 320);
}
void BM_FrameMemcpy_480x800(benchmark::State& state) {
  FrameMemcpy(state, 480, 800);
}
void BM_MapViewFrame_240x320(benchmark::State& state) {
  MapViewFrames(state, 240, 320, 96);
}
void BM_MapViewFrame_480x800(benchmark::State& state) {
  MapViewFrames(state, 480, 800, 192);
}
void BM_EmptyPageFrame_240x320(benchmark::State& state) {
  EmptyFrames(state, 240, 320, 96);
}
void BM_EmptyPageFrame_480x800(benchmark::State& state) {
  EmptyFrames(state, 480, 800, 192);
}
void BM_CompassRoseFrame_240x320(benchmark::State& state) {
  CompassFrames(state, 240, 320, 96, "width=\"96\" height=\"96\"");
}
void BM_CompassStripFrame_240x320(benchmark::State& state) {
  CompassFrames(state, 240, 320, 96, "width=\"200\" height=\"32\"");
}
void BM_CompassRoseFrame_480x800(benchmark::State& state) {
  CompassFrames(state, 480, 800, 192, "width=\"96\" height=\"96\"");
}
void BM_CompassStripFrame_480x800(benchmark::State& state) {
  CompassFrames(state, 480, 800, 192, "width=\"200\" height=\"32\"");
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapViewFrame_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyPageFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_EmptyPageFrame_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassRoseFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassStripFrame_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassRoseFrame_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CompassStripFrame_480x800)->Unit(benchmark::kMicrosecond);
