// An image viewer: the element image zoomed between 0.1 and 3.0 and panned by dragging,
// the wheel and a double tap; a viewer screen drives it with ViewFull, ViewOriginal,
// ZoomIn and ZoomOut. Every interactive change raises onCommand.
#pragma once

#include <cstdint>

#include "uiengine/elements/Element.h"

class TPDAUIEngineElementImageZoomeableBox : public TPDAUIEngineElement {
 public:
  TPDAUIEngineElementImageZoomeableBox();
  ~TPDAUIEngineElementImageZoomeableBox() override;

  void Paint(IDC& dc, int x, int y) override;
  void OnMouseDown(int x, int y, int button, int a, int b) override;
  void OnMouseMove(int x, int y, int button, bool* handled, int a, int b) override;
  void OnMouseWheel(int x, int y, int delta) override;
  bool OnMouseUp(int x, int y, int button, bool* handled) override;
  void OnDoubleClick(int x, int y, double elapsedMs) override;

  void ViewFull();
  void ViewOriginal();
  void ZoomIn();
  void ZoomOut();

  // The image's rectangle as Paint places it, relative to the inner rectangle.
  TRectIG ImageRect();

  int32_t panX;  // image centre from the inner rectangle's centre
  int32_t panY;
  double zoom;
  int32_t lastX;  // pen position of the previous drag step
  int32_t lastY;

 private:
  TRectIG Inner();
  // Bounds the zoom, keeps a small image inside and a large one covering, and raises the
  // command; then repaints.
  void Settle();
  bool HasImage();
};
