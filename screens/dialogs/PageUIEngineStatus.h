// A diagnostic report of the UI engine: its state, the image resources of its pages, the
// skin in force, the device's capabilities and the folders in use. Built once when the
// page loads; reopening the page builds a new one.
#pragma once

#include "app/Screen.h"
#include "base/DString.h"

class TPDAUIEngineElement;

class TPageUIEngineStatus : public TLumtraScreen {
 public:
  explicit TPageUIEngineStatus(TLumtraApp* application);
  ~TPageUIEngineStatus() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElement* lblMessage;

 private:
  DString Report();
  void AddEngineState(DString& report);
  void AddPages(DString& report);
  void AddSkin(DString& report);
  void AddCapabilities(DString& report);
  void AddPaths(DString& report);
};
