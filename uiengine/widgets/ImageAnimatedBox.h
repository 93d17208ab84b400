// An image box whose image is a horizontal strip of square frames, shown one after
// another on the element timer. The animation always loops.
#pragma once

#include <cstdint>

#include "uiengine/widgets/ImageBox.h"

class TPDAUIEngineElementImageAnimatedBox : public TPDAUIEngineElementImageBox {
 public:
  TPDAUIEngineElementImageAnimatedBox();
  ~TPDAUIEngineElementImageAnimatedBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnTimer() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // The part of the strip that frame `frameIndex` shows, within the image; empty when the
  // frame lies outside it.
  TRectIG FrameSource();

  bool repeat;  // stored, copied and saved; the animation loops either way
  int32_t frames;
  float animationImageScale;  // 0 (or up to 0.1): the layout scale
  int32_t frameIndex;
};
