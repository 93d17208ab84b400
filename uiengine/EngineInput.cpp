// Stylus, wheel and window-size input: routing to pop-ups, the captured element, scroll
// bars and pages, and the automatic layout scale.
#include <cstdlib>

#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

// Movement up to this many pixels from the press point is still a tap.
const int kTapTolerance = 15;
const uint32_t kDoubleClickGapMs = 250;
const int kTrailLength = 10;
// A release after the kinetic bar dragged the content lands outside every element.
const int kReleaseOutside = -99999;

// The nearest scrolling box from the element (or, with fromParent, from its parent) up
// whose bar is visible and, when asked, in the kinetic mode.
TPDAUIEngineElementBox* FindScrollingBox(TPDAUIEngineElement* element, bool fromParent, bool kineticOnly) {
  for (TPDAUIEngineElement* e = fromParent ? element->parent : element; e != nullptr; e = e->parent) {
    auto* box = dynamic_cast<TPDAUIEngineElementBox*>(e);
    if (box == nullptr || box->layout != LayoutVerticalScroll || box->scrollBar == nullptr) continue;
    TPDAUIEngineElementVScrollBar* bar = box->scrollBar;
    if (!bar->visible) continue;
    if (kineticOnly && bar->effectiveMode != ScrollModeIscroll) continue;
    return box;
  }
  return nullptr;
}

// Marks a page busy with an input for the length of a scope, so it cannot be closed.
class Dispatching {
 public:
  explicit Dispatching(TPDAUIEngineElementPage* page) : page_(page) { page_->dispatching = true; }
  ~Dispatching() { page_->dispatching = false; }
  Dispatching(const Dispatching&) = delete;
  Dispatching& operator=(const Dispatching&) = delete;

 private:
  TPDAUIEngineElementPage* page_;
};

}  // namespace

void TPDAUIEngine::AddTrailPoint(int x, int y) {
  while (stylusTrail.count > kTrailLength) stylusTrail.Elimina(0);
  TTrailPoint point{x, y};
  stylusTrail.Inserta(&point);
  Invalidate(0);
}

void TPDAUIEngine::OnMouseDown(int x, int y, int button, int a, int b) {
  if (inputLocked) return;
  if (showStylusTrail) AddTrailPoint(x, y);
  uint32_t now = GetTickCount();
  uint32_t gap = now - pressTick;
  pressX = x;
  pressY = y;
  pressButton = button;
  pressTick = now;
  stylusMoved = false;
  longPressFired = false;
  if (button != StylusLeft && button != StylusRight && button != StylusMiddle) return;
  stylusDown = true;
  TPDAUIEngineElementPage* page = GetTopPage();
  if (page == nullptr) return;
  if (button != StylusLeft) {
    PressOther(page, x, y, button, a, b);
    return;
  }
  bool onPopup = PressLeft(page, x, y, a, b);
  if (!onPopup && gap < kDoubleClickGapMs) OnDoubleClick(x, y, static_cast<double>(gap));
}

// True when the press landed on an open pop-up.
bool TPDAUIEngine::PressLeft(TPDAUIEngineElementPage* page, int x, int y, int a, int b) {
  Dispatching busy(page);
  popupClosedByTap = false;
  if (page->popups.count > 0) {
    for (int i = page->popups.count - 1; i >= 0; i--) {
      TPDAUIEngineElement* hit = page->popups[i]->HitTest(x, y);
      if (hit == nullptr) continue;
      TPDAUIEngineElement* capture = PressElement(page, hit, x, y, a, b);
      if (capture != nullptr && (capture->pressed || !capture->enabled))
        PressKineticBar(capture, false, x, y, a, b);
      return true;
    }
    page->CloseAllPopups();
    page->captureElement = nullptr;
    page->Invalidate();
    popupClosedByTap = true;
  }
  TPDAUIEngineElement* hit = page->HitTest(x, y);
  if (hit == nullptr) {
    hit = page;
  } else if (popupClosedByTap && !hit->allowMouseDownAfterPopupClose) {
    return false;
  } else if (hit->isFocusable && !hit->IsFocused()) {
    hit = FocusPressed(page, hit, x, y);
    if (hit == nullptr) return false;
  }
  TPDAUIEngineElement* capture = PressElement(page, hit, x, y, a, b);
  // A drag that starts on a button inside a kinetic list scrolls the list.
  if (capture != nullptr && capture->pressed) PressKineticBar(capture, true, x, y, a, b);
  return false;
}

