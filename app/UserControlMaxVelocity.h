// The speed limit as a road sign: shown while the speed alert is on and a limit is known,
// in its warning look while the driver is above it, and, in the alert style that asks for
// it, with the speed-alert page open until the speed is back at or below the limit.
#pragma once

#include <cstdint>

#include "app/LumtraUserControl.h"
#include "platform/engine/EnumCampo.h"

class TLumtraScreen;

class TUserControlMaxVelocity : public TLumtraUserControl {
 public:
  explicit TUserControlMaxVelocity(TLumtraApp* application);
  // Deletes an alert page the UI engine has not shown yet (it would leak otherwise).
  ~TUserControlMaxVelocity() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  TPDAUIEngineElement* HitTest(int x, int y) override;
  void OnTimer() override;

  // The alert page while this control keeps it: created, or shown and not closed by others.
  TLumtraScreen* AlertPage();

  TPDAUIEngineElement* smallSign = nullptr;  // "lblMaxVelocityValue"
  TPDAUIEngineElement* bigSign = nullptr;    // "lblMaxVelocityBigValue"
  int32_t limitField = kCampoLimite;
  bool showing = false;
  bool overLimit = false;

 private:
  void Refresh();
  void SetSigns(int limit, int alertMode);
  void OpenAlertPage();
  void ShowOrCloseAlertPage();
  void PaintWithoutSmallBackgrounds(IDC& dc, int x, int y);
  // Forgets a shown page that is no longer on the page stack or is closing: the user (or
  // anyone else) closed it and the UI engine deletes it.
  void DropPageClosedByOthers();

  // The page is owned here until it is shown, then by the UI engine; once shown it is
  // known by its numeric id too, so that a new page at the same address is not taken for it.
  TLumtraScreen* alertPage_ = nullptr;
  int32_t alertPageId_ = 0;
  // The user closed the alert: none opens again before the speed is back within the limit.
  bool alertDismissed_ = false;
};
