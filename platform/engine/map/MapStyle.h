// How the map looks: road classes with their widths and the day and night colour sets.
//
// Widths are given for scale 1 at 2 m a pixel (zoom step 3) and grow or shrink with the
// square root of the zoom (within limits), so near zooms show broad streets and far ones
// thin lines; a class is left out beyond its farthest zoom.
#pragma once

#include <string>

#include "platform/engine/GraphicTypes.h"

namespace engine_map {

enum RoadClass {
  kRoadPath = 0,
  kRoadService,
  kRoadMinor,
  kRoadTertiary,
  kRoadSecondary,
  kRoadPrimary,
  kRoadTrunk,
  kRoadMotorway,
  kRoadClasses
};

// The class of an OpenStreetMap highway value.
RoadClass ClassOfHighway(const std::string& highway);

struct RoadPaint {
  TColorIG fill, casing;
};

// The colours of one set (day or night).
struct MapColours {
  TColorIG land;
  TColorIG sky, skyHorizon;  // 3-D, top and horizon
  RoadPaint roads[kRoadClasses];
  RoadPaint route;      // the route being followed
  TColorIG otherRoute;  // routes of the data set
  TColorIG track;
  TColorIG text, halo;
  TColorIG symbolRing;
  TColorIG arrow, arrowNoFix, arrowOutline;
  TColorIG cursor, cursorHalo;
  TColorIG camera, waypoint;
};

const MapColours& ColoursFor(bool night);

// Zooms (metres a pixel at scale 1) up to which each kind of symbol, and its name, shows.
constexpr double kPoisUpTo = 4.0, kCamerasUpTo = 16.0, kWaypointsUpTo = 32.0;
constexpr double kPoiNamesUpTo = 1.0, kWaypointNamesUpTo = 4.0;

// Width of a road's fill in pixels of scale 1 at a zoom's metres a pixel; 0 when the class
// is not shown at that zoom. The casing is one pixel wider on each side.
double RoadWidth(RoadClass cls, double zoomMetresPerPixel);
// Width of the route's fill at a zoom, as RoadWidth.
double RouteWidth(double zoomMetresPerPixel);
// Whether the class's names are shown at that zoom.
bool ShowsRoadNames(RoadClass cls, double zoomMetresPerPixel);

}  // namespace engine_map
