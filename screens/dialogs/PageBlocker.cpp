/*
 * Shows a short notice and applies the lock change it announces. The mode given to the constructor
 * decides in Load which text appears, whether the UI engine's input-locked and display-off flags
 * are written, and whether the display power is switched. Each of the five modes starts the timer,
 * whose tick closes the page and leaves the flags as they are.
 */
#include "screens/dialogs/PageBlocker.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"

namespace {

constexpr int32_t kNoticeMs = 1000;
constexpr int kRepaintNow = 1;

}  // namespace

TPageBlocker::TPageBlocker(TLumtraApp* owner, int32_t pageMode, const DString& lock, const DString& reminder,
                           const DString& unlock, const DString& fourth)
    : TLumtraScreen(owner, "TPageBlocker"),
      mode(pageMode),
      lockText(lock),
      reminderText(reminder),
      unlockText(unlock),
      fourthText(fourth) {}

TPageBlocker::~TPageBlocker() = default;

void TPageBlocker::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                        TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  imgLock = FindElementById("imgLock", true);
  lblText = FindElementById("lblText", true);
  lblSubtext = FindElementById("lblSubtext", true);
  if (lblTitle->label.Length() == 0) lblTitle->label = engine->skin.applicationName;
  timerInterval = kNoticeMs;
  switch (mode) {
    case BlockerLock:
    case BlockerLockDisplayOff:
      ShowTexts(lockText, "{R205}");
      StartTimer();
      // Both flags are written in either lock mode, so plain locking also clears a display-off
      // flag left from before.
      SetLock(true, mode == BlockerLockDisplayOff);
      if (mode == BlockerLockDisplayOff) application->engine.SetVideoPower(false, true);
      break;
    case BlockerReminder:
      // A reminder text from the caller stands alone; without one, two translated texts fill both
      // labels.
      if (reminderText.Length() > 0) {
        ShowTexts(reminderText, nullptr);
      } else {
        lblText->label = engine->TranslateText("{R203}");
        lblSubtext->label = engine->TranslateText("{R235}");
      }
      StartTimer();
      break;
    case BlockerUnlock:
      ShowTexts(unlockText, "{R214}");
      StartTimer();
      SetLock(false, false);
      break;
    case BlockerUnlockDisplayOn:
      ShowTexts(unlockText, "{R214}");
      // The notice is laid out and its repaint requested ahead of the power call, so the display
      // is not switched on before the new content has been asked for.
      Relayout();
      SetLock(false, false);
      engine->Invalidate(kRepaintNow);
      application->engine.SetVideoPower(true, false);
      StartTimer();
      break;
    default:
      break;
  }
}

void TPageBlocker::ShowTexts(const DString& given, const char* key) {
  // The test groups as (given is not empty or key is null), so a null key never reaches
  // TranslateText.
  lblText->label = given.Length() > 0 || key == nullptr ? given : engine->TranslateText(key);
  lblSubtext->label = "";
}

void TPageBlocker::SetLock(bool inputLocked, bool displayOff) {
  engine->inputLocked = inputLocked;
  engine->displayOff = displayOff;
}

void TPageBlocker::OnTimer() {
  Close(1);
}

bool TPageBlocker::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("load") == 0) {
    command.handled = true;
    return true;
  }
  return TLumtraScreen::OnEvent(command);
}
