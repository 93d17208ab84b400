// What the two tiled menus (the main menu and the icon menu of the "tovaro" skins) share:
// the levels entered, their titles and the items opened on the way, the command run from
// a tile, going up a level and leaving through the map, Enter and Space on a focused tile,
// and the page's closing events.
#pragma once

#include <cstdint>

#include "app/Screen.h"
#include "base/Vector.h"

class TItemComanda;
class TVectorComandas;

class TMenuLevelsScreen : public TLumtraScreen {
 public:
  // Tiles of a grid that is no table (or a table too small to page).
  static constexpr int kDefaultTilesPerPage = 6;
  static constexpr int kMaxPages = 4;

  TMenuLevelsScreen(TLumtraApp* application, const char* className);
  ~TMenuLevelsScreen() override;

  // Enter or Space on a focused element with a command raises it.
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  // Shows a level (the last of levels), the selected item's tile focused when given.
  virtual void ShowCommands(TVectorComandas* list, TItemComanda* selected) = 0;

  // Commands whose success changes what the menu is built from: the page loads again.
  static bool ReloadsMenu(const TItemComanda& item);

  VectorP<TVectorComandas> levels;    // not owning; the last one shows
  Vector<DString> titles;             // parallel to levels
  VectorP<TItemComanda> openedItems;  // not owning: submenus entered, then a command waiting for its reply
  int32_t tilesPerPage = kDefaultTilesPerPage;
  int32_t pageCount = 0;
  int32_t currentPage = -1;
  bool commandRan = false;

 protected:
  // "cancel", "quit", "returnToMap" and "showPageRadarsEnd"; false for any other event.
  bool OnLevelEvent(TPDAUIEngineCommand& command);
  // A chosen item takes the focus and is opened: a submenu becomes the shown level, a
  // command runs with the reply "menuItemClickedEnd" carrying the item.
  void OpenItem(TPDAUIEngineElement* tile, TItemComanda* item);
  void GoUp();
  // The item of the list whose submenu is that level; `otherwise` when none is.
  static TItemComanda* OwnerOf(TVectorComandas& list, TVectorComandas* level, TItemComanda* otherwise);
  void ReturnToMapAfterCommand();
  void Run(int id);
  void ShowLastLevel(TItemComanda* selected);
};
