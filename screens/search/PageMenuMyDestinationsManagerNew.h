// How a place is to be kept as a favourite: as home or under a name pre-filled from its
// address. Mode 0 hands the answer to the opener; mode 1 stores the favourite itself.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "platform/engine/GeoCode.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementRadioButton;
class TPDAUIEngineElementTextBox;

// The name that stands for "keep it as home".
extern const char kHomeMarker[];

class TPageMenuMyDestinationsManagerNew : public TLumtraScreen {
 public:
  TPageMenuMyDestinationsManagerNew(TLumtraApp* application, const TGeoCode& place, int mode);
  ~TPageMenuMyDestinationsManagerNew() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElementRadioButton* rdbIsHome = nullptr;
  TPDAUIEngineElementRadioButton* rdbIsOther = nullptr;
  TPDAUIEngineElement* boxName = nullptr;
  TPDAUIEngineElementTextBox* txtName = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TGeoCode place;
  DString name;  // kHomeMarker or the trimmed name; the opener reads it (mode 0)
  int32_t mode;
  ETypeFavorites listType = etfFavoritos;

 private:
  void PreFill();
  DString TrimmedName() const;
  void RefreshButtons();
  void OnRadioChanged();
  void OnOk();
};
