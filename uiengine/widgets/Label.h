// A text in one or more lines with an optional icon; tapping it raises its command or,
// with "for", hands the focus to another element. Base of the anchor and the slider label.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "uiengine/elements/Element.h"

class TPDAUIEngineElementLabel : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementLabel();
  ~TPDAUIEngineElementLabel() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  bool wordBreak;
  bool wordEllipsis;
  bool wordReverse;  // Start and End exchanged for the text
  DString forId;     // element that takes the focus when the label is tapped
  bool showImage;
  int32_t maxLines;  // -1: no limit

 protected:
  // Flags of the text: alignment, pack, word break and ellipsis.
  int TextFlags(int effectiveAlign) const;
};
