// One level of the engine's command menu as a plain list: a row per command with its icon
// and tick; a row with a submenu opens a further page of this kind, any other row runs its
// command and the menu stays open.
#pragma once

#include "app/Screen.h"

class TItemComanda;
class TVectorComandas;
class TPDAUIEngineElementListBox;

class TPageMenuRaw : public TLumtraScreen {
 public:
  // The fixed text every row describes itself with.
  static const char kDescription[];

  // parentItem null: the top level of the menu the settings choose.
  TPageMenuRaw(TLumtraApp* application, TItemComanda* parentItem);
  ~TPageMenuRaw() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Builds the rows again from the shown list, with the command states as they are now.
  void Fill();

  TItemComanda* parentItem;              // not owned
  TVectorComandas* shownList = nullptr;  // not owned
  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* boxCaption = nullptr;
  TPDAUIEngineElementListBox* lstItems = nullptr;

 private:
  TVectorComandas* TopLevelList();
  void AppendRow(TItemComanda& item);
  void OnOk();
};
