// The facade's files: GPX files opened into the data set, the recent files and the file
// opened last. An open file stands in the facade's file list as an element of its own
// that keeps its path, so that opening it again only makes it the latest.
#include <string>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/gpx/GpxReader.h"
#include "platform/win32/DevicePath.h"

namespace {

class TArchivoGpx : public TElementoGPS {
 public:
  explicit TArchivoGpx(const TStringNomFitx& file)
      : TElementoGPS(teArchivo, file.nom_fitx_ext().c_str()), path(file) {}
  TStringNomFitx path;
};

TArchivoGpx* FindOpen(const TElementoGPS* files, const TStringNomFitx& path) {
  for (int i = 0; files && i < files->NumChildren(); ++i) {
    auto* open = dynamic_cast<TArchivoGpx*>(files->Child(i));
    if (open && open->path == path) return open;
  }
  return nullptr;
}

// Numbered names for what the file leaves unnamed: "Waypoint 3".
std::string NameOr(const std::string& name, const char* kind, size_t index) {
  return name.empty() ? std::string(kind) + " " + std::to_string(index + 1) : name;
}

TPuntoCoord CoordOf(const gpx::Point& p) {
  return TPuntoCoord(p.lat, p.lon, p.hasEle ? static_cast<float>(p.ele) : 0.0f);
}

void AddLines(const std::vector<gpx::Line>& lines, uint8_t type, const char* kind, TElementoGPS* list) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* line = new TTrackRutaBase(type, NameOr(lines[i].name, kind, i).c_str());
    for (const gpx::Point& p : lines[i].points) line->Anyade(CoordOf(p));
    list->AddChild(line);
  }
}

}  // namespace

bool TOrvaneEngineInterface::Abre_Archivos(Vector<TStringNomFitx>& files, TPointIG*, bool report) {
  bool all = files.count > 0;
  for (int i = 0; i < files.count; ++i) {
    const TStringNomFitx& path = files[i];
    TArchivoGpx* open = FindOpen(archivos.lista, path);
    std::string why;
    gpx::Document doc;
    if (!open && (!viewer || !archivos.lista || !viewer->datos.balizas || !viewer->datos.rutas ||
                  !viewer->datos.tracks)) {
      why = "no data set is open";
    } else if (!open && !gpx::ReadGpxFile(platform::HostPath(path.c_str()), doc, why)) {
      // why says what was wrong
    } else if (!open) {
      for (size_t w = 0; w < doc.waypoints.size(); ++w)
        viewer->datos.balizas->AddChild(
            new TBaliza(NameOr(doc.waypoints[w].name, "Waypoint", w).c_str(), CoordOf(doc.waypoints[w].at)));
      AddLines(doc.routes, teRuta, "Route", viewer->datos.rutas);
      AddLines(doc.tracks, teTrack, "Track", viewer->datos.tracks);
      open = static_cast<TArchivoGpx*>(archivos.lista->AddChild(new TArchivoGpx(path)));
    }
    engine_record::Add(engine_test::CallKind::Call, "Abre_Archivos",
                       std::string(path.c_str()) + (why.empty() ? "" : ": " + why), why.empty());
    if (!why.empty()) {
      all = false;
      archivos.error = (std::string("Cannot open ") + path.nom_fitx_ext().c_str() + ": " + why).c_str();
      if (report && callbacks.messageBox.function) {
        engine_record::Add(engine_test::CallKind::Callback, "MessageBox", archivos.error.c_str());
        callbacks.messageBox.function(callbacks.messageBox.user, archivos.error, Get_Idioma_GPS(1), 0x1000, 0,
                                      nullptr);
      }
      continue;
    }
    archivos.actual = open;
    config.recent.AddRecent(path.c_str());
    Mundo().AvisaDatosModificados();
    Mundo().AvisaRepintado(false);
  }
  return all;
}

bool TOrvaneEngineInterface::CurrentFileName(DString& name) {
  for (int i = 0; archivos.lista && i < archivos.lista->NumChildren(); ++i) {
    // The stored pointer is only compared: the element it named may be gone.
    if (archivos.lista->Child(i) == archivos.actual) {
      name = archivos.actual->name;
      return true;
    }
  }
  return false;
}
