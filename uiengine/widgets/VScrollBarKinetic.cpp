// The kinetic mode of the scroll bar: a thin indicator at the owner's right edge while the
// owner's content follows the finger and glides on after a swipe. The motion advances in
// Paint, from the engine ticks, while the page is animating.
#include <cstdlib>

#include "platform/engine/DibIG.h"
#include "platform/engine/IDC.h"
#include "uiengine/Engine.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Page.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

// Movement up to this many pixels from the press is still a tap.
const int kTapTolerance = 15;
// A release later than this after the press never flings.
const uint32_t kFlingWindowMs = 500;
// A pause longer than this before the release turns a swipe into a step.
const uint32_t kPauseBeforeReleaseMs = 250;
// Source pixels of the indicator's top and bottom caps.
const int kCapPixels = 6;

float AbsFloat(float v) {
  return v < 0.0f ? -v : v;
}

}  // namespace

void TPDAUIEngineElementVScrollBar::PaintKinetic(IDC& dc, const TRectIG& outer, const TRectIG& inner) {
  // The page's animating flag is shared by every kinetic bar on it: only a bar with a motion
  // of its own (or a held button) moves, or an idle bar would jump to its old target and
  // end the motion of another bar.
  TPDAUIEngineElementPage* owner = OwnerPage();
  if (owner != nullptr && owner->IsAnimating() && (motionRunning || upPressed || downPressed))
    AdvanceMotion();
  if (contentSize == 0) return;
  PaintShadows(dc, outer);
  PaintIndicator(dc, inner);
  PaintLargeButtons(dc, inner);
}

// One step of the running motion (or of a held large button).
void TPDAUIEngineElementVScrollBar::AdvanceMotion() {
  float scale = Scale();
  uint32_t now = engine != nullptr ? engine->GetTickCount() : lastTick;
  bool inMotion = !upPressed && !downPressed;
  if (!inMotion) {
    // The longer the button is held, the faster it goes.
    uint32_t held = now - pressTick;
    float factor = held < 2000 ? 1.0f : held < 5000 ? 2.0f : 3.0f;
    float moved = step * scale * factor;
    position = upPressed ? static_cast<int>(position - moved) : static_cast<int>(moved + position);
  } else {
    int d = static_cast<int>(static_cast<float>(now - lastTick) * velocity * scale * 0.0001);
    if (d == 0) d = velocity < 0.0f ? -5 : 5;
    int next = position + d;
    if ((d > 0 && next > flingTarget) || (d < 0 && next < flingTarget)) {
      next = flingTarget;
      EndMotion();
      Invalidate();
    }
    position = next;
    lastTick = now;
  }
  bool clamped = position < 0 || position > Limit();
  if (position < 0) position = 0;
  if (position > Limit()) position = Limit();
  if (!clamped) return;
  velocity = 0.0f;
  // The content shrank under the motion: its target lies beyond the end and would never
  // be reached.
  if (inMotion) EndMotion();
}

void TPDAUIEngineElementVScrollBar::EndMotion() {
  motionRunning = false;
  TPDAUIEngineElementPage* owner = OwnerPage();
  if (owner != nullptr) owner->SetAnimating(false);
}

void TPDAUIEngineElementVScrollBar::StopMotion() {
  if (motionRunning) EndMotion();
}

// Shadows under the top edge and over the bottom edge tell that more content lies there.
// The image holds four quarters: black on the left, white on the right, the top shadow in
// the upper half.
void TPDAUIEngineElementVScrollBar::PaintShadows(IDC& dc, const TRectIG& outer) {
  if (shadowImage == nullptr ||
      (iscrollShadowMode != ScrollShadowBlack && iscrollShadowMode != ScrollShadowWhite))
    return;
  int imageWidth = shadowImage->Width(), imageHeight = shadowImage->AbsHeight();
  int h = imageHeight / 2;
  int sourceLeft = iscrollShadowMode == ScrollShadowBlack ? 0 : imageWidth / 2;
  int sourceRight = iscrollShadowMode == ScrollShadowBlack ? imageWidth / 2 - 1 : imageWidth;
  TRectIG span = parent != nullptr ? parent->GetScreenRect() : outer;
  TColorIG key = TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->keyColor
                                                              : TColoresIG::F_None;
  if (position < Limit()) {
    TRectIG destination(span.left, outer.bottom + margin.bottom - h, span.right,
                        outer.bottom + margin.bottom);
    dc.StretchDIBits_Transparent(destination, TRectIG(sourceLeft, h, sourceRight, imageHeight), shadowImage,
                                 key);
  }
  if (position > h) {
    TRectIG destination(span.left, outer.top - margin.top, span.right, outer.top + h - 2 * margin.top);
    dc.StretchDIBits_Transparent(destination, TRectIG(sourceLeft, 0, sourceRight, imageHeight - h),
                                 shadowImage, key);
  }
}

