#include "screens/data/PageProperties.h"

#include "app/LumtraApp.h"
#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"

namespace {

constexpr int kKeyTab = 9;
constexpr int kKeyLeft = 37, kKeyUp = 38, kKeyRight = 39, kKeyDown = 40;
// A rebuild asked for by a row's own event waits this long: past the event's return.
constexpr int kDeferMs = 1;

}  // namespace

TPageProperties::TPageProperties(TLumtraApp* owner, TElementoGPS* element, int sheetMode)
    : TLumtraScreen(owner, "TPageProperties"),
      currentElement(element),
      openedElement(element),
      mode(sheetMode),
      fields(16, 16) {}

TPageProperties::~TPageProperties() = default;

void TPageProperties::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*,
                           TPDAUIEngineElement* parentElement, TPDAUIEngineXml*, TFicheroKDX*) {
  LoadScreenPage(uiEngine, parentElement);
  FindElements();
  pendingRebuild_ = kNoRebuild;
  BuildFields(-1);
  if (focusToFirstVisibleElementOnLoad) {
    if (btnOk->visible)
      SetFocus(btnOk, true);
    else if (btnCancel->visible)
      SetFocus(btnCancel, true);
  }
  btnItemButtonTemplate->visible = false;
}

void TPageProperties::OnKeyDown(int key, bool* handled, bool* suppress) {
  bool consumed = true;
  // Tab leaves an open drop-down unchosen and goes on from its combo box.
  if (key == kKeyTab && popups.count > 0) {
    TPDAUIEngineElement* opener = popups[popups.count - 1]->parent;
    CloseAllPopups();
    if (opener != nullptr) SetFocus(opener, false);
  }
  if (key == kKeyUp)
    FocusUp();
  else if (key == kKeyDown)
    FocusDown();
  else if (key == kKeyTab && engine->keysManager.shift)
    FocusPrevious();
  else if (key == kKeyTab)
    FocusNext();
  else if (key == kKeyLeft && btnElementPrevious != nullptr && btnElementPrevious->visible)
    ;  // the head's buttons step through the siblings; the arrows must not move the focus
  else if (key == kKeyRight && btnElementNext != nullptr && btnElementNext->visible)
    ;
  else
    consumed = false;
  if (!consumed) {
    TLumtraScreen::OnKeyDown(key, handled, suppress);
    return;
  }
  if (handled != nullptr) *handled = true;
  if (suppress != nullptr) *suppress = true;
  Invalidate();
}

// A rebuild a row control asked for runs here, once the control's own event handling has
// returned: the rebuild deletes every row control.
void TPageProperties::OnTimer() {
  StopTimer();
  if (closed) return;
  if (pendingRebuild_ != kNoRebuild) {
    int field = pendingRebuild_;
    pendingRebuild_ = kNoRebuild;
    pendingButtons_ = false;
    BuildFields(field);
  } else if (pendingButtons_) {
    pendingButtons_ = false;
    ShowCommandButtons();
  }
  if (pendingThemeReload_) {
    pendingThemeReload_ = false;
    application->LoadSkinTheme();
  }
  if (pendingReloadCheck_) {
    pendingReloadCheck_ = false;
    if (NeedsRebuild()) RequestReload();
  }
}

void TPageProperties::Rebuild(TPDAUIEngineCommand& command, int field) {
  if (!IsRowControl(command.sender)) {
    BuildFields(field);
    return;
  }
  pendingRebuild_ = field;
  timerInterval = kDeferMs;
  StartTimer();
}

bool TPageProperties::IsRowControl(TPDAUIEngineElement* element) {
  for (TPDAUIEngineElement* e = element; e != nullptr; e = e->parent)
    if (e == boxFields || e == boxButtons) return true;
  return false;
}
