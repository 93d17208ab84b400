// The engine library's facade, held by value by the application. It starts in stages
// (Inicializa0: the configuration and its language's texts; Inicializa1: language texts,
// command lists and the viewer; Inicializa2: the viewer completed), answers the program's non-map calls,
// raises the program's callbacks and takes the answers of the screens it asked for (the End calls). Every End
// answer and every call with a side effect is recorded for tests (EngineTest.h).
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/DString.h"
#include "base/Vector.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/Configuracion.h"
#include "platform/engine/EngineCallbacks.h"
#include "platform/engine/EngineWorld.h"
#include "platform/engine/FileStamp.h"
#include "platform/engine/GeoCode.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/engine/PuntoCoord.h"
#include "platform/engine/Unidades.h"
#include "platform/engine/ValCampo.h"
#include "platform/engine/Visor.h"
#include "platform/win32/Win32Types.h"

class TMonitorProc;
class TSlowJob;
class TStringNomFitx;
struct TEngineEndAnswer;

class TOrvaneEngineInterface {
 public:
  static constexpr int kCommandLists = 7;

  TOrvaneEngineInterface();
  ~TOrvaneEngineInterface();
  TOrvaneEngineInterface(const TOrvaneEngineInterface&) = delete;
  TOrvaneEngineInterface& operator=(const TOrvaneEngineInterface&) = delete;

  // Lifecycle.
  // Reads the configuration (a missing settings file is a fresh device) and the texts of its
  // language, so that the first pages shown speak it; a missing text file is Inicializa1's to
  // report. True when the configuration is usable, which it always is: a damaged file leaves
  // the defaults.
  bool Inicializa0();
  // Reads the language texts and the command-list file and creates the viewer. On failure
  // `error` names the missing or broken file and there is no viewer.
  bool Inicializa1(DString& error);
  // Completes the viewer. On failure the viewer is gone and `error` says why.
  bool Inicializa2(DString& error);
  void Inicializa2_hWnd(HWND window, HINSTANCE instance, HWND owner);
  // Ends the library: the configuration is written only when `normal`; the viewer goes.
  void Close(bool normal);
  // Writes the configuration whole. A failure goes with its reason to the log and the debug
  // output and, when the user's change on a screen is being saved (`tellUser`), to a
  // message box as well.
  bool SaveSettings(bool tellUser);

  // What the library was built as. The device's sizes and switches, as fixed values (the
  // sizes of our classes on this platform are another matter); tests may change them.
  int32_t SizeOfDatos() const;
  int32_t SizeOfVisor() const;
  int32_t SizeOfEngineInterface() const;
  int32_t SizeOfTiempoUTC() const;
  int32_t SizeOfConfiguracion() const;
  int32_t CalcMaskDefineC() const;
  DString GetVersionAppDll() const;

  // The library's log file in the data folder; with `debugOutput` the line also goes to
  // the debug output.
  void Log(const DString& line, bool debugOutput);
  void RegistraGPS2(const DString& line, bool debugOutput);

  // Callback registration.
  void SetCallbackMessageBox(TCallbackMessageBox function, void* user);
  void SetCallbackProperties(TCallbackProperties function, void* user);
  void SetCallbackListas(TCallbackListas function, void* user);
  void SetCallbackFileOpen(TCallbackFileOpen function, void* user);
  void SetCallbackInputText(TCallbackInputText function, void* user);
  void SetCallbackAskRadio(TCallbackAskRadio function, void* user);
  void SetCallbackAskGeoCode(TCallbackAskGeoCode function, void* user);
  void SetCallbackActuScreen(TCallbackActuScreen function, void* user);
  void SetCallbackInvalidate(TCallbackInvalidate function, void* user);
  void SetCallbackQuit(TCallbackQuit function, void* user);
  void SetCallbackDatosModif(TCallbackDatosModif function, void* user);
  void SetCallbackClosePage(TCallbackClosePage function, void* user);
  void SetCallbackActuChecks(TCallbackActuChecks function, void* user);
  void SetCallbackObjetoSelecc(TCallbackObjetoSelecc function, void* user);
  void SetCallbackFotoViews(TCallbackFotoViews function, void* user);
  void SetCallbackTextViews(TCallbackTextViews function, void* user);
  void SetCallbackSkinChanged(TCallbackSkinChanged function, void* user);
  void SetCallbackLanguageChanged(TCallbackLanguageChanged function, void* user);
  void SetCallbackGetUIEngineMemoryUsed(TCallbackGetUIEngineMemoryUsed function, void* user);
  void SetCallBackCPU100mode(TCallbackCPU100mode function, void* user);
  void SetCallBackZoomToItModal(TCallbackZoomToItModal function, void* user);
  void SetCallBackWakeUp(TCallbackWakeUp function, void* user);
  void SetCallBackChangeUITheme(TCallbackChangeUITheme function, void* user);
  void SetCallBackEjecutaComanda(TCallbackEjecutaComanda function, void* user);
  void SetCallbackProcesosLentos(TCallbackProcesosLentos slowProcess, TCallbackMessageBox messageBox,
                                 void* user);

