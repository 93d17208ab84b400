// What the viewer's map shows and how: changed by the view commands and map input, drawn
// by the map renderer. The centre follows the car while automatic centring is on and not
// paused; going to a place moves it there and stops following.
#pragma once

#include "platform/engine/ElementoGPS.h"
#include "platform/engine/PuntoCoord.h"

namespace world {

// Metres per screen pixel (at scale 1) of each zoom step, nearest first.
constexpr double kZoomMetresPerPixel[] = {0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0, 32.0, 64.0, 128.0};
constexpr int kZoomSteps = int(sizeof(kZoomMetresPerPixel) / sizeof(kZoomMetresPerPixel[0]));
constexpr int kZoomInicial = 3;

struct MapState {
  TPuntoCoord centre;
  int zoomStep = kZoomInicial;
  bool northUp = true;  // else heading up
  int mode3D = 0;       // 0 flat, 1 and 2 the two tilted views
  bool autoCenter = true;
  bool centringPaused = false;  // while a context menu is open
  bool drivePaused = false;     // the moving map was cancelled until command 2462
  bool cursorOn = false;        // the map cursor (command 130)
  TPuntoCoord cursor;
  int pointerX = 0, pointerY = 0;  // last pointer position, screen coordinates
  bool contextMenuPending = false;
  int contextMenuX = 0, contextMenuY = 0;  // relative to the control that asked
  TElementoGPS* focus = nullptr;           // the object under the map cursor
  // The viewer's mode (SetViewMode): 20 and 25 a tap picks a point, 21 an element is shown
  // and the map leaves the car until mode 0 again.
  int viewMode = 0;
  bool picked = false;  // a point was picked in mode 20 or 25
  TPuntoCoord pick;
  bool followBeforeShow = true;  // autoCenter when mode 21 began

  bool Following() const { return autoCenter && !centringPaused; }
  double MetresPerPixel() const { return kZoomMetresPerPixel[zoomStep]; }
};

}  // namespace world
