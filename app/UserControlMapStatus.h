// The engine's map status (work in progress) as a text and a progress bar.
#pragma once

#include "app/LumtraUserControl.h"

class TPDAUIEngineElementProgressBar;

class TUserControlMapStatus : public TLumtraUserControl {
 public:
  explicit TUserControlMapStatus(TLumtraApp* application);
  ~TUserControlMapStatus() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;

  // Reads the status fields into the label and the bar; true while there is a status.
  bool RefreshStatus();

  TPDAUIEngineElement* valueLabel = nullptr;              // "lblValue"
  TPDAUIEngineElementProgressBar* progressBar = nullptr;  // "pgbProgressBar"

 private:
  void Show(const DString& text, int percent);
};
