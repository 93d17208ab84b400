// The skin's layout scale, read by every element that turns skin pixels into screen
// pixels, and a scope in which a box's own scale stands in for it.
#pragma once

// The layout scale of the skin settings; 1.0 while no engine exists.
float CurrentLayoutScale();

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
