// Every text of the UI is measured and drawn through the font manager, which keeps one
// renderer per loaded font file and picks it by the descriptor's family name.
#pragma once

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/elements/Decorations.h"

class IDC;
class TDibIG;

// Text flags of every text operation.
enum TPDAUIEngineTextFlags {
  TextCenter = 0x1,            // DT_CENTER
  TextRight = 0x2,             // DT_RIGHT
  TextVCenter = 0x4,           // DT_VCENTER
  TextBottom = 0x8,            // DT_BOTTOM
  TextWordBreak = 0x10,        // DT_WORDBREAK
  TextSingleLine = 0x20,       // DT_SINGLELINE
  TextCalcRect = 0x400,        // DT_CALCRECT: measure only
  TextWordEllipsis = 0x40000,  // DT_WORD_ELLIPSIS
  TextJustify = 0x800000,      // TrueType renderer only
};

// Told of every text the font manager draws (not of measuring), just before and just after
// it is drawn: the development tools see what a screen shows and what lay behind it.
class TPDAUIEngineTextObserver {
 public:
  virtual ~TPDAUIEngineTextObserver() = default;
  virtual void OnDrawText(IDC& dc, const TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                          const TColorIG* backgroundColor, const DString& text, const TRectIG& rect) = 0;
  virtual void OnTextDrawn(IDC& dc) = 0;
};

// How a renderer asks for an inline image of rich text.
class TPDAUIEngineImageCallback {
 public:
  using Function = TDibIG* (*)(void* userData, const CDString& name);

  // Null when the function or the user data is missing.
  TDibIG* GetImage(const CDString& name) const;

  void* userData = nullptr;
  Function function = nullptr;
};

class TPDAUIEngineFontManager {
 public:
  class TFontRenderer {
   public:
    TFontRenderer();
    virtual ~TFontRenderer();
    TFontRenderer(const TFontRenderer&) = delete;
    TFontRenderer& operator=(const TFontRenderer&) = delete;

    virtual int PrepareFont(TPDAUIEngineFontDescriptor& font) = 0;
    virtual TSizeIG MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text, int maxWidth,
                                int flags) = 0;
    virtual int FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text, const TRectIG& rect,
                            int flags, int maxLines) = 0;
    virtual int DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                         const TColorIG* backgroundColor, const DString& text, TRectIG& rect, int flags,
                         int maxLines) = 0;
    virtual int GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text, int maxLines,
                              int maxWidth) = 0;
    virtual int GetMemoryUsed() = 0;

    DString familyName;
    DString fileName;
    Vector<DString> fileList;  // name and extension of each file loaded
    bool valid;
    TPDAUIEngineFontManager* manager;  // set when registered
  };

  TPDAUIEngineFontManager();
  ~TPDAUIEngineFontManager();
  TPDAUIEngineFontManager(const TPDAUIEngineFontManager&) = delete;
  TPDAUIEngineFontManager& operator=(const TPDAUIEngineFontManager&) = delete;

  bool AddFont(const DString& fileName, const DString& tempFolder);
  int PrepareFont(TPDAUIEngineFontDescriptor& font);
  TSizeIG MeasureText(TPDAUIEngineFontDescriptor& font, const DString& text, int maxWidth, int flags);
  int FitFontSize(TPDAUIEngineFontDescriptor& font, const DString& text, const TRectIG& rect, int flags,
                  int maxLines);
  int DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor, const TColorIG* backgroundColor,
               const DString& text, TRectIG& rect, int flags, int maxLines);
  int GetTextHeight(TPDAUIEngineFontDescriptor& font, const DString& text, int maxLines, int maxWidth);
  int GetMemoryUsed();
  void RemoveAllFonts();
  int HasTrueTypeFont();
  int HasCompiledFont();
  // The renderer whose family name equals the name ignoring case, or null.
  TFontRenderer* FindRenderer(const CDString& familyName);

  TPDAUIEngineImageCallback imageCallback;
  VectorP<TFontRenderer> renderers;                  // owning, in the order added
  TPDAUIEngineTextObserver* textObserver = nullptr;  // not owned
};
