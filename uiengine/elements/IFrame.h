// A box that hosts one inner page inside an outer page: the engine shows a page into it,
// the iframe paints it as part of the outer page, and when the inner page closes the
// iframe removes it and passes its close command up to the outer page.
#pragma once

#include "base/DString.h"
#include "uiengine/elements/Box.h"

class TPDAUIEngineElementIFrame : public TPDAUIEngineElementBox {
 public:
  TPDAUIEngineElementIFrame();
  ~TPDAUIEngineElementIFrame() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;
  void SaveCompiled(TFicheroKDX& stream) override;
  void AddChild(TPDAUIEngineElement* child, TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void InsertChild(TPDAUIEngineElement* child, int index, TPDAUIEngineXml* node,
                   TFicheroKDX* stream) override;
  void RemoveChild(TPDAUIEngineElement* child) override;

  // Slot the iframe adds after the box's: removes what it holds.
  virtual void ClearInnerPage();

  TPDAUIEngineElementPage* innerPage;  // also the only child; null when none
  DString innerPageName;               // stored and saved, not used to open a page

 private:
  void RemovePage(TPDAUIEngineElementPage* inner);
};
