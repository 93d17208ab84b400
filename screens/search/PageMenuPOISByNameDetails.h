// The places a name-search result stands for (a group of one name), each with the city
// found at its position, to pick one. The opener reads chosenEntry after a close with 1.
#pragma once

#include "app/Screen.h"
#include "base/Vector.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElementListBox;

class TPageMenuPOISByNameDetails : public TLumtraScreen {
 public:
  // The page keeps a copy of the group.
  TPageMenuPOISByNameDetails(TLumtraApp* application, const TGeoCode& group);
  ~TPageMenuPOISByNameDetails() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElement* lblTitle;
  TPDAUIEngineElementListBox* lstItems;
  TPDAUIEngineElement* lblFooter;
  TPDAUIEngineElement* btnOk;
  TPDAUIEngineElement* btnDetails;
  TPDAUIEngineElement* btnCancel;
  TGeoCode group;
  TGeoCode chosenEntry;
  VectorP<TGeoCode> entries;  // owned; row i carries entry i

 private:
  void Fill();
  bool HasSelection() const;
};
