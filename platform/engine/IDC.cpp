/*
 * Keeps the drawing context's state: its two surfaces, the paint in progress, the clip, pens,
 * brushes and fonts. A Begin call prepares a surface, selects its platform bitmap into the one
 * shared memory DC and sets the mode; the matching End call hands the picture on and clears the
 * mode. The double buffer survives between paints, while the bitmap surface is made anew for each
 * paint into it. Text goes out through the font callbacks with the selected font and colours.
 */
#include "platform/engine/IDC.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "platform/engine/IDCCorners.h"
#include "platform/engine/IDCPresent.h"
#include "platform/win32/Gdi.h"

IDC::IDC() = default;

IDC::~IDC() {
  // The order matters: the surfaces let go of the pixel memory first, then the DC gets its first
  // bitmap back, because GDI does not delete a bitmap that is still selected into a DC. Only then
  // can the sections and the DC go.
  buffer_.Libera();
  bitmap_.Libera();
  if (memoryDC_ && firstBitmap_) SelectObject(memoryDC_, firstBitmap_);
  FreeSection(bufferSection_);
  FreeSection(bitmapSection_);
  if (memoryDC_) DeleteDC(memoryDC_);
}

void IDC::FreeSection(HBITMAP& section) {
  if (section) DeleteObject(section);
  section = nullptr;
}

void IDC::SelectSection(HBITMAP section) {
  if (memoryDC_ && section) SelectObject(memoryDC_, section);
}

// Both surfaces are built here. On the platform path the surface and the DC share one block of
// pixels, so platform text and the software renderer write into the same picture. Without a
// section the surface falls back to memory of its own.
bool IDC::MakeSurface(TDibIG& surface, HBITMAP& section, int width, int height) {
  if (!memoryDC_) memoryDC_ = CreateCompatibleDC(nullptr);
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  // A negative height asks for rows from the top down, matching the -height given to the surface,
  // so that both see row 0 at the top.
  info.bmiHeader.biHeight = -height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP made = memoryDC_ ? CreateDIBSection(memoryDC_, &info, DIB_RGB_COLORS, &bits, nullptr, 0) : nullptr;
  if (made && bits) {
    HGDIOBJ previous = SelectObject(memoryDC_, made);
    // Remembered once only: on later calls the previous object is one of this context's own
    // sections, not the DC's first bitmap.
    if (!firstBitmap_) firstBitmap_ = previous;
    surface.Libera();
    // The old section can go now, as the DC already holds the new one and the surface no longer
    // points into the old bits.
    FreeSection(section);
    section = made;
    surface.Attach(width, -height, 32, bits);
    std::memset(bits, 0, static_cast<size_t>(surface.BitsSize()));
    return true;
  }
  if (made) DeleteObject(made);
  FreeSection(section);
  return surface.Crea(width, -height, 32);
}

void IDC::GetClientRect(TRectIG& rect) {
  const TDibIG* surface = mode_ == PaintMode::Bitmap ? &bitmap_ : &buffer_;
  if (IsPainting()) {
    rect = TRectIG(0, 0, surface->Width(), surface->AbsHeight());
  } else {
    rect = TRectIG(0, 0, static_cast<int>(scaleX), static_cast<int>(scaleY));
  }
}

TDibIG* IDC::Target() {
  switch (mode_) {
    case PaintMode::DoubleBuffer:
      return &buffer_;
    case PaintMode::Bitmap:
      return &bitmap_;
    default:
      return nullptr;
  }
}

TDibIG* IDC::Surface() {
  return Target();
}

bool IDC::BeginPaintDBuffer(HDC paintDC, HWND window, int drawingMode, bool keepContents) {
  int width = static_cast<int>(scaleX), height = static_cast<int>(scaleY);
  if (width <= 0 || height <= 0) return false;
  // A change of size rebuilds the buffer, so the last frame is lost then even with keepContents.
  if (buffer_.Width() != width || buffer_.AbsHeight() != height) {
    if (!MakeSurface(buffer_, bufferSection_, width, height)) return false;
  } else if (!keepContents) {
    std::memset(TGetTDibBits(&buffer_).GetBits(), 0, static_cast<size_t>(buffer_.BitsSize()));
  }
  // Needed even when the buffer is reused, because a bitmap paint in between leaves its own
  // section selected in the shared DC.
  SelectSection(bufferSection_);
  mode_ = PaintMode::DoubleBuffer;
  paintDC_ = paintDC;
  window_ = window;
  drawingMode_ = drawingMode;
  return true;
}

bool IDC::EndPaintDBuffer(const TRectIG* rect) {
  if (mode_ != PaintMode::DoubleBuffer) return false;
  TRectIG area = rect ? rect->Intersect(TRectIG(0, 0, buffer_.Width(), buffer_.AbsHeight()))
                      : TRectIG(0, 0, buffer_.Width(), buffer_.AbsHeight());
  // A rectangle wholly outside the buffer leaves nothing to show and counts as success. The paint
  // ends below whether or not showing worked.
  bool shown = area.IsEmpty() || engine_present::PresentToDC(paintDC_, buffer_, area);
  mode_ = PaintMode::None;
  paintDC_ = nullptr;
  window_ = nullptr;
  return shown;
}

bool IDC::SavePaintDBuffer(TDibIG* into, bool /*fromSoftwareBuffer*/) {
  if (!into || buffer_.IsEmpty()) return false;
  *into = buffer_;
  return true;
}

