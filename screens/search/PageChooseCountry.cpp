/*
 * Lets the user pick one country from a list supplied by the engine. Load fills the list and
 * remembers the current row, and a selection change moves the check mark and decides whether OK is
 * enabled. "ok" stores the row's label and closes with 1, while "cancel" closes with 0. The
 * methods share row indexes into lstItems, so its order must not change while the page is open.
 */
#include "screens/search/PageChooseCountry.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/widgets/ListBox.h"

TPageChooseCountry::TPageChooseCountry(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageChooseCountry"),
      lstItems(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr),
      initialIndex(-1) {}

TPageChooseCountry::~TPageChooseCountry() = default;

void TPageChooseCountry::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                              TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  initialIndex = -1;
  Vector<DString> names(4, 4);
  int32_t current = 0;  // an engine that leaves it marks the first row
  application->engine.GetCountryList(names, current);
  for (int i = 0; i < names.count; i++) {
    TPDAUIEngineElementListBox::ListBoxItem row(names[i], nullptr, 0);
    row.checked = i == current;
    lstItems->items.Inserta(&row);
    // If current matches no row, initialIndex stays -1 and any valid row can be confirmed later.
    if (i == current) lstItems->selectedIndex = initialIndex = i;
  }
  btnOk->enabled = false;
  Relayout();
  lstItems->ScrollToItem(lstItems->selectedIndex);
}

bool TPageChooseCountry::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    lstItems->ScrollToItem(lstItems->selectedIndex);
    Invalidate();
  } else if (name.Strcmp("listBoxElementSelectedIndexChanged") == 0) {
    OnSelectionChanged();
  } else if (name.Strcmp("ok") == 0) {
    int row = lstItems->selectedIndex;
    // The event counts as handled but the page stays open, and chosenCountry is left alone.
    if (row < 0 || row >= lstItems->items.count) return true;
    // Stored before Close, so the name is in place when the opener gets its reply.
    chosenCountry = lstItems->items[row].label;
    Close(1);
  } else if (name.Strcmp("cancel") == 0) {
    Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// Exactly one check mark, on the selected row; the country current at load is no choice.
void TPageChooseCountry::OnSelectionChanged() {
  int row = lstItems->selectedIndex;
  // Going back to the initial row disables the button again: with initialIndex 2, selecting row 5
  // enables it and row 2 does not.
  btnOk->enabled = row >= 0 && row < lstItems->items.count && row != initialIndex;
  for (int i = 0; i < lstItems->items.count; i++) lstItems->items[i].checked = i == row;
  Invalidate();
}
