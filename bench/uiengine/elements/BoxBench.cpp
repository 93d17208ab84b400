// One frame of a full screen (240 x 320) holding a box of 500 children: arranging it
// (every SetBounds measures the children again) and painting it, per layout kind.
#include <benchmark/benchmark.h>

#include "platform/engine/IDC.h"
#include "platform/win32/Clock.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

const int kScreenWidth = 240;
const int kScreenHeight = 320;
const int kChildren = 500;

// The engine without a window.
class BenchEngine : public TPDAUIEngine {
 public:
  int RunModalLoop(int) override { return 1; }
  bool ShowMessageBox(const DString&, const DString&) override { return true; }
  void Invalidate(int) override {}
  void InvalidateElement(TPDAUIEngineElement*) override {}
  bool HasHardwareKeyboard() override { return false; }
  bool HasHardwareKeyboardMultiplexed() override { return false; }
  bool HasHardwareMouse() override { return true; }
  bool HasHardwareMouseTouchScreen() override { return true; }
  bool HasHardwareMouseTouchScreenDouble() override { return false; }
  void SetWindowMode(int, bool) override {}
};

// A page whose only child is a box of 500 rows, each a small box with a coloured
// background and a border, as list rows are.
class Screen {
 public:
  explicit Screen(int layout) : page_(&engine_) {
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
      row->border[StateNormal].style = BorderBottom;
      row->border[StateNormal].width = 1;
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
  BenchEngine engine_;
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
BENCHMARK_CAPTURE(BM_Layout, Vertical, LayoutVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, Vertical, LayoutVertical)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(BM_Paint, VerticalScroll, LayoutVerticalScroll)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ScrolledFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
