/*
 * Offers the page templates as a list with pictures and hands the chosen number back through the
 * same member that brought in the preselection. Confirming is possible only while an item is
 * selected, and the closing result tells the opener whether to use the number.
 */
#include "screens/data/PagePolivalentDataSelectorTemplate.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/widgets/ListBox.h"

namespace {

constexpr int kOfferedTemplates = 4;

}  // namespace

TPagePolivalentDataSelectorTemplate::TPagePolivalentDataSelectorTemplate(TLumtraApp* owner, int preselected)
    : TLumtraScreen(owner, "TPagePolivalentDataSelectorTemplate"), templateNumber(preselected) {}

TPagePolivalentDataSelectorTemplate::~TPagePolivalentDataSelectorTemplate() = default;

void TPagePolivalentDataSelectorTemplate::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                                               TPDAUIEngineElement* parentElement, TPDAUIEngineXml*,
                                               TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  lstItems = dynamic_cast<TPDAUIEngineElementListBox*>(FindElementById("lstItems", true));
  btnOk = FindElementById("btnOk", true);
  const DString word = engine->TranslateText("{H410}");
  // Inserted in ascending order because the list index plus 1 is taken as the template number on
  // confirming.
  for (int t = 1; t <= kOfferedTemplates; t++) {
    TPDAUIEngineElementListBox::ListBoxItem item;
    item.label << word << " " << t;
    DString image("pagePolivalentDataTemplate");
    image << t;
    item.image = resources.GetImage(image, false, false);
    lstItems->items.Inserta(&item, -1);
  }
  const int preselected = templateNumber - 1;
  // Template 3 selects index 2; 0, or a number above the offered ones, selects nothing and so
  // leaves the OK button disabled.
  lstItems->selectedIndex = preselected >= 0 && preselected < kOfferedTemplates ? preselected : -1;
  btnOk->enabled = lstItems->selectedIndex >= 0;
}

bool TPagePolivalentDataSelectorTemplate::OnEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
  } else if (Is(command, "listboxSelectedIndexChanged")) {
    btnOk->enabled = lstItems->selectedIndex >= 0;
    Invalidate();
  } else if (Is(command, "ok")) {
    // An "ok" without a selection counts as handled but keeps the screen open.
    if (lstItems->selectedIndex < 0) return true;
    // Set before closing, since the opener reads it from the closed screen.
    templateNumber = lstItems->selectedIndex + 1;
    Close(1);
  } else if (Is(command, "cancel")) {
    // The number keeps its opening value here, so the opener must check the result first.
    Close(0);
  } else {
    command.handled = false;
  }
  return true;
}
