// Watches the wide lines that drawing contexts stroke, so that the lines of a frame can be
// replayed elsewhere (the map bench compares their cost with another renderer's on the
// very same lines). Nothing watches unless a recorder is set.
#pragma once

#include "platform/engine/GraphicTypes.h"

struct TPointFIG;

class TStrokeRecorder {
 public:
  virtual ~TStrokeRecorder() = default;
  // One wide polyline as stroked: its points, the width at each point (null: `width`
  // throughout) and the pen colour.
  virtual void Stroke(const TPointFIG* points, const float* widths, float width, int count,
                      TColorIG colour) = 0;
};

// The recorder every stroke is shown to from now on; null stops recording. Set it around
// the drawing of one thread only.
void SetStrokeRecorder(TStrokeRecorder* recorder);
