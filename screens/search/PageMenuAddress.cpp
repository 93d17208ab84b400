/*
 * Finds an address step by step: a city, then a street, then a house number or an intersection.
 * The member step drives the page: handlers change it and then call RefreshSearchType, which lays
 * out the texts, list, keyboard and buttons for the new step. Typed keys go through SearchKey, and
 * a chosen row is copied into place, which grows more exact with each step. Ok hands place over
 * according to purpose, while Cancel goes back a step and closes the page only from the city step.
 * The texts typed for city and street are kept so that they can be typed again on the way back.
 */
#include "screens/search/PageMenuAddress.h"

#include <cstdlib>

#include "app/LumtraApp.h"
#include "platform/engine/ComandasOrvane.h"
#include "screens/search/PageChooseCountry.h"
#include "screens/search/Placeholder.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/ListBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {

// A bit to test in GetAdvGeocodingCaps, not a number of countries.
constexpr int kCountryChoice = 2;
constexpr int kKeyEnter = 13;
constexpr int kKeyBack = 8;
constexpr int kKeyEscape = 27;

// Indexed by step, so the order must match the step values and each step needs its entry.
const char* const kStepValueTitles[] = {"{E279}:", "{U65}:", "{E273}:", "{R216}:"};

// The cast is unchecked: the skin's element with this id must really be a T.
template <class T>
T* Find(TPDAUIEngineElementPage* page, const char* id) {
  return static_cast<T*>(page->FindElementById(id, true));
}

}  // namespace

// Measures what Elimina_Ultimo leaves and returns the rest, so the result is exactly what that
// call removes, however many bytes that is. For "abc" the rest is "ab", and the text from position
// 2 is "c".
DString LastCharacterOf(const DString& text) {
  DString rest = text;
  rest.Elimina_Ultimo();
  return text.SubString(rest.Length());
}

TPageMenuAddress::TPageMenuAddress(TLumtraApp* owner, const DString& pageTitle, int pagePurpose)
    : TLumtraScreen(owner, "TPageMenuAddress"),
      purpose(pagePurpose),
      step(City),
      results(5, 5, true),
      title(pageTitle),
      lblTitle(nullptr),
      lblSubTitle(nullptr),
      lblStreet(nullptr),
      boxStreet(nullptr),
      lblValueTitle(nullptr),
      txtValue(nullptr),
      lblValueDomain(nullptr),
      boxChooseIntersection(nullptr),
      ltbResult(nullptr),
      lblResultCount(nullptr),
      kbdKeyboardBox(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr),
      btnChooseCountry(nullptr),
      imgChooseCountry(nullptr),
      selection_(owner) {}

TPageMenuAddress::~TPageMenuAddress() = default;

void TPageMenuAddress::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                            TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  if (title.Length() > 0) lblTitle->label = title;
  kbdKeyboardBox->capitalKey->visible = false;
  LoadKeyboardLayout();
  place.area = "";
  // Sets place.area, which the refresh below shows on the country button.
  LoadCountry();
  step = City;
  TPDAUIEngineCommand layout(this, "refreshSearchType");
  OnEvent(layout);
  // An empty key searches before anything is typed. Recent addresses fill the list only if that
  // finds nothing.
  SearchKey("");
  if (ltbResult->items.count == 0) ShowRecentAddresses();
  SetFocus(txtValue, false);
}

void TPageMenuAddress::FindElements() {
  lblTitle = FindElementById("lblTitle", true);
  lblSubTitle = FindElementById("lblSubTitle", true);
  lblStreet = FindElementById("lblStreet", true);
  boxStreet = FindElementById("boxStreet", true);
  lblValueTitle = FindElementById("lblValueTitle", true);
  txtValue = Find<TPDAUIEngineElementTextBox>(this, "txtValue");
  lblValueDomain = FindElementById("lblValueDomain", true);
  boxChooseIntersection = FindElementById("boxChooseIntersection", true);
  ltbResult = Find<TPDAUIEngineElementListBox>(this, "ltbResult");
  lblResultCount = FindElementById("lblResultCount", true);
  kbdKeyboardBox = Find<TPDAUIEngineElementKeyboardBox>(this, "kbdKeyboardBox");
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  btnChooseCountry = FindElementById("btnChooseCountry", true);
  imgChooseCountry = FindElementById("imgChooseCountry", true);
}

// The loaded map's country keyboard replaces the UI engine's layouts.
void TPageMenuAddress::LoadKeyboardLayout() {
  DString layouts = engine->keyboardLayouts;
  if (const char16_t* keyboard = application->engine.GetCountryMapKeyboard())
    layouts.Lee_Unicode(keyboard, -1);
  kbdKeyboardBox->SetLayout(layouts);
  kbdKeyboardBox->RefreshKeys();
}

