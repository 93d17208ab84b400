#include "screens/search/PageMenuGotoByCourseAndDistance.h"

#include "app/LumtraApp.h"
#include "platform/engine/EnumCampo.h"
#include "screens/search/PageMenuChooseWithMap.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/widgets/TextBox.h"

namespace {

// The single-precision value of pi/180, as the bearing is converted.
constexpr float kRadiansPerDegree = 0.017453292f;

int32_t NumberOf(const TPDAUIEngineElementTextBox* box) {
  return box->value.Length() > 0 ? box->value.atoi() : -1;
}

// The route a selected element belongs to: itself, or its owner.
const TTrackRutaBase* RouteOf(const TElementoGPS* element) {
  for (int i = 0; element != nullptr && i < 2; ++i, element = element->parent)
    if (element->tipo == teRuta) return dynamic_cast<const TTrackRutaBase*>(element);
  return nullptr;
}

}  // namespace

TPageMenuGotoByCourseAndDistance::TPageMenuGotoByCourseAndDistance(TLumtraApp* owner, int pagePurpose)
    : TLumtraScreen(owner, "TPageMenuGotoByCourseAndDistance"), purpose(pagePurpose) {}

TPageMenuGotoByCourseAndDistance::~TPageMenuGotoByCourseAndDistance() = default;

void TPageMenuGotoByCourseAndDistance::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                            TPDAUIEngineElement* parentElement, TPDAUIEngineXml*,
                                            TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  txtBearing = static_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtBearing", true));
  txtDistance = static_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtDistance", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  chkFixRoute = FindElementById("chkFixRoute", true);
  btnOk->enabled = false;
}

bool TPageMenuGotoByCourseAndDistance::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("refresh") == 0) {
    Refresh();
  } else if (name.Strcmp("setCurrentBearing") == 0) {
    SetCurrentBearing();
  } else if (name.Strcmp("setBearingByMap") == 0) {
    SetBearingByMap();
  } else if (name.Strcmp("setBearingByMapEnd") == 0) {
    SetBearingByMapEnd(command);
  } else if (name.Strcmp("ok") == 0) {
    OnOk();
  } else if (name.Strcmp("cancel") == 0) {
    if (!closed) Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// The bearing compares unsigned, so an empty or negative one counts as too large.
bool TPageMenuGotoByCourseAndDistance::InputsValid() const {
  return NumberOf(txtDistance) > 0 && static_cast<uint32_t>(NumberOf(txtBearing)) < 360u;
}

void TPageMenuGotoByCourseAndDistance::Refresh() {
  btnOk->enabled = InputsValid();
  Invalidate();
}

void TPageMenuGotoByCourseAndDistance::SetCurrentBearing() {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoRumbo, value, false, false);
  txtBearing->value = value.text;
  Refresh();
}

void TPageMenuGotoByCourseAndDistance::SetBearingByMap() {
  TLumtraScreen* picker =
      application->CreateScreen("TPageMenuChooseWithMap", {DString(), int(ChooseBearing)});
  if (picker == nullptr) return;
  picker->closeCommand.name = "setBearingByMapEnd";
  engine->ShowPage(picker, nullptr);
}

void TPageMenuGotoByCourseAndDistance::SetBearingByMapEnd(const TPDAUIEngineCommand& command) {
  auto* picker = dynamic_cast<TPageMenuChooseWithMap*>(command.sender);
  if (command.result != 1 || picker == nullptr) return;
  txtBearing->value = "";
  txtBearing->value << picker->bearingValue;
  Refresh();
}

// Only the start's coordinate is read. The engine's routes hold their points as plain
// coordinates, not waypoint elements, so the route's last point is taken as a place of its
// own, named after the route.
TGeoCode TPageMenuGotoByCourseAndDistance::StartPlace() const {
  TGeoCode start;
  application->engine.GetGeocode(start, kGeoPosicionActual);
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  const TTrackRutaBase* route = RouteOf(viewer != nullptr ? viewer->datos.selectedElement : nullptr);
  if (route != nullptr && !route->puntos.empty()) {
    TGeoCode last;
    last.kind = kGeoBaliza;
    last.name = route->name;
    last.SetCoord(route->puntos.back().coord);
    start = last;
  }
  return start;
}

void TPageMenuGotoByCourseAndDistance::OnOk() {
  if (closed || !InputsValid()) return;
  TGeoCode start = StartPlace();
  double radians = static_cast<double>(static_cast<float>(NumberOf(txtBearing)) * kRadiansPerDegree);
  // A worked-out coordinate, as typed coordinates are: a fresh place would have kind 0,
  // the current position's, for which a simulation takes the car's position instead.
  TGeoCode result;
  result.kind = kGeoCoordenadas;
  if (application->engine.GetPointByCourseAndDistance(start.coord, result.coord, radians,
                                                      static_cast<double>(NumberOf(txtDistance))))
    result.conCoord = true;
  if (purpose == 0) {
    application->engine.Moving_Map_Goto_Geocode(result);
    Close(1);
  } else if (purpose == 1) {
    resultPlace = result;
    Close(1);
  }
}
