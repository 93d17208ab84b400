// The engine library's drawing context: a software renderer over 32-bit bitmaps. A paint
// either goes to the double buffer (BeginPaintDBuffer ... EndPaintDBuffer, which shows it
// on the window's device context) or into a bitmap of its own (BeginPaintDib ...
// EndPaintDib); between the two calls every drawing operation writes into that surface,
// clipped to it and to the selected clip rectangle. Outside a paint nothing is drawn.
//
// Coordinates are pixels from the surface's top-left; rectangles exclude their right and
// bottom edges, except the outlines (Rectangle_Vacio), which are drawn on all four given
// edges, and lines, which end one pixel before their end point, as the device's lines do.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/engine/DibIG.h"
#include "platform/engine/FontIG.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/win32/Win32Types.h"

// Maps destination pixels to source pixels for a turned, stretched draw: the source
// rectangle is scaled so that, turned by the angle (radians, clockwise on screen) about
// its centre, it spans the destination rectangle about that one's centre. Each source axis
// is paired with the destination axis it lies along after the turn (the nearer one for
// angles between the quarter turns).
class TMatriz3RodAdv {
 public:
  TMatriz3RodAdv() = default;
  TMatriz3RodAdv(const TRectIG& destination, const TRectIG& source, double angle);

  // The source point of a destination point.
  void Transforma(double x, double y, double& sourceX, double& sourceY) const;
  // Row-major inverse transform: source = m * (x, y, 1).
  double m[3][3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
};

// Parameters of StretchDIBits_Adv.
struct TAdvStetchDIBitsData {
  // Mode bits. Any mode draws the bitmap's own colours (and its own alpha) at opacity
  // `alpha`; MODE_MASK instead paints `color` through the bitmap's grey levels, dark
  // pixels covering fully (coverage = 255 - grey) and white ones not at all.
  enum : int {
    MODE_ROTATE = 0x01,
    MODE_BLEND = 0x02,
    MODE_ALPHA = 0x20,
    MODE_MASK = 0x40,
  };
  int flags = MODE_BLEND;
  int alpha = 255;  // 0 transparent ... 255 opaque
  TColorIG color;
  // Optional turn; without one the source rectangle is stretched onto the destination.
  const TMatriz3RodAdv* matrix = nullptr;
};

// A point with fractions of a pixel, for the anti-aliased shapes: (0, 0) is the top-left
// corner of the surface and (0.5, 0.5) the centre of its first pixel.
struct TPointFIG {
  float x = 0.0f;
  float y = 0.0f;

  TPointFIG() = default;
  TPointFIG(float px, float py) : x(px), y(py) {}
};

class IDC;
class IDCCornerCoverage;

// Text drawing lives with the UI engine's font renderers; the drawing context reaches them
// through these callbacks (SetFontFunctionCallbacks). Style is a TFontStyleIG word.
struct TFontFunctionCallbacks {
  // Draws text into the rectangle with the DrawText flags; answers whether it drew.
  bool (*draw)(void* user, IDC& dc, const char* text, TRectIG& rect, uint32_t flags, TColorIG color,
               const TColorIG* background, int size, int style) = nullptr;
  // Measures text; a negative width means it cannot be measured.
  TSizeIG (*measure)(void* user, const char* text, int size, int style) = nullptr;
  // Told when a font is selected, before text is drawn with it; the answer is not used.
  int (*prepare)(void* user, int size, int style) = nullptr;
  void* user = nullptr;
};

class IDC {
 public:
  IDC();
  virtual ~IDC();
  IDC(const IDC&) = delete;
  IDC& operator=(const IDC&) = delete;

  // The surface rectangle while painting; outside a paint (0, 0, scaleX, scaleY).
  virtual void GetClientRect(TRectIG& rect);
  // Turn of the display that the drawing must make up for, in degrees; none here.
  virtual int GetDisplayRotation() { return 0; }

  // --- Paint targets ---
  // Starts a paint into the double buffer, which is scaleX x scaleY pixels and kept from
  // paint to paint. drawingMode is recorded for the caller. With keepContents the last
  // frame stays in the buffer; without, it starts black.
  bool BeginPaintDBuffer(HDC paintDC, HWND window, int drawingMode, bool keepContents);
  // Shows the rectangle of the buffer (the whole buffer for null) on the paint DC and ends
  // the paint. False when no double-buffer paint was running or showing failed.
  bool EndPaintDBuffer(const TRectIG* rect);
  // Copies the double buffer into a bitmap (32 bits, top-down). The flag says the picture
  // comes from the software buffer rather than an OpenGL surface; there is no OpenGL here,
  // so both read the buffer. False when there is no buffer yet.
  bool SavePaintDBuffer(TDibIG* into, bool fromSoftwareBuffer);
  // Starts a paint into a bitmap of the rectangle's size (black); drawing coordinates start
  // at its top-left. The window and the two numbers are the device's call form.
  bool BeginPaintDib(const TRectIG& rect, HWND window, int, int);
  // Copies what was painted into the bitmap, converted to the bitmap's own size and depth
  // (an empty bitmap takes the surface as it is), and ends the paint.
  bool EndPaintDib(TDibIG* into);
  // Ends any paint and frees a bitmap surface.
  void Cerrar();
  // OpenGL is not available: always false.
  bool BeginOpenGL() { return false; }

