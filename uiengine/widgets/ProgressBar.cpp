/*
 * Shows a value between two limits as a filled part of a bar or as one card picked from an image
 * strip. Paint first brings the value within its limits, then PaintCard or PaintFill works out the
 * target area and the matching part of the image, and PaintBar draws them. Timer ticks advance the
 * same value, which makes the bar run as an activity display. Load and SaveCompiled share one
 * field order.
 */
#include "uiengine/widgets/ProgressBar.h"

#include <cstdint>
#include <cstring>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "platform/engine/IDC.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

// The position of a word is stored as the direction, so the order must agree with the Progress
// constants that the painting code compares against.
const char* const kDirectionWords[] = {"LeftToRight", "RightToLeft", "TopToBottom", "BottomToTop",
                                       "ImageCards"};

// The cards of a strip are counted on a 0..100 scale, whatever the limits.
const int kCardScale = 100;
// The activity animation starts again from 0 once it passes this value.
const int kActivityTop = 100;

// A missing attribute or an unknown word leaves the direction as it was. The comparison respects
// upper and lower case.
void ReadDirection(TPDAUIEngineXml* node, int32_t& direction) {
  const char* word = node->FindAttribute("direction");
  if (word == nullptr) return;
  for (int i = 0; i < static_cast<int>(sizeof(kDirectionWords) / sizeof(kDirectionWords[0])); i++)
    if (std::strcmp(word, kDirectionWords[i]) == 0) direction = i;
}

}  // namespace

TPDAUIEngineElementProgressBar::TPDAUIEngineElementProgressBar()
    : value(0),
      minimumValue(0),
      maximumValue(100),
      direction(ProgressLeftToRight),
      increment(5),
      imageCardsCount(5),
      imageScale(0.0f) {
  tag = "progressbar";
  widgets::SetBarDefaults(*this);
}

TPDAUIEngineElementProgressBar::~TPDAUIEngineElementProgressBar() = default;

void TPDAUIEngineElementProgressBar::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                          TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                          TFicheroKDX* stream) {
  // The base reads first, as it also writes first in SaveCompiled.
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    // Read into plain ints, matching the casts made when saving, then handed out in the order of
    // the array in SaveCompiled.
    int fields[6] = {0, 0, 0, 0, 0, 0};
    for (int& field : fields) *stream >> field;
    *stream >> imageScale;
    value = fields[0];
    minimumValue = fields[1];
    maximumValue = fields[2];
    direction = fields[3];
    increment = fields[4];
    imageCardsCount = fields[5];
  } else if (node != nullptr) {
    value = node->GetAttributeInt("value", 0, 1.0f);
    minimumValue = node->GetAttributeInt("minimumValue", 0, 1.0f);
    maximumValue = node->GetAttributeInt("maximumValue", 100, 1.0f);
    increment = node->GetAttributeInt("increment", 5, 1.0f);
    imageCardsCount = node->GetAttributeInt("imageCardsCount", 5, 1.0f);
    ReadDirection(node, direction);
    imageScale = node->GetAttributeFloat("imageScale", 0.0f);
  }
  // At layout scales above 1.5 the bar's own image scale is set aside.
  if (CurrentLayoutScale() > 1.5f) imageScale = 0.0f;
}

int TPDAUIEngineElementProgressBar::GetPreferredHeight(int availableWidth) {
  int h = 0;
  int b = border[StateNormal].width;
  // The image is the whole strip here, not what is shown at one time, so it says nothing about the
  // element's size; 0 leaves that to the minimum.
  if (direction == ProgressImageCards)
    h = 0;
  else if (image != nullptr)
    h = static_cast<int>(widgets::ImageHeight(*image) * widgets::ImageScale(imageScale) + 2 * b);
  else
    h = widgets::MeasureText(*this, label, availableWidth, 0).cy + padding.top + padding.bottom + 2 * b;
  return widgets::Clamp(h, minimumHeight, maximumHeight);
}

int TPDAUIEngineElementProgressBar::GetPreferredWidth(int) {
  int w = 0;
  int b = border[StateNormal].width;
  if (direction == ProgressImageCards)
    w = 0;
  else if (image != nullptr)
    w = static_cast<int>(image->Width() * widgets::ImageScale(imageScale) + 2 * b);
  else
    w = widgets::MeasureText(*this, label, 0, 0).cx + padding.left + padding.right + 2 * b;
  return widgets::Clamp(w, minimumWidth, maximumWidth);
}

void TPDAUIEngineElementProgressBar::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  widgets::PaintDecoration(dc, *this, IsFocused() ? StateFocus : StateNormal, outer, false);
  // The corrected value is stored, not just used for drawing: 130 with limits 0 and 100 becomes
  // 100. The minimum is applied last and wins if the limits cross.
  if (value > maximumValue) value = maximumValue;
  if (value < minimumValue) value = minimumValue;
  TRectIG inner = widgets::InnerRect(*this, outer);
  if (direction == ProgressImageCards)
    PaintCard(dc, inner);
  else
    PaintFill(dc, inner);
}

