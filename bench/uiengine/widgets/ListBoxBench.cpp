// One frame of a 10 000-row list box on a 240 x 320 screen, drawn with a TrueType font:
// the screen painted as it stands, and the list moved by one row before each paint, by
// the scroll position (a drag or the wheel) and by the Down key (selection, scrolling to
// it and its command). A frame must stay well under a millisecond.
//
// The scroll by one row at 1,000, 10,000 and 100,000 rows, and its cost at 100,000 rows
// against 1,000 in alternating rounds: painting must not depend on the row count or the
// place in the list (the ratio stays within 1.2).
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/support/Ratio.h"
#include "platform/engine/IDC.h"
#include "platform/win32/Clock.h"
#include "uiengine/TestEngine.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kRows = 10000;
constexpr int kWidth = 240;
constexpr int kHeight = 320;

class ListScreen {
 public:
  explicit ListScreen(int rows = kRows) : engine(*clock), page(&engine) {
    engine.tempPath = "/tmp";
    engine.AddFont(kFontFile);
    page.Load(&engine, nullptr, nullptr, nullptr, nullptr);
    engine.pages.Inserta(&page);
    list = new TPDAUIEngineElementListBox();
    list->font.name = "DejaVuSans";
    list->font.size = 14;
    list->showDescription = true;
    page.AddChild(list, nullptr, nullptr);
    for (int i = 0; i < rows; i++) {
      TPDAUIEngineElementListBox::ListBoxItem item(("Calle Mayor " + std::to_string(i)).c_str(), nullptr, i);
      item.description = "Zaragoza";
      list->items.Inserta(&item);
    }
    list->SetBounds(0, 0, kWidth, kHeight);
    list->selectedIndex = rows / 2;
    list->ScrollToItem(list->selectedIndex);
    dc.BeginPaintDib(TRectIG(0, 0, kWidth, kHeight), nullptr, 0, 0);
  }
  ~ListScreen() {
    dc.EndPaintDib(nullptr);
    page.RemoveAllChildren();
    engine.pages.Vacia(false);
  }

  platform::ScopedManualClock clock;
  uiengine_test::TestEngine engine;
  TPDAUIEngineElementPage page;
  TPDAUIEngineElementListBox* list = nullptr;
  IDCdir dc;
};

void BM_PaintOneScreenOf10000Rows(benchmark::State& state) {
  ListScreen screen;
  for (auto _ : state) screen.list->Paint(screen.dc, 0, 0);
}
BENCHMARK(BM_PaintOneScreenOf10000Rows)->Unit(benchmark::kMicrosecond);

// The list moved on by one row and painted; from the end it starts again at the top.
void ScrollOneRowAndPaint(ListScreen& screen) {
  TPDAUIEngineElementVScrollBar& bar = screen.list->scrollBar;
  bar.position += screen.list->itemHeight + screen.list->padding.inner;
  if (bar.position > bar.contentSize - bar.pageSize) bar.position = 0;
  screen.list->Paint(screen.dc, 0, 0);
}

void BM_ScrollOneRowAndPaint(benchmark::State& state) {
  ListScreen screen(static_cast<int>(state.range(0)));
  for (auto _ : state) ScrollOneRowAndPaint(screen);
}
BENCHMARK(BM_ScrollOneRowAndPaint)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMicrosecond);

void BM_ScrollAt100000RowsAgainst1000(benchmark::State& state) {
  ListScreen many(100000), few(1000);
  bench_support::ReportRatio(
      state, "list-scroll-100000-vs-1000", [&] { ScrollOneRowAndPaint(many); },
      [&] { ScrollOneRowAndPaint(few); });
}
LUMTRA_RATIO_BENCHMARK(BM_ScrollAt100000RowsAgainst1000);

void BM_DownKeyAndPaint(benchmark::State& state) {
  ListScreen screen;
  for (auto _ : state) {
    bool handled = false, suppress = false;
    if (screen.list->selectedIndex >= kRows - 1) screen.list->selectedIndex = 0;
    screen.list->OnKeyDown(40, &handled, &suppress);
    screen.list->Paint(screen.dc, 0, 0);
  }
}
BENCHMARK(BM_DownKeyAndPaint)->Unit(benchmark::kMicrosecond);

}  // namespace
