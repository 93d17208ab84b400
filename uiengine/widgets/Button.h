// The push button: a caption and/or an image on a per-state background, with images of
// its own for the pressed, focused and disabled looks. Besides the plain tap it toggles
// ("autoPress") or repeats its command while held ("raiseMultipleCommandsWhenPressed").
#pragma once

#include "base/DString.h"
#include "uiengine/elements/Element.h"

class TDibIG;

class TPDAUIEngineElementButton : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementButton();
  ~TPDAUIEngineElementButton() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  bool OnLongPress(int x, int y, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyChar(int character, bool* handled, bool* suppress, int extra) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  bool Press() override;
  void Release() override;
  void OnTimer() override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  DString imagePressedName;
  TDibIG* imagePressed;  // borrowed from the page's resource cache
  DString imageFocusName;
  TDibIG* imageFocus;
  DString imageDisabledName;
  TDibIG* imageDisabled;
  DString onMultipleCommandEnd;  // raised when a repeating press ends
  bool autoPress;                // toggle
  bool raiseMultipleCommandsWhenPressed;
  bool repeatRaised;  // the current press has repeated its command
  bool wordEllipsis;
  float imageScale;  // 0 (or up to 0.1): the layout scale

 private:
  void PaintBackground(IDC& dc, const TRectIG& outer);
  void PaintImage(IDC& dc, const TRectIG& outer);
  void PaintCaption(IDC& dc, const TRectIG& outer);
  int ForegroundState();
};
