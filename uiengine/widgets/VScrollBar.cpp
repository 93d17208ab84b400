#include "uiengine/widgets/VScrollBar.h"

#include "uiengine/Pending.h"
#include "uiengine/SkinSettings.h"

TPDAUIEngineElementVScrollBar::TPDAUIEngineElementVScrollBar()
    : upImage(nullptr),
      upPressedImage(nullptr),
      upLargeImage(nullptr),
      upLargePressedImage(nullptr),
      downImage(nullptr),
      downPressedImage(nullptr),
      downLargeImage(nullptr),
      downLargePressedImage(nullptr),
      innerImage(nullptr),
      trackHeaderImage(nullptr),
      trackImage(nullptr),
      trackFooterImage(nullptr),
      trackBackImage(nullptr),
      trackSimpleImage(nullptr),
      shadowImage(nullptr),
      upPressed(false),
      downPressed(false),
      thumbDragging(false),
      contentSize(150),
      pageSize(50),
      position(0),
      positionAtPress(0),
      pressOffset(0),
      lastTick(0),
      pressTick(0),
      step(10),
      scrollTrackVisible(true),
      autoScroll(false),
      smothScroll(true),
      scrollMode(ScrollModeAuto),
      effectiveMode(ScrollModeAuto),
      autoScrollPixelsPerSecond(60),
      iscrollShadowMode(ScrollShadowNone),
      showFloating(false),
      lastDragY(0.0f),
      velocity(0.0f),
      flingKind(FlingNone),
      dragStartPosition(0),
      flingTarget(0),
      dragging(false),
      pressStoppedMotion(false),
      thumbDraggingKinetic(false) {
  tag = "vscrollbar";
  timerInterval = 40;
  if (TPDAUIEngineSkinSettings::Current != nullptr)
    onCommandSound = TPDAUIEngineSkinSettings::Current->soundClick;
  minimumWidth = 16;
  border[StateFocus].style = BorderSolid;
  border[StateFocus].width = 1;
}

TPDAUIEngineElementVScrollBar::~TPDAUIEngineElementVScrollBar() = default;

void TPDAUIEngineElementVScrollBar::Load(TPDAUIEngine*, TPDAUIEngineElementPage*, TPDAUIEngineElement*,
                                         TPDAUIEngineXml*, TFicheroKDX*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::SetBounds(int x, int y, int w, int h) {
  TPDAUIEngineElement::SetBounds(x, y, w, h);
}

void TPDAUIEngineElementVScrollBar::Paint(IDC&, int, int) {
  UIENGINE_PENDING();
}

TRectIG TPDAUIEngineElementVScrollBar::GetScreenRect() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::OnMouseDown(int, int, int, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::OnMouseMove(int, int, int, bool*, int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::OnMouseWheel(int, int, int) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElementVScrollBar::OnMouseUp(int, int, int, bool*) {
  UIENGINE_PENDING();
}

bool TPDAUIEngineElementVScrollBar::OnLongPress(int, int, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::OnKeyDown(int, bool*, bool*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::CopyFrom(TPDAUIEngineElement*) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::SaveCompiled(TFicheroKDX&) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::SetScrollPosition(int value) {
  position = value;
  if (position < 0) position = 0;
  if (position > contentSize - pageSize) position = contentSize - pageSize;
  if (pageSize == 0) position = 0;
}

bool TPDAUIEngineElementVScrollBar::IsPointOnBar(int, int) {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::PullFromLinkedList() {
  UIENGINE_PENDING();
}

void TPDAUIEngineElementVScrollBar::PushToLinkedList() {
  UIENGINE_PENDING();
}
