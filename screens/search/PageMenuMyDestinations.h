// The favourites, filtered by a typed text: "ok" goes to the chosen one (purpose 0) or
// hands it to the opener (purpose 1); "edit" opens the favourites manager.
#pragma once

#include <cstdint>
#include <memory>

#include "app/Screen.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementListBox;
class TPDAUIEngineElementTextBox;
class PlaceRowFiller;

class TPageMenuMyDestinations : public TLumtraScreen {
 public:
  TPageMenuMyDestinations(TLumtraApp* application, int purpose);
  ~TPageMenuMyDestinations() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElementTextBox* txtFilter = nullptr;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* lblInfo = nullptr;
  int32_t purpose;
  TGeoCode chosenPlace;  // kind 8; the opener reads it on the reply
  ETypeFavorites listType = etfFavoritos;

 private:
  std::unique_ptr<PlaceRowFiller> placeRows_;  // made with the page's list box
  void Fill(const DString& filter);
  void OnOk();
};
