// A place worked out from a start, a bearing in whole degrees and a distance: the start
// is the last point of the selected route, else the current position. The bearing is
// typed, taken from the engine's current bearing, or picked on the map.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementTextBox;

class TPageMenuGotoByCourseAndDistance : public TLumtraScreen {
 public:
  // Purpose 0 goes to the place, 1 hands it to the opener.
  TPageMenuGotoByCourseAndDistance(TLumtraApp* application, int purpose);
  ~TPageMenuGotoByCourseAndDistance() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Whether the typed bearing (0-359; empty or negative is not) and distance (above 0)
  // can be used.
  bool InputsValid() const;
  // The route's last point when a route or one of its parts is selected, else the
  // current position; empty without either.
  TGeoCode StartPlace() const;

  TPDAUIEngineElementTextBox* txtBearing = nullptr;
  TPDAUIEngineElementTextBox* txtDistance = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* chkFixRoute = nullptr;
  int32_t purpose;
  TGeoCode resultPlace;  // the opener reads it on the reply (purpose 1)

 private:
  void Refresh() override;
  void SetCurrentBearing();
  void SetBearingByMap();
  void SetBearingByMapEnd(const TPDAUIEngineCommand& command);
  void OnOk();
};
