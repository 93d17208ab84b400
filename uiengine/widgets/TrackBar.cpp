/*
 * Shows a number as the place of a thumb on a bar and changes it by dragging or by the Left and
 * Right keys. TrackLength gives the pixels the thumb can travel; ThumbOffset turns the value into
 * pixels for painting, and DragTo turns a pen position back into a value. A press only records
 * where it began and leaves the drag pending; the moves that follow either refuse it or start it,
 * and the release ends the press. Code that divides by the track length or the value range relies
 * on HasTrack, or on its own test for a zero range.
 */
#include "uiengine/widgets/TrackBar.h"

#include <cstdint>
#include <cstdlib>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/elements/ScopedClip.h"
#include "uiengine/fonts/FontManager.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// How far above or below the bar the pen may stray before a drag starts.
const int kDragBand = 5;
// Pixels (times the layout scale) the pen must travel along the bar before it drags.
const float kDragThreshold = 30.0f;
const int kValueTextWidthLimit = 100;
const int kLeftKey = 37;
const int kRightKey = 39;

// The minimum is tested last, so if the two limits are crossed the result is the minimum.
int ClampValue(int value, int minimum, int maximum) {
  if (value > maximum) value = maximum;
  return value < minimum ? minimum : value;
}

}  // namespace

TPDAUIEngineElementTrackBar::TPDAUIEngineElementTrackBar()
    : imagePressed(nullptr),
      value(0),
      minimumValue(0),
      maximumValue(100),
      smallStep(10),
      showValueAsText(false),
      showBackgroundPressedAsProgress(false),
      pressY(0),
      pressX(0),
      dragState(TrackDragPending) {
  tag = "trackbar";
  widgets::SetBarDefaults(*this);
}

TPDAUIEngineElementTrackBar::~TPDAUIEngineElementTrackBar() = default;

void TPDAUIEngineElementTrackBar::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                       TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                       TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    int fields[4] = {0, 0, 0, 0};
    // Same order as in SaveCompiled: the four numbers, the two flags, then the image name.
    for (int& field : fields) *stream >> field;
    value = fields[0];
    minimumValue = fields[1];
    maximumValue = fields[2];
    smallStep = fields[3];
    *stream >> showValueAsText >> showBackgroundPressedAsProgress >> imagePressedName;
  } else if (node != nullptr) {
    // These are values and not pixels, so they are read with a scale of 1 whatever the layout
    // scale is.
    value = node->GetAttributeInt("value", 0, 1.0f);
    minimumValue = node->GetAttributeInt("minimumValue", 0, 1.0f);
    maximumValue = node->GetAttributeInt("maximumValue", 100, 1.0f);
    smallStep = node->GetAttributeInt("smallStep", 10, 1.0f);
    showValueAsText = node->GetAttributeBool("showValueAsText", false);
    showBackgroundPressedAsProgress = node->GetAttributeBool("showBackgroundPressedAsProgress", false);
    imagePressedName = node->GetAttribute("imagePressed", "");
  }
  // Both sources give only a name, so the image is looked up here for either of them.
  imagePressed = widgets::PageImage(page, imagePressedName);
}

// Without an image the thumb counts as 0 wide and the track takes the whole inner length.
float TPDAUIEngineElementTrackBar::ThumbWidth() const {
  return image != nullptr ? image->Width() * CurrentLayoutScale() : 0.0f;
}

float TPDAUIEngineElementTrackBar::ThumbHeight() const {
  return image != nullptr ? widgets::ImageHeight(*image) * CurrentLayoutScale() : 0.0f;
}

// The thumb's own size is taken off, so that at the maximum its far edge meets the end of the bar:
// 200 inner pixels and a thumb of 20 leave 180 to travel.
int TPDAUIEngineElementTrackBar::TrackLength(const TRectIG& inner) const {
  return IsHorizontal() ? static_cast<int>(inner.Width() - ThumbWidth())
                        : static_cast<int>(inner.Height() - ThumbHeight());
}

// Guards both divisors: the length when pixels become a value, and the range when a value becomes
// pixels.
bool TPDAUIEngineElementTrackBar::HasTrack(int length) const {
  return length > 0 && maximumValue != minimumValue;
}

