// The current position: a map and two labels, the place's address texts and its whole
// description. Without a fix the labels keep the skin's texts.
#pragma once

#include "app/Screen.h"

class TGadgetVisor2D;
class TPDAUIEngineElement;

class TPageWhereIAm : public TLumtraScreen {
 public:
  explicit TPageWhereIAm(TLumtraApp* application);
  ~TPageWhereIAm() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void DetachFromPage() override;

  TGadgetVisor2D* mapView = nullptr;  // owned by boxVisor2D
  TPDAUIEngineElement* boxVisor2D = nullptr;
  TPDAUIEngineElement* lblCurrentAddress = nullptr;
  TPDAUIEngineElement* lblCoordinates = nullptr;

 private:
  void ShowPlace();
  void SetViewMode(int mode);
  bool normalModeRestored_ = false;
};
