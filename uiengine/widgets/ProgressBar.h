// A value shown as a bar filled in one of four directions, or as one card of an image
// strip. With its element timer running it cycles as an activity indicator.
#pragma once

#include <cstdint>

#include "uiengine/elements/Element.h"

// Values of the "direction" attribute.
enum TPDAUIEngineProgressDirection {
  ProgressLeftToRight = 0,
  ProgressRightToLeft = 1,
  ProgressTopToBottom = 2,
  ProgressBottomToTop = 3,
  ProgressImageCards = 4,
};

class TPDAUIEngineElementProgressBar : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementProgressBar();
  ~TPDAUIEngineElementProgressBar() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnTimer() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  int32_t value;         // clamped into the limits at each paint
  int32_t minimumValue;  // only bounds the value
  int32_t maximumValue;  // full scale of the bar
  int32_t direction;     // TPDAUIEngineProgressDirection
  int32_t increment;     // animation step; bar-height granularity of BottomToTop and TopToBottom
  int32_t imageCardsCount;
  float imageScale;  // 0 (or up to 0.1): the layout scale

 private:
  void PaintCard(IDC& dc, const TRectIG& inner);
  void PaintFill(IDC& dc, const TRectIG& inner);
  void PaintBar(IDC& dc, const TRectIG& bar, const TRectIG& source);
  // value × length / maximumValue, 0 when negative.
  int Share(int length) const;
};
