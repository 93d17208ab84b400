// The facade's map calls: the wheel, the car's points on the screen and the scale bar.
#include <cstdlib>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/map/MapControl.h"
#include "platform/engine/map/MapView.h"
#include "platform/engine/map/ScaleBar.h"

namespace {

constexpr int kWheelNotch = 120;

}  // namespace

void TOrvaneEngineInterface::ZoomWheel(int32_t delta, TPointIG& point) {
  if (!viewer || delta == 0) return;
  // The map view hands on the wheel negated: a turn away from the user zooms in.
  int notches = std::max(1, std::abs(delta) / kWheelNotch);
  int step = Mundo().motor.map().zoomStep + (delta > 0 ? notches : -notches);
  engine_map::ZoomTo(*viewer, std::clamp(step, 0, world::kZoomSteps - 1), &point);
}

void TOrvaneEngineInterface::SetPixelPosMobile(TPointIG& first, TPointIG& ownPosition) {
  if (viewer) viewer->Vista().SetOwnPositionPoints(first, ownPosition);
}

bool TOrvaneEngineInterface::DatosEscala(TPointIG& p1, TPointIG& p2, DString& text, double& metres) {
  if (!viewer) return false;
  double metresPerPixel = Mundo().motor.map().MetresPerPixel() / viewer->Vista().Scale();
  engine_map::ScaleBar bar;
  if (!engine_map::ChooseScaleBar(metresPerPixel, p2.x - p1.x, bar)) return false;
  p2.x = p1.x + bar.pixels;
  text = bar.text.c_str();
  metres = bar.metres;
  return true;
}
