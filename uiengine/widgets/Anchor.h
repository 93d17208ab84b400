// A focusable label in the link colour that underlines itself while hovered; its "href"
// is kept for the screens, a tap raises its command like a label's.
#pragma once

#include "base/DString.h"
#include "uiengine/widgets/Label.h"

class TPDAUIEngineElementAnchor : public TPDAUIEngineElementLabel {
 public:
  TPDAUIEngineElementAnchor();
  ~TPDAUIEngineElementAnchor() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  DString href;
};
