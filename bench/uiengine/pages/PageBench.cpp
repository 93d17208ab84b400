// Pages of the default skin under load: a 60-element list page read from XML and from its
// compiled form, and list screens painted full screen, per frame.
//
// The list screens are the scene LVGL's software renderer is usually measured with: a
// title bar and a list of rounded, bordered rows, each a 16 x 16 icon and a one-line label,
// with a scroll bar. At 240 x 320 ten rows show, at 480 x 800 twenty. LVGL paints them in
// about 110 us and 270 us on this kind of machine.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/DefaultSkin.h"
#include "platform/engine/DibIGformat.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "support/TempDir.h"
#include "uiengine/PaintingEngine.h"
#include "uiengine/elements/CompiledPage.h"
#include "uiengine/elements/Page.h"

namespace {

// A page of the title bar (icon, title, clock) and a scrolling list: 6 + 3 x rows elements.
std::string ListPage(const char* pageId, int rows, int titleHeight, int rowHeight) {
  std::string xml = "<page id=\"" + std::string(pageId) + "\">\n";
  xml += "<box id=\"boxTitle\" class=\"titleBar\" minimumHeight=\"" + std::to_string(titleHeight) +
         "\" maximumHeight=\"" + std::to_string(titleHeight) + "\">\n";
  xml += "  <canvas id=\"imgTitle\" class=\"titleIcon\"/>\n";
  xml += "  <label id=\"lblTitle\" class=\"title\" label=\"Favourites\" flex=\"1\"/>\n";
  xml += "  <label id=\"lblClock\" class=\"title\" label=\"12:45\" fontSize=\"11\"/>\n</box>\n";
  xml += "<box id=\"boxList\" layout=\"VerticalScroll\" flex=\"1\" padding=\"4\" scrollmode=\"simple\">\n";
  for (int i = 0; i < rows; i++) {
    std::string h = std::to_string(rowHeight);
    xml += "  <box layout=\"Horizontal\" minimumHeight=\"" + h + "\" maximumHeight=\"" + h +
           "\" align=\"Center\" background=\"#FFFFFF\" border=\"Round 1 #B0BEC5 6\" paddingLeft=\"6\" "
           "paddingInner=\"8\">\n";
    xml +=
        "    <canvas minimumWidth=\"16\" maximumWidth=\"16\" minimumHeight=\"16\" maximumHeight=\"16\" "
        "background=\"%icon16\"/>\n";
    xml += "    <label label=\"Place number " + std::to_string(i + 1) +
           "\" flex=\"1\" fontSize=\"12\"/>\n  </box>\n";
  }
  return xml + "</box>\n</page>\n";
}

// The default skin copied below a temporary device root with its fonts and the bench
// pages, loaded into an engine without a window.
class BenchSkin {
 public:
  BenchSkin() : engine_(clock_) {
    std::string skin = bench_support::CopyDefaultSkin(temp_.path());
    temp_.Write("skins/default/pageBench60.xml", ListPage("pageBench60", 18, 32, 28));
    temp_.Write("skins/default/pageList240.xml", ListPage("pageList240", 12, 30, 24));
    temp_.Write("skins/default/pageList480.xml", ListPage("pageList480", 22, 40, 32));
    WriteIcon(skin + "/icon16.png");
    platform::SetDeviceRoot(temp_.path());
    engine_.skinsPath = "\\skins";
    DString name = "default";
    DString error;
    loaded_ = engine_.LoadSkin(name, "day", "", "", error);
    CompileSkinPages(engine_);
  }
  ~BenchSkin() { platform::SetDeviceRoot(""); }

  bool loaded() const { return loaded_; }
  uiengine_test::PaintingEngine& engine() { return engine_; }

 private:
  static void WriteIcon(const std::string& path) {
    TDibIGformat icon;
    icon.Crea(16, 16, 32, 0, nullptr, true);
    for (int y = 0; y < 16; y++)
      for (int x = 0; x < 16; x++) {
        int dx = x - 8, dy = y - 8;
        icon.PutPixel(x, y, TColorIG::FromRGB(0, 150, 136), dx * dx + dy * dy < 56 ? 255 : 0);
      }
    DString error;
    icon.Guarda(path.c_str(), error);
  }

  testing_support::TempDir temp_;
  platform::ManualClock clock_;
  uiengine_test::PaintingEngine engine_;
  bool loaded_ = false;
};

BenchSkin& Skin() {
  static BenchSkin skin;
  return skin;
}

// A screen whose page file is given.
class BenchScreen : public TPDAUIEngineElementPage {
 public:
  BenchScreen(TPDAUIEngine* owner, const char* file, bool compiled)
      : TPDAUIEngineElementPage(owner), file_(file), compiled_(compiled) {}
  void Load(TPDAUIEngine* owner, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml*, TFicheroKDX*) override {
    LoadPageFile(owner, this, parentElement, file_, compiled_);
  }

 private:
  DString file_;
  bool compiled_;
};

int CountElements(TPDAUIEngineElement* element) {
  int count = 1;
  if (auto* box = dynamic_cast<TPDAUIEngineElementBox*>(element))
    for (int i = 0; i < box->children.count; i++) count += CountElements(box->children.slots[i]);
  return count;
}

void LoadPage(benchmark::State& state, bool compiled) {
  BenchSkin& skin = Skin();
  if (!skin.loaded()) return state.SkipWithError("default skin not loaded");
  int elements = 0;
  for (auto _ : state) {
    BenchScreen page(&skin.engine(), "pageBench60", compiled);
    page.Load(&skin.engine(), nullptr, nullptr, nullptr, nullptr);
    elements = CountElements(&page);
    benchmark::DoNotOptimize(page.children.count);
  }
  state.counters["elements"] = elements;
}

void BM_LoadPageFromXml(benchmark::State& state) {
  LoadPage(state, false);
}
void BM_LoadPageFromCompiled(benchmark::State& state) {
  LoadPage(state, true);
}

// Paints the page alone on the stack, full screen, once per iteration.
void PaintPage(benchmark::State& state, const char* file, int width, int height) {
  BenchSkin& skin = Skin();
  if (!skin.loaded()) return state.SkipWithError("default skin not loaded");
  uiengine_test::PaintingEngine& engine = skin.engine();
  engine.skin.width = width;
  engine.skin.height = height;
  auto page = std::make_unique<BenchScreen>(&engine, file, true);
  engine.ShowPage(page.get(), nullptr);
  for (auto _ : state) engine.PaintNow();
  state.counters["elements"] = CountElements(page.get());
  engine.pages.Elimina(0);
}

void BM_PaintPage60_240x320(benchmark::State& state) {
  PaintPage(state, "pageBench60", 240, 320);
}
void BM_PaintPage60_480x800(benchmark::State& state) {
  PaintPage(state, "pageBench60", 480, 800);
}
void BM_PaintListScene_240x320(benchmark::State& state) {
  PaintPage(state, "pageList240", 240, 320);
}
void BM_PaintListScene_480x800(benchmark::State& state) {
  PaintPage(state, "pageList480", 480, 800);
}

}  // namespace

BENCHMARK(BM_LoadPageFromXml)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadPageFromCompiled)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPage60_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintPage60_480x800)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintListScene_240x320)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintListScene_480x800)->Unit(benchmark::kMicrosecond);
