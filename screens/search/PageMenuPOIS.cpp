/*
 * Searches a POI file around a reference place, lists the finds and hands on the chosen one
 * according to the purpose. The first "load" runs OnStart, which either takes a position from the
 * engine and lists at once, or opens the location chooser and then the category tree; both pages
 * come back through their close commands to OnEvent. Each new reference or category leads to Fill,
 * which rebuilds results and the list rows in step, so one index serves both. OnOk copies the
 * selected entry to chosenPlace, which an opener reads through RepliedPlace after a close with 1.
 */
#include "screens/search/PageMenuPOIS.h"

#include <cstdlib>
#include <cstring>

#include "app/CountFormatter.h"
#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/search/Placeholder.h"
#include "screens/search/PoiNameSearch.h"
#include "screens/search/PoiRows.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr int kCategoryRoot = 20;
constexpr int kNearby = 4;
constexpr int kChooseAnyNode = 1;

// Mode 0 searches around the car, 1 around the cursor, 2 around the place itself.
int ReferenceMode(const TGeoCode& place) {
  if (place.kind == kGeoPosicionActual) return 0;
  if (place.kind == kGeoCursor) return 1;
  return 2;
}

}  // namespace

TPageMenuPOIS::TPageMenuPOIS(TLumtraApp* owner, const DString& pageTitle, int pagePurpose,
                             const DString& file, const DString& numbers)
    : TLumtraScreen(owner, "TPageMenuPOIS"),
      lblTitle(nullptr),
      boxBodyHeader(nullptr),
      btnReference(nullptr),
      btnCategory(nullptr),
      lstItems(nullptr),
      lblFooter(nullptr),
      btnOk(nullptr),
      btnDetails(nullptr),
      btnCancel(nullptr),
      title(pageTitle),
      purpose(pagePurpose),
      categoryNumbers(numbers),
      mapFile(file),
      categoryRoot(nullptr),
      results(8, 16, true),
      resultElements(2, 8, false),
      askingAtStart(false),
      category(nullptr),
      selection_(owner) {
  // The category elements belong to the engine, so this vector does not own them; the places
  // vector owns what it receives and frees it when the constructor ends.
  VectorP<TElementoGPS> elements(2, 4, false);
  VectorP<TGeoCode> places(2, 4, true);
  owner->engine.GetProximityPOIS(kCategoryRoot, nullptr, 0, TGeoCode(), mapFile, elements, places);
  // The first element becomes the root handed to the category tree. With none found the root stays
  // null, OnChangeCategory does nothing and the start goes straight from the reference to the
  // list.
  if (elements.count > 0) categoryRoot = elements[0];
}

TPageMenuPOIS::~TPageMenuPOIS() = default;

void TPageMenuPOIS::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                         TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  boxBodyHeader = FindElementById("boxBodyHeader", true);
  btnReference = FindElementById("btnReference", true);
  btnCategory = FindElementById("btnCategory", true);
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  lblFooter = FindElementById("lblFooter", true);
  btnOk = FindElementById("btnOk", true);
  btnDetails = FindElementById("btnDetails", true);
  btnCancel = FindElementById("btnCancel", true);
  if (title.Length() > 0) lblTitle->label = title;
  boxBodyHeader->visible = true;
  // OnStart sets shown_, so the first Load passes this by. A later Load has new elements but the
  // page still holds its reference and category; Fill searches again and puts the selection back
  // on the first row.
  if (shown_) {
    // Rebuilt by the UI engine (a skin or orientation change): show what was chosen.
    if (category != nullptr) btnCategory->label = category->GetName();
    ShowReference();
    Fill();
    return;
  }
  // OK stays off until Fill raises the selection change, which sets it by HasSelection. The
  // current position serves as a first caption until OnStart asks or searches.
  btnOk->enabled = false;
  if (application->engine.GetGeocode(reference, kGeoPosicionActual)) ShowReference();
}

void TPageMenuPOIS::ShowReference() {
  // The first text that is not empty wins: city, then street, then name. The caption of the kind
  // is a last resort, so a home whose city is known shows the city and not the home caption.
  if (reference.ciudad.Length() > 0) {
    btnReference->label = reference.ciudad;
  } else if (reference.calle.Length() > 0) {
    btnReference->label = reference.calle;
  } else if (reference.name.Length() > 0) {
    btnReference->label = reference.name;
  } else if (reference.kind == kGeoPosicionActual) {
    btnReference->label = engine->TranslateText("{J41}");
  } else if (reference.kind == kGeoCasa) {
    btnReference->label = engine->TranslateText("{R109}");
  } else if (reference.kind == kGeoCursor) {
    btnReference->label = engine->TranslateText("{E235}");
  } else if (reference.kind == kGeoBaliza) {
    btnReference->label = engine->TranslateText("{L2}");
  }
}

