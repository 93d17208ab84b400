/*
 * Shows a given command list as a menu and closes once a chosen command has reported back. Load
 * builds the items from the list, a click runs the item's command, and the reply
 * menuItemClickedEnd refreshes the items and closes the page. The list belongs to the caller and
 * must live as long as the page.
 */
#include "app/PageMapToolbar.h"

#include "app/LumtraApp.h"
#include "app/MenuReply.h"
#include "platform/engine/Comandas.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

TPageMapToolbar::TPageMapToolbar(TLumtraApp* owner, TVectorComandas* list)
    : TLumtraScreen(owner, "TPageMapToolbar"), commands(list) {}

TPageMapToolbar::~TPageMapToolbar() = default;

void TPageMapToolbar::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  mnuMenu = dynamic_cast<TPDAUIEngineElementMenu*>(FindElementById("mnuMenu", true));
  btnCancel = FindElementById("btnCancel", true);
  // A skin without mnuMenu, or a missing list, leaves the page without items, but cancel still
  // closes it.
  if (mnuMenu == nullptr || commands == nullptr) return;
  // As on the map's tool bar, each item goes in front of those before it.
  application->BuildMenu(mnuMenu, commands, 0, "menuItemClicked", 0, 0, 0, true);
}

bool TPageMapToolbar::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
    if (mnuMenu != nullptr) SetFocus(mnuMenu, false);
  } else if (Is(command, "menuItemClicked")) {
    OnMenuItemClicked(command);
  } else if (Is(command, "menuItemClickedEnd")) {
    OnMenuItemClickedEnd(command);
  } else if (Is(command, "refreshMenuItems")) {
    RefreshItems();
  } else if (Is(command, "orvaEngine_datosModificados")) {
    // The items come from engine data that has just changed, so the page closes rather than show
    // old ones.
    Close(1);
  } else if (Is(command, "cancel")) {
    Close(0);
  } else {
    PassMenuReply(*this, command);
  }
  // Returns true for names it does not know too, after offering them to PassMenuReply.
  return true;
}

// A skin element raising the name carries no command item: it is no menu click.
void TPageMapToolbar::OnMenuItemClicked(TPDAUIEngineCommand& command) {
  RunMenuItemCommand(*this, command);
}

// Whatever the command answered, the page has done its job.
void TPageMapToolbar::OnMenuItemClickedEnd(TPDAUIEngineCommand& command) {
  TPDAUIEngineCommand refresh(nullptr, "refreshMenuItems");
  OnEvent(refresh);
  if (command.data != 0 && command.result != 0) {
    Relayout();
    Invalidate();
  }
  Close(1);
}

void TPageMapToolbar::RefreshItems() {
  if (mnuMenu == nullptr) return;
  bool changed = false;
  application->RefreshMenu(mnuMenu, &changed);
  // Layout and painting are skipped when no item has changed.
  if (!changed) return;
  Relayout();
  Invalidate();
}
