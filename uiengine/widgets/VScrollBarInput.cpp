// How the scroll bar answers taps on its arrows and track, thumb drags, the wheel and the
// Up/Down keys (the kinetic mode's own answers are in VScrollBarKinetic.cpp).
#include "platform/engine/DibIG.h"
#include "uiengine/Engine.h"
#include "uiengine/elements/Box.h"
#include "uiengine/widgets/VScrollBar.h"

namespace {

// These values match the Windows virtual-key codes VK_UP and VK_DOWN, so OnKeyDown can compare the
// raw key with them.
constexpr int kKeyUp = 38;
constexpr int kKeyDown = 40;

}  // namespace

// The kinetic mode takes over each press. The other modes that take presses react only while the
// content is longer than the page, so a positive Limit() holds for PressArrow and for the start of
// a drag.
void TPDAUIEngineElementVScrollBar::OnMouseDown(int x, int y, int, int, int) {
  int mode = effectiveMode;
  if (mode == ScrollModeIscroll) {
    KineticMouseDown(x, y);
    return;
  }
  bool takesStylus = mode == ScrollModeDefault || mode == ScrollModeDefaultSimpleTrackBar ||
                     mode == ScrollModeSimpleUpDown || mode == ScrollModeImages;
  if (!takesStylus || contentSize <= 0 || Limit() <= 0) return;
  if (mode == ScrollModeSimpleUpDown || mode == ScrollModeImages) {
    // The exact middle belongs to neither button.
    if (y < height / 2) PressArrow(true);
    if (y > height / 2) PressArrow(false);
    return;
  }
  bool trackBar = mode == ScrollModeDefaultSimpleTrackBar;
  // In the default mode an arrow takes a square as high as the bar is wide; with the simple track
  // bar it takes the height of its image.
  int upZone = trackBar ? ImageHeight(upImage) : width;
  int downZone = trackBar ? ImageHeight(downImage) : width;
  if (upImage != nullptr && y < upZone) {
    PressArrow(true);
  } else if (downImage != nullptr && y > height - downZone) {
    PressArrow(false);
  } else if (scrollTrackVisible) {
    // The press itself scrolls nothing; it stores what OnMouseMove needs to measure travel. In the
    // default mode, with width 20, a press at 50 stores 30, and a move to 80 gives 80 - 30 - 20 =
    // 30 pixels.
    pressOffset = y - (trackBar && downImage != nullptr ? downZone : width);
    positionAtPress = position;
    thumbDragging = true;
    RepaintOwner();
    PushToLinkedList();
  }
}

// The pressed flag stays set until OnMouseUp clears it. Smooth scrolling moves by step pixels;
// otherwise StepByStructure picks the new position.
void TPDAUIEngineElementVScrollBar::PressArrow(bool up) {
  if (engine != nullptr && onCommandSound.Length() > 0) engine->PlaySound(onCommandSound, true, 1);
  if (up)
    upPressed = true;
  else
    downPressed = true;
  if (smothScroll) {
    positionAtPress = position;
    // With autoScroll the paint moves the position for as long as the arrow is held.
    if (!autoScroll) {
      position += up ? -step : step;
      if (up && position < 0) position = 0;
      if (!up && position > Limit()) position = Limit();
    }
    RepaintOwner();
    PushToLinkedList();
  } else {
    StepByStructure(up);
  }
  if (engine != nullptr) lastTick = engine->GetTickCount();
}

// Without smooth scrolling an arrow moves by one list item, or to the next or previous
// child of the owner box.
void TPDAUIEngineElementVScrollBar::StepByStructure(bool up) {
  ListBoxView list;
  if (OwnerListBox(list)) {
    int unit = list.itemHeight + parent->padding.inner;
    position += up ? -unit : unit;
    ClampPosition();
    RepaintOwner();
    PushToLinkedList();
    return;
  }
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  if (box == nullptr) return;
  int padTop = box->padding.top;
  int first = -1;
  // The first child starting at or after the position is the reference. With children at 0, 50 and
  // 120 after padding and position 50, down goes to 120 and up to 0.
  for (int i = 0; i < box->children.count && first < 0; i++)
    if (box->children.slots[i]->top - padTop >= position) first = i;
  if (first < 0) return;
  int next = up ? first - 1 : first + 1;
  if (next < 0 || next >= box->children.count) return;
  position = box->children.slots[next]->top - padTop;
  // The child before the reference starts above the current position, so only a step down can pass
  // the end.
  if (!up && position > Limit()) position = Limit();
  RepaintOwner();
  PushToLinkedList();
}

