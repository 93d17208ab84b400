/*
 * Adapts TPoiNameSearchPage to the place-name database: its own loading and start, with the
 * remaining commands left to the base.
 */
#include "screens/search/PageMenuPOISBdNyme.h"

#include "uiengine/Command.h"
#include "uiengine/widgets/TextBox.h"

TPageMenuPOISBdNyme::TPageMenuPOISBdNyme(TLumtraApp* owner, const DString& pageTitle, int pagePurpose,
                                         const DString& file)
    : TPoiNameSearchPage(owner, "TPageMenuPOISBdNyme", pageTitle, pagePurpose, file) {}

// The skin's title stays: the database names itself.
void TPageMenuPOISBdNyme::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                               TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindSearchElements();
  btnDetails->enabled = false;
}

bool TPageMenuPOISBdNyme::OnEvent(TPDAUIEngineCommand& command) {
  if (command.name.Strcmp("load") == 0) {
    // "load" ends here and does not reach the base page; the focus goes to the name box so that
    // typing can begin at once.
    DisableEditKeys();
    SetFocus(txtName, false);
    return true;
  }
  return TPoiNameSearchPage::OnEvent(command);
}
