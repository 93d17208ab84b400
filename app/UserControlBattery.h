// The battery level as a bar, or the external-power picture while the device runs on it.
#pragma once

#include "app/LumtraUserControl.h"

class TPDAUIEngineElementProgressBar;

class TUserControlBattery : public TLumtraUserControl {
 public:
  explicit TUserControlBattery(TLumtraApp* application);
  ~TUserControlBattery() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  TPDAUIEngineElement* externalPowerImage = nullptr;   // "imgBatteryAC"
  TPDAUIEngineElementProgressBar* levelBar = nullptr;  // "pgbLevelBattery"

 private:
  void Refresh();
};
