// A font file from a skin, of any bytes, opened by the TrueType renderer (FreeType) and by
// the system-font renderer (the platform's font stand-in); when taken, texts in several
// scripts are measured, fitted and drawn at several sizes and styles. The seed font is a
// hand-made TrueType file of a few box glyphs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/IDC.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Decorations.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/fonts/FontRendererGDI.h"
#include "uiengine/fonts/FontRendererTTF.h"

namespace {

const char* const kTexts[] = {"Hamburg 42 (A-B)", "\xC3\xA9\xE4\xB8\xAD\xD0\x96\nHa",
                              "\xD8\xA8\xD9\x8E\xD8\xA8 \xD9\x84\xD8\xA7"};

void Exercise(TPDAUIEngineFontManager::TFontRenderer& renderer, TPDAUIEngineFontDescriptor& font) {
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 64, 48), nullptr, 0, 0);
  for (int size : {5, 14, 40}) {
    font.size = size;
    for (bool bold : {false, true}) {
      font.bold = bold;
      for (const char* text : kTexts) {
        renderer.MeasureText(font, text, 60, 0x10 | 0x40000);
        renderer.GetTextHeight(font, text, 2, 60);
        TRectIG rect(2, 2, 62, 46);
        renderer.FitFontSize(font, text, rect, 0x10, -1);
        renderer.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, rect, 0x10 | 0x1, -1);
      }
    }
  }
  dc.EndPaintDib(nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TPDAUIEngineSkinSettings settings;
  TPDAUIEngineSkinSettings::Current = &settings;
  settings.rtl = size % 2 == 1;
  const std::string& folder = fuzz_support::ScratchFolder::Path();
  static const std::string copies = [&] {
    std::filesystem::create_directories(folder + "/copies");
    return folder + "/copies";
  }();
  std::string path = folder + "/Fuzz.ttf";
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(data), std::streamsize(size));
  {
    TPDAUIEngineFontRendererTTF renderer(path.c_str(), copies.c_str());
    TPDAUIEngineFontDescriptor font;
    font.name = renderer.familyName;
    if (renderer.valid) Exercise(renderer, font);
  }
  {
    TPDAUIEngineFontRendererGDI renderer(path.c_str(), copies.c_str());
    TPDAUIEngineFontDescriptor font;
    font.name = renderer.familyName;
    font.CreateStockFont(nullptr);
    if (renderer.valid) Exercise(renderer, font);
  }
  return 0;
}
