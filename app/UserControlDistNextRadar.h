// The distance to the next speed camera as a text and a bar that fills, and turns from
// green to amber to red, as the camera comes closer.
#pragma once

#include "app/LumtraUserControl.h"

class TPDAUIEngineElementProgressBar;

class TUserControlDistNextRadar : public TLumtraUserControl {
 public:
  explicit TUserControlDistNextRadar(TLumtraApp* application);
  ~TUserControlDistNextRadar() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  TPDAUIEngineElement* titleLabel = nullptr;      // "lblTitle"
  TPDAUIEngineElementProgressBar* bar = nullptr;  // "pgbProgressbar"
};