bool IDC::BeginPaintDib(const TRectIG& rect, HWND window, int, int) {
  if (rect.IsEmpty() || !MakeSurface(bitmap_, bitmapSection_, rect.Width(), rect.Height())) return false;
  mode_ = PaintMode::Bitmap;
  window_ = window;
  paintDC_ = nullptr;
  return true;
}

bool IDC::EndPaintDib(TDibIG* into) {
  if (mode_ != PaintMode::Bitmap) return false;
  // With a null target the painting is dropped and the call still succeeds.
  bool copied = !into || into->Asigna(&bitmap_, false);
  mode_ = PaintMode::None;
  return copied;
}

void IDC::Cerrar() {
  mode_ = PaintMode::None;
  paintDC_ = nullptr;
  window_ = nullptr;
  bitmap_.Libera();
  if (bitmapSection_) {
    // The memory DC lets go of the section before it is freed.
    if (bufferSection_) {
      // The double buffer takes the DC back if it has a section; otherwise the DC's first bitmap
      // does.
      SelectSection(bufferSection_);
    } else if (memoryDC_ && firstBitmap_) {
      SelectObject(memoryDC_, firstBitmap_);
    }
    FreeSection(bitmapSection_);
  }
}

void IDC::SelectClipRect(const TRectIG& rect) {
  clip_ = rect;
}

void IDC::Fin_SelectClipRgn() {
  clip_ = TRectIG();
}

// An all-zero clip stands for no clip and gives the whole surface. Any other clip is cut to the
// surface, so a clip reaching past an edge cannot lead drawing outside the pixels.
TRectIG IDC::ClipBounds() const {
  const TDibIG* surface = mode_ == PaintMode::Bitmap         ? &bitmap_
                          : mode_ == PaintMode::DoubleBuffer ? &buffer_
                                                             : nullptr;
  if (!surface || surface->IsEmpty()) return TRectIG();
  TRectIG bounds(0, 0, surface->Width(), surface->AbsHeight());
  return clip_.IsNull() ? bounds : bounds.Intersect(clip_);
}

void IDC::SetPen(TColorIG color, int width, int style) {
  penColor_ = color;
  penWidth_ = std::max(1, width);
  penStyle_ = style;
  hatch_ = false;
}

void IDC::SetBrush(TColorIG color, int style) {
  brushColor_ = color;
  brushStyle_ = style;
  hatch_ = false;
}

void IDC::SetHatchBrush(TColorIG color, int style) {
  // Only style 2 turns dotting on; any other style turns it off. The pen and brush colours stay as
  // they were.
  hatch_ = style == 2;
  hatchColor_ = color;
}

int IDC::CreateStockFont(const char* name, int size, int italic, bool bold, float fontScale) {
  int style = (bold ? FONT_STYLE_BOLD : 0) | (italic ? FONT_STYLE_ITALIC : 0);
  // The fraction is cut off: size 13 at scale 1.5 gives 19. The scaled size is what equal fonts
  // are compared by.
  int scaled = static_cast<int>(size * fontScale);
  std::string fontName = name ? name : "";
  // Every element asks for its font on each load: equal fonts share one stock font.
  for (size_t i = 0; i < stockFonts_.size(); ++i) {
    const TFontIG& f = *stockFonts_[i];
    // Handles are the position plus one, which leaves 0 free as a handle that names no font. Fonts
    // are never removed here, so a handle stays valid as long as the context.
    if (f.Name() == fontName && f.Size() == scaled && f.Style() == style) return static_cast<int>(i) + 1;
  }
  stockFonts_.push_back(std::make_unique<TFontIG>(fontName.c_str(), scaled, style));
  return static_cast<int>(stockFonts_.size());
}

TFontIG* IDC::GetStockFont(int handle) {
  if (handle < 1 || handle > static_cast<int>(stockFonts_.size())) return nullptr;
  return stockFonts_[handle - 1].get();
}

void IDC::SetFont(TFontIG* font) {
  font_ = font;
  if (font && fontCallbacks_.prepare)
    fontCallbacks_.prepare(fontCallbacks_.user, font->Size(), font->Style());
}

// The callback may change the rectangle, which it receives by reference. The answer is the
// measured height if there is one, else the rectangle's height, at least 1 so that drawn text is
// never mistaken for the 0 of a failure.
int IDC::DrawTextA(const char* text, int length, TRectIG& rect, uint32_t format, int) {
  if (!text || !fontCallbacks_.draw) return 0;
  // A given length is an upper limit: the copy stops at an earlier terminator, and it supplies the
  // terminator that the callbacks need.
  std::string s =
      length < 0 ? std::string(text) : std::string(text, strnlen(text, static_cast<size_t>(length)));
  int size = font_ ? font_->Size() : 0;
  int style = font_ ? font_->Style() : 0;
  TColorIG background = backColor_;
  const TColorIG* fill = backMode_ == 2 ? &background : nullptr;
  if (!fontCallbacks_.draw(fontCallbacks_.user, *this, s.c_str(), rect, format, textColor_, fill, size,
                           style)) {
    return 0;
  }
  if (fontCallbacks_.measure) {
    TSizeIG extent = fontCallbacks_.measure(fontCallbacks_.user, s.c_str(), size, style);
    if (extent.cy > 0) return extent.cy;
  }
  return std::max(1, rect.Height());
}

IDCdir::~IDCdir() = default;

void IDCdir::GetClientRect(TRectIG& rect) {
  IDC::GetClientRect(rect);
}
