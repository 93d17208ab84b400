// 2480: a navigation to a target text. "#HISTORIC" is the last navigation's destination;
// any other text, once the markers "N>", "W>", "T>" and "R>" are gone, names a GPX file in
// its first ">" piece, whose route or track is followed (to its end). A file with several
// asks which one through the lists request. A navigation that starts is remembered as the
// last navigation's target.
#include <memory>
#include <string>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineRequests.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
#include "platform/engine/gpx/GpxReader.h"
#include "platform/win32/DevicePath.h"

namespace {

constexpr int32_t kChooseOne = 0x80;
const char kHistoric[] = "#HISTORIC";

bool RouteToEnd(TOrvaneEngineInterface& engine, const TElementoGPS* element, const DString& target) {
  TPuntoCoord end;
  if (!world::WorldEngine::PositionOf(element, end)) return false;
  if (!engine.Mundo().motor.RouteTo(end, GetTickCountAdv())) return false;
  engine.config.lastNavigationTarget = target;
  engine.Mundo().AvisaRepintado(false);
  return true;
}

DString FileOfTarget(const DString& target) {
  DString text = target;
  for (const char* marker : {"N>", "W>", "T>", "R>"}) text.Sustituye(marker, "", false);
  const int cut = text.strchr('>');
  return cut < 0 ? text : text.SubString(0, cut);
}

void AddLines(const std::vector<gpx::Line>& lines, uint8_t type, TElementoGPS& list) {
  for (const gpx::Line& line : lines) {
    if (line.points.empty()) continue;
    auto* element = new TTrackRutaBase(type, line.name.c_str());
    for (const gpx::Point& p : line.points) element->Anyade(TPuntoCoord(p.lat, p.lon, float(p.ele)));
    list.AddChild(element);
  }
}

// Several lines: the program's lists page chooses; the choice is followed when it comes.
bool AskWhichLine(TOrvaneEngineInterface& engine, std::unique_ptr<TElementoGPS> lines,
                  const DString& target) {
  auto& callback = engine.callbacks.listas;
  engine_record::Add(engine_test::CallKind::Callback, "Listas", std::to_string(kChooseOne) + " \"\"",
                     callback.function != nullptr);
  if (callback.function == nullptr) return false;
  TElementoGPS* list = lines.get();
  TOrvaneEngineInterface::Requests& requests = engine.OpenRequests();
  requests.navigationChoices = std::move(lines);
  requests.Add("Lists", [&engine, target](const TEngineEndAnswer& answer) {
    if (answer.ok && answer.element != nullptr) RouteToEnd(engine, answer.element, target);
  });
  callback.function(callback.user, list, kChooseOne, nullptr, 0, DString(""));
  return true;
}

bool NavigateTo(TOrvaneEngineInterface& engine, const DString& target) {
  if (target.Strcmp(kHistoric) == 0) {
    TGeoCode last;
    return engine.GetGeocode(last, kGeoUltimoDestino) && RouteToEnd(engine, &last, target);
  }
  const DString file = FileOfTarget(target);
  gpx::Document doc;
  std::string why;
  if (file.Length() == 0 || !gpx::ReadGpxFile(platform::HostPath(file.c_str()), doc, why)) return false;
  auto lines = std::make_unique<TElementoGPS>(teLista, file.c_str());
  AddLines(doc.routes, teRuta, *lines);
  AddLines(doc.tracks, teTrack, *lines);
  if (lines->NumChildren() == 0) return false;
  if (lines->NumChildren() == 1) return RouteToEnd(engine, lines->Child(0), target);
  return AskWhichLine(engine, std::move(lines), target);
}

}  // namespace

void RegisterNavigateCommands() {
  TViewerCommandEntry e;
  e.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall& call) {
    return call.text != nullptr && NavigateTo(*v.engine, DString(call.text));
  };
  RegisterViewerCommand(cmdNavigateTo, std::move(e));
}
