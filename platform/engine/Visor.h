// The engine viewer: the object the navigator's screens ask for command states and hand
// commands to, and its data set. It exists from the facade's Inicializa1 to its Close.
#pragma once

#include <cstdint>
#include <memory>

#include "base/DString.h"
#include "platform/engine/world/MapState.h"
#include "platform/engine/world/WorldEngine.h"

class TElementoGPS;
class TOrvaneEngineInterface;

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
};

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
  // (pointer A, reference R, marker M and the marker's text).
  bool RadarAlert() const;
  const world::RadarBar& RadarBarState() const;
};

class TVisor_OrvanePocket : public TVisor_Orvane_Comun {
 public:
  explicit TVisor_OrvanePocket(TOrvaneEngineInterface* engine);
  ~TVisor_OrvanePocket() override;

  // The state of a command for menus and buttons. False (tick 0, visible, enabled) for a
  // command the viewer does not know; a state set through the test interface wins.
  virtual bool GetCommandState(int32_t id, int32_t& ignored, int32_t& tick, bool& visible, bool& enabled,
                               const char* parameter);
  // Whether the program may end now: false while a slow process of the library runs.
  virtual bool PrepareExit(int32_t flag, int32_t askingId);
  // ExecuteCommand without an element.
  virtual bool ExecuteCommandText(int32_t id, int32_t flag, const char* text, int32_t value);
  // Carries out a command of the command table; false for one without an entry. Every
  // call is recorded.
  virtual bool ExecuteCommand(int32_t id, TElementoGPS* element, int32_t flag, const char* text,
                              int32_t value);

  // The settings group that a settings property sheet shows, owned by the viewer: any id
  // with "brightness", "audio" or "autonomy"; 501 with "general"; 561 with "general",
  // "routing" or "catfilters"; 1013 with "gps" (an empty text: the id's first group).
  // Null, with the reason in `error`, for anything else.
  TElementoGPS* GetConfigManager(DString& error, int32_t id, const char* group);

 private:
  std::unique_ptr<TElementoGPS> configGroups_;  // the groups handed out, as its children
};
