#include "uiengine/elements/Box.h"

#include "uiengine/Pending.h"
#include "uiengine/widgets/VScrollBar.h"

TPDAUIEngineElementBox::TPDAUIEngineElementBox()
    : layout(LayoutVertical),
      layoutColumns(4),
      layoutRows(4),
      layoutCardIndex(0),
      layoutTableSkipCells(0),
      children(10, 10, true),
      scrollBar(nullptr),
      showVerticalScrollBarFloating(false),
      boxScale(0.0f),
      paintAsFocused(false),
      drawInInvertOrder(false) {
  tag = "box";
  align = AlignStretch;
  pack = AlignStretch;
  background[StateNormal].kind = BackgroundNone;
}

TPDAUIEngineElementBox::~TPDAUIEngineElementBox() {
  delete scrollBar;
}

void TPDAUIEngineElementBox::Load(TPDAUIEngine*, TPDAUIEngineElementPage*, TPDAUIEngineElement*,
                                  TPDAUIEngineXml*, TFicheroKDX*) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementBox::GetPreferredHeight(int) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementBox::GetPreferredWidth(int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::SetBounds(int, int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::Paint(IDC&, int, int) {
  UIENGINE_PENDING();
}

TPDAUIEngineElement* TPDAUIEngineElementBox::HitTest(int, int) {
  UIENGINE_PENDING();
}

TPDAUIEngineElement* TPDAUIEngineElementBox::FindByNumericId(int) {
  UIENGINE_PENDING();
}

TPDAUIEngineElement* TPDAUIEngineElementBox::FindByClass(const DString&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::CollectDescendants(VectorP<TPDAUIEngineElement>&, bool) {
  UIENGINE_PENDING();
}

// Children follow the scrolling: their screen rectangles come through this one.
TRectIG TPDAUIEngineElementBox::GetScreenRect() {
  TRectIG rect = TPDAUIEngineElement::GetScreenRect();
  if (layout == LayoutVerticalScroll && scrollBar != nullptr) rect.Offset(0, -scrollBar->position);
  return rect;
}

TRectIG TPDAUIEngineElementBox::GetScreenRectScrolled() {
  TRectIG rect = TPDAUIEngineElement::GetScreenRectScrolled();
  if (scrollBar != nullptr) rect.Offset(0, -scrollBar->position);
  return rect;
}

void TPDAUIEngineElementBox::OnMouseWheel(int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::OnKeyDown(int, bool*, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::OnKeyUp(int, bool*, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::DetachFromPage() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::CopyFrom(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::SaveCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementBox::PrepareFont() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::Translate() {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementBox::GetMemorySize() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::AddChild(TPDAUIEngineElement*, TPDAUIEngineXml*, TFicheroKDX*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::InsertChild(TPDAUIEngineElement*, int, TPDAUIEngineXml*, TFicheroKDX*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::RemoveChild(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

TPDAUIEngineElement* TPDAUIEngineElementBox::FindElementById(const DString&, bool) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementBox::CountVisibleChildren() {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementBox::IndexOfChild(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElementBox::IndexOfVisibleChild(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementBox::RemoveAllChildren() {
  UIENGINE_PENDING();
}

bool GetClipRect(IDC&, TRectIG&) {
  UIENGINE_PENDING();
}
