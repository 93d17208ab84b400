// The demo world inside the facade (world/WorldEngine.h): loaded by Inicializa1 from the
// program's folder "engine\world" and the user-data folder, started by Inicializa2. It
// answers the facade's field reads, registers the viewer's commands on the drive and
// raises the program's callbacks when the drive changes what the screens show.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "base/DString.h"
#include "platform/engine/ElementoGPS.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/world/WorldEngine.h"

class TOrvaneEngineInterface;
class TVisor_OrvanePocket;

// The facade's second object: the files it has open (the map, the user's place files),
// shown by command 247.
class TArchivosOrva {
 public:
  TElementoGPS* lista = nullptr;
  // The GPX file opened last (gpx/GpxFiles.cpp), which counts only while `lista` holds it,
  // and why the last file was refused.
  TElementoGPS* actual = nullptr;
  DString error;

  // The storage cards' roots ("\Storage Card") as last read.
  std::vector<std::string> tarjetas;
};

class TMundoDemo : public TFieldSource, public TObservadorElementos {
 public:
  explicit TMundoDemo(TOrvaneEngineInterface& engine);
  ~TMundoDemo() override;

  // Inicializa1: reads the world; `error` names the file and the line that failed.
  bool Carga(DString& error);
  // Inicializa2: the drive sets off.
  void Arranca();
  // The viewer's data set gets the world's element lists and map counts.
  void Vincula(TVisor_OrvanePocket& viewer);

  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit) override;

  // Home is kept in the settings: the stored one replaces the favourites' home entry,
  // and the favourites' entry seeds a device that has none stored yet.
  void AplicaCasa();
  void GuardaCasa();
  // The data set's elements (EngineData.cpp). A file activated becomes the current one; one
  // deactivated is closed.
  bool CambiaActivacion(TElementoGPS* element, bool on) override;
  // Deletes an element of the data set and what it holds; false for one the data set does
  // not own (a point of a map, a list).
  bool Borra(TElementoGPS* element);
  // Closes an open file: what it brought leaves the data set with it.
  bool CierraArchivo(TElementoGPS* file);
  // Opens the demo's GPX files of the user-data folder (world/WorldFiles.h), as the files a
  // user had open when the program last ended.
  void AbreArchivosDemo();
  // A file was opened with the elements it brought (now the data set's, shown on the map);
  // it becomes the current file.
  void ArchivoAbierto(TElementoGPS* file, std::vector<TElementoGPS*> brought);
  // The open file that brought the element (or an element it lies in), else null; and
  // what an open file brought that is still in the data set.
  TElementoGPS* ArchivoDe(const TElementoGPS* element) const;
  std::vector<TElementoGPS*> Contenido(TElementoGPS* file) const;
  // Command 2613: every open user file closes with what it brought; the map stays.
  void CierraArchivosUsuario();
  // The file an element of no open file was last saved to (the device path), else empty.
  // The element does not become the file's: the world's own elements must never close
  // with a file.
  std::string ArchivoGuardado(const TElementoGPS* element) const;
  void RecuerdaArchivoGuardado(const TElementoGPS* element, const std::string& path);

  // The program's callbacks as the drive raises them, each recorded for tests.
  void AvisaRepintado(bool now);
  void AvisaDatosModificados();
  void AvisaChecks();

  world::WorldEngine motor;

 private:
  void EnUnidadesUsuario(TValCampo& value) const;
  void Olvida(TElementoGPS* element);
  void HazActual(TElementoGPS* file);
  void DesenlazaContenido(TElementoGPS* element);

  TOrvaneEngineInterface& engine_;
  std::map<TElementoGPS*, std::vector<TElementoGPS*>> contenido_;  // what each open file brought
  std::map<const TElementoGPS*, std::string> guardados_;           // see ArchivoGuardado
};

// Everything the world brings shows on the map: its waypoints, routes and tracks are active.
void ActivaDatos(world::World& w);

// Copies a world field value into the screens' value, every member.
void CopiaValor(const world::FieldValue& from, TValCampo& to);

// Commands 150, 168, 202, 205, 235, 271, 312, 676 and 708.
void RegisterWorldViewerCommands();
// 2480, a navigation to a target text (NavigateCommands.cpp).
void RegisterNavigateCommands();
