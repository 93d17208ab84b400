/*
 * Connects the simulated drive to the engine facade, its viewer and the program's callbacks.
 * Mundo() builds the TMundoDemo on first use; Carga then loads the world and hooks it up, and
 * Arranca starts the drive on the tick clock that the later time-based calls pass in too. After
 * that, screens ask the facade for fields and places, which it hands to motor, while OnTimerBeat
 * moves the drive on and turns its events into callbacks. Distances come out of the world in
 * metric units and are converted here when the setting asks for feet and miles.
 */
#include "platform/engine/EngineWorld.h"

#include <cmath>
#include <string>

#include "platform/engine/BusyJob.h"
#include "platform/engine/DataCommands.h"
#include "platform/engine/ElementFields.h"
#include "platform/engine/EngineFolders.h"
#include "platform/engine/EngineInterface.h"
#include "platform/engine/EngineRecorder.h"
#include "platform/engine/FitxUtils.h"
#include "platform/engine/Language.h"
#include "platform/engine/PropertyFields.h"
#include "platform/engine/StringNomFitx.h"
#include "platform/engine/TextEntryCommands.h"
#include "platform/engine/TickCount.h"
#include "platform/engine/UnitsQuestion.h"
#include "platform/engine/Visor.h"
#include "platform/engine/gpx/GpxSave.h"
#include "platform/engine/map/MapViewCommands.h"
#include "platform/engine/map/ViewerPick.h"
#include "platform/engine/world/WorldFiles.h"
#include "platform/win32/DevicePath.h"
#include "platform/win32/Messages.h"

// The distance flag of the source is not carried over, so a caller that needs it must read it from
// the source, as Retorna_Val_Campo_Global does before it converts units.
void CopiaValor(const world::FieldValue& from, TValCampo& to) {
  to.number = from.number;
  to.text = from.text.c_str();
  to.unit = from.unit;
  to.alarm = from.alarm;
  to.element = from.element;
  to.picture = from.picture;
}

TMundoDemo::TMundoDemo(TOrvaneEngineInterface& engine) : engine_(engine) {
  TElementoGPS::SetObservador(this);
}

// The destructor's body runs before the members are destroyed, so the observer is already
// unregistered when motor gives up its elements.
TMundoDemo::~TMundoDemo() {
  TElementoGPS::QuitaObservador(this);
}

// Nothing is hooked up until the load succeeds: a failure returns with error filled in, before the
// field source, the open files or the viewer commands are touched.
bool TMundoDemo::Carga(DString& error) {
  TStringNomFitx docs(TStringNomFitx::DocumentsFolder());
  docs.Verifica_Existencia_Carpeta(true);
  std::string why;
  std::string worldFolder = platform::HostPath(engine_folders::InstalledDataFile("world").c_str());
  if (!motor.Load(worldFolder, platform::HostPath(docs.c_str()), why)) {
    error = why.c_str();
    return false;
  }
  // Has to follow the load, because it reconciles the stored home with the favourites' home entry
  // that the load brought in.
  AplicaCasa();
  // A plain pointer: the world keeps ownership of the file list, and the facade only looks at it.
  engine_.archivos.lista = motor.world().files.get();
  ActivaDatos(motor.world());
  engine_.SetFieldSource(this);
  RegisterWorldViewerCommands();
  RegisterSaveViewerCommands();
  RegisterUnitsQuestionCommand();
  RegisterNavigateCommands();
  RegisterBusyJobCommand();
  RegisterMapViewerCommands();
  RegisterDataViewerCommands();
  RegisterTextEntryViewerCommands();
  RegisterViewerPickCommands();
  // The viewer may not exist yet at this point; one made later needs its own call to Vincula to
  // see the world's data.
  if (engine_.viewer) Vincula(*engine_.viewer);
  return true;
}

// Missing files are left out of the list rather than reported, and nothing is opened when none is
// found or there is no viewer to show them.
void TMundoDemo::AbreArchivosDemo() {
  Vector<TStringNomFitx> files(2, 2);
  for (const char* name : world::kDemoGpxFiles) {
    TStringNomFitx file;
    file.Set_Path_y_Fitx(TStringNomFitx::DocumentsFolder().c_str(), name);
    if (TFitxUtils::Verifica_Existencia_Archivo(file)) files.Inserta(&file);
  }
  if (files.count > 0 && engine_.viewer != nullptr) engine_.Abre_Archivos(files, nullptr, false);
}

void TMundoDemo::Arranca() {
  motor.Start(GetTickCountAdv());
}

