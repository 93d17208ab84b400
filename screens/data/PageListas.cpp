/*
 * Turns the children of one engine element into list rows and routes what the user does with them
 * back to the engine. Load finds the widgets and runs Fill, which reads the children afresh and
 * rebuilds the rows; Fill runs again when the data changes or a finished command leaves the page
 * open. Each row carries its element's pointer in data, and selection, menu and answer get the
 * element from there. A menu command makes a round trip: ShowContextMenu fills commands,
 * RunCommand sends an item off with its pointer in the reply, and CommandDone reads that pointer
 * back.
 */
#include "screens/data/PageListas.h"

#include "app/LumtraApp.h"
#include "platform/engine/ValCampo.h"
#include "screens/data/ElementIcon.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

bool IsAnswerFlag(int32_t flags) {
  return flags >= 1 && flags <= 3;
}

DString FieldText(TElementoGPS& element, int32_t field) {
  TValCampo value;
  element.Retorna_Val_Campo_Global1(field, value, false, true);
  return value.text;
}

// Label: the first field; description: the others, ", " between them.
TPDAUIEngineElementListBox::ListBoxItem MakeRow(TPDAUIEngineResourceCache& images, TElementoGPS& child) {
  TCampos fields(4, 4);
  child.GetListFields(fields);
  TPDAUIEngineElementListBox::ListBoxItem row;
  for (int i = 0; i < fields.count; ++i) {
    DString text = FieldText(child, fields[i]);
    if (i == 0) {
      row.label = text;
    } else {
      // The comma waits for the third field, since the second opens the description: values A, B,
      // C give label A and description "B, C".
      if (i > 1) row.description << ", ";
      row.description << text;
    }
  }
  row.image = ElementRowIcon(images, &child, false);
  // A bare pointer, not ownership: the row is good only while the element lives, and readers cast
  // it back to TElementoGPS.
  row.data = reinterpret_cast<intptr_t>(&child);
  return row;
}

}  // namespace

TPageListas::TPageListas(TLumtraApp* owner, TElementoGPS* parent, int kind, int flags)
    : TLumtraScreen(owner, "TPageListas"),
      parentElement(parent),
      children(0, 10, false),
      listFlags(flags),
      contextMenuKind(kind),
      lblTitle(nullptr),
      lstItems(nullptr),
      ctmContextMenu(nullptr),
      btnCancel(nullptr),
      parentKnown_(false),
      retiredCommands_(0, 16, true) {
  // CommandDone reads an item through a raw pointer, while ShowContextMenu empties commands for a
  // new menu; the retired list holds the earlier items meanwhile.
  commands.retired = &retiredCommands_;
  TVisor_OrvanePocket* viewer = owner->engine.viewer;
  // Only a parent known to the viewer at this moment can later count as gone. For any other,
  // ParentGone stays false and the pointer is used as given.
  parentKnown_ = viewer != nullptr && viewer->IsKnownElement(parent);
}

TPageListas::~TPageListas() = default;

void TPageListas::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentBox,
                       TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentBox);
  FindElements();
  Fill();
  // Fill gives the focus to the list only when it has rows, so an empty list needs another place
  // for it.
  if (lstItems->items.count == 0 && focusToFirstVisibleElementOnLoad) SetFocus(btnCancel, false);
}

void TPageListas::FindElements() {
  lblTitle = FindElementById("lblTitle", true);
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  ctmContextMenu = static_cast<TPDAUIEngineElementMenu*>(FindElementById("ctmContextMenu", true));
  btnCancel = FindElementById("btnCancel", true);
}

// A parent that the engine deleted since is never read again.
bool TPageListas::ParentGone() {
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  return parentKnown_ && (viewer == nullptr || !viewer->IsKnownElement(parentElement));
}

void TPageListas::Fill() {
  children.Vacia(false);
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  // With the parent gone the page stays open with an empty title and no rows.
  TElementoGPS* parent = ParentGone() ? nullptr : parentElement;
  if (parent != nullptr) parent->GetChildren(children);
  lblTitle->label = parent != nullptr ? parent->GetName() : DString();
  // Other flag values leave the button as the page layout set it.
  if (listFlags >= 0 && listFlags <= 3) btnCancel->visible = true;
  for (int i = 0; i < children.count; ++i) {
    TPDAUIEngineElementListBox::ListBoxItem row = MakeRow(resources, *children[i]);
    lstItems->items.Inserta(&row);
  }
  // A refill moves the selection back to the first row; an empty list keeps -1, which ValidRow
  // rejects.
  if (lstItems->items.count > 0) {
    lstItems->selectedIndex = 0;
    SetFocus(lstItems, false);
  }
  Relayout();
  Invalidate();
}

