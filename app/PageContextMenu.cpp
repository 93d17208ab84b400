/*
 * Shows an existing menu as lists on a slider with two cards: card 0 for the menu's items, card 1
 * for the submenu of one of them. Fill turns menu items into rows, and each row keeps a pointer to
 * its item, so a choice is handed back to that item, which raises the command itself. The source
 * menu and its items must therefore stay alive while the rows are in use. Replies that come back
 * go through PassMenuReply, which may close the page.
 */
#include "app/PageContextMenu.h"

#include "app/LumtraApp.h"
#include "app/MenuReply.h"
#include "platform/engine/Comandas.h"
#include "platform/engine/ComandasOrvane.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/SliderBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/Menu.h"
#include "uiengine/widgets/MenuItem.h"

namespace {

const char kCommandIconPrefix[] = "commonCommand";
const char kCommandIconStrip[] = "toolbar_orva_lm";
constexpr int kCommandIconCell = 16;

using Row = TPDAUIEngineElementListBox::ListBoxItem;

TPDAUIEngineElementMenuItem* ItemOf(const Row& row) {
  return reinterpret_cast<TPDAUIEngineElementMenuItem*>(row.data);
}

// Judged by the engine's command entry, not by the element; whether a submenu element really
// exists is checked separately in OpenSubItems.
bool HasSubItems(const TPDAUIEngineElementMenuItem& item) {
  return item.commandItem != nullptr && item.commandItem->HasSubItems();
}

// A skin's own item: it shows as the menu shows it.
bool PlainRow(TPDAUIEngineElementMenuItem& item, Row& row) {
  // An item without a command would do nothing when chosen, so it gets no row, like a hidden one.
  if (item.onCommand.Length() == 0 || !item.visible) return false;
  row.label = item.label;
  row.label.Primera_Letra_Mayusculas();
  row.checked = item.checked != 0;
  row.showCheckBox = item.showcheck;
  row.enabled = item.enabled;
  return true;
}

// Command 130 looks for "commonCommand130" and, if found, "commonCommand130Pressed". Otherwise the
// image comes from the icon strip, without a pressed variant, and stays null when the command has
// no cell there.
void SetCommandImage(TPDAUIEngineResourceCache& images, int32_t id, Row& row) {
  DString name(kCommandIconPrefix);
  name << id;
  row.image = images.GetImage(name, false, false);
  if (row.image != nullptr) {
    name << "Pressed";
    row.imagePressed = images.GetImage(name, false, false);
    return;
  }
  const int32_t cell = IDiconComanda(id, false, false);
  if (cell != -1)
    row.image = images.GetImageCell(kCommandIconStrip, cell, kCommandIconCell, kCommandIconCell, false);
}

// Returns whether the row is to be shown. The states are asked from the engine here and not read
// from the menu item, whose own flags may date from its last refresh.
bool CommandRow(TOrvaneEngineInterface& facade, TPDAUIEngineResourceCache& images, TItemComanda& entry,
                Row& row) {
  if (entry.id == cmdSeparator) return false;
  row.label = entry.Nombre;
  facade.Sustituye_Id_Idioma(row.label);
  row.label.Elimina_Umpersand();
  row.label.Primera_Letra_Mayusculas();
  SetCommandImage(images, entry.id, row);
  int32_t showCheck = 0, checked = 0;
  // These defaults hold when there is no viewer to ask: the row shows, enabled and without a check
  // box.
  bool visible = true, enabled = true;
  if (facade.viewer != nullptr)
    facade.viewer->GetCommandState(entry.id, showCheck, checked, visible, enabled, entry.parameter.c_str());
  row.showCheckBox = showCheck != 0;
  row.checked = checked != 0;
  row.enabled = enabled;
  row.showMoreArrow = entry.HasSubItems();
  return visible;
}

// The item raises its command in its own page, as if it had been tapped there.
void ReleaseOver(TPDAUIEngineElementMenuItem& item) {
  bool handled = false;
  item.OnMouseUp(0, 0, 0, &handled);
}

}  // namespace

TPageContextMenu::TPageContextMenu(TLumtraApp* owner, TPDAUIEngineElementMenu* source)
    : TLumtraScreen(owner, "TPageContextMenu"), menu(source) {}

TPageContextMenu::~TPageContextMenu() = default;

