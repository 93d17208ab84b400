// Text for the painters, through the drawing context's text callbacks in its selected
// font. Without callbacks (a drawing context the UI engine never set up) the extent is
// estimated from the font's size, so layouts still come out sensible.
#pragma once

#include <string>

#include "platform/engine/IDC.h"

namespace painter_text {

// DrawText flags.
constexpr uint32_t kCenter = 0x1, kRight = 0x2, kVCenter = 0x4, kSingleLine = 0x20, kCalcRect = 0x400;

// The extent of a line of text in the selected font.
TSizeIG Extent(IDC& idc, const std::string& text);
// Draws one line of text into the box in the colour, transparently.
void Draw(IDC& idc, const std::string& text, TRectIG box, uint32_t flags, TColorIG color);

// Selects a stock font of the size in pixels (and the caller's font's name) for the
// object's life, then puts the caller's font back.
class ScopedFont {
 public:
  ScopedFont(IDC& idc, int pixels, bool bold);
  ~ScopedFont() { idc_.SetFont(previous_); }
  ScopedFont(const ScopedFont&) = delete;
  ScopedFont& operator=(const ScopedFont&) = delete;

 private:
  IDC& idc_;
  TFontIG* previous_;
};

}  // namespace painter_text