// Counted from the minimum, so that a range not starting at 0 keeps the thumb on the track.
int TPDAUIEngineElementTrackBar::ThumbOffset(int length) const {
  if (!HasTrack(length)) return 0;
  // A range of 20 to 120, a value of 70 and a length of 180 give 50 * 180 / 100 = 90 pixels. The
  // product is formed in 64 bits because a wide range times the length may not fit in 32.
  return static_cast<int>(static_cast<int64_t>(value - minimumValue) * length /
                          (maximumValue - minimumValue));
}

int TPDAUIEngineElementTrackBar::GetPreferredHeight(int availableWidth) {
  int b = border[StateNormal].width;
  const TDibIG* track = background[StateNormal].image;
  int h;
  if (track != nullptr) {
    h = static_cast<int>(widgets::ImageHeight(*track) * CurrentLayoutScale() + 2 * b);
    if (h < minimumHeight) h = minimumHeight;
  } else {
    h = widgets::MeasureText(*this, label, availableWidth, 0).cy + padding.top + 2 * b + padding.bottom;
    if (h < minimumHeight) h = minimumHeight;
  }
  // Makes room for the line of text; PaintValueText moves the bar down by the same amount.
  if (showValueAsText) h += font.size + padding.inner;
  if (image != nullptr && widgets::ImageHeight(*image) >= h) h = widgets::ImageHeight(*image);
  // The maximum comes last and so wins over the minimum height, the text line and the thumb.
  return h < maximumHeight ? h : maximumHeight;
}

int TPDAUIEngineElementTrackBar::GetPreferredWidth(int) {
  int b = border[StateNormal].width;
  const TDibIG* track = background[StateNormal].image;
  int w = track != nullptr
              ? static_cast<int>(track->Width() * CurrentLayoutScale() + 2 * b)
              : widgets::MeasureText(*this, label, 0, 0).cx + padding.left + 2 * b + padding.right;
  if (w < minimumWidth) w = minimumWidth;
  return w < maximumWidth ? w : maximumWidth;
}

void TPDAUIEngineElementTrackBar::Paint(IDC& dc, int x, int y) {
  // The value can be outside the range after loading or copying. Clamping it first keeps the
  // offset below between 0 and the track length.
  value = ClampValue(value, minimumValue, maximumValue);
  TRectIG outer = widgets::OuterRect(*this, x, y);
  TRectIG inner = widgets::InnerRect(*this, outer);
  int length = TrackLength(inner);
  int offset = ThumbOffset(length);
  // Has to come before the decoration, because it moves both rectangles down. The offset stays
  // valid, as it runs along x and only the tops change.
  if (showValueAsText && image != nullptr && IsHorizontal()) PaintValueText(dc, outer, inner, offset);
  // Disabled wins over pressed, pressed over focus and focus over hover. When the pressed
  // background serves as the progress fill, a press does not select it for the whole bar.
  int state = !enabled                                      ? StateDisabled
              : pressed && !showBackgroundPressedAsProgress ? StatePressed
              : IsFocused()                                 ? StateFocus
              : hover                                       ? StateHover
                                                            : StateNormal;
  widgets::PaintDecoration(dc, *this, state, outer, true);
  // With no way to travel, neither progress nor thumb is drawn, and PaintProgress is spared a
  // division by a zero range.
  if (!HasTrack(length)) return;
  if (showBackgroundPressedAsProgress && background[StatePressed].image != nullptr && IsHorizontal())
    PaintProgress(dc, outer, inner);
  if (image != nullptr) PaintThumb(dc, outer, inner, offset);
}

// The percentage over the thumb, kept inside the bar; the bar itself moves down under it.
void TPDAUIEngineElementTrackBar::PaintValueText(IDC& dc, TRectIG& outer, TRectIG& inner, int offset) {
  int range = maximumValue - minimumValue;
  if (range != 0) {
    DString text;
    // A value of 45 between 20 and 120 shows "25 %"; fractions are cut off, not rounded.
    text << static_cast<int>(static_cast<int64_t>(value - minimumValue) * 100 / range) << " %";
    int w = widgets::MeasureText(*this, text, kValueTextWidthLimit, 0).cx;
    TRectIG r(inner.left, inner.top, inner.left + w, inner.bottom);
    // Centres the text on the thumb: offset 90, text width 30 and thumb width 20 move it by 90 -
    // 15 + 10 = 85, so its middle and the thumb's both lie at 100.
    r.Offset(static_cast<int>(offset - w / 2 + ThumbWidth() * 0.5f), 0);
    if (r.right > inner.right) r.Offset(inner.right - r.right, 0);
    // The left edge is corrected last, so a text wider than the bar still shows its beginning.
    if (r.left < inner.left) r.Offset(inner.left - r.left, 0);
    TColorIG color = IsFocused() && enabled ? foreground[StateFocus] : foreground[StateNormal];
    widgets::DrawText(dc, *this, color, text, r, 0, -1);
  }
  // Applied even when the range is 0 and no text is drawn, so the bar keeps its place.
  int shift = font.size + padding.inner;
  inner.top += shift;
  outer.top += shift;
}

