// One frame of the map on the demo drive, in full quality (names, with the program's
// TrueType font) and quick quality, at 240x320 and 480x800, beside a memcpy of a frame of
// the same size. Each frame moves the clock 100 ms on, through the same 30 s of the drive
// for every size and quality, so the map follows a moving car through the same scenes.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/IDC.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/WorldTest.h"
#include "platform/win32/Clock.h"
#include "platform/win32/DevicePath.h"
#include "uiengine/elements/Decorations.h"
#include "uiengine/fonts/FontManager.h"

namespace {

struct Fonts {
  TPDAUIEngineFontManager manager;
  DString family;

  Fonts() {
    manager.AddFont(DString("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf"), DString("/tmp"));
    manager.AddFont(DString("/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"), DString("/tmp"));
    if (manager.renderers.count > 0) family = manager.renderers.slots[0]->familyName;
  }
  TPDAUIEngineFontDescriptor Font(int size, int style) {
    TPDAUIEngineFontDescriptor font;
    font.name = family;
    font.size = size;
    font.bold = (style & FONT_STYLE_BOLD) != 0;
    return font;
  }
  TFontFunctionCallbacks Callbacks() {
    TFontFunctionCallbacks c;
    c.user = this;
    c.draw = [](void* user, IDC& dc, const char* text, TRectIG& rect, uint32_t flags, TColorIG color,
                const TColorIG* background, int size, int style) {
      auto* f = static_cast<Fonts*>(user);
      TPDAUIEngineFontDescriptor font = f->Font(size, style);
      f->manager.DrawText(dc, font, color, background, DString(text), rect, int(flags), -1);
      return true;
    };
    c.measure = [](void* user, const char* text, int size, int style) {
      auto* f = static_cast<Fonts*>(user);
      TPDAUIEngineFontDescriptor font = f->Font(size, style);
      return f->manager.MeasureText(font, DString(text), 0, 0);
    };
    return c;
  }
};

// The facade on the demo world, driving, on a device of its own.
struct Demo {
  platform::ManualClock clock{1000};
  TOrvaneEngineInterface engine;
  Fonts fonts;

  Demo() {
    platform::SetClock(&clock);
    char pattern[] = "/tmp/lumtra_map_bench_XXXXXX";
    std::string root = mkdtemp(pattern);
    platform::SetDeviceRoot(root);
    const std::string data = LUMTRA_ENGINE_DATA_DIR;
    TStringNomFitx::SetProgramFolder(data.substr(0, data.rfind('/')).c_str());
    engine.Inicializa0();
    DString error;
    if (!engine.Inicializa1(error)) std::abort();
    engine_test::SetDriveStartTime(engine, 1717408800);
    if (!engine.Inicializa2(error)) std::abort();
    engine.viewer->ExecuteCommandText(167, 0, nullptr, -1);
    engine.viewer->ExecuteCommandText(168, 0, nullptr, -1);
    clock.Advance(60000);
    start = clock.NowMs();
  }
  uint32_t start = 0;
  static Demo& Get() {
    static Demo demo;
    return demo;
  }
};

void BM_RepintateI(benchmark::State& state) {
  Demo& demo = Demo::Get();
  const int width = int(state.range(0)), height = int(state.range(1)), scale = width / 240;
  const bool quick = state.range(2) != 0;
  world::MapState& map = demo.engine.viewer->Mapa();
  map.northUp = false;
  map.mode3D = int(state.range(3));
  IDCdir dc;
  dc.scale = scale;
  dc.SetFontFunctionCallbacks(demo.fonts.Callbacks());
  TRectIG rect(0, 0, width, height);
  TPointIG first(width / 2, height / 2), own(width / 2, height * 3 / 4);
  demo.engine.SetPixelPosMobile(first, own);
  dc.BeginPaintDib(rect, nullptr, 0, 0);
  uint32_t frame = 0;
  for (auto _ : state) {
    demo.clock.Set(demo.start + 100 * (frame++ % 300));
    demo.engine.viewer->RepintateI(dc, &rect, quick);
    benchmark::ClobberMemory();
  }
  dc.EndPaintDib(nullptr);
}
BENCHMARK(BM_RepintateI)
    ->ArgNames({"w", "h", "quick", "3d"})
    ->Args({240, 320, 0, 0})
    ->Args({240, 320, 1, 0})
    ->Args({480, 800, 0, 0})
    ->Args({480, 800, 1, 0})
    ->Args({240, 320, 0, 2})
    ->Args({480, 800, 0, 2})
    ->Unit(benchmark::kMicrosecond);

void BM_MemcpyFrame(benchmark::State& state) {
  size_t bytes = size_t(state.range(0)) * size_t(state.range(1)) * 4;
  std::vector<uint8_t> from(bytes, 1), to(bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), bytes);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_MemcpyFrame)
    ->ArgNames({"w", "h"})
    ->Args({240, 320})
    ->Args({480, 800})
    ->Unit(benchmark::kMicrosecond);

}  // namespace
