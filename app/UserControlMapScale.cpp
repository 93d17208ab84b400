/*
 * Sizes and paints a map scale, a line of distance text with a chequered bar below it. The engine
 * supplies the bar's end points and its text for the space offered. Paint then moves the bar to
 * the right edge of the content and hands it to PaintBar, which draws the cells and leaves the
 * final outline in barRect.
 */
#include "app/UserControlMapScale.h"

#include "app/ControlSettings.h"
#include "app/ElementRects.h"
#include "app/LumtraApp.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"

namespace {
constexpr int kDefaultMinimumWidth = 60;
constexpr int kHeightMeasureWidth = 1024;
constexpr uint32_t kDarkGrey = 0x282828;
constexpr int kTextFlags = 0x21;
}  // namespace

TUserControlMapScale::TUserControlMapScale(TLumtraApp* owner)
    : TLumtraUserControl(owner, "usercontrolMapScale") {
  minimumWidth = kDefaultMinimumWidth;
}

TUserControlMapScale::~TUserControlMapScale() = default;

// An empty label is measured as "A", so the height does not collapse without text. With text 20
// high, padding 2 and 2 and a border of 1, the result is 2 + 4 + 30 = 36. The maximum is applied
// last and wins over a larger minimum.
int TUserControlMapScale::GetPreferredHeight(int) {
  DString text = label.Length() > 0 ? label : DString("A");
  int textHeight = engine != nullptr ? engine->MeasureText(font, text, kHeightMeasureWidth, 0).cy : 0;
  int h = 2 * border[StateNormal].width + padding.top + padding.bottom + static_cast<int>(1.5 * textHeight);
  if (h < minimumHeight) h = minimumHeight;
  return h < maximumHeight ? h : maximumHeight;
}

int TUserControlMapScale::GetPreferredWidth(int) {
  int textWidth = engine != nullptr ? engine->MeasureText(font, label, 0, 0).cx : 0;
  int w = padding.left + 2 * border[StateNormal].width + padding.right + textWidth;
  if (w < minimumWidth) w = minimumWidth;
  return w < maximumWidth ? w : maximumWidth;
}

void TUserControlMapScale::Paint(IDC& dc, int x, int y) {
  // Cleared before the early returns, so a hidden scale does not keep the bar of an earlier paint.
  barRect = TRectIG();
  if (SettingValue(application->engine.config.showMapScale) == 0) return;
  TRectIG outer = OuterRect(*this, x, y);
  TRectIG backgroundRect = outer;
  TPDAUIEngineBackground::InsetForBorder(backgroundRect, border[StateNormal]);
  background[StateNormal].Paint(dc, backgroundRect);
  border[StateNormal].Paint(dc, outer);

  TRectIG content = ContentRect(*this, x, y);
  TPointIG p1(content.left, outer.top + font.size), p2(content.right, outer.bottom);
  DString text;
  double metres = 0.0;
  if (!application->engine.DatosEscala(p1, p2, text, metres)) return;
  TRectIG bar(p1.x, p1.y, p2.x, p2.y - 1);
  // The cap comes before the shift, because the shift is taken from the final right edge. With
  // content ending at 200, a bar from 10 to 110 moves by 90 to 100..200.
  if (bar.right - bar.left > maximumWidth) bar.right = bar.left + maximumWidth;
  int shift = content.right - bar.right;
  bar.left += shift;
  bar.right += shift;
  TRectIG textRect(bar.left, content.top, bar.right, content.top + font.size);
  bar.top = content.top + font.size;
  if (text.Length() > 0 && engine != nullptr)
    engine->DrawText(dc, font, foreground[StateNormal].Negative(), nullptr, text, textRect, kTextFlags, -1);
  PaintBar(dc, bar);
}

// Two rows of four cells, dark grey and the foreground colour alternating like a
// checkerboard, on black, outlined in dark grey.
void TUserControlMapScale::PaintBar(IDC& dc, TRectIG bar) {
  // For a bar 9 high, half is 5 and the two rows end 10 below the top, where the outline's extra
  // pixel also ends.
  int half = (bar.bottom - bar.top) / 2 + 1;
  int quarter = (bar.right - bar.left) / 4;
  dc.SetPen(TColorIG(0), 1, 5);
  dc.SetBrush(TColorIG(0), 0);
  dc.Rectangle(bar);
  for (int row = 0; row < 2; row++) {
    int top = bar.top + row * half;
    for (int i = 0; i < 4; i++) {
      int left = bar.left + i * quarter;
      // The last cell takes what the division leaves: a width of 103 gives cells of 25, 25, 25 and
      // 28.
      int right = i == 3 ? bar.right : left + quarter;
      bool grey = (i + row) % 2 == 0;
      dc.SetBrush(grey ? TColorIG(kDarkGrey) : foreground[StateNormal], 0);
      dc.Rectangle(left, top, right, top + half);
    }
  }
  bar.bottom += 1;
  dc.SetPen(TColorIG(kDarkGrey), 1, 0);
  dc.Rectangle_Vacio(bar);
  barRect = bar;
}
