/*
 * Shows the engine's commands as pages of tiles or as a list, one menu level at a time. Load picks
 * the command list for the current mode and puts it on the levels stack, with its heading on
 * titles, and ShowCommands draws it. A click goes to OpenItem, and the later menuItemClickedEnd
 * takes the item off openedItems, then closes the menu or redraws the last level. Going back,
 * paging and data changes redraw from the same stacks.
 */
#include "app/PageMenu.h"

#include "app/LumtraApp.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Box.h"

namespace {

// A square screen this small shows a "brisola" skin's tiles as their backgrounds only.
constexpr int kSmallSquareSide = 240;

}  // namespace

// A root of -1 starts at the top level; another value starts at that command's sub-items.
TPageMenu::TPageMenu(TLumtraApp* owner, int32_t root)
    : TMenuLevelsScreen(owner, "TPageMenu"), rootCommand(root) {}

TPageMenu::~TPageMenu() = default;

bool TPageMenu::FindElements() {
  lblTitle = FindElementById("lblTitle", true);
  boxCaption = FindElementById("boxCaption", true);
  boxHeader = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxHeader", true));
  boxHeaderBackgroundOn = FindElementById("boxHeaderBackgroundOn", true);
  boxHeaderBackgroundOff = FindElementById("boxHeaderBackgroundOff", true);
  boxHeaderBackground = FindElementById("boxHeaderBackground", true);
  btnOnRoad = FindElementById("btnOnRoad", true);
  btnOffRoad = FindElementById("btnOffRoad", true);
  btnQuit = FindElementById("btnQuit", true);
  boxMenuItems = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxMenuItems", true));
  boxMenuItemTemplate = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxMenuItemTemplate", true));
  boxMenuItemMainTemplate =
      dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxMenuItemMainTemplate", true));
  boxSubMenuItems = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxSubMenuItems", true));
  boxSubMenuItemTemplate =
      dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxSubMenuItemTemplate", true));
  btnCancel = FindElementById("btnCancel", true);
  btnMap = FindElementById("btnMap", true);
  boxButtons = dynamic_cast<TPDAUIEngineElementBox*>(FindElementById("boxButtons", true));
  // These boxes are what the page cannot be built without, so a skin lacking one of them makes
  // Load stop early. The labels, backgrounds and buttons do not count here.
  return boxHeader != nullptr && boxMenuItems != nullptr && boxMenuItemTemplate != nullptr &&
         boxMenuItemMainTemplate != nullptr && boxSubMenuItems != nullptr &&
         boxSubMenuItemTemplate != nullptr && boxButtons != nullptr;
}

// On-road mode wins over the routing mode. The result points at the engine's own list, so Load can
// tell by address whether the mode has changed.
TVectorComandas* TPageMenu::ChosenList() {
  TOrvaneEngineInterface& facade = application->engine;
  TConfiguracion& config = facade.config;
  if (config.onRoadMode != 0) return &facade.commandLists[0];
  if (config.routingMode.GetValor() == 3) return &facade.commandLists[2];
  return &facade.commandLists[1];
}

void TPageMenu::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                     TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  if (!FindElements()) return;
  boxMenuItemTemplate->visible = false;
  boxMenuItemMainTemplate->visible = false;
  tilesPerPage = kDefaultTilesPerPage;
  // A table of 3 columns and 4 rows holds 12 tiles. A table of 1 by 1 gives 1 and falls back to
  // the default below.
  if (boxMenuItems->layout == LayoutTable)
    tilesPerPage = boxMenuItems->layoutColumns * boxMenuItems->layoutRows;
  // One tile of every page is the next-page tile: a grid of fewer than two could not page.
  if (tilesPerPage < 2) tilesPerPage = kDefaultTilesPerPage;
  TConfiguracion& config = application->engine.config;
  listSubmenus = config.menuSubmenusAsList.GetValor() == 1;
  TVectorComandas* chosen = ChosenList();
  // A reload of a page already shown keeps the open levels.
  if (shown && levels.count > 0 && chosen == commandList) {
    // Only the deepest open level is drawn again. After a change of mode the chosen list differs
    // from commandList, so the code below starts afresh from the root.
    ShowCommands(levels[levels.count - 1], nullptr);
    return;
  }
  const TPDAUIEngineSkinSettings& skin = engine->skin;
  if (skin.width == kSmallSquareSide && skin.height == kSmallSquareSide && skin.name.strstr("brisola") >= 0)
    HideTileIcons();
  if (config.hideMenuQuitButton) btnQuit->visible = false;
  levels.Vacia(false);
  titles.Vacia(true);
  openedItems.Vacia(false);
  commandList = chosen;
  TVectorComandas* list = chosen;
  DString title = engine->TranslateText("{H163}");
  if (rootCommand != -1) {
    // Only the top level of the list is searched. If the command is not there or has no sub-items,
    // the whole list stays under the general title.
    for (int i = 0; i < chosen->Count(); i++) {
      TItemComanda& entry = (*chosen)[i];
      if (entry.id != rootCommand || !entry.HasSubItems()) continue;
      list = &entry.subItems;
      title = entry.Nombre;
      // Replaces language ids in the local title, leaving the entry's own name as it is.
      application->engine.Sustituye_Id_Idioma(title);
      break;
    }
  }
  levels.Inserta(list, -1);
  titles.Inserta(&title, -1);
  ShowCommands(list, nullptr);
}

