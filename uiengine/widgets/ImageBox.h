// The element image at its own size times a scale, squeezed, fitted with its aspect kept,
// or enlarged to fill the box, and placed by align and pack.
#pragma once

#include "uiengine/elements/Element.h"

// The decoration of the image box and the zoomable box: the pressed, focus and hover
// looks only for a focusable element.
void PaintImageElementDecoration(IDC& dc, TPDAUIEngineElement& element, const TRectIG& outer);

class TPDAUIEngineElementImageBox : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementImageBox();
  ~TPDAUIEngineElementImageBox() override;

  void Load(TPDAUIEngine* engine, TPDAUIEngineElementPage* page, TPDAUIEngineElement* parent,
            TPDAUIEngineXml* node, TFicheroKDX* stream) override;
  int GetPreferredHeight(int availableWidth) override;
  int GetPreferredWidth(int availableHeight) override;
  void Paint(IDC& dc, int x, int y) override;
  void CopyFrom(TPDAUIEngineElement* other) override;
  void SaveCompiled(TFicheroKDX& stream) override;

  bool maintainAspect;
  bool maximizeImageSize;
  float imageScale;  // 0 (or up to 0.1): the layout scale

 protected:
  // Preferred extent along one axis for an image side scaled by the factor.
  int PreferredExtent(int imageSide, float scale, int paddingSum, int minimum, int maximum);
  // The same for strips of square frames or cells, whose side is the image height.
  int SquarePreferredExtent(float scale, bool across);

 private:
  TRectIG Maximized(const TRectIG& inner, double aspect);
  TRectIG Placed(const TRectIG& inner, double aspect, float scale);
};