// Without the country choice the button is hidden and place.area stays empty. An empty country
// list also leaves it empty, but keeps the button.
void TPageMenuAddress::LoadCountry() {
  TOrvaneEngineInterface& e = application->engine;
  if (!(e.GetAdvGeocodingCaps() & kCountryChoice)) {
    btnChooseCountry->visible = false;
    return;
  }
  Vector<DString> names(4, 4);
  int32_t index = -1;
  e.GetCountryList(names, index);
  if (names.count > 0) {
    // An index the engine gives outside its own list counts as none.
    if (index < 0 || index >= names.count) index = 0;
    place.area = names[index];
  }
  btnChooseCountry->visible = true;
}

// ---- events ----

bool TPageMenuAddress::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    for (TPDAUIEngineElement* key : {kbdKeyboardBox->leftKey, kbdKeyboardBox->rightKey,
                                     kbdKeyboardBox->backKey, kbdKeyboardBox->spaceKey})
      key->enabled = false;
    Invalidate();
  } else if (name.Strcmp("refreshSearchType") == 0) {
    RefreshSearchType();
  } else if (name.Strcmp("cancel") == 0) {
    if (!closed) OnCancel();  // a second tap before the page goes must not answer twice
  } else if (name.Strcmp("ok") == 0) {
    if (!closed) OnOk();
  } else if (name.Strcmp("resultListElementSelected") == 0) {
    OnResultSelected();
  } else if (name.Strcmp("chooseIntersection") == 0) {
    OnChooseIntersection();
  } else if (name.Strcmp("chooseCountry") == 0) {
    OnChooseCountry();
  } else if (name.Strcmp("chooseCountryEnd") == 0) {
    OnChooseCountryEnd(command);
  } else if (name.Strcmp("refreshEnabledKeys") == 0) {
    OnRefreshEnabledKeys();
  } else if (name.Strcmp("space") == 0 || name.Strcmp("back") == 0) {
    // SearchKey takes keys as text, and "<" is how it is told of the back key.
    SearchKey(name.Strcmp("space") == 0 ? " " : "<");
    Invalidate();
  } else if (name.strncmp("key", 3) == 0) {
    // The number is a UTF-16 unit: "key209" gives U+00D1, the letter Ñ. The length of 1 passed
    // below matters because the unit has no terminator after it.
    char16_t unit = static_cast<char16_t>(std::atoi(name.c_str() + 3));
    DString key;
    key.Lee_Unicode(&unit, 1);
    SearchKey(key);
    Invalidate();
  } else if (name.Strcmp("orvaEngine_datosModificados") == 0) {
    kbdKeyboardBox->RefreshKeys();
  } else {
    return TLumtraScreen::OnEvent(command);
  }
  return true;
}

// City tells the engine that no place was given and closes with 0. House number and intersection
// both go back to the street step, so leaving an intersection does not return to the house number.
void TPageMenuAddress::OnCancel() {
  switch (step) {
    case City:
      ClearResults();
      SetAllowedChars("*");
      application->engine.EndAskGeoCode(false, place);
      Close(0);
      break;
    case Street:
      ClearResults();
      SetAllowedChars("*");
      step = City;
      // RefreshSearchType does not clear the list in the city step, so these rows stay unless
      // typedCity is typed again and searched.
      ShowRecentAddresses();
      RefreshSearchType();
      break;
    case HouseNumber:
      step = Street;
      RefreshSearchType();
      break;
    case Intersection:
      ClearResults();
      SetAllowedChars("*");
      step = Street;
      RefreshSearchType();
      break;
  }
  SetFocus(txtValue, false);
}

void TPageMenuAddress::OnOk() {
  // Before the intersection step, Ok on a selected row means the same as choosing that row and
  // leads to the next step. In the house number step the list is hidden, so Ok goes straight on to
  // the purpose.
  if (ltbResult->visible && HasSelectedRow()) {
    if (step != Intersection) {
      TPDAUIEngineCommand choose(this, "resultListElementSelected");
      OnEvent(choose);
      return;
    }
    int row = ltbResult->selectedIndex;
    // A list row and its result share an index. A placeholder holds no real place, so place keeps
    // what it had.
    if (row < results.count && !IsPlaceholder(results[row]->ciudad) && !IsPlaceholder(results[row]->calle))
      place = *results[row];
  }
  place.kind = kGeoDireccion;
  ActOnPurpose();
}

