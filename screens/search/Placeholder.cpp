/*
 * Tells placeholder rows from real places by their text alone.
 */
#include "screens/search/Placeholder.h"

bool IsPlaceholder(const DString& text) {
  return text.Strcmp("...") == 0;
}
