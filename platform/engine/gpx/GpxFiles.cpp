// The facade's files: GPX files opened into the data set, the recent files and the file
// opened last. Large files are read in chunks as a slow job with a progress page. An open file stands in the
// facade's file list as an element of its own that keeps its path, so that opening it again only makes it the
// latest.
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/MessageBoxRecord.h"
#include "platform/engine/SlowJob.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/Visor.h"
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

bool DataSetOpen(const TOrvaneEngineInterface& engine) {
  const TVisor_OrvanePocket* viewer = engine.viewer;
  return viewer && engine.archivos.lista && viewer->datos.balizas && viewer->datos.rutas &&
         viewer->datos.tracks;
}

// Brings a read (or refused) file into the data set: `bytes` is null when the file is
// still to be read whole. True when it opened.
bool OpenGpx(TOrvaneEngineInterface& engine, const TStringNomFitx& path, const std::string* bytes,
             bool report) {
  TArchivosOrva& archivos = engine.archivos;
  TVisor_OrvanePocket* viewer = engine.viewer;
  TArchivoGpx* open = FindOpen(archivos.lista, path);
  std::string why;
  gpx::Document doc;
  std::vector<TElementoGPS*> brought;
  if (!open && !DataSetOpen(engine)) {
    why = "no data set is open";
  } else if (!open && bytes == nullptr && !gpx::ReadGpxFile(platform::HostPath(path.c_str()), doc, why)) {
    // why says what was wrong
  } else if (!open && bytes != nullptr && !gpx::ReadGpx(bytes->data(), bytes->size(), doc, why)) {
    // as above
  } else if (!open) {
    AddWaypoints(doc, path, viewer->datos.balizas, brought);
    AddRoutes(doc.routes, path, viewer->datos.rutas, brought);
    AddTracks(doc.tracks, path, viewer->datos.tracks, brought);
    open = static_cast<TArchivoGpx*>(archivos.lista->AddChild(new TArchivoGpx(path)));
  }
  engine_record::Add(engine_test::CallKind::Call, "Abre_Archivos",
                     std::string(path.c_str()) + (why.empty() ? "" : ": " + why), why.empty());
  if (!why.empty()) {
    archivos.error = (std::string("Cannot open ") + path.nom_fitx_ext().c_str() + ": " + why).c_str();
    auto& callback = engine.callbacks.messageBox;
    if (report && callback.function) {
      engine_record::Add(engine_test::CallKind::Callback, "MessageBox", archivos.error.c_str());
      callback.function(callback.user, archivos.error, engine.Get_Idioma_GPS(1), MessageBoxDoNotWait, 0,
                        nullptr);
    }
    return false;
  }
  archivos.actual = open;
  engine.Mundo().ArchivoAbierto(open, brought);
  // The list goes to the settings file: only device paths, which cannot leave the root.
  if (platform::IsDevicePath(path.c_str())) engine.config.recent.AddRecent(path.c_str());
  engine.Mundo().AvisaDatosModificados();
  engine.Mundo().AvisaRepintado(false);
  return true;
}

// Reads a large file a chunk per step so that the progress page shows how far it got; the
// data set changes only once the whole file has been read, and not at all when cancelled.
class TGpxOpenJob : public TSlowJob {
 public:
  TGpxOpenJob(TOrvaneEngineInterface& engine, const TStringNomFitx& path, size_t size, bool report)
      : TSlowJob(engine, (std::string("Opening ") + path.nom_fitx_ext().c_str()).c_str(), "", 0,
                 kChunkStepMs),
        path_(path),
        in_(platform::HostPath(path.c_str()), std::ios::binary),
        size_(size),
        chunk_(engine.gpxChunkBytes > 0 ? engine.gpxChunkBytes : 1),
        report_(report) {}

 protected:
  bool Step() override {
    const size_t at = bytes_.size();
    const size_t want = std::min(chunk_, size_ - at);
    bytes_.resize(at + want);
    in_.read(&bytes_[at], static_cast<std::streamsize>(want));
    const size_t got = static_cast<size_t>(in_.gcount());
    bytes_.resize(at + got);
    // A file that shrank while it was read ends early; the reader then says what is wrong.
    return got < want || bytes_.size() >= size_;
  }
  float Share() override { return 100.0f * static_cast<float>(bytes_.size()) / static_cast<float>(size_); }
  void Complete() override {
    OpenGpx(engine_, path_, &bytes_, report_);
    bytes_ = std::string();
  }

 private:
  static constexpr uint32_t kChunkStepMs = 100;

  TStringNomFitx path_;
  std::ifstream in_;
  size_t size_;
  size_t chunk_;
  bool report_;
  std::string bytes_;
};

// The size of a file to be read in chunks; 0 when it is read at once.
size_t ChunkedSize(const TOrvaneEngineInterface& engine, const TStringNomFitx& path) {
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(platform::HostPath(path.c_str()), error);
  if (error || size <= engine.gpxChunkedOpenBytes || size > gpx::kLargestFile) return 0;
  return static_cast<size_t>(size);
}

}  // namespace

// A file above the chunked size opens as a slow job: modeless for the user's own opens
// (`report`), waited for otherwise, so that the files of the last run are in the data set
// before the map shows.
bool TOrvaneEngineInterface::Abre_Archivos(Vector<TStringNomFitx>& files, TPointIG*, bool report) {
  bool all = files.count > 0;
  for (int i = 0; i < files.count; ++i) {
    const TStringNomFitx& path = files[i];
    const size_t chunked =
        FindOpen(archivos.lista, path) == nullptr && DataSetOpen(*this) ? ChunkedSize(*this, path) : 0;
    if (chunked > 0) {
      RunSlowJob(std::make_unique<TGpxOpenJob>(*this, path, chunked, report), !report);
      continue;
    }
    all &= OpenGpx(*this, path, nullptr, report);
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
