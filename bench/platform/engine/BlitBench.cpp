// Full-screen draws of the drawing context at the device's two screen sizes, beside a
// memcpy of the same bytes (the physical limit), and the present of a frame: the double
// buffer shown on a full-screen window through the window's device context, which is the
// copy every frame of the program ends with. Arguments: width, height.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
#include "platform/engine/IDC.h"
#include "platform/win32/Gdi.h"
#include "platform/win32/HeadlessDisplay.h"
#include "platform/win32/Win32.h"

namespace {

const TColorIG kKey(0xFF00FF);

TDibIG Picture(int width, int height, bool alpha, bool withKey) {
  TDibIG dib;
  dib.Crea(width, -height, 32, 0, nullptr, alpha);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      bool key = withKey && (x / 8 + y / 8) % 10 == 0;
      dib.PutPixel(x, y, key ? kKey : TColorIG::FromRGB(x & 0xFF, y & 0xFF, (x ^ y) & 0xFF),
                   (x * 3 + y) & 0xFF);
    }
  return dib;
}

void SetBytes(benchmark::State& state, int width, int height) {
  state.SetBytesProcessed(int64_t(state.iterations()) * width * height * 4);
}

void BM_Memcpy(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  std::vector<uint8_t> from(size_t(width) * height * 4, 7), to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size());
    benchmark::ClobberMemory();
  }
  SetBytes(state, width, height);
}

