// Full-screen draws of the drawing context at the device's two screen sizes, beside a
// memcpy of the same bytes (the physical limit). Arguments: width, height.
#include <benchmark/benchmark.h>

#include <cstring>
#include <vector>

#include "platform/engine/IDC.h"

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

// The 32-bit back buffer of a page copied whole onto the screen buffer.
void BM_FullScreenBlit32(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  TDibIG picture = Picture(width, height, false, false);
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, -1, -1);
  TRectIG all(0, 0, width, height);
  for (auto _ : state) {
    dc.StretchDIBits(all, all, &picture);
    benchmark::ClobberMemory();
  }
  SetBytes(state, width, height);
}

// A skin image at half size stretched over the whole screen, leaving its key colour out.
void BM_KeyColourStretch(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  TDibIG picture = Picture(width / 2, height / 2, false, true);
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, -1, -1);
  for (auto _ : state) {
    dc.StretchDIBits_Transparent(TRectIG(0, 0, width, height), TRectIG(0, 0, width / 2, height / 2), &picture,
                                 kKey);
    benchmark::ClobberMemory();
  }
  SetBytes(state, width, height);
}

// A full-screen image with per-pixel alpha (a page transition frame).
void BM_AlphaBlend32(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  TDibIG picture = Picture(width, height, true, false);
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, -1, -1);
  TRectIG all(0, 0, width, height);
  TAdvStetchDIBitsData data;
  data.alpha = 128;
  for (auto _ : state) {
    dc.StretchDIBits_Adv(all, all, &picture, data);
    benchmark::ClobberMemory();
  }
  SetBytes(state, width, height);
}

// A skin image as the skin loader leaves it (premultiplied alpha, the key colour) drawn
// unstretched over the whole screen: mostly wholly opaque or wholly clear pixels.
void BM_SkinImageBlend(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  TDibIG picture = Picture(width, height, true, true);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      int band = (x / 24 + y / 16) % 4;  // clear, opaque, opaque, anti-aliased edge
      int opacity;
      picture.GetPixel(x, y, &opacity);
      picture.PutPixel(x, y, picture.GetPixel(x, y), band == 0 ? 0 : (band == 3 ? opacity : 255));
    }
  picture.Set_PreMultiplied(false);
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, -1, -1);
  TRectIG all(0, 0, width, height);
  for (auto _ : state) {
    dc.StretchDIBits_Transparent(all, all, &picture, kKey);
    benchmark::ClobberMemory();
  }
  SetBytes(state, width, height);
}

// The rows of a list: each a rounded outline drawn with a 2-pixel pen over a filled row.
void BM_RoundedRows(benchmark::State& state) {
  int width = static_cast<int>(state.range(0)), height = static_cast<int>(state.range(1));
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, width, height), nullptr, -1, -1);
  int rowHeight = 32, rows = height / (rowHeight + 4);
  for (auto _ : state) {
    for (int i = 0; i < rows; ++i) {
      TRectIG row(4, 4 + i * (rowHeight + 4), width - 4, 4 + i * (rowHeight + 4) + rowHeight);
      dc.SetBrush(TColorIG(0xFFFFFF), 0);
      dc.Rectangle(row);
      dc.SetPen(TColorIG(0xC5BEB0), 2, 0);
      dc.Rectangle_Arrodonit_Vacio(row, 6);
    }
    benchmark::ClobberMemory();
  }
  state.counters["rows"] = rows;
}

#define SCREENS Args({240, 320})->Args({480, 800})
BENCHMARK(BM_Memcpy)->SCREENS;
BENCHMARK(BM_FullScreenBlit32)->SCREENS;
BENCHMARK(BM_KeyColourStretch)->SCREENS;
BENCHMARK(BM_AlphaBlend32)->SCREENS;
BENCHMARK(BM_SkinImageBlend)->SCREENS;
BENCHMARK(BM_RoundedRows)->SCREENS;

}  // namespace
