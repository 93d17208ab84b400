// Compiled bitmap fonts (".cfont"): glyphs pre-rendered at a few pixel heights, each height
// split into ranges of 256 codes whose glyphs lie in a packed grey strip 256 pixels wide.
// The directory is read when the font is added; a range's strip is unpacked on first use.
//
// File layout (little-endian; bool and int8 one byte, int16 two, int32 four):
//   5 lead bytes, bool flag, int32 number of heights, then per height
//     int32 pixel height, int32 number of ranges, then per range
//       int32 first code, bool bold, 256 x {int16 x, int16 y, int8 w, int8 h, int8 a, int8 b},
//       int32 packed size, int32 unpacked size, the packed strip (a zlib stream)
//   and the 8 bytes "CFONTEND".
// A glyph's image is the strip's columns x..x+w+1 and rows y..y+h; its advance w + a + b.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"
#include "uiengine/fonts/FontManager.h"

class TPDAUIEngineFontRendererCFONT : public TPDAUIEngineFontManager::TFontRenderer {
 public:
  struct TGlyphEntry {
    int16_t x = 0;
    int16_t y = 0;
    int8_t w = 0;
    int8_t h = 0;
    int8_t a = 0;
    int8_t b = 0;

    int Advance() const { return w + a + b; }
  };

  class Range {
   public:
    bool Covers(char16_t code) const { return code >= firstCode && code - int64_t(firstCode) < 256; }
    int StripRows() const { return unpackedSize / 256; }

    int32_t firstCode = 0;
    bool bold = false;
    TGlyphEntry glyphs[256];
    std::unique_ptr<uint8_t[]> strip;  // null until unpacked
    int32_t filePosition = 0;
    int32_t unpackedSize = 0;
    int32_t packedSize = 0;
    bool unpackTried = false;
  };

  class Height {
   public:
    Height() : ranges(10, 10, true) {}

    int32_t pixelHeight = 0;
    VectorP<Range> ranges;
  };

  TPDAUIEngineFontRendererCFONT(const DString& fontPath, const DString& tempFolder);
  ~TPDAUIEngineFontRendererCFONT() override;

  int PrepareFont(TPDAUIEngineFontDescriptor& font) override;
  TSizeIG MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text, int maxWidth,
                      int flags) override;
  int FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text, const TRectIG& rect, int flags,
                  int maxLines) override;
  int DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor, const TColorIG* backgroundColor,
               const DString& text, TRectIG& rect, int flags, int maxLines) override;
  int GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text, int maxLines,
                    int maxWidth) override;
  int GetMemoryUsed() override;

  // Reads the directory of a whole file held in memory. False for a file that ends early,
  // whose counts or sizes do not fit in it, that has no height, or lacks the end marker.
  bool ReadDirectory(const uint8_t* data, size_t size);
  // The first height block at least `size` pixels high, else the last; null without any.
  Height* HeightFor(int size);
  // The glyph of a code in a block, unpacking its range on first use; null when no range of
  // the asked weight covers it. `range` receives the range.
  const TGlyphEntry* FindGlyph(Height* height, char16_t code, bool bold, Range** range);
  // Lays a text out with a block (changing it in place); answers width and height.
  TSizeIG Layout(Height* height, const TPDAUIEngineFontDescriptor& font, std::u16string& text, int flags,
                 int maxWidth, std::vector<int>* lineWidths, int maxLines);

  VectorP<Height> heights;
  DString tempFolder;
  bool headerFlag = false;

 private:
  void Unpack(Range* range);
  void DrawGlyph(IDC& dc, const Range* range, const TGlyphEntry& glyph, const TRectIG& destination,
                 TColorIG color, int threshold, int turn) const;
  void DrawDecoratedGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font, const Range* range,
                          const TGlyphEntry& glyph, const TRectIG& destination, TColorIG color, int turn,
                          const TRectIG& about) const;
  void DrawMissing(IDC& dc, const TRectIG& box, TColorIG color) const;
  int DotsWidth(Height* height, const TPDAUIEngineFontDescriptor& font);

  Range* lastRange_ = nullptr;
};
