/*
 * Reads and changes the map state held by the world engine, and finds the element drawn at a
 * pixel. A zoom with a point takes the coordinate under that point first, changes the step, builds
 * a new projection and then shifts the centre until the coordinate is back in place. ZoomTo stores
 * the view and asks for a repaint itself, while StopFollowing and PlaceUnder change the map state
 * alone. The hit test works on the projection it is handed and leaves the map as it was.
 */
#include "platform/engine/map/MapControl.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/Visor.h"
#include "platform/engine/map/MapStyle.h"
#include "platform/engine/map/MapSymbols.h"
#include "platform/engine/map/MapView.h"

namespace engine_map {

namespace {

// A route or track is hit this close to its line (pixels of scale 1).
constexpr double kLineReach = 6.0;

// The nearest place on the line is found as a fraction t, held to 0..1 so that past an end the
// distance runs to that end. For (5, 3) and the segment (0, 0)-(4, 0), t is 20/16, cut to 1, and
// the distance is hypot(1, 3), about 3.16. A segment of no length takes t = 0 and avoids the
// division by zero.
double SegmentDistance(double px, double py, double ax, double ay, double bx, double by) {
  double dx = bx - ax, dy = by - ay, len2 = dx * dx + dy * dy;
  double t = len2 > 0 ? std::clamp(((px - ax) * dx + (py - ay) * dy) / len2, 0.0, 1.0) : 0.0;
  return std::hypot(px - ax - t * dx, py - ay - t * dy);
}

struct Nearest {
  TElementoGPS* element = nullptr;
  double distance = 1e300;
  void Offer(TElementoGPS* e, double d, double reach) {
    // On equal distances the element offered first stays.
    if (d <= reach && d < distance) {
      element = e;
      distance = d;
    }
  }
};

}  // namespace

world::WorldEngine& MotorOf(TVisor_Orvane_Comun& viewer) {
  return viewer.engine->Mundo().motor;
}

void StopFollowing(world::WorldEngine& motor, uint32_t tick) {
  world::MapState& map = motor.map();
  if (!map.autoCenter) return;
  // The centre for this tick is stored before following is switched off, so that the fixed centre
  // starts from the place in force now.
  map.centre = motor.MapCentre(tick);
  map.autoCenter = false;
}

void PlaceUnder(world::WorldEngine& motor, const MapProjection& projection, const TPuntoCoord& c, double x,
                double y) {
  // The ground's east-west scale changes with the centre's latitude: a second step takes
  // up what the first leaves.
  world::MapState& map = motor.map();
  MapProjection::Params p = projection.params();
  for (int step = 0; step < 2; ++step) {
    TPuntoCoord now;
    p.centre = map.centre;
    // A point at or above the 3-D horizon has no ground; the centre then keeps what it has so far.
    if (!MapProjection(p).ToCoord(x, y, now)) return;
    map.centre.lat += c.lat - now.lat;
    map.centre.lon += c.lon - now.lon;
  }
}

bool ZoomTo(TVisor_Orvane_Comun& viewer, int step, const TPointIG* about) {
  world::WorldEngine& motor = MotorOf(viewer);
  world::MapState& map = motor.map();
  if (step < 0 || step >= world::kZoomSteps || step == map.zoomStep) return false;
  uint32_t tick = GetTickCountAdv();
  MapView& view = viewer.Vista();
  MapProjection before;
  TPuntoCoord held;
  double x = about ? about->x + 0.5 : 0.0, y = about ? about->y + 0.5 : 0.0;
  // This has to run before the step changes, as the held coordinate belongs to the old zoom. The
  // order of the tests matters too: Current fills the projection that ToCoord then uses.
  bool keep = about && !map.Following() && view.Current(motor, tick, before) && before.ToCoord(x, y, held);
  map.zoomStep = step;
  MapProjection after;
  if (keep && view.Current(motor, tick, after)) PlaceUnder(motor, after, held, x, y);
  SaveView(viewer.engine->config, map);
  Repaint(viewer);
  return true;
}

void SaveView(TConfiguracion& config, const world::MapState& map) {
  config.mapZoomStep = map.zoomStep;
  config.mapNorthUp = map.northUp;
  config.map3DMode = map.mode3D;
}

void Repaint(TVisor_Orvane_Comun& viewer) {
  viewer.engine->Mundo().AvisaRepintado(false);
}

TElementoGPS* ObjectAt(TVisor_Orvane_Comun& viewer, const MapProjection& projection, int scale,
                       const TPointIG& point) {
  world::WorldEngine& motor = MotorOf(viewer);
  const world::World& w = motor.world();
  double zoom = motor.map().MetresPerPixel();
  double px = point.x + 0.5, py = point.y + 0.5;
  Nearest found;
  auto offer = [&](TBaliza* b, double up) {
    double x, y, k;
    if (!b || !projection.ToScreen(b->coord, x, y, &k)) return;
    // With scale 2 and k 1.6 the unit is 2 * 1.3 = 2.6, so a waypoint's symbol is looked for 8 *
    // 2.6 = 20.8 pixels above its coordinate.
    double unit = scale * std::min(k, 1.3);
    found.Offer(b, std::hypot(px - x, py - (y - up * unit)), (kSymbolRadius + 1.5) * unit);
  };
  if (zoom <= kPoisUpTo)
    for (const world::Poi& poi : w.pois) offer(poi.element, 0.0);
  if (zoom <= kCamerasUpTo)
    for (const world::Camera& camera : w.cameras) offer(camera.element, 0.0);
  if (const TElementoGPS* list = viewer.datos.balizas; list && zoom <= kWaypointsUpTo)
    for (int i = 0; i < list->NumChildren(); ++i) offer(dynamic_cast<TBaliza*>(list->Child(i)), 8.0);
  // A symbol in reach wins even over a line that passes nearer.
  if (found.element) return found.element;
  for (const TElementoGPS* list : {viewer.datos.rutas, viewer.datos.tracks}) {
    if (!list) continue;
    for (int i = 0; i < list->NumChildren(); ++i) {
      auto* line = dynamic_cast<TTrackRutaBase*>(list->Child(i));
      if (!line) continue;
      double lx = 0, ly = 0;
      bool has = false;
      for (const TPuntoTrack& p : line->puntos) {
        double x, y;
        if (!projection.ToScreen(p.coord, x, y)) {
          // A point that cannot be projected breaks the line, so no segment is tested across the
          // gap.
          has = false;
          continue;
        }
        if (has) found.Offer(line, SegmentDistance(px, py, lx, ly, x, y), kLineReach * scale);
        lx = x;
        ly = y;
        has = true;
      }
    }
  }
  return found.element;
}

}  // namespace engine_map
