#include "app/PageMain.h"

#include <cstring>

#include "app/AdviceAnswer.h"
#include "app/LumtraApp.h"
#include "screens/data/PageArbolDeDatos.h"
#include "uiengine/Command.h"
#include "uiengine/EngineWinCE.h"
#include "uiengine/elements/IFrame.h"

namespace {

const char kPageName[] = "pageMain";
const char kMapPageName[] = "pageMap";
const char kDataTreePageName[] = "pageArbolDeDatos";
const char kAdviceCancelled[] = "cancel";
const char kShutdownLogLine[] = "----> SHUTDOWN TPageMain::OnCommand showPageAdviceEnd";

// A frame wider than high wants the landscape layout; a square one counts as portrait.
bool WantsLandscape(const TPDAUIEngineElement* frame) {
  return frame->width > frame->height;
}

void ForceLayout(TPDAUIEngineElementPage* hosted, bool landscape) {
  hosted->forceLandscape = landscape;
  hosted->forcePortrait = !landscape;
}

}  // namespace

TPageMain::TPageMain(TLumtraApp* owner)
    : TLumtraScreen(owner, "TPageMain"), frames(10, 10, false), mapPage(nullptr) {}

TPageMain::~TPageMain() = default;

void TPageMain::Load(TPDAUIEngine* uiEngine, TPDAUIEngineElementPage*, TPDAUIEngineElement* parentElement,
                     TPDAUIEngineXml*, TFicheroKDX*) {
  LoadPage(uiEngine, this, parentElement, kPageName);
  Relayout();
  CollectFrames();
}

// Frames are taken from all descendants, visible or not, in tree order.
void TPageMain::CollectFrames() {
  frames.Vacia(false);
  mapPage = nullptr;
  VectorP<TPDAUIEngineElement> descendants(5, 5, false);
  CollectDescendants(descendants, false);
  for (int i = 0; i < descendants.count; i++) {
    auto* frame = dynamic_cast<TPDAUIEngineElementIFrame*>(descendants[i]);
    if (frame == nullptr) continue;
    frames.Inserta(frame);
    HostPage(frame);
  }
}

// The data tree's arguments: the data root, mode 0, no accepted types (0), no OK button, no
// title, the root row shown, then its buttons box hidden.
void TPageMain::HostPage(TPDAUIEngineElementIFrame* frame) {
  if (frame->innerPageName.Strcmp(kMapPageName) == 0) {
    mapPage = application->CreateScreen("TPageMap", {});
    ShowInFrame(mapPage, frame);
  } else if (frame->innerPageName.Strcmp(kDataTreePageName) == 0) {
    TVisor_OrvanePocket* viewer = application->engine.viewer;
    TElementoGPS* root = viewer != nullptr ? viewer->datos.raiz : nullptr;
    TLumtraScreen* tree =
        application->CreateScreen("TPageArbolDeDatos", {root, 0, 0, false, DString(), true});
    // Hosted in a frame, the tree has no buttons of its own to show.
    if (auto* page = dynamic_cast<TPageArbolDeDatos*>(tree)) page->buttonsBoxVisible = false;
    ShowInFrame(tree, frame);
  }
}

void TPageMain::ShowInFrame(TLumtraScreen* hosted, TPDAUIEngineElementIFrame* frame) {
  if (hosted == nullptr) return;
  ForceLayout(hosted, WantsLandscape(frame));
  engine->ShowPage(hosted, frame);
}

void TPageMain::OnMouseWheel(int x, int y, int delta) {
  if (mapPage != nullptr) {
    mapPage->OnMouseWheel(x, y, delta);
    return;
  }
  TPDAUIEngineElementBox::OnMouseWheel(x, y, delta);
}

// Keys never move the focus here: they go to the map page, or nowhere.
void TPageMain::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (mapPage != nullptr) mapPage->OnKeyDown(key, handled, suppress);
}

int TPageMain::RequiresOpenGL() {
  return mapPage != nullptr ? mapPage->RequiresOpenGL() : 0;
}

bool TPageMain::IsAnimating() {
  return mapPage != nullptr && mapPage->IsAnimating();
}

void TPageMain::Refresh() {
  if (mapPage != nullptr) mapPage->Refresh();
  Invalidate();
}

void TPageMain::Reload() {
  if (DeferReload()) return;
  TPDAUIEngine* owner = engine;
  TPageLoadScope reloading(owner, this);
  // The load scales the page's geometry again; the page keeps the rectangle it fills.
  const int shownLeft = left, shownTop = top, shownWidth = width, shownHeight = height;
  DetachFromPage();
  Load(owner, nullptr, nullptr, nullptr, nullptr);
  TPDAUIEngineElementBox::SetBounds(shownLeft, shownTop, shownWidth, shownHeight);
  Invalidate();
}

