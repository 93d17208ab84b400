// The screen lock. The lock page (TPageBlocker) announces each change and sets the UI
// engine's lock flags itself; these commands pick its mode from the flags as they are,
// and keep the lock text from lock to unlock.
#include "app/CommandCall.h"
#include "app/DirectCommandRows.h"
#include "app/Screen.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/EngineWinCE.h"

namespace {

enum BlockerMode {
  kLock = 0,
  kLockDisplayOff = 1,
  kReminder = 2,
  kUnlock = 3,
  kUnlockDisplayOn = 4,
};

TPDAUIEngine& Ui(const TCommandCall& c) {
  return *c.app.uiEngine;
}

void OpenBlocker(const TCommandCall& c, int mode, const DString& secondText) {
  OpenCommandScreen(c, "TPageBlocker",
                    {mode, c.Text(), secondText, ParameterText(c.third), ParameterText(c.fourth)},
                    TScreenPlace::kParentBox);
}

}  // namespace

namespace direct_commands {

int32_t Unlock(const TCommandCall& c) {
  if (Ui(c).displayOff)
    c.app.ExecuteCommand(cmdToggleDisplayOff, nullptr, -1);
  else if (Ui(c).inputLocked)
    c.app.ExecuteCommand(cmdToggleScreenLock, nullptr, -1);
  return 0;
}

// A tap on the locked screen reminds how to unlock, once at a time.
int32_t LockedTap(const TCommandCall& c) {
  TPDAUIEngineElementPage* top = Ui(c).GetTopPage();
  if (Ui(c).inputLocked && top != nullptr && !IsScreen(top, "TPageBlocker"))
    OpenBlocker(c, kReminder, Ui(c).lockText);
  return 0;
}

int32_t ToggleDisplayOff(const TCommandCall& c) {
  const bool locked = Ui(c).inputLocked;
  if (locked && !Ui(c).displayOff) return 0;
  OpenBlocker(c, locked ? kUnlockDisplayOn : kLockDisplayOff, ParameterText(c.second));
  return 0;
}

int32_t ToggleScreenLock(const TCommandCall& c) {
  if (Ui(c).displayOff) return 0;
  const DString second = ParameterText(c.second);
  if (Ui(c).inputLocked) {
    OpenBlocker(c, kUnlock, second);
    Ui(c).lockText = "";
  } else {
    OpenBlocker(c, kLock, second);
    Ui(c).lockText = second;
  }
  return 0;
}

}  // namespace direct_commands
