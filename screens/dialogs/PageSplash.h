// The first screen: the edition's splash picture, the program's version and a status line
// that the engine's slow processes write into. While it is shown its timer initialises the
// engine library and lets the engine open the files the program was started with; then it
// closes itself.
#pragma once

#include "app/Screen.h"

class TPageSplash : public TLumtraScreen {
 public:
  enum State {
    kNotStarted = 0,
    kInitialising = 1,  // InitEngine is running
    kInitialised = 2,   // the automatic opening is pending
    kDone = 3,
    kAborted = 33,  // a tick came while InitEngine was still running
  };

  explicit TPageSplash(TLumtraApp* application);
  ~TPageSplash() override;

  void Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parentElement,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  // The picture keeps its aspect ratio and fills the page in one direction.
  void SetBounds(int left, int top, int width, int height) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElement* boxImage;
  TPDAUIEngineElement* lblVersion;
  TPDAUIEngineElement* lblStatus;
  int state;

 private:
  void FitPicture(int width, int height);
  void OpenStartFiles();
};