// Gives the focus to a pressed element; when the page's focus handling moved it elsewhere,
// the element under the pen is looked up again and takes it.
TPDAUIEngineElement* TPDAUIEngine::FocusPressed(TPDAUIEngineElementPage* page, TPDAUIEngineElement* hit,
                                                int x, int y) {
  page->SetFocus(hit, false);
  if (page->focus == hit) return hit;
  hit = page->HitTest(x, y);
  page->SetFocus(nullptr, false);
  if (hit != nullptr) page->SetFocus(hit, false);
  return hit;
}

// Makes the element the page's capture and hands it the press; answers the capture after.
TPDAUIEngineElement* TPDAUIEngine::PressElement(TPDAUIEngineElementPage* page, TPDAUIEngineElement* element,
                                                int x, int y, int a, int b) {
  page->captureElement = element;
  TRectIG rect = element->GetScreenRect();
  element->OnMouseDown(x - rect.left, y - rect.top, StylusLeft, a, b);
  return page->captureElement;
}

void TPDAUIEngine::PressKineticBar(TPDAUIEngineElement* capture, bool fromParent, int x, int y, int a,
                                   int b) {
  TPDAUIEngineElementBox* box = FindScrollingBox(capture, fromParent, true);
  if (box == nullptr || box->scrollBar->pressed) return;
  TRectIG boxRect = box->GetScreenRect();
  scrollDragOrigin = boxRect.top;
  box->scrollBar->OnMouseDown(x - box->scrollBar->left, y - boxRect.top, StylusLeft, a, b);
}

void TPDAUIEngine::PressOther(TPDAUIEngineElementPage* page, int x, int y, int button, int a, int b) {
  Dispatching busy(page);
  TPDAUIEngineElement* hit = page->HitTest(x, y);
  if (hit != nullptr && button == StylusRight && hit->isFocusable && !hit->IsFocused())
    hit = FocusPressed(page, hit, x, y);
  TPDAUIEngineElement* target = hit != nullptr ? hit : page;
  page->captureElement = target;
  TRectIG rect = target->GetScreenRect();
  target->OnMouseDown(x - rect.left, y - rect.top, button, a, b);
}

void TPDAUIEngine::OnMouseMove(int x, int y, int button, int a, int b) {
  if (inputLocked) return;
  if (stylusDown) {
    if (std::abs(x - pressX) > kTapTolerance || std::abs(y - pressY) > kTapTolerance) stylusMoved = true;
    if (showStylusTrail) AddTrailPoint(x, y);
  }
  TPDAUIEngineElementPage* page = GetTopPage();
  if (page == nullptr) return;
  Dispatching busy(page);
  TPDAUIEngineElement* capture = page->captureElement;
  if (capture == nullptr) return;
  bool handled = false;
  if (capture->engine == this && capture->GetPage() == page) {
    TRectIG rect = capture->GetScreenRect();
    capture->OnMouseMove(x - rect.left, y - rect.top, button, &handled, a, b);
  }
  capture = page->captureElement;
  if (handled || capture == nullptr || (!capture->pressed && capture->enabled)) return;
  if (TPDAUIEngineElementBox* box = FindScrollingBox(capture, false, false)) {
    bool barHandled = false;
    box->scrollBar->OnMouseMove(x - box->scrollBar->left, y - scrollDragOrigin, StylusLeft, &barHandled, a,
                                b);
  }
}

void TPDAUIEngine::OnMouseUp(int x, int y, int button) {
  if (inputLocked) {
    if (CallbackLockedTap != nullptr) CallbackLockedTap(callbackUserData, x, y);
    return;
  }
  if (showStylusTrail) AddTrailPoint(x, y);
  if (pressAnimationShown) {
    pressAnimationShown = false;
    Invalidate(0);
  }
  stylusDown = false;
  TPDAUIEngineElementPage* page = GetTopPage();
  if (page == nullptr) return;
  if (page->captureElement != nullptr && (page->NeedsRebuild() || page->reloadRequested)) Invalidate(0);
  if (button == StylusLeft)
    ReleaseLeft(page, x, y);
  else if (button == StylusRight || button == StylusMiddle)
    ReleaseOther(page, x, y, button);
}

void TPDAUIEngine::ReleaseLeft(TPDAUIEngineElementPage* page, int x, int y) {
  TPDAUIEngineElement* capture = page->captureElement;
  page->captureElement = nullptr;
  if (capture == nullptr) return;
  Dispatching busy(page);
  if (capture->pressed) {
    if (TPDAUIEngineElementBox* box = FindScrollingBox(capture, false, false)) {
      TPDAUIEngineElementVScrollBar* bar = box->scrollBar;
      bool draggedContent = bar->dragging || bar->pressStoppedMotion;
      bool handled = false;
      bar->OnMouseUp(x - bar->left, y - scrollDragOrigin, StylusLeft, &handled);
      if (draggedContent) y = kReleaseOutside;
    }
  }
  if (capture->engine == this) {
    TRectIG rect = capture->GetScreenRect();
    bool handled = false;
    capture->OnMouseUp(x - rect.left, y - rect.top, StylusLeft, &handled);
  }
  page->captureElement = nullptr;
}

