/*
 * Runs an icon menu from a bar of groups and a grid of tiles. Load fills the bar and then opens a
 * group by sending this page the same command a click would. A bar click clears levels, titles and
 * openedItems, the state kept for the submenus entered so far, and goes on as a tile click to
 * OpenItem. The answer comes back as "menuItemClickedEnd", which reloads, closes or redraws.
 * Drawing a level ends in ShowCommands, which needs the elements and the page size that Load has
 * set.
 */
#include "screens/dialogs/PageMenuTovaro.h"

#include "app/LumtraApp.h"
#include "app/MenuEntries.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Button.h"

TPageMenuTovaro::TPageMenuTovaro(TLumtraApp* owner, int32_t start)
    : TMenuLevelsScreen(owner, "TPageMenuTovaro"), startCommand(start) {}

TPageMenuTovaro::~TPageMenuTovaro() = default;

bool TPageMenuTovaro::FindElements() {
  lblTitle = FindElementById("lblTitle", true);
  boxMenuItems = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxMenuItems", true));
  boxMenuItemTemplate = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxMenuItemTemplate", true));
  btnMenuItemNextTemplate = FindElementById("btnMenuItemNextTemplate", true);
  btnMenuItemBottomTemplate = FindElementById("btnMenuItemBottomTemplate", true);
  boxButtons = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxButtons", true));
  boxBack = FindElementById("boxBack", true);
  // Load stops when one of these is missing, so such a skin gets neither bar nor tiles.
  return lblTitle != nullptr && boxMenuItems != nullptr && boxMenuItemTemplate != nullptr &&
         btnMenuItemNextTemplate != nullptr && btnMenuItemBottomTemplate != nullptr &&
         boxButtons != nullptr && boxBack != nullptr;
}

// The routing mode plays no part here, unlike in the other menus.
TVectorComandas* TPageMenuTovaro::ModeList() {
  TOrvaneEngineInterface& facade = application->engine;
  return &facade.commandLists[facade.config.onRoadMode != 0 ? 0 : 1];
}

void TPageMenuTovaro::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  // A repeated Load with a level open keeps the user's place: it rebuilds the bar with the current
  // group pressed and redraws the last level instead of opening a group.
  const bool reload = shown && levels.count > 0;
  LoadScreenPage(uiEngine, parentElement);
  if (!FindElements()) return;
  // The template serves only to be cloned; each clone is made visible by itself.
  boxMenuItemTemplate->visible = false;
  tilesPerPage = kDefaultTilesPerPage;
  // A table without cells would page from negative starts.
  if (boxMenuItems->layout == LayoutTable && boxMenuItems->layoutColumns * boxMenuItems->layoutRows > 0)
    tilesPerPage = boxMenuItems->layoutColumns * boxMenuItems->layoutRows;
  boxButtons->RemoveAllChildren();
  boxBack->visible = false;
  if (reload) {
    BuildBottomBar(*ModeList(), true);
    ShowLastLevel(nullptr);
    return;
  }
  TVectorComandas* list = ModeList();
  // If no command matches, or the match has no submenu, the list stays as it was and the bar shows
  // the whole menu.
  if (startCommand != -1) {
    for (int i = 0; i < list->Count(); i++) {
      TItemComanda& item = (*list)[i];
      if (item.id != startCommand || !item.HasSubItems()) continue;
      list = &item.subItems;
      break;
    }
  }
  levels.Vacia(false);
  titles.Vacia(true);
  BuildBottomBar(*list, false);
  // The menu opens on the second group; with a single group nothing opens by itself.
  if (boxButtons->children.count > 1) {
    // The index counts buttons, and hidden groups have none: with A hidden and B and C shown, C
    // opens.
    TPDAUIEngineCommand open(boxButtons->children[1], "menuItemBottomClicked");
    OnEvent(open);
  }
}

void TPageMenuTovaro::BuildBottomBar(TVectorComandas& list, bool pressCurrentGroup) {
  for (int i = 0; i < list.Count(); i++) {
    TItemComanda& item = list[i];
    if (item.IsHidden()) continue;
    TPDAUIEngineElement* button = btnMenuItemBottomTemplate->Clone();
    if (button == nullptr) continue;
    // Cleared so that a search by id finds the template and not a copy.
    button->id = "";
    button->visible = true;
    // An icon "x" uses "xSmall" at rest and "xSmallPressed" while pressed.
    DString small = MenuIconName(item);
    small << "Small";
    DString pressed = small;
    pressed << "Pressed";
    button->imageName = small;
    button->image = resources.GetImage(small, false, false);
    if (auto* face = dynamic_cast<TPDAUIEngineElementButton*>(button)) {
      face->imagePressedName = pressed;
      face->imagePressed = resources.GetImage(pressed, false, false);
    }
    // ItemOf turns this back into the item, so the lists must stay in place while the buttons
    // exist.
    button->userValue = reinterpret_cast<intptr_t>(&item);
    button->onCommand = "menuItemBottomClicked";
    // The first title is the open group's name, and the button is matched to it by text.
    if (pressCurrentGroup && titles.count > 0) button->pressed = item.Nombre.Strcmp(titles[0].c_str()) == 0;
    boxButtons->AddChild(button, nullptr, nullptr);
  }
}

