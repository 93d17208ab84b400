// The viewer's modes for picking a point and showing an element, the picked place, and
// command 123 framing an element.
#include "platform/engine/map/ViewerPick.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/GeoCode.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
#include "platform/engine/map/MapControl.h"
#include "platform/engine/map/MapView.h"
#include "platform/engine/world/Addresses.h"

namespace {

constexpr int kPickMode = 20, kShowMode = 21, kBearingMode = 25;
// Framing leaves this share of the view free around the element.
constexpr double kFrameMargin = 0.8;
// The view framed when nothing was painted yet: the small screen's map.
constexpr int kDefaultViewWidth = 240, kDefaultViewHeight = 280;

// Both the pick mode and the bearing mode count: in either one a press picks a point, entering it
// drops the previous pick, and GetSelectedPos prefers the pick to the cursor.
bool PickMode(int mode) {
  return mode == kPickMode || mode == kBearingMode;
}

// Gathers the coordinates of the element and its descendants into points. The caller passes a
// non-null element, since its children are counted without a check.
void Collect(const TElementoGPS* element, std::vector<TPuntoCoord>& points, int depth) {
  if (const auto* place = dynamic_cast<const TGeoCode*>(element)) {
    if (place->TieneCoord()) points.push_back(place->coord);
  } else if (const auto* point = dynamic_cast<const TBaliza*>(element)) {
    points.push_back(point->coord);
  } else if (const auto* line = dynamic_cast<const TTrackRutaBase*>(element)) {
    for (const TPuntoTrack& p : line->puntos) points.push_back(p.coord);
  }
  // The root is depth 0, so five levels are read at most and deeper children are ignored.
  if (depth >= 4) return;
  for (int i = 0; i < element->NumChildren(); ++i) Collect(element->Child(i), points, depth + 1);
}

// The nearest zoom step at which the points' extent fits the view.
int StepToFit(const std::vector<TPuntoCoord>& points, const TPuntoCoord& centre, int width, int height) {
  // The plane is centred on the view's centre, so the largest absolute x and y are half the extent
  // to be shown.
  TProyeccionLocal plane(centre);
  double halfX = 0, halfY = 0;
  for (const TPuntoCoord& p : points) {
    TPuntoPlano q = plane.AlPlano(p);
    halfX = std::max(halfX, std::fabs(q.x));
    halfY = std::max(halfY, std::fabs(q.y));
  }
  // Steps are tried in table order and the first that fits wins. A 240 pixel width leaves 192
  // usable pixels, which at 10 metres per pixel hold 1920 m.
  for (int step = 0; step < world::kZoomSteps; ++step) {
    double metres = world::kZoomMetresPerPixel[step];
    if (2 * halfX <= width * kFrameMargin * metres && 2 * halfY <= height * kFrameMargin * metres)
      return step;
  }
  // An extent too large for every step gets the last one, so part of it may stay outside the view.
  return world::kZoomSteps - 1;
}

// Both refusals come before the map state is touched, so a null element or one without coordinates
// leaves the view as it was.
bool FrameElement(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  if (call.element == nullptr) return false;
  std::vector<TPuntoCoord> points;
  Collect(call.element, points, 0);
  if (points.empty()) return false;
  // The box starts inside out, so the first point sets all four sides.
  double south = 90, north = -90, west = 180, east = -180;
  for (const TPuntoCoord& p : points) {
    south = std::min(south, p.lat), north = std::max(north, p.lat);
    west = std::min(west, p.lon), east = std::max(east, p.lon);
  }
  world::WorldEngine& motor = engine_map::MotorOf(viewer);
  world::MapState& map = motor.map();
  TRectIG rect = viewer.Vista().LastRect();
  // A scale below 1 is raised to 1 to keep the divisions below valid; the default sizes are used
  // undivided.
  int scale = std::max(1, viewer.Vista().Scale());
  int width = rect.IsEmpty() ? kDefaultViewWidth : rect.Width() / scale;
  int height = rect.IsEmpty() ? kDefaultViewHeight : rect.Height() / scale;
  // Only autoCenter changes here; followBeforeShow stays, so leaving the show mode still restores
  // the value saved on entering it.
  map.autoCenter = false;
  map.centre = TPuntoCoord((south + north) / 2, (west + east) / 2);
  // A single point has no extent to fit, so it is centred at the current zoom step.
  if (points.size() > 1) map.zoomStep = StepToFit(points, map.centre, width, height);
  engine_map::Repaint(viewer);
  return true;
}

}  // namespace

void RegisterViewerPickCommands() {
  TViewerCommandEntry entry;
  entry.action = FrameElement;
  RegisterViewerCommand(cmdShowSelectedOnMap, std::move(entry));
}

bool PickAt(TVisor_Orvane_Comun& viewer, int32_t x, int32_t y) {
  world::MapState& map = viewer.Mapa();
  if (!PickMode(map.viewMode)) return false;
  engine_map::MapProjection projection;
  TPuntoCoord at;
  // The half pixel takes the middle of the pressed pixel. When the projection is unavailable or
  // the point has no coordinate, the earlier pick stays and the press still counts as handled.
  if (viewer.Vista().Current(engine_map::MotorOf(viewer), GetTickCountAdv(), projection) &&
      projection.ToCoord(x + 0.5, y + 0.5, at)) {
    map.pick = at;
    map.picked = true;
    engine_map::Repaint(viewer);
  }
  return true;
}

void TVisor_OrvanePocket::SetViewMode(int32_t mode) {
  // Recorded before the comparison below, so a call that repeats the current mode is recorded too.
  engine_record::Add(engine_test::CallKind::Call, "SetViewMode", std::to_string(mode).c_str());
  world::MapState& map = Mapa();
  if (mode == map.viewMode) return;
  // This tests the mode being left and the next test the mode being entered; as the two differ, a
  // single call never both restores and saves.
  if (map.viewMode == kShowMode) map.autoCenter = map.followBeforeShow;
  if (mode == kShowMode) {
    // Saved before StopFollowing runs, so the stored value is the one from before the show mode.
    map.followBeforeShow = map.autoCenter;
    engine_map::StopFollowing(engine_map::MotorOf(*this), GetTickCountAdv());
  }
  // Switching between the two pick modes also discards the pick.
  if (PickMode(mode)) map.picked = false;
  map.viewMode = mode;
  engine_map::Repaint(*this);
}

int32_t TVisor_OrvanePocket::GetViewMode() {
  return Mapa().viewMode;
}

// A pick counts only while a pick mode is on; otherwise the cursor is used. With neither, the
// answer is false and place is untouched.
bool TVisor_OrvanePocket::GetSelectedPos(TGeoCode& place) {
  world::MapState& map = Mapa();
  TPuntoCoord at;
  if (map.picked && PickMode(map.viewMode)) {
    at = map.pick;
  } else if (map.cursorOn) {
    at = map.cursor;
  } else {
    return false;
  }
  TGeoCode found;
  found.kind = kGeoPuntoMapa;
  // A point that cannot be geocoded still succeeds, with the no-name street and number -1.
  if (!engine->Coords_a_Geocode(at, 0.0, found, 0, 0, 0.0, 0.0)) {
    found.calle = world::kNoName;
    found.numero = -1;
  }
  // Set after geocoding, so the place carries the exact point asked for.
  found.SetCoord(at);
  place = found;
  return true;
}