  // Answers of the screens the library asked for. Each completes the latest open request
  // of its kind; an answer with no open request is recorded and ignored.
  void EndMessageBox(int32_t answer);
  void EndInputText(bool ok, const DString& text);
  void EndAskRadio(bool ok, int32_t index);
  void EndFileOpen(bool ok, const DString& path, int32_t filterIndex);
  void EndLists(TElementoGPS* list, int32_t flag, TElementoGPS* element);
  void EndProperties(TElementoGPS* element, int32_t result);
  void EndAskGeoCode(bool ok, const TGeoCode& place);

  // Property sheets (EngineProperties.cpp). A text-box edit of a field, checked and stored
  // like TElementoGPS::SetFieldValue.
  bool Modifica_Campo_Global3(TElementoGPS* element, TEnumCampo field, const TValCampo& value,
                              DString& error);
  // Whether the element has siblings of its kind to step through; info "2/7", and whether
  // there is one before and one after it.
  bool ElementoGPS_Siguientes_Info(TElementoGPS* element, DString& info, bool& previous, bool& next);
  // The sibling before (-1) or after (+1) the element, null at either end.
  TElementoGPS* ElementoGPS_Siguiente_Elem(TElementoGPS* element, int32_t direction);
  // Completes a file request for a file field: the file types the field takes.
  void GetOpenDataCampo(TEnumCampo field, TOpenFileNameOrva& request);

  // Sound, display and power. Volume and brightness run from 0 to 100 and, like the mute,
  // are kept in the configuration. PlaySoundW plays a WAV file through the SDL display's
  // audio when that display is in use and the sound is not muted; every call is recorded.
  // False when nothing was played.
  bool PlaySoundW(const DString& file, int32_t waveType);
  int32_t GetSoundVolume();
  void SetSoundVolume(int32_t volume);
  bool GetSoundMute();
  void SetSoundMute(bool mute);
  int32_t GetBrightness();
  void SetBrightness(int32_t level);
  // True when the display was off: it is switched on, and the tap or key that woke it must
  // be swallowed.
  bool WakeUpClick();
  void SetVideoPower(bool on, bool flag);
  // True when the display was off and is now on.
  bool SetVideoPowerOnIfOff();

  // Language texts.
  void Sustituye_Id_Idioma(DString& text);
  DString Get_Idioma_GPS(int32_t n);
  DString Get_Idioma_Movingmap(int32_t n);
  DString Get_Idioma_Menu(int32_t n);
  int32_t GetIdioma_IsRightToLeft();
  DString NomCurtIdioma2();
  // The languages of the language table (LanguageTable.h), by their index in it.
  int32_t GetIdioma_Count();
  // Empty for an index outside the table and for a language whose text file is absent.
  DString GetIdioma_Name(int32_t index);
  // Reads the language's texts over English, stores the language setting, reads the
  // command lists again for their names and tells the program (language-changed
  // callback). False, with nothing changed, for a language that cannot be read.
  bool CambiaIdioma(int32_t index);
  // The version of the engine's data, shown after the program's own version.
  void GetExtraVersionInfo(DString& text);
  // The on-screen keyboard's views (UTF-16, the keyboard's layouts form); valid until the
  // language is read again.
  const char16_t* GetCountryKeyboard();

  // Command lists: ResetMenus reads the installed command-list file again and fills the
  // lists from it, forgetting changes made to them; ReloadMenus fills them again from the
  // command-list file in force. Both set the viewer's menus-need-reload mark and tell the
  // program that the data changed. Items the lists held stay valid (see TVectorComandas).
  void ResetMenus();
  void ReloadMenus();
  // ReloadMenus without the record, for the viewer's commands that read the lists again.
  void ReadCommandLists();

