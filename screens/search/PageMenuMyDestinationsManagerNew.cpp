/*
 * Asks whether a place is kept as home or under a typed name, and turns the two radio buttons and
 * the text box into one string, name. PreFill sets the starting answer on "load", and the radio
 * and refresh events keep the name box and the ok button in step with the choice. OnOk fixes name
 * first, then either closes for the opener to read it or builds the favourite and saves the list.
 */
#include "screens/search/PageMenuMyDestinationsManagerNew.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/RadioButton.h"
#include "uiengine/widgets/TextBox.h"

const char kHomeMarker[] = "###HOME";

TPageMenuMyDestinationsManagerNew::TPageMenuMyDestinationsManagerNew(TLumtraApp* owner,
                                                                     const TGeoCode& newPlace, int newMode)
    : TLumtraScreen(owner, "TPageMenuMyDestinationsManagerNew"), place(newPlace), mode(newMode) {}

TPageMenuMyDestinationsManagerNew::~TPageMenuMyDestinationsManagerNew() = default;

void TPageMenuMyDestinationsManagerNew::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                             TPDAUIEngineElement* parentElement, TPDAUIEngineXml*,
                                             TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  rdbIsHome = static_cast<TPDAUIEngineElementRadioButton*>(FindElementById("rdbIsHome", true));
  rdbIsOther = static_cast<TPDAUIEngineElementRadioButton*>(FindElementById("rdbIsOther", true));
  boxName = FindElementById("boxName", true);
  txtName = static_cast<TPDAUIEngineElementTextBox*>(FindElementById("txtName", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
}

// Appended to what the skin's box holds: street with its number, then the city; else the
// city; else the point's name.
void TPageMenuMyDestinationsManagerNew::PreFill() {
  // Street "Mayor", number 5 and city "Madrid" give "Mayor, 5, Madrid"; a number of 0 is left out,
  // giving "Mayor, Madrid".
  DString text = txtName->value;
  if (place.calle.Length() > 0) {
    text << place.calle;
    if (place.numero > 0) text << ", " << static_cast<int>(place.numero);
    if (place.ciudad.Length() > 0) text << ", " << place.ciudad;
  } else if (place.ciudad.Length() > 0) {
    text << place.ciudad;
  } else {
    text << place.nombrePunto;
  }
  txtName->value = text;
  rdbIsOther->Check();
}

// Trims a local string, so the text box keeps the spaces the user is still typing.
DString TPageMenuMyDestinationsManagerNew::TrimmedName() const {
  DString text(txtName->value.c_str());
  text.Saca_EspaciosTabs_AntesDespues();
  return text;
}

// Home needs no name, so ok is enabled at once. Otherwise a name of spaces alone trims to length 0
// and keeps ok disabled. With neither button checked, ok stays as it was.
void TPageMenuMyDestinationsManagerNew::RefreshButtons() {
  if (rdbIsHome->checked)
    btnOk->enabled = true;
  else if (rdbIsOther->checked)
    btnOk->enabled = TrimmedName().Length() > 0;
  Invalidate();
}

// Showing or hiding the name box changes the space the page needs, hence the new layout. The box
// is made visible before its text field gets the focus.
void TPageMenuMyDestinationsManagerNew::OnRadioChanged() {
  if (rdbIsHome->checked) {
    boxName->visible = false;
    btnOk->enabled = true;
    Relayout();
  } else if (rdbIsOther->checked) {
    boxName->visible = true;
    btnOk->enabled = TrimmedName().Length() > 0;
    SetFocus(txtName, false);
    Relayout();
  }
  Invalidate();
}

bool TPageMenuMyDestinationsManagerNew::OnEvent(TPDAUIEngineCommand& command) {
  const DString& event = command.name;
  if (event.Strcmp("load") == 0) {
    PreFill();
  } else if (event.Strcmp("radioButtonChanged") == 0) {
    OnRadioChanged();
  } else if (event.Strcmp("refreshButtons") == 0) {
    RefreshButtons();
  } else if (event.Strcmp("ok") == 0) {
    OnOk();
  } else if (event.Strcmp("cancel") == 0) {
    Close(0);
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// The name must be set before Close(1), because in mode 0 the opener's "addEnd" handler reads it
// from this page. Modes other than 0 and 1 set the name and leave the page open.
void TPageMenuMyDestinationsManagerNew::OnOk() {
  if (rdbIsHome->checked)
    name = kHomeMarker;
  else if (rdbIsOther->checked)
    name = TrimmedName();
  if (mode == 0) {
    Close(1);
    return;
  }
  if (mode != 1) return;
  TListaGeoCodes* list = application->engine.GetMyDestinations(listType);
  if (list != nullptr) {
    auto* entry = new TGeoCode(place);
    // The marker is only a signal: the stored home entry gets the translated text as its name, as
    // in the manager's OnAddEnd.
    if (name.Strcmp(kHomeMarker) == 0) {
      entry->name = engine->TranslateText("{R109}");
      list->Anyade_Home(entry);
    } else {
      entry->name = name;
      list->Inserta(entry);
    }
    DString error;
    if (!application->engine.SaveMyDestinations(listType, error))
      engine->ShowMessageBox(error, engine->skin.applicationName);
  }
  Close(1);
}
