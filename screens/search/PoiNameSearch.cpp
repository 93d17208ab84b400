/*
 * Lists the engine's points of interest for a typed name and acts on the chosen one. OnEvent turns
 * keys into edits of txtName, and Search rebuilds the rows, the results and the keyboard's allowed
 * characters from that text. Selecting a row copies its place into chosenPlace; OK then leads
 * through OpenChosen, for some places a further page, and OnOkEnd to ActOnPurpose.
 * FindSearchElements must run before these handlers, which use the widgets without null checks.
 */
#include "screens/search/PoiNameSearch.h"

#include "app/CountFormatter.h"
#include "app/KeyTyping.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/search/PageMenuPOISByNameDetails.h"
#include "screens/search/Placeholder.h"
#include "screens/search/PoiRows.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {

constexpr int kKeyBack = 8;
// Modes for Geocode_a_Coords: Search lists matches with the first, OnOkEnd fills in the chosen
// place with the second.
constexpr int kSearchByName = 0;
constexpr int kCompleteByName = 1;

}  // namespace

TPoiNameSearchPage::TPoiNameSearchPage(TLumtraApp* owner, const char* className, const DString& pageTitle,
                                       int pagePurpose, const DString& file)
    : TLumtraScreen(owner, className),
      lblTitle(nullptr),
      txtName(nullptr),
      lstItems(nullptr),
      lblFooter(nullptr),
      kbbKeyboardBox(nullptr),
      btnOk(nullptr),
      btnDetails(nullptr),
      btnCancel(nullptr),
      title(pageTitle),
      purpose(pagePurpose),
      mapFile(file),
      results(5, 10, true),
      selection_(owner) {}

TPoiNameSearchPage::~TPoiNameSearchPage() = default;

void TPoiNameSearchPage::FindSearchElements() {
  lblTitle = FindElementById("lblTitle", true);
  txtName = dynamic_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtName", true));
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  lblFooter = FindElementById("lblFooter", true);
  kbbKeyboardBox = dynamic_cast<TPDAUIEngineElementKeyboardBox*>(FindElementById("kbbKeyboardBox", true));
  btnOk = FindElementById("btnOk", true);
  btnDetails = FindElementById("btnDetails", true);
  btnCancel = FindElementById("btnCancel", true);
}

// Needs kbbKeyboardBox already found, though its single keys may be missing. Search turns the back
// key on again once there is text, but leaves the arrows alone.
void TPoiNameSearchPage::DisableEditKeys() {
  for (TPDAUIEngineElement* key :
       {kbbKeyboardBox->backKey, kbbKeyboardBox->leftKey, kbbKeyboardBox->rightKey})
    if (key != nullptr) key->enabled = false;
}

