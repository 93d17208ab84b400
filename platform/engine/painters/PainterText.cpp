/*
 * Measures and draws single lines of text through the drawing context, and swaps fonts for a
 * limited time.
 */
#include "platform/engine/painters/PainterText.h"

#include <algorithm>
#include <cmath>

namespace painter_text {

namespace {

// Counts UTF-8 characters by skipping continuation bytes, so an accented letter of two bytes
// counts once.
int CharCount(const std::string& s) {
  return int(std::count_if(s.begin(), s.end(),
                           [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

}  // namespace

TSizeIG Extent(IDC& idc, const std::string& text) {
  // The box is made very wide so that its edge does not limit the measured line.
  TRectIG r(0, 0, 1 << 20, 0);
  int h = idc.DrawTextA(text.c_str(), -1, r, kCalcRect | kSingleLine);
  if (h > 0) return TSizeIG(std::max(0, r.Width()), h);
  int pixels = idc.GetFont() && idc.GetFont()->Size() > 0 ? idc.GetFont()->Size() : 12;
  // Five characters at 12 pixels are estimated as 36 wide and 15 high.
  return TSizeIG(int(std::lround(0.6 * pixels * CharCount(text))), int(std::lround(1.25 * pixels)));
}

void Draw(IDC& idc, const std::string& text, TRectIG box, uint32_t flags, TColorIG color) {
  idc.SetBkMode(1);
  idc.SetTextColor(color);
  idc.DrawTextA(text.c_str(), -1, box, flags | kSingleLine);
}

ScopedFont::ScopedFont(IDC& idc, int pixels, bool bold) : idc_(idc), previous_(idc.GetFont()) {
  std::string name = previous_ ? previous_->Name() : std::string();
  idc.SetFont(idc.GetStockFont(idc.CreateStockFont(name.c_str(), std::max(1, pixels), 0, bold, 1.0f)));
}

}  // namespace painter_text
