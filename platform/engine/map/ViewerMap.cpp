// The viewer's map calls: painting, screen points, pointer input and the focus.
#include <cstdlib>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/Visor.h"
#include "platform/engine/map/MapControl.h"
#include "platform/engine/map/MapView.h"
#include "platform/engine/map/ViewerPick.h"

using engine_map::MapProjection;
using engine_map::MapView;

namespace {

// A press moves this far (pixels of scale 1) before it drags the map.
constexpr int kDragThreshold = 4;
constexpr int kPrimary = 1, kSecondary = 2;

// Keeps the pressed coordinate under the pointer.
void DragTo(TVisor_Orvane_Comun& viewer, int x, int y) {
  // Without a grabbed coordinate nothing moves. The projection is made afresh at each call, as the
  // previous one moved the map. The halves aim at the middle of the pointer's pixel.
  MapView& view = viewer.Vista();
  world::WorldEngine& motor = engine_map::MotorOf(viewer);
  MapProjection projection;
  if (view.press.grabbed && view.Current(motor, GetTickCountAdv(), projection))
    engine_map::PlaceUnder(motor, projection, view.press.grab, x + 0.5, y + 0.5);
}

}  // namespace

// Made on first use, so callers can rely on getting a view.
engine_map::MapView& TVisor_Orvane_Comun::Vista() {
  if (!vista_) vista_ = std::make_shared<engine_map::MapView>();
  return *vista_;
}

void TVisor_OrvanePocket::RepintateI(IDC& dc, TRectIG* rect, bool quick) {
  if (!rect || rect->IsEmpty() || !dc.Surface()) return;
  Vista().Paint(dc, *rect, quick, *this);
}

// False before the first paint, or when the projection has no coordinate for the point.
bool TVisor_OrvanePocket::ScreenPointToCoord(const TPointIG& point, TPuntoCoord& coord) {
  MapProjection projection;
  return Vista().Current(engine_map::MotorOf(*this), GetTickCountAdv(), projection) &&
         projection.ToCoord(point.x + 0.5, point.y + 0.5, coord);
}

void TVisor_Orvane_Comun::MouseDown(int32_t x, int32_t y, int32_t button, double) {
  world::MapState& map = Mapa();
  map.pointerX = x;
  map.pointerY = y;
  if (button == kSecondary) {
    if (engine->config.rightButtonContextMenu) map.contextMenuPending = true;
    return;
  }
  // PickAt has the first say: if it takes the press, no drag or click is begun.
  if (button != kPrimary || PickAt(*this, x, y)) return;
  MapView& view = Vista();
  view.press = MapView::Press();
  view.press.down = true;
  view.press.x = x;
  view.press.y = y;
  MapProjection projection;
  // Taken at the press and not when dragging starts, so the map catches up with the pointer once
  // the threshold is passed.
  view.press.grabbed = view.Current(engine_map::MotorOf(*this), GetTickCountAdv(), projection) &&
                       projection.ToCoord(x + 0.5, y + 0.5, view.press.grab);
}

void TVisor_Orvane_Comun::MouseMove(int32_t x, int32_t y, int32_t, double) {
  MapView& view = Vista();
  if (!view.press.down) return;
  if (!view.press.dragging) {
    // At scale 2 the reach is 8 pixels. The press stays a click while both directions are below
    // it; 8 in either one starts the drag.
    int reach = kDragThreshold * view.Scale();
    if (std::abs(x - view.press.x) < reach && std::abs(y - view.press.y) < reach) return;
    view.press.dragging = true;
    // Done once, as the drag begins, since a map still following the car would pull away from the
    // pointer.
    engine_map::StopFollowing(engine_map::MotorOf(*this), GetTickCountAdv());
  }
  DragTo(*this, x, y);
}

void TVisor_Orvane_Comun::MouseUp(int32_t x, int32_t y, int32_t button) {
  MapView& view = Vista();
  if (button != kPrimary || !view.press.down) return;
  // Copied and cleared first, so the press is over on whichever path leaves the method.
  MapView::Press press = view.press;
  view.press = MapView::Press();
  if (press.dragging) {
    // Put back for one last move, because DragTo reads the grabbed coordinate from the view, and
    // then cleared again.
    view.press = press;
    DragTo(*this, x, y);
    view.press = MapView::Press();
    engine_map::Repaint(*this);
    return;
  }
  world::MapState& map = Mapa();
  MapProjection projection;
  TPuntoCoord at;
  // A plain click counts only while the cursor is on and the point has a coordinate.
  if (!map.cursorOn || !view.Current(engine_map::MotorOf(*this), GetTickCountAdv(), projection) ||
      !projection.ToCoord(x + 0.5, y + 0.5, at))
    return;
  map.cursor = at;
  SetFocus_Objeto_Coords(TPointIG(x, y), false);
  engine_map::Repaint(*this);
}

void TVisor_Orvane_Comun::MouseDblClick(int32_t x, int32_t y) {
  TPointIG point(x, y);
  engine_map::ZoomTo(*this, Mapa().zoomStep - 1, &point);
}

void TVisor_Orvane_Comun::SetFocus_Objeto_Coords(const TPointIG& point, bool) {
  MapView& view = Vista();
  MapProjection projection;
  TElementoGPS* found = nullptr;
  if (view.Current(engine_map::MotorOf(*this), GetTickCountAdv(), projection))
    found = engine_map::ObjectAt(*this, projection, view.Scale(), point);
  world::MapState& map = Mapa();
  // Worked out before the old values are overwritten. Picking the same object again counts as a
  // change and calls back; going from nothing to nothing stays silent.
  bool changed = found != nullptr || map.focus != nullptr || datos.selectedElement != nullptr;
  map.focus = found;
  datos.selectedElement = found;
  if (!changed) return;
  // An empty name records that the selection was cleared. The callback comes last, when focus and
  // selection already hold the new object.
  engine_record::Add(engine_test::CallKind::Callback, "ObjetoSelecc", found ? found->name.c_str() : "");
  auto& callback = engine->callbacks.objetoSelecc;
  if (callback.function) callback.function(callback.user);
}