// Typing only edits the text; the list changes when "searchElements" arrives. The closing commands
// are ignored once the page is closed, so a late one cannot act on the place or close it again.
bool TPoiNameSearchPage::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("space") == 0) {
    TypeUnit(*txtName, u' ');
  } else if (name.Strcmp("back") == 0) {
    PressKey(*txtName, kKeyBack);
  } else if (IsTypedKey(name)) {
    TypeUnit(*txtName, TypedKeyCode(name));
  } else if (name.Strcmp("searchElements") == 0) {
    Search();
  } else if (name.Strcmp("listboxSelectedIndexChanged") == 0) {
    OnSelectionChanged();
  } else if (name.Strcmp("showDetails") == 0) {
    OnShowDetails();
  } else if (name.Strcmp("orvaEngine_datosModificados") == 0) {
    kbbKeyboardBox->RefreshKeys();
  } else if (name.Strcmp("ok") == 0) {
    if (!closed) OnOk();
  } else if (name.Strcmp("okEnd") == 0) {
    if (!closed) OnOkEnd(command);
  } else if (name.Strcmp("cancel") == 0) {
    if (!closed) OnCancel();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPoiNameSearchPage::Search() {
  // The rows hold pointers to the places in results, so they are emptied before the places are.
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  lstItems->scrollBar.position = 0;
  results.Vacia(true);
  TGeoCode query;
  query.nombrePunto = txtName->value;
  query.pais = mapFile;
  query.capa = QueryLayer();
  VectorP<TGeoCode> found(5, 10, false);
  DString allowed;
  TOrvaneEngineInterface& e = application->engine;
  int n = e.Geocode_a_Coords(query, found, kSearchByName, 10, allowed);
  if (n == 0) allowed = "*";
  kbbKeyboardBox->SetAllowedChars(allowed);
  for (int i = 0; i < found.count; i++) {
    TGeoCode* place = found[i];
    // Cleared before the row is built and the place copied, so the later look-up in OnOkEnd also
    // goes without the layer.
    if (!KeepResultLayers()) place->capa = 0;
    results.Inserta(place);
    TDibIG* image = PoiIcon(*place, resources);
    TPDAUIEngineElementListBox::ListBoxItem row(place->nombrePunto, image, place);
    row.description = PoiResultDescription(e.unidades, *place, true);
    row.showDescription = row.description.Length() > 0;
    lstItems->items.Inserta(&row);
  }
  lblFooter->label = FormatCount(engine->TranslateText("{E224}").c_str(), lstItems->items.count);
  kbbKeyboardBox->backKey->enabled = txtName->value.Length() > 0;
  if (lstItems->items.count == 0) {
    SetFocus(btnCancel, false);
  } else {
    lstItems->selectedIndex = 0;
    lstItems->ScrollToItem(0);
    SetFocus(lstItems, false);
  }
  // Leads to OnSelectionChanged, which sets OK and details; with no rows the index is still -1 and
  // both go off.
  RaiseCommand("listboxSelectedIndexChanged", 0, 0, false);
  Relayout();
  Invalidate();
}

bool TPoiNameSearchPage::HasSelection() const {
  // Row i stands for results[i], as Search fills both in step.
  return lstItems->selectedIndex >= 0 && lstItems->selectedIndex < results.count;
}

void TPoiNameSearchPage::OnSelectionChanged() {
  if (!HasSelection()) {
    btnOk->enabled = false;
    btnDetails->enabled = false;
  } else {
    // A copy, so the choice outlives the next search's emptying of results.
    chosenPlace = *results[lstItems->selectedIndex];
    btnOk->enabled = true;
    btnDetails->enabled = chosenPlace.grupo == 1;
  }
  Invalidate();
}

void TPoiNameSearchPage::OnShowDetails() {
  TGeoCode reference;
  TLumtraScreen* detail = application->CreateScreen("TPageMenuPOIDetail", {&chosenPlace, &reference, false});
  if (detail != nullptr) engine->ShowPage(detail, nullptr);
}

void TPoiNameSearchPage::OnOk() {
  if (!HasSelection()) return;
  chosenPlace.kind = kGeoPOI;
  OpenChosen(chosenPlace);
}

// A place with grupo 1 is final and goes straight to "okEnd", which reads chosenPlace and not this
// argument, so the two must already agree. Any other grupo opens a page of entries to choose from.
// Placeholders are ignored and the page stays open.
void TPoiNameSearchPage::OpenChosen(const TGeoCode& place) {
  if (IsPlaceholder(place.nombrePunto) || IsPlaceholder(place.ciudad)) return;
  if (place.grupo == 1) {
    TPDAUIEngineCommand end(this, "okEnd");
    OnEvent(end);
    return;
  }
  TGeoCode group = place;
  TLumtraScreen* entries = application->CreateScreen("TPageMenuPOISByNameDetails", {&group});
  if (entries == nullptr) return;
  // The entries page reports back under the same command name; OnOkEnd tells the two cases apart
  // by the sender.
  entries->closeCommand.name = "okEnd";
  engine->ShowPage(entries, nullptr);
}

void TPoiNameSearchPage::OnOkEnd(TPDAUIEngineCommand& command) {
  if (command.sender != this) {
    auto* entries = dynamic_cast<TPageMenuPOISByNameDetails*>(command.sender);
    // Result 0 means the entries page gave no choice: this page stays open with its selection.
    if (entries == nullptr || command.result == 0) return;
    chosenPlace = entries->chosenEntry;
  }
  VectorP<TGeoCode> found(2, 4, true);
  DString text;
  if (application->engine.Geocode_a_Coords(chosenPlace, found, kCompleteByName, 10, text) > 0 &&
      found.count > 0)
    chosenPlace = *found[0];
  // Set again because the completed place, when one is found, has overwritten the whole of
  // chosenPlace.
  chosenPlace.kind = kGeoPOI;
  ActOnPurpose();
}

void TPoiNameSearchPage::ActOnPurpose() {
  TOrvaneEngineInterface& e = application->engine;
  switch (purpose) {
    case PoiGoTo:
      e.Moving_Map_Goto_Geocode(chosenPlace);
      break;
    case PoiAnswerEngine:
      answered_ = true;
      e.EndAskGeoCode(true, chosenPlace);
      break;
    // The opener reads chosenPlace itself, through RepliedPlace.
    case PoiKeepForOpener:
      break;
    case PoiShowOnMap:
      selection_.Select(&chosenPlace);
      application->ExecuteCommand(cmdZoomToIt, nullptr, -1);
      // Returns without closing, so the user can go on choosing from the list.
      return;
    default:
      return;
  }
  Close(1);
}

void TPoiNameSearchPage::OnCancel() {
  chosenPlace.kind = kGeoPOI;
  // The engine's question gets one answer: false here, unless ActOnPurpose has already given the
  // place.
  if (purpose == PoiAnswerEngine && !answered_) {
    answered_ = true;
    application->engine.EndAskGeoCode(false, TGeoCode());
  }
  Close(0);
}