// The root stays owned by motor, so the viewer's pointer is good only as long as the loaded world
// is.
void TMundoDemo::Vincula(TVisor_OrvanePocket& viewer) {
  world::World& w = motor.world();
  viewer.datos.raiz = w.root.get();
  viewer.datos.balizas = w.waypoints;
  viewer.datos.rutas = w.routes;
  viewer.datos.tracks = w.tracks;
  // There is one map at most, so the counts are 0 or 1; the routable count also needs the loaded
  // state, as in HayMapasRutablesOnRoad.
  viewer.datos.mapasAbiertos = motor.Loaded() ? 1 : 0;
  viewer.datos.mapasRutables = motor.Loaded() && motor.routableMap ? 1 : 0;
}

// The two format flags are ignored here. The value is overwritten even for an unknown field, so
// callers go by the result and not by what is left in value.
bool TMundoDemo::Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool, bool) {
  world::FieldValue v;
  bool known = motor.ReadField(field, v, GetTickCountAdv());
  CopiaValor(v, value);
  // The flag is read from the world's value because CopiaValor does not pass it on; other numbers,
  // such as speeds, must not go through the length conversion.
  if (v.distance) EnUnidadesUsuario(value);
  return known;
}

// The world measures distances in metres and kilometres; the user may want feet and miles.
void TMundoDemo::EnUnidadesUsuario(TValCampo& value) const {
  // Setting 1 means feet and miles, the same test that Str_Unidad_Campo makes, so values and unit
  // names follow one switch.
  if (engine_.config.distanceUnits != 1) return;
  int unit = value.unit;
  DString text;
  engine_.unidades.Convierte_a_Longitud_Oportuna(value.number, unit, text, false, 1, false);
  value.unit = unit;
  value.text = text;
}

// The call is recorded even when the program has set no callback, so tests can see the event
// either way. The other two notices work alike.
void TMundoDemo::AvisaRepintado(bool now) {
  engine_record::Add(engine_test::CallKind::Callback, "Invalidate", now ? "1" : "0");
  auto& cb = engine_.callbacks.invalidate;
  if (cb.function) cb.function(cb.user, now);
}

void TMundoDemo::AvisaDatosModificados() {
  engine_record::Add(engine_test::CallKind::Callback, "DatosModif", "");
  auto& cb = engine_.callbacks.datosModif;
  if (cb.function) cb.function(cb.user);
}

void TMundoDemo::AvisaChecks() {
  engine_record::Add(engine_test::CallKind::Callback, "ActuChecks", "");
  auto& cb = engine_.callbacks.actuChecks;
  if (cb.function) cb.function(cb.user);
}

// Asks three sources in turn: the element's own fields, then its properties, then the world. The
// first that knows the field wins, and the later ones are not asked.
bool TElementoGPS::Retorna_Val_Campo_Global1(int field, TValCampo& value, bool formatText, bool withUnit) {
  bool known = LeeCampoElemento(*this, field, value) || LeePropiedad(*this, field, value);
  if (!known) {
    world::FieldValue v;
    known = world::WorldEngine::ReadElementField(this, field, v);
    CopiaValor(v, value);
  }
  // The text and unit flags are applied once, whichever source answered; an unknown field is left
  // without them.
  if (known) value.ApplyFlags(formatText, withUnit);
  return known;
}

// The facade's calls on the demo world.

TMundoDemo& TOrvaneEngineInterface::Mundo() {
  // Created on demand, so a facade call made before the load still gets an object, though with
  // nothing loaded in it.
  if (!mundo_) mundo_.reset(new TMundoDemo(*this));
  return *mundo_;
}

bool TOrvaneEngineInterface::Actu_Pantalla() {
  return Mundo().motor.ScreenMoved(GetTickCountAdv());
}

void TOrvaneEngineInterface::Comprobar_Alarmas() {
  Mundo().motor.CheckAlarms(GetTickCountAdv());
}

// One timer beat: slow jobs advance first, then the drive, and only then do the callbacks run, so
// the program reads the state after the move.
void TOrvaneEngineInterface::OnTimerBeat() {
  AdvanceSlowJobs();
  world::BeatEvents e = Mundo().motor.Beat(GetTickCountAdv());
  if (e.moved) Mundo().AvisaRepintado(false);
  // The sequence number is raised before posting, so each posted fix carries a new number. The
  // message is queued and handled after this beat has returned.
  if (e.moved && viewer != nullptr && window != nullptr)
    PostMessageW(window, kWmPosTiempoReal, ++viewer->fixSequence, 0);
  if (e.newStretch) Mundo().AvisaChecks();
  if (e.dataModified) Mundo().AvisaDatosModificados();
}

