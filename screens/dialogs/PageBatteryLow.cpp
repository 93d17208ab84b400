/*
 * Drives a battery notice with two looks from a single reading. Load looks up the page's elements
 * and runs Refresh once directly, then starts a timer whose ticks run Refresh again. Refresh takes
 * the reading from Level, shows one of the two image and sub-message pairs, and closes the page
 * once the battery has recovered.
 */
#include "screens/dialogs/PageBatteryLow.h"

#include "app/LumtraApp.h"
#include "platform/engine/EnumCampo.h"
#include "platform/engine/ValCampo.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {

constexpr int32_t kRefreshMs = 1000;
constexpr double kCriticalLevel = 5.0;
constexpr double kRecoveredAbove = 10.0;

}  // namespace

TPageBatteryLow::TPageBatteryLow(TLumtraApp* owner) : TLumtraScreen(owner, "TPageBatteryLow") {}

TPageBatteryLow::~TPageBatteryLow() = default;

void TPageBatteryLow::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  imgImageLow = FindElementById("imgImageLow", true);
  imgImageCritical = FindElementById("imgImageCritical", true);
  lblMessage = FindElementById("lblMessage", true);
  lblSubMessageLow = FindElementById("lblSubMessageLow", true);
  lblSubMessageCritical = FindElementById("lblSubMessageCritical", true);
  btnOk = FindElementById("btnOk", true);
  if (lblTitle->label.Length() == 0) lblTitle->label = engine->skin.applicationName;
  // Refresh writes to the images and sub-messages, so it must come after the look-ups above.
  Refresh();
  timerInterval = kRefreshMs;
  StartTimer();
}

// Negative while the device runs on external power.
double TPageBatteryLow::Level() {
  TValCampo value;
  application->engine.Retorna_Val_Campo_Global(kCampoBateria, value, false, false);
  return value.number;
}

// The critical look ends above 5 but closing needs more than 10, so a level of 7 shows the low
// pair and keeps the page open.
void TPageBatteryLow::Refresh() {
  const double level = Level();
  // The lower bound keeps a negative reading from counting as critical: 0.0 and 5.0 are critical,
  // -1 and 5.1 are not.
  const bool critical = level >= 0.0 && level <= kCriticalLevel;
  imgImageCritical->visible = lblSubMessageCritical->visible = critical;
  imgImageLow->visible = lblSubMessageLow->visible = !critical;
  // A level already recovered at load still shows the page until the next tick.
  if (level > kRecoveredAbove && shown) Close(1);
  Relayout();
  Invalidate();
}

void TPageBatteryLow::OnTimer() {
  Refresh();
}

bool TPageBatteryLow::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  command.handled = true;
  if (name.Strcmp("ok") == 0) {
    Close(1);
  } else if (name.Strcmp("cancel") == 0) {
    Close(0);
  } else if (name.Strcmp("load") != 0) {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}
