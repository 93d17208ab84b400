// Picking a point on a map of its own: a tap (or, without a pointer, the map cursor and
// Enter) picks it, the engine names its street and number, and "ok" ends by the purpose:
// go there, make it home, hand the place to the opener, or hand it the bearing towards
// the point.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/DString.h"
#include "platform/engine/GeoCode.h"

class TGadgetVisor2D;
class TPDAUIEngineElement;

enum TChooseWithMapPurpose {
  ChooseGoTo = 0,
  ChooseSetHome = 1,
  ChooseKeepForOpener = 2,
  ChooseBearing = 3,
};

class TPageMenuChooseWithMap : public TLumtraScreen {
 public:
  // An empty title keeps the skin's.
  TPageMenuChooseWithMap(TLumtraApp* application, const DString& title, int purpose);
  ~TPageMenuChooseWithMap() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseWheel(int x, int y, int delta) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  DString title;
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* boxGadgetVisor2D = nullptr;
  TPDAUIEngineElement* lblPosition = nullptr;
  TPDAUIEngineElement* btnZoomIn = nullptr;
  TPDAUIEngineElement* btnZoomOut = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TGadgetVisor2D* mapView = nullptr;  // owned by boxGadgetVisor2D
  int32_t purpose;
  TGeoCode chosenPlace;  // the opener reads it on the reply
  int32_t bearingValue = 0;

 private:
  void OnCoordSelected();
  void ShowPosition();
  void OnOk();
  void OnCancel();
  void Zoom(int id, const TPDAUIEngineCommand& command);
};
