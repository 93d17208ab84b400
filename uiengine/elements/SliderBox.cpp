/*
 * Keeps one child on show and moves between children by drawing the outgoing and the incoming one
 * side by side at shifting offsets. The setters record the outgoing child in previousIndex, store
 * the new card index and go through ChangeTo, which lays out, repaints and may start the timer.
 * Timer ticks only ask for paints; Paint works out the positions from elapsed time and also ends
 * the slide. Setting previousIndex to -1 is what brings Paint back to drawing a single child at
 * rest.
 */
#include "uiengine/elements/SliderBox.h"

#include <cstdint>
#include <cstring>

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Engine.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/ScopedClip.h"

namespace {

// A word's position here is stored as sliderKind, so the order must stay that of
// TPDAUIEngineSliderKind.
const char* const kKindWords[] = {"None",     "Horizontal",       "HorizontalInverted",
                                  "Vertical", "VerticalInverted", "Fade"};

}  // namespace

TPDAUIEngineElementSliderBox::TPDAUIEngineElementSliderBox()
    : previousIndex(0), sliderVelocity(500), sliderKind(SliderKindHorizontal), slideBackwards(false) {
  tag = "sliderbox";
  // Sets how often a slide is redrawn, not how fast it moves: the offset comes from elapsed time,
  // so late ticks make it coarser but no longer.
  timerInterval = 50;
}

TPDAUIEngineElementSliderBox::~TPDAUIEngineElementSliderBox() = default;

void TPDAUIEngineElementSliderBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                        TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                        TFicheroKDX* stream) {
  TPDAUIEngineElementBox::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> sliderKind >> sliderVelocity;
  } else if (node != nullptr) {
    // The comparison is case-sensitive, and an unknown word leaves the kind as it was, Horizontal
    // by default.
    if (const char* word = node->FindAttribute("sliderKind"))
      for (int i = 0; i < static_cast<int>(sizeof(kKindWords) / sizeof(kKindWords[0])); i++)
        if (std::strcmp(word, kKindWords[i]) == 0) sliderKind = i;
    sliderVelocity = node->GetAttributeInt("sliderVelocity", sliderVelocity, CurrentLayoutScale());
  }
  // The kind decides the arrangement, whatever the page file says.
  bool horizontal = sliderKind == SliderKindHorizontal || sliderKind == SliderKindHorizontalInverted;
  layout = horizontal ? LayoutCardHorizontal : LayoutCardVertical;
}

void TPDAUIEngineElementSliderBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  // Load reads these two in the same order after the box's own data; a change here needs the same
  // change there.
  stream << sliderKind << sliderVelocity;
}

void TPDAUIEngineElementSliderBox::SetBounds(int x, int y, int w, int h) {
  TPDAUIEngineElementBox::SetBounds(x, y, w, h);
}

void TPDAUIEngineElementSliderBox::StartSlide() {
  StartTimer();
}

void TPDAUIEngineElementSliderBox::StopSlide() {
  StopTimer();
  // With -1 Paint draws only the current card. Without this, the next paint would go on treating
  // the change as a slide.
  previousIndex = -1;
}

// A change while a slide runs keeps the running timer, so the new slide goes on from the
// time already elapsed.
void TPDAUIEngineElementSliderBox::ChangeTo(bool backwards) {
  slideBackwards = backwards;
  Relayout();
  Invalidate();
  // When no timer starts, the next paint settles the change: Paint itself for a velocity of 0,
  // PaintSlide for the kind None.
  if (sliderKind != SliderKindNone && !timerRunning && sliderVelocity >= 1) StartSlide();
}

void TPDAUIEngineElementSliderBox::SetCurrentIndex(int index) {
  previousIndex = layoutCardIndex;
  if (index == layoutCardIndex) return;
  // The index is stored unchecked. One that names no child is caught when painting and hit
  // testing, through NamesChild.
  layoutCardIndex = index;
  ChangeTo(false);
}

