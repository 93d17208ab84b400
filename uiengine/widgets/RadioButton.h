// A round mark beside a text. The radio buttons under one parent box form a group:
// checking one unchecks the others.
#pragma once

#include "uiengine/elements/Element.h"

class TDibIG;

class TPDAUIEngineElementRadioButton : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementRadioButton();
  ~TPDAUIEngineElementRadioButton() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  // Makes this the checked button of its group and raises its command, also when it was
  // checked already.
  void Check();

  bool checked;
  TDibIG* imageUnchecked;  // the skin's common images, borrowed
  TDibIG* imageChecked;
  TDibIG* imageFocus;
  float imageScale;  // 0 (or up to 0.1): the layout scale

 private:
  void DrawMarkImage(IDC& dc, const TDibIG& markImage, const TPointIG& centre);
};