// Alters the template, not finished tiles, so Load calls it before ShowCommands.
void TPageMenu::HideTileIcons() {
  if (TPDAUIEngineElement* icon = boxMenuItemTemplate->FindElementById("imgImage", false))
    icon->visible = false;
  for (TPDAUIEngineBackground& background : boxMenuItemTemplate->background)
    background.kind = BackgroundImage;
}

// Returns true even for unknown names; those are marked by setting command.handled to false.
bool TPageMenu::OnEvent(TPDAUIEngineCommand& command) {
  TConfiguracion& config = application->engine.config;
  if (Is(command, "load")) {
  } else if (Is(command, "menuItemClicked")) {
    OnMenuItemClicked(command);
  } else if (Is(command, "menuItemClickedEnd")) {
    OnMenuItemClickedEnd(command);
  } else if (Is(command, "setModeOnRoad")) {
    // The same command switches in both directions, so it runs only when the mode really differs;
    // otherwise choosing the current mode would leave it.
    if (config.onRoadMode == 0) SwitchMode();
  } else if (Is(command, "setModeOffRoad")) {
    if (config.onRoadMode != 0) SwitchMode();
  } else if (Is(command, "showNextPage")) {
    currentPage++;
    ShowLastLevel(nullptr);
  } else if (Is(command, "orvaEngine_datosModificados")) {
    ShowLastLevel(nullptr);
  } else if (Is(command, "cancel") && currentPage > 0 && !ShowsList()) {
    // Back from a later page of a level is the page before it, as "More" came.
    currentPage--;
    ShowLastLevel(nullptr);
  } else if (OnLevelEvent(command)) {
  } else if (Is(command, "pageSizeChanged")) {
    // The quit button is hidden again here, so that the setting also holds after a change of size.
    if (config.hideMenuQuitButton && btnQuit != nullptr) btnQuit->visible = false;
  } else {
    command.handled = false;
  }
  return true;
}

// Each mode has its own command list: the menu is built again from the new one, as after
// the mode's tile.
void TPageMenu::SwitchMode() {
  // The mode must change before Reload, because Load reads it to choose the list.
  Run(cmdSetModeOnRoad);
  Reload();
}

// Only the tiles and rows this page made carry a command item; a skin element raising the
// same name is no menu choice.
TItemComanda* TPageMenu::ItemOfTile(TPDAUIEngineElement* element) {
  if (element == nullptr || element->userValue == 0) return nullptr;
  // userValue is a bare number that is cast to a pointer below, so the parent is checked first:
  // elements outside the two item boxes may keep something else there.
  if (element->parent != boxMenuItems && element->parent != boxSubMenuItems) return nullptr;
  return reinterpret_cast<TItemComanda*>(element->userValue);
}

void TPageMenu::OnMenuItemClicked(TPDAUIEngineCommand& command) {
  TItemComanda* entry = ItemOfTile(command.sender);
  if (entry == nullptr) return;
  OpenItem(command.sender, entry);
}

void TPageMenu::OnMenuItemClickedEnd(TPDAUIEngineCommand& command) {
  if (openedItems.count == 0) return;
  TItemComanda* entry = openedItems[openedItems.count - 1];
  // The item is taken off even when the command answered 0, so that the next reply meets its own
  // item and not this one.
  openedItems.Elimina(openedItems.count - 1);
  if (command.result == 0) return;
  if (ReloadsMenu(*entry)) Reload();
  // Commands that close the menu end here; after the others the last level is drawn again, and
  // commandRan records that one has succeeded.
  if (ComandaCierraMenu(entry->id)) {
    Close(1);
    return;
  }
  ShowLastLevel(entry);
  commandRan = true;
}
