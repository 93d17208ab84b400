// Changes to the map that input and the view commands share: zooming about a point,
// panning, leaving or resuming the car, the last view kept in the settings, and the
// object under a screen point.
#pragma once

#include <cstdint>

#include "platform/engine/GraphicTypes.h"
#include "platform/engine/map/MapProjection.h"
#include "platform/engine/world/WorldEngine.h"

class TConfiguracion;
class TElementoGPS;
class TVisor_Orvane_Comun;

namespace engine_map {

world::WorldEngine& MotorOf(TVisor_Orvane_Comun& viewer);

// The map stops following the car and stays on what it shows now.
void StopFollowing(world::WorldEngine& motor, uint32_t tick);
// Moves the map's centre so that the coordinate lies under the screen point.
void PlaceUnder(world::WorldEngine& motor, const MapProjection& projection, const TPuntoCoord& c, double x,
                double y);
// Changes the zoom step. With a point (screen coordinates) the coordinate under it stays
// there, unless the map follows the car, whose point stays; without one the anchor stays.
// False when the step is out of range or already in force.
bool ZoomTo(TVisor_Orvane_Comun& viewer, int step, const TPointIG* about);
// The view (zoom, north up, 3-D mode) into the settings, where command 167 finds it.
void SaveView(TConfiguracion& config, const world::MapState& map);
// Tells the program to repaint.
void Repaint(TVisor_Orvane_Comun& viewer);

// The object drawn under a screen point: a point of interest, speed camera or waypoint
// within its symbol, else a route or track of the data set passing within a few pixels.
TElementoGPS* ObjectAt(TVisor_Orvane_Comun& viewer, const MapProjection& projection, int scale,
                       const TPointIG& point);

}  // namespace engine_map
