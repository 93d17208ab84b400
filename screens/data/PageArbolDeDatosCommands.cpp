// The data tree's commands: the context menu of the selected element, its commands as
// buttons, running them, and the filter.
#include "app/InputBoxAnswer.h"
#include "app/LumtraApp.h"
#include "platform/engine/DataCommands.h"
#include "screens/data/PageArbolDeDatos.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

constexpr int32_t kSeparator = 10;
constexpr int32_t kCategoryFilterCommand = 561;
constexpr int kNoticeSeconds = 1;
// "boxButtons" holds the hidden template first and its two own buttons last.
constexpr int kFixedButtons = 3;
const char kCommandImage[] = "commonCommand";

// Commands after which nothing the tree shows is worth keeping: the map takes over.
bool LeadsToTheMap(int32_t id) {
  return id == 453 || id == 758 || id == 853;
}

// The colours the template took when it was loaded; a clone added to a box would take the
// theme's colour rules a second time.
void CopyLook(TPDAUIEngineElement& to, const TPDAUIEngineElement& from) {
  for (int state = 0; state < kVisualStateCount; state++) {
    to.foreground[state] = from.foreground[state];
    to.background[state] = from.background[state];
    to.border[state] = from.border[state];
  }
}

}  // namespace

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

void TPageArbolDeDatos::ShowCommandButtons() {
  while (boxButtons->children.count > kFixedButtons) boxButtons->RemoveChild(boxButtons->children[1]);
  TElementoGPS* element = SelectedElement();
  if (element == nullptr) element = root;
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (element != nullptr && viewer != nullptr) {
    viewer->datos.selectedElement = element;
    commands.Vacia();
    if (!showOk) application->engine.GetContextMenuMapa(commands, contextMenuFlags | kMenuBotones, element);
    int position = 1;
    for (int i = 0; i < commands.Count(); ++i) {
      TItemComanda& item = commands[i];
      if (item.id == kSeparator) continue;
      DString image(kCommandImage);
      image << item.id;
      DString pressed = image;
      pressed << "Pressed";
      TPDAUIEngineElement* button = AddButton(item.Nombre, "menuItemClicked", image, pressed, position++);
      button->userValue = reinterpret_cast<intptr_t>(&item);
      int32_t scratch = 0, tick = 0;
      viewer->GetCommandState(item.id, scratch, tick, button->visible, button->enabled,
                              item.parameter.c_str());
      button->pressed = tick != 0;
    }
    AddButton(DString(), "filterSelect", DString("commonFilter"), DString("commonFilterPressed"),
              boxButtons->children.count - 2);
    if (root != nullptr && root->tipo == teListaTracks &&
        application->engine.config.trackCategoryFilterEnabled)
      AddButton(DString(), "filterTrackCategoriesSelect", DString("commonFilterTrackCategories"), DString(),
                boxButtons->children.count - 2);
  }
  Relayout();
  Invalidate();
}

// A clone of the template, shown, with its event and its images by name.
TPDAUIEngineElement* TPageArbolDeDatos::AddButton(const DString& label, const char* event,
                                                  const DString& image, const DString& pressedImage,
                                                  int index) {
  TPDAUIEngineElement* button = btnItemButtonTemplate->Clone();
  button->id = "";
  button->visible = true;
  button->enabled = true;
  button->label = label;
  button->onCommand = event;
  button->image = nullptr;
  button->imageName = image;
  if (auto* pressable = dynamic_cast<TPDAUIEngineElementButton*>(button))
    pressable->imagePressedName = pressedImage;
  boxButtons->InsertChild(button, index, nullptr, nullptr);
  CopyLook(*button, *btnItemButtonTemplate);
  return button;
}

void TPageArbolDeDatos::RunCommand(TPDAUIEngineCommand& command) {
  TItemComanda* item = nullptr;
  if (auto* menuItem = dynamic_cast<TPDAUIEngineElementMenuItem*>(command.sender))
    item = menuItem->commandItem;
  else if (command.sender != nullptr)
    item = reinterpret_cast<TItemComanda*>(command.sender->userValue);
  if (item == nullptr) return;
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
