/*
 * Reads the layout scale from the current skin settings and lends it another value for a scope, so
 * code asking for the scale inside gets the lent one.
 */
#include "uiengine/elements/LayoutScale.h"

#include "uiengine/SkinSettings.h"

float CurrentLayoutScale() {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  return skin != nullptr ? skin->scale : 1.0f;
}

bool IsUsableScale(float scale) {
  // NaN fails both comparisons, so it is refused too.
  return scale >= 0.1f && scale <= 10.0f;
}

ScopedLayoutScale::ScopedLayoutScale(float scale) {
  TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  if (scale == 0.0f || skin == nullptr) return;
  saved_ = skin->scale;
  skin->scale = scale;
  swapped_ = true;
}

ScopedLayoutScale::~ScopedLayoutScale() {
  if (swapped_ && TPDAUIEngineSkinSettings::Current != nullptr)
    TPDAUIEngineSkinSettings::Current->scale = saved_;
}
