// One frame of a full screen (240 x 320) holding a box of 500 children: arranging it
// (every SetBounds measures the children again) and painting it, per layout kind.
#include <benchmark/benchmark.h>

#include "platform/engine/IDC.h"
#include "platform/win32/Clock.h"
#include "tests/uiengine/TestEngine.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

const int kScreenWidth = 240;
const int kScreenHeight = 320;
const int kChildren = 500;

// A page whose only child is a box of 500 rows, each a small box with a coloured
// background and (as list rows have) a bottom border.
class Screen {
 public:
  explicit Screen(int layout, bool bordered = true) : engine_(*clock_), page_(&engine_) {
    page_.Load(&engine_, nullptr, nullptr, nullptr, nullptr);
    box_ = new TPDAUIEngineElementBox();
    box_->layout = layout;
    box_->flex = 1;
    page_.AddChild(box_, nullptr, nullptr);
    box_->layoutColumns = 10;
    box_->layoutRows = 50;
    for (int i = 0; i < kChildren; i++) {
      auto* row = new TPDAUIEngineElementBox();
      row->minimumHeight = 24;
      row->minimumWidth = 20;
      row->background[StateNormal].kind = BackgroundColor;
      row->background[StateNormal].color = i % 2 ? TColoresIG::F_LtGray : TColoresIG::F_White;
      row->border[StateNormal].style = bordered ? BorderBottom : BorderNone;
      row->border[StateNormal].width = bordered ? 1 : 0;
      box_->AddChild(row, nullptr, nullptr);
    }
    dc_.BeginPaintDib(TRectIG(0, 0, kScreenWidth, kScreenHeight), nullptr, 0, 0);
    Layout();
  }
  ~Screen() { dc_.Cerrar(); }

  void Layout() { page_.TPDAUIEngineElementBox::SetBounds(0, 0, kScreenWidth, kScreenHeight); }
  void Paint() { page_.TPDAUIEngineElementBox::Paint(dc_, 0, 0); }
  TPDAUIEngineElementBox* box() { return box_; }

 private:
  platform::ScopedManualClock clock_;
  uiengine_test::TestEngine engine_;
  TPDAUIEngineElementPage page_;
  TPDAUIEngineElementBox* box_;
  IDCdir dc_;
};

void BM_Frame(benchmark::State& state, int layout) {
  Screen screen(layout);
  for (auto _ : state) {
    screen.Layout();
    screen.Paint();
  }
  state.SetLabel("layout + paint, 500 children");
}

void BM_Layout(benchmark::State& state, int layout) {
  Screen screen(layout);
  for (auto _ : state) screen.Layout();
}

void BM_Paint(benchmark::State& state, int layout) {
  Screen screen(layout);
  for (auto _ : state) screen.Paint();
}

// Rows without borders: what the box itself costs, apart from the line drawing of the
// drawing context (which plots every pixel of a line, on the surface or not).
void BM_FrameBorderless(benchmark::State& state, int layout) {
  Screen screen(layout, false);
  for (auto _ : state) {
    screen.Layout();
    screen.Paint();
  }
}

// A list scrolled to its middle, as a kinetic motion paints it.
void BM_ScrolledFrame(benchmark::State& state) {
  Screen screen(LayoutVerticalScroll);
  TPDAUIEngineElementVScrollBar* bar = screen.box()->scrollBar;
  for (auto _ : state) {
    screen.Layout();
    bar->position = bar->contentSize / 2;
    screen.Paint();
  }
}

BENCHMARK_CAPTURE(BM_Frame, Vertical, LayoutVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, VerticalScroll, LayoutVerticalScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Flow, LayoutFlow)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Frame, Table, LayoutTable)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_FrameBorderless, Vertical, LayoutVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Layout, Vertical, LayoutVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Vertical, LayoutVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, VerticalScroll, LayoutVerticalScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrolledFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
