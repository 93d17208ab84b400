#include "uiengine/elements/Page.h"

#include "uiengine/Engine.h"
#include "uiengine/Pending.h"
#include "uiengine/SkinSettings.h"

TPDAUIEngineElementPage::TPDAUIEngineElementPage(TPDAUIEngine* owner)
    : loadedLandscape(false),
      loadedLanguage(0),
      loadedScale(1.0f),
      resources(owner),
      paintElement(nullptr),
      captureElement(nullptr),
      auxElement(nullptr),
      keyDownElement(nullptr),
      focus(nullptr),
      popups(5, 5, false),
      timers(5, 5),
      shown(false),
      result(0),
      closed(false),
      reloadRequested(false),
      fullScreen(true),
      modal(false),
      avoidChangeFocus(false),
      avoidPreviousPageBackgroundEffect(false),
      transitionTick(0),
      dispatching(false),
      forcePortrait(false),
      forceLandscape(false),
      downloads(this),
      animating(false),
      focusToFirstVisibleElementOnLoad(false),
      keepOnReload(false),
      transition(TransitionNone),
      transitionImage(nullptr),
      transitionAlpha(0) {
  tag = "page";
  engine = owner;
  page = this;
  background[StateNormal].kind = BackgroundColor;
  background[StateNormal].color = TColoresIG::F_Gray;
  flex = 1;
}

TPDAUIEngineElementPage::~TPDAUIEngineElementPage() {
  downloads.Detach();
}

void TPDAUIEngineElementPage::Load(TPDAUIEngine*, TPDAUIEngineElementPage*, TPDAUIEngineElement*,
                                   TPDAUIEngineXml*, TFicheroKDX*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::Paint(IDC&, int, int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElementPage::OnMouseUp(int, int, int, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::OnKeyDown(int, bool*, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::OnKeyUp(int, bool*, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::DetachFromPage() {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElementPage::RaiseCommand(const DString&, int, int, bool) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::SaveCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::Relayout() {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementPage::GetMemorySize() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::Reload() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::RequestReload() {
  reloadRequested = true;
  Invalidate();
}

void TPDAUIEngineElementPage::LoadPage(TPDAUIEngine*, TPDAUIEngineElementPage*, TPDAUIEngineElement*,
                                       const DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::OnFocusChanged(TPDAUIEngineElement*) {}

int TPDAUIEngineElementPage::RequiresOpenGL() {
  return 0;
}

bool TPDAUIEngineElementPage::IsAnimating() {
  return animating;
}

void TPDAUIEngineElementPage::SetAnimating(bool value) {
  animating = value;
}

void TPDAUIEngineElementPage::Close(uint8_t value) {
  closed = true;
  result = value;
  Invalidate();
}

void TPDAUIEngineElementPage::SetFocus(TPDAUIEngineElement*, bool) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::ShowPopup(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::ClosePopup(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::CloseAllPopups() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::FocusNext() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::FocusPrevious() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::FocusUp() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementPage::FocusDown() {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElementPage::IsTopPage() {
  if (engine == nullptr) return false;
  TPDAUIEngineElementPage* top = engine->GetTopPage();
  if (top == nullptr) return false;
  return top == this || (parent != nullptr && parent->page == top);
}

// A language change rebuilds only the top page at once; a page below is rebuilt when it
// comes back on top.
bool TPDAUIEngineElementPage::NeedsRebuild() {
  const TPDAUIEngineSkinSettings* skin = TPDAUIEngineSkinSettings::Current;
  if (skin == nullptr) return false;
  float scaleChange = skin->scale - loadedScale;
  if (scaleChange < 0.0f) scaleChange = -scaleChange;
  bool same = skin->name.Strcmp(loadedSkinName.c_str()) == 0 &&
              skin->defaultSkinName.Strcmp(loadedDefaultSkinName.c_str()) == 0 &&
              skin->landscape == loadedLandscape && (skin->idLang == loadedLanguage || !IsTopPage()) &&
              scaleChange <= 0.5f;
  return !same && !closed;
}
