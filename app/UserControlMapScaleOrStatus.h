// The scale bar and the map status in one slider box: the status slides in while the
// engine reports one, the scale bar comes back when it is gone.
#pragma once

#include "app/LumtraUserControl.h"

class TPDAUIEngineElementSliderBox;
class TUserControlMapScale;
class TUserControlMapStatus;

class TUserControlMapScaleOrStatus : public TLumtraUserControl {
 public:
  explicit TUserControlMapScaleOrStatus(TLumtraApp* application);
  ~TUserControlMapScaleOrStatus() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  TPDAUIEngineElementSliderBox* slider = nullptr;  // "boxSliderBox": card 0 scale, 1 status
  TUserControlMapScale* scale = nullptr;           // "usercontrolMapScale"
  TUserControlMapStatus* status = nullptr;         // "usercontrolMapStatus"
};
