// One engine element (a waypoint, a track, the home position...) on a map of its own,
// with zoom buttons, the map's context menu and the map cursor. The engine shows the
// element when the page opens and again at its first paint, once the map has its size.
#pragma once

#include "app/Screen.h"
#include "platform/engine/Comandas.h"

class TElementoGPS;
class TGadgetVisor2D;
class TPDAUIEngineElement;
class TPDAUIEngineElementMenu;

class TPageShowInMap : public TLumtraScreen {
 public:
  // The element must live as long as the page.
  TPageShowInMap(TLumtraApp* application, TElementoGPS* element);
  ~TPageShowInMap() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseWheel(int x, int y, int delta) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TElementoGPS* element;  // not owned
  TPDAUIEngineElement* boxGadgetVisor2D = nullptr;
  TGadgetVisor2D* mapView = nullptr;  // owned by boxGadgetVisor2D
  TPDAUIEngineElement* btnZoomIn = nullptr;
  TPDAUIEngineElement* btnZoomOut = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElementMenu* ctmContextMenu = nullptr;
  TVectorComandas commands;
  bool showPending = true;

 private:
  void ShowElement();
  void ShowContextMenu();
  void OnMenuItemClicked(TPDAUIEngineCommand& command);
  void SetViewMode(int mode);
  void GotoMap();
  void OnOk();
  void OnCancel();
};
