// The application on the device: the platform half of its start-up (single instance, the
// window object) before the common one.
#pragma once

#include "app/LumtraApp.h"

class TLumtraAppWinCE : public TLumtraApp {
 public:
  TLumtraAppWinCE();
  ~TLumtraAppWinCE() override;

  bool Init() override;
  // Nothing to do when a modal loop ends because the program quits.
  void OnModalLoopQuit() override;
};
