// The current speed as a number that turns red and bordered while the driver is too fast:
// above the road's limit, or whenever the engine marks the speed out of range.
#pragma once

#include "app/LumtraUserControl.h"

class TUserControlVelocity : public TLumtraUserControl {
 public:
  explicit TUserControlVelocity(TLumtraApp* application);
  ~TUserControlVelocity() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  TPDAUIEngineElement* valueLabel = nullptr;  // "lblValue"

 protected:
  // The twin with the larger skin file.
  TUserControlVelocity(TLumtraApp* application, const char* type);

 private:
  bool Speeding(const TValCampo& speed);
  void PaintAlarmed(IDC& dc, int x, int y);
  void ShowUnits(const TValCampo& speed, bool alarm);
};
