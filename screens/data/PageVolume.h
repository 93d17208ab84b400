// The small volume control the volume keys raise: a bar in percent, up and down buttons
// and a mute toggle. Opened by the keys it closes itself a second after the last press;
// opened otherwise it stays until cancelled.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "app/ScreenOperations.h"

class TPDAUIEngineElement;
class TPDAUIEngineElementProgressBar;

class TPageVolume : public TLumtraScreen, public TVolumeSteps {
 public:
  TPageVolume(TLumtraApp* application, bool autoClose);
  ~TPageVolume() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  void VolumeUp() override;
  void VolumeDown() override;

  static constexpr uint32_t kCloseAfterMs = 1000;
  static constexpr int32_t kTimerMs = 25;
  static constexpr int32_t kIncrement = 5;

  bool autoClose;
  uint32_t lastChange = 0;  // the UI engine's clock, ms
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementProgressBar* pgbVolumne = nullptr;
  TPDAUIEngineElement* btnVolumeUp = nullptr;
  TPDAUIEngineElement* btnVolumeDown = nullptr;
  TPDAUIEngineElement* btnVolumeIcon = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;

 private:
  void UpdateDisplay();
  void Step(int delta);
  void SendEvent(const char* name);
};
