// The one-second notice of a change of the screen lock. Locking sets the UI engine's
// input-locked flag (and, in one mode, switches the display off); the page then closes
// itself and the lock stays behind in the UI engine until an unlock.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/DString.h"

enum TBlockerMode : int32_t {
  BlockerLock = 0,
  BlockerLockDisplayOff = 1,
  BlockerReminder = 2,
  BlockerUnlock = 3,
  BlockerUnlockDisplayOn = 4,
};

class TPageBlocker : public TLumtraScreen {
 public:
  TPageBlocker(TLumtraApp* application, int32_t mode, const DString& lockText, const DString& reminderText,
               const DString& unlockText, const DString& fourthText);
  ~TPageBlocker() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  // The UI engine keeps polling while the notice is on top.
  bool IsAnimating() override { return true; }

  int32_t mode;
  DString lockText;
  DString reminderText;
  DString unlockText;
  DString fourthText;  // kept, never shown

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* imgLock = nullptr;
  TPDAUIEngineElement* lblText = nullptr;
  TPDAUIEngineElement* lblSubtext = nullptr;

 private:
  void ShowTexts(const DString& given, const char* key);
  void SetLock(bool inputLocked, bool displayOff);
};
