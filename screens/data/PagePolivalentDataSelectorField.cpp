/*
 * Lets the user pick a data field from a list and writes it into the stored layout at the place
 * the opener named. The list is filled once on loading, a second time if the current field is
 * missing from it, and again when the show/hide button is used, keeping the selection where it
 * can. Confirming rewrites the layout, and the closing result tells the opener whether anything
 * was replaced.
 */
#include "screens/data/PagePolivalentDataSelectorField.h"

#include <string>

#include "app/DataFieldLayout.h"
#include "app/LumtraApp.h"
#include "platform/engine/ElementoGPS.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/Button.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr int kCommonFields = 1;
constexpr int kAllFields = 3;

}  // namespace

TPagePolivalentDataSelectorField::TPagePolivalentDataSelectorField(TLumtraApp* owner, int slot, int field)
    : TLumtraScreen(owner, "TPagePolivalentDataSelectorField"), slotReference(slot), currentField(field) {}

TPagePolivalentDataSelectorField::~TPagePolivalentDataSelectorField() = default;

void TPagePolivalentDataSelectorField::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                            TPDAUIEngineElement* parentElement, TPDAUIEngineXml*,
                                            TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnShowHideAll = dynamic_cast<TPDAUIEngineElementButton*>(FindElementById("btnShowHideAll", true));
  FillList();
  // A field outside the common ones is only found among all fields.
  if (lstItems->selectedIndex < 0) {
    // Flips the button as a click would, so its look agrees with the longer or shorter list now
    // shown.
    btnShowHideAll->pressed = !btnShowHideAll->pressed;
    FillList();
  }
}

// Refills the list for the button's state and selects the wanted field again.
void TPagePolivalentDataSelectorField::FillList() {
  TCampos fields;
  fields.Set_Campos_Disponibles_MovingMap(btnShowHideAll->pressed ? kAllFields : kCommonFields);
  const int selected = lstItems->selectedIndex;
  // Read before the list is emptied. The first filling has no selection and takes the current
  // field; later ones keep the user's choice.
  const int wanted = selected >= 0 && selected < lstItems->items.count
                         ? static_cast<int>(lstItems->items[selected].data)
                         : currentField;
  lstItems->items.Vacia(true);
  // Stays -1 when the wanted field is not in this set, which is what Load tests.
  lstItems->selectedIndex = -1;
  for (int i = 0; i < fields.count; i++) {
    const int32_t id = fields[i];
    TPDAUIEngineElementListBox::ListBoxItem item;
    application->engine.Nombre_Campo(static_cast<TEnumCampo>(id), item.label, 0);
    item.data = id;
    lstItems->items.Inserta(&item, -1);
    if (id == wanted) lstItems->selectedIndex = lstItems->items.count - 1;
  }
  Relayout();
  // Comes after the layout is redone, so that the scrolling works on the new rows.
  if (lstItems->selectedIndex >= 0) lstItems->ScrollToItem(lstItems->selectedIndex);
}

bool TPagePolivalentDataSelectorField::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
  } else if (Is(command, "showHideall")) {
    FillList();
    Invalidate();
  } else if (Is(command, "ok")) {
    const int selected = lstItems->selectedIndex;
    const bool chosen = selected >= 0 && selected < lstItems->items.count;
    // The order matters: without a valid selection the item is not read and nothing is written,
    // and the screen closes with 0.
    Close(chosen && WriteChoice(static_cast<int>(lstItems->items[selected].data)) ? 1 : 0);
  } else if (Is(command, "cancel")) {
    Close(0);
  } else {
    command.handled = false;
  }
  return true;
}

// Only the listed entries are rewritten; the ones past them are carried over unchanged.
bool TPagePolivalentDataSelectorField::WriteChoice(int chosen) {
  TConfiguracion& config = application->engine.config;
  TDataFieldLayout layout = ReadLayoutInForce(config);
  const std::string current = std::to_string(currentField);
  const std::string choice = std::to_string(chosen);
  // A reference of 515 is 2 x 256 + 3: entry 2, third slot, index 2.
  const size_t wantedEntry = static_cast<size_t>(slotReference / 256);
  // Slots count from 1, so a remainder of 0 gives -1 and matches no slot.
  const int slot = slotReference % 256 - 1;
  bool replaced = false;
  // The loop goes on after the replacement, so the listed entries all get their ids joined anew
  // and their colon set.
  for (size_t i = 0; i < layout.entries.size() && i < kListedLayoutEntries; i++) {
    TDataFieldEntry& entry = layout.entries[i];
    std::vector<std::string> ids = entry.IdTexts();
    // Reference 0 searches by field instead: the first match in layout order is replaced, and
    // later ones stay.
    if (!replaced && slotReference == 0) {
      for (std::string& id : ids) {
        if (id != current) continue;
        id = choice;
        replaced = true;
        break;
      }
    } else if (!replaced && i == wantedEntry && slot >= 0) {
      while (static_cast<int>(ids.size()) <= slot) ids.push_back(std::to_string(kEmptySlotField));
      // Short lists have been filled up by now. With two ids and index 4, positions 2 and 3 hold
      // kEmptySlotField and the choice takes position 4.
      ids[static_cast<size_t>(slot)] = choice;
      replaced = true;
    }
    std::string joined;
    for (size_t k = 0; k < ids.size(); k++) joined += (k > 0 ? "," : "") + ids[k];
    entry.ids = joined;
    entry.hasColon = true;
  }
  // The field was not found or the entry does not exist; the configuration is left as it was.
  if (!replaced) return false;
  StoreLayoutInForce(config, layout);
  application->NotifyDataModified();
  return true;
}
