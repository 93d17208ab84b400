// A thin divider between the items of boxes and menus. It always shows the skin's common
// separator image, whatever its own background says.
#pragma once

#include "uiengine/elements/Element.h"

class TPDAUIEngineElementSeparator : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementSeparator();
  ~TPDAUIEngineElementSeparator() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
};
