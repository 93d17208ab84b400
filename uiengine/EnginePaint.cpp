// Painting of the page stack and the page transitions.
//
// A transition renders the pages involved into bitmaps and then forces one paint per frame
// (Invalidate(1) paints before it returns), blending the bitmaps at positions and
// opacities computed from the engine clock. Nothing else runs meanwhile: the loop does not
// return to the message loop, the paints it forces run no timer tick, and the page in
// transition refuses to be closed until the loop is over.
#include <algorithm>

#include "platform/win32/Clock.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Page.h"

namespace {

constexpr int kTransitionMs = 175;
// Frames are computed one frame ahead.
constexpr int kFrameMs = 16;
constexpr uint32_t kVeilColor = 0x0A0A0A;
constexpr int kVeilOpacity = 127;
constexpr int kAnimationFrameSize = 64;
constexpr int kAnimationFrames = 10;
constexpr uint32_t kAnimationFrameMs = 33;
constexpr uint32_t kTrailColor = 0x7E7EFF;
constexpr uint32_t kTrailLastColor = 0x0000FF;
constexpr int kTrailArm = 10;
constexpr int kTrailLastArm = 20;
// A paint while the stylus is down runs the timer tick when the last tick is this old.
constexpr uint32_t kStarvedTimerMs = 400;

void DrawVeil(TPDAUIEngine& engine) {
  engine.dc.SetBrush(TColorIG(kVeilColor), 0);
  engine.dc.RectangleA(TRectIG(0, 0, engine.skin.width, engine.skin.height), kVeilOpacity);
}

void DrawTransitionImage(IDC& dc, TPDAUIEngineElementPage& page) {
  TMatriz3RodAdv matrix(page.transitionRect, page.transitionSourceRect, 0.0);
  TAdvStetchDIBitsData data;
  data.flags = TAdvStetchDIBitsData::MODE_BLEND;
  data.alpha = page.transitionAlpha;
  data.matrix = &matrix;
  dc.StretchDIBits_Adv(page.transitionRect, page.transitionSourceRect, page.transitionImage, data);
}

bool AnyTransitionRunning(TPDAUIEngine& engine) {
  for (int i = 0; i < engine.pages.count; i++)
    if (engine.pages.slots[i]->transitionImage != nullptr) return true;
  return false;
}

// The stack indices painted, bottom first: from the highest full-screen page up to the
// highest page still shown (one more with transitions, so that a closed page keeps being
// painted until its closing animation has run).
void PaintedRange(TPDAUIEngine& engine, int& first, int& last) {
  first = 0;
  last = 0;
  for (int i = engine.pages.count - 1; i >= 0; i--) {
    if (!engine.pages.slots[i]->fullScreen) continue;
    first = i;
    break;
  }
  for (int i = engine.pages.count - 1; i >= 0; i--) {
    TPDAUIEngineElementPage* page = engine.pages.slots[i];
    if (page->closed || !page->visible) continue;
    last = i;
    break;
  }
  first = std::min(first, last);
  if (!engine.skin.screenPageTransitionsEnabled) return;
  if (engine.pages.slots[last]->transitionImage != nullptr) first = std::max(last - 1, 0);
  if (last < engine.pages.count - 1) last++;
}

void PaintTopPage(TPDAUIEngine& engine, TPDAUIEngineElementPage& page, bool isRoot) {
  bool inTransition = page.transitionImage != nullptr;
  // Not under a held press: the reload would take the pressed element away, and the tap
  // with it. The release paints again.
  if ((page.NeedsRebuild() || page.reloadRequested) && !page.closed && !inTransition &&
      engine.pagesLoading == 0 && page.captureElement == nullptr)
    page.Reload();
  if (page.shown || isRoot) {
    if (page.transitionImage != nullptr) {
      DrawTransitionImage(engine.dc, page);
    } else {
      engine.paintLayer = &page;
      page.Paint(engine.dc, 0, 0);
      page.paintElement = nullptr;
      for (int i = 0; i < page.popups.count; i++) {
        engine.paintLayer = page.popups.slots[i];
        page.popups.slots[i]->Paint(engine.dc, 0, 0);
      }
      engine.paintLayer = nullptr;
    }
  }
  page.transitionTick = engine.GetTickCount();
}

void PaintStack(TPDAUIEngine& engine) {
  int first = 0;
  int last = 0;
  PaintedRange(engine, first, last);
  bool veiled = false;
  for (int j = first; j <= last; j++) {
    TPDAUIEngineElementPage& page = *engine.pages.slots[j];
    if (j == last) {
      PaintTopPage(engine, page, j == 0);
      continue;
    }
    if (page.shown && page.visible) {
      engine.paintLayer = &page;
      page.Paint(engine.dc, 0, 0);
      engine.paintLayer = nullptr;
    }
    if (page.transitionImage != nullptr) {
      DrawTransitionImage(engine.dc, page);
    } else if (!veiled && !engine.pages.slots[j + 1]->avoidPreviousPageBackgroundEffect) {
      DrawVeil(engine);
      veiled = true;
    }
  }
}

// Ten 64 x 64 frames of a strip, 33 ms each, centred on the press point; the last frame
// holds until the second is over.
void PaintPressAnimation(TPDAUIEngine& engine) {
  TDibIG* strip = engine.imageCache.GetImage(engine.skin.commonContextMenuAnimation, false, false);
  if (strip == nullptr) return;
  uint32_t elapsed = engine.GetTickCount() - engine.pressAnimationStartTick;
  int frame =
      static_cast<int>(std::min<uint32_t>((elapsed % 1000) / kAnimationFrameMs, kAnimationFrames - 1));
  float scale = engine.skin.scale;
  int size = static_cast<int>(scale * kAnimationFrameSize);
  int shift = static_cast<int>(scale * -(kAnimationFrameSize / 2));
  TRectIG destination(engine.pressX + shift, engine.pressY + shift, engine.pressX + size + shift,
                      engine.pressY + size + shift);
  TRectIG source(kAnimationFrameSize * frame, 0, kAnimationFrameSize * (frame + 1), kAnimationFrameSize);
  engine.dc.StretchDIBits_Transparent(destination, source, strip, engine.skin.keyColor);
}

void PaintTrailCross(IDC& dc, const TPDAUIEngine::TTrailPoint& point, uint32_t color, int arm) {
  dc.SetPen(TColorIG(color), 1, 0);
  dc.Line(point.x - arm, point.y, point.x + arm, point.y);
  dc.Line(point.x, point.y - arm, point.x, point.y + arm);
}

void PaintStylusTrail(TPDAUIEngine& engine) {
  int count = engine.stylusTrail.count;
  for (int i = 0; i < count; i++) {
    bool lastPoint = i == count - 1;
    PaintTrailCross(engine.dc, engine.stylusTrail[i], lastPoint ? kTrailLastColor : kTrailColor,
                    lastPoint ? kTrailLastArm : kTrailArm);
  }
}

}  // namespace

