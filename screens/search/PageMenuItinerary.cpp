/*
 * Edits the engine's list of destinations and shows it as rows cloned from the skin's template.
 * The engine's list is the only model: a row carries just its index, and after a successful change
 * Fill rebuilds all rows. A timer does the same every two seconds, so changed distances and times
 * show up while the page is open. The location chooser and the delete question do not block; they
 * report back through "addEnd" and "deleteEnd". Engine calls that can fail go through Check, which
 * shows the error and stops the step, except on cancel.
 */
#include "screens/search/PageMenuItinerary.h"

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/dialogs/MessageBox.h"
#include "screens/search/PageChooseLocation.h"
#include "screens/search/PlaceRows.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Repeater.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

constexpr int kRefreshMs = 2000;

DString Trimmed(DString text) {
  text.Saca_EspaciosTabs_AntesDespues();
  return text;
}

// Gives null if the row is not a box or lacks the id, so a skin may leave out parts of the row;
// callers test the result.
TPDAUIEngineElement* Child(TPDAUIEngineElement* row, const char* id) {
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(row);
  return box != nullptr ? box->FindElementById(id, false) : nullptr;
}

}  // namespace

TPageMenuItinerary::TPageMenuItinerary(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageMenuItinerary"), selection_(owner) {}

TPageMenuItinerary::~TPageMenuItinerary() = default;

void TPageMenuItinerary::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                              TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  btnAdd = FindElementById("btnAdd", true);
  btnRemove = FindElementById("btnRemove", true);
  btnZoom = FindElementById("btnZoom", true);
  btnGo = FindElementById("btnGo", true);
  btnCancel = FindElementById("btnCancel", true);
  rptRepeater = static_cast<TPDAUIEngineElementRepeater*>(FindElementById("rptRepeater", true));
  TPDAUIEngineElement* item = FindElementById("rpiRepeaterItem", true);
  if (item != nullptr) {
    // The skin's row is the template: a copy is kept, the row itself leaves the list.
    template_.reset(item->Clone());
    if (auto* holder = dynamic_cast<TPDAUIEngineElementBox*>(item->parent)) holder->RemoveChild(item);
  }
  // Points at the kept copy, which template_ owns, because the original row has just been taken
  // out of the page.
  rpiRepeaterItem = template_.get();
  Fill(-1);
  timerInterval = kRefreshMs;
  StartTimer();
}

// Asked for at each use and not stored, as the engine owns the list; callers must allow for null.
TListaGeoCodes* TPageMenuItinerary::List() {
  return application->engine.GetMyDestinations(listType);
}

void TPageMenuItinerary::OnTimer() {
  if (closed) return;
  // Passes the current selection back in, or each tick would deselect the user's row.
  Fill(rptRepeater->GetSelectedIndex());
}

// Rebuilds all rows. The scroll position is read before the rows are removed and restored only
// after Relayout, when the new rows have their sizes; otherwise the list would jump at each timer
// tick.
void TPageMenuItinerary::Fill(int selected) {
  TPDAUIEngineElementVScrollBar* bar = rptRepeater->scrollBar;
  const int scroll = bar != nullptr ? bar->position : 0;
  rptRepeater->RemoveAllChildren();
  TListaGeoCodes* list = List();
  if (list != nullptr && rpiRepeaterItem != nullptr)
    for (int i = 0; i < list->count; ++i) AddRow(*(*list)[i], i, *list);
  rptRepeater->SetSelectedIndex(selected);
  RefreshButtons();
  Relayout();
  if (rptRepeater->scrollBar != nullptr) rptRepeater->scrollBar->SetScrollPosition(scroll);
  Invalidate();
}

