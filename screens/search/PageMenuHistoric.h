// The places recently gone to, as the engine keeps them, two lines each: going to one
// (purpose 0) or handing it to the opener (purpose 1).
#pragma once

#include "app/Screen.h"
#include "platform/engine/GeoCode.h"
#include "screens/search/PlaceReply.h"

class TPDAUIEngineElementListBox;

class TPageMenuHistoric : public TLumtraScreen, public TPlaceReply {
 public:
  TPageMenuHistoric(TLumtraApp* application, int purpose);
  ~TPageMenuHistoric() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  const TGeoCode& RepliedPlace() const override { return chosenPlace; }

  // Lists the engine's history again.
  void Fill();

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* lblInfo;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnCancel;
  int purpose;
  TGeoCode chosenPlace;
  TListaGeoCodes* history;  // the engine's, fetched on every fill

 private:
  bool HasSelection() const;
  void OnOk();
};