// The index must name a child, since it is not checked here; StepFrom passes only indices already
// wrapped into range.
bool TPDAUIEngineElementSliderBox::CanShow(int index) {
  TPDAUIEngineElement* child = children.slots[index];
  return child->visible && child->HasContent();
}

// Goes round the children at most once; answers the start when no other child can show.
int TPDAUIEngineElementSliderBox::StepFrom(int start, int step) {
  int n = children.count;
  for (int k = 1; k <= n; k++) {
    // The double remainder wraps negative values too: with 3 children, start 0 and step -1, raw is
    // -1, which gives -1, then 2, the last child. A start of -1 equals no wrapped index, so all
    // children are tried. The 64-bit sum cannot overflow, whatever start was stored.
    int64_t raw = static_cast<int64_t>(start) + static_cast<int64_t>(step) * k;
    int index = static_cast<int>(((raw % n) + n) % n);
    if (index == start) break;
    if (CanShow(index)) return index;
  }
  return start;
}

void TPDAUIEngineElementSliderBox::ShowNext() {
  // The count decides only the direction: with two visible children, going from 1 to 0 slides
  // backwards, while with three, going from 2 to 0 still slides forwards.
  int visibleCount = CountVisibleChildren();
  previousIndex = layoutCardIndex;
  if (children.count == 0) return;
  int next = StepFrom(layoutCardIndex, 1);
  if (next == layoutCardIndex) return;
  layoutCardIndex = next;
  // With two children the way back to the first comes from the other side.
  ChangeTo(visibleCount == 2 && next == 0);
}

void TPDAUIEngineElementSliderBox::ShowPrevious() {
  previousIndex = layoutCardIndex;
  if (children.count == 0) return;
  int previous = StepFrom(layoutCardIndex, -1);
  if (previous == layoutCardIndex) return;
  layoutCardIndex = previous;
  ChangeTo(true);
}

// When several children carry the id, the last one wins.
void TPDAUIEngineElementSliderBox::ShowChildById(const DString& childId) {
  for (int i = 0; i < children.count; i++) {
    // The loop goes on after a match, and each match becomes the outgoing child of the next: from
    // card 0, with matches at 1 and 2, it ends with previousIndex 1 and card 2.
    if (children.slots[i]->id.Strcmp(childId.c_str()) != 0) continue;
    previousIndex = layoutCardIndex;
    if (layoutCardIndex == i) continue;
    layoutCardIndex = i;
    ChangeTo(false);
  }
}

// The inner extent along the sliding axis, and so the gap kept between the two cards: a width of
// 320 with a border of 2 and paddings of 10 gives 296.
int TPDAUIEngineElementSliderBox::SlideDistance() {
  int b = border[StateNormal].width;
  bool horizontal = sliderKind == SliderKindHorizontal || sliderKind == SliderKindHorizontalInverted;
  return horizontal ? width - 2 * b - padding.left - padding.right
                    : height - 2 * b - padding.top - padding.bottom;
}

// Figured in 64 bits from a signed tick difference, so that neither a slide left running
// for hours nor a paint tick older than the start overflows.
int TPDAUIEngineElementSliderBox::RemainingOffset() {
  int64_t elapsed = 0;
  if (timerStartTick != 0 && engine != nullptr) {
    elapsed = static_cast<int32_t>(engine->lastPaintTick - timerStartTick);
    if (elapsed < 0) elapsed = 0;
  }
  int64_t remaining = SlideDistance() - static_cast<int64_t>(sliderVelocity) * elapsed / 1000;
  return remaining > 0 ? static_cast<int>(remaining) : 0;
}

void TPDAUIEngineElementSliderBox::PaintDecoration(IDC& dc, int x, int y) {
  TRectIG outer(x + left, y + top, x + left + width, y + top + height);
  int state = CurrentVisualState();
  TRectIG backgroundRect = outer;
  // Only the normal state's background is inset for the border; in other states it fills the whole
  // rectangle. The border is painted last, so it lies on top.
  if (state == StateNormal) TPDAUIEngineBackground::InsetForBorder(backgroundRect, border[StateNormal]);
  background[state].Paint(dc, backgroundRect);
  border[state].Paint(dc, outer);
}

