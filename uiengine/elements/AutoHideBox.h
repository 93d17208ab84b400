// A box that starts hidden and hides itself again at the first tick of its timer after a
// screen has shown it and started the timer.
#pragma once

#include "uiengine/elements/Box.h"

class TPDAUIEngineElementAutoHideBox : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementAutoHideBox();
  ~TPDAUIEngineElementAutoHideBox() override;

  void OnTimer() override;
};
