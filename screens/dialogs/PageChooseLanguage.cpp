/*
 * Lets the user pick one of the engine's languages and switches to it. Load fills the list and
 * ticks the row of the language in force; a later change of selection goes through MarkSelection,
 * which moves the tick and sets whether OK is enabled. The row index doubles as the engine's
 * language index, from the filling to the CambiaIdioma call, so rows must be neither skipped nor
 * reordered.
 */
#include "screens/dialogs/PageChooseLanguage.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

namespace {

const char kFlagStrip[] = "languageFlags";
const int kFlagSize = 32;

}  // namespace

TPageChooseLanguage::TPageChooseLanguage(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageChooseLanguage"),
      lstItems(nullptr),
      btnOk(nullptr),
      btnCancel(nullptr),
      currentLanguage(-1) {}

TPageChooseLanguage::~TPageChooseLanguage() = default;

void TPageChooseLanguage::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnOk = FindElementById("btnOk", true);
  btnCancel = FindElementById("btnCancel", true);
  currentLanguage = -1;
  // Without the list nothing is filled in, and OnEvent then acts on cancel alone.
  if (lstItems == nullptr) return;
  FillLanguages();
  // The language in force opens ticked, as a row the user picks is.
  MarkSelection();
  Relayout();
  lstItems->ScrollToItem(lstItems->selectedIndex);
}

// A language without its texts keeps its row, hidden, so that row i still shows flag i.
void TPageChooseLanguage::FillLanguages() {
  TOrvaneEngineInterface& languages = application->engine;
  for (int i = 0; i < languages.GetIdioma_Count(); i++) {
    DString name = languages.GetIdioma_Name(i);
    TPDAUIEngineElementListBox::ListBoxItem row;
    row.label = name;
    row.image = resources.GetImageCell(kFlagStrip, i, kFlagSize, kFlagSize, false);
    row.visible = name.Length() > 0;
    lstItems->items.Inserta(&row, -1);
    if (i == engine->skin.idLang) {
      lstItems->selectedIndex = i;
      currentLanguage = i;
    }
  }
}

bool TPageChooseLanguage::OnEvent(TPDAUIEngineCommand& command) {
  if (lstItems == nullptr) {
    command.handled = Is(command, "cancel");
    if (command.handled) Close(0);
  } else if (Is(command, "load")) {
    lstItems->ScrollToItem(lstItems->selectedIndex);
    Invalidate();
  } else if (Is(command, "listBoxElementSelectedIndexChanged")) {
    MarkSelection();
  } else if (Is(command, "ok")) {
    // With no row selected, OK changes nothing and the page stays open.
    if (lstItems->selectedIndex < 0) return true;
    application->engine.CambiaIdioma(lstItems->selectedIndex);
    Close(1);
  } else if (Is(command, "cancel")) {
    Close(0);
  } else {
    command.handled = false;
  }
  return true;
}

void TPageChooseLanguage::MarkSelection() {
  // Every row's tick is rewritten from selectedIndex, so the previous tick disappears without
  // being remembered; an index of -1 clears them all and disables OK.
  const int selected = lstItems->selectedIndex;
  btnOk->enabled = selected >= 0;
  for (int i = 0; i < lstItems->items.count; i++) lstItems->items[i].checked = i == selected;
  Invalidate();
}
