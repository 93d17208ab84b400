// The facade's files: GPX files opened into the data set, the recent files and the file
// opened last. An open file stands in the facade's file list as an element of its own
// that keeps its path, so that opening it again only makes it the latest.
#include <string>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/gpx/GpxReader.h"
#include "platform/win32/DevicePath.h"

namespace {

// Every element of type teArchivo is a TArchivo: the storage-card watch reads its path.
class TArchivoGpx : public TArchivo {
 public:
  explicit TArchivoGpx(const TStringNomFitx& file) : TArchivo(file.c_str()), path(file) {}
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

// GPX symbol names the engine has an icon for.
int32_t IconOfSymbol(const std::string& sym) {
  static const struct {
    const char* name;
    int32_t icon;
  } kSymbols[] = {{"Campground", kIconoCamping},
                  {"Scenic Area", kIconoMirador},
                  {"Flag", kIconoBandera},
                  {"Waypoint", kIconoBaliza}};
  for (const auto& s : kSymbols)
    if (sym == s.name) return s.icon;
  return -1;
}

// A symbol that names an image file is read beside the GPX file.
bool IsImageFile(const std::string& sym) {
  return TStringNomFitx(sym.c_str()).es_extension("png");
}

void ApplyDetails(TElementoGPS& e, const gpx::Details& details, const TStringNomFitx& file) {
  e.ocultoEnArbol = details.hidden;
  e.noActivable = details.locked;
  e.color = details.colour;
  e.icono = IconOfSymbol(details.sym);
  if (IsImageFile(details.sym)) {
    TStringNomFitx icon(file);
    icon.Set_nom_fitx_ext(TStringNomFitx(details.sym.c_str()).nom_fitx_ext().c_str());
    e.archivoIcono = icon;
  }
}

void AddWaypoints(const gpx::Document& doc, const TStringNomFitx& file, TElementoGPS* list,
                  std::vector<TElementoGPS*>& brought) {
  for (size_t w = 0; w < doc.waypoints.size(); ++w) {
    const gpx::Waypoint& from = doc.waypoints[w];
    auto* point = new TBaliza(NameOr(from.name, "Waypoint", w).c_str(), CoordOf(from.at));
    point->categoria = from.details.type.c_str();
    ApplyDetails(*point, from.details, file);
    brought.push_back(list->AddChild(point));
  }
}

void AddRoutes(const std::vector<gpx::Line>& lines, const TStringNomFitx& file, TElementoGPS* list,
               std::vector<TElementoGPS*>& brought) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* route = new TRuta(NameOr(lines[i].name, "Route", i).c_str());
    for (size_t p = 0; p < lines[i].points.size(); ++p) {
      const std::string& name = p < lines[i].pointNames.size() ? lines[i].pointNames[p] : std::string();
      route->AnyadePunto(NameOr(name, "Point", p).c_str(), CoordOf(lines[i].points[p]));
    }
    route->categoria = lines[i].details.type.c_str();
    ApplyDetails(*route, lines[i].details, file);
    brought.push_back(list->AddChild(route));
  }
}

void AddTracks(const std::vector<gpx::Line>& lines, const TStringNomFitx& file, TElementoGPS* list,
               std::vector<TElementoGPS*>& brought) {
  for (size_t i = 0; i < lines.size(); ++i) {
    auto* line = new TTrackRutaBase(teTrack, NameOr(lines[i].name, "Track", i).c_str());
    for (const gpx::Point& p : lines[i].points) {
      line->Anyade(CoordOf(p));
      line->puntos.back().conTiempo = p.hasTime;
      line->puntos.back().tiempo = p.time;
    }
    line->categoria = lines[i].details.type.c_str();
    ApplyDetails(*line, lines[i].details, file);
    brought.push_back(list->AddChild(line));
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
    std::vector<TElementoGPS*> brought;
    if (!open && (!viewer || !archivos.lista || !viewer->datos.balizas || !viewer->datos.rutas ||
                  !viewer->datos.tracks)) {
      why = "no data set is open";
    } else if (!open && !gpx::ReadGpxFile(platform::HostPath(path.c_str()), doc, why)) {
      // why says what was wrong
    } else if (!open) {
      AddWaypoints(doc, path, viewer->datos.balizas, brought);
      AddRoutes(doc.routes, path, viewer->datos.rutas, brought);
      AddTracks(doc.tracks, path, viewer->datos.tracks, brought);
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
    Mundo().ArchivoAbierto(open, brought);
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
