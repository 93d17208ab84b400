/*
 * Adds a category and a country to the name search of TPoiNameSearchPage. "load" raises
 * "changeCategory", so the category tree opens before the first search; without a tree the search
 * runs straight away. The choosers reply through their close commands, and each accepted choice
 * runs Search again and returns the focus to the name. categoryAsked separates the first ask,
 * whose cancel leaves the page, from later ones, whose cancel changes nothing.
 */
#include "screens/search/PageMenuPOISByName.h"

#include "app/LumtraApp.h"
#include "screens/data/PageArbolDeDatos.h"
#include "screens/search/PageChooseCountry.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/KeyboardBox.h"
#include "uiengine/widgets/TextBox.h"

namespace {
constexpr int kCountryChoice = 2;
constexpr int kCategoryTree = 52;
constexpr int kKeyBack = 8;
constexpr int kChooseAnyNode = 1;
}  // namespace

TPageMenuPOISByName::TPageMenuPOISByName(TLumtraApp* owner, const DString& pageTitle, int pagePurpose,
                                         const DString& file)
    : TPoiNameSearchPage(owner, "TPageMenuPOISByName", pageTitle, pagePurpose, file),
      boxCountry(nullptr),
      btnCountry(nullptr),
      btnCategory(nullptr),
      categoryRoot(nullptr),
      category(nullptr),
      categoryAsked(false) {
  VectorP<TElementoGPS> elements(2, 4, false);
  VectorP<TGeoCode> places(2, 4, true);
  owner->engine.GetProximityPOIS(kCategoryTree, nullptr, 0, TGeoCode(), mapFile, elements, places);
  // The first element is the root of the category tree; null means the file offers none, and
  // OnChangeCategory then searches without asking.
  if (elements.count > 0) categoryRoot = elements[0];
}

void TPageMenuPOISByName::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindSearchElements();
  boxCountry = FindElementById("boxCountry", true);
  btnCountry = FindElementById("btnCountry", true);
  btnCategory = FindElementById("btnCategory", true);
  // Needs boxCountry and btnCountry, so it comes after the lookups.
  LoadCountry();
  if (title.Length() > 0) lblTitle->label = title;
}

// The country box shows whenever countries can be chosen, even with none listed.
void TPageMenuPOISByName::LoadCountry() {
  TOrvaneEngineInterface& e = application->engine;
  // Tests a single bit of the capabilities: a value of 6 contains 2 and shows the box, while 5
  // does not and hides it.
  if (!(e.GetAdvGeocodingCaps() & kCountryChoice)) {
    boxCountry->visible = false;
    return;
  }
  Vector<DString> names(4, 4);
  int32_t index = -1;
  e.GetCountryList(names, index);
  if (names.count > 0) {
    // The engine's index may lie outside the list, or stay at the -1 set above. With three names,
    // -1 and 3 both fall back to the first name.
    if (index < 0 || index >= names.count) index = 0;
    btnCountry->label = names[index];
  }
  boxCountry->visible = true;
}

int32_t TPageMenuPOISByName::QueryLayer() const {
  // The cast gives null both for no category and for an element that is not a TCapaPolilineas;
  // either way the layer is 0.
  auto* layer = dynamic_cast<TCapaPolilineas*>(category);
  return layer != nullptr ? layer->capa : 0;
}

// A hardware keyboard edits the name; its backspace arrives as character 8.
void TPageMenuPOISByName::OnKeyChar(int character, bool* handled, bool* suppress, int extra) {
  // There is no name box to type into until Load has found it. Once it exists, the key is reported
  // as handled whatever the box does with it.
  if (txtName == nullptr) return;
  if (character == kKeyBack) {
    txtName->OnKeyDown(kKeyBack, handled, suppress);
  } else {
    txtName->OnKeyChar(character, handled, suppress, extra);
  }
  *handled = true;
}

bool TPageMenuPOISByName::OnEvent(TPDAUIEngineCommand& command) {
  const DString& name = command.name;
  if (name.Strcmp("load") == 0) {
    RaiseCommand("changeCategory", 0, 0, false);
    DisableEditKeys();
  } else if (name.Strcmp("changeCountry") == 0) {
    OnChangeCountry();
  } else if (name.Strcmp("changeCountryEnd") == 0) {
    OnChangeCountryEnd(command);
  } else if (name.Strcmp("changeCategory") == 0) {
    OnChangeCategory();
  } else if (name.Strcmp("changeCategoryEnd") == 0) {
    OnChangeCategoryEnd(command);
  } else {
    return TPoiNameSearchPage::OnEvent(command);
  }
  return true;
}

void TPageMenuPOISByName::OnChangeCountry() {
  TLumtraScreen* chooser = application->CreateScreen("TPageChooseCountry", {});
  if (chooser == nullptr) return;
  chooser->closeCommand.name = "changeCountryEnd";
  engine->ShowPage(chooser, nullptr);
}

void TPageMenuPOISByName::OnChangeCountryEnd(TPDAUIEngineCommand& command) {
  auto* chooser = dynamic_cast<TPageChooseCountry*>(command.sender);
  // A cancelled chooser leaves the country, the results and the focus as they were.
  if (command.result == 0 || chooser == nullptr) return;
  // The country is held by the engine and Search takes no argument, so it has to be set before the
  // search runs.
  application->engine.SetDefaultCountry(chooser->chosenCountry);
  btnCountry->label = chooser->chosenCountry;
  Search();
  SetFocus(txtName, false);
}

// A file without categories has nothing to choose from: its places are searched whole.
void TPageMenuPOISByName::OnChangeCategory() {
  if (categoryRoot == nullptr) {
    // The flag lets this search run just once; later presses of the category button in such a file
    // do nothing.
    if (!categoryAsked) {
      categoryAsked = true;
      Search();
      SetFocus(txtName, false);
    }
    return;
  }
  DString treeTitle = lblTitle != nullptr ? lblTitle->label : DString();
  TLumtraScreen* tree = application->CreateScreen(
      "TPageArbolDeDatos", {categoryRoot, kChooseAnyNode, 0, true, treeTitle, false, 0, false});
  if (tree == nullptr) return;
  tree->closeCommand.name = "changeCategoryEnd";
  engine->ShowPage(tree, nullptr);
}

void TPageMenuPOISByName::OnChangeCategoryEnd(TPDAUIEngineCommand& command) {
  auto* tree = dynamic_cast<TPageArbolDeDatos*>(command.sender);
  TElementoGPS* chosen = command.result != 0 && tree != nullptr ? tree->chosenElement : nullptr;
  if (chosen != nullptr) {
    category = chosen;
    btnCategory->label = chosen->GetName();
    Search();
    SetFocus(txtName, false);
  } else if (!categoryAsked) {
    // Cancelling the first ask leaves the page through OnCancel, and the return keeps the code
    // from going on with a page that is closing. After a first choice or search, a cancel merely
    // puts the focus back on the name.
    categoryAsked = true;
    OnCancel();  // answers a waiting request before the page goes
    return;
  } else {
    SetFocus(txtName, false);
  }
  categoryAsked = true;
}
