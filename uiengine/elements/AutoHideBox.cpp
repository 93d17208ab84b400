/*
 * The first tick stops the timer before hiding the box, so a later showing must start it again.
 */
#include "uiengine/elements/AutoHideBox.h"

TPDAUIEngineElementAutoHideBox::TPDAUIEngineElementAutoHideBox() {
  tag = "autohidebox";
  visible = false;
  timerInterval = 1000;
}

TPDAUIEngineElementAutoHideBox::~TPDAUIEngineElementAutoHideBox() = default;

void TPDAUIEngineElementAutoHideBox::OnTimer() {
  StopTimer();
  visible = false;
  Invalidate();
}
