// The map's scale bar: a checkerboard bar as long as the engine's round distance and that
// distance's text above it, right-aligned in the control.
#pragma once

#include "app/LumtraUserControl.h"

class TUserControlMapScale : public TLumtraUserControl {
 public:
  explicit TUserControlMapScale(TLumtraApp* application);
  ~TUserControlMapScale() override;

  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;

  // The bar of the last paint, outline included; empty when none was drawn.
  TRectIG barRect;

 private:
  void PaintBar(IDC& dc, TRectIG bar);
};
