// The full-screen warning shown while the car is over the speed limit: a picture, a
// message and a close button. The maximum-speed control opens and closes it.
#pragma once

#include "app/Screen.h"

class TPageSpeedAlert : public TLumtraScreen {
 public:
  static constexpr const char* kPictureFile = "pageSpeedAlertImage.png";

  explicit TPageSpeedAlert(TLumtraApp* application);
  ~TPageSpeedAlert() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // The picture's path in the program's folder: symbols\internal\pageSpeedAlertImage.png.
  static DString PicturePath();

  TPDAUIEngineElement* imbImage = nullptr;
  TPDAUIEngineElement* lblMessage = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
};