  // Field values, from the attached field source (none: false and an empty value).
  bool Retorna_Val_Campo_Global(TEnumCampo field, TValCampo& value, bool formatText, bool withUnit);
  void SetFieldSource(TFieldSource* source);  // not owned; null detaches
  TFieldSource* FieldSource() const { return fieldSource_; }

  // Slow processes of the library: the monitor is the library's and outlives its process
  // (the oldest of many finished ones go); PrepareExit refuses while one runs. The
  // slow-process callback is called with it in the given mode (0 waits, 1 opens a page, 2
  // refreshes it, 3 closes it).
  TMonitorProc* StartSlowProcess(const char* text, const char* title, uint32_t durationMs, int32_t mode,
                                 bool fullScreen = false);
  // A job of the library's own (SlowJob.h), kept with the slow processes and run: reported
  // modeless, or waited for when `wait`. The job is returned for the caller to read.
  TSlowJob* RunSlowJob(std::unique_ptr<TSlowJob> job, bool wait, bool fullScreen = false);
  // Calls the slow-process callback (recorded); its answer.
  int ReportSlowProcess(TMonitorProc* monitor, const char* text, const char* title, int32_t mode,
                        bool fullScreen);
  bool SlowProcessRunning();
  // Lets the running jobs do the work that is due (the timer beat does so).
  void AdvanceSlowJobs();

  // Raising the program's callbacks (the library's own use; tests use EngineTest.h).
  void NotifyDataModified();   // DatosModif
  void NotifyChecksChanged();  // ActuChecks

  // The demo world (EngineWorld.cpp). The map screen's calls: Actu_Pantalla is true when
  // the drive moved since the last call; Comprobar_Alarmas sets the viewer's speed-camera
  // alarm; OnTimerBeat raises repaint, check and data callbacks as the drive goes on.
  bool Actu_Pantalla();
  void Comprobar_Alarmas();
  void OnTimerBeat();
  bool Navegacion_Activada();
  bool ControlFlota_EsActivo();
  bool IsOkToRepaint();
  bool RequieresOpenGL();
  int32_t Get3DMode();
  bool HayMapasRutablesOnRoad();
  void PauseMovingMapCentering(bool pause);
  void SetStaticNavigation(bool on);
  bool SpeedRadarBar_Visible();
  // "1:02:05" (minutes), "45 s" (without minutes), "2 d 3:04" (days); seconds dropped
  // unless withSeconds.
  DString FormateaTiempo(int32_t seconds, bool withDays, bool withMinutes, bool withSeconds);
  // The commands of a data field's context menu (VisorMessages.cpp), appended.
  void GetContextMenuPolivData(TVectorComandas& commands, int32_t field);
  // Variant 2 the short name for narrow slots, any other the full name; "" when unknown.
  void Nombre_Campo(TEnumCampo field, DString& name, int32_t variant);
  // The field's short name, the title of a data-field page's slot; "" when unknown.
  void Abreviacion_Campo(TEnumCampo field, DString& name);
  // The unit a field's value is usually shown in, in the user's unit system; "" for
  // fields without one (texts, times, counts) and unknown fields.
  DString Str_Unidad_Campo(TEnumCampo field);
  // The car's position for the satellites page: the names of its two coordinates and
  // their values in the engine's coordinate format; the values are empty without a fix.
  void GetStringCoords(DString& name1, DString& name2, DString& value1, DString& value2);
  // The kind of magnitude (world/Fields.h), -1 for an unknown field.
  int32_t Magnitud_Campo(TEnumCampo field);
  // The picture of a character of the lane text (field 364), or null (painters/LanePictures.h).
  TDibIG* GetDibLaneInfoChar(int32_t character);
  // Whether the routable map is loaded, for the search and route screens (the mode says
  // which screen asks and plays no part here). With a file, that file must also name one
  // of the open maps (its name with extension, case ignored).
  bool Carga_Mapa_Vectorial_Routing(int32_t mode, const char* file);
  // A storage card came or went: the card list is read again and, when one was removed,
  // the open files on a card no longer present are closed.
  void SD_Changed(bool removed);
  // Places. The home entry of the favourites, or null.
  TGeoCode* GetHomeGeocode();
  // The nearest street and house number at `at` (radius 0: any distance).
  bool Coords_a_Geocode(const TPuntoCoord& at, double radius, TGeoCode& place, int32_t kind, int32_t flags,
                        double unused1, double unused2);
  // Centres the map on the place (its address worked out when it has no coordinate), stops
  // the map following the car and makes the place the direction arrow's goal. A place
  // without coordinate or known address changes nothing.
  void Moving_Map_Goto_Geocode(const TGeoCode& place);
  // The point `metres` away from `from` along the great circle leaving it at `radians`
  // (clockwise from north). An unfilled start (0, 0) leaves `to` as it was and answers
  // false.
  bool GetPointByCourseAndDistance(const TPuntoCoord& from, TPuntoCoord& to, double radians, double metres);
  // Kinds 0 (current position), 5 (home) and 6 (map cursor, else the map's centre).
  bool GetGeocode(TGeoCode& place, int32_t kind);
  bool ReCalcula_Coord_Geocode(TGeoCode& place);
  // The commands an element's context menu offers (DataCommands.h: kMenuMapa, kMenuArbol
  // with the request's flags, kMenuBotones, kMenuPropiedad), appended to the list; the
  // map's own menu (kMenuMapa alone) starts with the map's commands, with or without an
  // element.
  void GetContextMenuMapa(TVectorComandas& list, int32_t flags, TElementoGPS* element);
  // 0 the favourites (with the home entry), 1 the itinerary; null for another type.
  TListaGeoCodes* GetMyDestinations(int32_t type);
  // Favourites and itinerary (EngineDestinations.cpp). Writes the list whole to its file in
  // the user-data folder (the favourites' home also to the settings); on failure the old
  // file stays and `error` says why.
  bool SaveMyDestinations(int32_t type, DString& error);
  // Works out the itinerary's legs before its page opens.
  void PrepareItinerary();
  // The legs again (leaving: the page closes or guidance starts); false with the reason.
  bool RefreshItinerary(int32_t type, DString& error, bool leaving);
  // The car drives through the itinerary's stops; false when none can be reached.
  bool Moving_Map_Goto_Itinerary();
  // Bit 1 house numbers; 2 (countries to choose) and 4 (intersections) come with the
  // address data.
  int32_t GetAdvGeocodingCaps();