void TPDAUIEngineElementVScrollBar::PaintIndicator(IDC& dc, const TRectIG& inner) {
  float scale = Scale();
  int innerHeight = inner.Height();
  int thumbLength = ThumbLength(innerHeight);
  int percent = contentSize > pageSize ? position * 100 / Limit() : 0;
  int thumbTop = inner.top + percent * (innerHeight - thumbLength) / 100;
  int thumbBottom = thumbTop + thumbLength;
  if (trackImage == nullptr) return;
  int stripLeft = inner.right - static_cast<int>(trackImage->Width() * scale);
  DrawImage(dc, trackBackImage, TRectIG(stripLeft, inner.top, inner.right, inner.bottom));
  int w = trackImage->Width(), h = trackImage->AbsHeight();
  int cap = static_cast<int>(kCapPixels * scale);
  TColorIG key = TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->keyColor
                                                              : TColoresIG::F_None;
  dc.StretchDIBits_Transparent(TRectIG(stripLeft, thumbTop + cap, inner.right, thumbBottom - cap),
                               TRectIG(0, kCapPixels, w, h - kCapPixels), trackImage, key);
  dc.StretchDIBits_Transparent(TRectIG(stripLeft, thumbTop, inner.right, thumbTop + cap),
                               TRectIG(0, 0, w, kCapPixels), trackImage, key);
  dc.StretchDIBits_Transparent(TRectIG(stripLeft, thumbBottom - cap, inner.right, thumbBottom),
                               TRectIG(0, h - kCapPixels, w, h), trackImage, key);
}

// Both buttons take the size of the up image and never pass the middle of the strip.
void TPDAUIEngineElementVScrollBar::PaintLargeButtons(IDC& dc, const TRectIG& inner) {
  if (upLargeImage == nullptr) return;
  float scale = Scale();
  int w = static_cast<int>(upLargeImage->Width() * scale);
  int h = static_cast<int>(upLargeImage->AbsHeight() * scale);
  int middle = inner.top + inner.Height() / 2;
  if (position > 0) {
    int bottom = inner.top + h < middle ? inner.top + h : middle;
    DrawImage(dc, Pick(upPressed, upLargePressedImage, upLargeImage),
              TRectIG(inner.right - w, inner.top, inner.right, bottom));
  }
  if (downLargeImage != nullptr && position < contentSize - height) {
    int top = inner.bottom - h > middle ? inner.bottom - h : middle;
    DrawImage(dc, Pick(downPressed, downLargePressedImage, downLargeImage),
              TRectIG(inner.right - w, top, inner.right, inner.bottom));
  }
}

// The thumb-drag formula of the default mode, with no press offset: the position follows
// the pen's y on the strip.
int TPDAUIEngineElementVScrollBar::KineticStripPosition(int y) {
  int trackLength = height - padding.top - padding.bottom - 2 * border[StateNormal].width;
  int thumbLength = ThumbLength(trackLength);
  int percent = trackLength == thumbLength ? 0 : (y - width) * 100 / (trackLength - thumbLength);
  int value = Limit() * percent / 100;
  if (value < 0) value = 0;
  if (value > Limit()) value = Limit();
  return value;
}

void TPDAUIEngineElementVScrollBar::KineticMouseDown(int x, int y) {
  float scale = Scale();
  TPDAUIEngineElementPage* owner = OwnerPage();
  uint32_t now = engine != nullptr ? engine->GetTickCount() : 0;
  bool inButtonColumn = upLargeImage != nullptr && width - upLargeImage->Width() * scale < x;
  if (0 <= x && x <= width) {
    // Nothing to drag over while the owner has no content.
    if (contentSize > 0) {
      position = KineticStripPosition(y);
      thumbDraggingKinetic = true;
      pressed = true;
      RepaintOwner();
    }
  } else if (x < 0 && inButtonColumn) {
    if (y < upLargeImage->AbsHeight() * scale) {
      if (owner != nullptr) owner->SetAnimating(true);
      upPressed = true;
      position -= step;
      if (position < 0) position = 0;
      RepaintOwner();
    } else if (downLargeImage != nullptr && y > height - downLargeImage->AbsHeight() * scale) {
      if (owner != nullptr) owner->SetAnimating(true);
      position += step;
      if (position > Limit()) position = Limit();
      downPressed = true;
      RepaintOwner();
    }
    pressStoppedMotion = false;
  } else {
    // A press on the content stops a running motion, and its release then does nothing.
    pressStoppedMotion = owner != nullptr && owner->IsAnimating();
    if (pressStoppedMotion) owner->SetAnimating(false);
    motionRunning = false;
    pressOffset = y;
    pressed = true;
  }
  dragStartPosition = position;
  lastTick = pressTick = now;
  dragging = false;
  lastDragY = 0.0f;
  velocity = 0.0f;
  PushToLinkedList();
}

