// The skin's layout scale, read by every element that turns skin pixels into screen
// pixels, and a scope in which a box's own scale stands in for it.
#pragma once

// The layout scale of the skin settings; 1.0 while no engine exists.
float CurrentLayoutScale();

// Whether a scale that a skin or a compiled page gives an element of its own (a box's or
// an image's) may stand in for the layout scale: finite and from 0.1 to 10. Beyond that,
// pixel values multiplied or divided by it no longer fit an int.
bool IsUsableScale(float scale);

// Puts the given scale in place of the skin's layout scale for the scope's lifetime; a
// scale of 0.0 (or no engine) changes nothing.
class ScopedLayoutScale {
 public:
  explicit ScopedLayoutScale(float scale);
  ~ScopedLayoutScale();
  ScopedLayoutScale(const ScopedLayoutScale&) = delete;
  ScopedLayoutScale& operator=(const ScopedLayoutScale&) = delete;

 private:
  bool swapped_ = false;
  float saved_ = 1.0f;
};
