// The battery warning: a low or a critical look by the battery level, followed once a
// second; the page closes itself when the level has climbed above 10 per cent.
#pragma once

#include "app/Screen.h"

class TPageBatteryLow : public TLumtraScreen {
 public:
  explicit TPageBatteryLow(TLumtraApp* application);
  ~TPageBatteryLow() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void Refresh() override;

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* imgImageLow = nullptr;
  TPDAUIEngineElement* imgImageCritical = nullptr;
  TPDAUIEngineElement* lblMessage = nullptr;
  TPDAUIEngineElement* lblSubMessageLow = nullptr;
  TPDAUIEngineElement* lblSubMessageCritical = nullptr;
  TPDAUIEngineElement* btnOk = nullptr;

 private:
  double Level();
};
