// The viewer's commands on the demo drive (EngineWorld.h).
#include <cstring>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"

namespace {

TMundoDemo& MundoOf(TVisor_OrvanePocket& viewer) {
  return viewer.engine->Mundo();
}
world::WorldEngine& MotorOf(TVisor_OrvanePocket& viewer) {
  return MundoOf(viewer).motor;
}

bool Is(const char* text, const char* value) {
  return text && std::strcmp(text, value) == 0;
}

// 168: the GPS receiver on.
TViewerCommandEntry ReceiverOn() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    MotorOf(v).ReceiverOn(GetTickCountAdv());
    return true;
  };
  e.state = [](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
    s.tick = MotorOf(v).drive().ReceiverIsOn() ? 1 : 0;
  };
  return e;
}

// 201: connects the GPS; a receiver already on stays as it is.
TViewerCommandEntry ConnectGps() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    world::Drive& drive = MotorOf(v).drive();
    if (!drive.ReceiverIsOn()) MotorOf(v).ReceiverOn(GetTickCountAdv());
    return true;
  };
  e.state = [](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
    s.tick = MotorOf(v).drive().ReceiverIsOn() ? 1 : 0;
  };
  return e;
}

// 202: records the drive as a track: "1" starts, "0" pauses, no text toggles.
TViewerCommandEntry TrackRecording() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall& call) {
    world::WorldEngine& m = MotorOf(v);
    if (!m.drive().Started()) return false;
    bool on = Is(call.text, "1") ? true : Is(call.text, "0") ? false : !m.Recording();
    m.SetRecording(on, GetTickCountAdv());
    return true;
  };
  e.state = [](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
    s.tick = MotorOf(v).Recording() ? 1 : 0;
    s.enabled = MotorOf(v).drive().Started();
  };
  return e;
}

// 708: ends the recording; the track joins the track list.
TViewerCommandEntry TrackStop() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    TTrackRutaBase* track = MotorOf(v).StopRecording(GetTickCountAdv());
    if (track == nullptr) return false;
    track->flags |= kElementoActivo;
    v.datos.MarcaModificado(track);
    MundoOf(v).AvisaDatosModificados();
    MundoOf(v).AvisaRepintado(false);
    return true;
  };
  e.state = [](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
    s.visible = s.enabled = MotorOf(v).HasRecording();
  };
  return e;
}

// 235: navigation stops; the car drives on.
TViewerCommandEntry StopNavigation() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    if (!MotorOf(v).NavigationActive(GetTickCountAdv())) return false;
    MotorOf(v).StopNavigation();
    MundoOf(v).AvisaRepintado(false);
    return true;
  };
  e.state = [](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
    s.enabled = MotorOf(v).NavigationActive(GetTickCountAdv());
  };
  return e;
}

// A navigation that starts is remembered as the last one, to be offered again.
bool RouteTo(TVisor_OrvanePocket& v, const TPuntoCoord& to) {
  if (!MotorOf(v).RouteTo(to, GetTickCountAdv())) return false;
  v.engine->config.lastNavigationTarget = "#HISTORIC";
  MundoOf(v).AvisaRepintado(false);
  return true;
}

// 271: a route to the home place.
TViewerCommandEntry GoHome() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    TGeoCode* home = MotorOf(v).Home();
    return home && home->TieneCoord() && RouteTo(v, home->coord);
  };
  e.state = [](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
    s.enabled = MotorOf(v).Home() != nullptr && MotorOf(v).drive().Started();
  };
  return e;
}

// 312: a route to the element given, else to the selected one.
TViewerCommandEntry RouteToElement() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall& call) {
    TPuntoCoord at;
    TElementoGPS* element = call.element ? call.element : v.datos.selectedElement;
    return world::WorldEngine::PositionOf(element, at) && RouteTo(v, at);
  };
  e.state = [](TVisor_OrvanePocket& v, const char*, TViewerCommandState& s) {
    TPuntoCoord at;
    s.enabled = world::WorldEngine::PositionOf(v.datos.selectedElement, at) && MotorOf(v).drive().Started();
  };
  return e;
}

// Raises the view request of one attachment: a photo through the photo callback, a text
// through the text callback, both asking for a viewer to open (mode 1).
bool ShowOneAttachment(TEngineCallbacks& cb, TAdjunto& attachment, TElementoGPS& element) {
  if (attachment.kind == TAdjunto::kFoto) {
    engine_record::Add(engine_test::CallKind::Callback, "FotoViews", attachment.archivo.c_str());
    return cb.fotoViews.function &&
           cb.fotoViews.function(cb.fotoViews.user, attachment.archivo, element.name, 1);
  }
  engine_record::Add(engine_test::CallKind::Callback, "TextViews", attachment.texto.c_str());
  return cb.textViews.function && cb.textViews.function(cb.textViews.user, attachment.texto, element.name, 1);
}

// 150 with "-2": every attachment of the element, each in its viewer.
TViewerCommandEntry ShowAttachment() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall& call) {
    TElementoGPS* element = call.element ? call.element : v.datos.selectedElement;
    if (!element || !Is(call.text, "-2")) return false;
    bool shown = false;
    for (int i = 0; i < element->NumChildren(); ++i)
      if (auto* attachment = dynamic_cast<TAdjunto*>(element->Child(i)))
        shown = ShowOneAttachment(v.engine->callbacks, *attachment, *element) || shown;
    return shown;
  };
  return e;
}

// 205: the picture file is kept with a waypoint at the car's position.
TViewerCommandEntry KeepPicture() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall& call) {
    TBaliza* point = MotorOf(v).KeepPicture(call.text, GetTickCountAdv());
    if (point == nullptr) return false;
    point->flags |= kElementoActivo;
    v.datos.MarcaModificado(point);
    MundoOf(v).AvisaDatosModificados();
    MundoOf(v).AvisaRepintado(false);
    return true;
  };
  return e;
}

// 676: external power is back; the program is told through its message callback.
TViewerCommandEntry PowerBack() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    TEngineCallbacks& cb = v.engine->callbacks;
    DString text("External power connected.");
    engine_record::Add(engine_test::CallKind::Callback, "MessageBox", text.c_str());
    if (cb.messageBox.function)
      cb.messageBox.function(cb.messageBox.user, text, v.engine->Get_Idioma_GPS(1), MessageBoxDoNotWait, 5,
                             nullptr);
    return true;
  };
  return e;
}

}  // namespace

void RegisterWorldViewerCommands() {
  RegisterViewerCommand(cmdShowAttachments, ShowAttachment());
  RegisterViewerCommand(cmdGpsReceiverOn, ReceiverOn());
  RegisterViewerCommand(cmdConnectGps, ConnectGps());
  RegisterViewerCommand(cmdRecordTrack, TrackRecording());
  RegisterViewerCommand(cmdKeepPicture, KeepPicture());
  RegisterViewerCommand(cmdStopNavigation, StopNavigation());
  RegisterViewerCommand(cmdGoHome, GoHome());
  RegisterViewerCommand(cmdRouteToIt, RouteToElement());
  RegisterViewerCommand(cmdPowerBack, PowerBack());
  RegisterViewerCommand(cmdStopRecording, TrackStop());
}
