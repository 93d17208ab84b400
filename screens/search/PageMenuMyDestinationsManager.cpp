/*
 * Edits the engine's favourites list and keeps the list box in step with it. Dialogues opened from
 * OnEvent answer later through named commands such as "addEnd" or "deleteEnd", whose handlers read
 * the answer from the sender. An edit changes the list in memory, then Save writes it, and only
 * after success are the rows refilled or the page closed. Rows carry list indexes, so
 * SelectedEntry is asked again whenever a reply arrives instead of keeping an index across a
 * dialogue.
 */
#include "screens/search/PageMenuMyDestinationsManager.h"

#include <utility>

#include "app/CountFormatter.h"
#include "app/InputBoxAnswer.h"
#include "app/LumtraApp.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageChooseLocation.h"
#include "screens/search/PageMenuMyDestinationsManagerNew.h"
#include "screens/search/PlaceRows.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {}  // namespace

TPageMenuMyDestinationsManager::TPageMenuMyDestinationsManager(TLumtraApp* owner, int pageMode)
    : TLumtraScreen(owner, "TPageMenuMyDestinationsManager"), mode(pageMode) {}

TPageMenuMyDestinationsManager::~TPageMenuMyDestinationsManager() = default;

void TPageMenuMyDestinationsManager::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                          TPDAUIEngineElement* parentElement, TPDAUIEngineXml*,
                                          TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  txtFilter = static_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtFilter", true));
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  placeRows_ = std::make_unique<PlaceRowFiller>();
  lblInfo = FindElementById("lblInfo", true);
  btnAdd = FindElementById("btnAdd", true);
  btnGo = FindElementById("btnGo", true);
  btnDelete = FindElementById("btnDelete", true);
  btnRename = FindElementById("btnRename", true);
  btnCancel = FindElementById("btnCancel", true);
  Fill(txtFilter->value, nullptr, -1);
  if (focusToFirstVisibleElementOnLoad) SetFocus(lstItems->items.count > 0 ? lstItems : btnCancel, false);
}

TListaGeoCodes* TPageMenuMyDestinationsManager::List() {
  return application->engine.GetMyDestinations(listType);
}

// Maps the selected row to its list index through the row's value, since a filter makes the two
// differ. Both the row and the stored index are range-checked, so a result of 0 or more means the
// list exists and can be indexed directly, as the callers do.
int TPageMenuMyDestinationsManager::SelectedEntry() {
  const int row = lstItems->selectedIndex;
  TListaGeoCodes* list = List();
  if (list == nullptr || row < 0 || row >= lstItems->items.count) return -1;
  const int entry = lstItems->items[row].value;
  return entry >= 0 && entry < list->count ? entry : -1;
}

// Rebuilds the rows and then picks the selection: first the row whose place equals select or whose
// entry equals index, then the row at index, then the last row. With select null and index -1,
// none of these steps normally applies and row 0 is chosen. An empty list keeps -1.
void TPageMenuMyDestinationsManager::Fill(const DString& filter, const TGeoCode* select, int index) {
  // Cleared first because the search loop below runs only while nothing is selected, so the first
  // match wins.
  lstItems->selectedIndex = -1;
  TListaGeoCodes* list = List();
  if (list != nullptr)
    placeRows_->Fill(*engine, resources, *list, filter, *lstItems);
  else
    lstItems->items.Vacia(true);
  const int rows = lstItems->items.count;
  for (int r = 0; r < rows && lstItems->selectedIndex < 0; ++r) {
    const int entry = lstItems->items[r].value;
    if ((select != nullptr && *std::as_const(*list)[entry] == *select) || entry == index)
      lstItems->selectedIndex = r;
  }
  if (rows > 0) {
    if (lstItems->selectedIndex < 0 && index != -1 && index < rows) lstItems->selectedIndex = index;
    if (lstItems->selectedIndex < 0 && index != -1) lstItems->selectedIndex = rows - 1;
    lstItems->ScrollToItem(0);
    if (lstItems->selectedIndex >= 0)
      lstItems->ScrollToItem(lstItems->selectedIndex);
    else
      lstItems->selectedIndex = 0;
  }
  // Has to follow the choice of selection, because the buttons' visibility depends on it.
  RefreshButtons();
  DString info("(");
  info << FormatCount(engine->TranslateText("{E224}").c_str(), rows) << ")";
  lblInfo->label = info;
  Relayout();
  Invalidate();
}

// Runs the event at once through this page's own OnEvent, so the work is done, or its dialogue
// opened, before the call returns.
void TPageMenuMyDestinationsManager::Raise(const char* event) {
  TPDAUIEngineCommand command(this, event);
  OnEvent(command);
}

bool TPageMenuMyDestinationsManager::Save() {
  DString error;
  if (application->engine.SaveMyDestinations(listType, error)) return true;
  engine->ShowMessageBox(error, engine->skin.applicationName);
  return false;
}

// Go, delete and rename need a valid row and are hidden without one; add and cancel stay available
// on an empty list.
void TPageMenuMyDestinationsManager::RefreshButtons() {
  const bool selected = lstItems->selectedIndex >= 0 && lstItems->selectedIndex < lstItems->items.count;
  btnAdd->visible = true;
  btnCancel->visible = true;
  btnGo->visible = selected;
  btnDelete->visible = selected;
  btnRename->visible = selected;
  Invalidate();
}

