// The direction arrow to the goal: the skin's arrow picture turned by the goal's bearing,
// red while the car heads far off it, or a drawn arrow when the skin has no picture.
#pragma once

#include "uiengine/elements/Element.h"

class TLumtraApp;
struct TAdvStetchDIBitsData;

class TGadgetArrowGoto : public TPDAUIEngineElement {
 public:
  explicit TGadgetArrowGoto(TLumtraApp* application);
  ~TGadgetArrowGoto() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void Paint(IDC& dc, int x, int y) override;

  TLumtraApp* application;  // not owned

 private:
  void PaintPicture(IDC& dc, const TRectIG& outer, double bearing, int unit);
  void PaintDrawnArrow(IDC& dc, const TRectIG& inner, double bearing);
  // A red copy of the picture, drawn and freed: the cached picture stays as it is.
  void DrawRedCopy(IDC& dc, const TRectIG& destination, const TRectIG& source,
                   const TAdvStetchDIBitsData& data);
};
