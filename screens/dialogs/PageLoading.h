// The progress of a slow engine process: a title, a message, the process's own text and
// a bar or, when the share is unknown, an animation, with a cancel button. Opened
// modeless (the engine's later reports refresh and close it) or modal (it closes itself
// once the process has finished).
#pragma once

#include "app/Screen.h"
#include "base/DString.h"

class TMonitorProc;

class TPageLoading : public TLumtraScreen {
 public:
  TPageLoading(TLumtraApp* application, bool modal, bool fullScreen);
  ~TPageLoading() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void Refresh() override;

  // Set by the opener before the page is shown.
  TMonitorProc* monitor = nullptr;  // the engine's
  DString message;
  DString title;
  bool* engineCancel = nullptr;  // the engine's flag: kept, never used

  bool cancelled = false;
  bool showProgressBar = true;
  bool showCancel = true;

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* lblMessage = nullptr;
  TPDAUIEngineElement* lblMessageVariable = nullptr;
  TPDAUIEngineElement* pgbProgressBar = nullptr;
  TPDAUIEngineElement* imageAnimatedBox = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;

 private:
  void ShowMonitor();
  void FillScreen();

  bool fullScreen_;
};