void TPageMenuPOIS::Fill() {
  // The rows carry pointers to the entries of results, so they are cleared before results frees
  // those entries.
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  lstItems->scrollBar.position = 0;
  results.Vacia(true);
  TOrvaneEngineInterface& e = application->engine;
  const int mode = ReferenceMode(reference);
  if (purpose == PoiGoToAtOnce) {
    // Walks a comma-separated list with one search for each number. With "12,7" atoi reads 12 and
    // stops at the comma, strchr finds that comma and the step past it leaves "7"; after 7 there
    // is no comma, text becomes null and the loop ends. An empty list makes no search, and a
    // trailing comma ends the loop at the terminator.
    const char* text = categoryNumbers.c_str();
    while (text != nullptr && *text != '\0') {
      // Does not own its places: their pointers go to results, which frees them. A fresh vector
      // for each number keeps the finds of an earlier number from being inserted twice, which
      // would also free them twice.
      VectorP<TGeoCode> found(8, 16, false);
      e.GetProximityPOIS(kNearby, static_cast<int32_t>(std::atoi(text)), mode, reference, mapFile,
                         resultElements, found);
      for (int i = 0; i < found.count; i++) results.Inserta(found[i]);
      text = std::strchr(text, ',');
      if (text != nullptr) ++text;
    }
    resultElements.Vacia(false);
  } else {
    // category is null here when the file has no category tree; the search then covers the whole
    // file.
    e.GetProximityPOIS(kNearby, category, mode, reference, mapFile, resultElements, results);
  }
  for (int i = 0; i < results.count; i++) {
    TGeoCode* place = results[i];
    // Rows are inserted in the order of results and none is skipped. HasSelection, OnShowDetails
    // and OnOk index results with the row number, so a filter or a sort of the rows alone would
    // pick the wrong place.
    TPDAUIEngineElementListBox::ListBoxItem row(place->nombrePunto, PoiIcon(*place, resources), place);
    row.description = PoiResultDescription(e.unidades, *place, false);
    row.showDescription = row.description.Length() > 0;
    lstItems->items.Inserta(&row);
  }
  lblFooter->label = "(";
  lblFooter->label << FormatCount(engine->TranslateText("{E224}").c_str(), lstItems->items.count) << ")";
  // An empty list leaves selectedIndex at -1 and gives the focus to Cancel, as there is nothing to
  // pick.
  if (lstItems->items.count == 0) {
    SetFocus(btnCancel, false);
  } else {
    lstItems->selectedIndex = 0;
    lstItems->ScrollToItem(0);
    SetFocus(lstItems, false);
  }
  // Raised for the empty list too, so that OK and the details button follow the new state and do
  // not keep that of the previous search.
  RaiseCommand("listboxSelectedIndexChanged", 0, 0, false);
  Relayout();
  Invalidate();
}