bool TPageMenuTovaro::OnEvent(TPDAUIEngineCommand& command) {
  TConfiguracion& config = application->engine.config;
  if (Is(command, "load")) {
  } else if (Is(command, "menuItemBottomClicked")) {
    OnBottomClicked(command);
  } else if (Is(command, "menuItemClicked")) {
    OnMenuItemClicked(command);
  } else if (Is(command, "menuItemClickedEnd")) {
    OnMenuItemClickedEnd(command);
  } else if (Is(command, "setModeOnRoad")) {
    // One command serves both directions, so it is run only when the mode differs; otherwise it
    // would switch away from the mode asked for.
    if (config.onRoadMode == 0) Run(cmdSetModeOnRoad);
    RefreshAfterModeChange();
  } else if (Is(command, "setModeOffRoad")) {
    if (config.onRoadMode != 0) Run(cmdSetModeOnRoad);
    RefreshAfterModeChange();
  } else if (Is(command, "showNextPage")) {
    // May step past the last page; ShowCommands then goes back to page 0.
    currentPage++;
    ShowLastLevel(nullptr);
  } else if (Is(command, "datosModificados") || Is(command, "orvaEngine_datosModificados")) {
    // The engine's notice bears the second name; both redraw the ticks.
    ShowLastLevel(nullptr);
  } else if (OnLevelEvent(command)) {
  } else {
    // The return value stays true even so; an unknown command is told apart by this flag alone.
    command.handled = false;
  }
  return true;
}

// Only the tiles and buttons this page made carry a command item.
TItemComanda* TPageMenuTovaro::ItemOf(TPDAUIEngineElement* element) {
  if (element == nullptr || element->userValue == 0) return nullptr;
  if (element->parent != boxMenuItems && element->parent != boxButtons) return nullptr;
  return reinterpret_cast<TItemComanda*>(element->userValue);
}

void TPageMenuTovaro::OnBottomClicked(TPDAUIEngineCommand& command) {
  // Tested before anything is cleared, so a stray sender leaves the open level alone.
  if (ItemOf(command.sender) == nullptr) return;
  levels.Vacia(false);
  titles.Vacia(true);
  openedItems.Vacia(false);
  // Exactly the clicked button ends up pressed, and the group open before is released.
  for (int i = 0; i < boxButtons->children.count; i++)
    boxButtons->children[i]->pressed = boxButtons->children[i] == command.sender;
  // From here the group is treated like a tile, with the button as sender so that ItemOf finds its
  // item.
  TPDAUIEngineCommand clicked(command.sender, "menuItemClicked");
  OnEvent(clicked);
}

void TPageMenuTovaro::OnMenuItemClicked(TPDAUIEngineCommand& command) {
  TItemComanda* item = ItemOf(command.sender);
  if (item == nullptr) return;
  OpenItem(command.sender, item);
}

void TPageMenuTovaro::OnMenuItemClickedEnd(TPDAUIEngineCommand& command) {
  auto* item = reinterpret_cast<TItemComanda*>(command.data);
  TItemComanda* selected = nullptr;
  // The entry is taken off before the result is looked at, so a command that failed doesn't leave
  // its item behind for the next reply.
  if (openedItems.count > 0) {
    selected = openedItems[openedItems.count - 1];
    openedItems.Elimina(openedItems.count - 1);
  }
  // A reply without an item is taken to answer the one opened last.
  if (item == nullptr) item = selected;
  if (item == nullptr) return;
  // This command reloads the page even when its result is 0; the others need a result.
  if (item->id == cmdShowStatus) Reload();
  if (command.result == 0) return;
  if (ReloadsMenu(*item)) Reload();
  if (ComandaCierraMenu(item->id)) {
    Close(1);
    return;
  }
  ShowLastLevel(selected);
  // Set after the redraw, because ShowCommands clears the flag.
  commandRan = true;
}

void TPageMenuTovaro::RefreshAfterModeChange() {
  // Only a single open level has its list swapped for the current mode's. Deeper levels are just
  // drawn again, which keeps the user's place.
  if (levels.count != 1) {
    ShowLastLevel(nullptr);
    return;
  }
  levels.Vacia(false);
  levels.Inserta(ModeList(), -1);
  ShowCommands(levels[0], nullptr);
}