void TPDAUIEngine::Paint() {
  painting = true;
  lastPaintTick = GetTickCount();
  RunDeferredReloads();
  if (pages.count > 0) {
    PaintStack(*this);
    paintCounter++;
  }
  if (pressAnimationShown) PaintPressAnimation(*this);
  if (showStylusTrail) PaintStylusTrail(*this);
  // A continuously repainting loop must not starve the timer. The device ran it from any
  // paint; a transition's paints run none, so no tick closes or reloads the pages it blends.
  if (stylusDown && lastTimerTick + kStarvedTimerMs < lastPaintTick && !AnyTransitionRunning(*this))
    OnTimer();
  painting = false;
}

// ---------------------------------------------------------------------------------------
// Transitions

namespace {

// The state of one page in a transition, put back when the transition ends.
class TransitionRole {
 public:
  TransitionRole(TPDAUIEngineElementPage& page, TDibIG* image, int alpha, const TRectIG& rect)
      : page_(page), dispatching_(page.dispatching) {
    page.transitionImage = image;
    page.transitionAlpha = alpha;
    page.transitionSourceRect = rect;
    page.transitionRect = rect;
    // The device let a page close mid-transition; ClosePage is refused until the animation
    // is over, as this loop still draws the page.
    page.dispatching = true;
  }
  ~TransitionRole() {
    page_.transitionImage = nullptr;
    page_.dispatching = dispatching_;
  }
  TransitionRole(const TransitionRole&) = delete;
  TransitionRole& operator=(const TransitionRole&) = delete;

  void Place(int left, const TRectIG& screen) {
    page_.transitionRect = TRectIG(left, 0, left + screen.right, screen.bottom);
  }
  void SetAlpha(int alpha) { page_.transitionAlpha = std::clamp(alpha, 0, 255); }
  int Left() const { return page_.transitionRect.left; }
  int Alpha() const { return page_.transitionAlpha; }

 private:
  TPDAUIEngineElementPage& page_;
  bool dispatching_;
};

// Elapsed time of a transition, one frame ahead, capped at the transition's end.
class TransitionClock {
 public:
  explicit TransitionClock(TPDAUIEngine& engine) : engine_(engine), start_(engine.GetTickCount()) {}

  int Elapsed() {
    uint32_t passed = engine_.GetTickCount() - start_;
    return static_cast<int>(std::min<uint32_t>(passed, kTransitionMs) + kFrameMs);
  }

  // Paints a frame. When no time passed during it, a frame's time is let pass on the
  // system's clock: a manual clock moves only when told, and the loop must end.
  void Frame() {
    uint32_t before = engine_.GetTickCount();
    engine_.Invalidate(1);
    if (engine_.GetTickCount() == before) platform::CurrentClock().SleepMs(kFrameMs);
  }

