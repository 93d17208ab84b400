// An element that shows the background and border of its current visual state and
// nothing else; the application's drawn views derive from it and paint over it.
#pragma once

#include "uiengine/elements/Element.h"

class TPDAUIEngineElementCanvas : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementCanvas();
  ~TPDAUIEngineElementCanvas() override;

  void Paint(IDC& dc, int x, int y) override;
};
