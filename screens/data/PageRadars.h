// The full-screen speed-camera screen: ten fixed data fields laid into the skin's field
// containers, two boxes that swap while a speed camera lies ahead, and buttons for an
// options menu, the status page, the map and quitting. Repainted every half second.
#pragma once

#include <cstdint>
#include <vector>

#include "app/Screen.h"

class TPDAUIEngineElementBox;

class TPageRadars : public TLumtraScreen {
 public:
  static constexpr int kTemplates = 4;
  static constexpr int32_t kRepaintMs = 500;
  // The fields in container order; containers beyond them get kEmptyField.
  static const std::vector<int>& Fields();
  static constexpr int kEmptyField = -1;

  explicit TPageRadars(TLumtraApp* application);
  ~TPageRadars() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnTimer() override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* boxBiestable1 = nullptr;
  TPDAUIEngineElement* boxBiestable2 = nullptr;
  TPDAUIEngineElementBox* boxFieldTemplate[kTemplates] = {};
  TPDAUIEngineElement* btnOptions = nullptr;
  TPDAUIEngineElement* btnQuit = nullptr;
  TPDAUIEngineElement* btnMap = nullptr;
  int relayouts = 0;  // by the camera boxes' swaps, for tests

 private:
  void LayOutFields();
  void AddField(TPDAUIEngineElementBox& container, int templateIndex, int id);
  void ShowCameraBox();
  void OpenOptions();
};
