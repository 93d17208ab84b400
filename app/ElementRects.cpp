/*
 * Turns an element's position, size, border and paddings into rectangles for painting.
 */
#include "app/ElementRects.h"

#include "uiengine/elements/Element.h"

TRectIG OuterRect(const TPDAUIEngineElement& element, int x, int y) {
  return TRectIG(x + element.left, y + element.top, x + element.left + element.width,
                 y + element.top + element.height);
}

TRectIG ContentRect(const TPDAUIEngineElement& element, int x, int y) {
  const TPDAUIEngineBorder& normal = element.border[StateNormal];
  int b = normal.style == BorderNone ? 0 : normal.width;
  const TPDAUIEnginePadding& p = element.padding;
  TRectIG rect = OuterRect(element, x, y);
  // Negative amounts shrink: a border 2 wide and a left padding of 3 move the left edge in by 5.
  rect.Inflate(-(b + p.left), -(b + p.top), -(b + p.right), -(b + p.bottom));
  return rect;
}
