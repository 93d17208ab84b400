// A one-line label whose text, when wider than the label, scrolls to its end and back
// (marquee). The element timer only asks for repaints; the scroll position follows the
// engine's paint time, so a slow repaint does not slow the scrolling.
#pragma once

#include <cstdint>

#include "uiengine/widgets/Label.h"

// Scroll phases of the slider label.
enum TPDAUIEngineSliderPhase {
  SliderWaitingAtStart = 44,
  SliderScrollingToEnd = 6,
  SliderWaitingAtEnd = 66,
  SliderScrollingBack = 4,
};

class TPDAUIEngineElementSliderLabel : public TPDAUIEngineElementLabel {
 public:
  TPDAUIEngineElementSliderLabel();
  ~TPDAUIEngineElementSliderLabel() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnTimer() override;
  void SaveCompiled(TFicheroKDX& stream) override;

  int32_t sliderVelocity;  // ms one scroll pass takes; each pause takes half of it
  int32_t phase;           // TPDAUIEngineSliderPhase
  uint32_t phaseStart;     // engine tick at which the phase began; 0: not stamped yet

 private:
  // How far the text is moved left now, in pixels; starts and stops the timer.
  int ScrollOffset(int overflow);
};
