#include "uiengine/widgets/ImageList.h"

#include <cstdint>

#include "platform/engine/DibIG.h"
#include "platform/engine/FicheroKDX.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/LayoutScale.h"
#include "uiengine/widgets/WidgetSupport.h"

TPDAUIEngineElementImageList::TPDAUIEngineElementImageList() : selectedIndex(0), listImageScale(0.0f) {
  tag = "imagelist";
  pack = AlignCenter;
  align = AlignCenter;
}

TPDAUIEngineElementImageList::~TPDAUIEngineElementImageList() = default;

void TPDAUIEngineElementImageList::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* ownerPage,
                                        TPDAUIEngineElement* container, TPDAUIEngineXml* node,
                                        TFicheroKDX* stream) {
  TPDAUIEngineElementImageBox::Load(owner, ownerPage, container, node, stream);
  if (stream != nullptr) {
    *stream >> selectedIndex >> listImageScale;
  } else if (node != nullptr) {
    selectedIndex = node->GetAttributeInt("selectedIndex", 0, 1.0f);
    listImageScale = node->GetAttributeFloat("imageScale", 0.0f);
  }
  if (CurrentLayoutScale() > 1.5f) listImageScale = 0.0f;
}

// Square cells: the image height stands for the width too.
int TPDAUIEngineElementImageList::GetPreferredHeight(int) {
  return SquarePreferredExtent(widgets::ImageScale(listImageScale), false);
}

int TPDAUIEngineElementImageList::GetPreferredWidth(int) {
  return SquarePreferredExtent(widgets::ImageScale(listImageScale), true);
}

void TPDAUIEngineElementImageList::SetSelectedIndex(int index) {
  if (index == selectedIndex) return;
  selectedIndex = index < 0 ? 0 : index;
  Invalidate();
}

TRectIG TPDAUIEngineElementImageList::CellSource() {
  if (image == nullptr) return TRectIG();
  int side = widgets::ImageHeight(*image);
  int64_t left = static_cast<int64_t>(selectedIndex) * side;
  if (side <= 0 || selectedIndex < 0 || left + side > image->Width()) return TRectIG();
  return TRectIG(static_cast<int32_t>(left), 0, static_cast<int32_t>(left + side), side);
}

void TPDAUIEngineElementImageList::Paint(IDC& dc, int x, int y) {
  TRectIG outer = widgets::OuterRect(*this, x, y);
  widgets::PaintDecoration(dc, *this, StateNormal, outer, false);
  TRectIG source = CellSource();
  if (source.IsEmpty()) return;
  int size = static_cast<int>(source.Height() * widgets::ImageScale(listImageScale));
  TRectIG inner = widgets::InnerRect(*this, outer);
  int left = inner.left + inner.Width() / 2 - size / 2;
  int top = inner.top + inner.Height() / 2 - size / 2;
  widgets::DrawImagePart(dc, *image, source, TRectIG(left, top, left + size, top + size));
}

void TPDAUIEngineElementImageList::CopyFrom(TPDAUIEngineElement* other) {
  TPDAUIEngineElementImageBox::CopyFrom(other);
  auto* list = dynamic_cast<TPDAUIEngineElementImageList*>(other);
  if (list == nullptr) return;
  selectedIndex = list->selectedIndex;
  listImageScale = list->listImageScale;
}

void TPDAUIEngineElementImageList::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementImageBox::SaveCompiled(stream);
  stream << selectedIndex << listImageScale;
}
