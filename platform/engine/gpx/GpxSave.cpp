// Saving the data set: which elements changed, writing them to their GPX files, the track
// log the engine keeps by itself, and command 2613 (the user's files closed).
#include "platform/engine/gpx/GpxSave.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/ViewerCommands.h"
#include "platform/engine/Visor.h"
#include "platform/engine/gpx/GpxReader.h"
#include "platform/engine/gpx/GpxWriter.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/WriteWhole.h"

namespace {

constexpr const char kTrackLogFile[] = "TrackLog.gpx";
// In bytes, not characters, and without the ".gpx" that NewFilePath adds.
constexpr size_t kLongestFileName = 64;

// The kinds that can stand in a GPX file by themselves: waypoint, track and route.
bool Saveable(const TElementoGPS* e) {
  return e != nullptr && (e->tipo == teBaliza || e->tipo == teTrack || e->tipo == teRuta);
}

// The element that a change to `e` changes: a route's point changes the route, an
// attachment the element it is kept with.
TElementoGPS* Owner(TElementoGPS* e) {
  while (e != nullptr && (e->tipo == teRutaPunto || e->tipo == teAdjunto)) e = e->parent;
  // Anything that does not lead up to a saveable element gives null, and MarcaModificado then
  // marks nothing.
  return Saveable(e) ? e : nullptr;
}

// An icon file goes before the built-in icon. An icon without a name here gives an empty text, for
// which the writer leaves out the sym element.
std::string Symbol(const TElementoGPS& e) {
  if (e.archivoIcono.Length() > 0) return TStringNomFitx(e.archivoIcono).nom_fitx_ext().c_str();
  switch (e.icono) {
    case kIconoCamping:
      return "Campground";
    case kIconoMirador:
      return "Scenic Area";
    case kIconoBandera:
      return "Flag";
    case kIconoBaliza:
      return "Waypoint";
    default:
      return std::string();
  }
}

gpx::Details DetailsOf(const TElementoGPS& e, const DString& category) {
  gpx::Details d;
  d.type = category.c_str();
  d.sym = Symbol(e);
  d.hidden = e.ocultoEnArbol;
  d.locked = e.noActivable;
  d.colour = e.color;
  return d;
}

gpx::Point PointOf(const TPuntoCoord& c) {
  gpx::Point p;
  p.lat = c.lat;
  p.lon = c.lon;
  // An altitude of exactly 0 counts as none, so no ele is written for it.
  p.hasEle = c.alt != 0.0f;
  p.ele = c.alt;
  return p;
}

gpx::Line LineOf(const TTrackRutaBase& line) {
  gpx::Line out;
  out.name = line.name.c_str();
  out.details = DetailsOf(line, line.categoria);
  out.points.reserve(line.puntos.size());
  for (const TPuntoTrack& p : line.puntos) {
    out.points.push_back(PointOf(p.coord));
    // Routes are written without times even when their points carry one.
    out.points.back().hasTime = p.conTiempo && !line.EsRuta();
    out.points.back().time = p.tiempo;
  }
  if (line.EsRuta()) {
    // Names are matched to points by position: the first route point child names the first point,
    // and so on.
    for (int i = 0; i < line.NumChildren(); ++i)
      if (line.Child(i)->tipo == teRutaPunto) out.pointNames.push_back(line.Child(i)->name.c_str());
    // Brings the list to one name per point: missing names become empty and surplus ones are
    // dropped.
    out.pointNames.resize(out.points.size());
  }
  return out;
}

// Elements of other kinds are passed over, so callers may hand in mixed content.
void Add(gpx::Document& doc, const TElementoGPS* e) {
  if (e->tipo == teBaliza) {
    const auto& point = static_cast<const TBaliza&>(*e);
    doc.waypoints.push_back(
        gpx::Waypoint{point.name.c_str(), PointOf(point.coord), DetailsOf(point, point.categoria)});
  } else if (e->tipo == teRuta) {
    doc.routes.push_back(LineOf(static_cast<const TTrackRutaBase&>(*e)));
  } else if (e->tipo == teTrack) {
    doc.tracks.push_back(LineOf(static_cast<const TTrackRutaBase&>(*e)));
  }
}

// Goes down through the children as well, so no flag below a saved element stays set.
void ClearModified(TElementoGPS* e) {
  e->modificado = false;
  for (int i = 0; i < e->NumChildren(); ++i) ClearModified(e->Child(i));
}

// The text is recorded even when no message callback is set.
void Report(TOrvaneEngineInterface& engine, const std::string& text) {
  engine_record::Add(engine_test::CallKind::Callback, "MessageBox", text);
  auto& cb = engine.callbacks.messageBox;
  if (cb.function)
    cb.function(cb.user, DString(text.c_str()), engine.Get_Idioma_GPS(1), MessageBoxDoNotWait, 0, nullptr);
}

bool Write(const TStringNomFitx& path, const gpx::Document& doc, std::string& why) {
  return platform::WriteFileWhole(platform::HostPath(std::string(path.c_str())), gpx::WriteGpx(doc), &why);
}

}  // namespace

