// The engine viewer: the object the navigator's screens ask for command states and hand
// commands to, and its data set. It exists from the facade's Inicializa1 to its Close.
#pragma once

#include <cstdint>
#include <memory>

#include "base/DString.h"
#include "platform/engine/GraphicTypes.h"
#include "platform/engine/ReceptorGPS.h"
#include "platform/engine/world/MapState.h"
#include "platform/engine/world/WorldEngine.h"
#include "platform/win32/Win32Types.h"

class IDC;
class TElementoGPS;
class TGeoCode;
class TOrvaneEngineInterface;
template <class T>
class VectorP;
class TVectorComandas;

namespace engine_map {
class MapView;
}

// The viewer's data set.
class TDatos_Orvane {
 public:
  // Set by screens before they run a command that acts on an element.
  TElementoGPS* selectedElement = nullptr;
  // The demo world's elements: the data root holding the waypoint, route and track lists
  // (commands 126, 405, 702, 802), and the open maps and routable maps counted (2508).
  TElementoGPS* raiz = nullptr;
  TElementoGPS* balizas = nullptr;
  TElementoGPS* rutas = nullptr;
  TElementoGPS* tracks = nullptr;
  int32_t mapasAbiertos = 0;
  int32_t mapasRutables = 0;

  // The data set's root element, which the place pickers choose waypoints from: the
  // waypoint list that command 405 shows, so that both openers show the same list.
  TElementoGPS* RaizConjunto() const { return balizas; }
  // A new element of the type (2: a waypoint at no coordinate yet), put under the parent
  // when one is given, else the caller's; null for another type.
  TElementoGPS* CreaElementoGPS(int32_t type, TElementoGPS* parent);

  // Saving (gpx/GpxSave.cpp). Every change to an element of the data set goes through
  // MarcaModificado: a point of a route or an attachment marks the element it belongs to.
  static void MarcaModificado(TElementoGPS* element);
  // Writes the recording in progress to the track log of the user-data folder; false when
  // that fails (nothing recorded is no failure).
  bool Guarda_Elementos_autoguardar();
  // The modified elements that can be saved, in the data set's order: an element brought
  // by an open file stands as that file, once; an element of no file stands for itself.
  void GetElemParaGuardar(VectorP<TElementoGPS>& elements);
  // Writes each element's file whole (an element of no file gets a new file named after
  // it in the user-data folder, written again at its next save); a written file's elements are
  // no longer modified. A failed write keeps the old file and the modified flags and is
  // reported through the message request. True when every file was written. `ask` is not
  // used.
  bool Guarda_Elementos(VectorP<TElementoGPS>& elements, bool ask);

  TOrvaneEngineInterface* engine = nullptr;  // not owned
};

// The message the viewer posts to the program's window for each new fix of the receiver.
constexpr UINT kWmPosTiempoReal = 5202;

class TVisor_Orvane_Comun {
 public:
  explicit TVisor_Orvane_Comun(TOrvaneEngineInterface* engine);
  virtual ~TVisor_Orvane_Comun();
  TVisor_Orvane_Comun(const TVisor_Orvane_Comun&) = delete;
  TVisor_Orvane_Comun& operator=(const TVisor_Orvane_Comun&) = delete;

  TOrvaneEngineInterface* engine;  // not owned
  TDatos_Orvane datos;
  uint8_t menusNeedReload = 0;  // set when the command lists were read again

  // The demo world's map state (centre, zoom, view, cursor, pointer, context menu),
  // changed by the view commands and map input and drawn by the map.
  world::MapState& Mapa();
  // The speed-camera alarm that Comprobar_Alarmas keeps: the alert flag and the bar state
  // (pointer A, reference R, marker M and the marker's text). The flag goes up once as a
  // camera comes into range and down when the program says it has shown the camera screen
  // (AcknowledgeRadarAlert) or the camera is out of range; the bar shows while it is in
  // range (TOrvaneEngineInterface::SpeedRadarBar_Visible).
  bool RadarAlert() const;
  void AcknowledgeRadarAlert();
  const world::RadarBar& RadarBarState() const;

  // Map input in screen coordinates (map/ViewerMap.cpp). Button codes: 1 primary, 2
  // secondary; the double is the pointer event's and is not used. A primary press and
  // drag pans the map (and stops it following the car); a release without a drag, with
  // the map cursor on, moves the cursor there and focuses the object under it; a
  // secondary press asks for the context menu (the pending flag) when the setting allows.
  void MouseDown(int32_t x, int32_t y, int32_t button, double value);
  void MouseMove(int32_t x, int32_t y, int32_t button, double value);
  void MouseUp(int32_t x, int32_t y, int32_t button);
  // Zooms in one step, the coordinate under the point staying there (unless the map
  // follows the car, which stays at its point).
  void MouseDblClick(int32_t x, int32_t y);
  // The object under a screen point (a point of interest, speed camera, waypoint, else a
  // route or track) becomes the map's focus and the data set's selected element; nothing
  // there clears both. The selected-object callback is told of every change. The flag is
  // not used.
  void SetFocus_Objeto_Coords(const TPointIG& point, bool flag);
  // The map on the screen: its anchor points, last painted rectangle and renderer.
  engine_map::MapView& Vista();

