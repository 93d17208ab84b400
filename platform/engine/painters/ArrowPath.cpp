/*
 * Builds an arrow's centre line point by point from a running heading, then turns it into a stroke
 * plus a head that starts where the line ends.
 */
#include "platform/engine/painters/ArrowPath.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr float kDegree = 3.14159265358979f / 180.0f;
}

PointF ArrowPath::Direction() const {
  // Picture y grows downwards, hence the minus: heading 0 gives (0, -1) and 90 gives (1, 0).
  return {std::sin(heading_ * kDegree), -std::cos(heading_ * kDegree)};
}

ArrowPath& ArrowPath::Forward(float length) {
  PointF d = Direction(), p = End();
  points_.push_back({p.x + d.x * length, p.y + d.y * length});
  return *this;
}

ArrowPath& ArrowPath::Turn(float degrees, float radius) {
  // Pieces span at most 6 degrees: a 90 degree turn takes 15.
  int steps = std::max(2, int(std::ceil(std::fabs(degrees) / 6.0f)));
  float step = degrees / float(steps);
  float chord = 2.0f * radius * std::sin(std::fabs(step) * kDegree / 2.0f);
  for (int i = 0; i < steps; ++i) {
    // Half the step before the chord and half after gives each chord the mean heading of its
    // piece, so its ends lie on the arc.
    heading_ += step / 2.0f;
    Forward(chord);
    heading_ += step / 2.0f;
  }
  return *this;
}

void AddArrow(VectorPath& to, const ArrowPath& arrow, float width, float headLength, float headWidth,
              float halo) {
  PointF end = arrow.End(), d = arrow.Direction();
  to.AddStroke(arrow.Points(), width + 2.0f * halo, true);
  PointF tip{end.x + d.x * headLength, end.y + d.y * headLength};
  to.AddArrowHead(tip, d.x, d.y, headLength, headWidth, halo);
}