std::string SafeFileName(const std::string& name) {
  std::string out;
  for (char c : name) {
    const auto u = static_cast<unsigned char>(c);
    // The test uses the unsigned value, because bytes of a UTF-8 character may be negative as
    // plain char and would all turn into '_'. "a/b" becomes "a_b".
    out += u < 0x20 || std::string("\\/:*?\"<>|").find(c) != std::string::npos ? '_' : c;
  }
  if (out.size() > kLongestFileName) {
    out.resize(kLongestFileName);
    gpx::DropCutSequence(out);
  }
  // Trimmed after the cut, since cutting can leave a blank or a dot at the new end. A name such as
  // ".." has nothing left and becomes "Data".
  const size_t from = out.find_first_not_of(" ."), to = out.find_last_not_of(" .");
  out = from == std::string::npos ? std::string() : out.substr(from, to - from + 1);
  return out.empty() ? std::string("Data") : out;
}

void TDatos_Orvane::MarcaModificado(TElementoGPS* element) {
  if (TElementoGPS* owner = Owner(element)) owner->modificado = true;
}

// Offers what Guarda_Elementos will write: the file of a changed element, or the element itself
// when it has no file. Three changed tracks of one file offer that file once.
void TDatos_Orvane::GetElemParaGuardar(VectorP<TElementoGPS>& elements) {
  if (engine == nullptr) return;
  std::vector<TElementoGPS*> found;
  for (TElementoGPS* list : {balizas, rutas, tracks}) {
    for (int i = 0; list != nullptr && i < list->NumChildren(); ++i) {
      TElementoGPS* e = list->Child(i);
      if (!e->modificado) continue;
      TElementoGPS* file = engine->Mundo().ArchivoDe(e);
      TElementoGPS* offered = file != nullptr ? file : e;
      if (std::find(found.begin(), found.end(), offered) == found.end()) found.push_back(offered);
    }
  }
  for (TElementoGPS* e : found) elements.Inserta(e);
}

