// The small value records that decorate every element: per-state background and border,
// padding, margins and the font descriptor, with their skin-text parsers, painters and
// compiled forms. The shortcut record lives with the key names it parses.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/KeyNames.h"

class IDC;
class TDibIG;
class TFicheroKDX;
class TFontIG;
class TPDAUIEngineResourceCache;

// Per-state decoration arrays are indexed by these values.
enum TPDAUIEngineVisualState {
  StateNormal = 0,
  StatePressed = 1,
  StateDisabled = 2,
  StateFocus = 3,
  StateHover = 4,
};
constexpr int kVisualStateCount = 5;

// Words of the "align" and "pack" attributes.
enum TPDAUIEngineAlign {
  AlignStart = 0,
  AlignCenter = 1,
  AlignEnd = 2,
  AlignStretch = 3,
  AlignAuto = 4,
  AlignAutoInvert = 5,
};

enum TPDAUIEngineBorderStyle {
  BorderNone = 0,
  BorderSolid = 1,
  BorderRound = 2,
  BorderOutset = 3,
  BorderDotted = 4,
  BorderGroove = 5,
  BorderTop = 6,
  BorderLeft = 7,
  BorderRight = 8,
  BorderBottom = 9,
  BorderBottomOutset = 10,
  BorderLeftRightBottom = 11,
  BorderLeftRightTop = 12,
  BorderRightBottom = 13,
  BorderLeftBottom = 14,
  BorderLeftTop = 15,
};

enum TPDAUIEngineBackgroundKind {
  BackgroundNone = 0,
  BackgroundColor = 1,
  BackgroundImage = 2,
  BackgroundImageRect = 3,
  BackgroundNineSlice = 4,
  BackgroundHorizontalThreePart = 5,
  BackgroundTile = 6,
  BackgroundTopLeft = 7,
  BackgroundTopLeftScaled = 8,
  BackgroundCenterScaled = 9,
  BackgroundBottomLeft = 10,
  BackgroundBottomLeftScaled = 11,
  BackgroundTopLeftExtended = 12,
  BackgroundVerticalThreePart = 13,
};

class TPDAUIEngineBorder {
 public:
  TPDAUIEngineBorder();

  void Parse(const DString& text);
  void Paint(IDC& dc, const TRectIG& rect) const;
  int GetTopWidth() const;
  int GetBottomWidth() const;
  int GetLeftWidth() const;
  int GetRightWidth() const;
  void ReadCompiled(TFicheroKDX& stream);
  void WriteCompiled(TFicheroKDX& stream) const;

  int32_t width;
  int32_t style;  // TPDAUIEngineBorderStyle
  TColorIG color;
  TColorIG color2;
  int32_t alpha;
  int32_t radius;
};

class TPDAUIEngineBackground {
 public:
  TPDAUIEngineBackground();

  void Parse(const DString& text, TPDAUIEngineResourceCache* cache);
  void Paint(IDC& dc, const TRectIG& rect) const;
  // True when painting leaves every pixel of the rectangle opaque: an opaque colour, or
  // the whole image stretched over it without a clear, translucent or key-coloured pixel
  // (images of at most kCheckedImagePixels, read on each call).
  bool CoversWholly() const;
  static constexpr int kCheckedImagePixels = 1024;
  // Shrinks the rectangle so that the background does not run under the border.
  static void InsetForBorder(TRectIG& rect, const TPDAUIEngineBorder& border);
  void ReadCompiled(TFicheroKDX& stream);
  void WriteCompiled(TFicheroKDX& stream) const;

  int32_t kind;  // TPDAUIEngineBackgroundKind
  TColorIG color;
  DString imageName;
  TDibIG* image;  // borrowed from a resource cache
  int32_t alpha;
  int32_t sourceX;
  int32_t sourceY;
  int32_t sourceWidth;
  int32_t sourceHeight;
  int32_t capWidth;
  int32_t offsetX;
  int32_t offsetY;

 private:
  void SetImageKind(int32_t newKind, const DString& name, TPDAUIEngineResourceCache* cache);
  void SetSource(const int numbers[4]);
  void SetWholeImageSource(int cap);
  void PaintTile(IDC& dc, const TRectIG& rect) const;
  void PaintPlaced(IDC& dc, const TRectIG& rect) const;
  void PaintExtended(IDC& dc, const TRectIG& rect) const;
  void PaintHorizontalThreePart(IDC& dc, const TRectIG& rect) const;
  void PaintNineSlice(IDC& dc, const TRectIG& area) const;
  void PaintVerticalThreePart(IDC& dc, const TRectIG& rect) const;
};

class TPDAUIEngineMargins {
 public:
  void ReadCompiled(TFicheroKDX& stream);
  void WriteCompiled(TFicheroKDX& stream) const;

  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
};

class TPDAUIEnginePadding {
 public:
  void Grow(int n);
  void ReadCompiled(TFicheroKDX& stream);
  void WriteCompiled(TFicheroKDX& stream) const;

  int32_t left = 0;
  int32_t top = 0;
  int32_t right = 0;
  int32_t bottom = 0;
  int32_t inner = 0;  // gap the layouts leave between children
};

class TPDAUIEngineFontDescriptor {
 public:
  TPDAUIEngineFontDescriptor();

  void CreateStockFont(IDC* dc);
  void ReadCompiled(TFicheroKDX& stream);
  void WriteCompiled(TFicheroKDX& stream) const;

  DString name;
  int32_t size;
  bool bold;
  bool italic;
  bool underline;
  bool upperCase;
  bool lowerCase;
  bool simplifyCharacters;
  bool bordered;
  bool shadowed;
  bool richText;
  int16_t paddingEllipsis;
  int16_t orientation;
  TFontIG* stockFont;  // owned by the drawing context's stock
  int32_t stockFontHandle;
};