  // The address search (EngineAddresses.cpp, world/Addresses.h). The keyboard of the
  // country searched in (UTF-16, the keyboard's layouts form), else the language's; valid
  // until the address data changes.
  const char16_t* GetCountryMapKeyboard();
  // The countries in the engine's order and the index of the one searched in; `current`
  // is left as it was when the engine has none.
  void GetCountryList(Vector<DString>& names, int32_t& current);
  // False, changing nothing, for a country the engine does not know.
  bool SetDefaultCountry(const DString& name);
  // Places matching the query, at most max; the answer is the number of all matches (0:
  // none), and next gets the characters that may follow the typed text. The places
  // belong to the caller. A query whose country text names a POI file searches that file
  // (world/PoiFiles.h): kind 0 by name, kinds 1 and 9 complete the named place (9 near
  // the query's coordinate). Any other query searches the address data
  // (world/Addresses.h: city, street or cross street), `kind` being the first match given.
  int32_t Geocode_a_Coords(const TGeoCode& query, VectorP<TGeoCode>& found, int32_t kind, int32_t max,
                           DString& next);
  // Kinds 52 and 20: the category tree of the POI file (its root as the one element;
  // nothing for a file without categories or unknown). Kind 4: the places of the category
  // element `parent` (the root or null: the whole file) around the reference, nearest
  // first with their distance; the reference is the car's position for mode 0, the map
  // cursor for mode 1, the reference place for mode 2. An empty file name is the map's
  // own points of interest. The answer is the number of elements or places given. The
  // elements are the engine's; the places belong to the caller (EngineProximity.cpp).
  int32_t GetProximityPOIS(int32_t kind, TElementoGPS* parent, int32_t mode, const TGeoCode& reference,
                           const DString& mapFile, VectorP<TElementoGPS>& elements,
                           VectorP<TGeoCode>& places);
  // Kind 4 by category number: the index of the category in the file (-1: all).
  int32_t GetProximityPOIS(int32_t kind, int32_t category, int32_t mode, const TGeoCode& reference,
                           const DString& mapFile, VectorP<TElementoGPS>& elements,
                           VectorP<TGeoCode>& places);

