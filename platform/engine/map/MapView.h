// The viewer's map on the screen: where the car is drawn (the two points the map view
// gives with SetPixelPosMobile), the rectangle and drawing scale it was last painted with
// (which screen points are read against), the press being dragged, and the renderer with
// its caches. The map's own state (centre, zoom, view, cursor) is the world's MapState.
//
// The car, and the map's centre coordinate with it, sit at the anchor: the own-position
// point for heading up and 3-D, the first point (the view's middle row) for north up in
// 2-D, where ahead may be any way. Points outside the rectangle, or none given, put the
// anchor at the rectangle's centre.
#pragma once

#include <cstdint>

#include "platform/engine/GraphicTypes.h"
#include "platform/engine/IDC.h"
#include "platform/engine/map/MapProjection.h"
#include "platform/engine/map/MapRenderer.h"

class TVisor_Orvane_Comun;

namespace world {
class WorldEngine;
}

namespace engine_map {

class MapView {
 public:
  void SetOwnPositionPoints(const TPointIG& first, const TPointIG& own);
  TPointIG Anchor(const TRectIG& rect, bool northUpFlat) const;

  // The projection of a rectangle with the map's state at tick.
  MapProjection Projection(world::WorldEngine& motor, const TRectIG& rect, int scale, uint32_t tick) const;
  // The projection of the rectangle last painted, with the map's state at tick; false
  // before the first paint.
  bool Current(world::WorldEngine& motor, uint32_t tick, MapProjection& out) const;

  void Paint(IDC& dc, const TRectIG& rect, bool quick, TVisor_Orvane_Comun& viewer);
  const MapRenderer& Renderer() const { return renderer_; }
  // The drawing scale of the last paint (1 before it).
  int Scale() const { return scale_; }
  // The rectangle last painted; empty before the first paint.
  TRectIG LastRect() const { return painted_ ? rect_ : TRectIG(); }

  // The primary press being followed.
  struct Press {
    bool down = false;
    bool dragging = false;
    int x = 0, y = 0;
    bool grabbed = false;
    TPuntoCoord grab;  // the coordinate under the press, kept under the pointer
  } press;

 private:
  bool havePoints_ = false;
  TPointIG first_, own_;
  bool painted_ = false;
  TRectIG rect_;
  int scale_ = 1;
  MapRenderer renderer_;
};

}  // namespace engine_map
