/*
 * Registers the viewer's map commands, each an id with an action and, where one is given, a state
 * function for its tick or for whether it is enabled or visible. Actions that change the view are
 * wrapped by ViewChange, which saves and repaints after them; zooming goes through ZoomTo and
 * recent files through Abre_Archivos. State functions read the map or the settings anew at each
 * call, so nothing has to be kept in step.
 */
#include "platform/engine/map/MapViewCommands.h"

#include <algorithm>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
#include "platform/engine/map/MapControl.h"
#include "platform/win32/DevicePath.h"

namespace {

constexpr int kRecentFirst = 510, kRecentLast = 519;

using Action = TViewerCommandEntry::Action;
using State = TViewerCommandEntry::State;

world::MapState& MapOf(TVisor_OrvanePocket& v) {
  return engine_map::MotorOf(v).map();
}

// A command that always does what it says, saving the view and repainting after.
Action ViewChange(void (*change)(TVisor_OrvanePocket&)) {
  // The order matters: SaveView and Repaint have to see the map after the change. change is a
  // plain function pointer, so a lambda passed here cannot capture anything.
  return [change](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    change(v);
    engine_map::SaveView(v.engine->config, MapOf(v));
    engine_map::Repaint(v);
    return true;
  };
}

State Tick(int (*tick)(const world::MapState&)) {
  return [tick](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) { s.tick = tick(MapOf(v)); };
}

void Register(int id, Action action, State state = nullptr) {
  TViewerCommandEntry e;
  e.action = std::move(action);
  e.state = std::move(state);
  RegisterViewerCommand(id, std::move(e));
}

void RegisterZoom(int id, int direction) {
  Register(
      id,
      [direction](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
        return engine_map::ZoomTo(v, MapOf(v).zoomStep + direction, nullptr);
      },
      [direction](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
        // Step 0 is the nearest, so zooming in counts down: it is disabled at 0, and zooming out
        // at kZoomSteps - 1.
        int next = MapOf(v).zoomStep + direction;
        s.enabled = next >= 0 && next < world::kZoomSteps;
      });
}

void ToggleCursor(TVisor_OrvanePocket& v) {
  world::WorldEngine& motor = engine_map::MotorOf(v);
  world::MapState& map = motor.map();
  if (map.cursorOn) {
    map.cursorOn = false;
    // The focused object goes with the cursor.
    map.focus = nullptr;
    return;
  }
  uint32_t tick = GetTickCountAdv();
  // The centre is read before following stops and with the same tick, so the cursor stands where
  // the map comes to rest.
  map.cursor = motor.MapCentre(tick);
  engine_map::StopFollowing(motor, tick);
  map.cursorOn = true;
}

void ToggleCentring(TVisor_OrvanePocket& v) {
  world::WorldEngine& motor = engine_map::MotorOf(v);
  if (motor.map().autoCenter) {
    engine_map::StopFollowing(motor, GetTickCountAdv());
  } else {
    motor.map().autoCenter = true;
  }
}

void LastView(TVisor_OrvanePocket& v) {
  TConfiguracion& config = v.engine->config;
  world::MapState& map = MapOf(v);
  // The settings may hold numbers out of range, and zoomStep must stay a valid step; a stored -1
  // becomes 0.
  map.zoomStep = std::clamp<int>(config.mapZoomStep, 0, world::kZoomSteps - 1);
  map.northUp = config.mapNorthUp;
  map.mode3D = std::clamp<int>(config.map3DMode, 0, 2);
}

void RegisterRecentFile(int id) {
  int index = id - kRecentFirst;
  Register(
      id,
      [index](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
        DString path = v.engine->config.recent.GetRecent(index);
        // A path that fails this test is not opened and the command returns false.
        if (!platform::IsDevicePath(path.c_str())) return false;
        Vector<TStringNomFitx> files(1, 1);
        TStringNomFitx file(path);
        files.Inserta(&file);
        return v.engine->Abre_Archivos(files, nullptr, true);
      },
      [index](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
        // With three files in the list, ids 510 to 512 show and the rest are hidden.
        s.visible = s.enabled = index < v.engine->config.recent.Count();
      });
}

}  // namespace

void RegisterMapViewerCommands() {
  RegisterZoom(cmdZoomIn, -1);
  RegisterZoom(cmdZoomOut, +1);
  Register(cmdNorthUp, ViewChange([](TVisor_OrvanePocket& v) { MapOf(v).northUp = true; }),
           Tick([](const world::MapState& m) { return m.northUp ? 1 : 0; }));
  Register(cmdHeadingUp, ViewChange([](TVisor_OrvanePocket& v) { MapOf(v).northUp = false; }),
           Tick([](const world::MapState& m) { return m.northUp ? 0 : 1; }));
  Register(cmdMapCursor, ViewChange(ToggleCursor),
           Tick([](const world::MapState& m) { return m.cursorOn ? 1 : 0; }));
  // Goes 0, 1, 2 and back to 0.
  Register(cmd3DView, ViewChange([](TVisor_OrvanePocket& v) { MapOf(v).mode3D = (MapOf(v).mode3D + 1) % 3; }),
           Tick([](const world::MapState& m) { return m.mode3D; }));
  Register(cmdAutomaticCentring, ViewChange(ToggleCentring),
           Tick([](const world::MapState& m) { return m.autoCenter ? 1 : 0; }));
  Register(cmdReturnToMap, ViewChange([](TVisor_OrvanePocket& v) {
             MapOf(v).autoCenter = true;
             v.ResumeMovingMap();
           }));
  Register(cmdLastMapView, ViewChange(LastView));
  for (int id = kRecentFirst; id <= kRecentLast; ++id) RegisterRecentFile(id);
}
