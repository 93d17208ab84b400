// Drawing a 200-glyph paragraph with a warm glyph cache, beside FreeType rendering the
// same glyphs (the cost the cache saves on every frame).
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H

#include <string>

#include "platform/engine/IDC.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/fonts/FontRendererTTF.h"

namespace {

constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// 200 glyphs, blanks included: a wrapped paragraph of a navigation screen.
std::string Paragraph() {
  std::string text;
  const char* words = "Turn right onto Hauptstrasse then keep left at the fork towards Zaragoza 42 km ";
  while (text.size() < 200) text += words;
  return text.substr(0, 200);
}

void BM_DrawParagraphWarmCache(benchmark::State& state) {
  TPDAUIEngineSkinSettings settings;
  TPDAUIEngineSkinSettings::Current = &settings;
  TPDAUIEngineFontManager manager;
  manager.AddFont(kFontFile, "/tmp");
  TPDAUIEngineFontDescriptor font;
  font.name = "DejaVuSans";
  font.size = 16;
  DString text = Paragraph().c_str();
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 240, 320), nullptr, 0, 0);
  TRectIG rect(4, 4, 236, 316);
  manager.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, rect, TextWordBreak, -1);
  for (auto _ : state) {
    TRectIG r = rect;
    benchmark::DoNotOptimize(manager.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, r, TextWordBreak, -1));
  }
  dc.EndPaintDib(nullptr);
  TPDAUIEngineSkinSettings::Current = nullptr;
}
BENCHMARK(BM_DrawParagraphWarmCache);

void BM_FreeTypeRendersTheSameGlyphs(benchmark::State& state) {
  TPDAUIEngineSkinSettings settings;
  TPDAUIEngineSkinSettings::Current = &settings;
  // The pixel size the renderer picked for the descriptor's size.
  TPDAUIEngineFontRendererTTF renderer(kFontFile, "/tmp");
  TPDAUIEngineFontDescriptor font;
  font.size = 16;
  int pixelSize = renderer.GetSize(font)->pixelSize;
  FT_Library library;
  FT_Face face;
  FT_Init_FreeType(&library);
  FT_New_Face(library, kFontFile, 0, &face);
  FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(pixelSize));
  std::string text = Paragraph();
  for (auto _ : state) {
    for (char c : text) benchmark::DoNotOptimize(FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  TPDAUIEngineSkinSettings::Current = nullptr;
}
BENCHMARK(BM_FreeTypeRendersTheSameGlyphs);

}  // namespace