  bool IsPainting() const { return mode_ != PaintMode::None; }
  // The surface being painted (null outside a paint), for the renderer's own helpers.
  TDibIG* Surface();
  // A platform device context over the surface being painted (null outside a paint, or
  // when the platform has no memory bitmaps): what platform text drawing writes into.
  HDC Obten_hdc() const { return IsPainting() ? memoryDC_ : nullptr; }
  int DrawingMode() const { return drawingMode_; }

  // --- Clipping ---
  // Drawing is limited to the rectangle (replacing any earlier one) until Fin_SelectClipRgn.
  void SelectClipRect(const TRectIG& rect);
  void Fin_SelectClipRgn();
  // The selected clip rectangle; all zero when none.
  TRectIG GetClipRect() const { return clip_; }

  // --- Bitmaps ---
  // Plain copy (SRCCOPY only), stretched by nearest pixel; alpha is not looked at.
  bool StretchDIBits(const TRectIG& destination, const TRectIG& source, const TDibIG* dib,
                     uint32_t rasterOperation = 0x00CC0020u);
  // Stretched draw that leaves pixels of the key colour unpainted and blends by the
  // bitmap's own alpha. TColoresIG::F_None as key leaves no pixel out.
  bool StretchDIBits_Transparent(const TRectIG& destination, const TRectIG& source, const TDibIG* dib,
                                 TColorIG keyColor);
  bool StretchDIBits_Adv(const TRectIG& destination, const TRectIG& source, const TDibIG* dib,
                         const TAdvStetchDIBitsData& data);

  // --- Pens, brushes and shapes ---
  // Pen style 5 (PS_NULL) draws no lines; any other style draws solid lines.
  void SetPen(TColorIG color, int width, int style);
  // Brush style 1 (BS_NULL) fills nothing; any other style fills solid.
  void SetBrush(TColorIG color, int style);
  // Outlines drawn while a hatch brush is selected are dotted (style 2: every other pixel
  // of the outline, in the hatch colour); selecting a pen or brush ends it.
  void SetHatchBrush(TColorIG color, int style);
  TColorIG PenColor() const { return penColor_; }
  int PenWidth() const { return penWidth_; }
  TColorIG BrushColor() const { return brushColor_; }

  void SetPixel(int x, int y, TColorIG color, int opacity = 255);
  // From (x1, y1) up to, not including, (x2, y2), with the pen.
  void Line(int x1, int y1, int x2, int y2);
  // Filled with the brush.
  void Rectangle(const TRectIG& rect);
  void Rectangle(int left, int top, int right, int bottom);
  // Filled with the brush at an opacity (0 transparent ... 255 opaque).
  void RectangleA(const TRectIG& rect, int opacity);
  // Outline with the pen through the four corners (left, top) ... (right, bottom).
  void Rectangle_Vacio(const TRectIG& rect);
  void Rectangle_Vacio(int left, int top, int right, int bottom);
  // Rounded rectangle over [left, right) x [top, bottom): filled with the brush and outlined
  // with the pen; the _Vacio form only outlines.
  void Rectangle_Arrodonit(const TRectIG& rect, int radius);
  void Rectangle_Arrodonit_Vacio(const TRectIG& rect, int radius);
  // Circle outline with the pen, and disc filled with the brush.
  void Circle(int x, int y, int radius);
  void CircleSolid(int x, int y, int radius);
  // Arrow from `from` to `to`: a shaft bodyRatio x headWidth wide and a head headLength
  // long and headWidth wide at `to` (also at `from` with doubleHeaded), filled with the
  // brush when filled, outlined with the pen (outlineWidth pixels; below 1: the pen's).
  void Flecha(const TPointIG& from, const TPointIG& to, int headLength, int headWidth, bool filled,
              int doubleHeaded, int outlineWidth, float bodyRatio);

  // --- Anti-aliased shapes (IDCPolygons.cpp) ---
  // A line `width` pixels wide through the points, in the pen's colour, with round joins
  // and ends and anti-aliased edges; where the line crosses itself it is painted once.
  // Whole points are pixel centres, so that an odd width along a row or a column covers
  // whole pixels. One point draws a disc; a null pen draws nothing.
  void PolylineWide(const TPointIG* points, int count, float width);
  void PolylineWide(const TPointFIG* points, int count, float width);
  // One width per point; the width changes evenly along each segment.
  void PolylineWide(const TPointFIG* points, const float* widths, int count);
  // A polygon filled with the brush, with anti-aliased edges (areas the outline winds
  // round more than once are painted once). Whole points are pixel corners, as for
  // Rectangle, so a polygon along pixel edges covers whole pixels. No outline is drawn.
  void PolygonSolid(const TPointIG* points, int count);
  void PolygonSolid(const TPointFIG* points, int count);

