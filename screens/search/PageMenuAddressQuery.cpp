// The address page's incremental query, its result list and the recent addresses.
#include "app/LumtraApp.h"
#include "screens/search/PageMenuAddress.h"
#include "screens/search/RecentAddress.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

// Runs one key of the search. A backspace shortens the box before the engine is asked, but a typed
// character is only added to a copy: with "MA" in the box and "D" pressed, the query asks for
// "MAD", and the box still reads "MA" until AcceptQuery types the letter. House numbers leave
// early, as they need no query.
void TPageMenuAddress::SearchKey(DString key) {
  lblResultCount->label = "";
  if (key.Strcmp("_") == 0) key = " ";
  key.A_Mayusculas(true);
  const bool backspace = key.Strcmp("<") == 0;
  if (step == HouseNumber) {
    HouseNumberKey(key, backspace);
    return;
  }
  DString text = txtValue->value;
  if (backspace) {
    text.Elimina_Ultimo();
    SetValue(text);
  } else {
    text << key;
  }
  VectorP<TGeoCode> found(5, 5, true);
  DString next;
  int total = application->engine.Geocode_a_Coords(QueryFor(text, backspace), found, 0, 10, next);
  if (total > 0)
    AcceptQuery(found, total, key, backspace, next);
  else
    RejectQuery(backspace);
  // Copied after the key has been accepted or rejected, so these hold what the box really shows
  // and not the text that was tried.
  if (step == City) typedCity = txtValue->value;
  if (step == Street) typedStreet = txtValue->value;
}

// Narrows the query by what earlier steps put into place: the street step adds the city's fields,
// the intersection step also the street's, and the typed text goes into the field being searched.
TGeoCode TPageMenuAddress::QueryFor(const DString& text, bool backspace) const {
  TGeoCode query;
  if (step == City) {
    query.kind = kGeoDireccion;
    query.ciudad = text;
    query.calle = "";
    return query;
  }
  query.ciudad = place.ciudad;
  query.numCiudad = place.numCiudad;
  query.barrio = place.barrio;
  if (step == Street) {
    query.calle = text;
    return query;
  }
  query.calle = place.calle;
  query.refCalle = place.refCalle;
  query.cruce = text.Length() == 0 && backspace ? DString(" ") : text;
  return query;
}

// Takes digits only and asks the engine nothing: after "12", an "A" leaves "12" and a backspace
// leaves "1". Ok is enabled even with an empty box, so a number is not required.
void TPageMenuAddress::HouseNumberKey(const DString& key, bool backspace) {
  DString number = txtValue->value;
  if (backspace)
    number.Elimina_Ultimo();
  else if (key.Length() > 0 && key[0] >= '0' && key[0] <= '9')
    number << key;
  SetValue(number);
  SetAllowedChars("*");
  EnableBackKey();
  EnableOk(true);
  place.numero = number.atoi();
}

void TPageMenuAddress::AcceptResults(VectorP<TGeoCode>& found, int total) {
  ClearResults();
  for (int i = 0; i < found.count; i++) results.Inserta(found.slots[i]);
  // The pointers now belong to results, so found must let go of them without deleting them.
  found.Vacia(false);
  // Shows the places held against the total found, as in "(10/37)". The text is appended, so the
  // label has to be empty beforehand; SearchKey sees to that.
  if (results.count > 0) lblResultCount->label << "(" << results.count << "/" << total << ")";
}

// FillResultList sets ok by the selected row, and the step rules that follow may override it, so
// it has to run first. The intersection step needs this: it preselects no row, yet ok is enabled.
void TPageMenuAddress::AcceptQuery(VectorP<TGeoCode>& found, int total, const DString& key, bool backspace,
                                   const DString& next) {
  AcceptResults(found, total);
  FillResultList();
  if (txtValue->value.Length() == 0 && backspace) {
    SetAllowedChars("*");
    if (step == Street || step == Intersection) EnableOk(true);
  } else {
    if (!backspace) {
      DString typed = txtValue->value;
      typed << key;
      if (step == City) typed.A_Mayusculas(true);
      SetValue(typed);
    }
    SetAllowedChars(next);
    if (step == Street) EnableOk(HasSelectedRow());
    if (step == Intersection) EnableOk(true);
  }
  if (step == City) EnableOk(HasSelectedRow());
  EnableBackKey();
  // Comes last because it replaces the results just listed and sets ok again from the recent
  // cities.
  if (step == City && backspace && txtValue->value.Length() == 0) ShowRecentAddresses();
}