  // History and route simulation (EngineSimulate.cpp). The places gone to, most recent
  // first; every Moving_Map_Goto_Geocode that finds its place puts it first.
  TListaGeoCodes* GetListaBalizasHistorics();
  // The pair of the last simulation; false before the first.
  bool GetLastSimulateGeocodes(TGeoCode& from, TGeoCode& to);
  // Drives the simulated GPS from `from` to `to` (kind 0: the current position); false
  // without the routable map, when a side has no coordinate or no road joins them.
  bool Simulate(const TGeoCode& from, const TGeoCode& to);
  // Forgets the lists kept for the searches so far.
  void ClearGeocodeCache();
  // The program's one home (the favourites' home entry), kept in the settings; with save
  // the settings are written at once.
  void SetHomePosition(const TGeoCode& place, bool save);
  TMundoDemo& Mundo();

  // The map (map/FacadeMap.cpp). The wheel over the map, as the map view hands it on
  // (negated: below zero zooms in, a step per notch of 120), about a screen point.
  void ZoomWheel(int32_t delta, TPointIG& point);
  // Where the car is drawn: the first point for north up in 2-D, the own-position point
  // for heading up and 3-D (screen coordinates; see map/MapView.h).
  void SetPixelPosMobile(TPointIG& first, TPointIG& ownPosition);
  // The scale bar between p1 and p2: the longest round distance whose bar fits; p2.x
  // becomes the bar's end, text its label ("200 m") and metres its length. False when not
  // even a metre fits or there is no viewer.
  bool DatosEscala(TPointIG& p1, TPointIG& p2, DString& text, double& metres);
  // Files (gpx/GpxFiles.cpp). Opens GPX files as elements of the data set's waypoint,
  // route and track lists and puts each first in the recent files; a file that is not
  // GPX 1.1 or is damaged is refused with an error (recorded, and with `report` shown
  // through the message callback). True when every file opened. The point (where files
  // were dropped) is not used. A file larger than gpxChunkedOpenBytes is read
  // gpxChunkBytes per step as a slow job (SlowJob.h): modeless with `report`, else waited
  // for; it joins the data set when the job completes (true: started).
  bool Abre_Archivos(Vector<TStringNomFitx>& files, TPointIG* point, bool report);
  size_t gpxChunkedOpenBytes = 2u << 20;
  size_t gpxChunkBytes = 256u << 10;
  // The name of the file opened last; false when none was.
  bool CurrentFileName(DString& name);

  TUnidades unidades;
  TArchivosOrva archivos;

  TVisor_OrvanePocket* viewer = nullptr;  // owned; from Inicializa1 to Close
  TConfiguracion config;
  TVectorComandas commandLists[kCommandLists];
  TEngineCallbacks callbacks;
  HWND window = nullptr;
  HINSTANCE instance = nullptr;

  // The open requests and slow processes (the library's own; tests reach them through
  // EngineTest.h).
  struct Requests;
  Requests& OpenRequests() { return *requests_; }

 private:
  void DeleteViewer();
  void ForgetElement(TElementoGPS* element);
  // Completes the latest open request of the kind with the answer and records the call.
  void Answer(const char* kind, std::string arguments, const TEngineEndAnswer& answer);
  bool LoadInstalledFiles(DString& error);
  // English, with the language of that index read over it; the texts in force stay when
  // either file cannot be read. Asked again for the texts in force, read from files that
  // have not changed since, it keeps them unread (the start asks twice).
  bool ReadLanguageTexts(int32_t index, DString& error);
  void RunStartupProcess();
  // Keeps the process with the others and reports it through the slow-process callback.
  TMonitorProc* KeepAndReportSlowProcess(std::unique_ptr<TMonitorProc> process, const char* text,
                                         const char* title, int32_t mode, bool fullScreen);
  void WriteLog(const char* call, const DString& line, bool debugOutput);

  // The texts ReadLanguageTexts put in force last: the index asked, the files' stamps and
  // the texts' serial (0: none).
  struct LanguageTextsRead {
    int32_t index = 0;
    std::vector<file_stamp::Stamp> files;
    uint64_t serial = 0;
  };
  LanguageTextsRead languageRead_;
  TFieldSource* fieldSource_ = nullptr;
  std::unique_ptr<TMundoDemo> mundo_;
  VectorP<TItemComanda> retiredItems_;
  std::unique_ptr<Requests> requests_;
};