  // --- Text ---
  void SetTextColor(TColorIG color) { textColor_ = color; }
  void SetBkColor(TColorIG color) { backColor_ = color; }
  // 1 transparent, 2 opaque (the rectangle is filled with the background colour first).
  void SetBkMode(int mode) { backMode_ = mode; }
  // Makes a stock font kept by the context and answers its handle (from 1).
  int CreateStockFont(const char* name, int size, int italic, bool bold, float scale);
  // The stock font of a handle; null for an unknown handle.
  TFontIG* GetStockFont(int handle);
  // Selects a font for DrawTextA (not owned; null selects none).
  void SetFont(TFontIG* font);
  // Selects no font again.
  void RestoreFont() { SetFont(nullptr); }
  TFontIG* GetFont() const { return font_; }
  void SetFontFunctionCallbacks(const TFontFunctionCallbacks& callbacks) { fontCallbacks_ = callbacks; }
  void ClearFontFunctionCallbacks() { fontCallbacks_ = TFontFunctionCallbacks(); }
  // The text callbacks in force: a drawing context of one's own given them draws text with
  // the same fonts.
  const TFontFunctionCallbacks& FontFunctionCallbacks() const { return fontCallbacks_; }
  // Draws text (length < 0: up to the terminator) with the selected font and text colour
  // through the text callbacks; answers the drawn text's height, 0 when nothing was drawn.
  int DrawTextA(const char* text, int length, TRectIG& rect, uint32_t format, int unused = 0);

  // Logical size of the double buffer (set before a paint) and the integer line scale of
  // map drawing.
  float scaleX = 100.0f;
  float scaleY = 100.0f;
  int scale = 1;

 private:
  enum class PaintMode { None, DoubleBuffer, Bitmap };
  // The surface and clip that one drawing call writes into (IDCShapes.cpp).
  struct Canvas;

  // The clip in surface pixels; empty outside a paint.
  TRectIG ClipBounds() const;
  Canvas PaintCanvas();
  void PlotPenRun(const Canvas& canvas, int xa, int ya, int xb, int yb);
  void PlotPen(const Canvas& canvas, int x, int y);
  void PlotPenDot(const Canvas& canvas, int x, int y, int& dotCounter);
  void DrawPolygon(const std::vector<TPointIG>& points, bool fill, bool outline);
  void FillPolygon(const Canvas& canvas, const std::vector<TPointIG>& points, TColorIG color);
  void RoundRect(const TRectIG& rect, int radius, bool fill);
  void SmoothRound(const Canvas& canvas, const TRectIG& rect, int radius, int band, uint32_t word);
  static void CornerRowClipped(const Canvas& canvas, const IDCCornerCoverage& corner, int cy, int y, int L,
                               int R, uint32_t word, bool edge);
  void DottedRoundOutline(const Canvas& canvas, const TRectIG& rect, int radius);
  void CircleRuns(const Canvas& canvas, int cx, int cy, int x, int y0, int y1);
  void StrokeCapsules(const TPointFIG* points, const float* widths, float width, int count);
  // The anti-aliased shapes' working memory, kept from call to call (IDCPolygons.cpp).
  struct AAScratch;
  AAScratch& Scratch();
  TDibIG* Target();
  // Lays a surface on a platform bitmap selected into the memory DC, so that platform
  // drawing lands in it; own memory when the platform has none.
  bool MakeSurface(TDibIG& surface, HBITMAP& section, int width, int height);
  void SelectSection(HBITMAP section);
  void FreeSection(HBITMAP& section);

  PaintMode mode_ = PaintMode::None;
  TDibIG buffer_;
  TDibIG bitmap_;
  HDC paintDC_ = nullptr;
  HDC memoryDC_ = nullptr;
  HGDIOBJ firstBitmap_ = nullptr;  // what the memory DC held when it was made
  HBITMAP bufferSection_ = nullptr;
  HBITMAP bitmapSection_ = nullptr;
  HWND window_ = nullptr;
  int drawingMode_ = -1;
  TRectIG clip_;

  TColorIG penColor_;
  int penWidth_ = 1;
  int penStyle_ = 0;
  TColorIG brushColor_ = TColorIG(0xFFFFFF);
  int brushStyle_ = 0;
  bool hatch_ = false;
  TColorIG hatchColor_;

  TColorIG textColor_;
  TColorIG backColor_ = TColorIG(0xFFFFFF);
  int backMode_ = 1;
  TFontIG* font_ = nullptr;
  std::vector<std::unique_ptr<TFontIG>> stockFonts_;
  TFontFunctionCallbacks fontCallbacks_;
  // The corner of the last rounded shape drawn: a screen draws many of one radius.
  std::unique_ptr<IDCCornerCoverage> corners_;
  std::shared_ptr<AAScratch> aaScratch_;
};

// The drawing context the UI engine holds: the client rectangle is the base's.
class IDCdir : public IDC {
 public:
  ~IDCdir() override;
  void GetClientRect(TRectIG& rect) override;
  int GetDisplayRotation() override { return 0; }
};
