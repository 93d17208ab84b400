// A slider: a thumb image on a track, dragged along the bar's long axis or moved with the
// arrow keys, raising its command after each change. It can print the value as a
// percentage above the thumb and show the track behind the thumb in its pressed look.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "uiengine/elements/Element.h"

class TDibIG;

// States of a press on the track bar (dragState).
enum TPDAUIEngineTrackBarDrag {
  TrackDragPending = 0,   // pressed, not dragging yet
  TrackDragRefused = -1,  // the pen left the bar's band first: no drag for this press
  TrackDragging = -2,
};

class TPDAUIEngineElementTrackBar : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementTrackBar();
  ~TPDAUIEngineElementTrackBar() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  DString imagePressedName;
  TDibIG* imagePressed;  // thumb while pressed; borrowed from the page's resource cache
  int32_t value;         // clamped into the limits at each paint
  int32_t minimumValue;
  int32_t maximumValue;
  int32_t smallStep;  // change per arrow key
  bool showValueAsText;
  bool showBackgroundPressedAsProgress;
  int32_t pressY;  // of the last mouse-down, element coordinates
  int32_t pressX;
  int32_t dragState;  // TPDAUIEngineTrackBarDrag

 private:
  bool IsHorizontal() const { return width > height; }
  float ThumbWidth() const;   // scaled; 0 without a thumb image
  float ThumbHeight() const;  // scaled; 0 without a thumb image
  // The distance the thumb travels inside the inner rectangle.
  int TrackLength(const TRectIG& inner) const;
  // False when the thumb cannot travel or the limits leave no range.
  bool HasTrack(int length) const;
  int ThumbOffset(int length) const;
  void PaintValueText(IDC& dc, TRectIG& outer, TRectIG& inner, int offset);
  void PaintProgress(IDC& dc, const TRectIG& outer, const TRectIG& inner);
  void PaintThumb(IDC& dc, const TRectIG& outer, const TRectIG& inner, int offset);
  void DragTo(int along);
  int DragThreshold() const;
};
