// The icon menu of the "tovaro" skins: the top-level command groups as small buttons in a
// bottom bar, the tiles of the chosen group and of the submenus entered from it in a grid
// of up to four pages. Chosen commands run through the command handler; their reply
// reloads the page, closes it or shows the level again.
#pragma once

#include <cstdint>

#include "app/MenuLevelsScreen.h"
#include "base/Vector.h"

class TItemComanda;
class TPDAUIEngineElementBox;
class TVectorComandas;

class TPageMenuTovaro : public TMenuLevelsScreen {
 public:
  // startCommand -1: the whole menu; otherwise the top-level command whose submenu fills
  // the bottom bar.
  TPageMenuTovaro(TLumtraApp* application, int32_t startCommand);
  ~TPageMenuTovaro() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Shows a page of the list's tiles, the selected item's tile focused when given.
  void ShowCommands(TVectorComandas* list, TItemComanda* selected) override;
  // Fills a tile; a tile without a command item shows no tick.
  void SetupTile(const DString& label, const DString& iconName, const DString& checkedIconName,
                 const char* eventName, TItemComanda* item, TPDAUIEngineElement* tile);

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementBox* boxMenuItems = nullptr;
  TPDAUIEngineElementBox* boxMenuItemTemplate = nullptr;
  TPDAUIEngineElement* btnMenuItemNextTemplate = nullptr;
  TPDAUIEngineElement* btnMenuItemBottomTemplate = nullptr;
  TPDAUIEngineElementBox* boxButtons = nullptr;
  TPDAUIEngineElement* boxBack = nullptr;

  int32_t startCommand;

 private:
  bool FindElements();
  TVectorComandas* ModeList();
  void BuildBottomBar(TVectorComandas& list, bool pressCurrentGroup);
  TItemComanda* ItemOf(TPDAUIEngineElement* element);
  void ShowTitle();
  void OnBottomClicked(TPDAUIEngineCommand& command);
  void OnMenuItemClicked(TPDAUIEngineCommand& command);
  void OnMenuItemClickedEnd(TPDAUIEngineCommand& command);
  void RefreshAfterModeChange();
};
