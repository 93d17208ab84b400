// Turning computed values back into pixel and colour integers.
#pragma once

#include <algorithm>
#include <climits>
#include <cmath>

// Truncates toward zero like a plain conversion, but a value beyond the int range stops at
// its end and NaN gives 0, where the plain conversion would be undefined.
inline int SaturatedInt(double v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}