// Purposes outside the list leave the page open.
void TPageMenuAddress::ActOnPurpose() {
  TOrvaneEngineInterface& e = application->engine;
  switch (purpose) {
    case AddressGoTo:
      e.Moving_Map_Goto_Geocode(place);
      break;
    case AddressSetHome:
      e.SetHomePosition(place, true);
      break;
    case AddressAnswerEngine:
      e.EndAskGeoCode(true, place);
      break;
    // Nothing to do but close with 1; the opener takes the address from place.
    case AddressKeepForOpener:
      break;
    case AddressShowOnMap:
      // The position is worked out again before the place is selected, since the selection is made
      // from place as it then stands. An intersection is used as the search returned it.
      if (step != Intersection) e.ReCalcula_Coord_Geocode(place);
      selection_.Select(&place);
      application->ExecuteCommand(cmdZoomToIt, nullptr, -1);
      break;
    default:
      return;
  }
  Close(1);
}

void TPageMenuAddress::OnResultSelected() {
  int row = ltbResult->selectedIndex;
  if (row < 0 || row >= results.count) return;
  const TGeoCode& chosen = *results[row];
  // In the city step a result need not have a street yet, so only its city is checked.
  if (IsPlaceholder(chosen.ciudad) || (step != City && IsPlaceholder(chosen.calle))) return;
  switch (step) {
    case City:
      // chosen refers into results, so the copy must be made before ClearResults. The same holds
      // for the street step.
      place = chosen;
      StoreRecentCity();
      step = Street;
      ClearResults();
      SetAllowedChars("*");
      application->engine.SetDefaultCountry(place.area);
      RefreshSearchType();
      break;
    case Street:
      place = chosen;
      ClearResults();
      SetAllowedChars("*");
      step = HouseNumber;
      // RefreshSearchType switches to letters in the other steps but leaves the view alone in this
      // one, so the digits are set here.
      kbdKeyboardBox->ShowDigitsView();
      RefreshSearchType();
      break;
    case Intersection:
      place = chosen;
      // Goes on to OnOk, which finishes according to purpose. The return skips the focus change
      // meant for a page that moves to another step.
      RaiseCommand("ok", 0, 0, true);
      return;
    case HouseNumber:
      return;
  }
  SetFocus(txtValue, false);
}

void TPageMenuAddress::OnChooseIntersection() {
  step = Intersection;
  // Runs before the search because it clears the old results and resets the house number, so the
  // engine is asked about the street alone.
  RefreshSearchType();
  place.cruce = "*";
  VectorP<TGeoCode> found(5, 5, true);
  DString characters;
  int total = application->engine.Geocode_a_Coords(place, found, 0, 10, characters);
  if (total > 0) {
    AcceptResults(found, total);
    FillResultList();
    kbdKeyboardBox->backKey->enabled = false;
  }
  SetFocus(txtValue, false);
}

void TPageMenuAddress::OnChooseCountry() {
  TLumtraScreen* chooser = application->CreateScreen("TPageChooseCountry", {});
  if (chooser == nullptr) return;
  // The chooser's reply comes back to OnEvent under this name.
  chooser->closeCommand.name = "chooseCountryEnd";
  engine->ShowPage(chooser, nullptr);
}

void TPageMenuAddress::OnChooseCountryEnd(TPDAUIEngineCommand& command) {
  auto* chooser = dynamic_cast<TPageChooseCountry*>(command.sender);
  if (command.result != 1 || chooser == nullptr) return;
  // If the engine refuses the country, the page stays as it was, with its step, place and typed
  // texts.
  if (!application->engine.SetDefaultCountry(chooser->chosenCountry)) return;
  place.Reset();
  place.area = chooser->chosenCountry;
  step = City;
  kbdKeyboardBox->ShowLettersView();
  SetAllowedChars("*");
  ClearResults();
  // Both texts must be emptied before RefreshSearchType, which would otherwise type the old city
  // again in the new country.
  typedCity = "";
  typedStreet = "";
  place.numero = 0;
  RefreshSearchType();
  SearchKey("");
  if (ltbResult->items.count == 0) ShowRecentAddresses();
}

// Typing in the text box itself: its last character is tried as a key.
void TPageMenuAddress::OnRefreshEnabledKeys() {
  if (txtValue->value.Length() == 0) {
    SetAllowedChars("*");
    return;
  }
  // For "Mad" the box is set back to "MA" and "d" goes to SearchKey, so it is handled like a key
  // from the on-screen keyboard.
  DString key = LastCharacterOf(txtValue->value);
  DString rest = txtValue->value;
  rest.Elimina_Ultimo();
  rest.A_Mayusculas(true);
  SetValue(rest);
  SearchKey(key);
}

// ---- step layout ----