void TPDAUIEngineElementTrackBar::PaintProgress(IDC& dc, const TRectIG& outer, const TRectIG& inner) {
  int outerLength = static_cast<int>(outer.Width() - ThumbWidth());
  int64_t travelled =
      static_cast<int64_t>(value - minimumValue) * outerLength / (maximumValue - minimumValue);
  // Half a thumb is added so that the fill ends under the thumb and not at its left edge.
  int right = static_cast<int>(ThumbWidth() * 0.5f + inner.left + travelled);
  // The background is painted over the full inner rectangle and cut off by the clip, so the
  // pattern keeps its size while the fill grows.
  ScopedClip clip(dc, TRectIG(inner.left, inner.top, right, inner.bottom));
  if (!clip.IsEmpty()) background[StatePressed].Paint(dc, inner);
}

// The thumb keeps its own image size; taller than the bar, it is centred on it.
void TPDAUIEngineElementTrackBar::PaintThumb(IDC& dc, const TRectIG& outer, const TRectIG& inner,
                                             int offset) {
  if (!IsHorizontal()) {
    TRectIG thumb(inner.left, inner.top + offset, static_cast<int>(inner.left + ThumbWidth()),
                  static_cast<int>(inner.top + offset + ThumbHeight()));
    widgets::DrawImage(dc, *image, thumb);
    return;
  }
  TRectIG thumb(inner.left + offset, inner.top, static_cast<int>(inner.left + offset + ThumbWidth()),
                static_cast<int>(inner.top + ThumbHeight()));
  int excess = thumb.Height() - outer.Height();
  // A thumb of 40 on a bar of 30 moves up by 5.
  if (excess > 0) thumb.Offset(0, -(excess / 2));
  // The offset was worked out from the width of image, also when imagePressed is the one shown.
  const TDibIG* shown = pressed && imagePressed != nullptr ? imagePressed : image;
  widgets::DrawImage(dc, *shown, thumb);
}

// Serves two tests: how far the pen must travel along the bar before a drag starts, and how far
// across it a release may stray and still raise the command. At a layout scale of 1.5 it is 45
// pixels.
int TPDAUIEngineElementTrackBar::DragThreshold() const {
  return static_cast<int>(CurrentLayoutScale() * kDragThreshold);
}

void TPDAUIEngineElementTrackBar::OnMouseDown(int x, int y, int button, int a, int b) {
  if (!enabled || button != 0) {
    TPDAUIEngineElement::OnMouseDown(x, y, button, a, b);
    return;
  }
  pressed = true;
  // Each press starts undecided again, which also clears a refusal left by the one before. The
  // value does not change until a drag starts.
  dragState = TrackDragPending;
  pressY = y;
  pressX = x;
  Invalidate();
}

// A bar drags along its long axis: x for a horizontal bar, y for a vertical one.
void TPDAUIEngineElementTrackBar::OnMouseMove(int x, int y, int button, bool* handled, int, int) {
  // A refused drag stays refused until the next press, even if the pen comes back over the bar.
  if (!enabled || button != 0 || !pressed || dragState == TrackDragRefused) return;
  bool horizontal = IsHorizontal();
  int along = horizontal ? x : y;
  if (dragState == TrackDragPending) {
    int across = horizontal ? y : x;
    int extent = horizontal ? height : width;
    // On a horizontal bar 40 high, y may run from -5 to 45. The band is tested only while the drag
    // is pending; once it has started, the pen may leave the bar.
    if (across < -kDragBand || across > extent + kDragBand) {
      dragState = TrackDragRefused;
      return;
    }
    // At a scale of 1 a travel of 30 pixels is still pending and 31 starts the drag.
    if (std::abs(along - (horizontal ? pressX : pressY)) <= DragThreshold()) {
      Invalidate();
      return;
    }
    dragState = TrackDragging;
  }
  // Takes the pen's position and not the distance travelled, so the value jumps to the pen when
  // the drag starts.
  DragTo(along);
  if (handled != nullptr) *handled = true;
  // Raised for each move of a running drag, also when the value came out the same.
  RaiseCommand(onCommand, 0, 0, true);
  Invalidate();
}

