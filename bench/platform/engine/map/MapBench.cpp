// One frame of the map on the demo drive, in full quality (names, with the program's
// TrueType font) and quick quality, at 240x320 and 480x800, beside a memcpy of a frame of
// the same size. Each frame moves the clock 100 ms on, through the same 30 s of the drive
// for every size and quality, so the map follows a moving car through the same scenes.
//
// Against cairo: the wide lines of one quick frame of the map (roads, routes, tracks and
// symbols' strokes), recorded as the map draws them, are replayed by our drawing context
// and by cairo (round caps and joins, its default anti-aliasing) onto a surface of the
// frame's size; and the whole quick frame is measured against cairo's replay of its lines.
#include <benchmark/benchmark.h>
#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "bench/support/Ratio.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/IDC.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/StrokeRecorder.h"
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

// The wide lines of a frame as they were stroked, widths given for every point.
class FrameLines : public TStrokeRecorder {
 public:
  struct Line {
    std::vector<TPointFIG> points;
    std::vector<float> widths;
    bool perPoint = false;
    TColorIG colour;
  };
  void Stroke(const TPointFIG* points, const float* widths, float width, int count,
              TColorIG colour) override {
    Line line;
    line.points.assign(points, points + count);
    line.perPoint = widths != nullptr;
    line.widths =
        widths ? std::vector<float>(widths, widths + count) : std::vector<float>(size_t(count), width);
    line.colour = colour;
    lines.push_back(std::move(line));
  }
  std::vector<Line> lines;
};

// One quick, flat frame of the drive 15 s in, painted by the map at the size given.
class QuickFrame {
 public:
  QuickFrame(int width, int height) : rect_(0, 0, width, height) {
    Demo& demo = Demo::Get();
    dc_.scale = width / 240;
    dc_.SetFontFunctionCallbacks(demo.fonts.Callbacks());
    dc_.BeginPaintDib(rect_, nullptr, 0, 0);
  }
  ~QuickFrame() { dc_.EndPaintDib(nullptr); }
  void Paint() {
    Demo& demo = Demo::Get();
    world::MapState& map = demo.engine.viewer->Mapa();
    map.northUp = false;
    map.mode3D = 0;
    TPointIG first(rect_.Width() / 2, rect_.Height() / 2), own(rect_.Width() / 2, rect_.Height() * 3 / 4);
    demo.engine.SetPixelPosMobile(first, own);
    demo.clock.Set(demo.start + 15000);
    demo.engine.viewer->RepintateI(dc_, &rect_, true);
  }
  FrameLines Record() {
    FrameLines lines;
    SetStrokeRecorder(&lines);
    Paint();
    SetStrokeRecorder(nullptr);
    return lines;
  }

 private:
  TRectIG rect_;
  IDCdir dc_;
};

// The lines stroked again by our drawing context, each as the map stroked it.
class OurReplay {
 public:
  OurReplay(const FrameLines& lines, int width, int height) : lines_(lines) {
    dc_.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, 0, 0);
  }
  ~OurReplay() { dc_.EndPaintDib(nullptr); }
  void Draw() {
    for (const FrameLines::Line& line : lines_.lines) {
      dc_.SetPen(line.colour, 1, 0);
      if (line.perPoint)
        dc_.PolylineWide(line.points.data(), line.widths.data(), int(line.points.size()));
      else
        dc_.PolylineWide(line.points.data(), int(line.points.size()), line.widths[0]);
    }
  }

 private:
  const FrameLines& lines_;
  IDCdir dc_;
};

// The lines stroked by cairo: one path per line at its width (the mean of its widths where
// they vary, which a flat map's lines do not), round caps and joins.
class CairoReplay {
 public:
  CairoReplay(const FrameLines& lines, int width, int height) : lines_(lines) {
    surface_ = cairo_image_surface_create(CAIRO_FORMAT_RGB24, width, height);
    cairo_ = cairo_create(surface_);
    cairo_set_line_cap(cairo_, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cairo_, CAIRO_LINE_JOIN_ROUND);
  }
  ~CairoReplay() {
    cairo_destroy(cairo_);
    cairo_surface_destroy(surface_);
  }
  void Draw() {
    for (const FrameLines::Line& line : lines_.lines) {
      cairo_set_source_rgb(cairo_, line.colour.R() / 255.0, line.colour.G() / 255.0, line.colour.B() / 255.0);
      double sum = 0;
      for (float w : line.widths) sum += w;
      cairo_set_line_width(cairo_, sum / double(line.widths.size()));
      cairo_move_to(cairo_, line.points[0].x, line.points[0].y);
      for (size_t i = line.points.size() == 1 ? 0 : 1; i < line.points.size(); ++i)
        cairo_line_to(cairo_, line.points[i].x, line.points[i].y);
      cairo_stroke(cairo_);
    }
    cairo_surface_flush(surface_);
  }

 private:
  const FrameLines& lines_;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cairo_ = nullptr;
};

int VaryingWidths(const FrameLines& lines) {
  int varying = 0;
  for (const FrameLines::Line& line : lines.lines)
    varying +=
        std::any_of(line.widths.begin(), line.widths.end(), [&](float w) { return w != line.widths[0]; });
  return varying;
}

// The lines of the first quick frame at that size, recorded once for both benches.
const FrameLines& RecordedLines(int width, int height) {
  static std::map<std::pair<int, int>, FrameLines> recorded;
  auto found = recorded.find({width, height});
  if (found == recorded.end()) {
    QuickFrame frame(width, height);
    frame.Paint();  // the view settles on its first frame
    found = recorded.emplace(std::make_pair(width, height), frame.Record()).first;
  }
  return found->second;
}

std::string SizeName(int width, int height) {
  return std::to_string(width) + "x" + std::to_string(height);
}

void BM_MapLinesAgainstCairo(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const FrameLines& lines = RecordedLines(width, height);
  OurReplay ours(lines, width, height);
  CairoReplay cairo(lines, width, height);
  bench_support::ReportRatio(
      state, ("map-roads-" + SizeName(width, height) + "-vs-cairo").c_str(), [&] { ours.Draw(); },
      [&] { cairo.Draw(); });
  state.counters["lines"] = double(lines.lines.size());
  state.counters["varying_widths"] = VaryingWidths(lines);
}
BENCHMARK(BM_MapLinesAgainstCairo)
    ->Args({240, 320})
    ->Args({480, 800})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

void BM_QuickFrameAgainstCairoLines(benchmark::State& state) {
  const int width = int(state.range(0)), height = int(state.range(1));
  const FrameLines& lines = RecordedLines(width, height);
  QuickFrame frame(width, height);
  CairoReplay cairo(lines, width, height);
  bench_support::ReportRatio(
      state, ("map-quick-" + SizeName(width, height) + "-vs-cairo").c_str(), [&] { frame.Paint(); },
      [&] { cairo.Draw(); });
}
BENCHMARK(BM_QuickFrameAgainstCairoLines)
    ->Args({240, 320})
    ->Args({480, 800})
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

}  // namespace
