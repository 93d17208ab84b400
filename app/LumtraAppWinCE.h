// The application on the device: the platform half of its start-up (single instance, the
// window object) before the common one.
#pragma once

#include "app/LumtraApp.h"

class TLumtraAppWinCE : public TLumtraApp {
 public:
  TLumtraAppWinCE();
  ~TLumtraAppWinCE() override;

  // Single instance, the engine's configuration and the window object, then the common
  // start-up. False when another instance runs or starts at the same moment and wins, or
  // when the window cannot be opened.
  bool Init() override;
  // Nothing to do when a modal loop ends because the program quits.
  void OnModalLoopQuit() override;

 private:
  void RemoveAbandonedWrites();
  bool OpenWindow();
};
