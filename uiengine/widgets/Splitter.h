// A bar between two siblings of a box. Dragging it fixes one neighbour's extent (its
// minimum and maximum) and lays the box out again. Wider than high, it resizes heights;
// otherwise widths.
#pragma once

#include <cstdint>

#include "uiengine/elements/Element.h"

class TPDAUIEngineElementSplitter : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementSplitter();
  ~TPDAUIEngineElementSplitter() override;

  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;

  bool IsHorizontal() const { return width > height; }
  // The neighbour a drag resizes: the next sibling when its extent on the drag axis is
  // fixed, else the previous one; null when there is none.
  TPDAUIEngineElement* GetTarget();

  int32_t grabOffset;  // pen coordinate along the drag axis at the press

 private:
  bool TargetsNext();
};
