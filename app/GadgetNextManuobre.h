// The next manoeuvre: the engine's picture of it fitted into the element, or, when there
// is no manoeuvre to show, the picture small in the top-right corner with the direction
// arrow to the goal over it.
#pragma once

#include <cstdint>

#include "app/GadgetArrowGoto.h"
#include "uiengine/elements/Element.h"

class TLumtraApp;

class TGadgetNextManuobre : public TPDAUIEngineElement {
 public:
  // The field is 314 (next manoeuvre), 319 or 372.
  TGadgetNextManuobre(TLumtraApp* application, int fieldId);
  ~TGadgetNextManuobre() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  void SetBounds(int left, int top, int width, int height) override;
  void Paint(IDC& dc, int x, int y) override;

  TLumtraApp* application;  // not owned
  TGadgetArrowGoto arrow;   // drawn in the corner case; never a child of any box
  int32_t fieldId;

 private:
  // image is the field's picture (the engine's), present.
  void PaintFitted(IDC& dc, const TRectIG& inner);
  void PaintCorner(IDC& dc, const TRectIG& inner, int x, int y);
};
