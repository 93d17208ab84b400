/*
 * Paints a one-line label and scrolls its text when it is too wide. Each paint measures the text
 * and hands the excess width to ScrollOffset, which runs a four-phase cycle of pause, scroll,
 * pause and return, and which also starts or stops the timer. OnTimer only asks for the next
 * paint, so painting is what moves the cycle forward.
 */
#include "uiengine/widgets/SliderLabel.h"

#include <cstdint>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/ScopedClip.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/WidgetSupport.h"

TPDAUIEngineElementSliderLabel::TPDAUIEngineElementSliderLabel()
    : sliderVelocity(2000), phase(SliderWaitingAtStart), phaseStart(0) {
  tag = "sliderlabel";
  // A repaint every 50 ms, about 20 positions a second while the text scrolls.
  timerInterval = 50;
  wordBreak = false;
  wordEllipsis = false;
}

TPDAUIEngineElementSliderLabel::~TPDAUIEngineElementSliderLabel() = default;

void TPDAUIEngineElementSliderLabel::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                          TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                          TFicheroKDX* stream) {
  TPDAUIEngineElementLabel::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    // Read through a plain int because SaveCompiled writes one; both sides must use the same type.
    int velocity = 0;
    *stream >> velocity;
    sliderVelocity = velocity;
  } else if (node != nullptr) {
    sliderVelocity = node->GetAttributeInt("sliderVelocity", sliderVelocity, CurrentLayoutScale());
  }
}

void TPDAUIEngineElementSliderLabel::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  widgets::PaintDecoration(dc, *this, IsFocused() ? StateFocus : StateNormal, outer, false);
  TRectIG inner = widgets::InnerRect(*this, outer);
  TRectIG textRect = inner;
  if (image != nullptr) {
    // The icon takes a square as wide as the inner height, less one pixel on each side. The text
    // starts after the full square and the inner padding.
    TRectIG icon(inner.left, inner.top, inner.left + inner.Height(), inner.bottom);
    icon.Inflate(-1, -1);
    widgets::DrawImage(dc, *image, icon);
    textRect.left = inner.left + padding.inner + inner.Height();
  }
  int overflow = widgets::MeasureText(*this, label, 1024, 0).cx - textRect.Width();
  // Called before the test for an empty label, so that a label whose text was cleared can still
  // stop its timer.
  int offset = ScrollOffset(overflow);
  if (label.Length() == 0) return;
  ScopedClip clip(dc, textRect);
  if (clip.IsEmpty()) return;
  // Only the left edge moves: a rectangle moved whole would cut the text at its new right
  // edge, so the end of the text would never come into view.
  TRectIG moved = textRect;
  moved.left -= offset;
  int flags = TextSingleLine | TextVCenter | (wordEllipsis ? TextWordEllipsis : 0);
  widgets::DrawText(dc, *this, foreground[StateNormal], label, moved, flags, -1);
}

int TPDAUIEngineElementSliderLabel::ScrollOffset(int overflow) {
  // A velocity of 0 or less would divide by zero: such a label does not scroll.
  if (overflow <= 0 || sliderVelocity <= 0 || engine == nullptr) {
    if (timerRunning) StopTimer();
    return 0;
  }
  // The timer is started before the first stamp, which is taken from its start tick.
  if (timerInterval != 0 && !timerRunning) StartTimer();
  if (phaseStart == 0) phaseStart = timerStartTick;
  uint32_t now = engine->lastPaintTick;
  // Unsigned subtraction stays right when the tick counter wraps round.
  uint32_t elapsed = now - phaseStart;
  uint32_t pass = static_cast<uint32_t>(sliderVelocity);
  // Computed in 64 bits, as elapsed time times width can exceed 32. With 500 ms elapsed, an
  // overflow of 120 and a velocity of 2000 the text has moved 30 pixels, or is at 90 on the way
  // back.
  int64_t travelled = static_cast<int64_t>(elapsed) * overflow / sliderVelocity;
  // One paint advances at most one phase, and the new phase starts at that paint's tick, however
  // late it came.
  switch (phase) {
    case SliderScrollingToEnd:
      if (elapsed <= pass) return static_cast<int>(travelled);
      phase = SliderWaitingAtEnd;
      phaseStart = now;
      return overflow;
    case SliderWaitingAtEnd:
      if (elapsed > pass / 2) {
        phase = SliderScrollingBack;
        phaseStart = now;
      }
      return overflow;
    case SliderScrollingBack:
      if (elapsed <= pass) return overflow - static_cast<int>(travelled);
      phase = SliderWaitingAtStart;
      phaseStart = now;
      return 0;
    case SliderWaitingAtStart:
      if (elapsed > pass / 2) {
        phase = SliderScrollingToEnd;
        phaseStart = now;
      }
      return 0;
    default:
      return 0;
  }
}

void TPDAUIEngineElementSliderLabel::OnTimer() {
  // A hidden label stops its timer here; ScrollOffset starts it again at the next paint that still
  // finds an overflow.
  if (visible)
    Invalidate();
  else
    StopTimer();
}

void TPDAUIEngineElementSliderLabel::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementLabel::SaveCompiled(stream);
  stream << static_cast<int>(sliderVelocity);
}
