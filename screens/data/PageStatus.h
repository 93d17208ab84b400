// The device status summary: battery, sound volume, brightness and satellite reception
// as bars with percentages, and the track recorder's record and pause buttons. Each box
// opens the matching settings or detail screen; the page refreshes itself every second
// and whenever a screen it opened closes.
#pragma once

#include <cstdint>

#include "app/Screen.h"

class TPDAUIEngineElementProgressBar;

class TPageStatus : public TLumtraScreen {
 public:
  static constexpr int32_t kRefreshMs = 1000;

  explicit TPageStatus(TLumtraApp* application);
  ~TPageStatus() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;
  void Refresh() override;

  TPDAUIEngineElement* boxBattery = nullptr;
  TPDAUIEngineElementProgressBar* pgbBattery = nullptr;
  TPDAUIEngineElement* lblBattery = nullptr;
  TPDAUIEngineElementProgressBar* pgbVolume = nullptr;
  TPDAUIEngineElement* lblVolume = nullptr;
  TPDAUIEngineElement* imgVolumeMuted = nullptr;
  TPDAUIEngineElement* boxBrightness = nullptr;
  TPDAUIEngineElementProgressBar* pgbBrightness = nullptr;
  TPDAUIEngineElement* lblBrightness = nullptr;
  TPDAUIEngineElementProgressBar* pgbSatellite = nullptr;
  TPDAUIEngineElement* btnSatellite = nullptr;
  TPDAUIEngineElement* lblSatellite = nullptr;
  TPDAUIEngineElement* boxTrack = nullptr;
  TPDAUIEngineElement* btnTrackRecord = nullptr;
  TPDAUIEngineElement* btnTrackPause = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* btnMap = nullptr;

 private:
  void FindElements();
  void PlaceButtons();
  void ShowBattery();
  void ShowVolume();
  void ShowBrightness();
  void ShowReception();
  void ShowTrack();
  bool Recording();
  void RunWithRefresh(int command);
  void Record(bool on);
};