// The screen of the benchmark's arguments.
TRectIG Screen(const benchmark::State& state) {
  return TRectIG(0, 0, static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
}

// One draw per iteration onto a screen-sized surface.
template <class Draw>
void DrawOnScreen(benchmark::State& state, Draw draw) {
  TRectIG screen = Screen(state);
  IDCdir dc;
  dc.BeginPaintDib(screen, nullptr, -1, -1);
  for (auto _ : state) {
    draw(dc, screen);
    benchmark::ClobberMemory();
  }
  SetBytes(state, screen.Width(), screen.Height());
}

// The 32-bit back buffer of a page copied whole onto the screen buffer.
void BM_FullScreenBlit32(benchmark::State& state) {
  TDibIG picture = Picture(Screen(state).Width(), Screen(state).Height(), false, false);
  DrawOnScreen(state, [&](IDC& dc, const TRectIG& all) { dc.StretchDIBits(all, all, &picture); });
}

// A skin image at half size stretched over the whole screen, leaving its key colour out.
void BM_KeyColourStretch(benchmark::State& state) {
  TRectIG half(0, 0, Screen(state).Width() / 2, Screen(state).Height() / 2);
  TDibIG picture = Picture(half.Width(), half.Height(), false, true);
  DrawOnScreen(state,
               [&](IDC& dc, const TRectIG& all) { dc.StretchDIBits_Transparent(all, half, &picture, kKey); });
}

// A full-screen image with per-pixel alpha (a page transition frame).
void BM_AlphaBlend32(benchmark::State& state) {
  TDibIG picture = Picture(Screen(state).Width(), Screen(state).Height(), true, false);
  TAdvStetchDIBitsData data;
  data.alpha = 128;
  DrawOnScreen(state, [&](IDC& dc, const TRectIG& all) { dc.StretchDIBits_Adv(all, all, &picture, data); });
}

// A skin image as the skin loader leaves it (premultiplied alpha, the key colour) drawn
// unstretched over the whole screen: mostly wholly opaque or wholly clear pixels.
void BM_SkinImageBlend(benchmark::State& state) {
  TDibIG picture = Picture(Screen(state).Width(), Screen(state).Height(), true, true);
  for (int y = 0; y < picture.AbsHeight(); ++y)
    for (int x = 0; x < picture.Width(); ++x) {
      int band = (x / 24 + y / 16) % 4;  // clear, opaque, opaque, anti-aliased edge
      int opacity;
      TColorIG colour = picture.GetPixel(x, y, &opacity);
      picture.PutPixel(x, y, colour, band == 0 ? 0 : (band == 3 ? opacity : 255));
    }
  picture.Set_PreMultiplied(false);
  DrawOnScreen(state,
               [&](IDC& dc, const TRectIG& all) { dc.StretchDIBits_Transparent(all, all, &picture, kKey); });
}

// The rows of a list: each a rounded outline drawn with a 2-pixel pen over a filled row.
void BM_RoundedRows(benchmark::State& state) {
  constexpr int kRowHeight = 32;
  int rows = Screen(state).Height() / (kRowHeight + 4);
  DrawOnScreen(state, [&](IDC& dc, const TRectIG& all) {
    for (int i = 0; i < rows; ++i) {
      int top = 4 + i * (kRowHeight + 4);
      TRectIG row(4, top, all.right - 4, top + kRowHeight);
      dc.SetBrush(TColorIG(0xFFFFFF), 0);
      dc.Rectangle(row);
      dc.SetPen(TColorIG(0xC5BEB0), 2, 0);
      dc.Rectangle_Arrodonit_Vacio(row, 6);
    }
  });
  state.counters["rows"] = rows;
}

LRESULT PlainWindowProc(HWND window, UINT message, WPARAM w, LPARAM l) {
  return DefWindowProcW(window, message, w, l);
}

// A full-screen window on the headless screen with a double buffer of its size, the
// buffer holding a picture; each Present shows the whole buffer on the window.
class PresentedWindow {
 public:
  PresentedWindow(int width, int height) {
    platform::UseHeadlessDisplay(platform::DisplayConfig{width, height, 96});
    WNDCLASSW wc{};
    wc.lpfnWndProc = PlainWindowProc;
    wc.lpszClassName = u"PresentBench";
    RegisterClassW(&wc);
    window_ = CreateWindowExW(0, u"PresentBench", u"", WS_POPUP | WS_VISIBLE, 0, 0, width, height, nullptr,
                              nullptr, nullptr, nullptr);
    dc_.scaleX = float(width);
    dc_.scaleY = float(height);
    paintDC_ = GetDC(window_);
    dc_.BeginPaintDBuffer(paintDC_, window_, -1, true);
    dc_.StretchDIBits(TRectIG(0, 0, width, height), TRectIG(0, 0, width, height),
                      &(picture_ = Picture(width, height, false, false)));
    dc_.EndPaintDBuffer(nullptr);
  }
  ~PresentedWindow() {
    ReleaseDC(window_, paintDC_);
    DestroyWindow(window_);
    UnregisterClassW(u"PresentBench", nullptr);
    platform::ResetDisplay();
  }
  void Present() {
    dc_.BeginPaintDBuffer(paintDC_, window_, -1, true);
    dc_.EndPaintDBuffer(nullptr);
  }

 private:
  HWND window_ = nullptr;
  HDC paintDC_ = nullptr;
  IDCdir dc_;
  TDibIG picture_;
};

void BM_PresentFrame(benchmark::State& state) {
  PresentedWindow window(Screen(state).Width(), Screen(state).Height());
  for (auto _ : state) {
    window.Present();
    benchmark::ClobberMemory();
  }
  SetBytes(state, Screen(state).Width(), Screen(state).Height());
}

// The present against a memcpy of the frame's bytes, in alternating rounds.
void BM_PresentAgainstMemcpy(benchmark::State& state) {
  int width = Screen(state).Width(), height = Screen(state).Height();
  PresentedWindow window(width, height);
  std::vector<uint8_t> from(size_t(width) * height * 4, 7), to(from.size());
  std::string name = "present-" + std::to_string(width) + "x" + std::to_string(height) + "-vs-memcpy";
  bench_support::ReportRatio(
      state, name.c_str(), [&] { window.Present(); },
      [&] {
        std::memcpy(to.data(), from.data(), from.size());
        benchmark::ClobberMemory();
      });
}

#define SCREENS Args({240, 320})->Args({480, 800})
BENCHMARK(BM_Memcpy)->SCREENS;
BENCHMARK(BM_FullScreenBlit32)->SCREENS;
BENCHMARK(BM_KeyColourStretch)->SCREENS;
BENCHMARK(BM_AlphaBlend32)->SCREENS;
BENCHMARK(BM_SkinImageBlend)->SCREENS;
BENCHMARK(BM_RoundedRows)->SCREENS;
BENCHMARK(BM_PresentFrame)->SCREENS;
BENCHMARK(BM_PresentAgainstMemcpy)->SCREENS->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
