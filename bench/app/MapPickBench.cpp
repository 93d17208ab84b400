// A pick on the pick-on-map page to its filled position label (the picked place and the
// reverse geocoding of its street, number, city and country), per pick, over the demo
// town's address data and over its streets scaled to 100,000. The map cursor is the
// picked point, as Enter picks it; the points alternate between two houses.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/WorldTest.h"
#include "platform/engine/world/World.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "support/TempDir.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"

namespace {

class PickBench {
 public:
  explicit PickBench(int streets) : clock_(1000) {
    platform::SetDeviceRoot(temp_.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    CopySkin();
    app_ = std::make_unique<TLumtraApp>();
    DString error;
    app_->engine.Inicializa0();
    app_->engine.Inicializa1(error);
    app_->engine.Inicializa2(error);
    engine_test::ScaleStreets(app_->engine, streets);
    static int windows = 0;
    std::string className = "ORVAPOCKETMAINW" + std::to_string(++windows);
    app_->uiEngine =
        new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app_->InstallUIEngineCallbacks();
    RegisterCoreScreens(app_->screens);
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    if (!app_->uiEngine->LoadSkin(name, "day", "", "", error)) return;
    page_ =
        dynamic_cast<TPageMenuChooseWithMap*>(app_->CreateScreen("TPageMenuChooseWithMap", {DString(), 2}));
    app_->uiEngine->ShowPage(page_, nullptr);
  }
  ~PickBench() {
    TPDAUIEngineWinCE* ui = app_->uiEngine;
    ui->Quit();
    ui->CloseFinishedPages();
    if (page_ != nullptr && ui->IsOnStack(page_)) ui->ClosePage(page_, true);
    app_.reset();
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
  }

  TPageMenuChooseWithMap* page() const { return page_; }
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
  TPageMenuChooseWithMap* page_ = nullptr;
};

void BM_PickToPositionLabel(benchmark::State& state) {
  PickBench bench(static_cast<int>(state.range(0)));
  TPageMenuChooseWithMap* page = bench.page();
  if (page == nullptr) return state.SkipWithError("page not shown");
  world::World& town = engine_test::WorldOf(bench.app().engine).world();
  std::vector<TPuntoCoord> houses;
  for (const world::HouseRange& range : town.ranges)
    if (range.line.size() >= 2 && houses.size() < 2)
      houses.push_back(range.line[0].Interpola(range.line[1], 0.5));
  if (houses.size() < 2) return state.SkipWithError("no houses");
  world::MapState& map = bench.app().engine.viewer->Mapa();
  map.cursorOn = true;
  TPDAUIEngineCommand pick(page, "coordSelected");
  size_t i = 0;
  for (auto _ : state) {
    map.cursor = houses[i++ % 2];
    page->OnEvent(pick);
    benchmark::DoNotOptimize(page->lblPosition->label.c_str());
  }
  state.counters["streets"] = static_cast<double>(town.addresses.streets.size());
}

}  // namespace

BENCHMARK(BM_PickToPositionLabel)->Arg(11)->Arg(100000)->Unit(benchmark::kMicrosecond);
