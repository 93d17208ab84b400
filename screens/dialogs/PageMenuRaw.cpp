/*
 * Lists the commands of one menu level and acts on the selected row. Load finds the elements and
 * calls Fill, which takes the parent's submenu or, without a parent, the list that the settings
 * choose, and makes a row for each command. A row holds a pointer to its command item, and OnOk
 * reads it back to open a submenu page or run the command. The items are not copied, so they have
 * to outlive the rows. The engine's notice of changed data runs Fill again to bring ticks and
 * states up to date.
 */
#include "screens/dialogs/PageMenuRaw.h"

#include "app/LumtraApp.h"
#include "app/MenuEntries.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

const char TPageMenuRaw::kDescription[] =
    "Lorem Ipsum is simply dummy text of the printing and typesetting industry. Lorem Ipsum has been the "
    "industry's standard dummy text ever since the 1500s, when an unknown printer took a galley of type and "
    "scrambled it to make a type specimen book. It has survived not only five centuries, but also the leap "
    "into electronic";

TPageMenuRaw::TPageMenuRaw(TLumtraApp* owner, TItemComanda* parent)
    : TLumtraScreen(owner, "TPageMenuRaw"), parentItem(parent) {}

TPageMenuRaw::~TPageMenuRaw() = default;

void TPageMenuRaw::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                        TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  boxCaption = FindElementById("boxCaption", true);
  // Null when the element is missing or of another kind; Fill and OnOk test for that.
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  Fill();
}

// The same choice as the main menu's.
TVectorComandas* TPageMenuRaw::TopLevelList() {
  TOrvaneEngineInterface& facade = application->engine;
  // On-road mode is asked first and wins: with it set, list 0 is used even if the routing mode is
  // 3. Off road, mode 3 gives list 2 and other modes list 1.
  if (facade.config.onRoadMode != 0) return &facade.commandLists[0];
  if (facade.config.routingMode.GetValor() == 3) return &facade.commandLists[2];
  return &facade.commandLists[1];
}

void TPageMenuRaw::Fill() {
  if (lstItems == nullptr || lblTitle == nullptr) return;
  if (parentItem != nullptr) {
    shownList = &parentItem->subItems;
    lblTitle->label = engine->TranslateText(parentItem->Nombre);
  } else {
    // Chosen anew at each call, so a refill at the top level follows a change of mode.
    shownList = TopLevelList();
    lblTitle->label = engine->TranslateText("{G86}");
  }
  // Without this, each refill would add the rows a second time.
  lstItems->items.Vacia(true);
  // Hide markers are the icon menus': every command keeps its row here.
  for (int i = 0; i < shownList->Count(); i++) AppendRow((*shownList)[i]);
  Invalidate();
}

void TPageMenuRaw::AppendRow(TItemComanda& item) {
  TOrvaneEngineInterface& facade = application->engine;
  DString label = MenuEntryLabel(facade, item.Nombre);
  DString icon = MenuIconName(item);
  // The 3D row shows its state through its picture: an icon "x" becomes "xChecked" in mode 1,
  // "xChecked2" in mode 2 and stays "x" otherwise.
  if (item.id == cmd3DView) {
    const int mode = facade.Get3DMode();
    if (mode == 1) icon << "Checked";
    if (mode == 2) icon << "Checked2";
  }
  TPDAUIEngineElementListBox::ListBoxItem row(label, resources.GetImage(icon, false, false), &item);
  // These zeros stand when there is no viewer to ask: no check box, and visibility and enabling
  // stay as the row was made.
  int32_t checkStyle = 0, checked = 0;
  if (facade.viewer != nullptr)
    facade.viewer->GetCommandState(item.id, checkStyle, checked, row.visible, row.enabled,
                                   item.parameter.c_str());
  // Inverted items show the opposite: a state of 1 gives no tick and 0 gives one. Comparing with
  // zero first makes any other value count as set.
  row.checked = (checked != 0) != item.invert;
  row.showCheckBox = checkStyle == 1;
  row.description = kDescription;
  lstItems->items.Inserta(&row, -1);
}

bool TPageMenuRaw::OnEvent(TPDAUIEngineCommand& command) {
  // Accepted with nothing to do; the empty branch keeps them from the last one, which would mark
  // them unhandled.
  if (Is(command, "load") || Is(command, "okEnd")) {
  } else if (Is(command, "orvaEngine_datosModificados")) {
    Fill();
  } else if (Is(command, "ok")) {
    OnOk();
  } else if (Is(command, "cancel")) {
    Close(0);
  } else if (Is(command, "returnToMap")) {
    engine->CloseAllPagesToRoot();
  } else {
    command.handled = false;
  }
  return true;
}

void TPageMenuRaw::OnOk() {
  if (lstItems == nullptr) return;
  const int selected = lstItems->selectedIndex;
  // Covers an empty list, no selection and an index left from a longer list.
  if (selected < 0 || selected >= lstItems->items.count) return;
  auto* item = reinterpret_cast<TItemComanda*>(lstItems->items[selected].data);
  if (item == nullptr) return;
  if (item->HasSubItems()) {
    engine->ShowPage(new TPageMenuRaw(application, item), nullptr);
    return;
  }
  // The reply names this page and carries the item, so the answer can be matched to its command.
  TPDAUIEngineCommand reply(this, "okEnd", reinterpret_cast<intptr_t>(item));
  const DString parameter = item->parameter;
  // An empty parameter is passed as null and not as an empty text.
  application->ExecuteCommand(item->id, &reply, -1, parameter.Length() > 0 ? &parameter : nullptr,
                              intptr_t{0}, intptr_t{0}, nullptr, intptr_t{0});
}
