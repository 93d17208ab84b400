// A menu shown as a whole page, for menus in window mode: one list for the menu's items
// and a second card for the items of one submenu. The page runs nothing itself: a chosen
// row is released on the menu item it stands for, which raises the item's command in the
// item's own page; the command's reply passes back through this page.
#pragma once

#include "app/Screen.h"

class TPDAUIEngineElementListBox;
class TPDAUIEngineElementMenu;
class TPDAUIEngineElementSliderBox;

class TPageContextMenu : public TLumtraScreen {
 public:
  // The menu belongs to its own page.
  TPageContextMenu(TLumtraApp* application, TPDAUIEngineElementMenu* menu);
  ~TPageContextMenu() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  bool OnEvent(TPDAUIEngineCommand& command) override;

  // One row per visible item of the menu; each row keeps its menu item.
  void Fill(TPDAUIEngineElementListBox* list, TPDAUIEngineElementMenu* source);

  TPDAUIEngineElement* lblTitle = nullptr;
  TPDAUIEngineElementSliderBox* slbSliderBox = nullptr;
  TPDAUIEngineElement* boxItems = nullptr;
  TPDAUIEngineElement* boxSubItems = nullptr;
  TPDAUIEngineElementListBox* lstItems = nullptr;
  TPDAUIEngineElementListBox* lstSubItems = nullptr;
  TPDAUIEngineElement* imgSubItemsTitle = nullptr;
  TPDAUIEngineElement* lblSubItemsTitle = nullptr;
  TPDAUIEngineElement* btnCancel = nullptr;
  TPDAUIEngineElementMenu* menu;  // not owned

 private:
  void OnItemChosen(TPDAUIEngineCommand& command);
  void OpenSubItems(int row);
  void OnCancel();
};
