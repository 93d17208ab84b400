// The data screens over a large data set: filling the data tree with 10,000 elements, the
// same filtered by two letters, every node of 100 folders of 100 waypoints expanded at
// once, a frame of that tree, and the lists page filled with 10,000 children; per
// operation.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "app/LumtraApp.h"
#include "app/ScreenRegistry.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Display.h"
#include "platform/win32/HeadlessDisplay.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/data/PageListas.h"
#include "support/TempDir.h"
#include "uiengine/EngineWinCE.h"

namespace {

constexpr int kElements = 10000;
constexpr int kFolders = 100;

class BenchApp {
 public:
  BenchApp() : clock_(1000) {
    platform::SetDeviceRoot(temp_.path());
    TStringNomFitx::SetProgramFolder(LUMTRA_BINARY_DIR);
    platform::UseHeadlessDisplay(platform::DisplayConfig{240, 320, 96});
    CopySkin();
    app_ = std::make_unique<TLumtraApp>();
    DString error;
    app_->engine.Inicializa0();
    app_->engine.Inicializa1(error);
    app_->engine.Inicializa2(error);
    static int windows = 0;
    std::string className = "ORVAPOCKETDATAW" + std::to_string(++windows);
    app_->uiEngine =
        new TPDAUIEngineWinCE(nullptr, className.c_str(), "Lumtra", 2, false, 0.0f, 0, 0, -1, -1, 0, "", "");
    app_->InstallUIEngineCallbacks();
    RegisterCoreScreens(app_->screens);
    RegisterDataScreens(app_->screens);
    app_->uiEngine->skinsPath = "\\skins";
    DString name = "default";
    loaded_ = app_->uiEngine->LoadSkin(name, "day", "", "", error) && app_->engine.viewer != nullptr;
  }
  ~BenchApp() {
    TPDAUIEngineWinCE* ui = app_->uiEngine;
    ui->Quit();
    ui->CloseFinishedPages();
    app_.reset();
    platform::ResetDisplay();
    TStringNomFitx::SetProgramFolder(nullptr);
    platform::SetDeviceRoot("");
  }

  bool loaded() const { return loaded_; }
  TLumtraApp& app() { return *app_; }

  // A folder of the data root holding `count` waypoints, or `folders` folders sharing them.
  TElementoGPS* MakeData(int count, int folders) {
    TElementoGPS* top = app_->engine.viewer->datos.raiz->AddChild(new TElementoGPS(teLista, "Bench"));
    for (int f = 0; f < folders; ++f) {
      TElementoGPS* holder = folders > 1 ? top->AddChild(new TElementoGPS(teLista, "Folder")) : top;
      if (folders > 1) holder->flags |= kElementoExpandido;
      for (int i = 0; i < count / folders; ++i) {
        std::string name = "Waypoint " + std::to_string(f * count / folders + i);
        holder->AddChild(new TBaliza(name.c_str(), TPuntoCoord(52.0, 13.0)));
      }
    }
    return top;
  }
  template <class Page>
  Page* Show(const char* className, std::initializer_list<TScreenArgument> arguments) {
    auto* page = dynamic_cast<Page*>(app_->CreateScreen(className, arguments));
    if (page != nullptr) app_->uiEngine->ShowPage(page, nullptr);
    return page;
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
  bool loaded_ = false;
};

void FillTree(benchmark::State& state, int folders, const char* filter) {
  BenchApp bench;
  if (!bench.loaded()) return state.SkipWithError("default skin or data set not loaded");
  TElementoGPS* top = bench.MakeData(kElements, folders);
  auto* tree = bench.Show<TPageArbolDeDatos>("TPageArbolDeDatos", {top, 0, 0, false, DString(), false});
  if (tree == nullptr) return state.SkipWithError("data tree not shown");
  tree->filterText = filter;
  int rows = 0;
  for (auto _ : state) {
    tree->lstItems->items.Vacia(true);
    tree->lstItems->selectedIndex = -1;
    int visible = 0;
    rows = tree->FillChildren(top, visible);
    benchmark::DoNotOptimize(visible);
  }
  state.counters["rows"] = rows;
  tree->Close(0);
}

void BM_DataTreeFill(benchmark::State& state) {
  FillTree(state, 1, "");
}
void BM_DataTreeFilterTwoLetters(benchmark::State& state) {
  FillTree(state, 1, "nt");
}
void BM_DataTreeExpandAll(benchmark::State& state) {
  FillTree(state, kFolders, "");
}

// A frame of the tree holding 10,000 rows, scrolled to its middle.
void BM_DataTreeFrame(benchmark::State& state) {
  BenchApp bench;
  if (!bench.loaded()) return state.SkipWithError("default skin or data set not loaded");
  TElementoGPS* top = bench.MakeData(kElements, 1);
  auto* tree = bench.Show<TPageArbolDeDatos>("TPageArbolDeDatos", {top, 0, 0, false, DString(), false});
  if (tree == nullptr) return state.SkipWithError("data tree not shown");
  tree->lstItems->selectedIndex = kElements / 2;
  tree->lstItems->ScrollToItem(kElements / 2);
  for (auto _ : state) bench.app().uiEngine->Invalidate(1);
  tree->Close(0);
}

void BM_ListsFill(benchmark::State& state) {
  BenchApp bench;
  if (!bench.loaded()) return state.SkipWithError("default skin or data set not loaded");
  TElementoGPS* top = bench.MakeData(kElements, 1);
  auto* lists = bench.Show<TPageListas>("TPageListas", {top, 0, 0});
  if (lists == nullptr) return state.SkipWithError("lists page not shown");
  for (auto _ : state) lists->Fill();
  lists->Close(0);
}

}  // namespace

BENCHMARK(BM_DataTreeFill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTreeFilterTwoLetters)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTreeExpandAll)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DataTreeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ListsFill)->Unit(benchmark::kMillisecond);
