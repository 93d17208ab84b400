/*
 * Paints the background and border chosen by the current visual state, the background shrunk by
 * that border's inset and the border drawn after it on the full rectangle.
 */
#include "uiengine/elements/Canvas.h"

TPDAUIEngineElementCanvas::TPDAUIEngineElementCanvas() {
  tag = "canvas";
}

TPDAUIEngineElementCanvas::~TPDAUIEngineElementCanvas() = default;

void TPDAUIEngineElementCanvas::Paint(IDC& dc, int x, int y) {
  TRectIG rect(x + left, y + top, x + left + width, y + top + height);
  int state = CurrentVisualState();
  TRectIG inside = rect;
  TPDAUIEngineBackground::InsetForBorder(inside, border[state]);
  background[state].Paint(dc, inside);
  border[state].Paint(dc, rect);
}