bool TOrvaneEngineInterface::Navegacion_Activada() {
  return Mundo().motor.NavigationActive(GetTickCountAdv());
}

bool TOrvaneEngineInterface::ControlFlota_EsActivo() {
  return Mundo().motor.fleetControl;
}

bool TOrvaneEngineInterface::IsOkToRepaint() {
  return !SlowProcessRunning();
}

bool TOrvaneEngineInterface::RequieresOpenGL() {
  return false;
}

int32_t TOrvaneEngineInterface::Get3DMode() {
  return Mundo().motor.map().mode3D;
}

bool TOrvaneEngineInterface::HayMapasRutablesOnRoad() {
  return Mundo().motor.Loaded() && Mundo().motor.routableMap;
}

// The centre is taken only on the change from running to paused. A second pause in a row keeps the
// first centre instead of jumping to where the car is now.
void TOrvaneEngineInterface::PauseMovingMapCentering(bool pause) {
  world::MapState& map = Mundo().motor.map();
  // The centre stays where the car was when the pause began.
  if (pause && !map.centringPaused) map.centre = Mundo().motor.MapCentre(GetTickCountAdv());
  map.centringPaused = pause;
}

void TOrvaneEngineInterface::SetStaticNavigation(bool on) {
  Mundo().motor.staticNavigation = on;
}

bool TOrvaneEngineInterface::SpeedRadarBar_Visible() {
  return Mundo().motor.CameraInRange();
}

// With minutes and seconds, 3725 gives "1:02:05" and 125 gives "2:05"; without seconds 3725 gives
// "1:02". Negative times count as 0.
DString TOrvaneEngineInterface::FormateaTiempo(int32_t seconds, bool withDays, bool withMinutes,
                                               bool withSeconds) {
  int64_t s = seconds < 0 ? 0 : seconds;
  char text[48];
  // Without minutes the whole time is shown in seconds, such as "3725 s", and the other two flags
  // have no effect.
  if (!withMinutes) {
    std::snprintf(text, sizeof text, "%lld s", static_cast<long long>(s));
    return text;
  }
  // Without days the hours simply run on: 90000 seconds is "25:00" without seconds, but "1 d 1:00"
  // when days are split off.
  int64_t days = withDays ? s / 86400 : 0;
  s -= days * 86400;
  int h = int(s / 3600), m = int(s / 60 % 60), sec = int(s % 60);
  char clock[32];
  // Below one hour the shorter format takes minutes and seconds as its two numbers, and the third
  // argument goes unused.
  if (withSeconds)
    std::snprintf(clock, sizeof clock, h > 0 ? "%d:%02d:%02d" : "%d:%02d", h > 0 ? h : m, h > 0 ? m : sec,
                  sec);
  else
    std::snprintf(clock, sizeof clock, "%d:%02d", h, m);
  if (days > 0)
    std::snprintf(text, sizeof text, "%lld d %s", static_cast<long long>(days), clock);
  else
    std::snprintf(text, sizeof text, "%s", clock);
  return text;
}

// The language texts name the fields; the world's table stands in for a missing text.
void TOrvaneEngineInterface::Nombre_Campo(TEnumCampo field, DString& name, int32_t variant) {
  const bool shortName = variant == 2;
  name =
      TLanguageTexts::Current().Entry(shortName ? TLanguageTexts::kFields2 : TLanguageTexts::kFields, field);
  if (name.Length() > 0) return;
  const world::FieldInfo* info = world::FindField(field);
  // Fields outside the world's table, such as those of the property sheets, get their name from
  // NombrePropiedad, which has no short form.
  name = info ? (shortName ? info->shortName : info->name) : NombrePropiedad(field);
}

void TOrvaneEngineInterface::Abreviacion_Campo(TEnumCampo field, DString& name) {
  Nombre_Campo(field, name, 2);
}

namespace {

DString UnitName(const TUnidades& units, int unit) {
  DString name = TLanguageTexts::Current().Entry(TLanguageTexts::kUnits, unit);
  return name.Length() > 0 ? name : units.Nombre_Unidad(unit, false);
}

}  // namespace

// Empty for a field that is not in the world's table or whose magnitude has no unit listed here.
DString TOrvaneEngineInterface::Str_Unidad_Campo(TEnumCampo field) {
  const world::FieldInfo* info = world::FindField(field);
  if (info == nullptr) return DString();
  const bool imperial = config.distanceUnits.GetValor() == 1;
  switch (info->magnitude) {
    case world::kMagVelocidad:
      return UnitName(unidades, imperial ? uMph : uKmh);
    case world::kMagDistancia:
      return UnitName(unidades, imperial ? uMillas : uKilometros);
    case world::kMagAltura:
      return UnitName(unidades, imperial ? uPies : uMetros);
    case world::kMagAngulo:
      return UnitName(unidades, uGrados);
    case world::kMagPorcentaje:
      return UnitName(unidades, uPorcentaje);
    default:
      return DString();
  }
}