// Without a track to travel the value stays as it is.
void TPDAUIEngineElementTrackBar::DragTo(int along) {
  // The rectangle starts at 0, 0 because pen positions are counted from the element's own corner.
  TRectIG inner = widgets::InnerRect(*this, TRectIG(0, 0, width, height));
  int length = TrackLength(inner);
  if (!HasTrack(length)) return;
  int start = IsHorizontal() ? inner.left : inner.top;
  // The reverse of ThumbOffset: 90 pixels along a track of 180, with a range of 20 to 120, give
  // 50, and adding the minimum makes 70.
  int64_t moved = static_cast<int64_t>(along - start) * (maximumValue - minimumValue) / length;
  // A pen beyond either end gives a number outside the range: 18 pixels before the start yields 10
  // in that example, which is raised to 20.
  value = ClampValue(static_cast<int>(moved + minimumValue), minimumValue, maximumValue);
}

bool TPDAUIEngineElementTrackBar::OnMouseUp(int x, int y, int button, bool* handled) {
  // The device raised onCommand on any release of a disabled bar; it was not moved, so here
  // the element base ends the press and raises nothing.
  if (!enabled) return TPDAUIEngineElement::OnMouseUp(x, y, button, handled);
  // A release with another button, or without a press, still raises the command but leaves the
  // press state and handled alone.
  if (button != 0 || !pressed) return RaiseCommand(onCommand, 0, 0, true);
  if (handled != nullptr) *handled = true;
  pressed = false;
  // Measured across the bar, so a long drag along it does not count as straying.
  int across = IsHorizontal() ? pressY - y : pressX - x;
  bool result = false;
  // Releasing too far to the side raises no command and returns false, but a value already set by
  // the drag stays.
  if (std::abs(across) < DragThreshold()) result = RaiseCommand(onCommand, 0, 0, true);
  Invalidate();
  return result;
}

// Keys other than Left and Right, and every key of a disabled bar, go nowhere.
void TPDAUIEngineElementTrackBar::OnKeyDown(int key, bool* handled, bool* suppress) {
  if (!enabled || (key != kLeftKey && key != kRightKey)) return;
  // A step that would reach or pass a limit lands on it: value 5, step 10 and minimum 0 give 0.
  // The command is raised even if the value was already at the limit.
  if (key == kLeftKey)
    value = value - smallStep > minimumValue ? value - smallStep : minimumValue;
  else
    value = value + smallStep < maximumValue ? value + smallStep : maximumValue;
  if (handled != nullptr) *handled = true;
  if (suppress != nullptr) *suppress = true;
  RaiseCommand(onCommand, 0, 0, true);
  Invalidate();
}

void TPDAUIEngineElementTrackBar::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* source = dynamic_cast<TPDAUIEngineElementTrackBar*>(other);
  if (source == nullptr) return;
  // The press position and drag state are left out, as they belong to a press on the other bar.
  // The pressed image is shared by pointer and not looked up again.
  value = source->value;
  minimumValue = source->minimumValue;
  maximumValue = source->maximumValue;
  smallStep = source->smallStep;
  showValueAsText = source->showValueAsText;
  showBackgroundPressedAsProgress = source->showBackgroundPressedAsProgress;
  imagePressedName = source->imagePressedName;
  imagePressed = source->imagePressed;
}

void TPDAUIEngineElementTrackBar::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  // Load reads these back by position, so the order here is part of the stored format.
  const int32_t fields[] = {value, minimumValue, maximumValue, smallStep};
  for (int32_t field : fields) stream << static_cast<int>(field);
  stream << showValueAsText << showBackgroundPressedAsProgress << imagePressedName.c_str();
}