void TPDAUIEngineElementSliderBox::Paint(IDC& dc, int x, int y) {
  ScopedLayoutScale scope(boxScale != 0.0f && (engine == nullptr || !engine->skinCompilingMode) ? boxScale
                                                                                                : 0.0f);
  PaintDecoration(dc, x, y);
  if (children.count == 0) return;
  int originX = x + left, originY = y + top;
  if (previousIndex == -1) {
    if (NamesChild(layoutCardIndex) && children.slots[layoutCardIndex]->visible)
      children.slots[layoutCardIndex]->Paint(dc, originX, originY);
    return;
  }
  // Velocity 0 means a change without movement. The card is drawn in place at once, so ending the
  // slide here needs no further repaint. A card index of -1 becomes the last child.
  if (sliderVelocity == 0) {
    if (layoutCardIndex == -1) layoutCardIndex = children.count - 1;
    if (NamesChild(layoutCardIndex) && children.slots[layoutCardIndex]->visible)
      children.slots[layoutCardIndex]->Paint(dc, originX, originY);
    StopSlide();
    return;
  }
  PaintSlide(dc, originX, originY);
}

void TPDAUIEngineElementSliderBox::PaintSlide(IDC& dc, int originX, int originY) {
  // Indices that name no child (set out of range, or children removed meanwhile) end it.
  if (!NamesChild(previousIndex) || !NamesChild(layoutCardIndex) || sliderKind < SliderKindHorizontal ||
      sliderKind > SliderKindFade) {
    StopSlide();
    // This paint has drawn only the decoration, so another is requested; it takes the resting path
    // and shows the card if its index names a visible child. The kind None ends here too.
    Invalidate();
    return;
  }
  int d = SlideDistance();
  int rest = RemainingOffset();
  bool inverted = sliderKind == SliderKindHorizontalInverted || sliderKind == SliderKindVerticalInverted ||
                  sliderKind == SliderKindFade;
  // +1: the new child comes from the right or from below.
  int sign = inverted != slideBackwards ? -1 : 1;
  // Both offsets move together and stay d apart. With d 300 and rest 200, a sign of +1 puts the
  // old card at -100 and the new one at 200; a sign of -1 gives 100 and -200. At rest 0 the new
  // card is in its place and the old one a full distance away.
  int oldOffset = sign * (rest - d), newOffset = sign * rest;
  bool horizontal = sliderKind == SliderKindHorizontal || sliderKind == SliderKindHorizontalInverted;
  {
    ScopedClip clip(dc, TRectIG(originX, originY, originX + width, originY + height));
    TPDAUIEngineElement* old = children.slots[previousIndex];
    TPDAUIEngineElement* current = children.slots[layoutCardIndex];
    if (horizontal) {
      old->Paint(dc, originX + oldOffset, originY);
      current->Paint(dc, originX + newOffset, originY);
    } else {
      old->Paint(dc, originX, originY + oldOffset);
      current->Paint(dc, originX, originY + newOffset);
    }
  }
  // Tested after drawing, so the last frame shows the new card at offset 0 before the slide ends.
  if (rest == 0) {
    StopSlide();
    Invalidate();
  }
}

// Only the card shown can be hit; the box itself never is.
TPDAUIEngineElement* TPDAUIEngineElementSliderBox::HitTest(int x, int y) {
  // The right and bottom edges lie outside. The card is asked in coordinates relative to the box
  // and at its laid-out place, even while a slide draws it elsewhere.
  bool inside = left <= x && x < left + width && top <= y && y < top + height;
  if (!inside || !NamesChild(layoutCardIndex)) return nullptr;
  TPDAUIEngineElement* card = children.slots[layoutCardIndex];
  return card->visible ? card->HitTest(x - left, y - top) : nullptr;
}

void TPDAUIEngineElementSliderBox::OnTimer() {
  // A slide otherwise ends in PaintSlide; a hidden box stops here without waiting for a paint.
  if (!visible) StopSlide();
  Invalidate();
}
