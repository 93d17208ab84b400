// A text whose font size is fitted to the element's rectangle between a smallest and a
// largest size; refitted whenever the text or the rectangle changes. Used for data values.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "uiengine/elements/Element.h"

class TPDAUIEngineElementAutoFitLabel : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementAutoFitLabel();
  ~TPDAUIEngineElementAutoFitLabel() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  int32_t minimumFontSize;
  int32_t maximumFontSize;
  int32_t maxLines;            // -1: no limit
  bool autoCalculateMaxLines;  // fit the text as two halves on two lines
  DString fittedText;          // the text the font size was fitted for; empty: fit again

 private:
  void FitFont(IDC& dc, const TRectIG& inner, int flags);
};
