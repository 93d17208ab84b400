// Drawing of compiled bitmap fonts: glyphs are copied pixel by pixel from their range's
// unpacked strip, turned for vertical text and decorated with shadow and border.
#include <algorithm>

#include "platform/engine/IDC.h"
#include "uiengine/fonts/FontRendererCFONT.h"
#include "uiengine/fonts/TextSupport.h"

namespace {

constexpr int kStripWidth = 256;
// Lower than the 255 used for the glyph itself: upright shadow pixels need a strip value below 150
// instead of 205, which leaves the faint edges out of the shadow.
constexpr int kShadowThreshold = 200;

// Thins the faint edge pixels: 60 becomes 35, while 100 and above stay as they are. DrawGlyph
// passes values above 50, so the result stays positive.
int Opacity(int coverage) {
  return coverage < 100 ? coverage - 25 : coverage;
}

}  // namespace

void TPDAUIEngineFontRendererCFONT::DrawGlyph(IDC& dc, const Range* range, const TGlyphEntry& glyph,
                                              const TRectIG& destination, TColorIG color, int threshold,
                                              int turn) const {
  if (!range->strip || glyph.w < 0 || glyph.h < 0) return;
  // The glyph's image, clipped to the strip whatever the entry claims.
  const int rows = range->StripRows();
  // Both ends are inclusive. An entry that lies wholly outside the strip gives an end before its
  // start, and the loops do not run.
  const int x0 = std::max<int>(glyph.x, 0), x1 = std::min<int>(glyph.x + glyph.w + 1, kStripWidth - 1);
  const int y0 = std::max<int>(glyph.y, 0), y1 = std::min<int>(glyph.y + glyph.h, rows - 1);
  const uint8_t* strip = range->strip.get();
  for (int sy = y0; sy <= y1; sy++) {
    const uint8_t* row = strip + static_cast<size_t>(sy) * kStripWidth;
    // Measured from the entry's own corner and not from the clipped one, so the pixels that remain
    // keep their place.
    const int j = sy - glyph.y;
    for (int sx = x0; sx <= x1; sx++) {
      const int v = row[sx];
      const int i = sx - glyph.x;
      int px, py, coverage;
      if (turn == 0) {
        coverage = threshold - v;
        if (coverage <= 50) continue;
        px = destination.left + i;
        py = destination.top + j;
      } else {
        // The same limit as an upright glyph with threshold 255: a value of 204 gives coverage 51
        // and is drawn, 205 is not.
        if (v >= 205) continue;
        coverage = 255 - v;
        // At 90 the glyph's columns run downwards and its rows run leftwards from the right edge:
        // with right 100 and top 10, column 3 of row 2 lands at (97, 13). The other turn runs its
        // columns upwards from the bottom.
        px = turn == 90 ? destination.right - 1 - j : destination.left + j;
        py = turn == 90 ? destination.top + i : destination.bottom - 1 - i;
      }
      if (!destination.Contains(px, py)) continue;
      dc.SetPixel(px, py, color, Opacity(coverage));
    }
  }
}

// Paints from back to front: shadow, four border copies one pixel apart, then the glyph, which
// covers the middle of them. Another order would hide the glyph's edges.
void TPDAUIEngineFontRendererCFONT::DrawDecoratedGlyph(IDC& dc, const TPDAUIEngineFontDescriptor& font,
                                                       const Range* range, const TGlyphEntry& glyph,
                                                       const TRectIG& upright, TColorIG color, int turn,
                                                       const TRectIG& about) const {
  auto draw = [&](int dx, int dy, TColorIG c, int threshold) {
    TRectIG r = upright;
    r.Offset(dx, dy);
    // The offset is applied before the turn, so shadow and border move with the text's own
    // directions.
    if (turn != 0) r = text_support::RotateAbout(r, about, turn);
    DrawGlyph(dc, range, glyph, r, c, threshold, turn);
  };
  if (font.shadowed) draw(1, 1, color.Negative(), kShadowThreshold);
  if (font.bordered) {
    TColorIG edge = text_support::IsLight(color) ? TColoresIG::F_Black : TColoresIG::F_White;
    draw(0, -1, edge, 255);
    draw(1, 0, edge, 255);
    draw(0, 1, edge, 255);
    draw(-1, 0, edge, 255);
  }
  draw(0, 0, color, 255);
}

void TPDAUIEngineFontRendererCFONT::DrawMissing(IDC& dc, const TRectIG& box, TColorIG color) const {
  dc.SetPen(color, 1, 0);
  dc.Rectangle_Vacio(box);
  dc.Line(box.left, box.top, box.right, box.bottom);
  dc.Line(box.left, box.bottom, box.right, box.top);
}