// Builds one row. Index 0 with name "Office", city "Leeds", street "High Street" and number 5
// gives "1 Office Leeds" over "High Street, 5"; a number of 0 or less is left out. Without a city,
// the description falls back to the point's name.
void TPageMenuItinerary::AddRow(const TGeoCode& entry, int index, const TListaGeoCodes& list) {
  TPDAUIEngineElement* row = rpiRepeaterItem->Clone();
  if (row == nullptr) return;
  row->visible = true;
  row->userValue = index;
  DString title;
  title << index + 1 << " " << entry.name;
  // Trimmed before the city is added, so an entry without a name reads "1 Leeds" with one space,
  // not two.
  title = Trimmed(title);
  DString description;
  if (entry.ciudad.Length() > 0) {
    title << " " << entry.ciudad;
    description << " " << entry.calle;
    if (entry.numero > 0) description << ", " << static_cast<int>(entry.numero);
  } else if (entry.nombrePunto.Length() > 0) {
    description << " " << entry.nombrePunto;
  }
  DString distance, legDistance, legTime;
  list.FormateaDistancia(index, legDistance);
  // Two negative states replace the usual text: -1 shows a message with the distance, -2 a message
  // alone. Otherwise the leg shows its distance and time, such as "12 km, 15 min".
  if (entry.estadoTramo == -1) {
    distance << " " << engine->TranslateText("{H344}") << " " << legDistance;
  } else if (entry.estadoTramo == -2) {
    distance << " " << engine->TranslateText("{H345}") << " ";
  } else {
    list.FormateaTiempo(index, legTime);
    distance << " " << legDistance << ", " << legTime;
  }
  // Replaces the whole title, number and city included, so it has to come after they are put
  // together.
  if (entry.kind == kGeoCasa) title = engine->TranslateText("{R109}");
  rptRepeater->AddChild(row, nullptr, nullptr);
  if (TPDAUIEngineElement* label = Child(row, "lblElementTitle")) {
    label->label = Trimmed(title);
    label->image = PlaceSymbol(entry, resources);
  }
  if (TPDAUIEngineElement* label = Child(row, "lblElementDescription")) {
    label->label = Trimmed(description);
    label->visible = label->label.Length() > 0;  // no empty line in the row
  }
  if (TPDAUIEngineElement* label = Child(row, "lblElementDistance")) label->label = Trimmed(distance);
  // The command's sender is the button and not the row, so the button needs the index too; OnEvent
  // reads it for "moveUp" and "moveDown".
  for (const char* id : {"btnMoveUp", "btnMoveDown"})
    if (TPDAUIEngineElement* button = Child(row, id)) button->userValue = index;
}

void TPageMenuItinerary::RefreshButtons() {
  const int rows = rptRepeater->children.count;
  btnAdd->enabled = true;
  btnGo->enabled = rows > 0;
  btnZoom->enabled = rows > 0;
  // Removing needs a selected row, while going and zooming are offered as soon as there are rows.
  btnRemove->enabled = rows > 0 && rptRepeater->GetSelectedIndex() >= 0;
  for (int i = 0; i < rows; ++i) {
    TPDAUIEngineElement* row = rptRepeater->children[i];
    // The first row cannot go up nor the last down: with three rows, up is off on row 0 and down
    // on row 2. A single row has both off.
    if (TPDAUIEngineElement* up = Child(row, "btnMoveUp")) up->enabled = i > 0;
    if (TPDAUIEngineElement* down = Child(row, "btnMoveDown")) down->enabled = i < rows - 1;
  }
  Invalidate();
}

// An error text counts as a failure even if the engine reports success. The message box does not
// wait, so the caller carries on at once with false.
bool TPageMenuItinerary::Check(bool done, const DString& error) {
  if (done && error.Length() == 0) return true;
  application->ShowMessageBox(error.c_str(), lblTitle->label.c_str(), MessageBoxDoNotWait, 0, nullptr,
                              nullptr, nullptr, nullptr, nullptr, nullptr);
  return false;
}

bool TPageMenuItinerary::SaveAndRefresh() {
  DString error;
  // Check takes the error by reference, so it sees the text the engine call has just written. A
  // failed save skips the refresh, and the user gets one message, not two.
  if (!Check(application->engine.SaveMyDestinations(listType, error), error)) return false;
  return Check(application->engine.RefreshItinerary(listType, error, false), error);
}