// Rounds a drag target to a place where content starts. With a list unit of 44, target 100 becomes
// 88; a box takes the first child at or after the target, and without one the position stays.
int TPDAUIEngineElementVScrollBar::SnapToStructure(int target) {
  ListBoxView list;
  if (OwnerListBox(list)) {
    int unit = list.itemHeight + parent->padding.inner;
    return unit > 0 ? unit * (target / unit) : target;
  }
  auto* box = dynamic_cast<TPDAUIEngineElementBox*>(parent);
  if (box == nullptr) return target;
  int padTop = box->padding.top;
  for (int i = 0; i < box->children.count; i++)
    if (box->children.slots[i]->top - padTop >= target) return box->children.slots[i]->top - padTop;
  return position;
}

void TPDAUIEngineElementVScrollBar::OnMouseMove(int, int y, int, bool* handled, int, int) {
  if (effectiveMode == ScrollModeIscroll) {
    KineticMouseMove(y);
    if (handled != nullptr) *handled = true;
    return;
  }
  bool trackBar = effectiveMode == ScrollModeDefaultSimpleTrackBar;
  if (effectiveMode != ScrollModeDefault && !trackBar) return;
  // An owner that emptied its content meanwhile leaves nothing to drag over.
  if (!thumbDragging || contentSize <= 0) return;
  int frame = padding.top + padding.bottom + 2 * border[StateNormal].width;
  int trackLength, lead, thumbLength;
  if (trackBar) {
    int upRoom = upImage != nullptr ? ImageHeight(upImage) : width;
    int downRoom = downImage != nullptr ? ImageHeight(downImage) : width;
    trackLength = height - upRoom - downRoom - frame;
    lead = upRoom;
    thumbLength = static_cast<int>(ImageHeight(trackBackImage) * Scale());
  } else {
    trackLength = height - (upImage != nullptr ? width : 0) - (downImage != nullptr ? width : 0) - frame;
    lead = width;
    thumbLength = ThumbLength(trackLength);
  }
  // Travel becomes a whole percentage of the free track: 30 pixels on a track of 200 with a thumb
  // of 50 give 3000 / 150 = 20. The test avoids dividing by zero when the thumb fills the track.
  int percent = trackLength == thumbLength ? 0 : (y - pressOffset - lead) * 100 / (trackLength - thumbLength);
  // Counting from positionAtPress keeps repeated moves from adding up. With 100 at the press, a
  // limit of 800 and 20 percent, the target is 260.
  int target = positionAtPress + Limit() * percent / 100;
  position = smothScroll ? target : SnapToStructure(target);
  ClampPosition();
  if (handled != nullptr) *handled = true;
  RepaintOwner();
  PushToLinkedList();
}

void TPDAUIEngineElementVScrollBar::OnMouseWheel(int, int, int delta) {
  // Past this test Limit() is positive, so both clamps below give a valid position.
  if (!visible || pageSize == 0 || pageSize >= contentSize) return;
  int amount;
  switch (effectiveMode) {
    case ScrollModeDefault:
    case ScrollModeImages:
    case ScrollModeDefaultSimpleTrackBar:
      amount = 2 * step;
      break;
    case ScrollModeIscroll:
      amount = 3 * step;
      break;
    default:
      return;
  }
  // A negative delta scrolls towards the start, any other towards the end.
  if (delta < 0) {
    position -= amount;
    if (position < 0) position = 0;
  } else {
    position += amount;
    if (position > Limit()) position = Limit();
  }
  RepaintOwner();
  PushToLinkedList();
}

bool TPDAUIEngineElementVScrollBar::OnMouseUp(int x, int y, int, bool*) {
  int mode = effectiveMode;
  if (mode == ScrollModeIscroll) {
    KineticMouseUp(x, y);
    return false;
  }
  bool takesStylus = mode == ScrollModeDefault || mode == ScrollModeDefaultSimpleTrackBar ||
                     mode == ScrollModeSimpleUpDown || mode == ScrollModeImages;
  if (!takesStylus || contentSize <= 0 || Limit() <= 0) return false;
  // A press sets one of these flags at most, so clearing all three ends it wherever the pointer is
  // released.
  upPressed = downPressed = thumbDragging = false;
  pressOffset = 0;
  RepaintOwner();
  PushToLinkedList();
  return false;
}

bool TPDAUIEngineElementVScrollBar::OnLongPress(int, int, bool* handled) {
  if (handled != nullptr) *handled = false;
  return false;
}

void TPDAUIEngineElementVScrollBar::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (enabled && (key == kKeyUp || key == kKeyDown)) {
    position += key == kKeyUp ? -step : step;
    if (key == kKeyUp && position < 0) position = 0;
    if (key == kKeyDown && position > Limit()) position = Limit();
    if (handled != nullptr) *handled = true;
    if (suppress != nullptr) *suppress = true;
    Invalidate();
    PushToLinkedList();
  }
  // The base class gets the key only if the caller passed a flag that is still false, so an Up or
  // Down consumed above is not handled twice.
  if (handled != nullptr && !*handled) TPDAUIEngineElement::OnKeyDown(key, handled, suppress);
}
