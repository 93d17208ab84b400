// One keystroke of the address search in the street step (the engine's query, the list
// refilled, the keyboard's keys enabled again), per key, over the demo town's streets and
// over their names scaled to 100,000 streets. The keys alternate between a letter and a
// backspace, so every iteration searches afresh.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "screens/search/PageMenuAddress.h"
#include "support/TempDir.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/ListBox.h"

namespace {

class AddressBench {
 public:
  explicit AddressBench(int streets) : clock_(1000) {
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
    RegisterSearchScreens(app_->screens);
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    if (!app_->uiEngine->LoadSkin(name, "day", "", "", error)) return;
    page_ = dynamic_cast<TPageMenuAddress*>(app_->CreateScreen("TPageMenuAddress", {DString(), 3}));
    app_->uiEngine->ShowPage(page_, nullptr);
    page_->SearchKey("L");
    TPDAUIEngineCommand ok(nullptr, "ok");
    page_->OnEvent(ok);
  }
  ~AddressBench() {
    TPDAUIEngineWinCE* ui = app_->uiEngine;
    ui->Quit();
    ui->CloseFinishedPages();
    if (page_ != nullptr && ui->IsOnStack(page_)) ui->ClosePage(page_, true);
    app_.reset();
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
  }

  TPageMenuAddress* page() const { return page_ != nullptr && page_->step == Street ? page_ : nullptr; }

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
  TPageMenuAddress* page_ = nullptr;
};

void BM_AddressKeystroke(benchmark::State& state) {
  AddressBench bench(static_cast<int>(state.range(0)));
  TPageMenuAddress* page = bench.page();
  if (page == nullptr) return state.SkipWithError("street step not reached");
  page->SearchKey("H");  // the street list of the town is made once, as the engine keeps it
  bool letter = false;
  for (auto _ : state) {
    page->SearchKey(letter ? "H" : "<");
    letter = !letter;
  }
  state.counters["rows"] = page->ltbResult->items.count;
}

}  // namespace

BENCHMARK(BM_AddressKeystroke)->Arg(11)->Arg(100000)->Unit(benchmark::kMicrosecond);
