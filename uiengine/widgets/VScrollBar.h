// The vertical scroll bar: holds content size, page size and position for its owner (a
// scrolling box or a list box), draws itself in one of seven modes and turns taps, drags,
// the wheel and the Up/Down keys into a new position. The kinetic mode lets the owner's
// content follow the finger and glide on after a swipe.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "platform/engine/GraphicTypes.h"
#include "uiengine/elements/Element.h"

class IDC;
class TDibIG;

// Values of the "scrollmode" attribute.
enum TPDAUIEngineScrollBarMode {
  ScrollModeAuto = 0,                   // "auto"
  ScrollModeDefault = 1,                // "default"
  ScrollModeSimple = 2,                 // "simple"
  ScrollModeSimpleUpDown = 3,           // "simpleupdown"
  ScrollModeIscroll = 4,                // "iscroll"
  ScrollModeImages = 5,                 // "images"
  ScrollModeDefaultSimpleTrackBar = 6,  // "defaultSimpleTrackBar"
};
constexpr int kScrollBarModeCount = 7;

// Values of the "iscrollShadowMode" attribute.
enum TPDAUIEngineScrollShadowMode {
  ScrollShadowNone = 0,   // "none"
  ScrollShadowBlack = 1,  // "black"
  ScrollShadowWhite = 2,  // "white"
};

// What a kinetic release started.
enum TPDAUIEngineFlingKind {
  FlingNone = 0,
  FlingStep = 1,
  FlingShort = 2,
  FlingToEnd = 3,
};

// The value of a "scrollmode" word; false (mode unchanged) for a word outside the table.
bool TPDAUIEngineScrollModeFromWord(const DString& word, int32_t& mode);
// The value of an "iscrollShadowMode" word; false (mode unchanged) for another word.
bool TPDAUIEngineShadowModeFromWord(const DString& word, int32_t& mode);

// How a scroll bar's owner takes its "scrollMargin" attribute: a box reads -1 (or an empty
// value) as not written, a list box takes whatever is written.
enum class ScrollMarginRule { MinusOneIsUnset, AnyWrittenValue };
// Reads the owner's "scrollMargin" into all four of the bar's margins, then
// "scrollMarginTop", "scrollMarginLeft", "scrollMarginRight" and "scrollMarginBottom" into
// one each; every value is multiplied by the layout scale.
void ReadScrollMargins(TPDAUIEngineXml* node, ScrollMarginRule rule, TPDAUIEngineMargins& margin);

class TPDAUIEngineElementVScrollBar : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementVScrollBar();
  ~TPDAUIEngineElementVScrollBar() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  TRectIG GetScreenRect() override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  void OnMouseWheel(int x, int y, int delta) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  bool OnLongPress(int x, int y, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  void SetScrollPosition(int value);
  bool IsPointOnBar(int x, int y);
  void PullFromLinkedList();
  void PushToLinkedList();
  // Ends a kinetic motion that is still running (the page stops animating for it).
  void StopMotion();

  // A list box as the bar sees it, as owner or as the target of forId.
  struct ListBoxView {
    TPDAUIEngineElementVScrollBar* bar = nullptr;  // the list box's embedded bar
    int itemHeight = 0;
  };
  // List boxes are widgets built on the bar: the list box class installs this query,
  // which answers whether an element is a list box and, if so, fills the view. Without
  // it no element is taken for a list box.
  using ListBoxQuery = bool (*)(TPDAUIEngineElement* element, ListBoxView& view);
  static ListBoxQuery listBoxQuery;

  TDibIG* upImage;
  TDibIG* upPressedImage;
  TDibIG* upLargeImage;
  TDibIG* upLargePressedImage;
  TDibIG* downImage;
  TDibIG* downPressedImage;
  TDibIG* downLargeImage;
  TDibIG* downLargePressedImage;
  TDibIG* innerImage;
  TDibIG* trackHeaderImage;
  TDibIG* trackImage;
  TDibIG* trackFooterImage;
  TDibIG* trackBackImage;
  TDibIG* trackSimpleImage;
  TDibIG* shadowImage;
  bool upPressed;
  bool downPressed;
  bool thumbDragging;
  int32_t contentSize;
  int32_t pageSize;
  int32_t position;
  int32_t positionAtPress;
  int32_t pressOffset;
  uint32_t lastTick;
  uint32_t pressTick;
  int32_t step;
  bool scrollTrackVisible;
  bool autoScroll;
  bool smothScroll;
  int32_t scrollMode;     // TPDAUIEngineScrollBarMode as configured
  int32_t effectiveMode;  // TPDAUIEngineScrollBarMode in force after Load
  DString forId;
  int32_t autoScrollPixelsPerSecond;
  int32_t iscrollShadowMode;  // TPDAUIEngineScrollShadowMode
  bool showFloating;
  float lastDragY;
  float velocity;     // pixels per 10 000 ms, positive towards the end
  int32_t flingKind;  // TPDAUIEngineFlingKind
  int32_t dragStartPosition;
  int32_t flingTarget;
  bool dragging;
  bool pressStoppedMotion;
  bool thumbDraggingKinetic;

 private:
  static int ImageWidth(const TDibIG* image);
  static int ImageHeight(const TDibIG* image);
  // The pressed look when there is one.
  static TDibIG* Pick(bool pressed, TDibIG* pressedImage, TDibIG* image);
  float Scale() const;
  int Limit() const { return contentSize - pageSize; }
  void ClampPosition();
  void RepaintOwner();
  TPDAUIEngineElementPage* OwnerPage();
  bool OwnerListBox(ListBoxView& view);
  bool FindLinkedListBox(ListBoxView& view);
  void LoadImages();
  void LoadImage(TDibIG*& image, const DString& name);
  TRectIG InnerRect(const TRectIG& outer) const;
  void DrawImage(IDC& dc, TDibIG* image, const TRectIG& destination);
  void AdvanceAutoScroll();
  void PaintDefault(IDC& dc, const TRectIG& inner);
  void PaintSimple(IDC& dc, const TRectIG& inner);
  void PaintSimpleUpDown(IDC& dc, const TRectIG& inner);
  void PaintImages(IDC& dc, const TRectIG& inner);
  void PaintDefaultSimpleTrackBar(IDC& dc, const TRectIG& inner);
  void PaintTrack(IDC& dc, const TRectIG& rect);
  void PaintThumb(IDC& dc, TRectIG rect);
  void PressArrow(bool up);
  void StepByStructure(bool up);
  int SnapToStructure(int target);
  int ThumbLength(int trackLength) const;

  // The kinetic mode.
  void PaintKinetic(IDC& dc, const TRectIG& outer, const TRectIG& inner);
  void AdvanceMotion();
  void EndMotion();
  void PaintShadows(IDC& dc, const TRectIG& outer);
  void PaintIndicator(IDC& dc, const TRectIG& inner);
  void PaintLargeButtons(IDC& dc, const TRectIG& inner);
  void KineticMouseDown(int x, int y);
  void KineticMouseMove(int y);
  void KineticMouseUp(int x, int y);
  int KineticStripPosition(int y);
  void StartFling(int y);

  bool motionRunning = false;  // a release started a motion that has not ended yet
};