 private:
  std::shared_ptr<engine_map::MapView> vista_;  // made on first use
};

class TVisor_OrvanePocket : public TVisor_Orvane_Comun {
 public:
  explicit TVisor_OrvanePocket(TOrvaneEngineInterface* engine);
  ~TVisor_OrvanePocket() override;

  // The state of a command for menus and buttons. False (tick 0, visible, enabled) for a
  // command the viewer does not know; a state set through the test interface wins.
  virtual bool GetCommandState(int32_t id, int32_t& showCheck, int32_t& tick, bool& visible, bool& enabled,
                               const char* parameter);
  // The engine's own dialog for a property field without a command; true when it changed
  // the value.
  virtual bool RunPropertyDialog(TElementoGPS* element, int32_t field);
  // Whether the program may end now: false while a slow process of the library runs.
  virtual bool PrepareExit(int32_t flag, int32_t askingId);
  // ExecuteCommand without an element.
  virtual bool ExecuteCommandText(int32_t id, int32_t flag, const char* text, int32_t value);
  // Carries out a command of the command table; false for one without an entry. Every
  // call is recorded.
  virtual bool ExecuteCommand(int32_t id, TElementoGPS* element, int32_t flag, const char* text,
                              int32_t value);

  // Window messages (VisorMessages.cpp). The receiver's new fixes arrive as
  // WM_POSTIEMPOREAL with their sequence number in wParam: true when that fix is newer
  // than the last one handled.
  bool HandleRealTimeMessage(WPARAM wParam, LPARAM lParam);
  // An outside request: wParam names a viewer command, lParam is its value. A command
  // without an entry is recorded and ignored (false).
  bool Ejec_Orvane_API(WPARAM wParam, LPARAM lParam);
  // The demo drive stops where the car is until command 2462 brings the car back.
  void CancelMovingMap();
  // Command 2462's part: the drive goes on from where it was stopped.
  void ResumeMovingMap();

  // Paints the map into the rectangle (map/ViewerMap.cpp); quick leaves the names out.
  void RepintateI(IDC& dc, TRectIG* rect, bool quick);
  // The coordinate under a screen point of the map last painted; false before the first
  // paint or above a 3-D view's horizon.
  bool ScreenPointToCoord(const TPointIG& point, TPuntoCoord& coord);

  // Modes of the map (map/ViewerPick.cpp): 0 normal; 20 and 25 a tap picks a point (25
  // for a bearing: field 47 then gives the bearing from the position to it) instead of
  // panning, and the picked point is drawn; 21 an element is shown and the map stops
  // following the position until mode 0. Entering 20 or 25 forgets the last pick.
  void SetViewMode(int32_t mode);
  int32_t GetViewMode();
  // The place of the point last picked, else of the map cursor when it is on, with the
  // street and house number there; false when neither exists.
  bool GetSelectedPos(TGeoCode& place);

  // The settings group that a settings property sheet shows, owned by the viewer: any id
  // with "brightness", "audio" or "autonomy"; 501 with "general"; 561 with "general",
  // "routing" or "catfilters"; 1013 with "gps" (an empty text: the id's first group).
  // Null, with the reason in `error`, for anything else.
  TElementoGPS* GetConfigManager(DString& error, int32_t id, const char* group);

  // Whether the element is one of the data set's now (the pointer is only compared, so a
  // deleted element is simply not known).
  bool IsKnownElement(const TElementoGPS* element);
  // The commands of a list's context menu for an element: kind 0 for the engine's list
  // requests, 2 for the selected element's list (870), 4 for the open files (247).
  void Get_Context_Menu_List(int32_t kind, TElementoGPS* element, TVectorComandas& list);

  // Starts the program of a device path, found as the platform finds programs (the device's
  // "\System\Tethra.exe" is the built USB-connection program), with the arguments as its
  // command line. Every call is recorded; false when the program could not be started.
  virtual bool LaunchProgram(const DString& path, const DString& arguments, const DString& unused);

  // Opens the files named on the program's command line (a file name may hold blanks; words
  // that name no file, such as switches, are passed over), each reported as a slow process
  // while it opens. The screen size and the text are the program's and are not used.
  void Carga_AutoOpen1(const char16_t* commandLine, int32_t screenWidth, int32_t screenHeight,
                       const DString& text);
  // Opens again the files that were open when the program last ended (the setting
  // openFiles); files that are gone are dropped from it.
  void Carga_AutoOpen2();

  // The sequence number of the receiver's last fix, posted as WM_POSTIEMPOREAL.
  WPARAM fixSequence = 0;

  // The GPS receiver object, brought up to date from the drive at the engine clock.
  const TReceptorGPS& ReceptorGPS();
  // Tests: the object itself, to fix its report.
  TReceptorGPS& ReceptorGPSParaPruebas();

 private:
  TReceptorGPS receptor_;
  WPARAM lastFixHandled_ = 0;
  std::unique_ptr<TElementoGPS> configGroups_;  // the groups handed out, as its children
};