int32_t TOrvaneEngineInterface::Magnitud_Campo(TEnumCampo field) {
  const world::FieldInfo* info = world::FindField(field);
  return info ? info->magnitude : -1;
}

TGeoCode* TOrvaneEngineInterface::GetHomeGeocode() {
  return Mundo().motor.Home();
}

bool TOrvaneEngineInterface::Coords_a_Geocode(const TPuntoCoord& at, double radius, TGeoCode& place, int32_t,
                                              int32_t, double, double) {
  TGeoCode found;
  // The radius is a limit only when above 0; with 0 or less the found place is accepted at
  // whatever distance. On failure the caller's place stays as it was.
  if (!Mundo().motor.ReverseGeocode(at, found) || (radius > 0 && found.distancia > radius)) return false;
  // The caller's kind survives the copy. The distance is reset only now because the radius test
  // above still needed it.
  found.kind = place.kind;
  found.distancia = -1.0;
  place = found;
  return true;
}

void TOrvaneEngineInterface::Moving_Map_Goto_Geocode(const TGeoCode& place) {
  engine_record::Add(engine_test::CallKind::Call, "Moving_Map_Goto_Geocode", place.name.c_str());
  bool routed = false;
  // A place that cannot be gone to must not enter the history or cause a repaint, so everything
  // else waits for this result.
  if (!Mundo().motor.GotoPlace(place, GetTickCountAdv(), &routed)) return;
  Mundo().motor.RememberPlace(place);
  // The place heads the history: the navigation to offer again at the next start.
  if (routed) config.lastNavigationTarget = "#HISTORIC";
  Mundo().AvisaRepintado(false);
}

// Walks a great circle on a sphere, with the course in radians clockwise from north. From latitude
// 0, longitude 10, a course of pi/2 over one degree of arc gives latitude 0, longitude 11.
bool TOrvaneEngineInterface::GetPointByCourseAndDistance(const TPuntoCoord& from, TPuntoCoord& to,
                                                         double radians, double metres) {
  engine_record::Add(engine_test::CallKind::Call, "GetPointByCourseAndDistance",
                     (std::to_string(radians) + " " + std::to_string(metres)).c_str());
  // Exactly 0, 0 counts as no position; the target is then left unchanged.
  if (from.lat == 0.0 && from.lon == 0.0) return false;
  constexpr double kPi = 3.14159265358979323846;
  double d = metres / kRadioTierra, lat1 = from.lat * kPi / 180, lon1 = from.lon * kPi / 180;
  double lat2 = std::asin(std::sin(lat1) * std::cos(d) + std::cos(lat1) * std::sin(d) * std::cos(radians));
  double lon2 = lon1 + std::atan2(std::sin(radians) * std::sin(d) * std::cos(lat1),
                                  std::cos(d) - std::sin(lat1) * std::sin(lat2));
  // Brings the longitude back into -180 to 180 after crossing the date line: 181 becomes -179.
  double lon = std::remainder(lon2 * 180 / kPi, 360.0);
  to = TPuntoCoord(lat2 * 180 / kPi, lon, from.alt);
  return true;
}

bool TOrvaneEngineInterface::GetGeocode(TGeoCode& place, int32_t kind) {
  return Mundo().motor.PlaceOfKind(place, kind, GetTickCountAdv());
}

bool TOrvaneEngineInterface::ReCalcula_Coord_Geocode(TGeoCode& place) {
  return Mundo().motor.RecomputeCoord(place);
}

TListaGeoCodes* TOrvaneEngineInterface::GetMyDestinations(int32_t type) {
  return Mundo().motor.Destinations(type);
}

// The viewer's view of the demo world.

world::MapState& TVisor_Orvane_Comun::Mapa() {
  return engine->Mundo().motor.map();
}

bool TVisor_Orvane_Comun::RadarAlert() const {
  return engine->Mundo().motor.RadarAlert();
}

void TVisor_Orvane_Comun::AcknowledgeRadarAlert() {
  engine->Mundo().motor.AcknowledgeRadarAlert();
}

const world::RadarBar& TVisor_Orvane_Comun::RadarBarState() const {
  return engine->Mundo().motor.Bar();
}