void TPDAUIEngine::ReleaseOther(TPDAUIEngineElementPage* page, int x, int y, int button) {
  if (button == StylusRight && !rightButtonReleaseEnabled) return;
  Dispatching busy(page);
  TPDAUIEngineElement* capture = page->captureElement;
  bool ownCapture = capture != nullptr && capture->engine == this;
  TPDAUIEngineElement* target = ownCapture ? capture : page;
  TRectIG rect = ownCapture ? capture->GetScreenRectScrolled() : page->GetScreenRect();
  bool handled = false;
  target->OnMouseUp(x - rect.left, y - rect.top, button, &handled);
  // The right button opens the context menu at once.
  if (button == StylusRight && ownCapture && !handled && !stylusMoved && page->captureElement == capture) {
    bool longHandled = false;
    capture->OnLongPress(x - rect.left, y - rect.top, &longHandled);
  }
  page->captureElement = nullptr;
}

namespace {

// Double clicks and the wheel go to the last pop-up (which takes the capture), else to the
// focused element in its own coordinates, else to the page.
TPDAUIEngineElement* PointerTarget(TPDAUIEngineElementPage* page, int& x, int& y) {
  if (page->popups.count > 0) {
    page->captureElement = page->popups[page->popups.count - 1];
    return page->captureElement;
  }
  if (TPDAUIEngineElement* focus = page->focus) {
    TRectIG rect = focus->GetScreenRectScrolled();
    x -= rect.left;
    y -= rect.top;
    return focus;
  }
  return page;
}

}  // namespace

void TPDAUIEngine::OnDoubleClick(int x, int y, double elapsedMs) {
  TPDAUIEngineElementPage* page = GetTopPage();
  if (inputLocked || page == nullptr) return;
  Dispatching busy(page);
  PointerTarget(page, x, y)->OnDoubleClick(x, y, elapsedMs);
}

void TPDAUIEngine::OnMouseWheel(int x, int y, int delta) {
  TPDAUIEngineElementPage* page = GetTopPage();
  if (inputLocked || page == nullptr) return;
  Dispatching busy(page);
  PointerTarget(page, x, y)->OnMouseWheel(x, y, -delta);
}

void TPDAUIEngine::OnResize(int x, int y, int width, int height) {
  if (width == 0 && height == 0) return;
  skin.windowLeft = x;
  skin.windowTop = y;
  skin.width = forcedWindowWidth != 0 ? forcedWindowWidth : width;
  skin.height = forcedWindowHeight != 0 ? forcedWindowHeight : height;
  skin.landscape = skin.height < skin.width;
  if (!skinCompilingMode) ApplyAutomaticScale(width, height);
  for (int i = 0; i < pages.count; i++) {
    TPDAUIEngineElementPage* page = pages[i];
    if (!page->fullScreen) continue;
    page->width = skin.width;
    page->height = skin.height;
    page->Relayout();
  }
  TPDAUIEngineElementPage* top = GetTopPage();
  if (top != nullptr) {
    Dispatching busy(top);
    if (top->popups.count > 0) {
      top->CloseAllPopups();
      top->Invalidate();
    }
    if (top->NeedsRebuild()) top->Reload();
    top->Relayout();
    top->Invalidate();
  }
  for (int i = 0; i < pages.count; i++) {
    if (!pages[i]->fullScreen) continue;
    TPDAUIEngineCommand changed(nullptr, "pageSizeChanged");
    pages[i]->OnEvent(changed);
  }
  SaveWindowGeometry();
  top = GetTopPage();
  if (top != nullptr && top->focus != nullptr) top->focus->EnsureVisible();
}

namespace {
float ClampScale(float q) {
  return q < 1.0f ? 1.0f : (q > 2.5f ? 2.5f : q);
}
}  // namespace

// Density scaling follows the screen's pixels per inch; resolution scaling, which wins,
// follows the shorter side against the 240 pixels the skins are drawn for.
void TPDAUIEngine::ApplyAutomaticScale(int width, int height) {
  if (skin.autoScalePPI) {
    if (width < 241 || height < 241)
      skin.scale = 1.0f;
    else
      skin.scale = ClampScale(skin.ppi / skin.ppiDefault);
  }
  if (skin.autoScaleRes)
    skin.scale = ClampScale(static_cast<float>(width < height ? width : height) / 240.0f);
}
