#include "uiengine/widgets/ImageZoomeableBox.h"

#include "platform/engine/DibIG.h"
#include "uiengine/elements/ScopedClip.h"
#include "uiengine/widgets/ImageBox.h"
#include "uiengine/widgets/WidgetSupport.h"

namespace {

constexpr double kMinimumZoom = 0.1;
constexpr double kMaximumZoom = 3.0;

// Moves the pan so that a span smaller than the view stays inside it and a larger one
// keeps covering it.
void KeepSpan(int32_t& pan, int start, int extent, int view) {
  int end = start + extent;
  if (extent < view) {
    if (start < 0) pan = extent / 2 - view / 2;
    if (end > view) pan = view / 2 - extent / 2;
  } else {
    if (start < 0 && end < view) pan += view - end;
    if (end > view && start > 0) pan -= start;
  }
}

}  // namespace

TPDAUIEngineElementImageZoomeableBox::TPDAUIEngineElementImageZoomeableBox()
    : panX(0), panY(0), zoom(1.0), lastX(0), lastY(0) {
  tag = "imagezoomeablebox";
  pack = AlignStretch;
  align = AlignStretch;
}

TPDAUIEngineElementImageZoomeableBox::~TPDAUIEngineElementImageZoomeableBox() = default;

bool TPDAUIEngineElementImageZoomeableBox::HasImage() {
  return image != nullptr && image->Width() > 0 && widgets::ImageHeight(*image) > 0;
}

TRectIG TPDAUIEngineElementImageZoomeableBox::Inner() {
  return widgets::InnerRect(*this, widgets::OuterRect(*this, -left, -top));
}

TRectIG TPDAUIEngineElementImageZoomeableBox::ImageRect() {
  if (!HasImage()) return TRectIG();
  TRectIG inner = Inner();
  int w = static_cast<int>(image->Width() * zoom);
  int h = static_cast<int>(widgets::ImageHeight(*image) * zoom);
  int x = inner.Width() / 2 - w / 2 + panX;
  int y = inner.Height() / 2 - h / 2 + panY;
  return TRectIG(x, y, x + w, y + h);
}

void TPDAUIEngineElementImageZoomeableBox::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  PaintImageElementDecoration(dc, *this, outer);
  if (!HasImage()) return;
  EnsureVisible();
  TRectIG inner = widgets::InnerRect(*this, outer);
  TRectIG placed = ImageRect();
  placed.Offset(inner.left, inner.top);
  ScopedClip clip(dc, inner);
  if (!clip.IsEmpty()) widgets::DrawImage(dc, *image, placed);
}

void TPDAUIEngineElementImageZoomeableBox::Settle() {
  if (zoom > kMaximumZoom)
    zoom = kMaximumZoom;
  else if (zoom < kMinimumZoom)
    zoom = kMinimumZoom;
  TRectIG inner = Inner();
  TRectIG placed = ImageRect();
  KeepSpan(panX, placed.left, placed.Width(), inner.Width());
  KeepSpan(panY, placed.top, placed.Height(), inner.Height());
  if (onCommand.Length() > 0) RaiseCommand(onCommand, 0, 0, true);
  Invalidate();
}

// The focus stays where it is and the press goes no further.
void TPDAUIEngineElementImageZoomeableBox::OnMouseDown(int x, int y, int button, int, int) {
  if (button != 0) return;
  pressed = true;
  lastX = x;
  lastY = y;
}

void TPDAUIEngineElementImageZoomeableBox::OnMouseMove(int x, int y, int, bool*, int, int) {
  if (!pressed) return;
  panY += y - lastY;
  panX += x - lastX;
  lastX = x;
  lastY = y;
  Settle();
}

bool TPDAUIEngineElementImageZoomeableBox::OnMouseUp(int, int, int button, bool*) {
  if (button == 0) pressed = false;
  return false;
}

// Fine steps below the original size, coarse ones above it.
void TPDAUIEngineElementImageZoomeableBox::OnMouseWheel(int, int, int delta) {
  if (!HasImage()) return;
  double step = zoom < 1.0 ? 0.1 : 0.3;
  zoom += delta < 0 ? -step : step;
  Settle();
}

void TPDAUIEngineElementImageZoomeableBox::OnDoubleClick(int, int, double) {
  if (!HasImage()) return;
  zoom -= 0.3;
  Settle();
}

void TPDAUIEngineElementImageZoomeableBox::ViewFull() {
  if (!HasImage()) return;
  TRectIG inner = Inner();
  zoom = static_cast<double>(inner.Width()) / image->Width();
  int h = widgets::ImageHeight(*image);
  if (h * zoom > inner.Height()) zoom = static_cast<double>(inner.Height()) / h;
  panX = panY = 0;
  Settle();
}

void TPDAUIEngineElementImageZoomeableBox::ViewOriginal() {
  if (!HasImage()) return;
  zoom = 1.0;
  panX = panY = 0;
  Settle();
}

void TPDAUIEngineElementImageZoomeableBox::ZoomIn() {
  if (!HasImage()) return;
  zoom += 0.05;
  Settle();
}

void TPDAUIEngineElementImageZoomeableBox::ZoomOut() {
  if (!HasImage()) return;
  zoom -= 0.05;
  Settle();
}
