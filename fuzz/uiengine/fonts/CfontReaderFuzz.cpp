// A ".cfont" file of any bytes: the directory is read, and when it is taken, text is
// measured and drawn with every range it names (unpacking their strips).
#include <cstdint>
#include <cstdio>
#include <string>

#include "fuzz/support/ScratchFolder.h"
#include "platform/engine/IDC.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/fonts/FontRendererCFONT.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static TPDAUIEngineSkinSettings settings;
  TPDAUIEngineSkinSettings::Current = &settings;
  const std::string& folder = fuzz_support::ScratchFolder::Path();
  std::string path = folder + "/fuzz.cfont";
  FILE* file = std::fopen(path.c_str(), "wb");
  // If the scratch file can't be made, the input is skipped as an ordinary run, not reported as a
  // failure.
  if (!file) return 0;
  std::fwrite(data, 1, size, file);
  // Closing flushes the buffered bytes, so the renderer, which gets only the path, finds the
  // complete input.
  std::fclose(file);

  TPDAUIEngineFontRendererCFONT renderer(path.c_str(), folder.c_str());
  if (!renderer.valid) return 0;
  TPDAUIEngineFontDescriptor font;
  font.name = renderer.familyName;
  static const char* const kTexts[] = {"Hamburg 42 (A-B) Z_[x]", "\xC3\xA9\xC3\xB1 \xE4\xB8\xAD\n\xD0\x96"};
  IDCdir dc;
  dc.BeginPaintDib(TRectIG(0, 0, 64, 48), nullptr, 0, 0);
  // The cap of four keeps the cost of one input bounded however many heights its directory lists.
  for (int h = 0; h < renderer.heights.count && h < 4; h++) {
    // Sizes come from the file's own heights, so each pass asks for a size the font claims to
    // have.
    font.size = renderer.heights[h]->pixelHeight;
    for (bool bold : {false, true}) {
      font.bold = bold;
      for (const char* text : kTexts) {
        renderer.MeasureText(font, text, 40, 0x10 | 0x40000);
        TRectIG rect(2, 2, 60, 46);
        renderer.DrawText(dc, font, TColorIG(0xFFFFFF), nullptr, text, rect, 0x10 | 0x1, -1);
        font.orientation = 90;
        renderer.DrawText(dc, font, TColorIG(0), nullptr, text, rect, 0x4, 2);
        // The descriptor is shared by all passes, so without this reset the next text would be
        // measured and first drawn at orientation 90.
        font.orientation = 0;
      }
    }
  }
  dc.EndPaintDib(nullptr);
  return 0;
}
