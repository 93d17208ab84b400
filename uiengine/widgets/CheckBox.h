// A square frame with a check mark beside a text; each tap or Enter/blank flips its
// state and raises its command. The frame and the mark come from the skin's common
// images, or are drawn as a rounded square and a cross.
#pragma once

#include <cstdint>

#include "base/DString.h"
#include "uiengine/elements/Element.h"

class TDibIG;

class TPDAUIEngineElementCheckBox : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementCheckBox();
  ~TPDAUIEngineElementCheckBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnKeyDown(int key, bool* handled, bool* suppress) override;
  void OnKeyUp(int key, bool* handled, int heldMs) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  bool checked;
  DString imageFocusName;
  TDibIG* imageFocus;  // borrowed from the page's resource cache
  DString imageHoverName;
  TDibIG* imageHover;
  DString imageCheckName;
  TDibIG* imageCheck;
  bool wordBreak;
  bool wordEllipsis;
  bool onlyUncheckOnImageClick;  // a checked box unchecks only on the frame's side
  int32_t checkSize;             // side of the frame; set by the preferred sizes
  float imageScale;              // 0 (or up to 0.1): the layout scale
  int32_t maxLines;              // -1: no limit

 private:
  void UpdateCheckSize();
  bool FrameOnLeft() const;
  bool ReleaseCounts(int x, int y) const;
  bool InKineticScroll();
  void PaintFrame(IDC& dc, const TRectIG& frame);
  void PaintMark(IDC& dc, const TRectIG& frame);
};