void TPageContextMenu::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                            TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  slbSliderBox = dynamic_cast<TPDAUIEngineElementSliderBox*>(FindElementById("slbSliderBox", true));
  boxItems = FindElementById("boxItems", true);
  boxSubItems = FindElementById("boxSubItems", true);
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  lstSubItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstSubItems", true));
  imgSubItemsTitle = FindElementById("imgSubItemsTitle", true);
  lblSubItemsTitle = FindElementById("lblSubItemsTitle", true);
  btnCancel = FindElementById("btnCancel", true);
  // A skin may lack elements. Without both lists and the slider there is nothing to fill, and the
  // page is left as loaded.
  if (lstItems == nullptr || lstSubItems == nullptr || slbSliderBox == nullptr) return;
  Fill(lstItems, menu);
  slbSliderBox->SetCurrentIndex(0);
}

// Rebuilds a list from scratch, for either card. Children that are no menu items, such as
// separators, are passed over, so a row's index can differ from the child's index in the menu; use
// the row's data to get back to the item.
void TPageContextMenu::Fill(TPDAUIEngineElementListBox* list, TPDAUIEngineElementMenu* source) {
  list->items.Vacia(true);
  if (source != nullptr) {
    for (int i = 0; i < source->children.count; i++) {
      auto* item = dynamic_cast<TPDAUIEngineElementMenuItem*>(source->children[i]);
      if (item == nullptr) continue;
      Row row;
      row.data = reinterpret_cast<intptr_t>(item);
      // A skin's own item has no command entry to ask the engine about, so its row is made from
      // the element itself.
      const bool shown = item->commandItem == nullptr
                             ? PlainRow(*item, row)
                             : CommandRow(application->engine, resources, *item->commandItem, row);
      if (shown) list->items.Inserta(&row, -1);
    }
  }
  list->selectedIndex = -1;
  if (!focusToFirstVisibleElementOnLoad) return;
  // Picks the first row that can be used: with row 0 disabled and row 1 enabled, the selection is
  // 1. If none is enabled it stays -1 and the list takes no focus.
  for (int i = 0; i < list->items.count; i++) {
    if (!list->items[i].enabled) continue;
    list->selectedIndex = i;
    SetFocus(list, false);
    break;
  }
}

bool TPageContextMenu::OnEvent(TPDAUIEngineCommand& command) {
  // Nothing to do, but the branch keeps the event from reaching PassMenuReply at the end of the
  // chain.
  if (Is(command, "load")) {
  } else if (Is(command, "menuItemClicked")) {
    OnItemChosen(command);
  } else if (Is(command, "orvaEngine_datosModificados")) {
    Close(1);
  } else if (Is(command, "cancel")) {
    OnCancel();
  } else {
    PassMenuReply(*this, command);
  }
  return true;
}

void TPageContextMenu::OnItemChosen(TPDAUIEngineCommand& command) {
  if (lstItems == nullptr || lstSubItems == nullptr) return;
  // Both lists raise the same event; the sender tells which card the choice was made on.
  if (command.sender == lstItems) {
    const int row = lstItems->selectedIndex;
    // The selection is -1 when no row is chosen, and would otherwise be used as an index.
    if (row < 0 || row >= lstItems->items.count) return;
    TPDAUIEngineElementMenuItem* item = ItemOf(lstItems->items[row]);
    if (HasSubItems(*item))
      OpenSubItems(row);
    else
      ReleaseOver(*item);
  } else if (command.sender == lstSubItems) {
    const int row = lstSubItems->selectedIndex;
    if (row < 0 || row >= lstSubItems->items.count) return;
    TPDAUIEngineElementMenuItem* item = ItemOf(lstSubItems->items[row]);
    // One submenu level only.
    if (!HasSubItems(*item)) ReleaseOver(*item);
  }
}

// The row must be a valid index into lstItems, as OnItemChosen has checked. The second list is
// filled before its card is shown, and its heading repeats the label and image of the chosen row.
void TPageContextMenu::OpenSubItems(int row) {
  TPDAUIEngineElementMenuItem* item = ItemOf(lstItems->items[row]);
  TPDAUIEngineElementMenu* submenu = item->GetSubmenu();
  if (submenu == nullptr) return;
  Fill(lstSubItems, submenu);
  lblSubItemsTitle->label = lstItems->items[row].label;
  imgSubItemsTitle->image = lstItems->items[row].image;
  slbSliderBox->SetCurrentIndex(1);
  SetFocus(lstSubItems, false);
  Relayout();
}

// Cancel goes back one step: from the submenu card to the first card, and from there out of the
// page with result 0. OpenSubItems leaves the first list's rows alone, so they need no refilling
// here.
void TPageContextMenu::OnCancel() {
  if (slbSliderBox == nullptr || slbSliderBox->layoutCardIndex == 0) {
    Close(0);
    return;
  }
  slbSliderBox->SetCurrentIndex(0);
  SetFocus(lstItems, false);
  Relayout();
  Invalidate();
}
