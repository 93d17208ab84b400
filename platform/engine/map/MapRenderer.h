// Draws one frame of the map into a rectangle of a drawing context: the ground (and sky in
// 3-D), the roads by class (casings under fills), the routes and tracks of the data set,
// the route being followed, points of interest, speed cameras and waypoints, the names
// (full quality only), the map cursor and the car's arrow. Nothing is drawn outside the
// rectangle or the context's clip.
#pragma once

#include <vector>

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/IDC.h"
#include "platform/engine/map/MapLabels.h"
#include "platform/engine/map/MapPaths.h"
#include "platform/engine/map/MapProjection.h"
#include "platform/engine/map/MapStyle.h"
#include "platform/engine/map/MapSymbols.h"
#include "platform/engine/world/World.h"

namespace engine_map {

struct MapScene {
  const world::World* world = nullptr;
  MapProjection projection;
  double zoomMetresPerPixel = 2.0;  // the zoom step's, at scale 1
  int scale = 1;
  bool night = false;
  bool quick = false;  // no names
  bool hasCar = false;
  TPuntoCoord car;
  double carHeading = 0.0;
  bool carFix = false;
  const world::Route* route = nullptr;  // the route being followed
  const TElementoGPS* waypoints = nullptr;
  const TElementoGPS* routes = nullptr;
  const TElementoGPS* tracks = nullptr;
  const TElementoGPS* routeElement = nullptr;  // the followed route's own element, not drawn twice
  bool cursorOn = false;
  TPuntoCoord cursor;
  bool pickOn = false;  // a point picked on the map, drawn as a pin
  TPuntoCoord pick;
};

class MapRenderer {
 public:
  void Draw(IDC& dc, const MapScene& scene);
  // The boxes of the names the last frame drew, in the context's pixels.
  const std::vector<TRectIG>& LabelBoxes() const { return labelBoxes_; }

 private:
  struct Bounds {
    double minLat, minLon, maxLat, maxLon;
  };
  struct Frame;

  void PaintGround(IDC& dc, const Frame& f);
  void PaintCar(IDC& dc, const Frame& f, double x, double y);
  void PaintHaze(IDC& dc, const Frame& f);
  void CollectRoads(const Frame& f);
  void PaintRoads(IDC& dc, const Frame& f);
  void PaintLines(IDC& dc, const Frame& f);
  void StrokeRuns(IDC& dc, const ScreenLines& lines, double width, TColorIG colour);
  void StrokeDashed(IDC& dc, const ScreenLines& lines, double width, double on, double off, TColorIG colour);
  void CollectElementLine(const Frame& f, const TTrackRutaBase& element, ScreenLines& out);
  void PaintSymbols(IDC& dc, const Frame& f);
  void PaintRoadNames(IDC& dc, const Frame& f);
  void VisiblePieces(const ScreenLines::Run& run, const TRectIG& area);
  void FindStretches(const ScreenLines& lines, const ScreenLines::Run& run, double needed);
  bool PlaceAlong(IDC& dc, const Frame& f, const ScreenLines& lines, const ScreenLines::Run& run,
                  const std::string& name, const LabelImage& image);
  static int HaloOf(const Frame& f);
  void PaintPointNames(IDC& dc, const Frame& f);
  bool PlaceName(IDC& dc, const Frame& f, const LabelImage& image, double cx, double cy, double angle);
  bool ScreenPoint(const Frame& f, const TPuntoCoord& c, double& x, double& y, double& unit) const;
  void UpdateRoadBounds(const world::World& w);

  LabelCache labels_;
  SymbolSprites sprites_;
  LabelPlacer placer_;
  ScreenLines roadLines_, lines_, pieces_;
  struct Stretch {
    size_t from, to;
    double length;
  };
  std::vector<Stretch> stretches_;
  std::vector<float> widths_;
  std::vector<TPointFIG> dash_;
  const world::World* boundsWorld_ = nullptr;
  std::vector<Bounds> roadBounds_;
  std::vector<RoadClass> roadClasses_;
  std::vector<TRectIG> labelBoxes_;
  struct PlacedName {
    std::string text;
    double x, y;
  };
  std::vector<PlacedName> placedNames_;
  struct PointSymbol {
    double x, y, unit;
    const TBaliza* element;
    int kind;  // 0 point of interest, 1 camera, 2 waypoint
  };
  std::vector<PointSymbol> symbols_;
};

}  // namespace engine_map
