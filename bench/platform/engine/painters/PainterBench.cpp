// The painters' cost per call on a 240 x 320 screen, with the skin's TrueType text:
// the sign post as the signpost control paints it (laid out afresh, or its layout kept
// from the last paint) and a profile graph's Prepare plus Paint, beside a copy of a whole
// 240 x 320 frame for scale.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/IDC.h"
#include "platform/engine/painters/FrameGraficasInferior.h"
#include "platform/engine/painters/SignPostPaint.h"
#include "platform/win32/Clock.h"
#include "tests/platform/engine/world/WorldTestSupport.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/fonts/FontManager.h"

namespace {

// A 240 x 320 surface whose text goes through the UI engine's TrueType renderer.
class Screen {
 public:
  Screen() {
    TPDAUIEngineSkinSettings::Current = &settings_;
    fonts_.AddFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf",
                   std::filesystem::temp_directory_path().c_str());
    TFontFunctionCallbacks callbacks;
    callbacks.user = this;
    callbacks.draw = [](void* user, IDC& dc, const char* text, TRectIG& rect, uint32_t flags, TColorIG color,
                        const TColorIG* back, int size, int style) {
      TPDAUIEngineFontDescriptor font = static_cast<Screen*>(user)->Font(size, style);
      static_cast<Screen*>(user)->fonts_.DrawText(dc, font, color, back, DString(text), rect, int(flags), -1);
      return true;
    };
    callbacks.measure = [](void* user, const char* text, int size, int style) {
      TPDAUIEngineFontDescriptor font = static_cast<Screen*>(user)->Font(size, style);
      return static_cast<Screen*>(user)->fonts_.MeasureText(font, DString(text), 0, 0);
    };
    dc.SetFontFunctionCallbacks(callbacks);
    dc.BeginPaintDib(TRectIG(0, 0, 240, 320), nullptr, 0, 0);
    dc.SetFont(dc.GetStockFont(dc.CreateStockFont("DejaVuSans", 12, 0, true, 1.0f)));
  }
  ~Screen() { TPDAUIEngineSkinSettings::Current = nullptr; }

  IDCdir dc;

 private:
  TPDAUIEngineFontDescriptor Font(int size, int style) {
    TPDAUIEngineFontDescriptor font;
    font.name = "DejaVuSans";
    font.size = size > 0 ? size : 12;
    font.bold = (style & FONT_STYLE_BOLD) != 0;
    return font;
  }
  TPDAUIEngineSkinSettings settings_;
  TPDAUIEngineFontManager fonts_;
};

const char kSign[] = "#B12|Centre|Market Square";

void BM_FrameCopy240x320(benchmark::State& state) {
  std::vector<uint32_t> from(240 * 320, 0x123456), to(240 * 320);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_FrameCopy240x320);

// Every call lays the sign out from nothing: a text that changed since the last paint.
void BM_SignNewLayoutAndPaint(benchmark::State& state) {
  Screen screen;
  for (auto _ : state) {
    TSignPostPaint sign;
    sign.NewSignPost(screen.dc, kSign, nullptr, 12, true, 0, 999, 2);
    sign.Pinta(screen.dc, TPointIG(4, 40), true, false, 12, true, 0, int(state.range(0)), 2);
  }
}
BENCHMARK(BM_SignNewLayoutAndPaint)->Arg(1)->Arg(2);

// The signpost control's every paint: NewSignPost with the text it had, then Pinta.
void BM_SignSameLayoutAndPaint(benchmark::State& state) {
  Screen screen;
  TSignPostPaint sign;
  for (auto _ : state) {
    sign.NewSignPost(screen.dc, kSign, nullptr, 12, true, 0, 999, 2);
    sign.Pinta(screen.dc, TPointIG(4, 40), true, false, 12, true, 0, int(state.range(0)), 2);
  }
}
BENCHMARK(BM_SignSameLayoutAndPaint)->Arg(1)->Arg(2);

// The graph control's every paint on the moving drive: the clock moves 100 ms a call, so
// each Prepare reads the route again.
void BM_GraphPrepareAndPaint(benchmark::State& state) {
  platform::ScopedManualClock clock{1000};
  TOrvaneEngineInterface engine;
  worldtest::StartDemo(engine.Mundo().motor, 1000);
  clock->Advance(60000);
  Screen screen;
  TFrameGraficasInferior_Ruta graph;
  graph.Inicializa(&engine.Mundo());
  for (int i = 0; i < state.range(0); ++i) graph.ZoomIn();
  for (auto _ : state) {
    clock->Advance(100);
    graph.Prepare();
    graph.Paint(screen.dc, TRectIG(0, 200, 240, 290), true, 1.0f);
  }
}
BENCHMARK(BM_GraphPrepareAndPaint)->Arg(0)->Arg(3);

}  // namespace
