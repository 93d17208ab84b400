/*
 * Shows how far a running process has got by polling its monitor. Load finds the elements, draws
 * them once and starts a timer, and each tick goes through Refresh, which copies the texts and the
 * monitor's state to the elements and lays the page out again. The opener has to set the monitor
 * and the texts before Load, since Load already reads them. A cancel command only passes the
 * request to the monitor and hides the button; the page itself stays up.
 */
#include "screens/dialogs/PageLoading.h"

#include <algorithm>

#include "app/LumtraApp.h"
#include "platform/engine/MonitorProc.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/widgets/ProgressBar.h"

namespace {

constexpr int32_t kRefreshMs = 1000;
constexpr float kFullScreenMargin = 5.0f;
constexpr int32_t kUnbounded = 9999;

}  // namespace

TPageLoading::TPageLoading(TLumtraApp* owner, bool isModal, bool overWholeScreen)
    : TLumtraScreen(owner, "TPageLoading"), fullScreen_(overWholeScreen) {
  modal = isModal;
}

TPageLoading::~TPageLoading() = default;

void TPageLoading::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                        TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lblMessage = FindElementById("lblMessage", true);
  lblMessageVariable = FindElementById("lblMessageVariable", true);
  pgbProgressBar = FindElementById("pgbProgressBar", true);
  btnCancel = FindElementById("btnCancel", true);
  imageAnimatedBox = FindElementById("imageAnimatedBox", true);
  Refresh();
  if (fullScreen_) FillScreen();
  if (!showProgressBar) pgbProgressBar->visible = false;
  if (!showCancel) btnCancel->visible = false;
  timerInterval = kRefreshMs;
  StartTimer();
}

void TPageLoading::FillScreen() {
  const TPDAUIEngineSkinSettings& skin = engine->skin;
  // The cast drops the fraction: a scale of 1.5 gives 7.5 and so a margin of 7.
  const int32_t m = std::clamp(static_cast<int32_t>(skin.scale * kFullScreenMargin), 0, kUnbounded);
  margin.left = margin.top = margin.right = margin.bottom = m;
  // The size limits are lifted before Relayout, which would otherwise still work with the old
  // ones.
  minimumWidth = minimumHeight = 0;
  maximumWidth = maximumHeight = kUnbounded;
  Relayout();
  // Placed over the screen: not fitted as a dialog.
  fullScreen = true;
  Invalidate();
}

void TPageLoading::OnTimer() {
  Refresh();
}

void TPageLoading::Refresh() {
  // A tick or report that comes after closing changes nothing.
  if (closed) return;
  lblTitle->label = title.Length() > 0 ? title : engine->skin.applicationName;
  lblMessage->label = message;
  lblMessage->visible = message.Length() > 0;
  if (monitor != nullptr) {
    ShowMonitor();
  } else {
    // With no monitor there is nothing to measure or to cancel.
    imageAnimatedBox->visible = pgbProgressBar->visible = btnCancel->visible = false;
  }
  Relayout();
  Invalidate();
  // Tested last, so the final state is drawn before a modal page closes. A modeless one is left to
  // its opener.
  if (monitor != nullptr && monitor->Finished() && modal) Close(1);
}

void TPageLoading::ShowMonitor() {
  lblMessageVariable->label = monitor->Texto_Proceso(true);
  const int32_t state = monitor->progressState;
  if (state == TMonitorProc::kUnknownProgress) {
    imageAnimatedBox->visible = true;
    pgbProgressBar->visible = false;
    // Worked out again at each refresh, so the flag is what keeps the button hidden after a
    // cancel.
    btnCancel->visible = !cancelled;
  } else if (state == TMonitorProc::kNoProgress) {
    imageAnimatedBox->visible = pgbProgressBar->visible = btnCancel->visible = false;
  } else {
    auto* bar = static_cast<TPDAUIEngineElementProgressBar*>(pgbProgressBar);
    imageAnimatedBox->visible = false;
    bar->visible = true;
    // Capped at the bar's own end: a report of 130 on a bar that ends at 100 shows 100.
    bar->value = std::min(static_cast<int32_t>(monitor->GetProgress()), bar->maximumValue);
    btnCancel->visible = !cancelled;
  }
}

bool TPageLoading::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("cancel") != 0) return TLumtraScreen::OnEvent(command);
  cancelled = true;
  if (monitor != nullptr) monitor->Cancel();
  // Hidden here too, so the user needn't wait for the next tick to see the effect.
  btnCancel->visible = false;
  Invalidate();
  command.handled = true;
  return true;
}