bool TDatos_Orvane::Guarda_Elementos(VectorP<TElementoGPS>& elements, bool) {
  if (engine == nullptr) return false;
  TMundoDemo& world = engine->Mundo();
  std::vector<TElementoGPS*> done;
  bool all = true;
  for (int i = 0; i < elements.count; ++i) {
    TElementoGPS* e = elements[i];
    if (e == nullptr) continue;
    TElementoGPS* file = e->tipo == teArchivo ? e : world.ArchivoDe(e);
    // The list may hold a file together with elements of it, or several elements of one file; each
    // target is written once.
    if (std::find(done.begin(), done.end(), file != nullptr ? file : e) != done.end()) continue;
    done.push_back(file != nullptr ? file : e);
    // Writing replaces the whole file, so everything the file holds goes in, not just the changed
    // element. Otherwise its other elements would be lost from the disk.
    std::vector<TElementoGPS*> content =
        file != nullptr ? world.Contenido(file) : std::vector<TElementoGPS*>{e};
    // An open file keeps its own path and an element saved before goes to the path remembered for
    // it; only the rest get a new name. Each file is written before the next path is chosen, so
    // two new elements called "Home" get "Home.gpx" and "Home (2).gpx".
    TStringNomFitx path;
    if (file != nullptr)
      path = static_cast<TArchivo*>(file)->ruta;
    else if (!world.ArchivoGuardado(e).empty())
      path = world.ArchivoGuardado(e).c_str();
    else
      path = NewFilePath(e->name.c_str());
    gpx::Document doc;
    for (TElementoGPS* c : content) Add(doc, c);
    std::string why;
    const bool ok = Write(path, doc, why);
    engine_record::Add(engine_test::CallKind::Call, "Guarda_Elementos",
                       std::string(path.c_str()) + (ok ? "" : ": " + why), ok);
    if (!ok) {
      // One failure does not stop the others. The flags of this element stay set, so
      // GetElemParaGuardar offers it again.
      all = false;
      Report(*engine, std::string("Cannot save ") + path.nom_fitx_ext().c_str() + ": " + why);
      continue;
    }
    // Only after the write has succeeded; cleared earlier, a failed save would pass for a saved
    // one.
    for (TElementoGPS* c : content) ClearModified(c);
    if (file != nullptr)
      file->modificado = false;
    else
      world.RecuerdaArchivoGuardado(e, path.c_str());
  }
  // Sent once for the whole call, also when some of the writes failed.
  if (!done.empty()) world.AvisaDatosModificados();
  return all;
}

// Writes the recording so far over the same file each time, without touching the modified flags. A
// failure is recorded and returned, but no message is shown.
bool TDatos_Orvane::Guarda_Elementos_autoguardar() {
  if (engine == nullptr) return false;
  std::unique_ptr<TTrackRutaBase> log(engine->Mundo().motor.RecordingSoFar(GetTickCountAdv()));
  // No recording means nothing to write, which counts as success.
  if (!log) return true;
  gpx::Document doc;
  Add(doc, log.get());
  TStringNomFitx path(TStringNomFitx::DocumentsFolder());
  path << "\\" << kTrackLogFile;
  std::string why;
  const bool ok = Write(path, doc, why);
  engine_record::Add(engine_test::CallKind::Call, "Guarda_Elementos_autoguardar",
                     std::string(path.c_str()) + (ok ? "" : ": " + why), ok);
  return ok;
}

TStringNomFitx NewFilePath(const std::string& elementName) {
  const std::string base = SafeFileName(elementName);
  const DString folder = TStringNomFitx::DocumentsFolder();
  // The first try has no number and the second ends in " (2)". The path is only checked, not
  // created, so the caller should write it before asking for another.
  for (int n = 1;; ++n) {
    TStringNomFitx path(folder);
    path << "\\" << base.c_str();
    if (n > 1) path << " (" << n << ")";
    path << ".gpx";
    if (!TFitxUtils::Verifica_Existencia_Archivo(path.c_str())) return path;
  }
}

// Saves a copy: the modified flag stays as it is and the path is not remembered for later saves.
bool SaveElementAs(TOrvaneEngineInterface& engine, const TElementoGPS& element, const TStringNomFitx& path) {
  gpx::Document doc;
  Add(doc, &element);
  std::string why;
  if (Write(path, doc, why)) return true;
  Report(engine, "Could not write " + platform::ShownPath(path.c_str()) + ": " + why);
  return false;
}

void RegisterSaveViewerCommands() {
  TViewerCommandEntry close;
  close.action = [](TVisor_OrvanePocket& v, const TViewerCommandCall&) {
    v.engine->Mundo().CierraArchivosUsuario();
    return true;
  };
  RegisterViewerCommand(cmdCloseMyFiles, std::move(close));
}
