/*
 * Maps coordinates to screen points and back in three stages: metres east and north of the centre,
 * metres right and ahead after the rotation, then pixels about the anchor. In 2-D the last stage
 * is a plain scale; in 3-D it divides by a depth that is 1 at the anchor and grows with the
 * distance ahead. The constructor derives the constants for this, and the other methods just read
 * them. Both directions must use the same formulas, or a point held during a zoom would drift.
 */
#include "platform/engine/map/MapProjection.h"

#include <algorithm>
#include <cmath>

namespace engine_map {

namespace {

constexpr double kDegrees = 3.14159265358979323846 / 180.0;
// Ground this far below the view's bottom (in pixels) is still drawn, for wide lines.
constexpr double kNearMargin = 40.0;

}  // namespace

MapView3D View3D(int mode) {
  return mode == 1 ? MapView3D{55.0, 1.6} : MapView3D{35.0, 0.1};
}

MapProjection::MapProjection(const Params& params) : p_(params) {
  // Put this way round, the test catches NaN as well as zero and negative scales.
  if (!(p_.metresPerPixel > 0)) p_.metresPerPixel = 1.0;
  // The floor keeps the divisions by the cosine finite at the poles.
  cosLat_ = std::max(1e-6, std::cos(p_.centre.lat * kDegrees));
  sinR_ = std::sin(p_.rotation * kDegrees);
  cosR_ = std::cos(p_.rotation * kDegrees);
  if (!Is3D()) return;
  MapView3D v = View3D(p_.mode3D);
  double pitch = v.pitchDegrees * kDegrees;
  sinPitch_ = std::sin(pitch);
  double height = std::max(1, p_.rect.Height());
  double ay = p_.anchor.y + 0.5;
  // Pixels from the anchor up to the horizon. Mode 1 counts from the anchor: 1.6 * 400 = 640 for a
  // height of 400. Other modes count from the view's top: with top 0 and anchor y 300, 300.5 - 0.1
  // * 400 = 260.5.
  double above = p_.mode3D == 1 ? v.horizon * height : ay - (p_.rect.top + v.horizon * height);
  above = std::max(above, 0.25 * height);
  double camera = above * std::cos(pitch);
  // Chosen so that ground endlessly far ahead lands on the horizon: the rise nears sinPitch_ / c_,
  // which equals above.
  c_ = std::cos(pitch) * sinPitch_ / camera;
  horizonY_ = ay - above;
  // The distance at which the shrink 1 / (1 + c_ * v) has fallen to kFarScale.
  double farV = (1.0 / kFarScale - 1.0) / c_;
  farY_ = ay - kFarScale * farV * sinPitch_;
  double right, ahead;
  farAhead_ = farV * p_.metresPerPixel;
  // ToTurned relies on sinPitch_ and c_, so both must be set by now. The row one pixel below farY_
  // keeps the inverse clear of the horizon.
  if (ToTurned(p_.anchor.x + 0.5, std::max<double>(p_.rect.top, farY_ + 1.0), right, ahead))
    farAhead_ = std::min(farAhead_, ahead + kNearMargin * p_.metresPerPixel);
  if (ToTurned(p_.anchor.x + 0.5, p_.rect.bottom + kNearMargin, right, ahead)) nearAhead_ = ahead;
}

void MapProjection::ToGround(const TPuntoCoord& c, double& east, double& north) const {
  east = (c.lon - p_.centre.lon) * kMetrosPorGrado * cosLat_;
  north = (c.lat - p_.centre.lat) * kMetrosPorGrado;
}

// The rotation is the bearing that points up: at 90 degrees a place 100 m east comes out 0 right
// and 100 ahead.
void MapProjection::Turn(double east, double north, double& right, double& ahead) const {
  right = east * cosR_ - north * sinR_;
  ahead = east * sinR_ + north * cosR_;
}

bool MapProjection::TurnedToScreen(double right, double ahead, double& x, double& y, double* k) const {
  double u = right / p_.metresPerPixel, v = ahead / p_.metresPerPixel;
  double ax = p_.anchor.x + 0.5, ay = p_.anchor.y + 0.5;
  if (!Is3D()) {
    x = ax + u;
    y = ay - v;
    if (k) *k = 1.0;
    return true;
  }
  double depth = 1.0 + c_ * v;
  // Ground at or behind the eye has no image, and dividing would flip it or overflow.
  if (depth < 1e-6) return false;
  double shrink = 1.0 / depth;
  x = ax + shrink * u;
  y = ay - shrink * v * sinPitch_;
  if (k) *k = shrink;
  return true;
}

bool MapProjection::ToScreen(const TPuntoCoord& c, double& x, double& y, double* k) const {
  double east, north, right, ahead;
  ToGround(c, east, north);
  Turn(east, north, right, ahead);
  return TurnedToScreen(right, ahead, x, y, k);
}

bool MapProjection::ToTurned(double x, double y, double& right, double& ahead) const {
  double ax = p_.anchor.x + 0.5, ay = p_.anchor.y + 0.5;
  double u = x - ax, v = ay - y;
  if (Is3D()) {
    double up = ay - y;
    // Solves up = v * sinPitch_ / (1 + c_ * v) for v; the denominator reaches zero at the horizon.
    double den = sinPitch_ - c_ * up;
    if (den <= 1e-9) return false;
    v = up / den;
    u = (x - ax) * (1.0 + c_ * v);
  }
  right = u * p_.metresPerPixel;
  ahead = v * p_.metresPerPixel;
  return true;
}

bool MapProjection::ToCoord(double x, double y, TPuntoCoord& c) const {
  double right, ahead;
  if (!ToTurned(x, y, right, ahead)) return false;
  // The inverse of Turn, which for a rotation just swaps the signs of the sines.
  double east = right * cosR_ + ahead * sinR_;
  double north = -right * sinR_ + ahead * cosR_;
  c = TPuntoCoord(p_.centre.lat + north / kMetrosPorGrado,
                  p_.centre.lon + east / (kMetrosPorGrado * cosLat_));
  return true;
}

void MapProjection::Bounds(double marginPixels, double& minLat, double& minLon, double& maxLat,
                           double& maxLon) const {
  const TRectIG& r = p_.rect;
  double top = Is3D() ? std::max<double>(r.top, farY_ + 1.0) : r.top;
  const double xs[] = {double(r.left), double(r.right)};
  const double ys[] = {top, double(r.bottom)};
  // The limits start inside out, so the first corner sets all four; if no corner meets the ground,
  // the minima stay above the maxima.
  minLat = minLon = 1e300;
  maxLat = maxLon = -1e300;
  for (double x : xs)
    for (double y : ys) {
      TPuntoCoord c;
      if (!ToCoord(x, y, c)) continue;
      minLat = std::min(minLat, c.lat);
      maxLat = std::max(maxLat, c.lat);
      minLon = std::min(minLon, c.lon);
      maxLon = std::max(maxLon, c.lon);
    }
  double metres = marginPixels * p_.metresPerPixel;
  minLat -= metres / kMetrosPorGrado;
  maxLat += metres / kMetrosPorGrado;
  minLon -= metres / (kMetrosPorGrado * cosLat_);
  maxLon += metres / (kMetrosPorGrado * cosLat_);
}

}  // namespace engine_map
