// Limits drawing to a rectangle inside whatever clip is already in force, and puts the
// earlier clip back when the scope ends, so that nested clipped elements leave their
// container's clip as they found it.
#pragma once

#include "platform/engine/GraphicTypes.h"

class IDC;

class ScopedClip {
 public:
  ScopedClip(IDC& dc, const TRectIG& rect);
  ~ScopedClip();
  ScopedClip(const ScopedClip&) = delete;
  ScopedClip& operator=(const ScopedClip&) = delete;

  // True when the rectangle and the earlier clip share no pixel: nothing can be drawn,
  // and callers skip their drawing.
  bool IsEmpty() const { return empty_; }

 private:
  IDC& dc_;
  TRectIG saved_;
  bool empty_;
};
