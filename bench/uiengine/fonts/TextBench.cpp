// Drawing a 200-glyph paragraph with a warm glyph cache, beside FreeType rendering the
// same glyphs (the cost the cache saves on every frame), and against FreeType's own caches
// doing the same work: the paragraph wrapped at blanks into the same width, each glyph's
// coverage from the small-bitmap cache blended in the same colour onto a 32-bit surface of
// the same size, in alternating rounds.
#include <benchmark/benchmark.h>
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_CACHE_H

#include <cstdint>
#include <string>
#include <vector>

#include "bench/support/Ratio.h"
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

// Our side of the paragraph benches: the font manager wrapping and blending the paragraph
// into a 240 x 320 frame.
struct ParagraphScene {
  TPDAUIEngineSkinSettings settings;
  TPDAUIEngineFontManager manager;
  TPDAUIEngineFontDescriptor font;
  std::string paragraph = Paragraph();
  DString text = paragraph.c_str();
  IDCdir dc;
  const TRectIG rect{4, 4, 236, 316};

  ParagraphScene() {
    TPDAUIEngineSkinSettings::Current = &settings;
    manager.AddFont(kFontFile, "/tmp");
    font.name = "DejaVuSans";
    font.size = 16;
    dc.BeginPaintDib(TRectIG(0, 0, 240, 320), nullptr, 0, 0);
  }
  ~ParagraphScene() {
    dc.EndPaintDib(nullptr);
    TPDAUIEngineSkinSettings::Current = nullptr;
  }
  void Draw() {
    TRectIG r = rect;
    benchmark::DoNotOptimize(
        manager.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, r, TextWordBreak, -1));
  }
};

void BM_DrawParagraphWarmCache(benchmark::State& state) {
  ParagraphScene scene;
  scene.Draw();
  for (auto _ : state) scene.Draw();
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
    for (char c : text)
      benchmark::DoNotOptimize(FT_Load_Char(face, static_cast<unsigned char>(c), FT_LOAD_RENDER));
  }
  FT_Done_Face(face);
  FT_Done_FreeType(library);
  TPDAUIEngineSkinSettings::Current = nullptr;
}
BENCHMARK(BM_FreeTypeRendersTheSameGlyphs);

// The paragraph drawn with FreeType's face, character map and small-bitmap caches.
class CachedFreeTypeText {
 public:
  CachedFreeTypeText(int pixelSize, int width, int height) : width_(width), height_(height) {
    FT_Init_FreeType(&library_);
    FTC_Manager_New(library_, 1, 1, 0, &OpenFace, nullptr, &manager_);
    FTC_CMapCache_New(manager_, &cmaps_);
    FTC_SBitCache_New(manager_, &bitmaps_);
    type_.face_id = const_cast<char*>(kFontFile);
    type_.width = 0;
    type_.height = static_cast<FT_UInt>(pixelSize);
    type_.flags = FT_LOAD_DEFAULT | FT_LOAD_RENDER;
    FTC_ScalerRec scaler{type_.face_id, 0, type_.height, 1, 0, 0};
    FT_Size size = nullptr;
    FTC_Manager_LookupSize(manager_, &scaler, &size);
    ascender_ = static_cast<int>(size->metrics.ascender >> 6);
    lineHeight_ = static_cast<int>(size->metrics.height >> 6);
    pixels_.assign(size_t(width) * size_t(height), 0xFF000000u);
  }
  ~CachedFreeTypeText() {
    FTC_Manager_Done(manager_);
    FT_Done_FreeType(library_);
  }

  // Lays the text out in the rectangle, wrapping at blanks, and blends it in `colour`.
  void Draw(const std::string& text, int left, int top, int right, uint32_t colour) {
    int x = left, y = top;
    size_t i = 0;
    while (i < text.size()) {
      size_t end = text.find(' ', i);
      if (end == std::string::npos) end = text.size();
      int word = 0;
      for (size_t k = i; k < end; ++k) word += Glyph(text[k])->xadvance;
      if (x > left && x + word > right) {
        x = left;
        y += lineHeight_;
      }
      for (size_t k = i; k < end; ++k) x += Blend(Glyph(text[k]), x, y + ascender_, colour);
      if (end < text.size()) x += Glyph(' ')->xadvance;
      i = end + 1;
    }
  }

 private:
  static FT_Error OpenFace(FTC_FaceID id, FT_Library library, FT_Pointer, FT_Face* face) {
    return FT_New_Face(library, static_cast<const char*>(id), 0, face);
  }
  FTC_SBit Glyph(char c) {
    FT_UInt index = FTC_CMapCache_Lookup(cmaps_, type_.face_id, -1, static_cast<unsigned char>(c));
    FTC_SBit bit = nullptr;
    FTC_SBitCache_Lookup(bitmaps_, &type_, index, &bit, nullptr);
    return bit;
  }
  int Blend(FTC_SBit bit, int x, int baseline, uint32_t colour) {
    for (int row = 0; row < bit->height; ++row) {
      int py = baseline - bit->top + row;
      if (py < 0 || py >= height_) continue;
      const uint8_t* cover = bit->buffer + row * bit->pitch;
      uint32_t* out = pixels_.data() + size_t(py) * size_t(width_);
      for (int col = 0; col < bit->width; ++col) {
        int px = x + bit->left + col;
        uint32_t a = cover[col];
        if (a == 0 || px < 0 || px >= width_) continue;
        uint32_t d = out[px], k = 255 - a;
        uint32_t r = (((colour >> 16) & 0xFF) * a + ((d >> 16) & 0xFF) * k) / 255;
        uint32_t g = (((colour >> 8) & 0xFF) * a + ((d >> 8) & 0xFF) * k) / 255;
        uint32_t b = ((colour & 0xFF) * a + (d & 0xFF) * k) / 255;
        out[px] = 0xFF000000u | (r << 16) | (g << 8) | b;
      }
    }
    return bit->xadvance;
  }

  FT_Library library_ = nullptr;
  FTC_Manager manager_ = nullptr;
  FTC_CMapCache cmaps_ = nullptr;
  FTC_SBitCache bitmaps_ = nullptr;
  FTC_ImageTypeRec type_{};
  int ascender_ = 0, lineHeight_ = 0, width_, height_;
  std::vector<uint32_t> pixels_;
};

void BM_ParagraphAgainstFreeTypeCaches(benchmark::State& state) {
  ParagraphScene scene;
  TPDAUIEngineFontRendererTTF renderer(kFontFile, "/tmp");
  CachedFreeTypeText peer(renderer.GetSize(scene.font)->pixelSize, 240, 320);
  const TRectIG& rect = scene.rect;
  bench_support::ReportRatio(
      state, "text-vs-freetype-ftc", [&] { scene.Draw(); },
      [&] { peer.Draw(scene.paragraph, rect.left, rect.top, rect.right, 0xFFFFFF); });
}
LUMTRA_RATIO_BENCHMARK(BM_ParagraphAgainstFreeTypeCaches);

}  // namespace
