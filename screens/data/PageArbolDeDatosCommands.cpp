// The data tree's commands: the context menu of the selected element, its commands as
// buttons, running them, and the filter.
#include "app/InputBoxAnswer.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "platform/engine/DataCommands.h"
#include "screens/data/CommandButtons.h"
#include "screens/data/PageArbolDeDatos.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

constexpr int kNoticeSeconds = 1;
// "boxButtons" holds the hidden template first and its two own buttons last.
constexpr int kFixedButtons = 3;

}  // namespace

// Needs a selected element the viewer knows. The command list is shared with the buttons and
// emptied before each fill, and the menu's old entries go before new ones are built; a menu
// without entries isn't shown.
void TPageArbolDeDatos::ShowContextMenu(const TPDAUIEngineCommand& command) {
  TElementoGPS* element = SelectedElement();
  if (element == nullptr || !engine->contextMenusEnabled) return;
  application->engine.viewer->datos.selectedElement = element;
  commands.Vacia();
  application->engine.GetContextMenuMapa(commands, contextMenuFlags, element);
  ctmContextMenu->RemoveAllChildren();
  application->BuildMenu(ctmContextMenu, &commands, 0, "menuItemClicked", 0, 0, 0, false);
  if (ctmContextMenu->children.count > 0) ctmContextMenu->Show(command.x, command.y, "showContextMenuEnd");
}

// Old buttons go from index 1 until three children are left. With the template T, commands a and
// b, the filter F and the fixed X and Y, the box holds T a b F X Y; three removals at index 1
// leave T X Y.
void TPageArbolDeDatos::ShowCommandButtons() {
  while (boxButtons->children.count > kFixedButtons) boxButtons->RemoveChild(boxButtons->children[1]);
  TElementoGPS* element = SelectedElement();
  // Without a selected row the buttons act on the tree's root.
  if (element == nullptr) element = root;
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (element != nullptr && viewer != nullptr) {
    viewer->datos.selectedElement = element;
    commands.Vacia();
    // A page opened with showOk gets no command buttons, just the filter ones, because the list
    // stays as Vacia left it.
    if (!showOk) application->engine.GetContextMenuMapa(commands, contextMenuFlags | kMenuBotones, element);
    AddCommandButtons(*boxButtons, *btnItemButtonTemplate, commands, *viewer);
    AddButton("filterSelect", DString("commonFilter"), DString("commonFilterPressed"));
    if (root != nullptr && root->tipo == teListaTracks &&
        application->engine.config.trackCategoryFilterEnabled)
      AddButton("filterTrackCategoriesSelect", DString("commonFilterTrackCategories"), DString());
  }
  Relayout();
  Invalidate();
}

// A button of the tree's own, without label, just before its last two.
void TPageArbolDeDatos::AddButton(const char* event, const DString& image, const DString& pressedImage) {
  // Each call lands after the earlier ones: with two command buttons the box has 5 children, so
  // the filter goes to index 3; then it has 6, and the category filter goes to 4.
  AddTemplateButton(*boxButtons, *btnItemButtonTemplate, boxButtons->children.count - 2, DString(), event,
                    image, pressedImage);
}

void TPageArbolDeDatos::RunCommand(TPDAUIEngineCommand& command) {
  TItemComanda* item = nullptr;
  if (auto* menuItem = dynamic_cast<TPDAUIEngineElementMenuItem*>(command.sender))
    item = menuItem->commandItem;
  else if (command.sender != nullptr)
    item = reinterpret_cast<TItemComanda*>(command.sender->userValue);
  if (item == nullptr) return;
  // The item travels in the reply's data, since CommandDone needs its id to tell what ran.
  TPDAUIEngineCommand reply(this, "menuItemClickedEnd", reinterpret_cast<intptr_t>(item));
  DString parameter = item->parameter;
  application->ExecuteCommand(item->id, &reply, -1, &parameter, intptr_t{0}, intptr_t{0}, nullptr,
                              intptr_t{0});
}

void TPageArbolDeDatos::CommandDone(const TPDAUIEngineCommand& command) {
  auto* item = reinterpret_cast<TItemComanda*>(command.data);
  if (command.result == 0 || item == nullptr) return;
  if (LeadsToTheMap(item->id)) {
    engine->CloseAllPagesToRoot();
    return;
  }
  RaiseCommand("orvaEngine_datosModificados", 0, 0, false);
  RaiseCommand("showContextMenuAsButtons", 0, 0, false);
}

void TPageArbolDeDatos::AskFilter() {
  // The box is prefilled from the configuration, not from filterText, so the last non-empty filter
  // is offered again even after filtering was turned off.
  DString stored = application->engine.config.dataTreeFilterText.GetValor();
  TPDAUIEngineCommand reply(nullptr, "filterSelectEnd");
  application->ShowInputBox(DString(), engine->TranslateText("{H294}:"), stored, 0, &reply, false);
}

// The box's text is read from the box itself, the reply's sender.
void TPageArbolDeDatos::FilterTyped(const TPDAUIEngineCommand& command) {
  auto* box = dynamic_cast<TInputBoxAnswer*>(command.sender);
  if (command.result != 1 || box == nullptr) return;
  filterText = box->GetInputBoxText();
  filterText.Saca_Espacios_AntesDespues();
  // FillRows adds rows without looking for existing ones, so the old ones go first. It also reads
  // filterText, which must be set by then; an empty text turns filtering off and leaves the stored
  // one alone.
  ClearRows();
  if (filterText.Length() > 0) application->engine.config.dataTreeFilterText = filterText;
  int visible = 0;
  FillChildren(root, visible);
  lstItems->scrollBar.position = 0;
  if (filterText.Length() > 0) ShowNotice("{H312}");
}

void TPageArbolDeDatos::ShowNotice(const char* key) {
  application->ShowMessageBox(engine->TranslateText(key).c_str(), "", MessageBoxDoNotWait, kNoticeSeconds,
                              nullptr, "", nullptr, nullptr, nullptr, nullptr);
}
