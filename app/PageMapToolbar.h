// The map's tool-bar commands as a page of its own, for devices whose map has no room for
// the tool bar: the user picks a command, it runs, and the page closes.
#pragma once

#include "app/Screen.h"

class TPDAUIEngineElementMenu;
class TVectorComandas;

class TPageMapToolbar : public TLumtraScreen {
 public:
  // The list is the facade's, as the map's tool bar uses it.
  TPageMapToolbar(TLumtraApp* application, TVectorComandas* commands);
  ~TPageMapToolbar() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElementMenu* mnuMenu = nullptr;
  TVectorComandas* commands;  // not owned

 private:
  void OnMenuItemClicked(TPDAUIEngineCommand& command);
  void OnMenuItemClickedEnd(TPDAUIEngineCommand& command);
  void RefreshItems();
};
