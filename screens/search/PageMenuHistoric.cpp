/*
 * Lists the engine's history and hands over or navigates to the chosen entry. Fill fetches the
 * list and builds one row per entry in the same order, which lets OnOk use the selected row as an
 * index into the history. The page keeps only a pointer to the engine's list, so the chosen entry
 * is copied into chosenPlace before it is used or the page closes. Ok follows the list's selection
 * through "listBoxElementSelected".
 */
#include "screens/search/PageMenuHistoric.h"

#include "app/CountFormatter.h"
#include "app/LumtraApp.h"
#include "screens/search/HistoryRows.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

TPageMenuHistoric::TPageMenuHistoric(TLumtraApp* owner, int pagePurpose)
    : TLumtraScreen(owner, "TPageMenuHistoric"),
      lblTitle(nullptr),
      lstItems(nullptr),
      lblInfo(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr),
      purpose(pagePurpose),
      history(nullptr) {}

TPageMenuHistoric::~TPageMenuHistoric() = default;

void TPageMenuHistoric::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                             TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lblTitle = FindElementById("lblTitle", true);
  lstItems = static_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  lblInfo = FindElementById("lblInfo", true);
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  Fill();
  if (focusToFirstVisibleElementOnLoad) {
    if (lstItems->items.count > 0) {
      lstItems->selectedIndex = 0;
      SetFocus(lstItems, false);
    } else {
      SetFocus(btnCancel, false);
    }
  }
  // Set after Fill, which decides whether a row is selected.
  btnOk->enabled = HasSelection();
}

void TPageMenuHistoric::Fill() {
  lstItems->items.Vacia(true);
  lstItems->selectedIndex = -1;
  // Fetched anew on each fill and may be null, which leaves the list empty.
  history = application->engine.GetListaBalizasHistorics();
  const DString homeWord = engine->TranslateText("R109");
  const DString homeTitle = engine->TranslateText("{R109}");
  const DString noNumber = engine->TranslateText("{H575}");
  TDibIG* image = resources.GetImage("commonHistoric", false, false);
  for (int i = 0; history != nullptr && i < history->count; i++) {
    // A reference into the engine's list, so clearing the name below changes the engine's entry
    // itself and not just the row. It has to happen before the row's texts are made from the
    // entry.
    TGeoCode& entry = *(*history)[i];
    // The engine's own list forgets a home name on an entry that is no home.
    const bool homeNamed = entry.name.Strcmp("HOME") == 0 || entry.name.Strcmp(homeWord.c_str()) == 0;
    if (homeNamed && entry.kind != kGeoCasa) entry.name = "";
    THistoryRow lines = HistoryRowOf(entry, homeTitle, noNumber);
    TPDAUIEngineElementListBox::ListBoxItem row(lines.line1, image, 0);
    row.description = lines.line2;
    row.showDescription = true;
    lstItems->items.Inserta(&row);
  }
  // The label counts visible rows, so with five rows and one hidden it shows four.
  int visible = 0;
  for (int i = 0; i < lstItems->items.count; i++)
    if (lstItems->items[i].visible) visible++;
  if (lstItems->items.count > 0) {
    lstItems->selectedIndex = 0;
    SetFocus(lstItems, false);
  }
  lblInfo->label = "(";
  lblInfo->label << FormatCount(engine->TranslateText("{E224}").c_str(), visible) << ")";
  Relayout();
}

bool TPageMenuHistoric::HasSelection() const {
  return lstItems->selectedIndex >= 0 && lstItems->selectedIndex < lstItems->items.count;
}

bool TPageMenuHistoric::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("cancel") == 0) {
    if (!closed) Close(0);
  } else if (name.Strcmp("listBoxElementSelected") == 0) {
    btnOk->enabled = HasSelection();
    Invalidate();
  } else if (name.Strcmp("ok") == 0) {
    if (!closed) OnOk();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

void TPageMenuHistoric::OnOk() {
  // The index is also checked against the history, since the row count alone does not prove that
  // the engine's list still has that entry.
  if (!HasSelection() || history == nullptr || lstItems->selectedIndex >= history->count) return;
  chosenPlace = *(*history)[lstItems->selectedIndex];
  if (purpose == 0) {
    application->engine.Moving_Map_Goto_Geocode(chosenPlace);
    Close(1);
  } else if (purpose == 1) {
    // The opener gets the place through RepliedPlace. Any purpose other than 0 or 1 leaves the
    // page open.
    Close(1);
  }
}