bool TPageMain::OnEvent(TPDAUIEngineCommand& command) {
  if (OnStartupEvent(command)) return true;
  if (Is(command, "splitterMoved") || Is(command, "pageSizeChanged")) {
    MatchFrameOrientation();
  } else if (Is(command, "repaint")) {
    Invalidate();
  } else if (Is(command, "refresh") && engine->shutingDown) {
    Close(1);
  } else if (mapPage != nullptr && !forwarding_) {
    return ForwardToMapPage(command);
  } else if (mapPage != nullptr || !Is(command, "refresh")) {
    command.handled = false;
    return false;
  }
  return true;
}

// What the map page leaves unhandled bubbles up through its frame to this page: it is
// left for the application instead of going round again.
bool TPageMain::ForwardToMapPage(TPDAUIEngineCommand& command) {
  forwarding_ = true;
  bool handled = mapPage->OnEvent(command);
  forwarding_ = false;
  return handled;
}

// The start-up chain: advice, speed cameras, first steps, each after the previous reply.
bool TPageMain::OnStartupEvent(TPDAUIEngineCommand& command) {
  if (Is(command, "load")) {
    OnLoad();
  } else if (Is(command, "showPageAdvice")) {
    ShowAdvice();
  } else if (Is(command, "showPageAdviceEnd")) {
    OnAdviceEnd(command.sender);
  } else if (Is(command, "showPageRadars")) {
    ShowChainScreen("TPageRadars", {}, "showPageRadarsEnd");
  } else if (Is(command, "showPageRadarsEnd")) {
    RaiseOnSelf("showPageInitialSteps", nullptr);
  } else if (Is(command, "showPageInitialSteps")) {
    ShowInitialSteps();
  } else if (!Is(command, "showPageInitialStepsEnd")) {
    return false;
  }
  return true;
}

void TPageMain::OnLoad() {
  if (mapPage != nullptr) mapPage->Refresh();
  Invalidate();
  engine->HideSplash();
  RaiseOnSelf("showPageAdvice", this);
  if (TVisor_OrvanePocket* viewer = application->engine.viewer) viewer->Carga_AutoOpen2();
}

void TPageMain::ShowAdvice() {
  TboolConfig& showAdvice = application->engine.config.showAdviceAtStart;
  if (!showAdvice.loaded) showAdvice.ReadVal2();
  if (showAdvice)
    ShowChainScreen("TPageAdvice", {}, "showPageAdviceEnd");
  else
    RaiseOnSelf("showPageAdviceEnd", nullptr);
}

void TPageMain::OnAdviceEnd(TPDAUIEngineElement* sender) {
  auto* advice = dynamic_cast<TAdviceAnswer*>(sender);
  if (advice == nullptr || advice->GetAdviceAnswer().Strcmp(kAdviceCancelled) != 0) {
    RaiseOnSelf("showPageRadars", nullptr);
    return;
  }
  TVisor_OrvanePocket* viewer = application->engine.viewer;
  if (viewer == nullptr || !viewer->PrepareExit(1, 0)) return;
  application->engine.RegistraGPS2(kShutdownLogLine, true);
  engine->Quit();
  Close(1);
}

void TPageMain::ShowInitialSteps() {
  const DString& steps = application->engine.config.initialStepsList.GetValor();
  if (steps.Length() > 0)
    ShowChainScreen("TPageInitialSteps", {steps}, "showPageInitialStepsEnd");
  else
    RaiseOnSelf("showPageInitialStepsEnd", nullptr);
}

// A screen that cannot be made (and is logged) is passed over, so that the chain goes on.
void TPageMain::ShowChainScreen(const char* className, const TScreenArguments& arguments,
                                const char* replyName) {
  TLumtraScreen* screen = application->CreateScreen(className, arguments);
  if (screen == nullptr) {
    RaiseOnSelf(replyName, nullptr);
    return;
  }
  screen->closeCommand = TPDAUIEngineCommand(screen, replyName);
  engine->ShowPage(screen, nullptr);
}

void TPageMain::RaiseOnSelf(const char* name, TPDAUIEngineElement* sender) {
  TPDAUIEngineCommand event(sender, name);
  OnEvent(event);
}

// At most one hosted page is rebuilt per event, and none while pages are stacked above.
void TPageMain::MatchFrameOrientation() {
  for (int i = 0; i < frames.count; i++) {
    TPDAUIEngineElementIFrame* frame = frames[i];
    TPDAUIEngineElementPage* hosted = frame->innerPage;
    if (hosted == nullptr) continue;
    bool landscape = WantsLandscape(frame);
    if (landscape ? hosted->forceLandscape : hosted->forcePortrait) continue;
    if (engine->pages.count != 1 || engine->pages[0] != this) return;
    ForceLayout(hosted, landscape);
    hosted->Reload();
    hosted->parent = frame;
    return;
  }
}
