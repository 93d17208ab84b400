// Where the map's ground lies on the screen.
//
// Ground: the plane around the map's centre coordinate, in metres east and north
//   east = (lon - centre lon) * kMetrosPorGrado * cos(centre lat)
//   north = (lat - centre lat) * kMetrosPorGrado
// which is exact enough over the few kilometres a screen shows.
//
// Turn: the ground is turned so that the bearing `rotation` (degrees clockwise from north)
// points up the screen: 0 north up; the car's heading when heading up.
//   right = east cos(r) - north sin(r),  ahead = east sin(r) + north cos(r)
//
// Zoom: one screen pixel covers the zoom step's metres (world::kZoomMetresPerPixel, for
// scale 1) divided by the drawing context's integer scale, so a scale-2 screen shows the
// same ground as a scale-1 screen of half its size. Step 0 is the nearest.
//
// Anchor: the centre coordinate is drawn at the centre of the anchor pixel (ax + 0.5,
// ay + 0.5); pixel (i, j) covers [i, i + 1) x [j, j + 1). In 2-D
//   x = ax + 0.5 + right / mpp,  y = ay + 0.5 - ahead / mpp.
//
// 3-D (modes 1 and 2): a camera above and behind the anchor looks ahead, pitched down by
// an angle, at the ground, which keeps its 2-D scale at the anchor's row and shrinks
// towards a horizon. With V = ahead / mpp and U = right / mpp (pixels at the anchor):
//   k = 1 / (1 + c V),  x = ax + 0.5 + k U,  y = ay + 0.5 - k V sin(pitch)
// where c = cos(pitch) sin(pitch) / h and h is the camera's height in pixels; the
// horizon lies h / cos(pitch) above the anchor. k is also how much lines and symbols
// shrink with distance. Mode 1 looks down steeply with the horizon above the screen;
// mode 2 looks far ahead with the horizon near the top, above a strip of sky. Ground
// farther than where k falls to kFarScale is not drawn.
//
// Where the car and the centre are drawn (the anchor) is MapView.h's; the colour sets
// (day, and night while the nightColours setting is on) and the road widths by zoom are
// MapStyle.h's. The viewer's pending context-menu flag is set by a secondary press on the
// map (when rightButtonContextMenu allows) and by the test interface (MapTest.h).
#pragma once

#include "platform/engine/GraphicTypes.h"
#include "platform/engine/PuntoCoord.h"

namespace engine_map {

struct MapView3D {
  double pitchDegrees;
  // Where the horizon lies: its height above the anchor as a part of the view's height
  // (mode 1), or its distance below the view's top as a part of that height (mode 2).
  double horizon;
};

class MapProjection {
 public:
  static constexpr double kFarScale = 0.12;

  struct Params {
    TPuntoCoord centre;
    TPointIG anchor;
    double metresPerPixel = 1.0;
    double rotation = 0.0;
    int mode3D = 0;
    TRectIG rect;  // the rectangle drawn into
  };

  MapProjection() = default;
  explicit MapProjection(const Params& params);

  const Params& params() const { return p_; }
  bool Is3D() const { return p_.mode3D != 0; }
  double MetresPerPixel() const { return p_.metresPerPixel; }

  // Ground metres of a coordinate, and the turned frame (right, ahead) of ground metres.
  void ToGround(const TPuntoCoord& c, double& east, double& north) const;
  void Turn(double east, double north, double& right, double& ahead) const;
  // Screen point of turned ground metres; k receives the 3-D shrink (1 in 2-D). False
  // for ground behind the camera.
  bool TurnedToScreen(double right, double ahead, double& x, double& y, double* k = nullptr) const;
  bool ToScreen(const TPuntoCoord& c, double& x, double& y, double* k = nullptr) const;
  // The coordinate under a screen point; false above the horizon.
  bool ToCoord(double x, double y, TPuntoCoord& c) const;
  bool ToTurned(double x, double y, double& right, double& ahead) const;

  // The turned-frame distances ahead that are drawn: from below the view's bottom to the
  // far limit (3-D); unlimited in 2-D.
  double NearAhead() const { return nearAhead_; }
  double FarAhead() const { return farAhead_; }
  // Screen rows of the horizon and of the far limit (3-D only).
  double HorizonY() const { return horizonY_; }
  double FarY() const { return farY_; }

  // The latitude and longitude box of the ground the view shows, widened by a margin of
  // screen pixels at the anchor's scale.
  void Bounds(double marginPixels, double& minLat, double& minLon, double& maxLat, double& maxLon) const;

 private:
  Params p_;
  double cosLat_ = 1.0;
  double sinR_ = 0.0, cosR_ = 1.0;
  double sinPitch_ = 1.0, c_ = 0.0;
  double nearAhead_ = -1e300, farAhead_ = 1e300;
  double horizonY_ = -1e300, farY_ = -1e300;
};

// The pitch and horizon of a 3-D mode (1 or 2).
MapView3D View3D(int mode);

}  // namespace engine_map