bool TPageMenuPOIS::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    // After a rebuild Load has already restored the page; starting again would open the choosers a
    // second time.
    if (!shown_) OnStart();
  } else if (name.Strcmp("changeReference") == 0) {
    OnChangeReference();
  } else if (name.Strcmp("changeReferenceEnd") == 0) {
    // A chooser's reply may come when this page is already closed; it is then consumed without
    // effect.
    if (!closed) OnChangeReferenceEnd(command);
  } else if (name.Strcmp("changeCategory") == 0) {
    OnChangeCategory();
  } else if (name.Strcmp("changeCategoryEnd") == 0) {
    if (!closed) OnChangeCategoryEnd(command);
  } else if (name.Strcmp("listBoxElementSelected") == 0) {
  } else if (name.Strcmp("listboxSelectedIndexChanged") == 0) {
    OnSelectionChanged();
  } else if (name.Strcmp("showDetails") == 0) {
    OnShowDetails();
  } else if (name.Strcmp("ok") == 0) {
    if (!closed) OnOk();
  } else if (name.Strcmp("cancel") == 0) {
    if (!closed) OnCancel();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageMenuPOIS::OnStart() {
  shown_ = true;
  if (purpose == PoiGoToAtOnce) {
    TOrvaneEngineInterface& e = application->engine;
    // The cursor is tried when there is no current position. If both fail, the location chooser
    // opens below with askingAtStart still false: a chosen place goes straight to Fill, without a
    // category step, and a cancel leaves the page open.
    if (e.GetGeocode(reference, kGeoPosicionActual) || e.GetGeocode(reference, kGeoCursor)) {
      ShowReference();
      Fill();
      return;
    }
  } else {
    // While this is set, cancelling either chooser cancels the page, since there is no list yet to
    // return to.
    askingAtStart = true;
  }
  RaiseCommand("changeReference", 0, 0, false);
}

void TPageMenuPOIS::OnChangeReference() {
  TLumtraScreen* chooser = application->CreateScreen("TPageChooseLocation", {DString(), 0, 0});
  if (chooser == nullptr) return;
  chooser->closeCommand.name = "changeReferenceEnd";
  engine->ShowPage(chooser, nullptr);
}

void TPageMenuPOIS::OnChangeReferenceEnd(TPDAUIEngineCommand& command) {
  // The leading :: is needed: the member RepliedPlace() inherited from TPlaceReply would otherwise
  // hide the free function that reads the sender's place. A result of 0 counts as nothing chosen.
  const TGeoCode* chosen = command.result != 0 ? ::RepliedPlace(command.sender) : nullptr;
  if (chosen != nullptr) {
    reference = *chosen;
    ShowReference();
  }
  // After the start a new reference repeats the search with the category already held, and a
  // cancel keeps both reference and list.
  if (!askingAtStart) {
    if (chosen != nullptr) Fill();
    return;
  }
  if (chosen == nullptr) {
    OnCancel();
  } else if (categoryRoot == nullptr) {
    // Nothing to choose from: the whole file is listed.
    askingAtStart = false;
    Fill();
  } else {
    // askingAtStart stays set, so that a cancel in the category tree closes the page as well.
    RaiseCommand("changeCategory", 0, 0, false);
  }
}

void TPageMenuPOIS::OnChangeCategory() {
  if (categoryRoot == nullptr) return;
  TLumtraScreen* tree = application->CreateScreen("TPageArbolDeDatos",
                                                  {categoryRoot, kChooseAnyNode, 0, true, DString(), false});
  if (tree == nullptr) return;
  tree->closeCommand.name = "changeCategoryEnd";
  engine->ShowPage(tree, nullptr);
}

void TPageMenuPOIS::OnChangeCategoryEnd(TPDAUIEngineCommand& command) {
  auto* tree = dynamic_cast<TPageArbolDeDatos*>(command.sender);
  TElementoGPS* chosen = command.result != 0 && tree != nullptr ? tree->chosenElement : nullptr;
  // The flag is cleared for either answer but remembered here: a cancel during the start closes
  // the page, while a later one keeps the old category and its list.
  const bool atStart = askingAtStart;
  askingAtStart = false;
  if (chosen != nullptr) {
    category = chosen;
    btnCategory->label = chosen->GetName();
    Fill();
  } else if (atStart) {
    OnCancel();
  }
}

bool TPageMenuPOIS::HasSelection() const {
  // Fill sets -1 when nothing was found; the upper bound is that of results, because callers index
  // it.
  return lstItems->selectedIndex >= 0 && lstItems->selectedIndex < results.count;
}

void TPageMenuPOIS::OnSelectionChanged() {
  btnOk->enabled = HasSelection();
  btnDetails->enabled = HasSelection();
  Invalidate();
}

void TPageMenuPOIS::OnShowDetails() {
  if (!HasSelection()) return;
  TGeoCode place = *results[lstItems->selectedIndex];
  // The true has the detail page complete the place at the position of this search's reference.
  TLumtraScreen* detail = application->CreateScreen("TPageMenuPOIDetail", {&place, &reference, true});
  if (detail != nullptr) engine->ShowPage(detail, nullptr);
}

void TPageMenuPOIS::OnOk() {
  if (!HasSelection()) return;
  // This is the place RepliedPlace gives the opener, so it has to be filled before Close(1). The
  // kind is set to POI whatever kind the search returned.
  chosenPlace = *results[lstItems->selectedIndex];
  chosenPlace.kind = kGeoPOI;
  // An entry whose name or city is a placeholder is refused before any action, and the page stays
  // open for another choice.
  if (IsPlaceholder(chosenPlace.nombrePunto) || IsPlaceholder(chosenPlace.ciudad)) return;
  TOrvaneEngineInterface& e = application->engine;
  switch (purpose) {
    case PoiGoTo:
    case PoiGoToAtOnce:
      e.Moving_Map_Goto_Geocode(chosenPlace);
      break;
    case PoiKeepForOpener:
      break;
    case PoiAnswerEngine:
      // Marked before the call, so that an OnCancel that follows does not send a second answer.
      answered_ = true;
      e.EndAskGeoCode(true, chosenPlace);
      break;
    case PoiShowOnMap:
      // The zoom command is given no place, so the selection has to be made first. This purpose
      // returns without closing, which leaves the list open for another look.
      selection_.Select(&chosenPlace);
      application->ExecuteCommand(cmdZoomToIt, nullptr, -1);
      return;
    default:
      return;
  }
  Close(1);
}

// A waiting place request is answered once, also when the start is cancelled.
void TPageMenuPOIS::OnCancel() {
  chosenPlace.kind = kGeoPOI;
  if (purpose == PoiAnswerEngine && !answered_) {
    answered_ = true;
    // The false and the empty place tell the engine that nothing was chosen; the answer goes out
    // before the page closes.
    application->engine.EndAskGeoCode(false, TGeoCode());
  }
  Close(0);
}