bool TPageListas::ValidRow(int index) {
  return lstItems != nullptr && index >= 0 && index < lstItems->items.count;
}

bool TPageListas::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0 || name.Strcmp("messageBoxEmptyListEnd") == 0) {
    // Filled when the page was loaded.
  } else if (name.Strcmp("listBoxElementSelected") == 0) {
    OnElementSelected(command);
  } else if (name.Strcmp("showContextMenu") == 0) {
    ShowContextMenu(command);
  } else if (name.Strcmp("menuItemClicked") == 0) {
    RunCommand(command);
  } else if (name.Strcmp("menuItemClickedEnd") == 0) {
    CommandDone(command);
  } else if (name.Strcmp("orvaEngine_datosModificados") == 0) {
    // Rows hold element pointers, so changed data calls for rows built from the parent's present
    // children.
    Fill();
  } else if (name.Strcmp("cancel") == 0) {
    Answer(0, nullptr, 0);
  } else {
    // The return value is true even for an unknown name; handled is what tells the caller.
    command.handled = false;
  }
  return true;
}

void TPageListas::OnElementSelected(TPDAUIEngineCommand& command) {
  const int selected = lstItems->selectedIndex;
  // Without a valid row the menu still opens, for the parent. The copied command keeps the
  // position of the tap and changes only the name. A valid row with flags such as 4 matches
  // neither branch, and nothing happens.
  if (!ValidRow(selected) || listFlags == 0) {
    TPDAUIEngineCommand menu = command;
    menu.name = "showContextMenu";
    ShowContextMenu(menu);
  } else if (IsAnswerFlag(listFlags)) {
    Answer(1, reinterpret_cast<TElementoGPS*>(lstItems->items[selected].data), 1);
  }
}

void TPageListas::Answer(int32_t flag, TElementoGPS* element, uint8_t closeResult) {
  // The engine gets its answer before the page closes. Cancel sends 0 and null and closes with 0;
  // a chosen row sends 1 and its element and closes with 1; a closing command sends 0 and null but
  // closes with 1.
  application->engine.EndLists(parentElement, flag, element);
  Close(closeResult);
}

void TPageListas::ShowContextMenu(const TPDAUIEngineCommand& command) {
  const int selected = lstItems->selectedIndex;
  TElementoGPS* element = ValidRow(selected) ? reinterpret_cast<TElementoGPS*>(lstItems->items[selected].data)
                          : ParentGone()     ? nullptr
                                             : parentElement;
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr) return;
  // RunCommand passes no element along, so the target is recorded here, before the command list is
  // asked for. A null element leaves the earlier selection in place.
  if (element != nullptr) viewer->datos.selectedElement = element;
  commands.Vacia();
  viewer->Get_Context_Menu_List(contextMenuKind, element, commands);
  ctmContextMenu->RemoveAllChildren();
  // The new menu items point at the entries of commands, which must therefore stay unchanged until
  // the next menu is built.
  BuildListMenu(*application, *ctmContextMenu, commands, 0, "menuItemClicked");
  if (ctmContextMenu->children.count > 0)
    ctmContextMenu->Show(command.x, command.y, ctmContextMenu->onHideCommand);
}

void TPageListas::RunCommand(TPDAUIEngineCommand& command) {
  auto* menuItem = dynamic_cast<TPDAUIEngineElementMenuItem*>(command.sender);
  TItemComanda* item = menuItem != nullptr ? menuItem->commandItem : nullptr;
  if (item == nullptr) return;
  // The item's address travels as the reply's data, which is how CommandDone learns which command
  // ended.
  TPDAUIEngineCommand reply(this, "menuItemClickedEnd", reinterpret_cast<intptr_t>(item));
  DString parameter = item->parameter;
  application->ExecuteCommand(item->id, &reply, -1, &parameter, intptr_t{0}, intptr_t{0}, nullptr,
                              intptr_t{0});
}

void TPageListas::CommandDone(const TPDAUIEngineCommand& command) {
  auto* item = reinterpret_cast<TItemComanda*>(command.data);
  // A result of 0 leaves the rows and the selection as they were.
  if (command.result == 0 || item == nullptr) return;
  if (ComandaCierraMenu(item->id))
    Answer(0, nullptr, 1);
  else
    Fill();
}
