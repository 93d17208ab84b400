// The navigator's icon menu: the engine's menu list as pages of tiles, submenus entered by
// a tap with a breadcrumb title, a next-page tile when a level holds more than the grid,
// the on-road/off-road header on the first level and, when the settings ask, deeper levels
// as a plain list. Chosen commands run through the command handler; their reply closes the
// menu or shows the level again with the chosen tile focused.
#pragma once

#include <cstdint>

#include "app/MenuLevelsScreen.h"
#include "base/Vector.h"

class TItemComanda;
class TPDAUIEngineElementBox;
class TVectorComandas;

class TPageMenu : public TMenuLevelsScreen {
 public:
  // rootCommand -1 shows the whole menu, otherwise that top-level command's submenu.
  TPageMenu(TLumtraApp* application, int32_t rootCommand);
  ~TPageMenu() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // Shows a level (the last of levels), the selected item's tile focused when given.
  void ShowCommands(TVectorComandas* list, TItemComanda* selected) override;
  // Fills a tile or list row from the template; a tile without a command item is the
  // next-page tile.
  void SetupTile(const DString& label, const DString& iconName, const DString& checkedIconName,
                 const char* eventName, TItemComanda* item, TPDAUIEngineElement* tile);
  // The command item a tile or row was made for; null for any other element.
  TItemComanda* ItemOfTile(TPDAUIEngineElement* element);

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElement* boxCaption = nullptr;
  TPDAUIEngineElementBox* boxHeader = nullptr;
  TPDAUIEngineElement* boxHeaderBackgroundOn = nullptr;
  TPDAUIEngineElement* boxHeaderBackgroundOff = nullptr;
  TPDAUIEngineElement* boxHeaderBackground = nullptr;
  TPDAUIEngineElement* btnOnRoad = nullptr;
  TPDAUIEngineElement* btnOffRoad = nullptr;
  TPDAUIEngineElement* btnQuit = nullptr;
  TPDAUIEngineElementBox* boxMenuItems = nullptr;
  TPDAUIEngineElementBox* boxMenuItemTemplate = nullptr;
  TPDAUIEngineElementBox* boxMenuItemMainTemplate = nullptr;
  TPDAUIEngineElementBox* boxSubMenuItems = nullptr;
  TPDAUIEngineElementBox* boxSubMenuItemTemplate = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElement* btnMap = nullptr;
  TPDAUIEngineElementBox* boxButtons = nullptr;

  bool listSubmenus = false;
  int32_t rootCommand;
  TVectorComandas* commandList = nullptr;  // the facade's

 private:
  bool FindElements();
  void SwitchMode();
  // The shown level is a plain list (no pages).
  bool ShowsList() const;
  TVectorComandas* ChosenList();
  void HideTileIcons();
  void ShowList(TVectorComandas& list, TItemComanda* selected, TPDAUIEngineElement*& focusTarget);
  void ShowTiles(TVectorComandas& list, TItemComanda* selected, TPDAUIEngineElement*& focusTarget);
  void ShowTitle();
  void ShowHeader(bool firstLevel, bool wholeMenu);
  TPDAUIEngineElement* AddTile(TPDAUIEngineElementBox* templateBox, TPDAUIEngineElementBox* into,
                               TItemComanda& item, const DString& iconName);
  bool IsVisible(TItemComanda& item);
  void OnMenuItemClicked(TPDAUIEngineCommand& command);
  void OnMenuItemClickedEnd(TPDAUIEngineCommand& command);
};
