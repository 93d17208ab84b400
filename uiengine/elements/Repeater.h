// A scrolling list of item boxes that keeps a selected index and shows the selected item
// with its Focus decoration. The selection follows the focus: an item that holds the
// page's focus becomes the selected one at the next paint.
#pragma once

#include <cstdint>

#include "uiengine/elements/Box.h"

class TPDAUIEngineElementRepeater : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementRepeater();
  ~TPDAUIEngineElementRepeater() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // -1 while the stored index names no item.
  int GetSelectedIndex();
  // Stores the index brought into range (-1 at or below 0, the last item above); no repaint.
  void SetSelectedIndex(int index);

  int32_t selectedIndex;
};

// The item box meant for a repeater: focusable, white, without a border.
class TPDAUIEngineElementRepeaterItem : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementRepeaterItem();
  ~TPDAUIEngineElementRepeaterItem() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
};
