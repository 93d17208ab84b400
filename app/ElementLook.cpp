/*
 * Overwrites three style arrays of one element with another's, state by state, and leaves its
 * other properties alone.
 */
#include "app/ElementLook.h"

#include "uiengine/elements/Element.h"

void CopyLook(TPDAUIEngineElement& to, const TPDAUIEngineElement& from) {
  for (int state = 0; state < kVisualStateCount; state++) {
    to.foreground[state] = from.foreground[state];
    to.background[state] = from.background[state];
    to.border[state] = from.border[state];
  }
}
