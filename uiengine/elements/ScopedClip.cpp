#include "uiengine/elements/ScopedClip.h"

#include "platform/engine/IDC.h"

ScopedClip::ScopedClip(IDC& dc, const TRectIG& rect) : dc_(dc), saved_(dc.GetClipRect()) {
  TRectIG clip = saved_.IsNull() ? rect : saved_.Intersect(rect);
  // An all-zero clip means "no clip" to the drawing context, so an empty one is never set.
  empty_ = clip.IsEmpty();
  if (!empty_) dc_.SelectClipRect(clip);
}

ScopedClip::~ScopedClip() {
  if (saved_.IsNull())
    dc_.Fin_SelectClipRgn();
  else
    dc_.SelectClipRect(saved_);
}
