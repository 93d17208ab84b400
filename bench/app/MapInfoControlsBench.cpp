// The next-manoeuvre panel showing a road sign and the profile graph, each on a page of its
// own at 240 x 320, per frame against a memcpy of the same frame; the panel's frames each
// refresh and lay out a new sign, its costliest case.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/WorldTest.h"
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
    // As the program does at start-up: the sign measures and draws its text through these.
    app_->uiEngine->InstallTextCallbacks(true);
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
  platform::ManualClock& clock() { return *clock_.operator->(); }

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

// Two sign texts taken in turn, so that every refresh lays a sign out anew.
class Signs : public TFieldSource {
 public:
  explicit Signs(TOrvaneEngineInterface& engine) : engine_(engine), world_(engine.FieldSource()) {
    engine.SetFieldSource(this);
  }
  ~Signs() override { engine_.SetFieldSource(world_); }
  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit) override {
    if (field != kInstructionField)
      return world_ != nullptr && world_->Retorna_Val_Campo_Global(field, value, formatText, withUnit);
    value.Clear();
    value.text = odd ? "#B12|Centre|Market|Station" : "#A3|#E45|Airport|Harbour";
    return true;
  }
  static constexpr int kInstructionField = 318;
  bool odd = false;

 private:
  TOrvaneEngineInterface& engine_;
  TFieldSource* world_;
};

void FrameMemcpy(benchmark::State& state) {
  std::vector<uint32_t> from(size_t(240) * 320, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

void SignPanelFrames(benchmark::State& state) {
  BenchApp bench(240, 320, 96,
                 "<page id=\"pageBench\"><usercontrol type=\"usercontrolMapInfoNext\" id=\"next\"/>"
                 "<box flex=\"1\"/></page>");
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  Signs signs(bench.app().engine);
  for (auto _ : state) {
    signs.odd = !signs.odd;
    bench.clock().Advance(1001);
    bench.ui().Invalidate(1);
  }
}

void GraphFrames(benchmark::State& state) {
  BenchApp bench(
      240, 320, 96,
      "<page id=\"pageBench\"><box flex=\"1\"/><usercontrol type=\"usercontrolGraph\" id=\"graph\" "
      "minimumHeight=\"100\" maximumHeight=\"100\"/></page>");
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  engine_test::WorldOf(bench.app().engine).ReceiverOn(bench.clock().NowMs());
  bench.clock().Advance(6000);
  engine_test::PlaceDrive(bench.app().engine, 2400, false);
  for (auto _ : state) {
    bench.clock().Advance(50);
    bench.ui().Invalidate(1);
  }
}

void EmptyFrames(benchmark::State& state) {
  BenchApp bench(240, 320, 96, "<page id=\"pageBench\"><box flex=\"1\"/></page>");
  if (!bench.loaded()) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) bench.ui().Invalidate(1);
}

}  // namespace

BENCHMARK(FrameMemcpy)->Name("BM_FrameMemcpy_240x320")->Unit(benchmark::kMicrosecond);
BENCHMARK(EmptyFrames)->Name("BM_EmptyPageFrame_240x320")->Unit(benchmark::kMicrosecond);
BENCHMARK(SignPanelFrames)->Name("BM_SignPanelFrame_240x320")->Unit(benchmark::kMicrosecond);
BENCHMARK(GraphFrames)->Name("BM_GraphFrame_240x320")->Unit(benchmark::kMicrosecond);