bool TPageMenuMyDestinationsManager::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    if (mode == 1) Raise("add");
  } else if (name.Strcmp("refreshButtons") == 0) {
    RefreshButtons();
  } else if (name.Strcmp("refresh") == 0) {
    Fill(txtFilter->value, nullptr, -1);
  } else if (name.Strcmp("add") == 0) {
    // Every source is offered, the current position too: home is often where one stands.
    TLumtraScreen* chooser = application->CreateScreen("TPageChooseLocation", {DString(), 0, 0});
    if (chooser == nullptr) return true;
    // When the chooser closes, its command comes back under this name with the chooser as sender,
    // which is how OnChooseLocationEnd reaches the chosen place.
    chooser->closeCommand.name = "chooseLocationEnd";
    engine->ShowPage(chooser, nullptr);
  } else if (name.Strcmp("chooseLocationEnd") == 0) {
    OnChooseLocationEnd(command);
  } else if (name.Strcmp("addEnd") == 0) {
    OnAddEnd(command);
  } else if (name.Strcmp("delete") == 0) {
    // The box does not wait for an answer, so nothing is deleted here; "deleteEnd" brings the
    // answer, and OnDeleteEnd looks up the selection again.
    if (SelectedEntry() >= 0)
      application->ShowMessageBox(engine->TranslateText("{R150}").c_str(), lblTitle->label.c_str(),
                                  MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, nullptr, "deleteEnd",
                                  nullptr, nullptr, nullptr, nullptr);
  } else if (name.Strcmp("deleteEnd") == 0) {
    OnDeleteEnd(command);
  } else if (name.Strcmp("rename") == 0) {
    const int entry = SelectedEntry();
    if (entry < 0) return true;
    TPDAUIEngineCommand reply(nullptr, "renameEnd");  // the closed box is the sender
    application->ShowInputBox(engine->skin.applicationName, engine->TranslateText("{R147}"),
                              (*List())[entry]->name, 0, &reply, false);
  } else if (name.Strcmp("renameEnd") == 0) {
    OnRenameEnd(command);
  } else if (name.Strcmp("go") == 0) {
    const int entry = SelectedEntry();
    if (entry < 0) return true;
    // Copied out of the list so that the place handed to the engine is this function's own object.
    const TGeoCode place(*(*List())[entry]);
    application->engine.Moving_Map_Goto_Geocode(place);
    engine->CloseAllPagesToRoot();
  } else if (name.Strcmp("cancel") == 0) {
    Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// Continues an add once the place is chosen. Mode 0 asks for a name on a further page and ends in
// OnAddEnd; the other path stores the place as home straight away. A cancelled choice closes the
// page in mode 1, as there is nothing else to do there, and in mode 0 just returns to the list.
void TPageMenuMyDestinationsManager::OnChooseLocationEnd(TPDAUIEngineCommand& command) {
  auto* chooser = dynamic_cast<TPageChooseLocation*>(command.sender);
  if (command.result == 0 || chooser == nullptr) {
    if (mode == 1) Close(0);
    return;
  }
  TGeoCode place(chooser->chosenPlace);
  application->engine.ReCalcula_Coord_Geocode(place);
  if (mode == 0) {
    // Passing the address of a local works because the naming page copies the place into its own
    // member when constructed.
    TLumtraScreen* page = application->CreateScreen("TPageMenuMyDestinationsManagerNew", {&place, 0});
    if (page == nullptr) return;
    page->closeCommand.name = "addEnd";
    engine->ShowPage(page, nullptr);
    return;
  }
  TListaGeoCodes* list = List();
  if (list == nullptr) return;
  auto* entry = new TGeoCode(place);
  entry->name = engine->TranslateText("{R109}");
  list->Anyade_Home(entry);
  if (Save()) Close(1);
}

void TPageMenuMyDestinationsManager::OnAddEnd(TPDAUIEngineCommand& command) {
  auto* page = dynamic_cast<TPageMenuMyDestinationsManagerNew*>(command.sender);
  if (command.result == 0 || page == nullptr) {
    // Cancelling the name step goes back one step, not to the list: "add" opens the place chooser
    // again.
    Raise("add");  // back to choosing the place
    return;
  }
  TListaGeoCodes* list = List();
  if (list == nullptr) return;
  auto* entry = new TGeoCode(page->place);
  TGeoCode added;
  if (page->name.Strcmp(kHomeMarker) == 0) {
    entry->name = engine->TranslateText("{R109}");
    // The copy is taken from the entry that Anyade_Home returns, so Fill looks for what the list
    // reports as home.
    added = *list->Anyade_Home(entry);
  } else {
    entry->name = page->name;
    list->Inserta(entry);
    added = *entry;
  }
  // Fill finds the new favourite by equality, since its index after insertion is not known here.
  // If the filter hides it, row 0 is selected instead.
  if (Save()) Fill(txtFilter->value, &added, -1);
}

void TPageMenuMyDestinationsManager::OnDeleteEnd(TPDAUIEngineCommand& command) {
  auto* box = dynamic_cast<TPageMessageBox*>(command.sender);
  const int entry = SelectedEntry();
  if (box == nullptr || box->answer != MessageBoxAnswerYes || entry < 0) return;
  // Read before the removal so that the selection can stay near the same spot. For example, with
  // five unfiltered rows in list order, deleting row 4 leaves four; no entry is 4 and 4 is not
  // below 4, so Fill selects the last row, 3.
  const int row = lstItems->selectedIndex;
  List()->Quita(entry);
  if (Save()) Fill(txtFilter->value, nullptr, row);
}

void TPageMenuMyDestinationsManager::OnRenameEnd(TPDAUIEngineCommand& command) {
  auto* box = dynamic_cast<TInputBoxAnswer*>(command.sender);
  const int entry = SelectedEntry();
  if (command.result == 0 || box == nullptr || entry < 0) return;
  // Taken before the name changes and passed to Fill with index -1, so the search afterwards rests
  // on TGeoCode's equality and not on the old row.
  const TGeoCode before(*(*List())[entry]);
  List()->CambiaNombre(entry, box->GetInputBoxText());
  if (Save()) Fill(txtFilter->value, &before, -1);
}
