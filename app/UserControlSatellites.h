// The receiver's state as one cell of an image strip.
#pragma once

#include "app/LumtraUserControl.h"

class TPDAUIEngineElementImageList;

class TUserControlSatellites : public TLumtraUserControl {
 public:
  explicit TUserControlSatellites(TLumtraApp* application);
  ~TUserControlSatellites() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  TPDAUIEngineElementImageList* stateImages = nullptr;  // "imlSatellite"
};
