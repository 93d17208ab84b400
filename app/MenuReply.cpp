/*
 * Carries a menu choice out and its answer back. RunMenuItemCommand starts the command with a
 * reply addressed to the menu page; when that reply arrives, PassMenuReply closes the page on a
 * nonzero result and hands the same event to the page beneath.
 */
#include "app/MenuReply.h"

#include "app/LumtraApp.h"
#include "app/Screen.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

void CloseForResult(TLumtraScreen& page, const TItemComanda& entry) {
  TPDAUIEngine& ui = *page.engine;
  if (ui.shutingDown) {
    page.Close(1);
    return;
  }
  if (entry.id != cmdQuit) {
    page.Close(1);
    return;
  }
  TOrvaneEngineInterface& facade = page.application->engine;
  // If the engine declines to exit, the menu page stays open and the program goes on.
  if (facade.viewer == nullptr || !facade.viewer->PrepareExit(1, cmdQuit)) return;
  facade.RegistraGPS2("----> SHUTDOWN TPageContextMenu::OnLoad", true);
  ui.Quit();
  page.Close(1);
}

}  // namespace

void PassMenuReply(TLumtraScreen& page, TPDAUIEngineCommand& command) {
  auto* entry = reinterpret_cast<TItemComanda*>(command.data);
  if (entry == nullptr) {
    command.handled = false;
    return;
  }
  if (command.result != 0) CloseForResult(page, *entry);
  VectorP<TPDAUIEngineElementPage>& stack = page.engine->pages;
  if (stack.count > 1) {
    TPDAUIEngineElementPage* below = stack[stack.count - 2];
    // When another page lies on top of the menu, the second from the top is the menu page itself;
    // sending it the reply again would loop.
    if (below != &page) below->OnEvent(command);
  }
  command.handled = true;
}

void RunMenuItemCommand(TLumtraScreen& page, TPDAUIEngineCommand& command) {
  auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(command.sender);
  if (item == nullptr || item->commandItem == nullptr) return;
  TItemComanda& entry = *item->commandItem;
  TPDAUIEngineCommand reply(&page, "menuItemClickedEnd", reinterpret_cast<intptr_t>(&entry));
  // The command gets a pointer to this local copy, not to the entry's own text.
  const DString parameter = entry.parameter;
  page.application->ExecuteCommand(entry.id, &reply, -1, &parameter, intptr_t{item->userValue1},
                                   intptr_t{item->userValue2}, nullptr, item->userValue3);
}
