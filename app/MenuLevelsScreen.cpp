/*
 * Keeps the place in a tiled menu as a stack. OpenItem pushes a submenu on levels and titles
 * together and has the derived page draw it through ShowCommands; GoUp pops both and draws the
 * level beneath. openedItems grows for commands too, so it can be longer than levels and must not
 * be indexed alongside them. The lists hold plain pointers into the engine's command items, which
 * have to outlive the entries here.
 */
#include "app/MenuLevelsScreen.h"

#include "app/LumtraApp.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"

namespace {

constexpr int kKeyEnter = 13;
constexpr int kKeySpace = 32;

}  // namespace

TMenuLevelsScreen::TMenuLevelsScreen(TLumtraApp* owner, const char* className)
    : TLumtraScreen(owner, className), levels(5, 5, false), titles(5, 5), openedItems(5, 5, false) {}

TMenuLevelsScreen::~TMenuLevelsScreen() = default;

bool TMenuLevelsScreen::ReloadsMenu(const TItemComanda& item) {
  switch (item.id) {
    case cmdChangeNightDay:
    case cmdSetModeOnRoad:
    case cmdResetAll:
      return true;
    // The same command with another parameter leaves this menu's contents alone, so the id is not
    // enough to decide.
    case cmdMenusAsLists:
      return item.parameter.Strcmp("Windows|WindowsMenus_Rtng") == 0;
    default:
      return false;
  }
}

void TMenuLevelsScreen::OnKeyDown(int key, bool* handled, bool* suppress) {
  TPDAUIEngineElement* focused = focus;
  if ((key == kKeyEnter || key == kKeySpace) && focused != nullptr && focused->onCommand.Length() > 0) {
    // A copy, so that the name stays valid whatever the raised command does to the focused
    // element.
    const DString name = focused->onCommand;
    focused->RaiseCommand(name, 0, 0, false);
    if (handled != nullptr) *handled = true;
    if (suppress != nullptr) *suppress = true;
    return;
  }
  TLumtraScreen::OnKeyDown(key, handled, suppress);
}

bool TMenuLevelsScreen::OnLevelEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "cancel")) {
    GoUp();
  } else if (Is(command, "showPageRadarsEnd")) {
    Close(1);
    if (application->mainPage != nullptr) {
      TPDAUIEngineCommand radars(nullptr, "showPageRadarsEnd");
      application->mainPage->OnEvent(radars);
    }
  } else if (Is(command, "quit")) {
    Run(cmdQuit);
  } else if (Is(command, "returnToMap")) {
    // Asked before closing: the decision needs the last opened item and commandRan, both held by
    // this page.
    ReturnToMapAfterCommand();
    Close(0);
  } else {
    return false;
  }
  return true;
}

void TMenuLevelsScreen::OpenItem(TPDAUIEngineElement* tile, TItemComanda* item) {
  SetFocus(tile, false);
  openedItems.Inserta(item, -1);
  if (item->HasSubItems()) {
    DString title = item->Nombre;
    // The address of the item's own list is stored, not a copy; GoUp later compares this address
    // to find the tile it came from.
    levels.Inserta(&item->subItems, -1);
    titles.Inserta(&title, -1);
    currentPage = 0;
    ShowCommands(&item->subItems, nullptr);
    return;
  }
  // The item travels as a number in the reply's data, which lets the receiver tell which command
  // has finished.
  TPDAUIEngineCommand reply(this, "menuItemClickedEnd", reinterpret_cast<intptr_t>(item));
  const DString parameter = item->parameter;
  application->ExecuteCommand(item->id, &reply, -1, &parameter, intptr_t{0}, intptr_t{0}, nullptr,
                              intptr_t{0});
}

void TMenuLevelsScreen::Run(int id) {
  application->ExecuteCommand(id, nullptr, -1);
}

// A command with no level open (a group without submenu, a mode change first) keeps what
// is shown: there is no level to rebuild.
void TMenuLevelsScreen::ShowLastLevel(TItemComanda* selected) {
  if (levels.count > 0) ShowCommands(levels[levels.count - 1], selected);
}

// Leaving a submenu in which a command ran, for one that asks it, returns to the map.
void TMenuLevelsScreen::ReturnToMapAfterCommand() {
  if (openedItems.count == 0 || !commandRan) return;
  if (openedItems[openedItems.count - 1]->id == cmdRoutePlanningMenu) Run(cmdReturnToMap);
}

void TMenuLevelsScreen::GoUp() {
  TVectorComandas* left = nullptr;
  if (levels.count > 0) {
    left = levels[levels.count - 1];
    levels.Elimina(levels.count - 1);
    titles.Elimina(titles.count - 1);
  }
  // Has to come before openedItems is shortened below, since it looks at the last entry to learn
  // which submenu is being left.
  ReturnToMapAfterCommand();
  // With one level open, the pop above empties the stack and the page closes; with two, the first
  // shows again. Past this point left is never null.
  if (levels.count == 0) {
    Close(0);
    return;
  }
  TItemComanda* cameFrom = nullptr;
  if (openedItems.count > 0) {
    cameFrom = openedItems[openedItems.count - 1];
    openedItems.Elimina(openedItems.count - 1);
  }
  currentPage = 0;
  // A command whose page gave no answer leaves its item among the opened ones: the tile
  // to show again is the one whose submenu was left.
  TVectorComandas* shown = levels[levels.count - 1];
  if (cameFrom == nullptr || &cameFrom->subItems != left) cameFrom = OwnerOf(*shown, left, cameFrom);
  ShowCommands(shown, cameFrom);
}

// Compares addresses, not contents, so two submenus with equal or empty lists are still told
// apart.
TItemComanda* TMenuLevelsScreen::OwnerOf(TVectorComandas& list, TVectorComandas* level,
                                         TItemComanda* otherwise) {
  for (int i = 0; i < list.Count(); i++)
    if (&list[i].subItems == level) return &list[i];
  return otherwise;
}
