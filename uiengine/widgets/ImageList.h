// An image box whose image is a horizontal strip of square cells; selectedIndex picks the
// cell shown (a signal-strength or state icon set, for instance).
#pragma once

#include <cstdint>

#include "uiengine/widgets/ImageBox.h"

class TPDAUIEngineElementImageList : public TPDAUIEngineElementImageBox {
 public:
  TPDAUIEngineElementImageList();
  ~TPDAUIEngineElementImageList() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // A negative index shows the first cell.
  void SetSelectedIndex(int index);
  // The selected cell of the strip; empty when the strip has no such cell.
  TRectIG CellSource();

  int32_t selectedIndex;
  float listImageScale;  // 0 (or up to 0.1): the layout scale
};
