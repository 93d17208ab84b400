// The centre line of a drawn arrow, walked like a pen: heading 0 points up the picture and
// positive turns go right (clockwise on screen), in degrees. The lane and manoeuvre
// pictures build their arrows from it and finish them with a head along the last heading.
#pragma once

#include "platform/engine/painters/VectorPath.h"

class ArrowPath {
 public:
  ArrowPath(PointF start, float headingDegrees) : heading_(headingDegrees) { points_.push_back(start); }

  ArrowPath& Forward(float length);
  // Along a circular arc of the radius until the heading has turned by the angle.
  ArrowPath& Turn(float degrees, float radius);

  const VectorPath::Contour& Points() const { return points_; }
  PointF End() const { return points_.back(); }
  float Heading() const { return heading_; }
  // The unit step along the heading.
  PointF Direction() const;

 private:
  VectorPath::Contour points_;
  float heading_;
};

// The arrow as a shape: the line `width` wide and a head `headLength` deep and
// `headWidth` across beyond its end; `halo` widens both for an outline drawn beneath.
void AddArrow(VectorPath& to, const ArrowPath& arrow, float width, float headLength, float headWidth,
              float halo = 0.0f);
