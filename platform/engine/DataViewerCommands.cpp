// The viewer's commands on the data set's elements (DataCommands.h). Each acts on the
// element it is given, else on the selected one.
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DataCommands.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"

namespace {

// An element given with the call goes before the selection. The result is null when there is
// neither, so each action has to cope with that.
TElementoGPS* Target(TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
  return call.element != nullptr ? call.element : viewer.datos.selectedElement;
}

TMundoDemo& MundoOf(TVisor_OrvanePocket& viewer) {
  return viewer.engine->Mundo();
}

// Null is of no kind, so callers need no check of their own.
bool OfKind(const TElementoGPS* e, uint8_t kind) {
  return e != nullptr && e->tipo == kind;
}

// Visible for elements of the kind only.
TViewerCommandEntry::State ForKind(uint8_t kind) {
  // State functions get no call and so no element: they judge the selected one, even where the
  // action would take another.
  return [kind](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
    state.visible = OfKind(viewer.datos.selectedElement, kind);
  };
}

// 135: shown on the map or not.
TViewerCommandEntry Active() {
  TViewerCommandEntry entry;
  entry.action = [](TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
    TElementoGPS* e = Target(viewer, call);
    // Nothing to act on, or an element that cannot be shown, declines the command.
    if (e == nullptr || !e->IsActivatable()) return false;
    // The active flag decides the direction. Hiding always reports success, while showing reports
    // what Activate returns.
    if (e->flags & kElementoActivo) {
      e->Deactivate();
      return true;
    }
    return e->Activate();
  };
  entry.state = [](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
    TElementoGPS* e = viewer.datos.selectedElement;
    state.tick = e != nullptr && (e->flags & kElementoActivo) ? 1 : 0;
    state.enabled = e != nullptr && e->IsActivatable();
  };
  return entry;
}

// One builder serves waypoints, routes and tracks. The kind is checked before Borra is called, so
// the route command given a waypoint returns false and deletes nothing.
TViewerCommandEntry Delete(uint8_t kind) {
  TViewerCommandEntry entry;
  entry.action = [kind](TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
    TElementoGPS* e = Target(viewer, call);
    return OfKind(e, kind) && MundoOf(viewer).Borra(e);
  };
  entry.state = ForKind(kind);
  return entry;
}

// 453, 758, 853: a route from the car to the waypoint, or to the end of the route or track.
TViewerCommandEntry GoTo(uint8_t kind) {
  TViewerCommandEntry entry;
  entry.action = [kind](TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
    TElementoGPS* e = Target(viewer, call);
    TPuntoCoord at;
    // For waypoints the class counts as well as the kind: an element derived from TBaliza is
    // accepted even when its tipo is another. Routes and tracks go by tipo alone.
    bool point = kind == teBaliza && e != nullptr && dynamic_cast<TBaliza*>(e) != nullptr;
    if (!point && !OfKind(e, kind)) return false;
    // PositionOf fills in the destination that RouteTo then uses, so the order matters. If either
    // fails, the command returns false and no repaint is asked for.
    if (!world::WorldEngine::PositionOf(e, at) || !MundoOf(viewer).motor.RouteTo(at, GetTickCountAdv()))
      return false;
    MundoOf(viewer).AvisaRepintado(false);
    return true;
  };
  entry.state = [](TVisor_OrvanePocket& viewer, const char*, TViewerCommandState& state) {
    // Enabled once the drive has started, whatever is selected; a selection that does not fit is
    // turned down by the action.
    state.enabled = MundoOf(viewer).motor.drive().Started();
  };
  entry.closesMenu = true;
  return entry;
}

// 505: the file closes with what it brought.
TViewerCommandEntry CloseFile() {
  TViewerCommandEntry entry;
  entry.action = [](TVisor_OrvanePocket& viewer, const TViewerCommandCall& call) {
    // Target's result goes on unchecked, null included, and CierraArchivo's answer is the
    // command's; only the state below looks at the kind.
    return MundoOf(viewer).CierraArchivo(Target(viewer, call));
  };
  entry.state = ForKind(teArchivo);
  return entry;
}

}  // namespace

// The kind passed here is what sets commands with the same builder apart, so it must match the
// command it is registered with.
void RegisterDataViewerCommands() {
  RegisterViewerCommand(cmdShownOnMap, Active());
  RegisterViewerCommand(cmdDeleteWaypoint, Delete(teBaliza));
  RegisterViewerCommand(cmdDeleteRoute, Delete(teRuta));
  RegisterViewerCommand(cmdDeleteTrack, Delete(teTrack));
  RegisterViewerCommand(cmdGoToIt, GoTo(teBaliza));
  RegisterViewerCommand(cmdFollowRoute, GoTo(teRuta));
  RegisterViewerCommand(cmdFollowTrack, GoTo(teTrack));
  RegisterViewerCommand(cmdCloseFile, CloseFile());
}