int TPDAUIEngineFontRendererCFONT::DrawText(IDC& dc, TPDAUIEngineFontDescriptor& font, TColorIG textColor,
                                            const TColorIG* backgroundColor, const DString& text,
                                            TRectIG& rect, int flags, int maxLines) {
  if (font.size <= text_support::SizeThreshold()) return 0;
  if (flags & TextCalcRect) {
    // Measuring changes the caller's rectangle to the text's extent and draws nothing.
    TSizeIG extent = MeasureText(font, text, rect.Width(), flags);
    rect.right = rect.left + extent.cx;
    rect.bottom = rect.top + extent.cy;
    return extent.cy;
  }
  Height* height = HeightFor(font.size + text_support::RtlSizeIncrement());
  if (height == nullptr) return 0;
  std::u16string units =
      font.simplifyCharacters ? text_support::ToUtf16Simplified(text) : text_support::ToUtf16(text);
  const int turn = text_support::QuarterTurns(font.orientation);
  // Turned text is laid out as if upright in this area, and each glyph box is rotated about the
  // area when drawn.
  TRectIG area = turn != 0 ? text_support::TurnInPlace(rect) : rect;
  std::vector<int> widths;
  // Layout leaves its breaks in units as line feeds, so the loop below follows them without
  // testing widths.
  TSizeIG extent = Layout(height, font, units, flags, area.Width(), &widths, maxLines);
  if (units.empty()) return 0;

  const bool wrap = (flags & TextWordBreak) != 0;
  const int size = font.size;
  if (turn != 0) {
    if (flags & TextVCenter) {
      area.top += (area.Height() - size) / 2;
      area.bottom = area.top + extent.cy;
    }
  } else if (flags & TextVCenter) {
    if (wrap) {
      int n = maxLines == -1 ? static_cast<int>(widths.size()) : std::min<int>(widths.size(), maxLines);
      // Three lines of 20 in a height of 100 start 20 pixels down. Text taller than the area would
      // start above it, so the larger value keeps its first line at the top.
      area.top = std::max(area.top, area.top + (area.Height() - n * size) / 2);
    } else {
      area.top += (area.Height() - size) / 2;
    }
  } else if (flags & TextBottom) {
    area.top = area.bottom - size;
  }
  // In an area 100 wide with left 0, a centred line of 40 starts at 31. A line without a recorded
  // width counts as 0 wide.
  auto lineStart = [&](int line) {
    int width = line < static_cast<int>(widths.size()) ? widths[static_cast<size_t>(line)] : 0;
    if (flags & TextRight) return area.right + 1 - width;
    if (flags & TextCenter) return area.left + 1 + (area.Width() - width) / 2;
    return area.left + 1;
  };
  if (backgroundColor != nullptr) {
    dc.SetBrush(*backgroundColor, 0);
    // Fills the caller's rectangle and not area, which alignment may have moved by now.
    dc.Rectangle(rect.left, rect.top, rect.right + 1, rect.bottom);
  }

  int pen = lineStart(0), y = area.top, line = 0, previousAdvance = 0;
  for (char16_t unit : units) {
    if (unit == u'\r') continue;
    if (unit == u'\n') {
      if (!wrap) continue;
      line++;
      if (maxLines != -1 && line >= maxLines) break;
      pen = lineStart(line);
      y += height->pixelHeight;
      continue;
    }
    // A line that does not fit whole is still drawn if it starts at least three pixels above the
    // bottom.
    if (y + 3 > area.bottom) break;
    Range* range = nullptr;
    const TGlyphEntry* glyph = FindGlyph(height, unit, font.bold, &range);
    if (glyph == nullptr) {
      TRectIG box(pen, y, pen + size / 2, y + size);
      if (pen <= area.right)
        DrawMissing(dc, turn != 0 ? text_support::RotateAbout(box, area, turn) : box, textColor);
      // The same room that Layout gives a missing character, so the line widths and the pen agree.
      pen += size / 2;
      continue;
    }
    const int advance = glyph->Advance();
    // A mark without advance sits over the middle of the character before it.
    const int back = advance == 0 ? previousAdvance / 2 + glyph->w / 2 + 1 : 0;
    // For a mark of width 4 after an advance of 10, back is 5 + 2 + 1 = 8.
    if (pen - back <= area.right) {
      TRectIG destination(pen - back, y, pen - back + glyph->w + 1, y + glyph->h);
      DrawDecoratedGlyph(dc, font, range, *glyph, destination, textColor, turn, area);
    }
    pen += advance;
    // A mark leaves the earlier advance in place, so several marks in a row are all set over the
    // same character.
    if (advance != 0) previousAdvance = advance;
  }
  // The height of the whole layout, even when the loop stopped early at the bottom or at the line
  // limit.
  return extent.cy;
}
