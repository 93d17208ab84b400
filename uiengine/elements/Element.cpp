#include "uiengine/elements/Element.h"

#include <atomic>

#include "uiengine/Command.h"
#include "uiengine/Engine.h"
#include "uiengine/Pending.h"
#include "uiengine/SkinSettings.h"
#include "uiengine/elements/Page.h"

namespace {
std::atomic<int> liveElements{0};

int ScaledMaximum() {
  float scale =
      TPDAUIEngineSkinSettings::Current != nullptr ? TPDAUIEngineSkinSettings::Current->scale : 1.0f;
  return static_cast<int>(5000.0f * scale);
}
}  // namespace

TPDAUIEngineElement::TPDAUIEngineElement()
    : engine(nullptr),
      page(nullptr),
      parent(nullptr),
      numericId(0),
      left(0),
      top(0),
      width(0),
      height(0),
      minimumHeight(0),
      minimumWidth(0),
      maximumHeight(ScaledMaximum()),
      maximumWidth(ScaledMaximum()),
      pack(AlignStart),
      align(AlignStart),
      visible(true),
      enabled(true),
      flex(0),
      colspan(1),
      rowspan(1),
      image(nullptr),
      isFocusable(false),
      isClickable(true),
      focusToRestore(0),
      pressed(false),
      hover(false),
      timerInterval(0),
      timerStartTick(0),
      timerLastFire(0),
      timerRunning(false),
      allowMouseDownAfterPopupClose(true),
      avoidPaddingRescale(false) {
  for (int i = 0; i < kVisualStateCount; i++) foreground[i] = TColoresIG::F_Black;
  foreground[StateDisabled] = TColoresIG::F_Gray;
  ++liveElements;
}

TPDAUIEngineElement::~TPDAUIEngineElement() {
  if (timerRunning && engine != nullptr) engine->StopTimer(this, 0);
  engine = nullptr;
  page = nullptr;
  --liveElements;
}

int TPDAUIEngineElement::LiveCount() {
  return liveElements.load();
}

void TPDAUIEngineElement::Load(TPDAUIEngine*, TPDAUIEngineElementPage*, TPDAUIEngineElement*,
                               TPDAUIEngineXml*, TFicheroKDX*) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElement::GetPreferredHeight(int) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElement::GetPreferredWidth(int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::SetBounds(int, int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::Paint(IDC&, int, int) {}

TPDAUIEngineElement* TPDAUIEngineElement::HitTest(int x, int y) {
  bool inside = left <= x && x < left + width && top <= y && y < top + height;
  return inside && isClickable ? this : nullptr;
}

TPDAUIEngineElement* TPDAUIEngineElement::FindByNumericId(int id) {
  return numericId == id ? this : nullptr;
}

TPDAUIEngineElement* TPDAUIEngineElement::FindByClass(const DString&) {
  UIENGINE_PENDING();
}

TPDAUIEngineElement* TPDAUIEngineElement::GetNextSibling() {
  UIENGINE_PENDING();
}

TPDAUIEngineElement* TPDAUIEngineElement::GetPreviousSibling() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::CollectDescendants(VectorP<TPDAUIEngineElement>&, bool) {}

void TPDAUIEngineElement::CollectAncestors(VectorP<TPDAUIEngineElement>& list) {
  list.Inserta(this);
  if (parent != nullptr) parent->CollectAncestors(list);
}

TRectIG TPDAUIEngineElement::GetScreenRect() {
  // Pop-ups are placed in screen coordinates.
  if (parent == nullptr || IsShownAsPopup()) return TRectIG(left, top, left + width, top + height);
  TRectIG outer = parent->GetScreenRect();
  return TRectIG(outer.left + left, outer.top + top, outer.left + left + width, outer.top + top + height);
}

TRectIG TPDAUIEngineElement::GetScreenRectScrolled() {
  if (parent == nullptr || IsShownAsPopup()) return TRectIG(left, top, left + width, top + height);
  TRectIG outer = parent->GetScreenRectScrolled();
  return TRectIG(outer.left + left, outer.top + top, outer.left + left + width, outer.top + top + height);
}

TPDAUIEngineElementPage* TPDAUIEngineElement::GetPage() {
  // A page shown inside another page's box answers for the outer page (one level).
  if (page != nullptr && page->parent != nullptr && page->parent->page != nullptr) return page->parent->page;
  return page;
}

void TPDAUIEngineElement::OnMouseEnter(int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnMouseDown(int, int, int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnMouseMove(int, int, int, bool*, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnMouseWheel(int, int, int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElement::OnMouseUp(int, int, int, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnMouseLeave(int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnDoubleClick(int, int, double) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElement::OnLongPress(int, int, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnKeyDown(int, bool*, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnKeyChar(int, bool*, bool*, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnKeyUp(int, bool*, int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElement::Press() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::Release() {
  pressed = false;
}

void TPDAUIEngineElement::OnGotFocus(TPDAUIEngineElement*) {
  Invalidate();
}

void TPDAUIEngineElement::OnLostFocus(TPDAUIEngineElement*) {
  Invalidate();
}

void TPDAUIEngineElement::OnDropFiles(Vector<DString>&, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::OnTimer() {}

bool TPDAUIEngineElement::OnEvent(TPDAUIEngineCommand&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::DetachFromPage() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::CopyFrom(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElement::RaiseCommand(const DString&, int, int, bool) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::SaveCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

int TPDAUIEngineElement::PrepareFont() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::Relayout() {
  SetBounds(left, top, width, height);
}

void TPDAUIEngineElement::EnsureVisible() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::Translate() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElement::EnsureId() {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElement::IsEffectivelyVisible() {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElement::HasContent() {
  return true;
}

int TPDAUIEngineElement::GetMemorySize() {
  return static_cast<int>(sizeof(TPDAUIEngineElement));
}

void TPDAUIEngineElement::StartTimer() {
  if (engine != nullptr) engine->StartTimer(this, 0);
}

void TPDAUIEngineElement::StopTimer() {
  if (engine != nullptr) engine->StopTimer(this, 0);
}

void TPDAUIEngineElement::Invalidate() {
  if (engine != nullptr) engine->InvalidateElement(this);
}

bool TPDAUIEngineElement::IsFocused() {
  TPDAUIEngineElementPage* owner = GetPage();
  return owner != nullptr && owner->focus == this;
}

bool TPDAUIEngineElement::IsShownAsPopup() {
  TPDAUIEngineElementPage* owner = GetPage();
  if (owner == nullptr) return false;
  for (int i = 0; i < owner->popups.count; i++)
    if (owner->popups.slots[i] == this) return true;
  return false;
}

TPDAUIEngineElement* TPDAUIEngineElement::Clone() {
  UIENGINE_PENDING();
}
