// The about page: the program's version, the splash picture fitted to the screen, two
// detail pictures on request and the credits of the libraries the program uses.
#pragma once

#include "app/Screen.h"

class TPDAUIEngineElement;

class TPageHelpAbout : public TLumtraScreen {
 public:
  explicit TPageHelpAbout(TLumtraApp* application);
  ~TPageHelpAbout() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  // The picture's box keeps the picture's shape at the largest size the page allows.
  void SetBounds(int left, int top, int width, int height) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  // Any key released on the page closes it.
  void OnKeyUp(int key, bool* handled, int heldMs) override;

  TPDAUIEngineElement* lblVersion;
  TPDAUIEngineElement* boxImage;

 private:
  void UseSplashPictureInBothStates();
  void ShowVersion();
  void FitPicture(int width, int height);
  void ShowDetail(const char* imageName);
  void ShowCredits();
};
