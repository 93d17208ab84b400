/*
 * Opens up a name-search result that stands for several places of one name. "load" runs Fill,
 * which searches the engine for the group's name, adds the city at each position and fills entries
 * and the list in step. A selection change copies the entry to chosenEntry, the place both the
 * detail page and the opener use.
 */
#include "screens/search/PageMenuPOISByNameDetails.h"

#include "app/CountFormatter.h"
#include "app/LumtraApp.h"
#include "screens/search/PoiRows.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

namespace {
constexpr int kSearchByName = 0;
constexpr int kAddressAt = 16;
constexpr int kMoreThanTheGroup = 10;
}  // namespace

TPageMenuPOISByNameDetails::TPageMenuPOISByNameDetails(TLumtraApp* owner, const TGeoCode& groupPlace)
    : TLumtraScreen(owner, "TPageMenuPOISByNameDetails"),
      lblTitle(nullptr),
      lstItems(nullptr),
      lblFooter(nullptr),
      btnOk(nullptr),
      btnDetails(nullptr),
      btnCancel(nullptr),
      group(groupPlace),
      entries(5, 10, true) {}

TPageMenuPOISByNameDetails::~TPageMenuPOISByNameDetails() = default;

void TPageMenuPOISByNameDetails::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                      TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  lblFooter = FindElementById("lblFooter", true);
  btnOk = FindElementById("btnOk", true);
  btnDetails = FindElementById("btnDetails", true);
  btnCancel = FindElementById("btnCancel", true);
}

bool TPageMenuPOISByNameDetails::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    Fill();
  } else if (name.Strcmp("listboxSelectedIndexChanged") == 0) {
    const bool selected = HasSelection();
    btnOk->enabled = selected;
    btnDetails->enabled = selected;
    // A copy, so the choice does not depend on entries, which frees its places when it is
    // refilled. Without a selection the old copy remains, which is why details and OK check
    // HasSelection first.
    if (selected) chosenEntry = *entries[lstItems->selectedIndex];
    Invalidate();
  } else if (name.Strcmp("showDetails") == 0) {
    if (!HasSelection()) return true;
    // The detail page expects a reference, but this list has none: an empty one is passed, and
    // false keeps the place from being completed at its position.
    TGeoCode reference;
    TLumtraScreen* detail =
        application->CreateScreen("TPageMenuPOIDetail", {&chosenEntry, &reference, false});
    if (detail == nullptr) return true;
    detail->closeCommand.name = "showDetailsEnd";
    engine->ShowPage(detail, nullptr);
  } else if (name.Strcmp("showDetailsEnd") == 0) {
  } else if (name.Strcmp("ok") == 0) {
    // Without an entry the opener would act on an empty place.
    if (HasSelection() && !closed) Close(1);
  } else if (name.Strcmp("cancel") == 0) {
    if (!closed) Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

bool TPageMenuPOISByNameDetails::HasSelection() const {
  return lstItems->selectedIndex >= 0 && lstItems->selectedIndex < entries.count;
}

void TPageMenuPOISByNameDetails::Fill() {
  // The rows point into entries, so they are cleared before entries frees its places.
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  lstItems->scrollBar.position = 0;
  entries.Vacia(true);
  // Marks the position in the page's own copy as undefined before the search by name; the opener's
  // place is not touched.
  group.coord.MarcaSinDefinir();
  TOrvaneEngineInterface& e = application->engine;
  VectorP<TGeoCode> found(5, 10, true);
  DString next;
  // The number of places wanted is the group's size plus a margin: a group of 4 asks for 14.
  if (e.Geocode_a_Coords(group, found, kSearchByName, group.grupo + kMoreThanTheGroup, next) > 0) {
    for (int i = 0; i < found.count; i++) {
      // found owns its places and frees them on return, so each is copied into entries, which
      // lives as long as the page.
      auto* entry = new TGeoCode(*found[i]);
      TGeoCode address;
      // The address is looked up just for an entry that has a position. If the lookup fails or
      // gives no city, the entry keeps the city the search returned.
      if (entry->TieneCoord() && e.Coords_a_Geocode(entry->coord, 0, address, kAddressAt, 0, 0, -1.0) &&
          address.ciudad.Length() > 0)
        entry->ciudad = address.ciudad;
      entries.Inserta(entry);
      DString label = entry->nombrePunto;
      // The city tells apart places of the same name: "Museo" in "Toledo" reads "Museo - Toledo",
      // and without a city the name stands alone.
      if (entry->ciudad.Length() > 0) label << " - " << entry->ciudad;
      TDibIG* image = PoiIcon(*entry, resources);
      TPDAUIEngineElementListBox::ListBoxItem row(label, image, entry);
      row.description = PoiResultDescription(e.unidades, *entry, false);
      row.showDescription = row.description.Length() > 0;
      lstItems->items.Inserta(&row);
    }
    lblFooter->label = FormatCount(engine->TranslateText("{E224}").c_str(), lstItems->items.count);
  }
  if (lstItems->items.count == 0) {
    // The focus moves only where the page is allowed to take it on loading; the row selection
    // above does not depend on that.
    if (focusToFirstVisibleElementOnLoad) SetFocus(btnCancel, false);
  } else {
    lstItems->selectedIndex = 0;
    lstItems->ScrollToItem(0);
    if (focusToFirstVisibleElementOnLoad) SetFocus(lstItems, false);
  }
  // selectedIndex was set directly, so the command is raised by hand: its handler sets the buttons
  // and fills chosenEntry for the first row.
  RaiseCommand("listboxSelectedIndexChanged", 0, 0, false);
  Relayout();
  Invalidate();
}
