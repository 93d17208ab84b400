// TrueType and OpenType fonts through FreeType: the regular face and the bold, italic and
// bold-italic files found beside it, a cache of rendered glyphs per face and size, and the
// drawing of one glyph with its decorations. The text layout and the rich-text markup
// built on it live in TextLayout.cpp.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/DibIG.h"
#include "uiengine/fonts/FontManager.h"

struct FT_LibraryRec_;
struct FT_FaceRec_;
struct FT_SizeRec_;
struct FT_Bitmap_;
struct TLaidOutText;

class TPDAUIEngineFontRendererTTF : public TPDAUIEngineFontManager::TFontRenderer {
 public:
  enum Style { kRegular = 0, kBold = 1, kItalic = 2, kBoldItalic = 3, kStyleCount = 4 };

  class TCachedChar {
   public:
    uint16_t code = 0;
    int width = 0;
    int advance = 0;
    int top = 0;
    int left = 0;
    int bitmapWidth = 0;
    int bitmapRows = 0;
    TDibIG image;  // grey, 255 - coverage; empty when the glyph could not be loaded
  };

  class TCachedSize {
   public:
    TCachedSize();
    // The glyph record of a code, or null when none is cached yet.
    TCachedChar* Find(char16_t code) const;
    void Add(TCachedChar* glyph);

    int wantedSize = 0;
    int pixelSize = 0;
    int ascender = 0;
    int descender = 0;
    int underlinePosition = 0;
    int underlineThickness = 0;
    int lineHeight = 0;
    int face = kRegular;  // the face the glyphs are rendered from
    VectorP<TCachedChar> glyphs;

   private:
    // Lookup without walking the cache: Latin text through a table, the rest by hash.
    TCachedChar* latin_[256] = {};
    std::unordered_map<char16_t, TCachedChar*> others_;
  };

  TPDAUIEngineFontRendererTTF(const DString& fontPath, const DString& tempFolder);
  ~TPDAUIEngineFontRendererTTF() override;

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

  // The face chosen for the descriptor's bold and italic flags.
  int StyleFor(const TPDAUIEngineFontDescriptor& font) const;
  // The size record for the descriptor (made on first use); null without a face.
  TCachedSize* GetSize(const TPDAUIEngineFontDescriptor& font);
  // The glyph record of a code in a size record (rendered on first use).
  TCachedChar* GetGlyph(TCachedSize* size, char16_t code);
  // Sets the face of the record to the record's pixel size.
  void SelectSize(TCachedSize* size);
  // Draws one glyph with the descriptor's shadow, border and underline.
  void DrawDecoratedGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font, const TCachedSize* size,
                          const TCachedChar* glyph, const TRectIG& glyphRect, TColorIG color, int lineTop,
                          int turn, const TRectIG* turnedAbout);
  // Stores a rendered FreeType bitmap (8-bit grey, 1-bit or colour, rows of either
  // direction) in a glyph's image as 255 - coverage; false when the image cannot be made.
  static bool CopyCoverage(const FT_Bitmap_& bitmap, TCachedChar* glyph);
  // Letter-pair spacing before `code` after `previous` (-1, 0 or +1).
  static int PairSpacing(char16_t previous, char16_t code, bool bold);

  DString tempFolder;

 private:
  class FaceSource;
  // The face of a font file, or of one inside a skin package (see FaceSource).
  FT_FaceRec_* OpenFace(const DString& path, int style);
  void OpenStyleFaces(const DString& regularPath);
  void DrawGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font, const TCachedSize* size,
                 const TCachedChar* glyph, const TRectIG& glyphRect, TColorIG color) const;
  void DrawTurnedGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font, const TCachedSize* size,
                       const TCachedChar* glyph, const TRectIG& glyphRect, TColorIG color, int turn,
                       const TRectIG& about) const;
  TCachedSize* MakeSize(int style, int wantedSize);
  // Whether the size search's probe glyph loads at a pixel size; each size asked for
  // searches upwards from the smallest, so the answers are kept per face.
  bool ProbeGlyphLoads(int style, int pixelSize);
  void RenderGlyph(TCachedSize* size, TCachedChar* glyph);

  // Layouts ask for the same few texts over and over (each arranging pass measures every
  // label again): sizes are kept per text, font and skin metrics, and forgotten when the
  // store grows past kMeasuredLimit entries.
  static constexpr size_t kMeasuredLimit = 4096;
  static std::string MeasureKey(char what, const TPDAUIEngineFontDescriptor& font, const DString& text, int a,
                                int b);
  static void MeasureKeyInto(std::string& key, char what, const TPDAUIEngineFontDescriptor& font,
                             const DString& text, int a, int b, int c);
  std::unordered_map<std::string, TSizeIG> measured_;

  // A screen draws the same labels frame after frame: the layout of a plain (not rich) text
  // is kept per text, font, skin metrics, width, flags and line limit, the same key as
  // measuring, so that any change in them finds or makes another entry. Forgotten when the
  // store grows past kLaidOutLimit entries.
  static constexpr size_t kLaidOutLimit = 1024;
  const TLaidOutText* LaidOutForDrawing(const TPDAUIEngineFontDescriptor& font, const DString& text,
                                        bool rich, int width, int flags, int maxLines, TLaidOutText& fresh);
  std::unordered_map<std::string, std::unique_ptr<TLaidOutText>> laidOut_;
  std::string laidOutKey_;  // kept to spare an allocation per lookup

  FT_LibraryRec_* library_ = nullptr;
  std::unique_ptr<FaceSource> faceSources_[kStyleCount];  // of the faces inside packages
  FT_FaceRec_* faces_[kStyleCount] = {};
  // One FreeType size object per face and pixel size: setting another pixel size on a
  // single object would run the face's hinting set-up again at every switch of size.
  FT_SizeRec_* PixelSizeObject(int style, int pixelSize);
  std::unordered_map<int, FT_SizeRec_*> pixelSizes_[kStyleCount];  // owned by their faces
  FT_SizeRec_* searchSizes_[kStyleCount] = {};                     // the faces' first, for the size search
  std::vector<int8_t> probeLoads_[kStyleCount];  // by pixel size: 1 loads, -1 fails, 0 not tried
  std::unique_ptr<VectorP<TCachedSize>> sizes_[kStyleCount];
};
