/*
 * Shows the favourites list as filtered rows and turns the chosen row back into a place. Load
 * looks up the widgets and fills the rows, and later events arrive by name in OnEvent, which
 * refills, confirms or closes. Each row's value is an index into the engine's list, so the rows
 * are good only while that list keeps its order, and Fill must run again after a change.
 */
#include "screens/search/PageMenuMyDestinations.h"

#include "app/CountFormatter.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/search/PlaceRows.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {}  // namespace

TPageMenuMyDestinations::TPageMenuMyDestinations(TLumtraApp* owner, int placePurpose)
    : TLumtraScreen(owner, "TPageMenuMyDestinations"), purpose(placePurpose) {}

TPageMenuMyDestinations::~TPageMenuMyDestinations() = default;

void TPageMenuMyDestinations::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                   TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  txtFilter = static_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtFilter", true));
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  // Must exist before Fill below, which uses it without a check.
  placeRows_ = std::make_unique<PlaceRowFiller>();
  lblInfo = FindElementById("lblInfo", true);
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  Fill(txtFilter->value);
  if (focusToFirstVisibleElementOnLoad) SetFocus(lstItems->items.count > 0 ? lstItems : btnCancel, false);
  btnOk->enabled = lstItems->selectedIndex >= 0;
}

void TPageMenuMyDestinations::Fill(const DString& filter) {
  TListaGeoCodes* list = application->engine.GetMyDestinations(listType);
  if (list != nullptr) {
    // Sort first: the rows store indexes into this list, so sorting after the fill would leave
    // them pointing at other places.
    list->SortBy(0);
    placeRows_->Fill(*engine, resources, *list, filter, *lstItems);
  } else {
    lstItems->items.Vacia(true);
  }
  lstItems->selectedIndex = lstItems->items.count > 0 ? 0 : -1;
  lstItems->ScrollToItem(0);
  DString info("(");
  info << FormatCount(engine->TranslateText("{E224}").c_str(), lstItems->items.count) << ")";
  lblInfo->label = info;
  btnOk->enabled = lstItems->selectedIndex >= 0;
  Relayout();
  Invalidate();
}

bool TPageMenuMyDestinations::OnEvent(TPDAUIEngineCommand& command) {
  // "load" is accepted without work because Load has already filled the list; names not handled
  // here go to the base class.
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
  } else if (name.Strcmp("listBoxElementSelectedIndexChanged") == 0) {
    btnOk->enabled = lstItems->selectedIndex >= 0;
    Invalidate();
  } else if (name.Strcmp("refresh") == 0) {
    Fill(txtFilter->value);
  } else if (name.Strcmp("edit") == 0) {
    // The manager gets "refresh" as its reply command, which brings control back to Fill with the
    // text still in the filter box.
    TPDAUIEngineCommand reply(this, "refresh");
    application->ExecuteCommand(cmdDestinationsManager, &reply, -1);
  } else if (name.Strcmp("ok") == 0) {
    OnOk();
  } else if (name.Strcmp("cancel") == 0) {
    Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageMenuMyDestinations::OnOk() {
  const int row = lstItems->selectedIndex;
  TListaGeoCodes* list = application->engine.GetMyDestinations(listType);
  if (row < 0 || row >= lstItems->items.count || list == nullptr) return;
  // With a filter, row and entry differ: row 0 may carry value 5, so the place is list entry 5,
  // not entry 0.
  const int entry = lstItems->items[row].value;
  if (entry < 0 || entry >= list->count) return;
  chosenPlace = *(*list)[entry];
  chosenPlace.kind = kGeoFavorito;
  if (purpose == 0) {
    application->engine.Moving_Map_Goto_Geocode(chosenPlace);
    Close(1);
  } else if (purpose == 1) {
    Close(1);
  }
}
