#include "uiengine/elements/IFrame.h"

#include "platform/engine/FicheroKDX.h"
#include "uiengine/Command.h"
#include "uiengine/Xml.h"
#include "uiengine/elements/Page.h"

TPDAUIEngineElementIFrame::TPDAUIEngineElementIFrame() : innerPage(nullptr) {
  tag = "iframe";
  border[StateNormal].style = BorderNone;
  border[StateNormal].width = 0;
  flex = 1;
  layout = LayoutVertical;
}

TPDAUIEngineElementIFrame::~TPDAUIEngineElementIFrame() = default;

void TPDAUIEngineElementIFrame::Load(TPDAUIEngine* owner, TPDAUIEngineElementPage* pageArgument,
                                     TPDAUIEngineElement* parentElement, TPDAUIEngineXml* node,
                                     TFicheroKDX* stream) {
  TPDAUIEngineElementBox::Load(owner, pageArgument, parentElement, node, stream);
  if (stream != nullptr)
    *stream >> innerPageName;
  else if (node != nullptr)
    innerPageName = node->GetAttribute("innerPageName", innerPageName.c_str());
}

void TPDAUIEngineElementIFrame::SaveCompiled(TFicheroKDX& stream) {
  TPDAUIEngineElementBox::SaveCompiled(stream);
  stream << innerPageName;
}

// A closed inner page leaves at the next paint after it closed.
void TPDAUIEngineElementIFrame::Paint(IDC& dc, int x, int y) {
  TPDAUIEngineElementBox::Paint(dc, x, y);
  if (innerPage == nullptr || !innerPage->closed) return;
  RemoveChild(innerPage);
  Invalidate();
}

void TPDAUIEngineElementIFrame::AddChild(TPDAUIEngineElement* child, TPDAUIEngineXml* node,
                                         TFicheroKDX* stream) {
  ClearInnerPage();
  if (child != nullptr) child->parent = this;
  TPDAUIEngineElementBox::AddChild(child, node, stream);
  innerPage = dynamic_cast<TPDAUIEngineElementPage*>(child);
}

void TPDAUIEngineElementIFrame::InsertChild(TPDAUIEngineElement* child, int index, TPDAUIEngineXml* node,
                                            TFicheroKDX* stream) {
  TPDAUIEngineElementBox::InsertChild(child, index, node, stream);
  innerPage = dynamic_cast<TPDAUIEngineElementPage*>(child);
}

// Only what the iframe held when the call began: a page shown into it meanwhile (by a
// close command's handler) stays.
void TPDAUIEngineElementIFrame::ClearInnerPage() {
  VectorP<TPDAUIEngineElement> held(children.count > 0 ? children.count : 1, 1, false);
  for (int i = 0; i < children.count; i++) held.Inserta(children.slots[i]);
  for (int i = 0; i < held.count; i++) RemoveChild(held.slots[i]);
}

void TPDAUIEngineElementIFrame::RemoveChild(TPDAUIEngineElement* child) {
  auto* inner = dynamic_cast<TPDAUIEngineElementPage*>(child);
  if (inner == nullptr || IndexOfChild(child) < 0) {
    TPDAUIEngineElementBox::RemoveChild(child);
    return;
  }
  RemovePage(inner);
}

// The page leaves the child list before its close command is delivered, so a handler
// that shows the next page into this iframe neither finds it again nor loses the new one;
// the command goes out once and only this page is destroyed.
void TPDAUIEngineElementIFrame::RemovePage(TPDAUIEngineElementPage* inner) {
  int index = IndexOfChild(inner);
  children.slots[index] = nullptr;  // out of the list without being deleted by it
  children.Elimina(index);
  if (innerPage == inner) innerPage = nullptr;
  if (TPDAUIEngineElementPage* outer = page) {
    outer->paintElement = outer->captureElement = outer->auxElement = nullptr;
    outer->keyDownElement = outer->focus = nullptr;
  }
  TPDAUIEngineCommand& command = inner->closeCommand;
  if (command.name.Length() > 0) {
    command.sender = inner;
    command.result = inner->result;
    OnEvent(command);
  }
  inner->DetachFromPage();
  inner->engine = nullptr;
  inner->page = nullptr;
  inner->parent = nullptr;
  delete inner;
}