bool TPageMenuItinerary::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
  } else if (Is(command, "refreshButtons")) {
    RefreshButtons();
  } else if (Is(command, "refresh") || Is(command, "orvaEngine_datosModificados")) {
    Fill(-1);
  } else if (Is(command, "add")) {
    TLumtraScreen* chooser = application->CreateScreen("TPageChooseLocation", {DString(), 0, 1});
    if (chooser == nullptr) return true;
    chooser->closeCommand.name = "addEnd";
    engine->ShowPage(chooser, nullptr);
  } else if (Is(command, "addEnd")) {
    OnAddEnd(command);
  } else if (Is(command, "delete")) {
    // Only asks; the entry is removed when the answer arrives as "deleteEnd".
    if (rptRepeater->GetSelectedIndex() >= 0)
      application->ShowMessageBox(engine->TranslateText("{R150}").c_str(), lblTitle->label.c_str(),
                                  MessageBoxDoNotWait | MessageBoxButtonsYesNo, 0, nullptr, "deleteEnd",
                                  nullptr, nullptr, nullptr, nullptr);
  } else if (Is(command, "deleteEnd")) {
    OnDeleteEnd(command);
  } else if (Is(command, "moveUp")) {
    // Without a sender the index is -1, which Move refuses.
    const int i = command.sender != nullptr ? int(command.sender->userValue) : -1;
    Move(i, i - 1);
  } else if (Is(command, "moveDown")) {
    const int i = command.sender != nullptr ? int(command.sender->userValue) : -1;
    Move(i, i + 1);
  } else if (Is(command, "zoom")) {
    Zoom();
  } else if (Is(command, "go")) {
    Go();
  } else if (Is(command, "cancel")) {
    // The page closes whatever the refresh returns, so its error is not shown.
    DString ignored;
    application->engine.RefreshItinerary(listType, ignored, true);
    Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageMenuItinerary::OnAddEnd(TPDAUIEngineCommand& command) {
  auto* chooser = dynamic_cast<TPageChooseLocation*>(command.sender);
  TListaGeoCodes* list = List();
  if (command.result == 0 || chooser == nullptr || list == nullptr) return;
  TGeoCode place(chooser->chosenPlace);
  // The coordinates are worked out on the page's own copy before it joins the list, so the refresh
  // below already finds them there.
  application->engine.ReCalcula_Coord_Geocode(place);
  list->Anyade(place);
  DString error;
  // Selects the new entry, which is the last.
  if (Check(application->engine.RefreshItinerary(listType, error, false), error)) Fill(list->count - 1);
}

void TPageMenuItinerary::OnDeleteEnd(TPDAUIEngineCommand& command) {
  auto* box = dynamic_cast<TPageMessageBox*>(command.sender);
  TListaGeoCodes* list = List();
  // Read when the answer comes, because the timer may have rebuilt the rows while the question was
  // open.
  const int selected = rptRepeater->GetSelectedIndex();
  if (box == nullptr || box->answer != MessageBoxAnswerYes || list == nullptr || selected < 0) return;
  list->Quita(selected);
  // The same index now names the entry that followed: deleting B from A, B, C selects C.
  if (SaveAndRefresh()) Fill(selected);
}

// A tag from a row that no longer exists names no entry and moves nothing.
void TPageMenuItinerary::Move(int from, int to) {
  TListaGeoCodes* list = List();
  if (list == nullptr || from < 0 || to < 0 || from >= list->count || to >= list->count) return;
  list->Intercambia(from, to);
  // The selection follows the moved entry to its new row.
  if (SaveAndRefresh()) Fill(to);
}

void TPageMenuItinerary::Zoom() {
  TListaGeoCodes* list = List();
  const int selected = rptRepeater->GetSelectedIndex();
  if (list == nullptr || selected < 0 || selected >= list->count) return;
  // The holder may still point at the previous copy, which the next line destroys, so it has to
  // let go first. A copy is selected and not the list's own entry, so the selection outlives later
  // changes to the list.
  selection_.Release();
  zoomed_ = std::make_unique<TGeoCode>(*(*list)[selected]);
  selection_.Select(zoomed_.get());
  application->ExecuteCommand(cmdZoomToIt, nullptr, -1);
}

void TPageMenuItinerary::Go() {
  DString error;
  if (!Check(application->engine.RefreshItinerary(listType, error, true), error)) return;
  application->engine.Moving_Map_Goto_Itinerary();
  // Comes last, since it closes this page as well. If the refresh fails, the page stays open and
  // no navigation starts.
  engine->CloseAllPagesToRoot();
}