// A key that finds nothing is not typed; only a backspace has taken effect.
void TPageMenuAddress::RejectQuery(bool backspace) {
  // SearchKey has already shortened the box, so an empty one after a backspace means the last
  // character has gone. In the city step with text left, and in the intersection step, the list
  // and buttons stay as they were.
  const bool emptied = backspace && txtValue->value.Length() == 0;
  if (step == City && emptied) {
    SetAllowedChars("*");
    EnableOk(false);
    kbdKeyboardBox->backKey->enabled = false;
    ShowRecentAddresses();
  } else if (step == Street) {
    ltbResult->items.Vacia(true);
    ltbResult->selectedIndex = -1;
    ltbResult->Relayout();
    if (emptied) {
      SetAllowedChars("*");
      EnableOk(true);
    }
    EnableBackKey();
  }
}

void TPageMenuAddress::FillResultList() {
  ltbResult->items.Vacia(true);
  ltbResult->selectedIndex = -1;
  const char* image = step == City ? "commonCity" : "commonStreet";
  for (int i = 0; i < results.count && step != HouseNumber; i++) {
    const TGeoCode& result = *results[i];
    DString label = step == City ? RecentAddressLabel(result) : result.calle;
    TPDAUIEngineElementListBox::ListBoxItem row(label, resources.GetImage(image, false, false), nullptr);
    ltbResult->items.Inserta(&row);
  }
  ltbResult->scrollBar.position = 0;
  // The first match becomes the place at once, so ok works without a tap on the list. The
  // intersection step must not do this, or the street chosen earlier in place would be
  // overwritten.
  if (step != Intersection && ltbResult->items.count > 0) {
    ltbResult->selectedIndex = 0;
    place = *results[0];
  }
  EnableOk(HasSelectedRow());
  ltbResult->Relayout();
}

// Empty entries are skipped, so a row number is an index into results and not into the stored
// recents: entries "A", "", "B" give rows 0 and 1.
void TPageMenuAddress::ShowRecentAddresses() {
  ClearResults();
  TConfigRecent& recent = application->engine.config.recentAddresses;
  for (int i = 0;; i++) {
    recent.ReadRecents();
    if (i >= recent.Count()) break;
    DString entry = TConfigRecent::GetRecent(recent, i);
    if (entry.Length() == 0) continue;
    results.Inserta(new TGeoCode(RecentAddressPlace(entry)));
  }
  FillResultList();
}

void TPageMenuAddress::StoreRecentCity() {
  // The coordinates are worked out again before the entry text is built from the place.
  if (place.area.Length() > 0) application->engine.ReCalcula_Coord_Geocode(place);
  application->engine.config.recentAddresses.Nuevo_Archivo(RecentAddressEntry(place).c_str());
}

// ---- element helpers ----

void TPageMenuAddress::ClearResults() {
  results.Vacia(true);
  ltbResult->items.Vacia(true);
  ltbResult->selectedIndex = -1;
  ltbResult->Relayout();
}

// Since the whole text is replaced, the caret goes to its end and the selection is dropped; the
// scroll is updated after the caret has moved.
void TPageMenuAddress::SetValue(const DString& text) {
  txtValue->value = text;
  txtValue->caret = text.Length();
  txtValue->selectionAnchor = -1;
  txtValue->UpdateScroll();
  txtValue->Invalidate();
}

bool TPageMenuAddress::HasSelectedRow() const {
  return ltbResult->selectedIndex >= 0 && ltbResult->selectedIndex < ltbResult->items.count;
}

void TPageMenuAddress::EnableOk(bool enabled) {
  btnOk->enabled = enabled;
  btnOk->Invalidate();
}

// Reads the box, so call it after SetValue.
void TPageMenuAddress::EnableBackKey() {
  kbdKeyboardBox->backKey->enabled = txtValue->value.Length() > 0;
  kbdKeyboardBox->backKey->Invalidate();
}

void TPageMenuAddress::SetAllowedChars(const DString& characters) {
  kbdKeyboardBox->SetAllowedChars(characters);
}