// A strip of n cards side by side; a count outside 1..100 has no card width and shows
// nothing.
void TPDAUIEngineElementProgressBar::PaintCard(IDC& dc, const TRectIG& inner) {
  // Both ends protect the division below: a count of 0 would divide by zero, and so would one
  // above 100, since 100 / 101 is 0 in whole numbers.
  if (imageCardsCount <= 0 || imageCardsCount > kCardScale) return;
  // With 5 cards each covers 20, so a value of 45 shows card 2. A value of 100 gives 5, one past
  // the end, and is held at card 4.
  int card = value / (kCardScale / imageCardsCount);
  if (card >= imageCardsCount) card = imageCardsCount - 1;
  float s = widgets::ImageScale(imageScale);
  // A card is as wide in the strip as the inner area divided by the scale. With 40 pixels inside
  // and a scale of 2, card 2 is taken from 40 to 60.
  TRectIG source(static_cast<int>(card * inner.Width() / s), 0,
                 static_cast<int>((card + 1) * inner.Width() / s), static_cast<int>(inner.Height() / s));
  PaintBar(dc, inner, source);
}

// The part of a length that the value covers, counted from 0: a length of 200 at 30 of 120 gives
// 50. The product is formed in 64 bits so that it cannot overflow, and a negative share becomes 0.
// The maximum must not be 0, which PaintFill checks first.
int TPDAUIEngineElementProgressBar::Share(int length) const {
  int64_t share = static_cast<int64_t>(length) * value / maximumValue;
  return share < 0 ? 0 : static_cast<int>(share);
}

// A full scale of 0 has no share to show: the bar stays empty.
void TPDAUIEngineElementProgressBar::PaintFill(IDC& dc, const TRectIG& inner) {
  if (maximumValue == 0) return;
  int imageWidth = image != nullptr ? image->Width() : 0;
  int imageHeight = image != nullptr ? widgets::ImageHeight(*image) : 0;
  switch (direction) {
    case ProgressLeftToRight: {
      // Bar and image are cut by the same share, so the image is uncovered rather than squeezed.
      // At a quarter, a bar of 200 fills 50 and an image of 80 gives its first 20.
      int fill = Share(inner.Width());
      PaintBar(dc, TRectIG(inner.left, inner.top, inner.left + fill, inner.bottom),
               TRectIG(0, 0, Share(imageWidth), imageHeight));
      return;
    }
    case ProgressRightToLeft: {
      int fill = Share(inner.Width());
      // Filling from the right shows the image's right end: at a quarter, an image of 80 is taken
      // from 60 to 80.
      int part = imageWidth - Share(imageWidth);
      PaintBar(dc, TRectIG(inner.right - fill, inner.top, inner.right, inner.bottom),
               TRectIG(part > 0 ? part : 0, 0, imageWidth, imageHeight));
      return;
    }
    case ProgressBottomToTop:
    case ProgressTopToBottom: {
      int fill = Share(inner.Height());
      // Vertical bars grow in steps of the increment, in pixels: with 5, a fill of 33 becomes 30.
      // An increment of 0 turns the steps off and must not reach the division.
      if (increment != 0) fill = fill / increment * increment;
      int part = Share(imageHeight);
      if (direction == ProgressTopToBottom) {
        PaintBar(dc, TRectIG(inner.left, inner.top, inner.right, inner.top + fill),
                 TRectIG(0, 0, imageWidth, part));
        return;
      }
      // Drawn one pixel to the left, as skins for it are made.
      PaintBar(dc, TRectIG(inner.left - 1, inner.bottom - fill, inner.right - 1, inner.bottom),
               TRectIG(0, imageHeight - part, imageWidth, imageHeight));
      return;
    }
    default:
      return;
  }
}

void TPDAUIEngineElementProgressBar::PaintBar(IDC& dc, const TRectIG& bar, const TRectIG& source) {
  // At a share of 0 the area is empty, and neither image nor brush is used.
  if (bar.IsEmpty()) return;
  if (image != nullptr) {
    widgets::DrawImagePart(dc, *image, source, bar);
    return;
  }
  dc.SetBrush(foreground[StateNormal], 0);
  dc.Rectangle(bar);
}

// With the default increment of 5 the value goes 95, 100 and then back to 0.
void TPDAUIEngineElementProgressBar::OnTimer() {
  value += increment;
  if (value > kActivityTop) value = 0;
  Invalidate();
}

void TPDAUIEngineElementProgressBar::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  // A source of another type passes on its general element part only.
  auto* source = dynamic_cast<TPDAUIEngineElementProgressBar*>(other);
  if (source == nullptr) return;
  value = source->value;
  minimumValue = source->minimumValue;
  maximumValue = source->maximumValue;
  direction = source->direction;
  increment = source->increment;
  imageCardsCount = source->imageCardsCount;
  imageScale = source->imageScale;
}

void TPDAUIEngineElementProgressBar::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  // Load reads these values by position, so a change to this order has to be made there too.
  const int32_t fields[] = {value, minimumValue, maximumValue, direction, increment, imageCardsCount};
  for (int32_t field : fields) stream << static_cast<int>(field);
  stream << imageScale;
}