void TPageMenuAddress::RefreshSearchType() {
  // The box is emptied first; RetypeStepText fills it again further down if a text was kept for
  // this step.
  SetValue("");
  boxStreet->visible = false;
  lblResultCount->visible = true;
  lblResultCount->label = "";
  if (step != HouseNumber) {
    place.numero = 0;
    kbdKeyboardBox->ShowLettersView();
  }
  ShowStepTexts();
  if (step != City) {
    ClearResults();
    ltbResult->visible = step != HouseNumber;
  }
  txtValue->onlyAcceptKeyCharNumbers = step == HouseNumber;
  boxChooseIntersection->visible = step == HouseNumber;
  if (step != Intersection) btnChooseCountry->label = place.area;
  btnChooseCountry->enabled = step == City;
  // A city has to be picked from the list before Ok works. In later steps place already holds at
  // least a city, so Ok is open at once.
  EnableOk(step != City || HasSelectedRow());
  if (step != City) EnableBackKey();
  // Going back to the city drops the street and its typed text, so another city does not start
  // with the old street. typedCity is kept for RetypeStepText.
  if (step == City) {
    place.calle = "";
    typedStreet = "";
  }
  RetypeStepText();
  SetFocus(txtValue, false);
  Relayout();
}

void TPageMenuAddress::ShowStepTexts() {
  lblValueTitle->label = engine->TranslateText(kStepValueTitles[step]);
  // Grows with the steps: "City > District" in the street step, and "City > District / Street" for
  // a house number or an intersection. The district is left out when it is empty.
  DString subtitle;
  if (step != City) {
    subtitle = place.ciudad;
    if (place.barrio.Length() > 0) subtitle << " > " << place.barrio;
  }
  if (step == HouseNumber || step == Intersection) subtitle << " / " << place.calle;
  lblSubTitle->label = subtitle;
  lblTitle->visible = step == City;
  lblValueDomain->visible = false;
  if (step == HouseNumber) {
    lblStreet->label = place.calle;
    // Both ends at 0 mean that no range is known and the label stays hidden. From 1 to 99 it reads
    // "[1..99]".
    if (place.numeroDesde != 0 || place.numeroHasta != 0) {
      lblValueDomain->label = "[";
      lblValueDomain->label << place.numeroDesde << ".." << place.numeroHasta << "]";
      lblValueDomain->visible = true;
    }
  }
}

// Back in the city or street step, the text typed there is typed again.
void TPageMenuAddress::RetypeStepText() {
  if (step != City && step != Street) return;
  DString typed = step == City ? typedCity : typedStreet;
  if (typed.Length() == 0) return;
  // The last character goes through SearchKey on its own so that the search runs again: "MAD" puts
  // "MA" in the box and then types "D".
  DString last = LastCharacterOf(typed);
  typed.Elimina_Ultimo();
  SetValue(typed);
  SearchKey(last);
}

// ---- keys ----

void TPageMenuAddress::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (key == kKeyEnter) {
    OnEnter(handled);
    // An Enter that OnEnter does not use goes on to the page's own handling. handled is read here,
    // so it must not be null.
    if (*handled) return;
  } else if (key == kKeyBack && txtValue->enabled) {
    // Back goes to the text box even when another element, such as the list, has the focus.
    txtValue->OnKeyDown(key, handled, suppress);
    return;
  }
  TPDAUIEngineElementPage::OnKeyDown(key, handled, suppress);
}

void TPageMenuAddress::OnEnter(bool* handled) {
  if ((step == City || step == Street) && ltbResult->items.count > 0) {
    // With the focus outside the list, Enter takes the first row; inside it, the row the user has
    // moved to.
    if (focus != ltbResult) ltbResult->selectedIndex = 0;
    ltbResult->RaiseCommand(ltbResult->onCommand, 0, 0, false);
    *handled = true;
  } else if (step == HouseNumber) {
    RaiseCommand("ok", 0, 0, true);
    *handled = true;
  }
}

void TPageMenuAddress::OnKeyChar(int character, bool* handled, bool* suppress, int extra) {
  // Characters reach the text box wherever the focus is, so the user can type on after moving
  // through the list.
  if (txtValue->enabled)
    txtValue->OnKeyChar(character, handled, suppress, extra);
  else
    TLumtraScreen::OnKeyChar(character, handled, suppress, extra);
}

void TPageMenuAddress::OnKeyUp(int key, bool* handled, int heldMs) {
  if (key != kKeyEscape) {
    TPDAUIEngineElementBox::OnKeyUp(key, handled, heldMs);
    return;
  }
  // Escape goes through OnEvent like the Cancel button, so it steps back in the same way and is
  // ignored once the page is closed.
  TPDAUIEngineCommand cancel(this, "cancel");
  OnEvent(cancel);
  *handled = true;
}

void TPageMenuAddress::DetachFromPage() {
  // The results are dropped while the page is still attached, and the engine's geocode cache is
  // cleared last.
  ClearResults();
  TLumtraScreen::DetachFromPage();
  application->engine.ClearGeocodeCache();
}