void TPDAUIEngineElementVScrollBar::KineticMouseMove(int y) {
  if (thumbDraggingKinetic) {
    if (contentSize > 0) position = KineticStripPosition(y);
    RepaintOwner();
  } else if (pressed && !pressStoppedMotion) {
    uint32_t now = engine != nullptr ? engine->GetTickCount() : lastTick;
    uint32_t previous = lastTick;
    lastTick = now;
    if (std::abs(pressOffset - y) > kTapTolerance && !dragging) {
      dragging = true;
      lastDragY = static_cast<float>(y);
    }
    if (dragging) {
      float delta = lastDragY - static_cast<float>(y);
      position = static_cast<int>(position + delta);
      ClampPosition();
      lastDragY = static_cast<float>(y);
      uint32_t elapsed = now - previous;
      velocity = delta / static_cast<float>(elapsed > 1 ? elapsed : 1);
      RepaintOwner();
    }
  }
  PushToLinkedList();
}

void TPDAUIEngineElementVScrollBar::KineticMouseUp(int x, int y) {
  if (thumbDraggingKinetic) {
    thumbDraggingKinetic = false;
    pressed = false;
    RepaintOwner();
  } else if (!pressed) {
    // A large button was held.
    if (contentSize > 0 && Limit() > 0) {
      upPressed = downPressed = thumbDragging = false;
      pressOffset = 0;
      RepaintOwner();
    }
    TPDAUIEngineElementPage* owner = OwnerPage();
    if (owner != nullptr) owner->SetAnimating(false);
  } else if (pressStoppedMotion) {
    pressed = false;
    pressOffset = 0;
  } else {
    uint32_t now = engine != nullptr ? engine->GetTickCount() : pressTick;
    bool tap = x >= 0 || !dragging || now - pressTick > kFlingWindowMs;
    if (!tap) {
      StartFling(y);
      return;
    }
    if (!dragging) flingKind = FlingNone;
    pressed = false;
    pressOffset = 0;
  }
  dragging = false;
  pressStoppedMotion = false;
  PushToLinkedList();
}

// A swipe: a slow one or one that paused before the release steps a page (or to the next
// item of a list box); a quick short one glides most of a page; a long one to the end.
void TPDAUIEngineElementVScrollBar::StartFling(int y) {
  float scale = Scale();
  uint32_t now = engine != nullptr ? engine->GetTickCount() : pressTick;
  uint32_t duration = now - pressTick > 1 ? now - pressTick : 1;
  uint32_t sinceMove = now - lastTick > 1 ? now - lastTick : 1;
  int dy = pressOffset - y;
  float v = static_cast<float>(static_cast<float>(dy) / static_cast<float>(duration) * 10000.0);
  float speed = static_cast<float>(std::abs(static_cast<int>(v)));
  ListBoxView list;
  bool listOwner = OwnerListBox(list) && list.itemHeight > 0;
  int itemHeight = list.itemHeight;
  if (speed <= 500.0f || sinceMove > kPauseBeforeReleaseMs) {
    flingKind = FlingStep;
    if (listOwner) {
      flingTarget = (position / itemHeight) * itemHeight + (v >= 0.0f ? itemHeight : 0);
      velocity = v < 0.0f ? -10.0f : 10.0f;
    } else {
      flingTarget = dragStartPosition + (v > 0.0f ? pageSize : -pageSize);
    }
  } else if (AbsFloat(static_cast<float>(dy)) < 140.0f * scale) {
    flingKind = FlingShort;
    float glide = speed > 4000.0f ? speed : 4000.0f;
    velocity = v > 0.0f ? glide : -glide;
    if (listOwner) {
      int items = static_cast<int>(static_cast<float>(pageSize) / static_cast<float>(itemHeight));
      int reach = (items - 1) * itemHeight;
      flingTarget = (dragStartPosition / itemHeight) * itemHeight + (v > 0.0f ? reach : -reach);
    } else {
      flingTarget = dragStartPosition + (v > 0.0f ? pageSize - 60 : -(pageSize - 60));
    }
  } else {
    flingKind = FlingToEnd;
    float glide = speed > 10000.0f ? speed : 10000.0f;
    velocity = v > 0.0f ? glide : -glide;
    flingTarget = v < 0.0f ? 0 : Limit();
  }
  if (flingTarget > Limit()) flingTarget = Limit();
  if (flingTarget < 0) flingTarget = 0;
  lastTick = now;
  pressed = false;
  pressOffset = 0;
  TPDAUIEngineElementPage* owner = OwnerPage();
  if (flingKind != FlingNone && owner != nullptr) {
    owner->SetAnimating(true);
    motionRunning = true;
  }
  dragging = false;
  pressStoppedMotion = false;
  PushToLinkedList();
}
