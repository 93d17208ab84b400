#include "uiengine/widgets/ImageBox.h"

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/widgets/WidgetSupport.h"

void PaintImageElementDecoration(IDC& dc, TPDAUIEngineElement& element, const TRectIG& outer) {
  bool focusable = element.isFocusable;
  int state = !element.enabled                   ? StateDisabled
              : element.pressed && focusable     ? StatePressed
              : element.IsFocused() && focusable ? StateFocus
              : element.hover && focusable       ? StateHover
                                                 : StateNormal;
  widgets::PaintDecoration(dc, element, state, outer, true);
}

TPDAUIEngineElementImageBox::TPDAUIEngineElementImageBox()
    : maintainAspect(false), maximizeImageSize(false), imageScale(0.0f) {
  tag = "imagebox";
  pack = AlignStretch;
  align = AlignStretch;
}

TPDAUIEngineElementImageBox::~TPDAUIEngineElementImageBox() = default;

void TPDAUIEngineElementImageBox::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                       TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                       TFicheroKDX* stream) {
  TPDAUIEngineElement::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> maintainAspect >> imageScale >> maximizeImageSize;
  } else if (node != nullptr) {
    maintainAspect = node->GetAttributeBool("maintainAspect", false);
    imageScale = node->GetAttributeFloat("imageScale", 0.0f);
    maximizeImageSize = node->GetAttributeBool("maximizeImageSize", false);
  }
  if (CurrentLayoutScale() > 1.5f) imageScale = 0.0f;
}

int TPDAUIEngineElementImageBox::PreferredExtent(int imageSide, float scale, int paddingSum, int minimum,
                                                 int maximum) {
  float extent = static_cast<float>(2 * border[StateNormal].width + paddingSum);
  if (image != nullptr) extent += imageSide * scale;
  int value = static_cast<int>(extent);
  if (value < minimum) value = minimum;
  return value < maximum ? value : maximum;
}

int TPDAUIEngineElementImageBox::SquarePreferredExtent(float scale, bool across) {
  int side = image != nullptr ? widgets::ImageHeight(*image) : 0;
  if (across) return PreferredExtent(side, scale, padding.left + padding.right, minimumWidth, maximumWidth);
  return PreferredExtent(side, scale, padding.top + padding.bottom, minimumHeight, maximumHeight);
}

int TPDAUIEngineElementImageBox::GetPreferredHeight(int) {
  int side = image != nullptr ? widgets::ImageHeight(*image) : 0;
  return PreferredExtent(side, widgets::ImageScale(imageScale), padding.top + padding.bottom, minimumHeight,
                         maximumHeight);
}

int TPDAUIEngineElementImageBox::GetPreferredWidth(int) {
  int side = image != nullptr ? image->Width() : 0;
  return PreferredExtent(side, widgets::ImageScale(imageScale), padding.left + padding.right, minimumWidth,
                         maximumWidth);
}

void TPDAUIEngineElementImageBox::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  PaintImageElementDecoration(dc, *this, outer);
  if (image == nullptr || image->Width() <= 0 || widgets::ImageHeight(*image) <= 0) return;
  TRectIG inner = widgets::InnerRect(*this, outer);
  double aspect = static_cast<double>(image->Width()) / widgets::ImageHeight(*image);
  TRectIG destination =
      maximizeImageSize ? Maximized(inner, aspect) : Placed(inner, aspect, widgets::ImageScale(imageScale));
  widgets::DrawImage(dc, *image, destination);
}

// As large as the inner rectangle allows with the aspect kept.
TRectIG TPDAUIEngineElementImageBox::Maximized(const TRectIG& inner, double aspect) {
  TRectIG d(inner.left, inner.top, static_cast<int>(inner.Height() * aspect + inner.left), inner.bottom);
  if (d.right > inner.right) {
    d.right = inner.right;
    d.bottom = static_cast<int>(inner.Width() / aspect + inner.top);
  }
  if (align == AlignEnd) d.Offset(inner.right - d.right, 0);
  if (align == AlignCenter) d.Offset((inner.right - d.right) / 2, 0);
  if (pack == AlignEnd) d.Offset(0, inner.bottom - d.bottom);
  if (pack == AlignCenter) d.Offset(0, (inner.bottom - d.bottom) / 2);
  return d;
}

// At its scaled size, squeezed to the inner rectangle when larger.
TRectIG TPDAUIEngineElementImageBox::Placed(const TRectIG& inner, double aspect, float scale) {
  int scaledHeight = static_cast<int>(widgets::ImageHeight(*image) * scale);
  TRectIG d(inner.left, inner.top, static_cast<int>(image->Width() * scale + inner.left),
            static_cast<int>(widgets::ImageHeight(*image) * scale + inner.top));
  if (d.bottom > inner.bottom) {
    d.bottom = inner.bottom;
    if (maintainAspect) d.right = static_cast<int>(inner.Height() * aspect + inner.left);
  }
  if (d.right > inner.right) {
    d.right = inner.right;
    if (maintainAspect) d.bottom = static_cast<int>(inner.Width() / aspect + inner.top);
  }
  switch (align) {
    case AlignStretch:
      if (maintainAspect) d.Offset((inner.Width() - d.Width()) / 2, 0);
      break;
    case AlignCenter:
      d.Offset((inner.Width() - d.Width()) / 2, 0);
      break;
    case AlignEnd:
      d.Offset(inner.right - d.right, 0);
      break;
    default:
      break;
  }
  switch (pack) {
    case AlignStretch:
      if (maintainAspect) d.Offset(0, (inner.Height() - d.Height()) / 2);
      break;
    case AlignStart:
      d.bottom = static_cast<int>(inner.top + widgets::ImageHeight(*image) * scale);
      break;
    case AlignCenter:
      d.Offset(0, d.Height() / 2 - scaledHeight / 2);
      d.bottom = d.top + scaledHeight;
      break;
    case AlignEnd:
      // Bottom-aligned at the height it has.
      d.Offset(0, inner.bottom - d.bottom);
      break;
    default:
      break;
  }
  return d;
}

void TPDAUIEngineElementImageBox::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElement::CopyFrom(other);
  auto* box = dynamic_cast<TPDAUIEngineElementImageBox*>(other);
  if (box == nullptr) return;
  maintainAspect = box->maintainAspect;
  imageScale = box->imageScale;
  maximizeImageSize = box->maximizeImageSize;
}

void TPDAUIEngineElementImageBox::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElement::SaveCompiled(stream);
  stream << maintainAspect << imageScale << maximizeImageSize;
}
