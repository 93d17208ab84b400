#include "uiengine/widgets/ImageAnimatedBox.h"

#include <algorithm>
#include <cstdint>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/widgets/WidgetSupport.h"

TPDAUIEngineElementImageAnimatedBox::TPDAUIEngineElementImageAnimatedBox()
    : repeat(false), frames(2), animationImageScale(0.0f), frameIndex(0) {
  tag = "imageanimatedbox";
  timerInterval = 50;
  pack = AlignCenter;
  align = AlignCenter;
}

TPDAUIEngineElementImageAnimatedBox::~TPDAUIEngineElementImageAnimatedBox() = default;

void TPDAUIEngineElementImageAnimatedBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                               TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                               TFicheroKDX* stream) {
  TPDAUIEngineElementImageBox::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> repeat >> frames >> animationImageScale;
  } else if (node != nullptr) {
    repeat = node->GetAttributeBool("repeat", false);
    frames = node->GetAttributeInt("frames", 2, 1.0f);
    animationImageScale = node->GetAttributeFloat("imageScale", 0.0f);
  }
  if (CurrentLayoutScale() > 1.5f) animationImageScale = 0.0f;
}

// Square cells: the image height stands for the width too.
int TPDAUIEngineElementImageAnimatedBox::GetPreferredHeight(int) {
  return SquarePreferredExtent(widgets::ImageScale(animationImageScale), false);
}

int TPDAUIEngineElementImageAnimatedBox::GetPreferredWidth(int) {
  return SquarePreferredExtent(widgets::ImageScale(animationImageScale), true);
}

TRectIG TPDAUIEngineElementImageAnimatedBox::FrameSource() {
  if (image == nullptr) return TRectIG();
  float scale = CurrentLayoutScale();
  int side = widgets::ImageHeight(*image);
  int frameHeight = std::min(static_cast<int>(maximumHeight / scale), side);
  int frameWidth = std::min(static_cast<int>(maximumWidth / scale), side);
  // Frames start one column in; the last one would reach a column past the strip.
  int64_t left = static_cast<int64_t>(frameWidth) * frameIndex + 1;
  TRectIG source(static_cast<int32_t>(std::clamp<int64_t>(left, 0, image->Width())), 0,
                 static_cast<int32_t>(std::clamp<int64_t>(left + frameWidth, 0, image->Width())),
                 std::max(frameHeight, 0));
  return source.IsEmpty() ? TRectIG() : source;
}

void TPDAUIEngineElementImageAnimatedBox::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  widgets::PaintDecoration(dc, *this, StateNormal, outer, false);
  if (image == nullptr) return;
  TRectIG destination = widgets::InnerRect(*this, outer);
  destination.Offset(-1, -1);
  TRectIG source = FrameSource();
  if (!source.IsEmpty()) {
    // A frame cut at the strip's edge keeps its own proportions on the screen.
    float scale = CurrentLayoutScale();
    int frameWidth = std::min(static_cast<int>(maximumWidth / scale), widgets::ImageHeight(*image));
    if (frameWidth > 0 && source.Width() < frameWidth)
      destination.right = destination.left + destination.Width() * source.Width() / frameWidth;
    widgets::DrawImagePart(dc, *image, source, destination);
  }
  if (!timerRunning && timerInterval != 0) StartTimer();
}

void TPDAUIEngineElementImageAnimatedBox::OnTimer() {
  // A strip of no frames shows its first; an index past the last starts again.
  int count = frames < 1 ? 1 : frames;
  frameIndex = frameIndex >= count - 1 || frameIndex < 0 ? 0 : frameIndex + 1;
  Invalidate();
}

void TPDAUIEngineElementImageAnimatedBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementImageBox::CopyFrom(other);
  auto* box = dynamic_cast<TPDAUIEngineElementImageAnimatedBox*>(other);
  if (box == nullptr) return;
  repeat = box->repeat;
  frames = box->frames;
  animationImageScale = box->animationImageScale;
}

void TPDAUIEngineElementImageAnimatedBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementImageBox::SaveCompiled(stream);
  stream << repeat << frames << animationImageScale;
}
