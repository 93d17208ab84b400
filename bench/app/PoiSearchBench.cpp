// The POI name searches: one key of the guided search over the place-name database as it
// is and with its names scaled to 100,000, and the entries page of a group of 3 and of
// 1,000 places (the expanded search, the address at each entry, the rows).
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
#include "screens/search/PageMenuPOISBdNyme.h"
#include "screens/search/PageMenuPOISByNameDetails.h"
#include "support/TempDir.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/ListBox.h"

namespace {

class PoiBench {
 public:
  PoiBench(int names, int group) : clock_(1000) {
    platform::SetDeviceRoot(temp_.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    CopySkin();
    app_ = std::make_unique<TLumtraApp>();
    DString error;
    app_->engine.Inicializa0();
    app_->engine.Inicializa1(error);
    app_->engine.Inicializa2(error);
    engine_test::ScalePoiNames(app_->engine, "Noms de lieux IGN.vmap", names, group);
    static int windows = 0;
    std::string className = "ORVAPOCKETMAINW" + std::to_string(++windows);
    app_->uiEngine =
        new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app_->InstallUIEngineCallbacks();
    RegisterSearchScreens(app_->screens);
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    if (!app_->uiEngine->LoadSkin(name, "day", "", "", error)) return;
    page_ = dynamic_cast<TPageMenuPOISBdNyme*>(
        app_->CreateScreen("TPageMenuPOISBdNyme", {DString(), 2, DString("Noms de lieux IGN.vmap")}));
    app_->uiEngine->ShowPage(page_, nullptr);
  }
  ~PoiBench() {
    TPDAUIEngineWinCE* ui = app_->uiEngine;
    ui->Quit();
    ui->CloseFinishedPages();
    if (page_ != nullptr && ui->IsOnStack(page_)) ui->ClosePage(page_, true);
    app_.reset();
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
  }

  TPageMenuPOISBdNyme* page() const { return page_; }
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
  TPageMenuPOISBdNyme* page_ = nullptr;
};

// One key of the guided search: the text changes, the engine is asked, the list and the
// keyboard follow. Letter and backspace alternate, so every key searches afresh.
void BM_PoiNameKeystroke(benchmark::State& state) {
  PoiBench bench(static_cast<int>(state.range(0)), 0);
  TPageMenuPOISBdNyme* page = bench.page();
  if (page == nullptr) return state.SkipWithError("no page");
  TPDAUIEngineCommand key(page, "key66"), back(page, "back"), search(page, "searchElements");
  bool letter = true;
  for (auto _ : state) {
    page->OnEvent(letter ? key : back);
    page->OnEvent(search);
    letter = !letter;
  }
  state.counters["rows"] = page->lstItems->items.count;
}

// The entries page of a group: the expanded search, the address at each entry, the rows.
void BM_PoiGroupEntries(benchmark::State& state) {
  const int group = static_cast<int>(state.range(0));
  PoiBench bench(0, group);
  TGeoCode place;
  place.pais = "Noms de lieux IGN.vmap";
  place.nombrePunto = "Bench Group";
  place.grupo = group;
  int rows = 0;
  for (auto _ : state) {
    auto* entries = dynamic_cast<TPageMenuPOISByNameDetails*>(
        bench.app().CreateScreen("TPageMenuPOISByNameDetails", {&place}));
    bench.app().uiEngine->ShowPage(entries, nullptr);
    rows = entries->lstItems->items.count;
    bench.app().uiEngine->ClosePage(entries, true);
  }
  state.counters["rows"] = rows;
}

}  // namespace

BENCHMARK(BM_PoiNameKeystroke)->Arg(0)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PoiGroupEntries)->Arg(3)->Arg(1000)->Unit(benchmark::kMicrosecond);