 private:
  TPDAUIEngine& engine_;
  uint32_t start_;
};

TRectIG ScreenRect(TPDAUIEngine& engine) {
  return TRectIG(0, 0, engine.skin.width, engine.skin.height);
}

// The picture now in the double buffer, in 24 bits; black when nothing was painted yet.
void CopyScreen(TPDAUIEngine& engine, TDibIG& into) {
  if (!engine.dc.SavePaintDBuffer(&into, true)) into.Crea(engine.skin.width, engine.skin.height, 24);
  into.ConvertDIB(24);
}

// A page painted on its own into a 24-bit bitmap of the screen's size, optionally over a
// veiled copy of the screen.
void RenderPage(TPDAUIEngine& engine, TPDAUIEngineElementPage& page, const TDibIG* veiledBackground,
                TDibIG& into) {
  TRectIG rect = ScreenRect(engine);
  into.Crea(rect.right, rect.bottom, 32);
  IDCdir painter;
  painter.scaleX = static_cast<float>(rect.right);
  painter.scaleY = static_cast<float>(rect.bottom);
  painter.BeginPaintDib(rect, nullptr, -1, -1);
  if (veiledBackground != nullptr) {
    painter.StretchDIBits(rect, rect, veiledBackground);
    painter.SetBrush(TColorIG(kVeilColor), 0);
    painter.RectangleA(rect, kVeilOpacity);
  }
  page.Paint(painter, 0, 0);
  painter.EndPaintDib(&into);
  painter.Cerrar();
  into.ConvertDIB(24);
}

TPDAUIEngineElementPage* PageBelow(TPDAUIEngine& engine, TPDAUIEngineElementPage* page) {
  for (int i = engine.pages.count - 1; i > 0; i--)
    if (engine.pages.slots[i] == page) return engine.pages.slots[i - 1];
  return nullptr;
}

void SlideIn(TPDAUIEngine& engine, TransitionRole& incoming, TransitionRole& previous) {
  TRectIG rect = ScreenRect(engine);
  int g = rect.right / 4;
  incoming.Place(g, rect);
  TransitionClock clock(engine);
  while (incoming.Left() > 0) {
    int e = clock.Elapsed();
    int left = std::max(g - e * g / kTransitionMs, 0);
    int a = e * 255 / kTransitionMs;
    incoming.Place(left, rect);
    incoming.SetAlpha(a);
    previous.Place(left - g, rect);
    previous.SetAlpha(255 - a);
    clock.Frame();
  }
}

void FadeIn(TPDAUIEngine& engine, TransitionRole& incoming) {
  TransitionClock clock(engine);
  while (incoming.Alpha() < 255) {
    incoming.SetAlpha(clock.Elapsed() * 255 / kTransitionMs);
    clock.Frame();
  }
}

void SlideOut(TPDAUIEngine& engine, TransitionRole& closing, TransitionRole& previous) {
  TRectIG rect = ScreenRect(engine);
  int g = rect.right / 4;
  previous.Place(-rect.right, rect);
  TransitionClock clock(engine);
  while (closing.Left() < g) {
    int e = clock.Elapsed();
    int left = std::min(e * g / kTransitionMs, static_cast<int>(rect.right));
    closing.Place(left, rect);
    closing.SetAlpha(255 - e * 255 / kTransitionMs);
    previous.Place(left - g, rect);
    clock.Frame();
  }
}

void FadeOut(TPDAUIEngine& engine, TransitionRole& closing) {
  TransitionClock clock(engine);
  while (closing.Alpha() > 0) {
    closing.SetAlpha(255 - clock.Elapsed() * 255 / kTransitionMs);
    clock.Frame();
  }
}

}  // namespace

void TPDAUIEngine::RunOpenTransition(TPDAUIEngineElementPage* page) {
  TPDAUIEngineElementPage* previous = PageBelow(*this, page);
  if (previous == nullptr) return;
  TRectIG rect = ScreenRect(*this);
  TDibIG back;
  CopyScreen(*this, back);
  TDibIG front;
  bool fade = page->transition == TransitionFadeIn;
  RenderPage(*this, *page, fade ? &back : nullptr, front);
  if (fade) {
    TransitionRole incoming(*page, &front, 0, rect);
    FadeIn(*this, incoming);
  } else {
    TransitionRole previousRole(*previous, &back, 255, rect);
    TransitionRole incoming(*page, &front, 0, rect);
    SlideIn(*this, incoming, previousRole);
  }
}

void TPDAUIEngine::RunCloseTransition(TPDAUIEngineElementPage* page) {
  TPDAUIEngineElementPage* previous = PageBelow(*this, page);
  if (previous == nullptr) return;
  TRectIG rect = ScreenRect(*this);
  TDibIG screen;
  CopyScreen(*this, screen);
  TDibIG below;
  RenderPage(*this, *previous, nullptr, below);
  // Paint treats the closing page as the top page until it has slid or faded away.
  page->closed = false;
  if (page->transition == TransitionFadeIn) {
    bool avoidVeil = page->avoidPreviousPageBackgroundEffect;
    // The screen copy holds the veil already.
    page->avoidPreviousPageBackgroundEffect = true;
    {
      TransitionRole closing(*page, &screen, 255, rect);
      FadeOut(*this, closing);
    }
    page->avoidPreviousPageBackgroundEffect = avoidVeil;
  } else {
    TransitionRole previousRole(*previous, &below, 255, rect);
    TransitionRole closing(*page, &screen, 255, rect);
    SlideOut(*this, closing, previousRole);
  }
  page->closed = true;
}
