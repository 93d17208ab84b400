/*
 * Turns the world's state at a tick into a projection and a scene for the renderer. Paint stores
 * the rectangle and scale it is given, and Current builds a projection from them again, so screen
 * points are read against the last painted area but with the map's state at the caller's tick.
 * Until Paint has run, Current gives nothing.
 */
#include "platform/engine/map/MapView.h"

#include <algorithm>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/Visor.h"
#include "platform/engine/world/WorldEngine.h"

namespace engine_map {

void MapView::SetOwnPositionPoints(const TPointIG& first, const TPointIG& own) {
  first_ = first;
  own_ = own;
  // A skin without the setting gives (0, 0): no point.
  havePoints_ = own != TPointIG(0, 0);
}

TPointIG MapView::Anchor(const TRectIG& rect, bool northUpFlat) const {
  TPointIG point = northUpFlat ? first_ : own_;
  if (havePoints_ && rect.Contains(point)) return point;
  return TPointIG(rect.left + rect.Width() / 2, rect.top + rect.Height() / 2);
}

MapProjection MapView::Projection(world::WorldEngine& motor, const TRectIG& rect, int scale,
                                  uint32_t tick) const {
  const world::MapState& map = motor.map();
  MapProjection::Params p;
  p.centre = motor.MapCentre(tick);
  // The map's figure is for scale 1: at 4 m and scale 2 a device pixel covers 2 m. The max keeps a
  // scale of 0 from dividing.
  p.metresPerPixel = map.MetresPerPixel() / std::max(1, scale);
  world::Drive& drive = motor.drive();
  // Before the drive has started there is no heading to turn by, so north stays up.
  p.rotation = !map.northUp && drive.Started() ? drive.At(tick).heading : 0.0;
  p.mode3D = map.mode3D;
  p.rect = rect;
  p.anchor = Anchor(rect, map.northUp && map.mode3D == 0);
  return MapProjection(p);
}

bool MapView::Current(world::WorldEngine& motor, uint32_t tick, MapProjection& out) const {
  if (!painted_) return false;
  out = Projection(motor, rect_, scale_, tick);
  return true;
}

void MapView::Paint(IDC& dc, const TRectIG& rect, bool quick, TVisor_Orvane_Comun& viewer) {
  world::WorldEngine& motor = viewer.engine->Mundo().motor;
  const world::World& w = motor.world();
  const world::MapState& map = motor.map();
  // One tick serves the whole frame, so that centre, car and route belong to the same moment.
  uint32_t tick = GetTickCountAdv();
  scale_ = std::max(1, dc.scale);
  rect_ = rect;
  painted_ = true;
  MapScene scene;
  scene.world = &w;
  scene.projection = Projection(motor, rect, scale_, tick);
  scene.zoomMetresPerPixel = map.MetresPerPixel();
  scene.scale = scale_;
  scene.night = viewer.engine->config.nightColours;
  scene.quick = quick;
  world::Drive& drive = motor.drive();
  if (drive.Started()) {
    world::DriveState s = drive.At(tick);
    scene.hasCar = true;
    scene.car = s.pos;
    scene.carHeading = s.heading;
    scene.carFix = drive.HasFix(tick);
  }
  if (motor.NavigationActive(tick)) {
    scene.route = drive.RouteAt(tick);
    // Compared by address: just the world's own demo route brings its element along.
    if (scene.route == &w.demoRoute) scene.routeElement = w.demoRouteElement;
  }
  scene.waypoints = viewer.datos.balizas;
  scene.routes = viewer.datos.rutas;
  scene.tracks = viewer.datos.tracks;
  scene.cursorOn = map.cursorOn;
  scene.cursor = map.cursor;
  scene.pickOn = map.picked && (map.viewMode == 20 || map.viewMode == 25);
  scene.pick = map.pick;
  renderer_.Draw(dc, scene);
}

}  // namespace engine_map
