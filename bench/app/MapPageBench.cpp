// The map screen per frame on the headless window, against a memcpy of the same frame:
// one refresh of the page (buttons, panels, strip, tool bar, the periodic tick) and a full
// paint, at the device's screen and at 480 x 800. Also the way from nothing to the first
// painted map screen: engine, window, skin and the map page.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/LumtraApp.h"
#include "app/PageMap.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace {

void CopySkin(const testing_support::TempDir& temp) {
  namespace fs = std::filesystem;
  std::string skin = temp / "skins/default";
  fs::create_directories(skin);
  for (const auto& entry : fs::directory_iterator(std::string(LUMTRA_SOURCE_DIR) + "/skins/default"))
    fs::copy_file(entry.path(), skin + "/" + entry.path().filename().string());
  for (const char* font : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf"})
    fs::copy_file(std::string("/usr/share/fonts/truetype/dejavu/") + font, skin + "/" + font,
                  fs::copy_options::skip_existing);
}

// The application with its map page shown, as the program runs it.
class MapScreen {
 public:
  MapScreen(const testing_support::TempDir& temp, int width, int height, int ppi) {
    platform::SetDeviceRoot(temp.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{width, height, ppi});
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
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    loaded_ = app_->uiEngine->LoadSkin(name, "day", "", "", error);
    if (!loaded_) return;
    map_ = new TPageMap(app_.get());
    app_->mainPage = map_;
    app_->uiEngine->ShowPage(map_, nullptr);
    app_->uiEngine->Invalidate(1);
  }
  ~MapScreen() {
    TPDAUIEngineWinCE* ui = app_->uiEngine;
    if (ui != nullptr) {
      ui->Quit();
      ui->CloseFinishedPages();
      if (map_ != nullptr && ui->IsOnStack(map_)) ui->ClosePage(map_, false);
    }
    app_.reset();
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
  }

  bool loaded() const { return loaded_; }
  TPDAUIEngineWinCE& ui() { return *app_->uiEngine; }
  TPageMap& map() { return *map_; }

 private:
  std::unique_ptr<TLumtraApp> app_;
  TPageMap* map_ = nullptr;
  bool loaded_ = false;
};

void FrameMemcpy(benchmark::State& state, int width, int height) {
  std::vector<uint32_t> from(size_t(width) * height, 0x00336699u), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(uint32_t));
    benchmark::ClobberMemory();
  }
}

// The drive goes on between frames, as on the device: every refresh sees a new position.
void RefreshAndPaint(benchmark::State& state, int width, int height, int ppi) {
  testing_support::TempDir temp;
  CopySkin(temp);
  platform::ScopedManualClock clock(1000);
  MapScreen screen(temp, width, height, ppi);
  if (!screen.loaded()) return state.SkipWithError("default skin not loaded");
  for (auto _ : state) {
    clock->Advance(200);
    screen.map().Refresh();
    screen.ui().Invalidate(1);
  }
}

void StartupToFirstMapFrame(benchmark::State& state) {
  testing_support::TempDir temp;
  CopySkin(temp);
  platform::ScopedManualClock clock(1000);
  for (auto _ : state) {
    MapScreen screen(temp, 240, 320, 96);
    if (!screen.loaded()) return state.SkipWithError("default skin not loaded");
  }
}

void BM_FrameMemcpy_240x320(benchmark::State& state) {
  FrameMemcpy(state, 240, 320);
}
void BM_FrameMemcpy_480x800(benchmark::State& state) {
  FrameMemcpy(state, 480, 800);
}
void BM_MapPageRefreshAndPaint_240x320(benchmark::State& state) {
  RefreshAndPaint(state, 240, 320, 96);
}
void BM_MapPageRefreshAndPaint_480x800(benchmark::State& state) {
  RefreshAndPaint(state, 480, 800, 192);
}
void BM_StartupToFirstMapFrame_240x320(benchmark::State& state) {
  StartupToFirstMapFrame(state);
}

}  // namespace

BENCHMARK(BM_FrameMemcpy_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPageRefreshAndPaint_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MapPageRefreshAndPaint_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StartupToFirstMapFrame_240x320)->Unit(benchmark::kMillisecond);
